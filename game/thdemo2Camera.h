// The camera of the first opening fight (view 32, Dorak against Ondrei): its cut
// times, fixed points and part offsets, and the flash alternation of its last
// shot with the falling logo. The routines themselves (attract1CameraSub,
// doDorakShadow, titleLogoAnimationTask) are declared in game/demo.h.
#pragma once

#include <cstdint>

namespace thdemo2Camera {

// Cut times of the shots (demoTimer values), ended by 0.
constexpr int DEMO_CUT_NUM = 15;
extern const int16_t demoTimeTable[DEMO_CUT_NUM];
// Fixed eye and look-at points C0..C9.
extern const float cameraTarget[10][3];
// Part-local offsets on Dorak's model parts D0..D27.
extern const float cameraMatrixOffsetDorak[28][3];
// Part-local offsets on Ondrei's model parts O0..O15 (O8 to O15 unused).
extern const float cameraMatrixOffsetOndrei[16][3];
// The eye's start on Dorak's part 1 and its target on Ondrei's part 0 in the
// shot that crosses from one to the other (until 800).
extern const float cameraMatrixOffsetChange[2][3];
// Frames of each phase of the last shot, fight and logo in turn (odd places the
// fight, even places the logo on a frozen fight).
constexpr int FLASH_NUM = 40;
extern const int16_t flashTimeTable[FLASH_NUM];

// The cut times the view acts on by name.
constexpr int16_t CUT_PRISM = 830;   // the prism shot begins (event-driven)
constexpr int16_t CUT_RAY = 1120;    // the ray shot begins (event-driven)
constexpr int16_t CUT_LOGO = 1472;   // the last shot with the falling logo begins
constexpr int16_t FIGHT0_END = 1680; // the fight's length
constexpr int FADE_FRAMES = 40;      // the white fade-out before the end

// The roll of the prism shot: it starts once Dorak rises above this height, and
// grows by the step a frame up to the cap (degrees).
constexpr float ROLL_START_Y = -11000.0f;
constexpr float ROLL_STEP = 0.125f;
constexpr float ROLL_MAX = 2.0f;
// The sweeps round the fighters' midpoint until 1040 and 1120 (radians).
constexpr float SWEEP_1040 = 0.7853975f;
constexpr float SWEEP_1120 = 1.0471967f;

}  // namespace thdemo2Camera

// The falling logo: the part of the logo scene (emCommon2) and the x of each of
// its four pieces.
constexpr int LOGO_PIECE_NUM = 4;
extern const int16_t logoModelData[LOGO_PIECE_NUM];
extern const float logoModelPosition[LOGO_PIECE_NUM];
// Each piece falls from this far behind the base depth, 40 units a frame (125
// frames), and starts 20 frames after the one before.
constexpr float LOGO_FALL = 5000.0f;
constexpr float LOGO_FALL_STEP = 40.0f;
constexpr int LOGO_PIECE_DELAY = 20;
// The logo's base depth in the two opening fights.
constexpr int32_t LOGO_BASE_FIGHT0 = -8000;
constexpr int32_t LOGO_BASE_FIGHT1 = 0;

struct EM_ITEM;
// One falling piece: its item (null when it has none: it is then not drawn),
// the frames before it sets off, its spins about x and y (degrees a frame), its
// rotations and its depth.
struct LOGO_PIECE {
    EM_ITEM* item = nullptr;
    int delay = 0;
    float spin[2] = {0, 0};
    float rot[2] = {0, 0};
    float depth = 0;
};
// Piece `index` (0..3) at the start depth: its delay, a spin of -4 or +4 about
// each axis by a draw each (ksRand), and rotations that unwind to 0 on landing.
void logoPieceInit(LOGO_PIECE* p, int index, float startDepth);
// One frame: the delay counts down, then the piece spins and falls 40 until it
// reaches the base depth, where it lands square.
void logoPieceStep(LOGO_PIECE* p, float base);
