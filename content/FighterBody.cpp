// The stand-in fighters' rounded bodies and the dressing of every fighter
// mesh (texture coordinates by colour slot, vertex normals).
#include "content/FighterBody.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "content/AccessoryMesh.h"
#include "content/FighterHands.h"
#include "content/FighterHead.h"
#include "content/FighterLook.h"
#include "content/FighterMeshKit.h"
#include "content/MeshKit.h"
#include "state/records.h"

namespace content {

using namespace standin;
using namespace fighterkit;
using namespace fighterlook;
namespace {

// ---- body parts ---------------------------------------------------------------------

RigPart built(const Rig& g, int p, const RigPart& row);


// A limb: eight-sided rings swelling over the muscle (most at `peak` of its
// length) and tapering along the bone, each end a half ball centred on its
// joint. `top` is the radius factor of the top end (the limb above's bottom
// end over this one's width, so that elbow and knee are each one ball
// whatever the bend).
void limbMesh(Body& b, const RigPart& q, float muscle, float peak = 0.4f, float top = 1.0f, int sides = 8) {
    const float rx = half(q, 0), rz = half(q, 2), cx = mid(q, 0), cz = mid(q, 2), len = -q.lo[1];
    const float gamma = std::log(0.5f) / std::log(peak);
    std::vector<Level> levels;
    for (float t : {0.0f, 0.3f, 0.62f, 1.0f}) {
        const float swell = std::sin(kPi * std::pow(t, gamma));
        const float k = (top + (q.taper - top) * t) * (1.0f + muscle * swell * swell);
        levels.push_back({-len * t, rx * k, rz * k});
    }
    column(b, cx, cz, levels, sides, true, true);
}

void chestMesh(Body& b, const Rig& g, const RigPart& q) {
    const float H = q.hi[1], D = half(q, 0), W = q.hi[2], cx = mid(q, 0);
    const FighterBuild& k = kFighterLooks[g.fighter].build;
    const bool female = g.fighter == 5 || g.fighter == 9 || g.fighter == 10 || g.fighter == 12;
    // The ribs narrow under the chest to the waist: the more, the more the
    // build's shoulders stand over its waist.
    const float taper = std::clamp(0.74f * k.waist / k.chest * 1.08f, 0.62f, 0.8f);
    column(b, cx, 0,
           {{H * 1.0f, D * 0.55f, W * 0.45f},
            {H * 0.9f, D * 0.85f, W * 0.92f},
            {H * 0.72f, D * 1.0f, W * 1.0f, 1.04f},
            {H * 0.5f, D * 1.0f, W * 0.95f, 1.04f},
            {H * 0.22f, D * 0.9f, W * (0.82f + taper) * 0.5f, 1.0f},
            {-0.4f, D * 0.82f, W * taper}},
           10, true, false);
    // The chest's front: two pectorals under the collarbones or the bust,
    // each a flattened ball standing out of the front.
    for (float s : {-1.0f, 1.0f}) {
        if (female)
            ellipsoid(b, {cx - D * 0.62f, H * 0.52f, s * W * 0.36f}, D * 0.5f * k.pecs, H * 0.15f, W * 0.3f, 6, 3);
        else
            ellipsoid(b, {cx - D * 0.6f, H * 0.66f, s * W * 0.42f}, D * 0.48f * k.pecs, H * 0.15f, W * 0.38f, 6, 3);
    }
    // The shoulders: from the base of the neck over the top of the chest out
    // to each shoulder joint, ending in a half ball inside the arm's own, so
    // that the arm turns in the shoulder without opening a gap. A heavy
    // build's trapezius rises from the neck and its deltoids cap the joint.
    const float trap = std::max(0.0f, k.shoulder - 1.0f);
    for (int arm : {6, 9}) {
        const RigPart& joint = g.part[arm];
        const RigPart upper = built(g, arm, joint);
        const float s = joint.t[2] < 0 ? -1.0f : 1.0f, ar = half(upper, 0), jy = joint.t[1], jz = joint.t[2];
        loft(b,
             {{{cx, H * 0.96f + trap * 0.9f, s * W * 0.28f}, D * (0.55f + trap * 0.3f), 0.45f + trap * 0.6f},
              {{cx * 0.6f, (H * 0.96f + jy) * 0.5f + 0.1f + trap * 1.1f, s * (W * 0.28f + jz * s) * 0.5f},
               D * (0.62f + trap * 0.25f), ar * (0.8f + trap * 0.4f)},
              {{0.0f, jy, jz}, ar * 0.96f, ar * 0.96f}},
             kX, kY, 6, false, true);
    }
}

// The belly narrowing to the waist halfway down (the build's waist over its
// chest: a V-shaped build's waist is pinched).
void abdomenMesh(Body& b, const Rig& g, const RigPart& q) {
    const float H = q.hi[1], D = half(q, 0), W = q.hi[2], cx = mid(q, 0);
    const FighterBuild& k = kFighterLooks[g.fighter].build;
    const float pinch = std::clamp(0.92f * k.waist / k.chest * 1.05f, 0.74f, 0.95f);
    column(b, cx, 0,
           {{H + 0.3f, D * 0.95f, W * 0.98f}, {H * 0.45f, D * 0.9f, W * pinch}, {-0.3f, D, W * std::max(pinch, 0.9f)}},
           10, false, false);
}

// The hips: from the waist out over the hip bones (the build's hips) to the
// seat and a domed crotch.
void pelvisMesh(Body& b, const Rig& g, const RigPart& q) {
    const float top = q.hi[1], bottom = q.lo[1], D = half(q, 0), W = half(q, 2), cx = mid(q, 0);
    const float hips = kFighterLooks[g.fighter].build.hips;
    // Fenro's belt is pale: his trunks are his legs' colour, not a pale box.
    if (g.fighter == FT_FENRO) b.color = int16_t(1 + COL_SECOND);
    column(b, cx, 0,
           {{top + 0.3f, D * 0.9f, W * 0.86f},
            {top * 0.2f, D * 1.0f, W * 0.98f * hips},
            {bottom * 0.45f, D * 1.02f, W * 1.0f * hips},
            {bottom * 0.9f, D * 0.75f, W * 0.7f}},
           10, false, true);
}

void bootMesh(Body& b, const RigPart& q) {
    // The ankle rising into the shin, and the foot reaching forward (-x) to the toe.
    const float sole = q.lo[1], rz = half(q, 2), heel = q.hi[0], toe = q.lo[0];
    column(b, 0, 0, {{0.8f, rz * 0.95f, rz * 0.95f}, {sole * 0.4f, rz, rz * 1.0f}}, 6, false, false);
    std::vector<Ring> rings = {
        {{heel - 0.1f, sole * 0.55f, 0}, -sole * 0.45f, rz * 0.95f},
        {{(heel + toe) * 0.5f + 0.2f, sole * 0.6f, 0}, -sole * 0.42f, rz * 1.05f},
        {{toe + 0.5f, sole * 0.72f, 0}, -sole * 0.3f, rz * 0.95f},
    };
    const size_t first = b.part.vertices.size();
    loft(b, rings, kY, kZ, 6, true, true);
    for (size_t v = first; v < b.part.vertices.size(); ++v)
        b.part.vertices[v][1] = std::max(b.part.vertices[v][1], sole);  // a flat sole
}

// The folds a hanging cloth falls in: `count` round the whole circle, their
// depth (a share of the radius) growing from none at the height `top` to
// `amount` at `bottom`.
struct Folds {
    float top = 0.0f, bottom = -1.0f, amount = 0.0f;
    int count = 0;
    float at(float y, float a) const {
        const float t = std::clamp((top - y) / (top - bottom), 0.0f, 1.0f);
        return 1.0f + amount * t * std::sin(float(count) * a);
    }
};

// A two-sided sheet round the y axis between the angles a0 and a1 (0 the back,
// +x; pi the front), through the levels from the top down: the robes, coat
// skirts, flaps and plates worn over the hips (its outer face alone unless
// `inner`).
void skirt(Body& b, const std::vector<Level>& levels, float a0, float a1, int n, const Folds& folds = {},
           bool inner = true) {
    const bool closed = a1 - a0 > 2.0f * kPi - 0.01f;
    const int cols = closed ? n : n + 1;
    for (int side = 0; side < (inner ? 2 : 1); ++side) {
        const float inset = side == 0 ? 1.0f : 0.96f;  // the inner face a little inside the outer
        std::vector<int> v;
        for (const Level& l : levels)
            for (int s = 0; s < cols; ++s) {
                const float a = a0 + (a1 - a0) * float(s) / float(n);
                const float f = inset * folds.at(l.y, a);
                v.push_back(b.vertex({l.cx + l.rx * f * std::cos(a), l.y, l.rz * f * std::sin(a)}));
            }
        for (size_t r = 0; r + 1 < levels.size(); ++r) {
            const float y = (levels[r].y + levels[r + 1].y) * 0.5f;
            for (int s = 0; s < n; ++s) {
                const int s1 = closed ? (s + 1) % n : s + 1;
                const float a = a0 + (a1 - a0) * (float(s) + 0.5f) / float(n);
                // The outer face looks away from the axis, the inner one toward it.
                const float k = side == 0 ? 0.0f : 4.0f;
                const Vec3 from{levels[r].cx + k * levels[r].rx * std::cos(a), y, k * levels[r].rz * std::sin(a)};
                b.quad(v[r * size_t(cols) + size_t(s)], v[r * size_t(cols) + size_t(s1)],
                       v[(r + 1) * size_t(cols) + size_t(s1)], v[(r + 1) * size_t(cols) + size_t(s)], from);
            }
        }
    }
}

// The body of a coat whose skirts the hip wear hangs (`HIP_COAT`): on the
// chest (part 3) from the base of the neck over the shoulders down past the
// ribs, on the belly (part 2) straight down to the belt, standing off the
// waist as a coat does; open in front like its skirts, its edges trimmed as
// theirs are, so one coat hangs from the shoulders to below the knees. Only
// its edges show their inner face: the body fills the rest.
void coatMesh(Body& b, int p, const RigPart& q) {
    const float H = q.hi[1], D = half(q, 0), W = q.hi[2], cx = mid(q, 0);
    const float a0 = -kPi + 0.6f, a1 = kPi - 0.6f, edge = 0.16f;
    const std::vector<Level> levels =
        p == 3 ? std::vector<Level>{{H * 1.04f, D * 0.62f, W * 0.5f, 1.0f, cx},
                                    {H * 0.9f, D * 1.0f, W * 1.05f, 1.0f, cx},
                                    {H * 0.55f, D * 1.14f, W * 1.08f, 1.0f, cx},
                                    {-0.6f, D * 1.1f, W * 0.95f, 1.0f, cx}}
               : std::vector<Level>{{H + 0.6f, D * 1.12f, W * 1.1f, 1.0f, cx}, {-0.5f, D * 1.14f, W * 1.1f, 1.0f, cx}};
    const int16_t own = b.color;
    b.color = int16_t(1 + COL_MAIN);
    skirt(b, levels, a0 + edge, a1 - edge, 8, {}, false);
    b.color = int16_t(1 + COL_TRIM);
    skirt(b, levels, a0, a0 + edge, 1);
    skirt(b, levels, a1 - edge, a1, 1);
    b.color = own;
}

// Where the hip wear hangs from. Its band round the hips, down to the hip
// joints, stays with the hip cloth; below the band, each half (split before
// and behind) follows the thigh of its side down to the knee and the shin
// below it, so a raised knee lifts its panel, a bent knee folds the panel over
// the knee and a tucked leg takes its half along instead of leaving it
// standing out from the hips. The pieces are shaped in the hip cloth's space
// and moved into the space of the part that carries them.

struct HipDrape {
    int part;          // the part being built: 5 the hip cloth, 12, 13 the right thigh and shin, 15, 16 the left's
    float seam, knee;  // the hip joints' and the knees' heights in the hip cloth's space
    float vTop = 0.0f, vBottom = -1.0f;  // the heights the texture's v runs between (0 to 256)
    Folds folds;                          // the folds the wear hangs in
    Vec3 toThigh[2], toShin[2];  // from the hip cloth's space to the right (0) and left (1) thigh's and shin's

