// Camera placement: the hand-over of eye, look-at point and up rotation to the
// library with the impact shake and the stage's light, the easing of the eye and
// the look-at point toward their targets, and the small geometry every view
// shares.
#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru3Dfunction.h"
#include "player/anim/mtctrl.h"
#include "player/plhooks.h"
#include "player/plsub.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/records.h"
#include "state/world.h"

const int16_t impactDataTable[8] = {22, 26, 30, 34, 38, 42, 46, 50};

namespace {

constexpr float kSetDegPerUnit = 0.087890625f;  // degrees per 4096th of a turn
constexpr float kSetRadPerDeg = 0.0174532793f;

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void cross3(const float* a, const float* b, float* out) {
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x, out[1] = y, out[2] = z;
}

// An up vector the library can build a view from: `up` unless it (nearly)
// follows the view direction, then the world axis furthest from the view.
void usableUp(const float* dir, const float* up, float* out) {
    float c[3];
    cross3(dir, up, c);
    if (finite3(up) && dot3(c, c) > 1e-6f * (dot3(up, up) + 1e-12f)) {
        out[0] = up[0], out[1] = up[1], out[2] = up[2];
        return;
    }
    const float ax = std::fabs(dir[0]), ay = std::fabs(dir[1]), az = std::fabs(dir[2]);
    out[0] = out[1] = out[2] = 0.0f;
    if (ax <= ay && ax <= az)
        out[0] = 1.0f;
    else if (az <= ay)
        out[2] = 1.0f;
    else
        out[1] = 1.0f;
}

// The developer top view: two lines along the edges of the field of view, then
// the eye lifted far above, looking straight down.
void checkMode(const float* eye, const float* look) {
    if (eye[0] == look[0] && eye[2] == look[2]) {
        ascPosition[0] = float(10 * ascDispSize[0]);
        ascPosition[1] = float(windowSizeY - 11 * ascDispSize[1]);
        pstr("Direction Error.\n");
        return;
    }
    static const uint8_t checkColor[2][4] = {{255, 255, 0, 255}, {255, 255, 0, 255}};
    static const float checkUv[2][2] = {{0, 0}, {0, 0}};
    NgrTextureID(-1);
    for (int side = -1; side <= 1; side += 2) {
        const float a = (cameraDirection + float(side) * fov / 2.0f) * kSetRadPerDeg;
        const float line[2][3] = {{eye[0], eye[1], eye[2]},
                                  {eye[0] + std::sin(a) * 90000.0f, eye[1], eye[2] + std::cos(a) * 90000.0f}};
        NgruDraw3DLine(line, checkColor, checkUv);
    }
    const float high[3] = {eye[0], 64000.0f, eye[2]};
    const float down[3] = {0.0f, -1.0f, 0.0f};
    float up[3];
    usableUp(down, cameraVector, up);
    NgrLookAt(high, down, up);
}

// A fighter's point for the centre: its position, or where its after-image
// move (Zhal) or super dash (Lirel) keeps it.
void centrePoint(const PL_DATA* pl, float* out) {
    out[0] = pl->posX, out[1] = pl->posY, out[2] = pl->posZ;
    plScriptHooks().centrePoint(pl, out);
}

// A rate that closes a gap without overshooting (a rate no view has set yet
// snaps).
float easingRate(float r) { return r >= 1.0f ? r : 1.0f; }

// One planar easing step of `pos` toward `target`, along their heading.
void planarStep(float* pos, const float* target, float speed, float r, float* step) {
    const float dx = target[0] - pos[0], dy = target[1] - pos[1];
    const float d = std::sqrt(dx * dx + dy * dy);
    const int32_t h = vecAcchi2Kocchi(pos[0], pos[1], target[0], target[1]);
    float cx, cy;
    cameraAngleVector(h, &cx, &cy);
    const float s = (d - speed) / easingRate(r);
    step[0] = cx * s;
    step[1] = cy * s;
    pos[0] += step[0];
    pos[1] += step[1];
}

}  // namespace

void cameraAngleVector(int32_t heading, float* x, float* y) {
    const float a = -(float(heading) * kSetDegPerUnit - 180.0f) * kSetRadPerDeg;
    *x = std::cos(a);
    *y = std::sin(a);
}

