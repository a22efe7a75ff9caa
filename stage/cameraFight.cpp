// The fight views: the stage's fight view (2 or 3) that frames both fighters,
// the wall knock-out (9), the simpler framings (0 free follow, 1 orbit, 4 fixed)
// and the random close-ups of attract demo play (37).
#include <cmath>
#include <initializer_list>

#include "player/kekkai.h"
#include "runtime/krand.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraPath.h"
#include "stage/cameraWork.h"
#include "state/records.h"
#include "state/world.h"

namespace {

// The orbit of view 1: a loop round the arena in the horizontal plane.
const CAMERA_POINTS pdata2 = {4, {{3000, 0, -2000}, {3000, 0, 2000}, {-3000, 0, 2000}, {-3000, 0, -2000}}};

// The fighter view 2 keeps in front of its eye, and view 3 behind the fighters.
constexpr float kView2Reference[3] = {0.0f, 50.0f, -5000.0f};
constexpr float kView3Reference[3] = {0.0f, 50.0f, 6400.0f};

// The attract close-up may start from this frame of a fight view on.
constexpr int kCloseUpFrame = 241;

void fightSet3(float* v, float x, float y, float z) { v[0] = x, v[1] = y, v[2] = z; }

// The unit vector from a to b; `fallback` when they coincide.
void unit(const float* a, const float* b, float* out, const float* fallback) {
    const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int k = 0; k < 3; ++k) out[k] = len > 0.0f ? d[k] / len : fallback[k];
}

bool fightBrondFights() { return pl1data.fighter == FT_BROND || pl2data.fighter == FT_BROND; }

float clampf(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// The midpoint of the fighters, raised by 50.
void fightCentre() {
    calcCenterPoint(&pl1data, &pl2data, centerPosTarget);
    centerPosTarget[1] += 50.0f;
}

// In attract and demo play a fight view hands over to a close-up of a random
// fighter once it has run 240 frames and no running move forbids it.
void closeUpCheck(int frames) {
    if (gameFlag != 1 || frames < kCloseUpFrame || checkDemoFA() != 0) return;
    cameraTargetPlayer = (ksRand() & 0x4000) ? &pl1data : &pl2data;
    viewNumber = CAM_VIEW_CLOSEUP;
    cameraChangeFlag = 1;
}

void setRates(float centre, float xy, float znear, float zfar) {
    centerRate = centre;
    cameraRateXY = xy;
    cameraRateZnear = znear;
    cameraRateZfar = zfar;
}

}  // namespace

// ---- view 2 ------------------------------------------------------------------------------

void init2SubCam() {
    setRates(10.0f, 10.0f, 6.0f, 4.0f);
    fightSet3(targetPosition, kView2Reference[0], kView2Reference[1], kView2Reference[2]);
}

void sub2Sub() {
    fightCentre();
    float d = cameraSeparation(&pl1data, &pl2data) * 1.1f + 350.0f;
    d = clampf(d, fightBrondFights() ? 700.0f : 600.0f, 6000.0f);
    static const float back[3] = {0.0f, 0.0f, -1.0f};
    float u[3];
    unit(centerPosTarget, targetPosition, u, back);
    for (int k = 0; k < 3; ++k) cameraPosTarget[k] = centerPosition[k] + u[k] * d;
}

void init2Sub1() {
    init2SubCam();
    fightSet3(upperRotation, 0, 0, 0);
    fov = 63.0f;
    cameraPerspective(fov);
    sub2Sub();
    centerSpeed = cameraSpeed = 0.0f;
}

void init2Sub() {
    init2Sub1();
    for (int k = 0; k < 3; ++k) {
        centerPosition[k] = centerPosTarget[k];
        cameraPosition[k] = cameraPosTarget[k];
    }
}

void view2Sub() {
    int frames = 0;
    do {
        ++frames;
        sub2Sub();
        traceCamera2();
        subBreath();
        closeUpCheck(frames);
    } while (viewNumber == viewNumOld);
}

// ---- view 3 ------------------------------------------------------------------------------

void init3Sub0() {
    setRates(10.0f, 20.0f, 6.0f, 4.0f);
    fightSet3(upperRotation, 0, 0, 0);
    fightSet3(targetPosition, kView3Reference[0], kView3Reference[1], kView3Reference[2]);
}