    HipDrape(const Rig& g, int p) : part(p) {
        const RigPart &hips = g.part[5], &thigh = g.part[12], &shin = g.part[13];
        seam = thigh.t[1] - hips.t[1];
        knee = seam + shin.t[1];
        for (int s = 0; s < 2; ++s) {
            const RigPart& th = g.part[s == 0 ? 12 : 15];
            const RigPart& sh = g.part[s == 0 ? 13 : 16];
            toThigh[s] = sub3({hips.t[0], hips.t[1], hips.t[2]}, {th.t[0], th.t[1], th.t[2]});
            toShin[s] = sub3(toThigh[s], {sh.t[0], sh.t[1], sh.t[2]});
        }
    }

    // The levels between the heights hi and lo (hi above lo), cut where those
    // heights fall between two levels.
    static std::vector<Level> between(const std::vector<Level>& levels, float hi, float lo) {
        auto cut = [](const Level& a, const Level& b, float y) {
            const float t = (a.y - y) / (a.y - b.y);
            return Level{y, a.rx + (b.rx - a.rx) * t, a.rz + (b.rz - a.rz) * t, a.front + (b.front - a.front) * t,
                         a.cx + (b.cx - a.cx) * t};
        };
        std::vector<Level> out;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            if (i > 0) {
                const Level& a = levels[i - 1];
                if (a.y > hi && l.y < hi) out.push_back(cut(a, l, hi));
                if (a.y > lo && l.y < lo) out.push_back(cut(a, l, lo));
            }
            if (l.y <= hi && l.y >= lo) out.push_back(l);
        }
        if (out.size() < 2) out.clear();
        return out;
    }

