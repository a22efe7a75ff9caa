// The camera-position routines shared by the opening fights' views.
#include "game/thdemoCamera.h"

#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "player/kekkai.h"
#include "player/player.h"
#include "player/plsub.h"

// Arithmetic on float triples for scripted shots, with no state of its own: callers keep the
// positions, steps and speeds between frames. A linear shot takes its step once from
// setCameraSpeed and adds it each frame with setCameraPosAddSpeed, while the eases and shifts
// measure the remaining gap anew on each call. Points on a model part are read from the
// translation of a matrix.
void setCameraPos(float* dst, const float* src) {
    for (int k = 0; k < 3; ++k) dst[k] = src[k];
}

void setCameraSpeed(float* step, const float* from, const float* to, int n) {
    const float inv = 1.0f / static_cast<float>(n < 1 ? 1 : n);
    for (int k = 0; k < 3; ++k) step[k] = (to[k] - from[k]) * inv;
}

// The push and pop leave the caller's current matrix as it was; elements 12 to 14 are the
// translation because the matrix is stored column by column.
void setCameraPosMatrix(const float* matrix, const float* offset, float* out) {
    float m[16];
    NgrPushMatrix();
    NgrLoadMatrixf(matrix);
    NgrTranslatef(offset[0], offset[1], offset[2]);
    NgrGetMatrixf(m);
    NgrPopMatrix();
    out[0] = m[12], out[1] = m[13], out[2] = m[14];
}

void setCameraPosAddSpeed(float* p, const float* step) {
    for (int k = 0; k < 3; ++k) p[k] += step[k];
}

// From rest the first call only builds speed. With value 0, target 100, speed 0 and rate 1/4, d is
// 25: the value stays at 0 and speed becomes 12.5; the next call moves to 12.5 and speed becomes
// 18.75. Near the target the smaller d takes over, which prevents an overshoot for rates up to 1.
void setCameraPosBySpeedCore(float* value, float target, float* speed, float rate) {
    const float d = (target - *value) * rate;
    if (std::fabs(d) < std::fabs(*speed))
        *value += d;
    else
        *value += *speed;
    *speed += (d - *speed) * 0.5f;
}

// Each axis picks between d and its speed by itself, so the three may start braking on different
// frames. The speed triple must survive from call to call.
void setCameraPosBySpeed(float* p, const float* target, float* speed, float rate) {
    for (int k = 0; k < 3; ++k) setCameraPosBySpeedCore(&p[k], target[k], &speed[k], rate);
}

// The gap shrinks by a fraction per call and is not closed in a set number of frames: at rate 1/8
// a gap of 800 becomes 700, then 612.5.
void setCameraPosByShift(float* p, const float* target, float rate) {
    for (int k = 0; k < 3; ++k) p[k] += (target[k] - p[k]) * rate;
}

void demoPartPoint(const PL_DATA* pl, int part, const float* offset, float* out) {
    float m[16];
    getPartPosByMatrix(pl, static_cast<int16_t>(part), offset[0], -offset[1], -offset[2], m);
    out[0] = m[12], out[1] = m[13], out[2] = m[14];
}

// Both points are sampled from the pose at the time of the call, so the step does not follow the
// fighter if he moves afterwards.
void setCameraPosMatrixSpeed(const PL_DATA* pl, int partA, const float* offsetA, float* outA, int partB,
                             const float* offsetB, float* outB, float* step, int n) {
    demoPartPoint(pl, partA, offsetA, outA);
    demoPartPoint(pl, partB, offsetB, outB);
    setCameraSpeed(step, outA, outB, n);
}

// The result is relative to the circle's centre, which the caller has to add. The height swings
// with the cosine: angle 0 gives (r, -h, 0), a quarter turn about (0, 0, r) and a half turn about
// (-r, h, 0).
void rollCamera(float* out, float a, float k1, float k2) {
    const float c = std::cos(a), s = std::sin(a);
    const float r = plDistance() * k1;
    const float h = std::fabs(pl1data.posY - pl2data.posY) * k2;
    out[0] = c * r;
    out[1] = -c * h;
    out[2] = s * r;
}