void cameraPositionSet(const STAGE_DATA* table, int stage, const float* eyeIn, const float* lookIn,
                       const float* upRotation) {
    // 1. The up vector: (0, 1, 0) turned by the rotation.
    if (!(upRotation[0] < 0.0f && upRotation[1] < 0.0f && upRotation[2] < 0.0f)) {
        NgrPushMatrix();
        NgrLoadIdentity();
        NgrRotateXf(upRotation[0]);
        NgrRotateYf(upRotation[1]);
        NgrRotateZf(upRotation[2]);
        NgrTranslatef(0.0f, 1.0f, 0.0f);
        float m[16];
        NgrGetMatrixf(m);
        NgrPopMatrix();
        upperDirection[0] = m[12], upperDirection[1] = m[13], upperDirection[2] = m[14];
    }
    float eye[3] = {eyeIn[0], eyeIn[1], eyeIn[2]};
    float look[3] = {lookIn[0], lookIn[1], lookIn[2]};
    const bool usable = finite3(eye) && finite3(look);

    // 2. The view direction; an eye on the look-at point keeps the last one.
    const float v[3] = {look[0] - eye[0], look[1] - eye[1], look[2] - eye[2]};
    if (usable && dot3(v, v) > 0.0f) cameraDirection = calcVector(eye, look, cameraVector);

    // 3. A new shake request restarts the shake.
    if (impactCameraFlag) {
        impactStatus = 1;
        impactVector = 0.0f;
        impactValue = impactDataTable[(impactCameraFlag - 1) & 7];
    }
    impactCameraFlag = 0;

    // 4. The shake: along the screen's up direction (or sideways), one unit
    // smaller each frame, flipping sides every two frames, wider from afar.
    if (impactStatus) {
        const float s = (cameraDistance - 680.0f) / 680.0f * 0.2f + 1.0f;
        impactValue -= 1.0f;
        if (impactValue < 0.0f) impactStatus = 0;
        const float along = dot3(cameraVector, upperDirection);
        float p[3] = {upperDirection[0] - cameraVector[0] * along, upperDirection[1] - cameraVector[1] * along,
                      upperDirection[2] - cameraVector[2] * along};
        if (impactCameraDir == 1) cross3(p, cameraVector, p);
        const float len = std::sqrt(dot3(p, p));
        const float k = len > 0.0f && std::isfinite(s) ? impactValue * s / len : 0.0f;
        const float sign = (tsSysTime & 2) ? 1.0f : -1.0f;
        for (int i = 0; i < 3; ++i) {
            cameraImpactPosition[i] = sign * p[i] * k;
            eye[i] += cameraImpactPosition[i];
            look[i] += cameraImpactPosition[i];
        }
    }

    // 5. The camera to the library (an unusable eye leaves the last camera).
    if (usable) {
        if (cameraDebug) {
            checkMode(eye, look);
        } else {
            float up[3];
            usableUp(cameraVector, upperDirection, up);
            NgrLookAt(eye, cameraVector, up);
        }
    }

    // 6. The stage's light, falling from above.
    if (table) {
        float light[3];
        stageLightVector(table[stage >= 0 && stage < STAGE_NUM ? stage : 0].lightDirection, light);
        NgrLightDirect(light);
    }

    // 7. The distance of this frame.
    if (usable) cameraDistance = std::sqrt(dot3(v, v));

    // 8. The developer status line.
    if (statusFlag) {
        ascPosition[0] = float(ascDispSize[0]);
        ascPosition[1] = float(windowSizeY - 30 * ascDispSize[1]);
        pstr("Sc:");
        pdec(stage);
        pstr(" ");
        pdec(viewNumber);
        pstr(" ");
        pdecF(cameraDistance);
    }
}

void traceCamera2() {
    planarStep(centerPosition, centerPosTarget, centerSpeed, centerRate, centerPosVector);
    centerPosVector[2] = (centerPosTarget[2] - centerPosition[2]) / easingRate(centerRate);
    centerPosition[2] += centerPosVector[2];

    planarStep(cameraPosition, cameraPosTarget, cameraSpeed, cameraRateXY, cameraPosVector);
    const float r = cameraPosTarget[2] > cameraPosition[2] ? cameraRateZnear : cameraRateZfar;
    cameraPosVector[2] = (cameraPosTarget[2] - cameraPosition[2]) / easingRate(r);
    cameraPosition[2] += cameraPosVector[2];

    cameraPositionSet(stageData, stageNumber, cameraPosition, centerPosition, upperRotation);
}

void calcCenterPoint(const PL_DATA* a, const PL_DATA* b, float* out) {
    float p[3], q[3];
    centrePoint(a, p);
    centrePoint(b, q);
    for (int k = 0; k < 3; ++k) out[k] = (p[k] + q[k]) / 2.0f;
}