    // Each leg's piece reaches a little above its joint, just inside the piece
    // above it: hidden while the leg hangs, it fills the gap a bent joint opens.
    static constexpr float kOverlap = 0.2f;  // of the thigh's length
    static std::vector<Level> inside(std::vector<Level> levels) {
        for (Level& l : levels) {
            l.rx *= 0.97f;
            l.rz *= 0.97f;
        }
        return levels;
    }

    // The sheet of `skirt` (same arguments), its pieces that the part being
    // built carries.
    void sheet(Body& b, const std::vector<Level>& levels, float a0, float a1, int n) const {
        const float top = levels.front().y + 1.0f, bottom = levels.back().y - 1.0f;
        auto emit = [&](const std::vector<Level>& ls, float c0, float c1, int cols, const Vec3& shift) {
            if (ls.empty()) return;
            const size_t first = b.part.vertices.size(), firstTri = b.part.vertexIndex.size();
            skirt(b, ls, c0, c1, cols, folds);
            // The texture wraps round the hip cloth's axis whichever part carries
            // the piece, so the pieces of the wear meet as one cloth.
            b.part.uvIndex.resize(b.part.vertexIndex.size(), Index3{-1, -1, -1});
            for (size_t t = firstTri; t < b.part.vertexIndex.size(); ++t) {
                float u[3], v[3];
                for (int k = 0; k < 3; ++k) {
                    const Vec3& p = b.part.vertices[size_t(b.part.vertexIndex[t][size_t(k)])];
                    u[k] = std::atan2(-p[2], -p[0]) / (2.0f * kPi) + 0.5f;  // the front (-x) at 0.5
                    v[k] = (vTop - p[1]) / (vTop - vBottom);
                }
                const float umax = std::max({u[0], u[1], u[2]});
                for (float& x : u)
                    if (umax - x > 0.5f) x += 1.0f;
                for (int k = 0; k < 3; ++k) {
                    b.part.uvs.push_back({u[k] * 256.0f, v[k] * 256.0f});
                    b.part.uvIndex[t][size_t(k)] = int16_t(b.part.uvs.size() - 1);
                }
            }
            for (size_t v = first; v < b.part.vertices.size(); ++v)
                b.part.vertices[v] = add3(b.part.vertices[v], shift);
        };
        if (part == 5) emit(between(levels, top, seam), a0, a1, n, {0, 0, 0});
        // Below the hip joints each column goes with the leg of its side (+z the left).
        auto side = [&](int s) { return std::sin(a0 + (a1 - a0) * (float(s) + 0.5f) / float(n)) > 0.0f ? 1 : 0; };
        for (int s0 = 0; s0 < n;) {
            const int who = side(s0);
            int s1 = s0 + 1;
            while (s1 < n && side(s1) == who) ++s1;
            const float c0 = a0 + (a1 - a0) * float(s0) / float(n), c1 = a0 + (a1 - a0) * float(s1) / float(n);
            if (part == (who == 0 ? 12 : 15)) {
                emit(between(levels, seam, knee), c0, c1, s1 - s0, toThigh[who]);
                emit(inside(between(levels, seam + kOverlap * (seam - knee), seam)), c0, c1, s1 - s0, toThigh[who]);
            } else if (part == (who == 0 ? 13 : 16)) {
                emit(between(levels, knee, bottom), c0, c1, s1 - s0, toShin[who]);
                if (levels.back().y < knee)
                    emit(inside(between(levels, knee + kOverlap * (seam - knee), knee)), c0, c1, s1 - s0, toShin[who]);
            }
            s0 = s1;
        }
    }
};

// The hip wear of every fighter but the one whose skirt part 5 is: what the
// fighter wears over the hips, its pieces that part `p` carries (see
// `HipDrape`), and on the hip cloth the belt round their top with a buckle in
// front.
void hipMesh(Body& b, const Rig& g, int p) {
    const RigPart q = built(g, 5, g.part[5]);
    HipDrape drape(g, p);
    const float h = -q.lo[1] / 1.8f, rz = q.lo[0] * 1.02f, rx = q.lo[0] * 0.7f;
    const float top = 1.2f * h;
    drape.vTop = 1.84f * h;  // the buckle's top; each wear sets its hem's height
    auto at = [&](float y, float kx, float kz) { return Level{y, rx * kx, rz * kz}; };
    const int16_t own = b.color;
    switch (hipOf(g)) {
    case HIP_ROBE:
        b.color = int16_t(1 + COL_MAIN);
        drape.vBottom = -9.6f * h;
        drape.folds = {top, drape.vBottom, 0.08f, 6};
        drape.sheet(b,
                    {at(top, 1.0f, 1.0f), at(-1.5f * h, 1.3f, 1.15f), at(-5.0f * h, 1.6f, 1.32f),
                     at(-9.6f * h, 1.9f, 1.5f)},
                    0.0f, 2.0f * kPi, 12);
        break;
    case HIP_COAT: {  // open in front, where the legs swing through; its edges and hem trimmed
        const std::vector<Level> coat = {at(top, 1.02f, 1.02f), at(-1.5f * h, 1.3f, 1.18f), at(-4.5f * h, 1.6f, 1.32f),
                                         at(-8.2f * h, 1.95f, 1.45f)};
        const float a0 = -kPi + 0.6f, a1 = kPi - 0.6f, edge = 0.16f;
        b.color = int16_t(1 + COL_MAIN);
        drape.vBottom = coat.back().y;
        drape.folds = {top, drape.vBottom, 0.07f, 6};
        drape.sheet(b, coat, a0 + edge, a1 - edge, 10);
        b.color = int16_t(1 + COL_TRIM);
        drape.sheet(b, coat, a0, a0 + edge, 1);
        drape.sheet(b, coat, a1 - edge, a1, 1);
        const Level& foot = coat.back();
        const float up = 0.9f * h, k = 1.0f - up / (coat[coat.size() - 2].y - foot.y) * 0.2f;
        drape.sheet(b, {{foot.y + up, foot.rx * k, foot.rz * k}, foot}, a0 + edge, a1 - edge, 10);
        break;
    }
    case HIP_FLAPS:
        b.color = int16_t(1 + COL_TRIM);
        drape.vBottom = -5.6f * h;
        drape.folds = {top, drape.vBottom, 0.06f, 9};
        for (float mid : {0.0f, kPi})
            drape.sheet(b, {at(top, 1.02f, 1.02f), at(-2.0f * h, 1.2f, 1.1f), at(-5.6f * h, 1.35f, 1.15f)}, mid - 0.5f,
                        mid + 0.5f, 4);
        break;
    case HIP_TUTU:
        b.color = int16_t(1 + COL_MAIN);
        drape.vBottom = -1.3f * h;
        drape.folds = {top, drape.vBottom, 0.1f, 7};
        drape.sheet(b, {at(top, 1.0f, 1.0f), at(0.2f * h, 1.55f, 1.4f), at(-1.3f * h, 2.1f, 1.8f)}, 0.0f, 2.0f * kPi, 14);
        break;
    case HIP_ARMOUR:  // six plates, each a little apart, in the hip cloth's colour whichever part carries them
        b.color = int16_t(1 + g.part[5].color);
        drape.vBottom = -3.4f * h;
        for (int k = 0; k < 6; ++k) {
            const float mid = kPi / 6.0f + float(k) * kPi / 3.0f;
            drape.sheet(b, {at(top, 1.06f, 1.06f), at(-1.4f * h, 1.3f, 1.22f), at(-3.4f * h, 1.5f, 1.36f)}, mid - 0.48f,
                        mid + 0.48f, 2);
        }
        break;
    case HIP_BELT:
        break;
    }
    b.color = own;
    if (p != 5) return;
    column(b, 0, 0, {{1.75f * h, rx * 0.98f, rz * 0.98f}, {1.1f * h, rx * 1.04f, rz * 1.03f}}, 10, false, false);
    b.color = int16_t(1 + COL_TRIM);
    ellipsoid(b, {-rx * 1.02f, 1.42f * h, 0}, 0.25f, 0.42f * h, 0.5f, 6, 3);
}

// Two spikes standing up and out of a shoulder guard whose top is at `top`
// (side -1 the right, +1 the left).
void guardSpikes(Body& b, const Vec3& top, float side, float size) {
    spike(b, top, {0.1f * size, 1.5f * size, side * 0.7f * size}, 0.32f * size, 5);
    spike(b, add3(top, {0.7f * size, -0.25f * size, side * 0.1f}), {0.6f * size, 1.0f * size, side * 0.6f * size},
          0.26f * size, 5);
}

void plateMesh(Body& b, const Rig& g, int p, const RigPart& q) {
    // A rounded shoulder plate: the upper half of a squashed ball with a rim.
    const float rx = half(q, 0), rz = half(q, 2), cx = mid(q, 0), cz = mid(q, 2);
    column(b, cx, cz,
           {{q.hi[1] + 0.2f, rx * 0.6f, rz * 0.6f},
            {q.hi[1] - 0.3f, rx * 1.0f, rz * 1.0f},
            {q.lo[1] + 0.4f, rx * 1.12f, rz * 1.12f},
            {q.lo[1] + 0.2f, rx * 1.0f, rz * 1.0f}},
           8, true, false);
    if (outlineOf(g) & OUTLINE_SPIKES) guardSpikes(b, {cx, q.hi[1], cz}, p == 22 ? -1.0f : 1.0f, 1.0f);
}

// A broad guard over the shoulder, carried by the upper arm (part 6 or 9):
// a dome wider than the arm reaching out past the shoulder's ball.
void pauldronMesh(Body& b, const Rig& g, int p, const RigPart& q) {
    const float side = g.part[p].t[2] < 0 ? -1.0f : 1.0f, r = half(q, 0);
    const float cz = side * r * 0.3f;
    b.color = int16_t(1 + COL_ACCENT);
    column(b, 0.0f, cz,
           {{r * 1.2f, r * 0.8f, r * 0.8f},
            {r * 0.7f, r * 1.35f, r * 1.3f},
            {-r * 0.5f, r * 1.5f, r * 1.45f},
            {-r * 0.9f, r * 1.38f, r * 1.32f}},
           10, true, false);
    if (outlineOf(g) & OUTLINE_SPIKES) guardSpikes(b, {0.0f, r * 1.1f, cz + side * r * 0.3f}, side, 1.2f);
}

// A high collar standing round the back and the sides of the neck, open in
// front, on the chest (its top at height H, its half depth D and half width W).
void collarMesh(Body& b, float cx, float H, float D, float W) {
    b.color = int16_t(1 + COL_TRIM);
    const float open = kPi - 0.95f;
    skirt(b,
          {{H * 1.36f, D * 0.95f, W * 0.68f, 1.0f, cx + 0.35f},
           {H * 1.12f, D * 0.66f, W * 0.46f, 1.0f, cx + 0.1f},
           {H * 0.92f, D * 0.5f, W * 0.36f, 1.0f, cx}},
          -open, open, 8);
}

// A sash knotted at the left hip of the belt: the knot on the hip cloth (part
// 5), its two ends hanging to the middle of the thigh from the left thigh
// (part 15), which a raised knee so takes along. Shaped in the hip cloth's
// space (the belt at height y, the hips' radii rx and rz, h its height unit)
// and moved by `shift` into the carrying part's.
void sashMesh(Body& b, int p, float y, float rx, float rz, float h, const Vec3& shift) {
    b.color = int16_t(1 + COL_TRIM);
    const Vec3 knot{-rx * 0.45f, y, rz * 0.92f};
    if (p == 5) {
        ellipsoid(b, knot, 0.45f, 0.5f, 0.4f, 6, 3);
        return;
    }
    for (float k : {-1.0f, 1.0f})
        strand(b,
               {add3(knot, add3(shift, {0.0f, -0.3f, 0.15f})), add3(knot, add3(shift, {k * 0.35f, -1.4f * h, 0.35f})),
                add3(knot, add3(shift, {k * 0.55f + 0.2f, -3.0f * h, 0.4f}))},
               0.34f, 0.26f, 4);
}

// One length of Lirel's ribbon (parts 56 to 60, each hanging from the one
// before): a thin strip of cloth, both faces, bending in a half wave that
// turns the other way on every length and cupped across, so that the lengths
// meet at the joints as one strip falling in an S; a bow where it is tied
// (56) and a swallowtail at its end (60).
void ribbonMesh(Body& b, const RigPart& q, int p) {
    const float len = -q.lo[1], w = half(q, 2), cx = mid(q, 0), cz = mid(q, 2), thick = 0.05f;
    const float turn = p % 2 ? 1.0f : -1.0f;
    constexpr int rows = 4, cols = 3;
    for (int face = 0; face < 2; ++face) {
        const float side = face == 0 ? -1.0f : 1.0f;  // -x the front face
        std::vector<int> v;
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const float t = float(r) / float(rows), across = float(c - 1);  // -1 .. 1
                float y = -len * t;
                if (p == 60 && r == rows && c == 1) y += len * 0.2f;  // the swallowtail's notch
                const float x = cx + turn * 0.28f * std::sin(kPi * t) + turn * 0.12f * across * across + side * thick;
                v.push_back(b.vertex({x, y, cz + across * w * (1.0f - 0.08f * std::sin(kPi * t))}));
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c + 1 < cols; ++c) {
                const Vec3& a = b.part.vertices[size_t(v[size_t(r * cols + c)])];
                const Vec3 behind{a[0] - side * 2.0f, a[1], a[2]};
                b.quad(v[size_t(r * cols + c)], v[size_t(r * cols + c + 1)], v[size_t((r + 1) * cols + c + 1)],
                       v[size_t((r + 1) * cols + c)], behind);
            }
    }
    if (p != 56) return;
    for (float s : {-1.0f, 1.0f})  // the bow's two loops
        ellipsoid(b, {cx + 0.1f, -0.15f, cz + s * (w + 0.35f)}, 0.18f, 0.38f, 0.45f, 6, 3);
    ellipsoid(b, {cx, -0.1f, cz}, 0.22f, 0.25f, 0.25f, 5, 2);  // the knot
}