void sub3Sub() {
    fightCentre();
    static const float back[3] = {0.0f, 0.0f, -1.0f};
    float u[3];
    unit(kView3Reference, centerPosTarget, u, back);
    float d = cameraSeparation(&pl1data, &pl2data) * rate;
    d = clampf(d, fightBrondFights() ? 600.0f : 400.0f, 5500.0f);
    const float wall = kekkaiWidth / 2.0f - 180.0f;
    for (int k = 0; k < 2; ++k) cameraPosTarget[k] = clampf(centerPosition[k] + u[k] * d, -wall, wall);
    cameraPosTarget[2] = centerPosition[2] + u[2] * d - 300.0f;
}

void init3Sub1() {
    init3Sub0();
    fov = 63.0f;
    cameraPerspective(fov);
    sub3Sub();
    centerSpeed = cameraSpeed = 0.0f;
}

void init3Sub() {
    fightSet3(cameraPosition, 0.0f, 50.0f, -1300.0f);
    fightSet3(centerPosition, 0.0f, 50.0f, 0.0f);
    init3Sub1();
    for (int k = 0; k < 3; ++k) {
        centerPosition[k] = centerPosTarget[k];
        cameraPosition[k] = cameraPosTarget[k];
    }
}

void view3Sub() {
    int frames = 0;
    do {
        ++frames;
        sub3Sub();
        traceCamera2();
        subBreath();
        closeUpCheck(frames);
    } while (viewNumber == viewNumOld);
}

// ---- view 0: free follow -----------------------------------------------------------------

void init0Sub1() {
    setRates(30.0f, 10.0f, 6.0f, 3.0f);
    fightSet3(upperRotation, 0, 0, 0);
    fov = 63.0f;
    cameraPerspective(fov);
    centerSpeed = cameraSpeed = 0.0f;
}

void init0Sub() {
    calcCenterPoint(&pl1data, &pl2data, centerPosTarget);
    float depth = cameraSeparation(&pl1data, &pl2data) * rate + 480.0f;
    if (depth < 600.0f) depth = 600.0f;
    for (int k = 0; k < 2; ++k) cameraPosition[k] = cameraPosTarget[k] = centerPosition[k] = centerPosTarget[k];
    centerPosition[2] = centerPosTarget[2];
    cameraPosition[2] = cameraPosTarget[2] = centerPosTarget[2] - depth;
    init0Sub1();
}

void view0Sub() {
    do {
        calcCenterPoint(&pl1data, &pl2data, centerPosTarget);
        const float r = centerRate >= 1.0f ? centerRate : 1.0f;
        for (int k = 0; k < 2; ++k) cameraPosTarget[k] += (centerPosTarget[k] - cameraPosTarget[k]) / r;
        cameraZset2();
        traceCamera2();
        subBreath();
    } while (viewNumber == viewNumOld);
}

// ---- view 1: orbit -----------------------------------------------------------------------

void init1Sub() {
    fightSet3(cameraPosition, 0.0f, 0.0f, -8000.0f);
    fightSet3(targetPosition, 0, 0, 0);
    fightSet3(upperRotation, 0, 0, 0);
    count = 0;
    fov = 63.0f;
    cameraPerspective(fov);
}

void view1Sub() {
    do {
        calcCenterPoint(&pl1data, &pl2data, targetPosition);
        sprain2curve12(count, &pdata2, cameraPosition);
        count += 10;
        cameraPositionSet(stageData, stageNumber, cameraPosition, targetPosition, upperRotation);
        subBreath();
    } while (viewNumber == viewNumOld);
}

// ---- view 4: fixed -----------------------------------------------------------------------

void init4Sub() {
    fightSet3(cameraPosition, 0.0f, 0.0f, -6400.0f);
    fightSet3(targetPosition, 0, 0, 0);
    fov = 63.0f;
    cameraPerspective(fov);
}

void view4Sub() {
    do {
        cameraPositionSet(stageData, stageNumber, cameraPosition, targetPosition, upperRotation);
        subBreath();
    } while (viewNumber == viewNumOld);
}

// ---- view 9: the deciding knock-out into the wall -----------------------------------------

void init9Sub() {
    setRates(4.0f, 4.0f, 4.0f, 4.0f);
    fightSet3(upperRotation, 0, 0, 0);
    fov = 63.0f;
    cameraPerspective(fov);
}

