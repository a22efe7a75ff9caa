// What of a fighter the stage's scenery hides from the camera: segments from the
// eye to points of the fighter tested against the opaque items of the stage's
// set (bgData) as they were last computed, triangle by triangle, the way the
// part display draws them (a face turned away from the eye is not drawn, unless
// the item draws both sides).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "VXLlib/NgrScene.h"
#include "effect/Emctrl.h"
#include "player/anim/mtctrl.h"
#include "state/records.h"
#include "stage/Haikei.h"
#include "support/framing.h"

namespace kstest {

// The inverse of an affine matrix; false when it has none.
inline bool invertAffine(const float* m, float* inv) {
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    const float A = e * i - f * h, B = f * g - d * i, C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-12f) return false;
    const float r = 1.0f / det;
    const float rows[9] = {A * r, (c * h - b * i) * r, (b * f - c * e) * r, B * r, (a * i - c * g) * r,
                           (c * d - a * f) * r, C * r, (b * g - a * h) * r, (a * e - b * d) * r};
    std::fill(inv, inv + 16, 0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) inv[col * 4 + row] = rows[row * 3 + col];
    inv[15] = 1.0f;
    for (int k = 0; k < 3; ++k) inv[12 + k] = -(inv[k] * m[12] + inv[4 + k] * m[13] + inv[8 + k] * m[14]);
    return true;
}

// The part number (within the stage's scene) of the first opaque stage item
// that a drawn face of crosses the segment from a to b (its ends left out), or 0.
// The parts whose bit (1 << part) is set in `leftOut` are not looked at.
inline int stageBlocking(const Point3& a, const Point3& b, uint64_t leftOut = 0) {
    constexpr float kEnd = 0.999f;
    for (const EM_ITEM& it : bgData.item) {
        if (!(it.flags & EM_TAKEN) || (it.part & 0xffff) == 0) continue;
        if ((it.part & 0xffff) < 64 && (leftOut >> (it.part & 0xffff) & 1)) continue;
        if (!(it.flags & (EM_BG_OPAQUE | EM_OPAQUE)) || (it.flags & (EM_BG_TRANSLUCENT | EM_TRANSLUCENT))) continue;
        const NGR_PART* part = NgrGetScenePart(it.part);
        float inv[16];
        if (!part || !invertAffine(it.worldMatrix, inv)) continue;
        const Point3 p = affinePoint(inv, a), q = affinePoint(inv, b);
        const Point3 d = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
        // The segment against the part's box first.
        float t0 = 0.0f, t1 = kEnd;
        bool meets = true;
        for (int k = 0; k < 3 && meets; ++k) {
            float lo = part->bbox[0][k], hi = lo;
            for (const auto& c : part->bbox) lo = std::min(lo, c[k]), hi = std::max(hi, c[k]);
            if (std::fabs(d[k]) < 1e-9f) {
                meets = p[k] >= lo && p[k] <= hi;
                continue;
            }
            float u = (lo - p[k]) / d[k], v = (hi - p[k]) / d[k];
            if (u > v) std::swap(u, v);
            t0 = std::max(t0, u), t1 = std::min(t1, v);
            meets = t0 <= t1;
        }
        if (!meets) continue;
        const bool bothSides = (it.flags & EM_NSP) != 0;
        for (int t = 0; t < part->triangle_num; ++t) {
            const float* pl = part->plane[t];
            if (!bothSides && pl[0] * p[0] + pl[1] * p[1] + pl[2] * p[2] + pl[3] <= 0.0f) continue;
            const float* v0 = part->vertex[part->vertex_index[t][0]];
            const float* v1 = part->vertex[part->vertex_index[t][1]];
            const float* v2 = part->vertex[part->vertex_index[t][2]];
            const Point3 e1 = {v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]};
            const Point3 e2 = {v2[0] - v0[0], v2[1] - v0[1], v2[2] - v0[2]};
            const Point3 h = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
            const float det = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
            if (std::fabs(det) < 1e-12f) continue;
            const float f = 1.0f / det;
            const Point3 s = {p[0] - v0[0], p[1] - v0[1], p[2] - v0[2]};
            const float u = f * (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]);
            if (u < 0.0f || u > 1.0f) continue;
            const Point3 r = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
            const float v = f * (d[0] * r[0] + d[1] * r[1] + d[2] * r[2]);
            if (v < 0.0f || u + v > 1.0f) continue;
            const float at = f * (e2[0] * r[0] + e2[1] * r[1] + e2[2] * r[2]);
            if (at > 0.0f && at < kEnd) return int(it.part & 0xffff);
        }
    }
    return 0;
}

// The centres of a fighter's drawn part boxes, in the world.
inline std::vector<Point3> fighterPoints(const PL_DATA* pl) {
    std::vector<Point3> out;
    MT_DATA* m = pl->motion;
    if (!m) return out;
    for (int r = 0; r < m->objectNum; ++r) {
        if (MTCheck(m, r) == 0 || m->mtd[r].part == 0) continue;
        const NGR_PART* part = NgrGetScenePart(m->sceneId | m->mtd[r].part);
        if (!part) continue;
        Point3 c{0, 0, 0};
        for (const auto& corner : part->bbox) c[0] += corner[0] / 8, c[1] += corner[1] / 8, c[2] += corner[2] / 8;
        out.push_back(affinePoint(m->matrix[m->rowPart[r]], c));
    }
    return out;
}

// How much of a fighter the camera the library holds sees from `eye`: its
// points in the picture, those of them the stage hides, the part hiding the
// last of them, and those the stage leaves in sight under the in-match
// display's timer.
struct FighterSight {
    int inPicture = 0, hidden = 0, blocker = 0, underTimer = 0;
    bool whollyHidden() const { return inPicture > 0 && hidden == inPicture; }
    bool mostlyHidden() const { return inPicture > 0 && 2 * hidden > inPicture; }
    bool thirdHidden() const { return inPicture > 0 && 3 * hidden > inPicture; }
    // The scenery hides some of him and, with the timer over more, over a third.
    bool thirdHiddenWithTimer() const { return hidden > 0 && 3 * (hidden + underTimer) > inPicture; }
};

inline FighterSight fighterSight(const PL_DATA* pl, const Point3& eye) {
    FighterSight s;
    for (const Point3& c : fighterPoints(pl)) {
        const OnScreen at = worldOnScreen(c.data());
        if (!inPicture(at)) continue;
        ++s.inPicture;
        if (const int part = stageBlocking(eye, c))
            ++s.hidden, s.blocker = part;
        else if (kstest::underTimer(at))
            ++s.underTimer;
    }
    return s;
}

}  // namespace kstest