// The sash's piece on part p (5 or 15).
void sash(Body& b, const Rig& g, int p) {
    const RigPart hips = built(g, 5, g.part[5]);
    const float h = -hips.lo[1] / 1.8f;
    const RigPart &cloth = g.part[5], &thigh = g.part[15];
    const Vec3 shift = p == 5 ? Vec3{0, 0, 0} : sub3({cloth.t[0], cloth.t[1], cloth.t[2]}, {thigh.t[0], thigh.t[1], thigh.t[2]});
    sashMesh(b, p, 1.42f * h, hips.lo[0] * 0.73f, hips.lo[0] * 1.05f, h, shift);
}

// The deltoid of a heavy build over the top of the upper arm (part 6 or 9,
// its row widened `q`): a ball wider than the arm, reaching out past the
// shoulder's, in the arm's colour.
void deltoid(Body& b, const Rig& g, int p, const RigPart& q, float shoulder) {
    const float side = g.part[p].t[2] < 0 ? -1.0f : 1.0f, r = half(q, 0), extra = shoulder - 1.0f;
    const int16_t own = b.color;
    b.color = int16_t(1 + g.part[p].color);  // the arm's colour, as a piece of its own
    ellipsoid(b, {mid(q, 0), -0.55f - extra * 0.4f, side * r * extra * 0.35f}, r * (1.0f + extra * 0.45f),
              1.3f + extra * 1.4f, r * (1.0f + extra * 0.7f), 8, 4);
    b.color = own;
}

