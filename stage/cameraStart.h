// The round-start shots: the fly-in (view 7) and the cube build (view 36), their
// tables and the frame step of the cube build.
#pragma once

#include <cstdint>

#include "stage/cameraPath.h"
#include "state/records.h"

// The fly-in's parameter runs in steps of 180 to this end: 92 frames.
constexpr int32_t FLYIN_END = 16384;
// The look-at point's offsets from the eye during the fly-in (8 points; the
// depth of the last five is the fight view's start distance, written at entry).
extern CAMERA_POINTS demoCamData;

// The close-up of the cube build, per fighter: the model part it frames and two
// eye offsets in that part's own frame (model units), the start and the glide's end.
struct DEMO_POSE {
    int32_t part;
    float eye[3];
    float eye2[3];
};
extern const DEMO_POSE demoData[FIGHTER_NUM];
// The length of the cube build shot in frames, per fighter.
extern const int32_t kekkaiBuildTimer[FIGHTER_NUM];

// One step of the cube build's flight.
enum : int32_t {
    CUBE_STEP_FLY = 0,     // fly toward the point at `speed` units a frame
    CUBE_STEP_SETTLE = 1,  // settle onto the point
    CUBE_STEP_END = 2,     // end of the list: the eye stays
};
struct CUBE_CAMERA_STEP {
    int32_t kind;
    float speed;
    float point[3];
};
constexpr int CUBE_CAMERA_STEPS = 8;
struct CUBE_CAMERA_LIST {
    CUBE_CAMERA_STEP step[CUBE_CAMERA_STEPS];
};
// The flights of a featured fighter on side 0 and on side 1 (mirrored in x); the
// settle step's depth is the fight view's start, written at every entry.
extern CUBE_CAMERA_LIST demoCameraData1P;
extern CUBE_CAMERA_LIST demoCameraData2P;
extern CUBE_CAMERA_LIST* const demoCameraDataP[2];

// The running cube build: the featured fighter, the eye's velocity, the current
// step (never past the end step), the step's frame counter and the eye-to-look
// distance.
struct KEKKAI_DEMO_WORK {
    const PL_DATA* fighter;
    float velocity[3];
    const CUBE_CAMERA_STEP* step;
    const CUBE_CAMERA_STEP* last;
    int32_t counter;
    float distance;
};
// One frame of the cube build: the close-up glides in while the cube forms at
// the fighter (appearance stages 0, 1 and 3), then, once it grows (stage 2), the
// eye flies the fighter's side's steps; the look-at point follows the cube while
// it moves, else the fighter's framed part.
void kekkaiDemoView(KEKKAI_DEMO_WORK* w);

// The fly-in's and the cube build's tables back to their start values.
void cameraStartReset();
