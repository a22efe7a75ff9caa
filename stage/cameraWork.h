// The camera work the view routines share: the eye and the look-at point with
// their easing targets and rates, the reference point of a view, the up
// rotation, the projection and the shake. The camera's own views and the
// attract screens' camera routines (which run inside the camera process) use it.
#pragma once

#include <cstdint>

#include "stage/camera.h"

struct PL_DATA;

// ---- the view table -------------------------------------------------------------------

// One row: the entry routine that cuts to the view, the one that lets the
// camera glide into it, and the per-frame routine that loops until the view
// changes (or ends itself and writes the next view).
struct CAMERA_ROUTINE {
    void (*init)();
    void (*reinit)();
    void (*view)();
};
extern const CAMERA_ROUTINE cameraRoutines[CAMERA_VIEW_NUM];

// ---- projection ------------------------------------------------------------------------

extern float fov;   // field of view in degrees: 63 in the fight views
extern float rate;  // framing factor of views 0 and 3 (1.1)
extern float clip;  // near plane (10)
extern int32_t demoView;  // -1 from the process start; nothing reads it
// The aspect every view passes with its field of view.
constexpr float CAMERA_ASPECT = 1.33333f;

// ---- eye, look-at point and easing ----------------------------------------------------

extern float cameraPosTarget[3];   // where the eye eases to
extern float centerPosition[3];    // the look-at point
extern float centerPosTarget[3];   // where the look-at point eases to
extern float targetPosition[3];    // the view's reference point
extern float cameraPosVector[3];   // last easing steps
extern float centerPosVector[3];
extern float upperRotation[3];     // degrees about x, y, z turning the up vector (0, 1, 0)
extern float cameraDirection;      // heading of the view direction in the x-z plane, degrees
// Easing divisors: a rate of r closes 1/r of the remaining gap a frame.
extern float centerRate;           // look-at point
extern float cameraRateXY;         // eye in the x-y plane
extern float cameraRateZnear;      // eye depth, moving toward +z (into the arena)
extern float cameraRateZfar;       // eye depth, moving toward -z
extern float centerSpeed, cameraSpeed;  // dead distances of the easing (always 0)
extern int32_t count;              // path parameter or frame counter of the running view

// ---- shake ----------------------------------------------------------------------------

// Amplitudes of the shake requests 1..8.
extern const int16_t impactDataTable[8];
extern uint8_t impactStatus;          // 1 while a shake runs
extern float impactValue;             // its amplitude, one less every frame
extern float impactVector;            // cleared when a shake starts; nothing reads it
extern float cameraImpactPosition[3]; // this frame's displacement of eye and look-at point

// ---- light and developer modes --------------------------------------------------------

extern uint8_t lightColor[3];   // default light colour 255, 255, 255
extern float initLVect[3];      // default light direction (the zero vector)
extern uint8_t cameraDebug;     // developer top view (developer keys only)

// ---- helpers of the views -------------------------------------------------------------

// The fighter a shot is about (player 1 when nobody was named) and its opponent.
PL_DATA* cameraTarget();
PL_DATA* cameraOpponent(PL_DATA* pl);
// Field of view and aspect to the library (no far plane).
void cameraPerspective(float degrees);
// A 12-bit heading (4096 a turn, 0 along -x, 1024 along +y) as a unit vector in
// the x-y plane.
void cameraAngleVector(int32_t heading, float* x, float* y);
// The depth target of view 0 from the eye's distance to the farther fighter.
void cameraZset2();
// centerPosTarget = midpoint of the world positions of model part 4 of the
// target fighter and of its opponent.
void view22calcCenter();
// The world position of a fighter's model part (the fighter's own position for a
// negative part or without a model).
void cameraPartPosition(const PL_DATA* pl, int part, float* out);
// A point given in the frame of a fighter's model part, in the world (without a
// model: the fighter's position plus the point).
void cameraPartPoint(const PL_DATA* pl, int part, const float* point, float* out);
// The same in the frame the part's children hang from (a turned part's turn undone).
void cameraPartFramePoint(const PL_DATA* pl, int part, const float* point, float* out);
// `v` turned by rotations (degrees) about x, then y, then z, as a fighter's model
// is turned.
void cameraTurn(const float* v, float rx, float ry, float rz, float* out);
// The unit vector of a 12-bit heading (cameraAngleVector) times `length`.
void cameraHeadingOffset(int32_t heading, float length, float* x, float* y);

// The routines of the view table, by view.
void init0Sub();
void init0Sub1();
void view0Sub();
void init1Sub();
void view1Sub();
void init2SubCam();
void sub2Sub();
void init2Sub();
void init2Sub1();
void view2Sub();
void init3Sub0();
void sub3Sub();
void init3Sub();
void init3Sub1();
void view3Sub();
void init4Sub();
void view4Sub();
void init7Sub();
void view7Sub();
void init9Sub();
void view9Sub();
void init32Sub();
void view32Sub();
void init36Sub();
void view36Sub();
void init37Sub();
void view37Sub();
// The scripted step cameras (rows 13, 18, 24, 26, 27, 28, 29 and 31).
void init28Sub();
void view28Sub();
// The throw and special-move views.
void cycloneParamSet();
void init10Sub();
void view10Sub();
void init11Sub();
void view11Sub();
void init12Sub();
void view12Sub();
void init14Sub();
void view14Sub();
void init15Sub();
void view15Sub();
void init16Sub();
void view16Sub();
void init17Sub();
void view17Sub();
void init19Sub();
void view19Sub();
void init20Sub();
void view20Sub();
void init21Sub();
void view21Sub();
void init22Sub();
void view22Sub();
void init23Sub();
void view23Sub();
void init25Sub();
void view25Sub();
void init30Sub();
void view30Sub();
// The one-fighter shots: victory (5) and defeat (6) along the fighter's path,
// the episode clear's push-in on the loser (8) and orbit round the winner (39),
// the story talk shot (38). The other fighter carries the hide mark meanwhile.
void init5Sub();
void view5Sub();
void init6Sub();
void view6Sub();
void init8Sub();
void view8Sub();
void init38Sub();
void view38Sub();
void init39Sub();
void view39Sub();

// ---- the attract close-up -------------------------------------------------------------

// Per special-move table row (144 bytes, rows 0..138 used): 1 when a running move
// of that row allows the attract close-up.
extern const uint8_t view37CheckTable[144];
// 1 when a slot of either player runs a move that forbids the close-up.
int checkDemoFA();