// A fin standing back from a forearm or a calf (part 7, 10, 13 or 16): a
// thin blade along the limb's back, sweeping back and out to the side to a
// point below the middle (so it shows from the front as well as side-on),
// both faces.
void fin(Body& b, const RigPart& q, int p) {
    const float side = p == 7 || p == 13 ? -1.0f : 1.0f, len = -q.lo[1], back = q.hi[0];
    const float reach = p <= 10 ? 2.8f : 2.4f, thick = 0.09f, lean = reach * 0.75f;
    const int16_t own = b.color;
    b.color = int16_t(1 + COL_TRIM);
    const Vec3 pts[4] = {{back - 0.15f, -len * 0.12f, side * 0.2f},
                         {back + reach * 0.6f, -len * 0.3f, side * lean * 0.75f},
                         {back + reach * 0.8f, -len * 0.68f, side * lean},
                         {back - 0.15f, -len * 0.8f, side * 0.2f}};
    for (float f : {-1.0f, 1.0f}) {
        int v[4];
        for (int i = 0; i < 4; ++i) v[i] = b.vertex(add3(pts[i], {0.0f, 0.0f, f * thick}));
        const Vec3 inside{back, -len * 0.45f, -f * 2.0f};
        b.quad(v[0], v[1], v[2], v[3], inside);
    }
    b.color = own;
}

