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

using Point3 = std::array<float, 3>;

// The point p through an affine matrix m (the library's layout: axes in columns
// 0..2 of 4, the translation in 12..14).
inline Point3 affinePoint(const float* m, const Point3& p) {
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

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
    Point3 c = {0, 0, 0};
    if (part)
        for (const auto& b : part->bbox)
            for (int k = 0; k < 3; ++k) c[k] += b[k] / 8.0f;
    return worldOnScreen(affinePoint(x, c).data());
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

// The in-match display's top band as the picture's y (1 the top edge, -1 the
// bottom) below which a head must stay, by the picture's x: over the timer
// (its frame and digits, 24 on either side of the middle, reaching 33 rows of
// the 2D layout down) and over the faces (their frames 2 to 50 from either
// side, 47 rows down), as game/dispBand.cpp lays them out in the match's 2D
// space of 384 by 240 (runtime/mainx.cpp).
constexpr float kTimerHalfWidth = 2 * 24 / 384.0f, kTimerBottom = 1 - 2 * 33 / 240.0f;
inline float displayBottom(float x) {
    constexpr float w = 384.0f, h = 240.0f;
    if (std::fabs(x) <= kTimerHalfWidth) return kTimerBottom;
    if (std::fabs(x) >= 1 - 2 * 50 / w) return 1 - 2 * 47 / h;
    return 1.0f;
}

// Whether a place in the picture lies under the timer's box.
inline bool underTimer(const OnScreen& s) {
    return s.front && std::fabs(s.x) <= kTimerHalfWidth && s.y > kTimerBottom && s.y <= 1.0f;
}

// The top of a fighter's head in the picture: its highest box corner (y -9
// when no corner lies before the eye).
inline OnScreen headTop(const PL_DATA* pl) {
    OnScreen top;
    top.y = -9.0f;
    MT_DATA* m = pl->motion;
    const NGR_PART* part = m ? NgrGetScenePart(m->sceneId | m->mtd[m->change[kHeadPart]].part) : nullptr;
    if (!part) return top;
    for (const auto& c : part->bbox) {
        const Point3 w = affinePoint(m->matrix[kHeadPart], {c[0], c[1], c[2]});
        const OnScreen s = worldOnScreen(w.data());
        if (s.front && s.y > top.y) top = s;
    }
    return top;
}

}  // namespace kstest
