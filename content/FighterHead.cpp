// The stand-in fighters' heads and hair.
#include "content/FighterHead.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "content/FighterFacePaint.h"
#include "content/MeshKit.h"
#include "state/records.h"

namespace content {

using namespace standin;
using namespace fighterkit;

namespace {

// ---- each fighter's hair ------------------------------------------------------------------

// The pieces a hair style adds to its shell.
enum HairPiece : uint8_t {
    PIECE_NONE,
    PIECE_FLAMES,        // spikes licking up and back
    PIECE_SPIKES,        // short spikes standing up, a headband under them
    PIECE_SPIKES_BACK,   // spikes lying back along the head
    PIECE_ICICLES,       // pointed locks hanging at the nape, a lock swept over the brow
    PIECE_HORNS,         // two horns of hair sweeping back
    PIECE_WAVES,         // a crest of flat waves curling back
    PIECE_TAIL_HIGH,     // a tail tied high at the back of the crown
    PIECE_TAIL_LOW,      // a tail tied at the nape, down the back
    PIECE_TAIL_SIDE,     // a tail tied over the left ear
    PIECE_TOPKNOT,       // a knot on the crown, spiky ends out of it
    PIECE_BUNS,          // two round buns
    PIECE_TWIN_TAILS,    // two tails from the sides of the crown
    PIECE_BRAID,         // one braid from the nape
    PIECE_LOCK_OVER_EYE, // a long lock over the right eye
    PIECE_SWEPT_FRINGE,  // locks swept across the forehead
    PIECE_HELMET,        // a machine's dome, its band and antenna
};

struct HairLook {
    HairPiece piece;
    Hairline line;
    float front, side, back;  // the shell's edge as the sine of the latitude: over the brow, the ears, the nape
    float volume;             // the shell's radius over the skull's on the crown
    float hang, hangSide;     // how far it hangs below its edge behind and at the ends of `span` (skull half heights)
    float span;               // the longitudes it hangs over either side of the back (radians)
    float jag;                // every other column's end this much shorter: pointed locks
    float wave;               // the hanging hair's waves (0 straight)
};

constexpr float kPiF = 3.14159265f;

// The plain costume, then the "c" costume. No two fighters wear the same hair
// in one costume (shape and colour; the colours are the palettes' hair slot).
constexpr HairLook kHair[FIGHTER_NUM][2] = {
    // Ravo: flames; swept back in spikes
    {{PIECE_FLAMES, HAIRLINE_LOCKS, 0.42f, 0.05f, -0.2f, 1.12f, 0, 0, 0, 0.10f, 0},
     {PIECE_SPIKES_BACK, HAIRLINE_BACK, 0.52f, 0.1f, -0.3f, 1.1f, 0, 0, 0, 0.14f, 0}},
    // Solen: swept back, icicle locks at the nape; long, tied low
    {{PIECE_ICICLES, HAIRLINE_SWEPT, 0.5f, 0.05f, -0.45f, 1.15f, 0, 0, 0, 0.12f, 0},
     {PIECE_TAIL_LOW, HAIRLINE_BACK, 0.55f, 0.0f, -0.35f, 1.1f, 0, 0, 0, 0, 0}},
    // Dorak: spikes and a headband; a topknot
    {{PIECE_SPIKES, HAIRLINE_LOCKS, 0.42f, 0.08f, -0.12f, 1.12f, 0, 0, 0, 0.08f, 0},
     {PIECE_TOPKNOT, HAIRLINE_BACK, 0.55f, 0.12f, -0.12f, 1.07f, 0, 0, 0, 0, 0}},
    // Tamuron: shaven
    {{PIECE_NONE, HAIRLINE_NONE, 2, 2, 2, 1, 0, 0, 0, 0, 0}, {PIECE_NONE, HAIRLINE_NONE, 2, 2, 2, 1, 0, 0, 0, 0, 0}},
    // Vorlash: slicked back to a peak, two horns of hair; a wild mane
    {{PIECE_HORNS, HAIRLINE_PEAK, 0.5f, 0.0f, -0.3f, 1.1f, 0, 0, 0, 0, 0},
     {PIECE_NONE, HAIRLINE_LOCKS, 0.42f, -0.15f, -0.45f, 1.24f, 1.7f, 0.7f, 2.1f, 0.32f, 0}},
    // Lirel: a layered bob to the jaw, the fringe swept; a tail over the left ear
    {{PIECE_SWEPT_FRINGE, HAIRLINE_SWEPT, 0.45f, -0.35f, -0.4f, 1.16f, 0.75f, 0.55f, 2.3f, 0.2f, 0},
     {PIECE_TAIL_SIDE, HAIRLINE_SWEPT, 0.5f, 0.05f, -0.2f, 1.1f, 0, 0, 0, 0.08f, 0}},
    // Ondrei: long and straight, parted; long and wavy, parted
    {{PIECE_NONE, HAIRLINE_PARTED, 0.55f, -0.3f, -0.5f, 1.13f, 2.4f, 0.9f, 2.35f, 0.06f, 0},
     {PIECE_NONE, HAIRLINE_PARTED, 0.5f, -0.25f, -0.5f, 1.2f, 2.0f, 1.0f, 2.3f, 0.2f, 1}},
    // Zhal: a lock over his right eye; combed back (his knot and chain his own)
    {{PIECE_LOCK_OVER_EYE, HAIRLINE_OVER_EYE, 0.5f, 0.1f, -0.15f, 1.1f, 0, 0, 0, 0, 0},
     {PIECE_NONE, HAIRLINE_BACK, 0.6f, 0.15f, -0.15f, 1.06f, 0, 0, 0, 0, 0}},
    // Brond: his helmet
    {{PIECE_HELMET, HAIRLINE_NONE, 0.45f, -0.1f, -0.2f, 1.16f, 0, 0, 0, 0, 0},
     {PIECE_HELMET, HAIRLINE_NONE, 0.45f, -0.1f, -0.2f, 1.16f, 0, 0, 0, 0, 0}},
    // Ikarumi: cut level at the brow, the cheeks and the back; a high tail under a level fringe
    {{PIECE_NONE, HAIRLINE_LEVEL, 0.36f, -0.5f, -0.55f, 1.12f, 2.1f, 0.9f, 2.55f, 0, 0},
     {PIECE_TAIL_HIGH, HAIRLINE_LEVEL, 0.36f, -0.05f, -0.2f, 1.1f, 0, 0, 0, 0, 0}},
    // Nessa: fluffy, two buns; two tails
    {{PIECE_BUNS, HAIRLINE_LOCKS, 0.4f, -0.1f, -0.3f, 1.18f, 0, 0, 0, 0.14f, 0},
     {PIECE_TWIN_TAILS, HAIRLINE_LOCKS, 0.42f, 0.0f, -0.25f, 1.15f, 0, 0, 0, 0.1f, 0}},
    // Fenro: a crest of waves; short, a big fringe swept across
    {{PIECE_WAVES, HAIRLINE_BACK, 0.55f, 0.1f, -0.2f, 1.1f, 0, 0, 0, 0, 0},
     {PIECE_SWEPT_FRINGE, HAIRLINE_SWEPT, 0.4f, 0.0f, -0.3f, 1.15f, 0, 0, 0, 0.16f, 0}},
    // Ylvane: a high tail; a braid
    {{PIECE_TAIL_HIGH, HAIRLINE_BACK, 0.55f, 0.1f, -0.1f, 1.08f, 0, 0, 0, 0, 0},
     {PIECE_BRAID, HAIRLINE_PARTED, 0.55f, 0.0f, -0.25f, 1.1f, 0, 0, 0, 0, 0}},
};

// Ondrei's other forms wear his plain hair.
const HairLook& hairOf(const Rig& g) { return kHair[g.fighter][g.variant == RIG_COSTUME ? 1 : 0]; }
bool bald(const HairLook& h) { return h.front > 1.0f; }

// ---- the shell --------------------------------------------------------------------------

// The head's skull: its middle and half sizes (rig units). Longitude 0 is the
// back (+x), pi the face (-x); latitudes as their sine.
struct Skull {
    Vec3 c;
    float rx, ry, rz;
    // The point at longitude lon and latitude sine s, k times the skull's radius.
    Vec3 at(float lon, float s, float k) const {
        const float cl = std::sqrt(std::max(0.0f, 1.0f - s * s));
        return {c[0] + rx * k * cl * std::cos(lon), c[1] + ry * k * s, c[2] + rz * k * cl * std::sin(lon)};
    }
    Vec3 axis(float y) const { return {c[0], y, c[2]}; }
};

constexpr int kHairColumns = 12;
float columnLon(int i) { return 2.0f * kPiF * float(i) / float(kHairColumns); }
// The angle of a column from the back (0 .. pi).
float fromBack(int i) {
    const float lon = columnLon(i);
    return lon > kPiF ? 2.0f * kPiF - lon : lon;
}

// The edge of the shell at column i, as the sine of the latitude.
float edgeOf(const HairLook& h, int i) {
    const float lon = columnLon(i), cl = std::cos(lon), sl = std::sin(lon);
    const float front = std::max(0.0f, -cl), back = std::max(0.0f, cl);
    float s = h.front * front * front + h.side * sl * sl + h.back * back * back;
    if (h.line == HAIRLINE_LEVEL && cl < -0.45f) s = h.front;                // cut level across the brow
    if (h.line == HAIRLINE_PEAK && i == kHairColumns / 2) s -= 0.18f;        // the widow's peak
    if (h.line == HAIRLINE_PARTED && i == kHairColumns / 2) s += 0.08f;      // the parting
    return s;
}

// How far the hair hangs below its edge at column i (skull half heights), 0 for none.
float hangOf(const HairLook& h, int i) {
    if (h.hang <= 0.0f) return 0.0f;
    const float d = fromBack(i);
    if (d > h.span + 1e-3f) return 0.0f;
    const float t = d / h.span;
    return h.hang + (h.hangSide - h.hang) * t * t * (3.0f - 2.0f * t);
}

// The cap's lowest latitude sine at longitude lon: the skull's triangles well
// above it lie under the hair.
float coveredAbove(const HairLook& h, float lon) {
    const float c = std::cos(lon), sn = std::sin(lon);
    const float front = std::max(0.0f, -c), back = std::max(0.0f, c);
    return h.front * front * front + h.side * sn * sn + h.back * back * back;
}

// A bent cone of hair, four-sided: from its base (buried in the shell) to its
// tip, its middle pushed by `bend`, its cross-section `flat` times as thick
// across as it is wide.
void hairLock(Body& b, const Vec3& base, const Vec3& tip, const Vec3& bend, float r, float flat = 1.0f) {
    const Vec3 midPoint = add3(scale3(add3(base, tip), 0.5f), bend);
    const Vec3 d = norm3(sub3(tip, base));
    const Vec3 side = std::fabs(d[1]) < 0.9f ? kY : kX;
    const Vec3 e1 = norm3(cross3(d, side));
    const Vec3 e2 = cross3(d, e1);
    int ring[2][4];
    const Vec3 centres[2] = {base, midPoint};
    const float radii[2] = {r, r * 0.6f};
    for (int k = 0; k < 2; ++k)
        for (int s = 0; s < 4; ++s) {
            const float a = kPiF * 0.5f * float(s) + kPiF * 0.25f;
            ring[k][s] = b.vertex(add3(centres[k], add3(scale3(e1, radii[k] * std::cos(a)), scale3(e2, radii[k] * flat * std::sin(a)))));
        }
    const int t = b.vertex(tip);
    const Vec3 in0 = scale3(add3(base, midPoint), 0.5f);
    for (int s = 0; s < 4; ++s) {
        const int s1 = (s + 1) % 4;
        b.quad(ring[0][s], ring[0][s1], ring[1][s1], ring[1][s], in0);
        b.tri(ring[1][s], ring[1][s1], t, midPoint);
    }
}

// The shell over the skull and, where the style lets it hang, the hair
// hanging from its edge, outside and in. `capEnd` is set to the triangle
// count when the shell's cap is done (the skull's hidden triangles are left
// out against it, and it is drawn first).
void hairShell(Body& b, const Skull& k, const HairLook& h, size_t& capEnd) {
    constexpr int n = kHairColumns, rows = 3;
    std::vector<int> grid;  // row r (1..rows) column i at (r - 1) * n + i
    float edge[n], hang[n];
    for (int i = 0; i < n; ++i) {
        edge[i] = edgeOf(h, i);
        hang[i] = hangOf(h, i);
        if (hang[i] <= 0.0f && (i % 2)) edge[i] -= h.jag;
    }
    // Locks: every other column stands out as a ridge, the ones between lie
    // in a groove, from nothing at the crown to their fullest at the edge.
    auto radius = [&](int i, float t) {  // t 0 the crown .. 1 the edge
        const float atEdge = hang[i] > 0.0f ? h.volume * 0.98f : 1.04f;
        // A pointed style's ridges lift off the head toward their ends.
        const float lock = (i % 2 ? -0.035f : 0.055f) * std::sqrt(t) + (i % 2 ? 0.0f : h.jag * 0.7f * t * t * t);
        return (h.volume - (h.volume - atEdge) * t * t) * (1.0f + lock);
    };
    for (int r = 1; r <= rows; ++r)
        for (int i = 0; i < n; ++i) {
            const float t = float(r) / float(rows);
            const float la = kPiF * 0.5f - (kPiF * 0.5f - std::asin(std::clamp(edge[i], -1.0f, 1.0f))) * t;
            grid.push_back(b.vertex(k.at(columnLon(i), std::sin(la), radius(i, t))));
        }
    auto at = [&](int r, int i) { return grid[size_t((r - 1) * n + (i + n) % n)]; };
    const int crown = b.vertex({k.c[0] + k.rx * 0.1f, k.c[1] + k.ry * h.volume * 1.01f, k.c[2]});
    for (int i = 0; i < n; ++i) b.tri(at(1, i), at(1, i + 1), crown, k.c);
    for (int r = 1; r < rows; ++r)
        for (int i = 0; i < n; ++i) b.quad(at(r, i), at(r, i + 1), at(r + 1, i + 1), at(r + 1, i), k.c);
    // The edge turned in under itself to the skull, where nothing hangs.
    std::vector<int> tuck;
    for (int i = 0; i < n; ++i) {
        const Vec3& e = b.part.vertices[size_t(at(rows, i))];
        tuck.push_back(b.vertex(add3(k.c, scale3(sub3(e, k.c), 0.93f / radius(i, 1.0f)))));
    }
    for (int i = 0; i < n; ++i) {
        const int i1 = (i + 1) % n;
        if (hang[i] > 0.0f && hang[i1] > 0.0f) continue;
        const Vec3& e = b.part.vertices[size_t(at(rows, i))];
        b.quad(at(rows, i), at(rows, i1), tuck[size_t(i1)], tuck[size_t(i)], {e[0], e[1] + k.ry, e[2]});
    }
    capEnd = b.part.vertexIndex.size();
    if (h.hang <= 0.0f) return;

    // The hanging hair: the columns round the back, from one end of the span
    // to the other, each split in two, so that it falls in twice as many
    // locks as the cap has: every other one a ridge ending in a point, the
    // ones between in a groove and shorter.
    std::vector<int> cols;
    for (int j = -n / 2; j <= n / 2; ++j) {
        const int i = (j + n) % n;
        if (hang[i] > 0.0f && (cols.empty() || cols.back() != i)) cols.push_back(i);
    }
    struct Column {
        int top;              // the vertex it hangs from on the cap's edge
        float lon, hang;      // its longitude and how far it hangs
    };
    std::vector<Column> fine;
    for (size_t c = 0; c < cols.size(); ++c) {
        const int i = cols[c];
        fine.push_back({at(rows, i), columnLon(i), hang[i]});
        if (c + 1 == cols.size()) break;
        const int i1 = cols[c + 1];
        float lon1 = columnLon(i1);
        if (lon1 < columnLon(i)) lon1 += 2.0f * kPiF;
        const Vec3 midEdge = scale3(add3(b.part.vertices[size_t(at(rows, i))], b.part.vertices[size_t(at(rows, i1))]), 0.5f);
        fine.push_back({b.vertex(midEdge), (columnLon(i) + lon1) * 0.5f, (hang[i] + hang[i1]) * 0.5f});
    }
    const int hrows = h.wave > 0.0f ? 4 : 3;
    constexpr float kInset = 0.2f;  // the inner face's depth
    const size_t m = fine.size();
    std::vector<int> outer, inner;  // row h (0 the edge .. hrows) column c at h * m + c
    std::vector<float> shade;       // the shade of each vertex from the first of the hanging hair's
    const int firstVertex = int(b.part.vertices.size());
    auto shadeOf = [&](int v, float s) {
        if (v < firstVertex) return;
        shade.resize(size_t(v - firstVertex + 1), 1.0f);
        shade[size_t(v - firstVertex)] = s;
    };
    for (int r = 0; r <= hrows; ++r)
        for (size_t c = 0; c < m; ++c) {
            const Column& col = fine[c];
            const Vec3 e = b.part.vertices[size_t(col.top)];
            const float t = float(r) / float(hrows);
            const float lon = col.lon, back = 0.5f + 0.5f * std::cos(lon);
            const bool ridge = c % 2 == 0;
            float drop = col.hang * k.ry * t;
            if (r == hrows) {  // the ends: a ridge's a point below, a groove's shorter, each lock its own length
                drop += k.ry * (ridge ? 0.22f + 0.12f * hash01(int(c), 3, 7) : -0.1f - h.jag);
            }
            const float lock = k.rx * (ridge ? 0.09f : -0.05f) * (0.3f + 0.7f * t);  // the locks it falls in
            const float out = k.rx * (0.2f + 0.35f * back) * t + k.rx * h.wave * 0.12f * std::sin(t * kPiF * 2.5f) + lock;
            Vec3 p{e[0] + std::cos(lon) * out + k.rx * 0.25f * back * t * t, e[1] - drop, e[2] + std::sin(lon) * out};
            p[2] = k.c[2] + (p[2] - k.c[2]) * (1.0f - 0.12f * t);  // gathered a little toward the ends
            const int v = r == 0 ? col.top : b.vertex(p);
            outer.push_back(v);
            // A ridge catches the light down its length, a groove lies in shade.
            shadeOf(v, r == 0 ? 0.95f : ridge ? 1.12f - 0.1f * t : 0.58f + 0.08f * t);
            const Vec3 q = b.part.vertices[size_t(v)];
            const Vec3 toAxis = norm3(sub3(k.axis(q[1]), q));
            inner.push_back(b.vertex(add3(q, scale3(toAxis, kInset))));
            shadeOf(inner.back(), 0.42f);
        }
    const size_t firstTriangle = b.part.vertexIndex.size();
    auto o = [&](int r, size_t c) { return outer[size_t(r) * m + c]; };
    auto in = [&](int r, size_t c) { return inner[size_t(r) * m + c]; };
    for (int r = 0; r < hrows; ++r)
        for (size_t c = 0; c + 1 < m; ++c) {
            const Vec3& p = b.part.vertices[size_t(o(r, c))];
            const Vec3 axisIn = k.axis(p[1]);
            b.quad(o(r, c), o(r, c + 1), o(r + 1, c + 1), o(r + 1, c), axisIn);
            const Vec3 away = add3(p, scale3(sub3(p, axisIn), 3.0f));
            b.quad(in(r, c), in(r, c + 1), in(r + 1, c + 1), in(r + 1, c), away);
        }
    // The ends: the cut along the bottom and the two sides.
    for (size_t c = 0; c + 1 < m; ++c) {
        const Vec3& p = b.part.vertices[size_t(o(hrows, c))];
        b.quad(o(hrows, c), o(hrows, c + 1), in(hrows, c + 1), in(hrows, c), {p[0], p[1] + k.ry, p[2]});
    }
    for (size_t c : {size_t(0), m - 1})
        for (int r = 0; r < hrows; ++r) {
            const Vec3& p = b.part.vertices[size_t(o(r, c))];
            const Vec3 inside = c == 0 ? b.part.vertices[size_t(o(r, 1))] : b.part.vertices[size_t(o(r, m - 2))];
            b.quad(o(r, c), o(r + 1, c), in(r + 1, c), in(r, c), add3(scale3(add3(p, inside), 0.5f), sub3(k.axis(p[1]), p)));
        }
    toneCorners(b, firstTriangle, COL_HAIR, [&](int v) {
        return v >= firstVertex && size_t(v - firstVertex) < shade.size() ? shade[size_t(v - firstVertex)] : 0.95f;
    });
}

// The style's pieces over the shell.
void hairPieces(Body& b, const Rig& g, const Skull& k, const HairLook& h) {
    const float V = h.volume;
    auto on = [&](float lon, float s, float depth = 0.93f) { return k.at(lon, s, V * depth); };
    const Vec3 up{0, 1, 0}, back{1, 0, 0};
    auto outward = [&](float lon) { return Vec3{std::cos(lon), 0.0f, std::sin(lon)}; };
    auto toward = [&](const Vec3& from, const Vec3& dir, float len) { return add3(from, scale3(norm3(dir), len)); };
    const float front = kPiF;
    const int16_t hair = b.color;
    switch (h.piece) {
    case PIECE_FLAMES: {
        struct F { float lon, s, len, r; };
        const F flames[] = {{front, 0.55f, 2.3f, 0.55f},        {front - 0.5f, 0.5f, 2.0f, 0.5f}, {front + 0.5f, 0.5f, 2.0f, 0.5f},
                            {front - 1.25f, 0.55f, 1.7f, 0.5f}, {front + 1.25f, 0.55f, 1.7f, 0.5f},
                            {0.55f, 0.75f, 1.9f, 0.5f},         {-0.55f, 0.75f, 1.9f, 0.5f}};
        for (const F& f : flames) {
            const Vec3 base = on(f.lon, f.s);
            const Vec3 dir = add3(add3(scale3(outward(f.lon), 0.45f), scale3(up, 1.0f)), scale3(back, 0.75f));
            hairLock(b, base, toward(base, dir, f.len * k.ry * 0.72f), scale3(back, 0.45f), f.r * 1.15f);
        }
        break;
    }
    case PIECE_SPIKES: {
        const float lons[] = {front, front - 0.6f, front + 0.6f, front - 1.5f, front + 1.5f, 0.6f, -0.6f, 0.0f};
        const float ss[] = {0.7f, 0.65f, 0.65f, 0.55f, 0.55f, 0.65f, 0.65f, 0.8f};
        for (int i = 0; i < 8; ++i) {
            const Vec3 base = on(lons[i], ss[i]);
            const Vec3 dir = add3(scale3(outward(lons[i]), 0.7f), scale3(up, 1.0f));
            hairLock(b, base, toward(base, dir, k.ry * 0.8f), scale3(back, 0.1f), 0.5f);
        }
        // The headband round the brow.
        b.color = int16_t(1 + COL_MAIN);
        const float y0 = k.c[1] + k.ry * 0.42f, y1 = k.c[1] + k.ry * 0.64f;
        column(b, k.c[0], k.c[2], {{y1, k.rx * 0.93f, k.rz * 0.93f}, {y0, k.rx * 1.02f, k.rz * 1.02f}}, 10, false, false);
        b.color = hair;
        break;
    }
    case PIECE_SPIKES_BACK: {
        struct F { float lon, s, len; };
        const F spikes[] = {{front, 0.5f, 2.0f}, {front - 0.55f, 0.45f, 1.8f}, {front + 0.55f, 0.45f, 1.8f}, {front - 1.3f, 0.5f, 1.6f},
                            {front + 1.3f, 0.5f, 1.6f}, {0.0f, 0.2f, 1.5f}, {0.7f, 0.3f, 1.3f}, {-0.7f, 0.3f, 1.3f}};
        for (const F& f : spikes) {
            const Vec3 base = on(f.lon, f.s);
            const Vec3 dir = add3(add3(scale3(back, 1.0f), scale3(up, 0.35f)), scale3(outward(f.lon), 0.3f));
            hairLock(b, base, toward(base, dir, f.len * k.ry * 0.78f), scale3(up, 0.35f), 0.52f, 0.7f);
        }
        break;
    }
    case PIECE_ICICLES: {
        for (float lon : {0.0f, 0.55f, -0.55f, 1.15f, -1.15f}) {
            const Vec3 base = on(lon, h.back + 0.25f);
            const Vec3 dir = add3(add3(scale3(up, -1.0f), scale3(back, 0.45f)), scale3(outward(lon), 0.2f));
            hairLock(b, base, toward(base, dir, k.ry * (std::fabs(lon) < 0.1f ? 1.25f : 0.95f)), scale3(outward(lon), 0.2f), 0.46f);
        }
        // A lock swept over the left brow.
        const Vec3 base = on(front - 0.45f, 0.72f);
        hairLock(b, base, k.at(front + 0.55f, 0.22f, V * 1.15f), scale3(outward(front), 0.35f), 0.5f, 0.5f);
        break;
    }
    case PIECE_HORNS:
        for (float s : {-1.0f, 1.0f}) {
            const float lon = front - s * 0.75f;
            const Vec3 base = on(lon, 0.72f);
            const Vec3 tip = add3(base, {k.rx * 1.9f, k.ry * 0.9f, s * k.rz * 0.35f});
            hairLock(b, base, tip, {0, k.ry * 0.35f, 0}, 0.55f);
        }
        break;
    case PIECE_WAVES:
        for (int i = 0; i < 4; ++i) {
            const float t = float(i) / 3.0f;
            const Vec3 base = k.at(front * (1.0f - t), 0.6f + 0.35f * std::sin(t * kPiF), V * 0.95f);
            const Vec3 tip = add3(base, {k.rx * (0.9f + 0.2f * t), k.ry * (0.75f - 0.35f * t), 0});
            hairLock(b, base, tip, {-k.rx * 0.1f, k.ry * 0.35f, 0}, 0.7f, 0.4f);
        }
        break;
    case PIECE_TAIL_HIGH:
    case PIECE_TAIL_LOW:
    case PIECE_TAIL_SIDE: {
        const bool high = h.piece == PIECE_TAIL_HIGH, side = h.piece == PIECE_TAIL_SIDE;
        const float lon = side ? kPiF * 0.55f : 0.0f;
        const Vec3 tie = on(lon, high ? 0.55f : side ? 0.3f : -0.35f, 1.02f);
        const float len = g.fighter == FT_IKARUMI ? 1.2f : 1.0f;
        std::vector<Vec3> path;
        if (side) {
            path = {tie, add3(tie, {0.2f, -k.ry * 0.7f, k.rz * 0.45f}), add3(tie, {0.3f, -k.ry * 1.6f, k.rz * 0.55f})};
        } else if (high) {
            path = {tie, add3(tie, {k.rx * 0.7f, k.ry * 0.15f, 0}), add3(tie, {k.rx * 1.15f, -k.ry * 1.0f * len, 0}),
                    add3(tie, {k.rx * 1.3f, -k.ry * 2.6f * len, 0})};
        } else {
            path = {tie, add3(tie, {k.rx * 0.25f, -k.ry * 0.9f, 0}), add3(tie, {k.rx * 0.5f, -k.ry * 2.2f, 0})};
        }
        strand(b, path, high ? 0.75f : 0.55f, 0.22f, 5);
        b.color = int16_t(1 + COL_TRIM);
        ellipsoid(b, tie, 0.42f, 0.42f, 0.42f, 5, 3);
        b.color = hair;
        break;
    }
    case PIECE_TOPKNOT: {
        const Vec3 knot = on(0.35f, 0.9f, 1.05f);
        ellipsoid(b, knot, 0.6f, 0.5f, 0.6f, 6, 3);
        hairLock(b, knot, add3(knot, {k.rx * 1.3f, k.ry * 0.7f, 0}), {0, k.ry * 0.2f, 0}, 0.45f);
        hairLock(b, knot, add3(knot, {k.rx * 1.2f, k.ry * 0.1f, k.rz * 0.3f}), {0, 0, 0}, 0.35f);
        hairLock(b, knot, add3(knot, {k.rx * 1.2f, k.ry * 0.1f, -k.rz * 0.3f}), {0, 0, 0}, 0.35f);
        break;
    }
    case PIECE_BUNS:
        for (float s : {-1.0f, 1.0f}) ellipsoid(b, on(kPiF * 0.5f * s + s * 0.25f, 0.72f, 1.05f), 0.8f, 0.75f, 0.8f, 6, 4);
        break;
    case PIECE_TWIN_TAILS:
        for (float s : {-1.0f, 1.0f}) {
            const Vec3 tie = on(kPiF * 0.5f * s, 0.5f, 1.02f);
            strand(b, {tie, add3(tie, {0.1f, -k.ry * 0.4f, s * k.rz * 0.55f}), add3(tie, {0.25f, -k.ry * 1.5f, s * k.rz * 0.75f}),
                       add3(tie, {0.35f, -k.ry * 2.3f, s * k.rz * 0.65f})},
                   0.5f, 0.2f, 5);
            b.color = int16_t(1 + COL_TRIM);
            ellipsoid(b, tie, 0.35f, 0.35f, 0.35f, 5, 3);
            b.color = hair;
        }
        break;
    case PIECE_BRAID: {
        const Vec3 nape = on(0.0f, -0.35f, 1.0f);
        for (int i = 0; i < 4; ++i) {
            const float t = float(i) / 3.0f;
            const Vec3 c = add3(nape, {k.rx * (0.12f + 0.2f * t), -k.ry * (0.45f + 0.6f * float(i)), 0});
            ellipsoid(b, c, 0.5f - 0.08f * t, 0.6f, 0.5f - 0.08f * t, 6, 3);
        }
        const Vec3 end = add3(nape, {k.rx * 0.34f, -k.ry * 2.3f, 0});
        b.color = int16_t(1 + COL_TRIM);
        ellipsoid(b, end, 0.3f, 0.22f, 0.3f, 5, 3);
        b.color = hair;
        hairLock(b, end, add3(end, {k.rx * 0.1f, -k.ry * 0.55f, 0}), {0, 0, 0}, 0.32f);
        break;
    }
    case PIECE_LOCK_OVER_EYE: {
        const Vec3 base = on(front + 0.2f, 0.62f);
        hairLock(b, base, k.at(front + 0.45f, -0.18f, 1.2f), scale3(outward(front), 0.4f), 0.55f, 0.5f);
        break;
    }
    case PIECE_SWEPT_FRINGE:
        for (int i = 0; i < 3; ++i) {
            const float lon = front - 0.55f + 0.4f * float(i);
            const Vec3 base = on(lon, 0.72f);
            hairLock(b, base, k.at(lon + 0.7f, 0.18f + 0.06f * float(i), V * 1.16f), scale3(outward(lon), 0.35f), 0.55f, 0.5f);
        }
        break;
    case PIECE_HELMET:
        spike(b, {k.c[0] + k.rx * 0.3f, k.c[1] + k.ry * V - 0.3f, k.c[2] + k.rz * 0.6f}, {0.6f, 2.2f, 0.3f}, 0.2f, 4);
        column(b, k.c[0], k.c[2], {{k.c[1] + 0.2f, k.rx * 1.18f, k.rz * 1.18f}, {k.c[1] - 0.2f, k.rx * 1.18f, k.rz * 1.18f}}, 12,
               false, false);
        break;
    case PIECE_NONE:
        break;
    }
}

// Locks that stand apart from the shell, whatever the style: long hair lets
// a lock fall before each shoulder, clear of the mass behind, and a few ends
// stray out of its hem; short hair sends a lock down before each ear and,
// where no piece of the style breaks its outline, three locks out at the nape.
void looseLocks(Body& b, const Skull& k, const HairLook& h) {
    if (bald(h) || h.piece == PIECE_HELMET) return;
    const float V = h.volume, front = kPiF;
    auto outward = [&](float lon) { return Vec3{std::cos(lon), 0.0f, std::sin(lon)}; };
    if (h.hang > 0.0f) {
        const float len = std::min(h.hang, 2.0f);
        for (float s : {-1.0f, 1.0f}) {
            const float lon = front - s * 1.25f;
            const Vec3 base = k.at(lon, 0.2f, V * 0.95f), o = outward(lon);
            const Vec3 tip = add3(k.at(lon, -0.35f, V * 1.12f), add3(scale3(o, 0.6f), {-k.rx * 0.2f, -k.ry * len * 1.1f, 0.0f}));
            hairLock(b, base, tip, scale3(o, 0.45f), 0.5f, 0.6f);
        }
        // Ends straying out of the hem, behind and at the sides.
        for (float lon : {0.0f, 1.0f, -1.0f}) {
            if (std::fabs(lon) > h.span) continue;
            const Vec3 o = outward(lon), start = k.at(lon, -0.3f, V * 1.02f);
            const float drop = k.ry * h.hang * 1.05f;
            hairLock(b, start, add3(start, add3(scale3(o, k.rx * 0.7f), {0.0f, -drop, 0.0f})), scale3(o, 0.3f), 0.4f, 0.6f);
        }
        return;
    }
    for (float s : {-1.0f, 1.0f}) {  // before each ear
        const float lon = front - s * 1.2f;
        const Vec3 base = k.at(lon, 0.3f, V * 0.97f), o = outward(lon);
        hairLock(b, base, add3(k.at(lon - s * 0.1f, -0.4f, V * 1.02f), scale3(o, 0.2f)), scale3(o, 0.2f), 0.38f, 0.6f);
    }
    if (h.piece == PIECE_NONE || h.piece == PIECE_HORNS) {
        for (float lon : {0.0f, 0.6f, -0.6f}) {  // at the nape
            const Vec3 base = k.at(lon, std::max(h.back, -0.3f) + 0.25f, V * 0.95f), o = outward(lon);
            hairLock(b, base, add3(base, add3(scale3(o, k.rx * 0.75f), {0.0f, -k.ry * 0.55f, 0.0f})), scale3(o, 0.25f), 0.4f, 0.6f);
        }
    }
}

// ---- the skull -------------------------------------------------------------------------

// The skull's columns (degrees of longitude: 0 the back, 180 the face's
// middle), closer over the face: the eyes' middles at 162 and 198, the
// cheekbones at 142 and 218.
constexpr int kSkullColumns = 12, kSkullRings = 6;
constexpr float kSkullLongitude[kSkullColumns] = {0, 40, 80, 115, 142, 162, 180, 198, 218, 245, 280, 320};
// Its rings (degrees of latitude) from the crown down, at the face
// picture's features: the forehead, the brows, under the eyes, the upper
// lip, the chin's front.
constexpr float kSkullLatitude[kSkullRings] = {58, 26, 9, -10, -30, -52};
// How far each corner stands out of the plain skull (its radius's factor):
// the brow ridge, the hollows under the eyes, the cheekbones, the lips and
// the chin forward.
constexpr float kSkullRelief[kSkullRings][kSkullColumns] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1.015f, 1.015f, 1.015f, 1, 1, 1, 1},
    {1, 1, 1, 1, 1.015f, 1.05f, 1.03f, 1.05f, 1.015f, 1, 1, 1},
    {1, 1, 1, 1, 1.045f, 0.95f, 1, 0.95f, 1.045f, 1, 1, 1},
    {1, 1, 1, 1, 0.985f, 1.0f, 1.05f, 1.0f, 0.985f, 1, 1, 1},
    {1, 1, 1, 1, 1, 1.01f, 1.06f, 1.01f, 1, 1, 1, 1},
};