float calcVector(const float* a, const float* b, float* out) {
    const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float len = std::sqrt(dot3(d, d));
    if (len > 0.0f && std::isfinite(len))
        for (int k = 0; k < 3; ++k) out[k] = d[k] / len;
    return float((vecAcchi2Kocchi(a[0], a[2], b[0], b[2]) - 1024) & 4095) * kSetDegPerUnit;
}

float calcDir2D(float y, float x) {
    float deg = std::atan2(y, x) * 57.2957795f;
    if (deg < 0.0f) deg += 360.0f;
    return deg < 360.0f ? deg : 0.0f;
}

float cameraSeparation(const PL_DATA* a, const PL_DATA* b) {
    const float dx = a->posX - b->posX;
    const float dy = (a->posY - b->posY) * 1.33333f;
    return std::sqrt(dx * dx + dy * dy);
}

void cameraZset2() {
    const float dx = std::fmax(std::fabs(cameraPosition[0] - pl1data.posX), std::fabs(cameraPosition[0] - pl2data.posX));
    const float dy =
        std::fmax(std::fabs(cameraPosition[1] - pl1data.posY), std::fabs(cameraPosition[1] - pl2data.posY)) *
        1.33333f;
    cameraPosTarget[2] = centerPosTarget[2] - (std::sqrt(dx * dx + dy * dy) * 1.9f + 352.0f);
}

PL_DATA* cameraTarget() { return cameraTargetPlayer ? cameraTargetPlayer : &pl1data; }

PL_DATA* cameraOpponent(PL_DATA* pl) {
    if (pl->opponent) return pl->opponent;
    return pl == &pl1data ? &pl2data : &pl1data;
}

void cameraPerspective(float degrees) { NgrPerspective(degrees, CAMERA_ASPECT, clip); }

void cameraPartPosition(const PL_DATA* pl, int part, float* out) {
    const MT_DATA* mt = pl->motion;
    if (mt && part >= 0 && part < mt->objectNum && part < MT_PART_MAX) {
        for (int k = 0; k < 3; ++k) out[k] = mt->pos[part][k];
        return;
    }
    out[0] = pl->posX, out[1] = pl->posY, out[2] = pl->posZ;
}

void cameraPartPoint(const PL_DATA* pl, int part, const float* point, float* out) {
    const MT_DATA* mt = pl->motion;
    if (mt && part >= 0 && part < mt->objectNum && part < MT_PART_MAX) {
        const float* m = mt->matrix[part];
        for (int k = 0; k < 3; ++k) out[k] = m[k] * point[0] + m[4 + k] * point[1] + m[8 + k] * point[2] + m[12 + k];
        return;
    }
    out[0] = pl->posX + point[0], out[1] = pl->posY + point[1], out[2] = pl->posZ + point[2];
}

void cameraPartFramePoint(const PL_DATA* pl, int part, const float* point, float* out) {
    const MT_DATA* mt = pl->motion;
    if (mt && part >= 0 && part < mt->objectNum && part < MT_PART_MAX) {
        float m[16];
        MTFrameMatrix(mt, part, m);
        for (int k = 0; k < 3; ++k) out[k] = m[k] * point[0] + m[4 + k] * point[1] + m[8 + k] * point[2] + m[12 + k];
        return;
    }
    out[0] = pl->posX + point[0], out[1] = pl->posY + point[1], out[2] = pl->posZ + point[2];
}

void cameraTurn(const float* v, float rx, float ry, float rz, float* out) {
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrRotateXf(rx);
    NgrRotateYf(ry);
    NgrRotateZf(rz);
    float m[16];
    NgrGetMatrixf(m);
    NgrPopMatrix();
    const float x = v[0], y = v[1], z = v[2];
    for (int k = 0; k < 3; ++k) out[k] = m[k] * x + m[4 + k] * y + m[8 + k] * z;
}

void cameraHeadingOffset(int32_t heading, float length, float* x, float* y) {
    cameraAngleVector(heading, x, y);
    *x *= length;
    *y *= length;
}

void view22calcCenter() {
    PL_DATA* p = cameraTarget();
    float a[3], b[3];
    cameraPartPosition(p, 4, a);
    cameraPartPosition(cameraOpponent(p), 4, b);
    for (int k = 0; k < 3; ++k) centerPosTarget[k] = (a[k] + b[k]) / 2.0f;
}