// A fin standing back from between the shoulder blades (on the chest, its
// back at depth `back` and its top at height H): a thin swept blade, both
// faces, its point up and back past the head's height, the edge behind it
// notched, so that side-on it is a fish's back.
void dorsalFin(Body& b, float back, float H) {
    const int16_t own = b.color;
    b.color = int16_t(1 + COL_TRIM);
    const Vec3 pts[5] = {{back - 0.3f, H * 0.92f, 0.0f},
                         {back + 1.3f, H * 1.2f, 0.0f},
                         {back + 3.1f, H * 1.32f, 0.0f},
                         {back + 1.1f, H * 0.68f, 0.0f},
                         {back - 0.3f, H * 0.32f, 0.0f}};
    constexpr float thick = 0.1f;
    for (float f : {-1.0f, 1.0f}) {
        int v[5];
        for (int i = 0; i < 5; ++i) v[i] = b.vertex(add3(pts[i], {0.0f, 0.0f, f * thick}));
        const Vec3 inside{back + 1.0f, H * 0.8f, -f * 2.0f};
        b.tri(v[0], v[1], v[3], inside);
        b.tri(v[1], v[2], v[3], inside);
        b.tri(v[0], v[3], v[4], inside);
    }
    b.color = own;
}

// Ice crystals rising from the outside of a shoulder (on the upper arm, part 6
// or 9): three pointed shards standing out and up, the middle one the
// tallest. Leaning out more than up, a raised arm carries them up and out,
// clear of the head and the neck.
void shoulderCrystals(Body& b, const Rig& g, int p, const RigPart& q) {
    const float side = g.part[p].t[2] < 0 ? -1.0f : 1.0f, r = half(q, 0);
    const int16_t own = b.color;
    b.color = int16_t(1 + COL_TRIM);
    const Vec3 top{mid(q, 0), -0.3f, side * r * 0.75f};
    spike(b, top, {0.15f, 2.2f, side * 2.0f}, 0.42f, 5);
    spike(b, add3(top, {-r * 0.55f, -0.35f, 0.0f}), {-0.5f, 1.5f, side * 1.6f}, 0.32f, 5);
    spike(b, add3(top, {r * 0.55f, -0.35f, 0.0f}), {0.7f, 1.6f, side * 1.6f}, 0.32f, 5);
    b.color = own;
}

// The row of part p with its mesh widths set to the fighter's build: the
// joints stay where the row puts them; hands, feet and pieces are left as
// they are.
RigPart built(const Rig& g, int p, const RigPart& row) {
    const FighterBuild& k = kFighterLooks[g.fighter].build;
    float fx = 1.0f, fz = 1.0f;
    switch (p) {
    case 1:
    case 5:
        fx = fz = (1.0f + k.waist) * 0.5f;
        break;
    case 2:
        fx = k.waist * (1.0f + k.depth) * 0.5f;
        fz = k.waist;
        break;
    case 3:
        fx = k.depth;
        fz = k.chest;
        break;
    case 6:
    case 7:
    case 9:
    case 10:
        fx = fz = k.arm;
        break;
    case 12:
    case 13:
    case 15:
    case 16:
        fx = fz = k.leg;
        break;
    default:
        return row;
    }
    RigPart q = row;
    if (p == 5) {  // the radius at the top and at the foot
        q.lo[0] *= fx;
        q.hi[0] *= fx;
        return q;
    }
    for (int a : {0, 2}) {
        const float f = a == 0 ? fx : fz, m = mid(row, a), r = half(row, a) * f;
        q.lo[a] = m - r;
        q.hi[a] = m + r;
    }
    return q;
}

}  // namespace

