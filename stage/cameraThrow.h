// The throw and special-move views (10, 11, 12, 14 to 17, 19 to 23, 25 and 30):
// shots computed every frame from the two fighters while a throw or a throw-like
// special runs, their tables and the small rules they share. The featured
// fighter (cameraTargetPlayer) is the thrower.
#pragma once

#include <cstdint>

// View 11's four eye offsets from the fighters' midpoint.
extern const float throwData[4][3];
// View 20's four base headings (4096ths) from the thrower's facing.
extern const int16_t view20BaseDir[4];
// View 23's eye offset of each of its seven cuts, in the thrower's part-1 frame,
// and the keys of the thrower's motion on which the cuts fall.
extern const float view23CameraPosOffset[7][3];
extern const int32_t view23CutKeys[7];
// View 30's eye side by the thrower's quadrant q = (2 if x < 0) + (1 if y < 0):
// far x, and the side in y beyond the barrier. view30PositY is kept but not read.
extern const float view30PositX[4];
extern const float view30PositY2[4];
extern const float view30PositY[4];

// The model part whose frame (the one its children hang from) places view 23's cuts.
constexpr int VIEW23_PART = 1;
// The most frames view 20 is held (the throw camera's limit for Fenro's throw).
constexpr int VIEW20_HOLD = 153;

// "Side": the opponent lies within 45 degrees of the horizontal from the thrower
// (heading a in 4096ths). View 16 takes only the first half of the test.
bool throwViewSide(int32_t a);
bool throwViewSide16(int32_t a);