void view9Sub() {
    // The eye stays (pulled in to -3000 when it stands further out) and turns to
    // follow the fighter who hit the wall.
    for (int k = 0; k < 3; ++k) cameraPosTarget[k] = cameraPosition[k];
    if (cameraPosTarget[2] < -3000.0f) cameraPosTarget[2] = -3000.0f;
    do {
        const PL_DATA* loser = cameraOpponent(cameraTarget());
        fightSet3(centerPosTarget, loser->posX, loser->posY, loser->posZ);
        traceCamera2();
        subBreath();
    } while (viewNumber == viewNumOld);
}

// ---- view 37: attract close-up -----------------------------------------------------------

void init37Sub() { setRates(8.0f, 8.0f, 6.0f, 4.0f); }

void view37Sub() {
    PL_DATA* p = cameraTarget();
    cameraDemoType = uint8_t((ksRand() >> 14) & 1);
    if (p->fighter == FT_LIREL) cameraDemoType = 0;
    const int32_t h = cameraDemoType == 0 ? 32 * ((ksRand() * 128) >> 15) : (16 * ((ksRand() * 16) >> 15) - 128) & 4095;
    const int last = cameraDemoType == 0 ? 180 : 420;
    for (int counter = 0;; ++counter) {
        if (counter > last) {
            viewNumber = stgViewNum;
            cameraChangeFlag = 1;
            return;
        }
        if (cameraDemoType == 0) {
            // From a random side, close and a little in front.
            fightSet3(centerPosTarget, p->posX, p->posY, p->posZ);
            float cx, cy;
            cameraAngleVector(h, &cx, &cy);
            const float want[2] = {p->posX + cx * 350.0f, p->posY + cy * 350.0f};
            const float r = centerRate >= 1.0f ? centerRate : 1.0f;
            for (int k = 0; k < 2; ++k) cameraPosTarget[k] += (want[k] - cameraPosTarget[k]) / r;
            cameraPosTarget[2] = -700.0f;
        } else {
            // From behind one fighter's back, changing sides every 180 frames.
            calcCenterPoint(&pl1data, &pl2data, centerPosTarget);
            float cx, cy;
            cameraAngleVector((h + 2048 + p->rotY) & 4095, &cx, &cy);
            fightSet3(cameraPosTarget, p->posX + cx * 400.0f, p->posY + cy * 400.0f, p->posZ - 600.0f);
            if (counter % 180 == 0) p = cameraOpponent(p);
        }
        traceCamera2();
        subBreath();
        if (viewNumber != viewNumOld) return;
    }
}

// ---- the close-up's check of the running moves -------------------------------------------

// Rows 1, 2, 3, 5, 18, 23, 24, 25, 33, 35, 38, 59..64, 68, 74, 76..79, 86..88,
// 95..97, 104, 118, 119, 124..127 and 138 (and the unused 139..143) forbid it.
const uint8_t view37CheckTable[144] = {
    1, 0, 0, 0, 1, 0, 1, 1, 1, 1,  // 0
    1, 1, 1, 1, 1, 1, 1, 1, 0, 1,  // 10
    1, 1, 1, 0, 0, 0, 1, 1, 1, 1,  // 20
    1, 1, 1, 0, 1, 0, 1, 1, 0, 1,  // 30
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 40
    1, 1, 1, 1, 1, 1, 1, 1, 1, 0,  // 50
    0, 0, 0, 0, 0, 1, 1, 1, 0, 1,  // 60
    1, 1, 1, 1, 0, 1, 0, 0, 0, 0,  // 70
    1, 1, 1, 1, 1, 1, 0, 0, 0, 1,  // 80
    1, 1, 1, 1, 1, 0, 0, 0, 1, 1,  // 90
    1, 1, 1, 1, 0, 1, 1, 1, 1, 1,  // 100
    1, 1, 1, 1, 1, 1, 1, 1, 0, 0,  // 110
    1, 1, 1, 1, 0, 0, 0, 0, 1, 1,  // 120
    1, 1, 1, 1, 1, 1, 1, 1, 0, 0,  // 130
    0, 0, 0, 0,                    // 140
};

int checkDemoFA() {
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        for (const FA_DATA* slot : {&fa1data[i], &fa2data[i]}) {
            if (slot->status == 0) continue;
            if (slot->move >= sizeof view37CheckTable || view37CheckTable[slot->move] == 0) return 1;
        }
    }
    return 0;
}
