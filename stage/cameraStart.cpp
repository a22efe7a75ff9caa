// The round-start shots: the fly-in (view 7), in which the eye stands in front
// of the arena looking away and pans round to face the fighters, and the cube
// build (view 36), a close-up of the entering fighter that flies round the
// arena cube while it builds itself and settles at the fight position.
#include "stage/cameraStart.h"

#include <cmath>
#include <initializer_list>

#include "player/kekkai.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraPath.h"
#include "stage/cameraWork.h"
#include "state/records.h"
#include "state/world.h"

// ---- tables ----------------------------------------------------------------------------

namespace {

// The look offsets of the fly-in: behind the eye, round its left side, then the
// arena's centre line (the last five points' depth is written at every entry).
constexpr CAMERA_POINTS kDemoCamData = {
    8, {{0, 0, -2000}, {0, 0, -1000}, {-700, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};

// The fly-round of the cube build, side 0 and side 1 (mirrored in x): fly
// through six points at 320 units a frame, settle onto the fight view's start.
constexpr CUBE_CAMERA_LIST kDemoCameraData1P = {{
    {CUBE_STEP_FLY, 320, {-440, 0, -712}}, {CUBE_STEP_FLY, 320, {-520, 0, -8}},
    {CUBE_STEP_FLY, 320, {-600, 0, 312}},  {CUBE_STEP_FLY, 320, {-720, 0, 1280}},
    {CUBE_STEP_FLY, 320, {2240, 0, 1920}}, {CUBE_STEP_FLY, 320, {3200, 0, -1520}},
    {CUBE_STEP_SETTLE, 0, {0, 0, -1260}},  {CUBE_STEP_END, 0, {0, 0, 0}},
}};
constexpr CUBE_CAMERA_LIST kDemoCameraData2P = {{
    {CUBE_STEP_FLY, 320, {880, 0, 600}},    {CUBE_STEP_FLY, 320, {1160, 0, 760}},
    {CUBE_STEP_FLY, 320, {960, 0, 1080}},   {CUBE_STEP_FLY, 320, {800, 0, 1280}},
    {CUBE_STEP_FLY, 320, {-2240, 0, 1920}}, {CUBE_STEP_FLY, 320, {-3200, 0, -1520}},
    {CUBE_STEP_SETTLE, 0, {0, 0, -1260}},   {CUBE_STEP_END, 0, {0, 0, 0}},
}};

bool stageOfView2() { return stageViewType[haikeiStage()] == CAM_VIEW_FIGHT2; }

// Where the fight view starts (the fly-in's eye and the cube build's last
// point): a little nearer on the stages of view type 3.
float fightStartDepth() { return stageOfView2() ? -1229.99f : -1180.0f; }

float length3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

float distance3(const float* a, const float* b) {
    const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    return length3(d);
}

void startSet3(float* v, float x, float y, float z) { v[0] = x, v[1] = y, v[2] = z; }

}  // namespace

CAMERA_POINTS demoCamData = kDemoCamData;
CUBE_CAMERA_LIST demoCameraData1P = kDemoCameraData1P;
CUBE_CAMERA_LIST demoCameraData2P = kDemoCameraData2P;
CUBE_CAMERA_LIST* const demoCameraDataP[2] = {&demoCameraData1P, &demoCameraData2P};

// The close-up's eye ends some 320 units beside or behind the head (offsets are
// in the head's frame, 32 arena units a unit); Vorlash's 640 units to his side,
// from where side 1's flight to its first point crosses the other fighter's
// place for a few frames.
const DEMO_POSE demoData[FIGHTER_NUM] = {
    {4, {50, -10, 0}, {10, 0, 10}}, {4, {40, -20, 0}, {15, 0, 0}}, {4, {50, 0, 0}, {10, 0, 10}},
    {4, {50, 0, 0}, {15, 0, 0}},    {4, {50, 0, 0}, {-5, 0, 20}},  {4, {50, -10, 0}, {12, -8, 0}},
    {4, {45, 0, 0}, {6, 8, 10}},    {4, {40, 15, 0}, {5, 5, 10}},  {4, {50, 0, 0}, {15, 0, 0}},
    {4, {40, 15, 0}, {10, -2, 8}},  {4, {30, 20, 0}, {10, 5, 0}},  {4, {30, -15, 0}, {15, 0, 0}},
    {4, {50, 0, 0}, {10, 0, 0}},
};

const int32_t kekkaiBuildTimer[FIGHTER_NUM] = {270, 280, 270, 270, 280, 290, 280, 270, 280, 280, 290, 290, 280};

void cameraStartReset() {
    demoCamData = kDemoCamData;
    demoCameraData1P = kDemoCameraData1P;
    demoCameraData2P = kDemoCameraData2P;
}

// ---- view 7: the fly-in ------------------------------------------------------------------

void init7Sub() {
    const float z0 = fightStartDepth();
    for (float* v : {cameraPosition, cameraPosTarget, centerPosition, centerPosTarget, targetPosition})
        startSet3(v, 0.0f, 50.0f, z0);
    const int32_t d = int32_t(-z0);
    for (int i = 3; i < 8; ++i) demoCamData.point[i][2] = d;
    for (int k = 0; k < 3; ++k) cameraPosVector[k] = centerPosVector[k] = upperRotation[k] = 0.0f;
    centerRate = 3.0f;
    cameraRateXY = 20.0f;
    cameraRateZfar = 5.0f;
    cameraRateZnear = 5.0f;
    fov = 63.0f;
    cameraPerspective(fov);
    startCameraFlag = 1;
}

void view7Sub() {
    // 92 frames; the eye stands, the look-at point swings round, and requests
    // made meanwhile are overwritten at the end.
    int32_t t = 0;
    do {
        calcCenterPoint(&pl1data, &pl2data, centerPosTarget);
        cameraPosTarget[0] = centerPosTarget[0];
        cameraPosTarget[1] = centerPosTarget[1];
        t += 180;
        float offset[3];
        sprain2curve12(t, &demoCamData, offset);
        for (int k = 0; k < 3; ++k) centerPosition[k] = cameraPosition[k] + offset[k];
        cameraPositionSet(stageData, stageNumber, cameraPosition, centerPosition, upperRotation);
        subBreath();
    } while (t < FLYIN_END);
    startCameraFlag = 0;
    if (storyFlag && matchCheckInsertDemo() == 0) {
        cameraChangeFlag = 1;
        viewNumber = CAM_VIEW_TALK;
        cameraTargetPlayer = &pl1data;
    } else {
        viewNumber = stgViewNum;
        cameraChangeFlag = 1;
    }
}

// ---- view 36: the cube build -------------------------------------------------------------

void init36Sub() {
    startSet3(cameraPosition, 0, 0, 0);
    startSet3(targetPosition, 0, 0, 0);
    startSet3(upperRotation, 0, 0, 0);
    centerRate = cameraRateXY = cameraRateZnear = cameraRateZfar = 60.0f;
    count = 0;
    fov = 63.0f;
    cameraPerspective(fov);
    startCameraFlag = 1;
}

namespace {

// The world point of an offset in a fighter's model part (without a model, the
// offset from the fighter's position).
void partPoint(const PL_DATA* pl, int32_t part, const float* offset, float* out) {
    if (!pl->motion) {
        startSet3(out, pl->posX + offset[0], pl->posY + offset[1], pl->posZ + offset[2]);
        return;
    }
    float m[16];
    getPartPosByMatrix(pl, int16_t(part), offset[0], offset[1], offset[2], m);
    startSet3(out, m[12], m[13], m[14]);
}

// A step's frame counter: twice the frames a flight to its point takes. Only a
// flight has a speed to divide by; a settle or end step counts nothing.
int32_t stepFrames(const CUBE_CAMERA_STEP* step, const float* eye) {
    if (step->kind != CUBE_STEP_FLY || !(step->speed > 0.0f)) return 0;
    const float f = distance3(eye, step->point) / step->speed;
    return f < 1e9f ? 2 * int32_t(f) : 2000000000;
}

}  // namespace

void kekkaiDemoView(KEKKAI_DEMO_WORK* w) {
    const PL_DATA* pl = w->fighter;
    const DEMO_POSE& pose = demoData[pl->fighter < FIGHTER_NUM ? pl->fighter : 0];
    float target[3];
    if (cubeMoveFlag) {
        startSet3(target, kekkaiPosition[0], kekkaiPosition[1], kekkaiPosition[2]);
    } else {
        static const float origin[3] = {0, 0, 0};
        partPoint(pl, pose.part, origin, target);
    }
    startSet3(upperRotation, 0, 0, 0);
    const int side = pl->side & 1;

    if (kekkaiAppearFlag == 0 || kekkaiAppearFlag == 1 || kekkaiAppearFlag == 3) {
        // The close-up glides in while the cube forms at the fighter.
        for (int k = 0; k < 3; ++k) {
            w->velocity[k] = (cameraPosTarget[k] - cameraPosition[k]) / 16.0f;
            cameraPosition[k] += w->velocity[k];
        }
        w->counter = stepFrames(w->step, cameraPosition);
        w->distance = distance3(cameraPosition, centerPosition);
        for (int k = 0; k < 3; ++k) centerPosition[k] += (target[k] - centerPosition[k]) / 16.0f;
    } else if (kekkaiAppearFlag == 2) {
        // The cube grows: fly round it and settle at the fight position.
        const CUBE_CAMERA_STEP* step = w->step;
        if (step->kind == CUBE_STEP_FLY) {
            const float speed = length3(w->velocity);
            const float s = speed + (step->speed - speed) / 8.0f;
            float u[3] = {step->point[0] - cameraPosition[0], step->point[1] - cameraPosition[1],
                          step->point[2] - cameraPosition[2]};
            const float len = length3(u);
            for (int k = 0; k < 3; ++k) {
                u[k] = len > 0.0f ? u[k] / len : 0.0f;
                w->velocity[k] += (u[k] * s - w->velocity[k]) / 16.0f;
                cameraPosition[k] += w->velocity[k];
            }
            if (--w->counter < 0 && w->step < w->last) {
                ++w->step;
                w->counter = stepFrames(w->step, cameraPosition);
            }
        } else if (step->kind == CUBE_STEP_SETTLE) {
            const float g[3] = {step->point[0] - cameraPosition[0], step->point[1] - cameraPosition[1],
                                step->point[2] - cameraPosition[2]};
            const float xRate = side == 0 ? 8.0f : 6.0f;
            const float aim[3] = {g[0] / xRate, g[1] / 4.0f, g[2] / 4.0f};
            w->velocity[0] = (aim[0] - w->velocity[0]) / xRate;
            w->velocity[1] = (aim[1] - w->velocity[1]) / 4.0f;
            const float wz = (aim[2] - w->velocity[2]) / 4.0f;
            if (wz < w->velocity[2])
                w->velocity[2] += (wz - w->velocity[2]) / 4.0f;
            else
                w->velocity[2] = wz;
            for (int k = 0; k < 3; ++k) cameraPosition[k] += w->velocity[k];
        }
        for (int k = 0; k < 3; ++k) centerPosition[k] += (target[k] - centerPosition[k]) / 8.0f;
    }
    cameraPositionSet(stageData, stageNumber, cameraPosition, centerPosition, upperRotation);
}

void view36Sub() {
    KEKKAI_DEMO_WORK w{};
    w.fighter = cameraTarget();
    const PL_DATA* pl = w.fighter;
    const DEMO_POSE& pose = demoData[pl->fighter < FIGHTER_NUM ? pl->fighter : 0];
    // The close-up: from the first offset of the fighter's head gliding to the second.
    static const float origin[3] = {0, 0, 0};
    partPoint(pl, pose.part, pose.eye, cameraPosition);
    partPoint(pl, pose.part, pose.eye2, cameraPosTarget);
    partPoint(pl, pose.part, origin, centerPosition);
    w.distance = distance3(cameraPosition, centerPosition);
    CUBE_CAMERA_STEP* steps = demoCameraDataP[pl->side & 1]->step;
    steps[CUBE_CAMERA_STEPS - 2].point[2] = stageOfView2() ? -1230.0f : -1180.0f;
    w.step = steps;
    w.last = steps + CUBE_CAMERA_STEPS - 1;
    w.counter = 0;
    count = 0;
    const int32_t frames = kekkaiBuildTimer[pl->fighter < FIGHTER_NUM ? pl->fighter : 0];
    while (count < frames) {
        kekkaiDemoView(&w);
        subBreath();
        ++count;
    }
    cubeGrow = 0;
    viewNumber = stgViewNum;
    cameraChangeFlag = 1;
    cameraReturnFlag = 0;
    startCameraFlag = 0;
}