bool bodyMesh(ScenePart& out, const Rig& g, int p, const RigPart& row) {
    Body b{out, 0};
    const RigPart q = built(g, p, row);
    switch (p) {
    case 1:
        if (q.mesh != MESH_BOX && q.mesh != MESH_CLOTH && q.mesh != MESH_CLOTH_FLAT) return false;
        pelvisMesh(b, g, q);
        return true;
    case 2:
        abdomenMesh(b, g, q);
        if (hipOf(g) == HIP_COAT) coatMesh(b, p, q);
        return true;
    case 3:
        if (g.fighter == 8 && q.mesh != MESH_LIMB) return false;
        chestMesh(b, g, q);
        if (hipOf(g) == HIP_COAT) coatMesh(b, p, q);
        if (outlineOf(g) & OUTLINE_COLLAR) collarMesh(b, mid(q, 0), q.hi[1], half(q, 0), q.hi[2]);
        if (outlineOf(g) & OUTLINE_FINS) dorsalFin(b, q.hi[0], q.hi[1]);
        return true;
    case 4:
        fighterHeadMesh(b, g, q);
        return true;
    case 5:
        if (g.fighter == 5) return false;  // Lirel's skirt: its vertices are named
        hipMesh(b, g, p);
        if (outlineOf(g) & OUTLINE_SASH) sash(b, g, p);
        return true;
    case 8:
    case 11:
    case 18:
    case 19:
    case 20:
    case 21:
        fighterHandMesh(b, g, q, p);
        return true;
    case 14:
    case 17:
        bootMesh(b, q);
        return true;
    case 22:
    case 23:
        plateMesh(b, g, p, q);
        return true;
    default:
        break;
    }
    if (p >= 6 && p <= 16 && q.mesh == MESH_LIMB) {
        const bool upper = p == 6 || p == 9 || p == 12 || p == 15, arm = p <= 11;
        // The elbow and the knee: the lower limb's top end is the upper's bottom end.
        float top = 1.0f;
        if (!upper) {
            const RigPart above = built(g, p - 1, g.part[p - 1]);
            top = half(above, 0) * above.taper / half(q, 0);
        }
        const FighterBuild& k = kFighterLooks[g.fighter].build;
        // Brond's limbs are plated, hardly swelling: no wider than the round
        // start's close eyes pass.
        const bool plated = g.fighter == FT_BROND;
        const float brawn = plated ? 0.4f : arm ? k.arm * k.arm : k.leg;
        const int sides = 6;
        const uint8_t outline = outlineOf(g);
        if (arm)
            limbMesh(b, q, (upper ? 0.16f : 0.13f) * brawn, upper ? 0.3f : 0.22f, top, sides);
        else if (outline & OUTLINE_BAGGY)  // billowing over the knee, gathered at the ankle
            limbMesh(b, q, upper ? 0.3f : 0.62f, upper ? 0.62f : 0.28f, top, sides);
        else
            limbMesh(b, q, (upper ? 0.1f : 0.13f) * brawn, upper ? 0.35f : 0.3f, top, sides);
        if (upper && arm && k.shoulder > 1.0f && !plated) deltoid(b, g, p, q, k.shoulder);
        if (outline & OUTLINE_FINS && (p == 7 || p == 10 || p == 13 || p == 16)) fin(b, q, p);
        if (outline & OUTLINE_CRYSTALS && (p == 6 || p == 9)) shoulderCrystals(b, g, p, q);
        if (g.fighter != 5 && (p == 12 || p == 13 || p == 15 || p == 16)) hipMesh(b, g, p);  // the hip wear's panels
        if (p == 15 && (outline & OUTLINE_SASH)) sash(b, g, p);
        if ((p == 6 || p == 9) && ((outline & OUTLINE_PAULDRONS) || (p == 9 && (outline & OUTLINE_LEFT_GUARD))))
            pauldronMesh(b, g, p, q);
        if (g.fighter == 8 && (p == 13 || p == 16)) {  // Brond's knee guards
            b.color = int16_t(1 + COL_ACCENT);
            ellipsoid(b, {q.lo[0] * 0.95f, -0.6f, mid(q, 2)}, 0.55f, 1.5f, half(q, 2) * 0.95f, 8, 4);
        }
        return true;
    }
    if (g.fighter == FT_ZHAL && p == 59) {  // the knot his hair chain hangs from: a rounded bun and its tie
        const Vec3 c{mid(q, 0), mid(q, 1), mid(q, 2)};
        b.color = int16_t(1 + COL_HAIR);
        ellipsoid(b, c, half(q, 0) * 0.9f, half(q, 1) * 1.1f, half(q, 2) * 0.75f, 8, 4);
        b.color = int16_t(1 + COL_ACCENT);
        column(b, c[0] + half(q, 0) * 0.75f, c[2], {{c[1] + 0.3f, 0.3f, half(q, 2) * 0.45f}, {c[1] - 0.3f, 0.3f, half(q, 2) * 0.45f}}, 6,
               false, false);
        return true;
    }
    if (g.fighter == FT_BROND && (p == 29 || p == 46)) {  // his shoulder pads: rounded plates
        plateMesh(b, g, p, q);
        return true;
    }
    if (g.fighter == FT_BROND && p == 33) {  // his backpack, its edges rounded
        const float rx = half(q, 0), rz = half(q, 2), cx = mid(q, 0), cz = mid(q, 2), e = 0.35f;
        loft(b,
             {{{cx, q.hi[1], cz}, rx * 0.75f, rz * 0.9f},
              {{cx, q.hi[1] - e, cz}, rx, rz},
              {{cx, q.lo[1] + e, cz}, rx, rz},
              {{cx, q.lo[1], cz}, rx * 0.75f, rz * 0.9f}},
             kX, kZ, 8, true, true, false);
        return true;
    }
    if (g.fighter == FT_LIREL && p >= 56 && p <= 60) {
        ribbonMesh(b, q, p);
        return true;
    }
    if (g.fighter == 8 && (p == 26 || p == 43 || p == 52) && q.mesh == MESH_LIMB) {
        limbMesh(b, q, 0.0f);
        return true;
    }
    return false;
}

