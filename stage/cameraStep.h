// The scripted step cameras: views 13, 18, 24, 26, 27, 28, 29 and 31 play a
// camera script instead of computing a shot. A script is a block of steps; each
// step anchors the eye and the look-at point (on a fighter, one of its model
// parts or the fighters' midpoint), gives their offsets and easing rates, and a
// test that ends the step. The block is chosen by the view, the featured
// fighter's facing and chance.
#pragma once

#include <cstdint>

// Step flags (CAM_DATA::stepFlags).
enum : uint32_t {
    CAM_STEP_ROLL = 0x1,       // the up rotation follows the featured fighter's rotation
    CAM_STEP_EYE_WALL = 0x2,   // the eye stays within 3000 of the arena's vertical centre line
    CAM_STEP_LOOK_WALL = 0x4,  // the same for the look-at point
    CAM_STEP_EASE = 0x8,       // ease toward the targets; without it the camera cuts to them
    CAM_STEP_NO_MIRROR = 0x10, // never mirror the eye offset
    CAM_STEP_CUT_OUT = 0x20,   // the next view starts with a cut
};

// Anchor kinds of a step's eye and look-at point.
enum : int16_t {
    CAM_ANCHOR_PLAYER = 0,    // the featured fighter (a part's position, or its own with part < 0)
    CAM_ANCHOR_ENEMY = 1,     // its opponent
    CAM_ANCHOR_CENTER = 2,    // the fighters' midpoint (targetPosition)
    CAM_ANCHOR_KEEP = 3,      // not recomputed: the target keeps its last value
    CAM_ANCHOR_END = 4,       // end of the script: back to the fight view after this frame
    CAM_ANCHOR_PLAYER_PART = 5,  // eye: the featured fighter's part matrix applied to the offset
    CAM_ANCHOR_ENEMY_PART = 6,   // eye: the opponent's part matrix applied to the offset
    CAM_ANCHOR_PLAYER_FLAT = 7,  // eye: the featured fighter + the offset turned by its facing only
    CAM_ANCHOR_ENEMY_FLAT = 8,   // eye: the opponent + the offset turned by its facing only
};

// One step of a camera script.
struct CAM_DATA {
    uint32_t stepFlags;  // CAM_STEP_*
    float centerRate, cameraRateXY, cameraRateZnear, cameraRateZfar;  // copied at the step's start
    int16_t eyeAnchor, centerAnchor;  // CAM_ANCHOR_*
    int16_t eyePart, centerPart;      // model part of the anchor; negative: the fighter's position
    int (*endTest)();                 // non-zero ends the step (called once a frame)
    int32_t stepFrames;               // frames of the count test
    float eyeOffset[3];
    float centerOffset[3];
    int32_t reserved[2];
};

// A block: its steps, the last of which holds until the view changes.
struct CAM_BLOCK {
    const CAM_DATA* step;
    int32_t count;
};

// The block tables.
extern const CAM_BLOCK camRavoThrowTable[4];
extern const CAM_BLOCK camSolenThrowTable[4];
extern const CAM_BLOCK camDorakThrowTable[4];
extern const CAM_BLOCK camDorakExecutionTable2[4];
extern const CAM_BLOCK camIkarumiMirrorsTable1[2];
extern const CAM_BLOCK camFenroSplashTable[4];
extern const CAM_BLOCK camYlvaneThrowTable[4];
extern const CAM_BLOCK camKekkaiBreakTable[4];

// The end tests: never; at once (one frame); the opponent hit this frame (then
// two frames pass before the next step); the moves' step signal
// (cameraControlFlag, consumed); the step's frame count run out (stepFrames + 1
// frames).
int view28Func0();
int view28Func1();
int view28Func2();
int view28Func3();
int view28Func4();

// The script a view plays for a featured fighter facing `facing` (4096ths): the
// block chosen by the view, the facing's sector and chance (draws random
// numbers as the view does).
const CAM_BLOCK* chooseCameraScript(int32_t view, uint16_t facing);
