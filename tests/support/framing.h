// What a camera shot shows of the fighters, from their computed models: whether
// an eye lies within a drawn part's box (grown by the camera's near plane), and
// where a fighter's head falls in the picture of the camera the library holds.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrScene.h"
#include "player/anim/mtctrl.h"
#include "state/records.h"

namespace kstest {

constexpr float kCameraNear = 10.0f;  // the camera's near plane (arena units)
constexpr int kHeadPart = 4;          // the fighters' head part

// The part index of `pl`'s drawn part whose box, grown by `grow` arena units,
// holds the world point e, or -1.
inline int partHolding(const PL_DATA* pl, const std::array<float, 3>& e, float grow = kCameraNear) {
    MT_DATA* m = pl->motion;
    if (!m) return -1;
    for (int r = 0; r < m->objectNum; ++r) {
        if (MTCheck(m, r) == 0 || m->mtd[r].part == 0) continue;
        const NGR_PART* part = NgrGetScenePart(m->sceneId | m->mtd[r].part);
        if (!part) continue;
        const float* x = m->matrix[m->rowPart[r]];
        // The point in the part's frame (the axes carry one scale).
        float local[3];
        for (int k = 0; k < 3; ++k) {
            const float* a = x + 4 * k;
            const float s2 = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
            local[k] = ((e[0] - x[12]) * a[0] + (e[1] - x[13]) * a[1] + (e[2] - x[14]) * a[2]) / s2;
        }
        const float g = grow / std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        bool in = true;
        for (int k = 0; k < 3 && in; ++k) {
            float lo = part->bbox[0][k], hi = part->bbox[0][k];
            for (const auto& c : part->bbox) lo = std::min(lo, c[k]), hi = std::max(hi, c[k]);
            in = local[k] > lo - g && local[k] < hi + g;
        }
        if (in) return m->rowPart[r];
    }
    return -1;
}

// Where a point falls in the picture of the camera the library holds now: x and
// y from -1 to 1 between the picture's edges (y up), and `front` false when it
// lies behind the eye.
struct OnScreen {
    float x = 0, y = 0;
    bool front = false;
};
// Where the world point w falls in the picture of the camera the library holds.
inline OnScreen worldOnScreen(const float* w) {
    OnScreen s;
    float out[3];
    NgrPushMatrix();
    NgrLoadIdentity();
    s.front = NgrProjectToScreen(w, out) != 0;
    NgrPopMatrix();
    if (s.front) s.x = out[0], s.y = out[1];
    return s;
}
// Where the centre of a fighter's head box falls in the picture.
inline OnScreen headOnScreen(const PL_DATA* pl) {
    OnScreen s;
    MT_DATA* m = pl->motion;
    if (!m) return s;
    const NGR_PART* part = NgrGetScenePart(m->sceneId | m->mtd[m->change[kHeadPart]].part);
    const float* x = m->matrix[kHeadPart];
    float c[3] = {0, 0, 0};
    if (part)
        for (const auto& b : part->bbox)
            for (int k = 0; k < 3; ++k) c[k] += b[k] / 8.0f;
    const float w[3] = {c[0] * x[0] + c[1] * x[4] + c[2] * x[8] + x[12], c[0] * x[1] + c[1] * x[5] + c[2] * x[9] + x[13],
                        c[0] * x[2] + c[1] * x[6] + c[2] * x[10] + x[14]};
    return worldOnScreen(w);
}

// Where a part point of a fighter (the origin of its part `part`: a hand's
// wrist, the head's neck) falls in the picture, as headOnScreen.
inline OnScreen partOnScreen(const PL_DATA* pl, int part) {
    MT_DATA* m = pl->motion;
    if (!m || part < 0 || part >= m->objectNum) return OnScreen{};
    const float* x = m->matrix[part];
    const float w[3] = {x[12], x[13], x[14]};
    return worldOnScreen(w);
}

// Whether a point's place lies in the picture (the edges included).
inline bool inPicture(const OnScreen& s) { return s.front && std::fabs(s.x) <= 1.0f && std::fabs(s.y) <= 1.0f; }

}  // namespace kstest
