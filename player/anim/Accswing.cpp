// Swing chains and the body terms.
#include "player/anim/Accswing.h"

#include <algorithm>
#include <cmath>

#include "player/anim/Accroutine.h"
#include "player/anim/mtctrl.h"
#include "player/plsub.h"

// Turns the frame-to-frame change of a direction into angles for a chain of trailing segments, and
// the body's posture into offsets laid over them. accSwingInit must run first, because
// accSwingUpdate relies on the table pointer and previous angles it stores. Within a frame the
// chain update and accBodyTerms do not depend on each other, but accRibbonPose merges the results
// of both and so comes last.
constinit const ACC_SWING_PARAM accSwingLirel = {
    5, {10.0f, 25.0f, 10.0f}, 2.0f / 3.0f, 1.0f, 0.95f, 0.0f, 60.0f,
    {0.5f, 0.25f, 0.0f, 0.0f}, false, {0.625f, 0.5f, 0.25f, 0.375f}};
constinit const ACC_SWING_PARAM accSwingZhal = {
    2, {0.0f, 0.0f, 0.0f}, 0.5f, 0.5f, 0.9f, 45.0f, 20.0f,
    {0.25f, 0.0f, 0.0f, 0.0f}, true, {0.625f * 0.6f, 0.0f, 0.0f, 0.0f}};
constinit const ACC_SWING_PARAM accSwingNessa = {
    4, {0.0f, 0.0f, 0.0f}, 0.5f, 0.5f, 0.9f, 45.0f, 20.0f,
    {0.25f, 0.125f, 0.0f, 0.0f}, true, {0.625f * 0.6f, 0.5f * 0.6f, 0.25f * 0.6f, 0.0f}};

namespace {

float angleOf(float x, float y) {
    // The factor is 360/4096, a full turn being 4096 units: 1024 becomes 90 degrees, and 3072
    // becomes 270, which wraps to -90.
    return setRotDiff(float(uint16_t(vecAcchi2Kocchi(0.0f, 0.0f, x, y))) * 0.087890625f);
}

// Changes under 4 degrees grow and larger ones shrink: 1 gives 2, 4 stays 4, 100 gives 20.
float compress(float d) { return d >= 0.0f ? 2.0f * std::sqrt(d) : -2.0f * std::sqrt(-d); }

void clampY(const ACC_SWING_PARAM* p, float* v) {
    if (p->yLimit > 0.0f) v[1] = std::clamp(v[1], -p->yLimit, p->yLimit);
}

float at(const float* v, int j) { return v ? v[j] : 0.0f; }

}  // namespace

void accBodyAngles(const float* s, float* out) {
    out[0] = angleOf(s[1], s[2]);
    out[1] = angleOf(s[0], s[2]);
    out[2] = angleOf(s[1], s[0]);
}

void accSwingInit(ACC_SWING* chain, const ACC_SWING_PARAM* param, const float* dir) {
    *chain = ACC_SWING{};
    chain->param = param;
    // Seeds prev so that a first update with the same direction sees no turn instead of a jump
    // from zero.
    accBodyAngles(dir, chain->prev);
}

