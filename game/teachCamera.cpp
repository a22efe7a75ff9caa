// The teaching demo's camera (view 35): the fighters framed from behind the
// arena's far side, snapped into place at the lesson's start, eased after the
// fight while time runs and held still under a caption while time stands.
#include <cmath>

#include "game/demo.h"
#include "player/kekkai.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/world.h"

namespace {

// The fighters' vertical spacing counts this much more than their horizontal.
constexpr float SPACING_Y = 1.6695652f;
constexpr float NEAREST = 500.0f;     // the eye's least distance from the look-at point
constexpr float LOOK_LOWER = 0.175f;  // the look-at point lowered by this share of it
constexpr float EYE_BACK = 300.0f;    // the eye's extra depth
// The reference point of the view: the eye looks out along the line from it.
constexpr float REFERENCE[3] = {0.0f, 0.0f, 6400.0f};

float clampWall(float v) {
    const float wall = kekkaiWidth / 2.0f;
    return v < -wall ? -wall : v > wall ? wall : v;
}

// Steps 1 and 2: the framing distance and the look-at target; returns the distance.
float lookTarget() {
    const float dx = pl1data.posX - pl2data.posX;
    const float dy = (pl1data.posY - pl2data.posY) * SPACING_Y;
    float r = std::sqrt(dx * dx + dy * dy) * rate;
    if (!(r >= NEAREST)) r = NEAREST;
    calcCenterPoint(&pl1data, &pl2data, centerPosTarget);
    centerPosTarget[1] -= r * LOOK_LOWER;
    return r;
}

// Steps 3 and 4: the eye target, out from the look-at point along the line from
// the reference point, kept inside the arena's walls.
void eyeTarget(float r) {
    float u[3] = {centerPosTarget[0] - targetPosition[0], centerPosTarget[1] - targetPosition[1],
                  centerPosTarget[2] - targetPosition[2]};
    const float len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (len > 0.0f && std::isfinite(len)) {
        for (float& c : u) c /= len;
    } else {
        u[0] = u[1] = 0.0f, u[2] = -1.0f;
    }
    cameraPosTarget[0] = clampWall(centerPosition[0] + u[0] * r);
    cameraPosTarget[1] = clampWall(centerPosition[1] + u[1] * r);
    cameraPosTarget[2] = centerPosition[2] + u[2] * r - EYE_BACK;
}

}  // namespace

void initTeachSub() {
    init3Sub1();
    const float r = lookTarget();
    for (int k = 0; k < 3; ++k) {
        centerPosition[k] = centerPosTarget[k];
        targetPosition[k] = REFERENCE[k];
    }
    eyeTarget(r);
    for (int k = 0; k < 3; ++k) cameraPosition[k] = cameraPosTarget[k];
}

void teachCameraSub() {
    do {
        if (!timeStop) {
            eyeTarget(lookTarget());
            traceCamera2();
        }
        subBreath();
    } while (viewNumber == viewNumOld);
}