void shapeLirelSkirt(ScenePart& part) {
    // Pleated below a smooth yoke (the pleats' edges kept sharp: see
    // `kSkirtCrease`), flaring to the hem, and the hem cut high
    // in front (her legs kick through there, and its push lifts it) and
    // sweeping low behind: side-on a long skirt trailing behind her; its
    // last band in her trim.
    const RingLayout L = ringLayoutOf(FT_LIREL, 5);
    const float top = L.y[0], length = top - L.y[L.rings - 1];
    constexpr float kFront = 0.92f, kBack = 1.34f;  // the hem's depth before and behind, of the layout's
    std::vector<float> shade(part.vertices.size(), 1.0f);
    for (int i = 0; i < L.count; ++i) {
        const int r = i / L.size[0], k = i % L.size[0];
        Vec3& v = part.vertices[size_t(L.number[i])];
        const float a = 2.0f * kPi * float(k) / float(L.size[0]);  // 0 behind, pi before
        const float t = (top - v[1]) / length;                      // 0 the waist .. 1 the hem
        const float depth = kFront + (kBack - kFront) * (0.5f + 0.5f * std::cos(a));
        const float pleat = std::clamp((t - 1.0f / 6.0f) * 1.4f, 0.0f, 1.0f);  // none in the yoke
        const bool ridge = k % 2 == 0;
        const float flare = 1.0f + 0.22f * t * t + (ridge ? 0.15f : -0.1f) * pleat;
        v[0] = L.cx[r] + (v[0] - L.cx[r]) * flare + 0.5f * t * t * (depth - kFront);  // the long back sweeps back a little
        v[2] *= flare;
        v[1] = top - (top - v[1]) * depth - (ridge ? 0.07f : 0.0f) * length * t * t * t;  // each pleat's edge a point at the hem
        shade[size_t(L.number[i])] = 0.95f + (ridge ? 0.22f : -0.5f) * pleat - 0.1f * t;
    }
    Body b{part, int16_t(1 + COL_ACCENT)};
    const size_t tris = part.vertexIndex.size(), hem = tris - size_t(L.size[L.rings - 1]) * 2;
    auto toneOf = [&](int v) { return size_t(v) < shade.size() ? shade[size_t(v)] : 1.0f; };
    toneCorners(b, 0, COL_ACCENT, toneOf, hem);
    toneCorners(b, hem, COL_TRIM, toneOf);
}

void dressPart(ScenePart& part, const FighterTextures& tex, int16_t partTexture, float creaseDeg) {
    const size_t tris = part.vertexIndex.size();
    if (tris == 0) return;
    part.textureIndex.resize(tris, 0);
    part.uvIndex.resize(tris, Index3{-1, -1, -1});
    // The part's extent: textures wrap round its height axis.
    Vec3 lo = part.vertices[0], hi = part.vertices[0];
    for (const Vec3& v : part.vertices)
        for (size_t k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    const float cx = (lo[0] + hi[0]) * 0.5f, cz = (lo[2] + hi[2]) * 0.5f, height = std::max(hi[1] - lo[1], 0.5f);
    for (size_t t = 0; t < tris; ++t) {
        if (part.textureIndex[t] > 0) continue;
        if (part.textureIndex[t] == kToneTexture) {
            part.textureIndex[t] = tex.tones;
            continue;
        }
        const int16_t ci = t < part.colorIndex.size() ? part.colorIndex[t] : 0;
        part.textureIndex[t] = ci >= 1 && ci <= COL_NUM ? tex.slot[ci - 1] : partTexture;
        if (part.uvIndex[t][0] >= 0) continue;  // it comes with its texture coordinates
        float u[3], v[3];
        for (int k = 0; k < 3; ++k) {
            const Vec3& p = part.vertices[size_t(part.vertexIndex[t][size_t(k)])];
            u[k] = std::atan2(cz - p[2], cx - p[0]) / (2.0f * kPi) + 0.5f;  // the front (-x) at 0.5
            v[k] = (hi[1] - p[1]) / height;
        }
        const float umax = std::max({u[0], u[1], u[2]});
        for (float& x : u)
            if (umax - x > 0.5f) x += 1.0f;
        Index3 uv{};
        for (int k = 0; k < 3; ++k) {
            part.uvs.push_back({u[k] * 256.0f, v[k] * 256.0f});
            uv[size_t(k)] = int16_t(part.uvs.size() - 1);
        }
        part.uvIndex[t] = uv;
    }
    part.textured = 1;
    // Vertex normals: at each corner, the area-weighted mean of the face normals
    // of the triangles that share its position and meet its own face at less
    // than the crease angle.
    std::vector<Vec3> faceN(tris);
    for (size_t t = 0; t < tris; ++t) {
        const Vec3& a = part.vertices[size_t(part.vertexIndex[t][0])];
        const Vec3& b = part.vertices[size_t(part.vertexIndex[t][1])];
        const Vec3& c = part.vertices[size_t(part.vertexIndex[t][2])];
        faceN[t] = cross3(sub3(b, a), sub3(c, a));
    }
    auto key = [](const Vec3& p) {
        return std::make_tuple(int(std::lround(p[0] * 256.0f)), int(std::lround(p[1] * 256.0f)),
                               int(std::lround(p[2] * 256.0f)));
    };
    std::map<std::tuple<int, int, int>, std::vector<size_t>> around;
    for (size_t t = 0; t < tris; ++t)
        for (int k = 0; k < 3; ++k) around[key(part.vertices[size_t(part.vertexIndex[t][size_t(k)])])].push_back(t);
    const float cosCrease = std::cos(creaseDeg * kPi / 180.0f);
    std::map<std::tuple<int, int, int>, int16_t> normals;
    part.normals.clear();
    part.normalIndex.assign(tris, Index3{0, 0, 0});
    for (size_t t = 0; t < tris; ++t) {
        const Vec3 own = norm3(faceN[t]);
        for (int k = 0; k < 3; ++k) {
            Vec3 sum{0, 0, 0};
            for (size_t o : around[key(part.vertices[size_t(part.vertexIndex[t][size_t(k)])])])
                if (dot3(norm3(faceN[o]), own) >= cosCrease) sum = add3(sum, faceN[o]);
            Vec3 n = norm3(dot3(sum, sum) > 0 ? sum : own);
            const auto nk = std::make_tuple(int(std::lround(n[0] * 1000.0f)), int(std::lround(n[1] * 1000.0f)),
                                            int(std::lround(n[2] * 1000.0f)));
            auto it = normals.find(nk);
            if (it == normals.end()) {
                part.normals.push_back(n);
                it = normals.emplace(nk, int16_t(part.normals.size() - 1)).first;
            }
            part.normalIndex[t][size_t(k)] = it->second;
        }
    }
    part.shading = 1;
}

}  // namespace content
