// Accessory meshes of the fighters whose pieces swing with the turns of the body
// or are posed from the motion keys: Tamuron, Lirel, Zhal and Nessa. Included by
// player/anim/standin/AccessoryRig.h (whose clothOf also finds these pieces), so the same
// constexpr description makes the meshes of the scene files and the compiled-in
// accessory data of the game (player/anim/<fighter>/Acc<fighter>data.cpp).
//
// Besides plain cloth pieces this adds ring meshes (CLOTH_RINGS): a column of
// rings of their own point counts, optionally closed by a tip below and a centre
// vertex at the top, whose vertices are numbered by a table rather than in ring
// order. Their numbering is what the segment poser and the skirt pusher name:
//   Zhal's hair (part 60): 11 vertices; 0, 1, 2 and the top centre 4 stay, the
//     first segment moves 5, 6, 7 and the second 8, 9, 10 and the tip 3;
//   Nessa's tails (parts 55, 56): 57 vertices; the top 18 stay and the four
//     segments move rings of 10, 5, 13 and 11 vertices (the last with the tip);
//   Lirel's skirt (part 5): 7 rings of 12; the lowest ring carries the vertices
//     the legs push (25, 26 right, 39, 40 left) and the front ones (24, 28, 34,
//     38, 70, 81).
#pragma once

#include <cstdint>

// (Included from player/anim/standin/AccessoryRig.h after ClothPiece and its helpers.)

namespace standin {

namespace swingdetail {

constexpr double kPi = 3.14159265358979323846;

// Sine and cosine usable at compile time (Taylor series after reduction).
constexpr double csin(double x) {
    while (x > kPi) x -= 2.0 * kPi;
    while (x < -kPi) x += 2.0 * kPi;
    return clothdetail::sineSeries(x, 14);
}
constexpr double ccos(double x) { return csin(x + kPi / 2.0); }

}  // namespace swingdetail

constexpr int RING_MAX = 12;
constexpr int RING_VERTEX_MAX = 96;

// A ring mesh. Logical order of its vertices: the rings from the top down (point
// p of ring r at angle 2 pi p / size[r] from +x toward +z), then the tip, then the
// top centre; `number` gives each logical vertex its vertex number.
struct RingLayout {
    int8_t rings = 0;
    int8_t size[RING_MAX] = {};
    float y[RING_MAX] = {};
    float cx[RING_MAX] = {};  // centre x of each ring (bend)
    float rx[RING_MAX] = {};  // radius along x
    float rz[RING_MAX] = {};  // radius along z
    bool tip = false;
    float tipX = 0, tipY = 0;
    bool cap = false;
    int8_t number[RING_VERTEX_MAX] = {};
    int count = 0;  // vertices
};

constexpr int ringStart(const RingLayout& L, int r) {
    int n = 0;
    for (int i = 0; i < r; ++i) n += L.size[i];
    return n;
}
constexpr int ringTipLogical(const RingLayout& L) { return ringStart(L, L.rings); }
constexpr int ringCapLogical(const RingLayout& L) { return ringStart(L, L.rings) + (L.tip ? 1 : 0); }

// Position of a logical vertex.
struct RingPoint {
    float v[3];
};
constexpr RingPoint ringPoint(const RingLayout& L, int logical) {
    for (int r = 0; r < L.rings; ++r) {
        const int s = ringStart(L, r);
        if (logical < s + L.size[r]) {
            const double a = 2.0 * swingdetail::kPi * double(logical - s) / double(L.size[r]);
            return {{float(double(L.cx[r]) + double(L.rx[r]) * swingdetail::ccos(a)), L.y[r],
                     float(double(L.rz[r]) * swingdetail::csin(a))}};
        }
    }
    if (L.tip && logical == ringTipLogical(L)) return {{L.tipX, L.tipY, 0.0f}};
    return {{L.cx[0], L.y[0], 0.0f}};  // the top centre
}
// Position of the vertex numbered v.
constexpr RingPoint ringVertex(const RingLayout& L, int v) {
    for (int i = 0; i < L.count; ++i)
        if (L.number[i] == v) return ringPoint(L, i);
    return {{0, 0, 0}};
}
constexpr int ringLogical(const RingLayout& L, int v) {
    for (int i = 0; i < L.count; ++i)
        if (L.number[i] == v) return i;
    return -1;
}

namespace swingdetail {

// Rings evenly down to `length`, radius from r0 to r1, bent back (+x) by `bend`
// at the bottom (quadratic along the length).
constexpr void column(RingLayout& L, const int8_t* sizes, int rings, float length, float r0, float r1, float bend,
                      bool tip) {
    L.rings = int8_t(rings);
    for (int r = 0; r < rings; ++r) {
        const float t = rings > 1 ? float(r) / float(rings - 1) : 0.0f;
        const float s = tip ? t * 0.88f : t;
        L.size[r] = sizes[r];
        L.y[r] = -length * s;
        L.cx[r] = bend * s * s;
        L.rx[r] = L.rz[r] = r0 + (r1 - r0) * t;
    }
    L.tip = tip;
    L.tipX = bend;
    L.tipY = -length;
}

}  // namespace swingdetail

// The rest positions of Zhal's hair and its two segment lists.
constexpr int8_t kZhalHairSeg1[] = {5, 6, 7, -1};
constexpr int8_t kZhalHairSeg2[] = {3, 8, 9, 10, -1};
constexpr int ZHAL_HAIR_VERTICES = 11;

constexpr RingLayout zhalHair() {
    RingLayout L{};
    const int8_t sizes[3] = {3, 3, 3};
    swingdetail::column(L, sizes, 3, 7.5f, 0.9f, 0.4f, 1.4f, true);
    L.cap = true;
    const int8_t numbers[11] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 3, 4};
    for (int i = 0; i < 11; ++i) L.number[i] = numbers[i];
    L.count = 11;
    return L;
}

