// Accessory meshes of the stand-in fighters, and the alternative parts of the
// plane operation. Like the rig itself (player/anim/standin/FighterRig.h) this is the single
// constexpr description from which both the meshes of the scene files
// (content/accessory_mesh.cpp) and the compiled-in accessory data of the game
// (player/anim/<fighter>/Acc<fighter>data.cpp, player/anim/Accplanedata.cpp) are made, so vertex numbers in the
// data always name the vertices the generator writes.
//
// Cloth pieces. A piece hangs from a point of its part along -y:
//   CLOTH_TUBE   rings of `sides` points (a flattened ellipse, point s at angle
//                2 pi s / sides from +x toward +z), optionally closed by a tip;
//   CLOTH_SHEET  rows of `sides` points across z (column 0 at -z), optionally with
//                a tip below the middle; one-sided, its front facing -x of the part;
//                a second part can carry the same sheet facing +x (`back`).
// Vertex numbers: the part's own box first when `withBody` (8 vertices, the
// pelvis), then ring (or row) r point s at first + r * sides + s, then the tip.
// Ring 0 stays with the part (it holds the keep vertices); the rest move:
// the base vertices are the tip (when `tipBase`) and `bottomBases` points of the
// lowest ring spread evenly around it; every other moving vertex is an around
// vertex hanging on the one or two nearest bottom bases, the more the lower it
// lies.
//
// Alternative parts (plane operation): part 64 is their root (no mesh), computed
// upside down by the plane operation; from 65 on, one after the other, come copies
// flattened to a twelfth of their depth of the parts the operation swaps: the body
// (1 to 17), the shoulder plates of the "c" models (22, 23) and every drawn piece.
// The flattened pelvis (65) turns the copies upright again.
#pragma once

#include <cstdint>

#include "player/anim/standin/FighterRig.h"

namespace standin {

enum ClothShape : uint8_t { CLOTH_TUBE = 0, CLOTH_SHEET = 1, CLOTH_RINGS = 2 };  // rings: player/anim/standin/AccessorySwing.h

constexpr int CLOTH_MAX_BASE = 16;
constexpr int CLOTH_MAX_MOVING = 64;

struct ClothPiece {
    int8_t fighter = -1;
    int8_t part = 0;
    ClothShape shape = CLOTH_TUBE;
    bool withBody = false;   // the part's own box comes first
    bool back = false;       // the sheet faces +x (the inner side of a twin)
    int8_t sides = 0;        // points per ring (or row)
    int8_t rings = 0;        // rings (rows) from the attachment down
    bool tip = false;
    bool tipBase = false;    // the tip is a base vertex
    int8_t bottomBases = 0;  // base vertices on the lowest ring
    float at[3] = {0, 0, 0}; // centre of ring 0 in part space
    float halfWidth = 0;     // along z
    float halfDepth = 0;     // along x (tubes)
    float length = 0;        // down along -y
    float taper = 1;         // radius factor at the bottom
    float bend = 0;          // x offset of the bottom (quadratic along the length)
    float curve = 0;         // sheets: x offset of the side edges (quadratic across)
    int8_t color = -1;       // colour slot of the cloth (-1: the part's colour)
    uint8_t flags = 0;       // description flags
    float rate[3] = {0, 0, 0};      // chase rates of the base vertices
    float heldRate[3] = {0, 0, 0};  // rates of the base vertices the legs push
    int8_t legClass[CLOTH_MAX_BASE] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1};  // per base: class, -1 none
};

