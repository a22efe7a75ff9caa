// The camera. Until the camera views land the process shows one fixed view: the
// eye on the -z side of the arena, a little above its centre, the fight plane of
// the 4000-unit barrier cube filling the width of the screen, with one light
// from above the camera.
#include "stage/camera.h"

#include <cmath>

#include "VXLlib/Ngr.h"
#include "game/state/world.h"
#include "runtime/Tssvc.h"

int globalKey = 0;
int32_t viewNumber = 0;
int32_t stgViewNum = 0;
PL_DATA* cameraTargetPlayer = nullptr;
float cameraDistance = 0.0f;
uint8_t impactCameraFlag = 0;
uint8_t impactCameraDir = 0;
int8_t faceCheckFlag = 0;
uint8_t startCameraFlag = 0;

namespace {

constexpr float kFov = 60.0f;  // horizontal, degrees
constexpr float kNear = 50.0f;
constexpr float kDistance = 5400.0f;  // the whole 4000-unit square of the fight plane fits the screen
constexpr float kEyeHeight = 400.0f;

}  // namespace

void cameraFixedView() {
    cameraDistance = kDistance;
    // The model matrix starts from the world each frame (it is all zero until a
    // first load).
    NgrLoadIdentity();
    const float aspect = _y_clip_window > 0.0f ? _x_clip_window / _y_clip_window : 4.0f / 3.0f;
    NgrPerspective(kFov, aspect, kNear);
    const float eye[3] = {0.0f, kEyeHeight, -kDistance};
    const float len = std::sqrt(kEyeHeight * kEyeHeight + kDistance * kDistance);
    const float dir[3] = {0.0f, -kEyeHeight / len, kDistance / len};
    const float up[3] = {0.0f, 1.0f, 0.0f};
    NgrLookAt(eye, dir, up);
    const float light[3] = {-0.25f, 0.7f, -0.67f};
    NgrLightDirect(light);
    NgrLightDiffusec(200);
    NgrLightAmbientc(100);
}

void cameraMainTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    // The round-start shot: the fixed view watches the barrier's build for as long
    // as the build's own view would, then ends it; a match without the build has
    // no start shot.
    int startShot = cubeGrow ? 280 : 0;
    startCameraFlag = startShot > 0 ? 1 : 0;
    for (;;) {
        if (startShot > 0 && --startShot == 0) {
            cubeGrow = 0;
            startCameraFlag = 0;
        }
        cameraFixedView();
        TSNextProcess(1);
    }
}