// Nessa's tails: the vertices of each of the four segments, and the top that stays.
constexpr int8_t kNessaTailSeg[4][14] = {
    {7, 8, 11, 14, 25, 26, 27, 28, 37, 42, -1},
    {9, 10, 12, 13, 17, -1},
    {1, 2, 3, 4, 5, 6, 15, 16, 41, 43, 44, 52, 53, -1},
    {0, 45, 46, 47, 48, 49, 50, 51, 54, 55, 56, -1},
};
constexpr int8_t kNessaTailTop[18] = {18, 19, 20, 21, 22, 23, 24, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40};
constexpr int NESSA_TAIL_VERTICES = 57;

constexpr RingLayout nessaTail() {
    RingLayout L{};
    // Rings 0-2 stay; 3-4, 5, 6-8 and 9-11 with the tip are the four segments.
    const int8_t sizes[12] = {6, 6, 5, 5, 5, 5, 5, 4, 4, 4, 3, 3};
    swingdetail::column(L, sizes, 12, 7.0f, 0.6f, 0.2f, 2.5f, true);
    L.cap = true;
    int n = 0;
    for (int i = 0; i < 17; ++i) L.number[n++] = kNessaTailTop[i];
    for (int s = 0; s < 4; ++s)
        for (int i = 0; kNessaTailSeg[s][i] >= 0; ++i) L.number[n++] = kNessaTailSeg[s][i];
    L.number[n++] = kNessaTailTop[17];  // the top centre
    L.count = n;
    return L;
}

// Lirel's skirt: the lowest ring's points (k at 30 k degrees from the back toward
// her left) carry these vertex numbers; -1 marks the two that hang between them.
constexpr int8_t kLirelSkirtBottom[12] = {-1, 39, 40, 81, 24, 28, -1, 34, 38, 70, 26, 25};
constexpr int LIREL_SKIRT_RINGS = 7;

constexpr RingLayout lirelSkirt(float top, float bottom, float length) {
    RingLayout L{};
    const int8_t sizes[LIREL_SKIRT_RINGS] = {12, 12, 12, 12, 12, 12, 12};
    swingdetail::column(L, sizes, LIREL_SKIRT_RINGS, length, top, bottom, 0.0f, false);
    L.count = 12 * LIREL_SKIRT_RINGS;
    bool used[RING_VERTEX_MAX] = {};
    const int last = ringStart(L, LIREL_SKIRT_RINGS - 1);
    for (int k = 0; k < 12; ++k)
        if (kLirelSkirtBottom[k] >= 0) {
            L.number[last + k] = kLirelSkirtBottom[k];
            used[kLirelSkirtBottom[k]] = true;
        }
    int next = 0;
    for (int i = 0; i < L.count; ++i) {
        if (i >= last && kLirelSkirtBottom[i - last] >= 0) continue;
        while (used[next]) ++next;
        L.number[i] = int8_t(next);
        used[next] = true;
    }
    return L;
}