void accSwingUpdate(ACC_SWING* chain, const float* dir) {
    const ACC_SWING_PARAM* p = chain->param;
    const int n = std::clamp(int(p->segments), 1, ACC_SWING_SEGMENTS);
    const int len = ACC_SWING_DELAY * n;
    float b[3], d[3];
    accBodyAngles(dir, b);
    for (int j = 0; j < 3; ++j) {
        // Previous minus current, so the drive opposes the turn. The wrap keeps a crossing of the
        // half turn small: 179 to -179 gives 358, which becomes -2.
        d[j] = compress(setRotDiff(chain->prev[j] - b[j]));
        chain->prev[j] = b[j];
        if (p->clamp[j] > 0.0f) d[j] = setMax(d[j], p->clamp[j]);
        chain->delay[0][j] += (d[j] - chain->delay[0][j]) * p->inputEase;
    }
    // Segment 0 takes the newest entry.
    float* v = chain->angle[0];
    float* pd = chain->drive[0];
    for (int j = 0; j < 3; ++j) {
        // Under a constant drive the angle settles at drive / (1 - damping), so 0.95 builds up to
        // 20 times the drive and 0.9 to 10 times.
        v[j] *= p->damping;
        pd[j] += (chain->delay[0][j] - pd[j]) * p->firstEase;
        v[j] += pd[j];
    }
    clampY(p, v);
    // Segment k reads the line 4k frames back; its y drive enters reversed.
    for (int k = 1; k < n; ++k) {
        v = chain->angle[k];
        pd = chain->drive[k];
        const float* h = chain->delay[ACC_SWING_DELAY * k];
        for (int j = 0; j < 3; ++j) {
            v[j] *= p->damping;
            pd[j] += (h[j] - pd[j]) * 0.5f;
        }
        v[0] += pd[0];
        v[1] -= pd[1];
        v[2] += pd[2];
        clampY(p, v);
    }
    // Shifts only after all segments have read, from the old end down so no entry is overwritten
    // before it is copied. Entry 0 keeps its value, which the next frame's easing starts from.
    for (int i = len - 1; i > 0; --i)
        for (int j = 0; j < 3; ++j) chain->delay[i][j] = chain->delay[i - 1][j];
}

ACC_BODY_PARTS accBodyParts(MT_DATA* mt) {
    return {accPartRotation(mt, 2), accPartRotation(mt, 1), accPartRotation(mt, 3), accPartRotation(mt, 5)};
}

void accBodyTerms(ACC_BODY* body, const ACC_SWING_PARAM* param, uint16_t rotY, const float* abdomen,
                  const float* pelvis, const float* chest, const float* hip) {
    body->z = 0.0f;
    body->lean = 0.0f;
    for (float& q : body->q) q = 0.0f;
    // Facing: the most when the fighter faces a quarter turn round.
    const int u = rotY & 4095;
    if (u < 1024)
        body->z += float(u) * param->facingMax / 1024.0f;
    else if (u < 2048)
        body->z += float(2048 - u) * param->facingMax / 1024.0f;
    // Hip lift.
    float e[3];
    for (int j = 0; j < 3; ++j) e[j] = setRotDiff(at(abdomen, j) + at(pelvis, j));
    if (e[0] < -20.0f) {
        const float t = -e[0];
        // Past the threshold the whole angle counts: -30 adds 30 to z and, for Lirel, takes 15
        // from q[0]. The later cap on z does not reduce these shares.
        body->z += t;
        for (int k = 0; k < 4; ++k) body->q[k] -= t * param->hipShare[k];
    }
    if (param->lean) {
        if (e[1] < -40.0f)
            body->lean += -e[1] - 40.0f;
        else if (e[1] > 40.0f)
            body->lean += e[1] - 40.0f;
        body->lean = std::clamp(body->lean, -60.0f, 60.0f);
    }
    body->z = std::min(body->z, 60.0f);
    // Leg spread.
    const float g = setRotDiff(at(hip, 0) - at(chest, 0));
    if (g >= 0.0f)
        for (int k = 0; k < 4; ++k) body->q[k] += g * param->legShare[k];
}

void accBodyDrive(const ACC_BODY* body, float* now, float* prev) {
    now[0] = body->lean;
    now[1] = 0.0f;
    now[2] = body->z;
    prev[0] = body->leanPrev;
    prev[1] = 0.0f;
    prev[2] = body->zPrev;
}

void accRibbonPose(float* const* ribbon, const ACC_SWING* chain, ACC_BODY* body) {
    for (int k = 0; k < 5; ++k) {
        float* r = ribbon[k];
        if (!r) continue;
        const float* v = chain->angle[k];
        r[1] = v[1];
        r[2] = v[2] < 0.0f ? v[2] * 0.5f : v[2];
        if (k == 0)
            r[2] += (body->z + body->zPrev) * 0.5f;
        else
            r[2] += body->q[k - 1];
    }
    // Must follow the loop, where segment 0 averages this frame's z with the last one.
    body->zPrev = body->z;
}