// ---- the face ---------------------------------------------------------------------------

// The face picture's coordinates of a point of the head.
Vec2 faceUv(const Skull& k, const Vec3& p) {
    return Vec2{std::clamp((p[2] - k.c[2]) / (k.rz * kFaceHalfWidth * 2.0f) * 256.0f + 128.0f, 0.0f, 256.0f),
                std::clamp((k.c[1] + k.ry * kFaceTop - p[1]) / (k.ry * (kFaceTop + kFaceBottom)) * 256.0f, 0.0f, 256.0f)};
}

// Gives triangle t the face picture.
void faceTriangle(Body& b, const Skull& k, size_t t, int16_t face) {
    b.part.uvIndex.resize(b.part.vertexIndex.size(), Index3{-1, -1, -1});
    b.part.textureIndex[t] = face;
    Index3 uv{};
    for (int j = 0; j < 3; ++j) {
        b.part.uvs.push_back(faceUv(k, b.part.vertices[size_t(b.part.vertexIndex[t][size_t(j)])]));
        uv[size_t(j)] = int16_t(b.part.uvs.size() - 1);
    }
    b.part.uvIndex[t] = uv;
}

}  // namespace

Hairline fighterHairline(const Rig& g) { return hairOf(g).line; }

void fighterHeadMesh(Body& b, const Rig& g, const RigPart& q) {
    const float y0 = 0.8f;
    Skull k;
    k.rx = half(q, 0), k.rz = half(q, 2), k.ry = (q.hi[1] - y0) * 0.5f;
    k.c = {mid(q, 0) + 0.1f, y0 + k.ry, mid(q, 2)};
    const Vec3 c = k.c;
    const float rx = k.rx, ry = k.ry, rz = k.rz;
    const HairLook& h = hairOf(g);
    b.color = int16_t(1 + COL_SKIN);
    // The neck.
    column(b, 0, 0, {{y0 + 0.4f, 0.65f, 0.6f}, {-0.2f, 0.75f, 0.7f}}, 6, false, false);
    // The skull: rings from the crown down to the chin, the jaw narrower and
    // forward. Its columns lie closer together over the face and its rings
    // at the heights of the face's features, which stand in relief there:
    // the brow ridge over the eyes, the hollows under them, the cheekbones,
    // the lips and the chin catch the light as the head turns.
    const int n = kSkullColumns, m = kSkullRings + 1;
    std::vector<int> v;
    // Skull corners well under the hair's shell: a triangle with all three
    // there is never seen and is left out.
    std::vector<bool> capped;
    auto underCap = [&](float sl, float lon) { return !bald(h) && sl > coveredAbove(h, lon) + 0.25f; };
    for (int j = 1; j < m; ++j) {
        const float la = kSkullLatitude[j - 1] * kPiF / 180.0f;
        const float sl = std::sin(la), cl = std::cos(la);
        const float jaw = sl < 0 ? 1.0f + 0.35f * sl : 1.0f;  // narrower toward the chin
        for (int i = 0; i < n; ++i) {
            const float lon = kSkullLongitude[i] * kPiF / 180.0f;
            float x = rx * cl * std::cos(lon), z = rz * cl * jaw * std::sin(lon);
            if (sl < 0 && std::cos(lon) < 0) x *= 1.0f - 0.12f * sl;  // the chin forward
            const float relief = g.fighter == FT_BROND ? 1.0f : kSkullRelief[j - 1][i];
            v.push_back(b.vertex({c[0] + x * relief, c[1] + ry * sl * (sl < 0 ? 1.1f : 1.0f), c[2] + z * relief}));
            capped.push_back(underCap(sl, lon));
        }
    }
    const int crown = b.vertex({c[0], c[1] + ry, c[2]});
    const int chin = b.vertex({c[0] - rx * 0.25f, c[1] - ry * 1.08f, c[2]});
    capped.push_back(underCap(1.0f, 0.0f));
    capped.push_back(false);
    auto hidden = [&](int a, int bb, int cc) {
        const int first = v.front();  // the skull's corners follow each other from here
        return capped[size_t(a - first)] && capped[size_t(bb - first)] && capped[size_t(cc - first)];
    };
    // Triangles facing the front get the face picture.
    const int16_t face = int16_t(g.faceTexture);
    auto add = [&](int a, int bb, int cc) {
        if (hidden(a, bb, cc)) return;
        const size_t t = b.part.vertexIndex.size();
        b.tri(a, bb, cc, c);
        Vec3 cen{0, 0, 0};
        for (int j = 0; j < 3; ++j) cen = add3(cen, scale3(b.part.vertices[size_t(b.part.vertexIndex[t][size_t(j)])], 1.0f / 3.0f));
        const Vec3 d = sub3(cen, c);
        if (d[0] < -0.45f * rx && std::fabs(d[2]) < rz * 0.8f && d[1] > -ry * 1.05f && d[1] < ry * 0.9f)
            faceTriangle(b, k, t, face);
    };
    for (int j = 0; j + 1 < m - 1; ++j)
        for (int i = 0; i < n; ++i) {
            const int i1 = (i + 1) % n;
            add(v[size_t(j * n + i)], v[size_t(j * n + i1)], v[size_t((j + 1) * n + i1)]);
            add(v[size_t(j * n + i)], v[size_t((j + 1) * n + i1)], v[size_t((j + 1) * n + i)]);
        }
    for (int i = 0; i < n; ++i) {
        add(v[size_t(i)], v[size_t((i + 1) % n)], crown);
        add(v[size_t((m - 2) * n + i)], v[size_t((m - 2) * n + (i + 1) % n)], chin);
    }
    b.part.uvIndex.resize(b.part.vertexIndex.size(), Index3{-1, -1, -1});
    // The nose: a ridge from between the brows to the tip, its wings and its
    // underside, wearing the face picture (its shading and nostrils).
    {
        const float top = c[1] + ry * 0.12f, tipY = c[1] - ry * 0.32f, under = c[1] - ry * 0.4f;
        const float fx = c[0] - rx * 0.99f;  // the face's front at those heights
        const float big = g.fighter == FT_NESSA || g.fighter == FT_LIREL || g.fighter == FT_IKARUMI ? 0.8f : 1.0f;
        const int t0 = b.vertex({fx + 0.02f, top, c[2]});
        const int tip = b.vertex({fx - 0.34f * big, tipY, c[2]});
        const int l = b.vertex({fx + 0.04f, under + 0.04f, c[2] - 0.24f * big});
        const int r = b.vertex({fx + 0.04f, under + 0.04f, c[2] + 0.24f * big});
        const int bottom = b.vertex({fx + 0.02f, under - 0.02f, c[2]});
        const Vec3 in{fx + 0.5f, (top + under) * 0.5f, c[2]};
        for (auto [a, bb, cc] : {std::tuple{t0, l, tip}, std::tuple{t0, tip, r}, std::tuple{tip, l, bottom}, std::tuple{tip, bottom, r}}) {
            const size_t t = b.part.vertexIndex.size();
            b.tri(a, bb, cc, in);
            b.part.uvIndex.push_back({-1, -1, -1});
            faceTriangle(b, k, t, face);
        }
    }
    // The ears, but under hair that covers them.
    if (g.fighter != FT_BROND && (bald(h) || h.side > -0.2f))
        for (int s = -1; s <= 1; s += 2)
            ellipsoid(b, {c[0] + rx * 0.1f, c[1] - ry * 0.1f, c[2] + float(s) * rz * 0.98f}, 0.3f, 0.55f, 0.2f, 5, 2);
    // Brond: an eye band across the face.
    if (g.eyeTexture) {
        const float x = c[0] - rx - 0.06f, ya = c[1] - ry * 0.05f, yb = c[1] + ry * 0.45f, za = c[2] - rz * 0.8f,
                    zb = c[2] + rz * 0.8f;
        const int e0 = b.vertex({x + 0.35f, ya, za}), e1 = b.vertex({x + 0.35f, yb, za});
        const int e2 = b.vertex({x, yb, zb * 0.3f}), e3 = b.vertex({x, ya, zb * 0.3f});
        const int e4 = b.vertex({x, yb, za * 0.3f}), e5 = b.vertex({x, ya, za * 0.3f});
        const int e6 = b.vertex({x + 0.35f, yb, zb}), e7 = b.vertex({x + 0.35f, ya, zb});
        const Vec3 behind{c[0], (ya + yb) / 2, c[2]};
        const int quads[3][4] = {{e0, e1, e4, e5}, {e5, e4, e2, e3}, {e3, e2, e6, e7}};
        for (const auto& qd : quads)
            for (auto [a, bb, cc] : {std::tuple{qd[0], qd[1], qd[2]}, std::tuple{qd[0], qd[2], qd[3]}}) {
                const size_t t = b.part.vertexIndex.size();
                b.tri(a, bb, cc, behind);
                b.part.textureIndex[t] = int16_t(g.eyeTexture);
                Index3 uv{};
                for (int j = 0; j < 3; ++j) {
                    const Vec3& p = b.part.vertices[size_t(b.part.vertexIndex[t][size_t(j)])];
                    b.part.uvs.push_back({(p[2] - za) / (zb - za) * 256.0f, (yb - p[1]) / (yb - ya) * 256.0f});
                    uv[size_t(j)] = int16_t(b.part.uvs.size() - 1);
                }
                b.part.uvIndex.push_back(uv);
            }
    }
    if (bald(h)) return;
    b.color = int16_t(1 + (h.piece == PIECE_HELMET ? COL_MAIN : COL_HAIR));
    const size_t hairStart = b.part.vertexIndex.size();
    size_t capEnd = hairStart;
    hairShell(b, k, h, capEnd);
    hairPieces(b, g, k, h);
    looseLocks(b, k, h);
    b.part.uvIndex.resize(b.part.vertexIndex.size(), Index3{-1, -1, -1});
    // The cap is drawn first: the skull behind it then fails the depth test
    // instead of being shaded and covered. The vertices keep their order.
    auto capFirst = [&](auto& perTriangle) {
        std::rotate(perTriangle.begin(), perTriangle.begin() + std::ptrdiff_t(hairStart),
                    perTriangle.begin() + std::ptrdiff_t(capEnd));
    };
    capFirst(b.part.vertexIndex);
    capFirst(b.part.colorIndex);
    capFirst(b.part.textureIndex);
    capFirst(b.part.uvIndex);
}

}  // namespace content