// ---- the pieces -------------------------------------------------------------------------

namespace swingdetail {

constexpr ClothPiece rings(int f, int part, uint8_t flags, RigColor color) {
    ClothPiece s{};
    s.fighter = int8_t(f);
    s.part = int8_t(part);
    s.shape = CLOTH_RINGS;
    s.flags = flags;
    s.color = int8_t(color);
    return s;
}

constexpr ClothPiece coat(int part, bool back) {
    // Zhal's coat behind his legs: a sheet turned half round like Ikarumi's cape,
    // the legs pushing the bottom corners on their sides.
    ClothPiece s = clothdetail::coloured(
        clothdetail::sheet(7, part, false, back, 6, 4, false, false, 4, 0, 0, 0, 1.5f * clothdetail::w(7),
                           8.5f * clothdetail::h(7), 1.3f, -1.4f, 0.8f, 4, 300.0f, 200.0f, 100.0f),
        COL_MAIN);
    for (int k = 0; k < 4; ++k) s.legClass[k] = int8_t(k >= 2 ? 3 : 1);
    return s;
}

// Tamuron's sleeves on his forearms (the forearm's own box first).
constexpr ClothPiece sleeve(int part) {
    const float aw = 0.85f * clothdetail::w(3);
    return clothdetail::coloured(clothdetail::tube(3, part, true, 5, 3, false, false, 4, 0, 0, 0, 1.25f * aw,
                                                   1.25f * aw, 2.6f * clothdetail::h(3), 1.5f, 0.0f, 1, 0.15f,
                                                   0.15f, 0.15f),
                                 COL_TRIM);
}

// Nessa's ears: short tubes whose tip chases; the parts turn them upright.
constexpr ClothPiece ear(int part) {
    return clothdetail::coloured(
        clothdetail::tube(10, part, false, 3, 3, true, true, 1, 0, 0, 0, 0.35f, 0.2f, 1.8f, 0.5f, 0.3f, 0, 0.35f,
                          0.35f, 0.25f),
        COL_SKIN);
}

}  // namespace swingdetail

constexpr int CLOTH_SWING_NUM = 13;
constexpr ClothPiece kClothSwing[CLOTH_SWING_NUM] = {
    // Tamuron: a sash behind his belt and two wide sleeves.
    clothdetail::coloured(clothdetail::tube(3, 1, true, 5, 3, false, false, 2, 1.5f * clothdetail::w(3), -0.5f, 0,
                                            0.9f, 0.3f, 4.5f * clothdetail::h(3), 1.2f, 0.6f, 1, 0.35f, 0.35f,
                                            0.25f),
                          COL_TRIM),
    swingdetail::sleeve(7),
    swingdetail::sleeve(10),
    // Lirel: a bow behind her waist, and the skirt the legs push.
    clothdetail::coloured(clothdetail::tube(5, 1, true, 7, 3, false, false, 7, 1.5f * clothdetail::w(5), -0.4f, 0,
                                            1.1f, 0.35f, 4.0f * clothdetail::h(5), 1.3f, 0.8f, 1, 0.35f, 0.35f,
                                            0.25f),
                          COL_TRIM),
    swingdetail::rings(5, 5, 0, COL_ACCENT),
    // Zhal: the hair posed in two segments, and a coat with its inner side.
    swingdetail::rings(7, 60, 1, COL_HAIR),
    swingdetail::coat(61, false),
    swingdetail::coat(62, true),
    // Nessa: two tails posed in four segments, a bustle and two ears.
    swingdetail::rings(10, 55, 1, COL_HAIR),
    swingdetail::rings(10, 56, 1, COL_HAIR),
    clothdetail::coloured(clothdetail::tube(10, 1, true, 5, 4, false, false, 2, 1.4f * clothdetail::w(10), -0.8f, 0,
                                            1.3f, 0.6f, 2.5f, 1.3f, 0.6f, 1, 0.35f, 0.35f, 0.25f),
                          COL_TRIM),
    swingdetail::ear(57),
    swingdetail::ear(58),
};

