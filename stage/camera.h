// The camera: one process (cameraMainTask) that places the eye every frame as the
// current view says, and the camera state the rest of the game reads and writes.
//
// A view is asked for by writing cameraTargetPlayer (when the shot is about one
// fighter) and then viewNumber; the camera switches at its next frame. The world:
// the fight takes place in the x-y plane (y up), z is depth; in a fight view the
// eye sits at negative z looking toward +z.
//
// The work the view routines share (eye, look-at point, their easing targets and
// rates, the field of view) is in stage/cameraWork.h; the path formats and tables
// in stage/cameraPath.h.
#pragma once

#include <cstdint>

struct PL_DATA;
struct STAGE_DATA;

constexpr int CAMERA_VIEW_NUM = 40;

// The views a subsystem may ask for by name (the throw and special-move views
// 10 to 31 are chosen by the throw camera's table by number).
enum : int32_t {
    CAM_VIEW_FREE = 0,           // follow both fighters, free framing (developer)
    CAM_VIEW_ORBIT = 1,          // orbit round the arena
    CAM_VIEW_FIGHT2 = 2,         // the fight view of stage type 2
    CAM_VIEW_FIGHT3 = 3,         // the fight view of stage type 3
    CAM_VIEW_FIXED = 4,          // fixed camera (developer)
    CAM_VIEW_WIN = 5,            // victory shot of cameraTargetPlayer
    CAM_VIEW_LOSE = 6,           // defeat shot of cameraTargetPlayer
    CAM_VIEW_FLYIN = 7,          // the round-start fly-in
    CAM_VIEW_CLEAR_LOSER = 8,    // episode clear: push-in on the knocked-out loser
    CAM_VIEW_WALL_KO = 9,        // deciding knock-out into the barrier wall
    CAM_VIEW_OPENING1 = 32,      // the attract sequence's first opening fight
    CAM_VIEW_OPENING2 = 33,      // the second opening fight
    CAM_VIEW_EMPTY = 34,         // an empty row: never shown (read as the fight view)
    CAM_VIEW_TEACH = 35,         // the teaching demo
    CAM_VIEW_CUBE_BUILD = 36,    // the arena cube building itself at round start
    CAM_VIEW_CLOSEUP = 37,       // random close-up in attract demo play
    CAM_VIEW_TALK = 38,          // story talk shot
    CAM_VIEW_CLEAR_WINNER = 39,  // episode clear: orbit round the winner
};

// ---- camera state read and written by other subsystems --------------------------------

extern int globalKey;               // key code of the developer keys; the game never sets it
extern int32_t viewNumber;          // requested / current view (0..39)
extern int32_t viewNumOld;          // the view at the start of this camera frame
extern int32_t stgViewNum;          // the fight view of the current stage (2 or 3)
extern const int32_t stageViewType[16];  // fight view per stage
extern PL_DATA* cameraTargetPlayer; // the fighter a shot is about
extern uint8_t cameraChangeFlag;    // 1 from a view change until the new view's first frame step
extern uint8_t cameraReturnFlag;    // the next view starts with its cut (init) instead of a glide
extern uint8_t cameraControlFlag;   // step signal from the fighters' moves to phased views
extern uint8_t startCameraFlag;     // 1 while the fly-in (view 7) or the cube build (view 36) runs
extern uint8_t impactCameraFlag;    // shake request 1..8 (row of impactDataTable)
extern uint8_t impactCameraDir;     // 0 shake along the screen's up direction, 1 sideways
extern int8_t cameraStoryFlag;      // kind of victory or defeat shot (match flow)
extern uint8_t cameraDemoType;      // close-up kind of view 37 (0 or 1); read by the CPU opponent
extern float cameraPosition[3];     // the eye
extern float cameraVector[3];       // unit view direction of the last frame
extern float upperDirection[3];     // up vector handed to the library
extern float cameraDistance;        // eye-to-look-at distance of the last frame
extern int8_t faceCheckFlag;        // developer face check

// ---- the process and its frame step --------------------------------------------------

// The camera process (type 10, major priority 64): chooses the start view (the
// fly-in, the cube build, the teaching demo's view, or the attract set-up's),
// then runs view after view. A view number outside 0..39, or the empty row 34,
// is read as the stage's fight view.
void cameraMainTask(void* work);
// The camera's globals back to their program-start values (part of stageReset).
void cameraReset();
// Projection (fov, 4:3, near 10, far 90000), the identity model matrix, the
// default light, up rotation 0 and up vector (0, 1, 0).
void initCameraWork();
// The scene light: plain white (colour mode 0) when the colour is 255, 255, 255,
// else that colour (mode 1); then direction (toward the light, a stage table's
// as it stands), diffuse and ambient.
void setLightData(const uint8_t* colour, const float* direction, uint8_t diffuse, uint8_t ambient);
// The frame step of every view routine: records the view, waits one frame, runs
// the developer keys and keeps the hand-over rules (a fight view cannot replace
// the wall knock-out view 9; cameraChangeFlag marks a change).
void subBreath();

// ---- placement -------------------------------------------------------------------------

// Hands eye, look-at point and up rotation (degrees about x, y, z; all three
// negative keep the up vector already in upperDirection) to the library, with
// the impact shake and the stage's light; records the camera distance. An eye
// on the look-at point keeps the previous view direction.
void cameraPositionSet(const STAGE_DATA* table, int stage, const float* eye, const float* look,
                       const float* upRotation);
// One easing step of the look-at point and the eye toward their targets, then
// cameraPositionSet with the stage's light.
void traceCamera2();
// The midpoint of two fighters (Zhal in his after-image move and Lirel in her
// super dash count at the points those moves keep).
void calcCenterPoint(const PL_DATA* a, const PL_DATA* b, float* out);
// out = unit vector from a to b; returns the heading of b from a in the x-z
// plane in degrees. When a and b coincide out is left as it was.
float calcVector(const float* a, const float* b, float* out);
// atan2(y, x) in degrees, within [0, 360).
float calcDir2D(float y, float x);
// The fighters' separation: sqrt(dx^2 + (dy x 4/3)^2) of their x and y.
float cameraSeparation(const PL_DATA* a, const PL_DATA* b);