namespace clothdetail {

constexpr float w(int f) { return float(kRigRadius[f]) / 200.0f; }
constexpr float h(int f) { return kRigHeight[f]; }

// The sine's Taylor series of x (already brought within -pi .. pi) to `terms`
// terms, for shapes made at compile time.
constexpr double sineSeries(double x, int terms) {
    double term = x, sum = x;
    for (int n = 1; n < terms; ++n) {
        term *= -x * x / double((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

constexpr ClothPiece tube(int f, int part, bool body, int sides, int rings, bool tip, bool tipBase, int bottom,
                         float ax, float ay, float az, float hw, float hd, float len, float taper, float bend,
                         uint8_t flags, float r0, float r1, float r2) {
    ClothPiece s{};
    s.fighter = int8_t(f);
    s.part = int8_t(part);
    s.shape = CLOTH_TUBE;
    s.withBody = body;
    s.sides = int8_t(sides);
    s.rings = int8_t(rings);
    s.tip = tip;
    s.tipBase = tipBase;
    s.bottomBases = int8_t(bottom);
    s.at[0] = ax;
    s.at[1] = ay;
    s.at[2] = az;
    s.halfWidth = hw;
    s.halfDepth = hd;
    s.length = len;
    s.taper = taper;
    s.bend = bend;
    s.flags = flags;
    s.rate[0] = s.heldRate[0] = r0;
    s.rate[1] = s.heldRate[1] = r1;
    s.rate[2] = s.heldRate[2] = r2;
    return s;
}

constexpr ClothPiece coloured(ClothPiece s, RigColor c) {
    s.color = int8_t(c);
    return s;
}

// A sheet: a tube's layout laid flat, its side edges curved by `curve`.
constexpr ClothPiece sheet(int f, int part, bool body, bool back, int sides, int rows, bool tip, bool tipBase,
                           int bottom, float ax, float ay, float az, float hw, float len, float taper, float bend,
                           float curve, uint8_t flags, float r0, float r1, float r2) {
    ClothPiece s = tube(f, part, body, sides, rows, tip, tipBase, bottom, ax, ay, az, hw, 0.0f, len, taper, bend,
                        flags, r0, r1, r2);
    s.shape = CLOTH_SHEET;
    s.back = back;
    s.curve = curve;
    return s;
}

constexpr ClothPiece solenTail(int part) {
    // Coat tails behind the legs, broad and flat, nearly to the ankles:
    // side-on a tailcoat's long swallowtails, no fins. The piece is turned
    // half round about y, so its +x points forward and the legs' push works
    // the right way round.
    ClothPiece s = tube(1, part, false, 8, 5, true, false, 4, 0, 0, 0, 1.3f * w(1), 0.4f, 7.6f * h(1), 1.05f,
                       -1.9f, 4, 300.0f, 200.0f, 100.0f);
    // The bottom points facing the legs are pushed by them and barely trail.
    s.heldRate[0] = s.heldRate[1] = s.heldRate[2] = 0.4f;
    s.legClass[0] = 3;  // front point: the first leg swung back
    s.legClass[1] = 1;  // side point: the second leg swung back
    return s;
}

constexpr ClothPiece ikarumiCape(int part, bool back) {
    ClothPiece s = coloured(sheet(9, part, false, back, 8, 6, true, false, 8, 0, 0, 0, 1.6f * w(9), 12.0f * h(9),
                                  1.35f, -1.8f, 1.2f, 4, 300.0f, 200.0f, 100.0f),
                            COL_ACCENT);
    // Columns 4..7 lie on the fighter's right (the piece is turned half round):
    // the first leg pushes them, the second leg columns 0..3.
    for (int c = 0; c < 8; ++c) s.legClass[c] = int8_t(c >= 4 ? 3 : 1);
    return s;
}

// Ylvane's cape hangs from her shoulders, turned half round like Ikarumi's so
// that it faces backward; 57 is the same sheet seen from inside.
constexpr ClothPiece ylvaneCape(int part, bool back) {
    return coloured(sheet(12, part, false, back, 6, 3, false, false, 5, 0, 0, 0, 2.3f * w(12), 10.0f * h(12), 1.3f,
                          -1.4f, 0.9f, 0, 1.2f, 0.8f, 0.8f),
                    COL_TRIM);
}
// A pointed flap on a thigh: three columns, three rows and a tip; the tip and
// the bottom row are the base vertices. The visible flaps (59, 61) are drawn
// from both sides.
constexpr ClothPiece ylvaneFlap(int part, uint8_t flags) {
    return coloured(sheet(12, part, false, false, 3, 3, true, true, 3, 0, 0, 0, 0.75f * w(12), 3.6f * h(12), 0.9f,
                          -0.3f, 0.15f, flags, 1.5f, 1.5f, 1.5f),
                    COL_SECOND);
}

}  // namespace clothdetail

}  // namespace standin
#include "player/anim/standin/AccessorySwing.h"
namespace standin {

// Every cloth piece of the stand-in fighters.
constexpr int CLOTH_NUM = 7;
constexpr ClothPiece kCloth[CLOTH_NUM] = {
    // Ravo: the tail of his coat on the pelvis, and a flame-like lock of hair.
    clothdetail::coloured(clothdetail::tube(0, 1, true, 9, 4, false, false, 3, 0.9f, -0.6f, 0, 1.9f, 0.8f,
                                            8.5f, 1.25f, 1.8f, 0, 0.35f, 0.35f, 0.25f),
                          COL_MAIN),
    clothdetail::tube(0, 52, false, 3, 6, true, true, 3, 0, 0, 0, 0.7f, 0.7f, 6.5f, 0.35f, 1.6f, 0, 0.35f,
                      0.35f, 0.25f),
    // Solen: two coat tails.
    clothdetail::solenTail(49),
    clothdetail::solenTail(50),
    // Dorak: a loincloth hanging behind.
    clothdetail::coloured(clothdetail::tube(2, 1, true, 8, 3, true, true, 4, 0.8f * clothdetail::w(2), -0.9f, 0,
                                            1.5f, 0.7f, 6.0f * clothdetail::h(2), 0.75f, 1.4f, 0, 0.35f, 0.35f,
                                            0.25f),
                          COL_MAIN),
    // Vorlash: a long pointed tail.
    clothdetail::coloured(clothdetail::tube(4, 1, true, 3, 4, true, true, 3, 1.3f * clothdetail::w(4), -0.8f, 0,
                                            0.45f, 0.45f, 7.5f * clothdetail::h(4), 0.35f, 3.0f, 4, 300.0f,
                                            200.0f, 100.0f),
                          COL_ACCENT),
    // Ikarumi: a cape down her back (53 outside, 54 the same sheet seen from inside).
    clothdetail::ikarumiCape(53, false),
};
// Ikarumi's inner side (part 54) is the sheet of part 53 facing the other way.
constexpr ClothPiece kClothIkarumiBack = clothdetail::ikarumiCape(54, true);

// Ondrei's robe and Ylvane's cloth.
constexpr ClothPiece kClothOndreiYlvane[] = {
    // Ondrei: the pelvis box and a robe to the knees, an 11-sided tube of 4 rings;
    // 10 base, 23 around, the rated chase.
    clothdetail::coloured(clothdetail::tube(6, 1, true, 11, 4, false, false, 10, 0.1f, -1.0f, 0,
                                            2.3f * clothdetail::w(6), 1.6f * clothdetail::w(6),
                                            6.0f * clothdetail::h(6), 1.3f, 0.5f, 4, 300.0f, 200.0f, 100.0f),
                          COL_MAIN),
    // Ylvane: the cape and its inner side, a flap in front of and behind each
    // thigh (59, 60 the first leg, 61, 62 the second), and the pelvis box with a
    // pointed tabard in front: 9 columns, 3 rows and a tip; 8 base, 11 around.
    clothdetail::ylvaneCape(56, false),
    clothdetail::ylvaneCape(57, true),
    clothdetail::ylvaneFlap(59, 1),
    clothdetail::ylvaneFlap(60, 0),
    clothdetail::ylvaneFlap(61, 1),
    clothdetail::ylvaneFlap(62, 0),
    clothdetail::coloured(clothdetail::sheet(12, 1, true, false, 9, 3, true, false, 8, -1.5f * clothdetail::w(12),
                                             -0.9f, 0, 1.3f * clothdetail::w(12), 5.0f * clothdetail::h(12), 1.1f,
                                             -0.5f, 0.3f, 0, 0.35f, 0.35f, 0.25f),
                          COL_MAIN),
};

// The cloth piece on a fighter's part, or null.
constexpr const ClothPiece* clothOf(int fighter, int part) {
    for (const ClothPiece& s : kCloth)
        if (s.fighter == fighter && s.part == part) return &s;
    for (const ClothPiece& s : kClothOndreiYlvane)
        if (s.fighter == fighter && s.part == part) return &s;
    for (const ClothPiece& s : kClothSwing)
        if (s.fighter == fighter && s.part == part) return &s;
    if (fighter == kClothIkarumiBack.fighter && part == kClothIkarumiBack.part) return &kClothIkarumiBack;
    return nullptr;
}

// ---- layout ------------------------------------------------------------------------

constexpr int clothFirst(const ClothPiece& s) { return s.withBody ? 8 : 0; }
constexpr int clothVertex(const ClothPiece& s, int ring, int point) { return clothFirst(s) + ring * s.sides + point; }
constexpr int clothTip(const ClothPiece& s) { return clothFirst(s) + s.rings * s.sides; }
// Tubes close their top with a fan around one more vertex, after the tip.
constexpr int clothCapCentre(const ClothPiece& s) { return clothTip(s) + (s.tip ? 1 : 0); }
constexpr int clothVertexCount(const ClothPiece& s) { return clothCapCentre(s) + (s.shape == CLOTH_TUBE ? 1 : 0); }

// The point of the lowest ring carrying bottom base k.
constexpr int clothBottomPoint(const ClothPiece& s, int k) { return k * s.sides / s.bottomBases; }

// The compiled-in description of a piece, as plain arrays.
struct ClothMime {
    int baseNum = 0;
    int aroundNum = 0;
    int8_t base[CLOTH_MAX_BASE] = {};
    int8_t keep[CLOTH_MAX_BASE] = {};
    float affect[CLOTH_MAX_BASE][3] = {};
    int8_t legClass[CLOTH_MAX_BASE] = {};
    int8_t aroundVertex[CLOTH_MAX_MOVING] = {};
    int8_t link1[CLOTH_MAX_MOVING] = {};
    int8_t link2[CLOTH_MAX_MOVING] = {};
    float weight1[CLOTH_MAX_MOVING] = {};
    float weight2[CLOTH_MAX_MOVING] = {};
    uint8_t move[CLOTH_MAX_BASE + CLOTH_MAX_MOVING] = {};
};

constexpr ClothMime clothMime(const ClothPiece& s) {
    ClothMime m{};
    const int last = s.rings - 1;
    // Base vertices: the tip first (when it is one), then the lowest ring.
    if (s.tip && s.tipBase) {
        m.base[m.baseNum] = int8_t(clothTip(s));
        m.keep[m.baseNum] = int8_t(clothVertex(s, 0, 0));
        ++m.baseNum;
    }
    for (int k = 0; k < s.bottomBases; ++k) {
        const int p = clothBottomPoint(s, k);
        m.base[m.baseNum] = int8_t(clothVertex(s, last, p));
        m.keep[m.baseNum] = int8_t(clothVertex(s, 0, p));
        ++m.baseNum;
    }
    for (int i = 0; i < m.baseNum; ++i) {
        // Leg classes count the bottom bases only.
        const int k = (s.tip && s.tipBase) ? i - 1 : i;
        m.legClass[i] = k >= 0 ? s.legClass[k] : int8_t(-1);
        const float* r = m.legClass[i] >= 0 ? s.heldRate : s.rate;
        for (int j = 0; j < 3; ++j) m.affect[i][j] = r[j];
    }
    // Around vertices: every other moving vertex of rings 1 and below, then the tip.
    const bool cyclic = s.shape == CLOTH_TUBE;
    for (int ring = 1; ring <= last; ++ring) {
        const float depth = float(ring) / float(last);
        for (int p = 0; p < s.sides; ++p) {
            if (ring == last) {
                bool isBase = false;
                for (int k = 0; k < s.bottomBases; ++k) isBase = isBase || clothBottomPoint(s, k) == p;
                if (isBase) continue;
            }
            // The bottom bases on either side of point p.
            int lo = -1, hi = -1;
            for (int k = 0; k < s.bottomBases; ++k) {
                const int q = clothBottomPoint(s, k);
                if (q <= p) lo = k;
                if (q >= p && hi < 0) hi = k;
            }
            float u = 0.0f;
            if (lo < 0) {  // before the first base (sheets)
                lo = hi;
                hi = -1;
            } else if (hi < 0) {
                if (cyclic) {
                    hi = 0;
                    const float span = float(s.sides - clothBottomPoint(s, lo));
                    u = float(p - clothBottomPoint(s, lo)) / span;
                }
            } else if (hi != lo) {
                u = float(p - clothBottomPoint(s, lo)) / float(clothBottomPoint(s, hi) - clothBottomPoint(s, lo));
            } else {
                hi = -1;
            }
            const int a = m.aroundNum++;
            m.aroundVertex[a] = int8_t(clothVertex(s, ring, p));
            m.link1[a] = int8_t(clothVertex(s, last, clothBottomPoint(s, lo)));
            m.weight1[a] = depth * (1.0f - u);
            if (hi >= 0 && u > 0.0f) {
                m.link2[a] = int8_t(clothVertex(s, last, clothBottomPoint(s, hi)));
                m.weight2[a] = depth * u;
            } else {
                m.link2[a] = -1;
                m.weight2[a] = 0.0f;
            }
        }
    }
    if (s.tip && !s.tipBase) {
        // The tip hangs between two opposite bottom bases (the middle two of a sheet).
        const int k1 = cyclic ? 0 : s.bottomBases / 2 - 1;
        const int k2 = cyclic ? s.bottomBases / 2 : s.bottomBases / 2;
        const int a = m.aroundNum++;
        m.aroundVertex[a] = int8_t(clothTip(s));
        m.link1[a] = int8_t(clothVertex(s, last, clothBottomPoint(s, k1)));
        m.link2[a] = int8_t(clothVertex(s, last, clothBottomPoint(s, k2)));
        m.weight1[a] = 0.5f;
        m.weight2[a] = 0.5f;
    }
    int n = 0;
    for (int i = 0; i < m.baseNum; ++i) m.move[n++] = uint8_t(m.base[i]);
    for (int i = 0; i < m.aroundNum; ++i) m.move[n++] = uint8_t(m.aroundVertex[i]);
    return m;
}

// ---- Ondrei's wings ------------------------------------------------------------------
//
// Each wing (part 57 the left, 58 the right) is a flat outline of nine points
// around a root, in two layers 0.16 apart: vertices 0 .. 8 are the outer
// layer's outline, 9 .. 17 the inner layer's (vertex 9 + i under vertex i), 18
// and 19 the roots of the two layers. In part space the root sits at the upper
// back of the chest for the translation the wing routine gives the part at rest;
// the outline spreads up and out to the wing's side and a little backward.
// Rolled up, the outline is wound round a vertical axis through the root like a
// scroll; the roots stay where they are.

constexpr int WING_OUTLINE = 9;
constexpr int WING_VERTICES = 20;
constexpr float WING_SPAN = 2.6f;
constexpr float WING_HEIGHT = 3.0f;

namespace wingdetail {

constexpr float kPi = 3.14159265f;

// sin and cos for the compile-time shapes (|x| up to a few turns).
constexpr float sine(float x) {
    while (x > kPi) x -= 2.0f * kPi;
    while (x < -kPi) x += 2.0f * kPi;
    return float(clothdetail::sineSeries(x, 12));
}
constexpr float cosine(float x) { return sine(x + kPi / 2.0f); }

// Outline points: (across the span, up), both 0 .. 1.
constexpr float kOutline[WING_OUTLINE][2] = {{0.15f, 0.45f}, {0.45f, 0.85f}, {0.8f, 1.0f}, {1.0f, 0.9f},
                                             {0.85f, 0.6f},  {0.7f, 0.55f},  {0.5f, 0.3f}, {0.35f, 0.2f},
                                             {0.15f, 0.0f}};

}  // namespace wingdetail

// Where a wing's root sits in part space, in model units (side 0 the left wing,
// 1 the right): at rest the routine puts both parts at (-0.725, -1.1, 0.75) from
// the chest, and the roots sit at its upper back, 0.275 to either side.
constexpr void wingRoot(int side, float* out) {
    out[0] = 1.5875f;
    out[1] = 2.9f;
    out[2] = side == 0 ? -0.475f : -1.025f;
}

// Vertex v (0 .. 19) of a wing, spread or rolled up.
constexpr void wingVertex(int side, int v, bool rolled, float* out) {
    wingRoot(side, out);
    const float layer = (v >= WING_OUTLINE && v < 2 * WING_OUTLINE) || v == 19 ? -0.08f : 0.08f;
    out[0] += layer;
    if (v >= 2 * WING_OUTLINE) return;
    const int i = v % WING_OUTLINE;
    const float out2 = side == 0 ? 1.0f : -1.0f;       // the span runs toward the wing's side
    const float span[3] = {0.447f, 0.0f, 0.894f * out2};  // and a little backward
    const float up[3] = {0.3f, 1.0f, 0.0f};
    const float s = wingdetail::kOutline[i][0] * WING_SPAN;
    const float u = wingdetail::kOutline[i][1] * WING_HEIGHT;
    if (!rolled) {
        for (int j = 0; j < 3; ++j) out[j] += span[j] * s + up[j] * u;
        return;
    }
    // Wound round a scroll of radius r: the distance along the span becomes an
    // angle, the scroll lies behind the root; the height shrinks a little.
    const float r = WING_SPAN / (2.0f * wingdetail::kPi) * 1.1f;
    const float a = s / r;
    const float along = r * wingdetail::sine(a), back = r * (1.0f - wingdetail::cosine(a));
    for (int j = 0; j < 3; ++j) out[j] += span[j] * along + up[j] * u * 0.85f;
    out[0] += back;
}

// ---- alternative parts --------------------------------------------------------------

constexpr int RIG_PLANE_ROOT = 64;
constexpr float RIG_PLANE_DEPTH = 1.0f / 12.0f;

// Does the plane operation swap part p? The body, both shoulder plates (whether
// the model has them or not, so that every model of a fighter numbers its copies
// alike) and the drawn pieces.
constexpr bool rigPlaneCovered(const Rig& g, int p) {
    if (p >= 1 && p < RIG_BODY) return true;
    if (p == 22 || p == 23) return true;
    return p >= 24 && p < RIG_PLANE_ROOT && (g.part[p].flags & 5) != 0;
}
// The flattened copy of part p (0 when the operation does not swap it).
constexpr int rigPlanePart(const Rig& g, int p) {
    if (!rigPlaneCovered(g, p)) return 0;
    int n = 0;
    for (int q = 1; q <= p; ++q)
        if (rigPlaneCovered(g, q)) ++n;
    return RIG_PLANE_ROOT + n;
}
// The part a copy was made from (0 for the root or no copy).
constexpr int rigPlaneSource(const Rig& g, int copy) {
    for (int p = 1; p < RIG_PLANE_ROOT; ++p)
        if (rigPlanePart(g, p) == copy) return p;
    return 0;
}

// Installs the cloth pieces and the alternative parts into a rig (called at the
// end of makeRig).
constexpr void addAccessoryRig(Rig& g) {
    // Cloth meshes replace the stand-in shapes of the parts that carry them.
    for (int p = 1; p < RIG_PLANE_ROOT; ++p)
        if (clothOf(g.fighter, p)) {
            RigPart& q = g.part[p];
            q.mesh = MESH_CLOTH;
            if (p == 1) continue;  // the pelvis keeps its place and its channel
            q.color = COL_TRIM;
            if (g.fighter == 0 && p == 52) {  // Ravo's lock of hair, from the back of the head
                q.t[0] = 1.0f;
                q.t[1] = 3.3f;
                q.t[2] = 0.0f;
                q.r[0] = q.r[1] = 0.0f;
                q.r[2] = 25.0f;
                q.color = COL_HAIR;
            }
            if (g.fighter == 1) {  // Solen's coat tails turned half round
                q.r[0] = q.r[2] = 0.0f;
                q.r[1] = 180.0f;
                q.color = COL_MAIN;
            }
            if (g.fighter == 9) {  // Ikarumi's cape, both sides in one place
                q.t[0] = 1.7f * float(kRigRadius[9]) / 200.0f;
                q.t[1] = 4.2f * kRigHeight[9];
                q.t[2] = 0.0f;
                q.r[0] = q.r[2] = 0.0f;
                q.r[1] = 180.0f;
            }
        }
    // The alternative parts: a root, and a flattened copy of every swapped part.
    RigPart& root = g.part[RIG_PLANE_ROOT];
    root = RigPart{};
    for (int p = 1; p < RIG_PLANE_ROOT; ++p) {
        const int copy = rigPlanePart(g, p);
        if (copy == 0 || copy >= RIG_PARTS) continue;
        const RigPart& src = g.part[p];
        RigPart& q = g.part[copy];
        q = src;
        q.flags = 0;
        q.inTree = true;
        q.parent = int8_t(src.parent <= 0 ? RIG_PLANE_ROOT : rigPlanePart(g, src.parent));
        q.channel = 0;
        q.staticScale = false;
        q.t[2] *= RIG_PLANE_DEPTH;
        q.r[0] = q.r[1] = q.r[2] = 0.0f;
        if (p == 1) q.r[2] = 180.0f;  // upright again under the upside-down root
        if (q.mesh == MESH_SKIRT) {   // a cone becomes a flat box of its size
            const float r = src.hi[0], top = src.hi[1], bottom = src.lo[1];
            q.mesh = MESH_BOX;
            q.lo[0] = -r;
            q.lo[1] = bottom;
            q.lo[2] = -r;
            q.hi[0] = r;
            q.hi[1] = top;
            q.hi[2] = r;
        }
        if (q.mesh == MESH_CLOTH) q.mesh = MESH_CLOTH_FLAT;
        q.lo[2] *= RIG_PLANE_DEPTH;
        q.hi[2] *= RIG_PLANE_DEPTH;
    }
}

}  // namespace standin