// The ring layout of a CLOTH_RINGS piece.
constexpr RingLayout ringLayoutOf(int fighter, int part) {
    if (fighter == 7 && part == 60) return zhalHair();
    if (fighter == 10 && (part == 55 || part == 56)) return nessaTail();
    if (fighter == 5 && part == 5) {
        const float w = clothdetail::w(5), hip = 1.1f;
        return lirelSkirt(2.1f * w * hip, 3.4f * w * hip, 4.6f * clothdetail::h(5));
    }
    return RingLayout{};
}

// The description of a CLOTH_RINGS piece, as plain arrays (keep: -1 when the
// piece has no length limits).
struct RingMime {
    int baseNum = 0;
    int aroundNum = 0;
    bool keeps = false;
    int8_t base[16] = {};
    int8_t keep[16] = {};
    float affect[16][3] = {};
    int8_t aroundVertex[32] = {};
    int8_t link1[32] = {};
    int8_t link2[32] = {};
    float weight1[32] = {};
    float weight2[32] = {};
    uint8_t move[48] = {};
};

constexpr RingMime ringMime(int fighter, int part) {
    RingMime m{};
    auto around = [&m](int v, int l1, int l2, float w1, float w2) {
        m.aroundVertex[m.aroundNum] = int8_t(v);
        m.link1[m.aroundNum] = int8_t(l1);
        m.link2[m.aroundNum] = int8_t(l2);
        m.weight1[m.aroundNum] = w1;
        m.weight2[m.aroundNum] = w2;
        ++m.aroundNum;
    };
    if (fighter == 7 && part == 60) {
        // The posed vertices: the tip as the base, the rest around it.
        m.base[m.baseNum++] = 3;
        for (int i = 0; kZhalHairSeg1[i] >= 0; ++i) around(kZhalHairSeg1[i], -1, -1, 0.0f, 0.0f);
        for (int i = 1; kZhalHairSeg2[i] >= 0; ++i) around(kZhalHairSeg2[i], -1, -1, 0.0f, 0.0f);
    } else if (fighter == 10 && (part == 55 || part == 56)) {
        // The posed vertices, segment by segment: the first 16 as bases.
        for (int s = 0; s < 4; ++s)
            for (int i = 0; kNessaTailSeg[s][i] >= 0; ++i) {
                if (m.baseNum < 16)
                    m.base[m.baseNum++] = kNessaTailSeg[s][i];
                else
                    around(kNessaTailSeg[s][i], -1, -1, 0.0f, 0.0f);
            }
    } else if (fighter == 5 && part == 5) {
        const RingLayout L = ringLayoutOf(5, 5);
        const int last = ringStart(L, LIREL_SKIRT_RINGS - 1), above = ringStart(L, LIREL_SKIRT_RINGS - 2);
        m.keeps = true;
        for (int k = 0; k < 12; ++k) {
            if (kLirelSkirtBottom[k] < 0) continue;
            m.base[m.baseNum] = kLirelSkirtBottom[k];
            m.keep[m.baseNum] = L.number[k];
            // Forward (-x) and up as a leg rises, outward as it spreads.
            m.affect[m.baseNum][0] = -1.5f;
            m.affect[m.baseNum][1] = -1.0f;
            m.affect[m.baseNum][2] = 1.0f;
            ++m.baseNum;
        }
        // The back and front points of the hem hang between their neighbours,
        // the front half of the ring above on the hem below it.
        around(L.number[last + 0], kLirelSkirtBottom[1], kLirelSkirtBottom[11], 0.5f, 0.5f);
        around(L.number[last + 6], kLirelSkirtBottom[5], kLirelSkirtBottom[7], 0.5f, 0.5f);
        for (int k = 3; k <= 9; ++k) {
            if (k == 6)
                around(L.number[above + k], kLirelSkirtBottom[5], kLirelSkirtBottom[7], 0.3f, 0.3f);
            else
                around(L.number[above + k], kLirelSkirtBottom[k], -1, 0.6f, 0.0f);
        }
    }
    int n = 0;
    for (int i = 0; i < m.baseNum; ++i) m.move[n++] = uint8_t(m.base[i]);
    for (int i = 0; i < m.aroundNum; ++i) m.move[n++] = uint8_t(m.aroundVertex[i]);
    return m;
}

}  // namespace standin
