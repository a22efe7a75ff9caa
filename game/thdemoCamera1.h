// View 33, the camera of the second opening fight (Ravo against Solen), and
// what it shares with its tests: the cut times, the spline shots' curves and
// steps, the close-ups' interrupt table, the frame wait and the effect-model
// search. The view routine itself, attract2CameraSub, is declared in demo.h.
#pragma once

#include <cstdint>

struct EM_DATA;
struct EM_ITEM;

// The view's tables keep their names inside the unit's namespace (view 32 has a
// cut table of the same name).
namespace thdemoCamera1 {

// The cut times of the shot list; the last entry (0) ends the list.
inline constexpr int16_t demoTimeTable[24] = {331,  579,  600,  621,  641,  662,  1035, 1056,
                                              1159, 1242, 1325, 1553, 1635, 1770, 1894, 1998,
                                              2029, 2319, 2439, 2559, 2650, 2703, 3190, 0};
// The frame the fight ends on; the last shot never outlasts it.
inline constexpr int16_t fightEnd = 3000;

// A closed quadratic B-spline of 21 control points (the last equal to the first).
struct DEMO_SPLINE {
    int32_t n;
    int32_t point[21][3];
};
// The eye's and the look-at's flight round Solen's ice after Ravo's defeat.
extern const DEMO_SPLINE cameraPosSolenLost;
extern const DEMO_SPLINE centerPosSolenLost;
// Spline steps per frame (4096ths of a span) of the five spline shots, and the
// parameter the first of them starts on (halfway through the last span); the
// shots share one parameter, so only the speed changes at their cuts.
inline constexpr int32_t sprainDataStep[5] = {32, 154, 100, 76, 118};
inline constexpr int32_t splineStart = 21 * 4096 - 2048;

// The close-ups: frames of a close-up shot (from 0) on which the narrow fixed
// view cuts in; 88 entries, 1 on frames 21..30, 42..51 and 63..72.
extern const uint8_t cameraInterruptTable[88];
// The table's entry for frame k of a close-up; 0 (the moving shot) for a frame
// outside the table.
int cameraInterrupt(int k);

}  // namespace thdemoCamera1

// The view's frame wait: on demoTimer 803 Ravo's requested and current action
// become NEUTRAL (ending what his earlier step left running), then one frame.
void cameraBreath();

// The first taken item of the set whose part number is `part`; null when there
// is none or no set.
EM_ITEM* searchEMPart(EM_DATA* set, int part);
