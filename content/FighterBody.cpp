// The stand-in fighters' rounded bodies, their painted materials and the
// dressing of every fighter mesh.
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
#include "content/FighterMeshKit.h"
#include "content/MeshKit.h"
#include "state/records.h"

namespace content {

using namespace standin;
using namespace fighterkit;

namespace {


// ---- each fighter's look -------------------------------------------------------------

enum Fabric : uint8_t { FAB_CLOTH, FAB_LEATHER, FAB_METAL, FAB_ROBE, FAB_SUIT };

// What a fighter wears round the hips over the belt (the hip cloth's mesh).
enum HipWear : uint8_t {
    HIP_BELT,    // the belt alone
    HIP_ROBE,    // a closed robe flaring to the shins
    HIP_COAT,    // the long skirts of a coat, open in front, to below the knees
    HIP_FLAPS,   // a cloth flap hanging in front and one behind
    HIP_TUTU,    // a short flared skirt
    HIP_ARMOUR,  // plated tassets round the hips
};

// The build of a fighter's body meshes: factors on the widths of the chest
// (across and front to back), the waist, the arms and the legs. Joints and the
// attack parts (hands, feet) keep their places and sizes.
struct Build {
    float chest = 1.0f, depth = 1.0f, waist = 1.0f, arm = 1.0f, leg = 1.0f;
};

struct Look {
    Fabric main, second, accent, trim;
    uint8_t emblem;  // 0 none, 1 flame, 2 star, 3 bolt, 4 circle, 5 diamond, 6 cross
    Build build;
    HipWear hip;
    HipWear hipC;  // the "c" costume's hip wear
};

constexpr Build kAthlete{1.04f, 1.0f, 0.95f, 1.05f, 1.0f}, kLean{0.96f, 0.92f, 0.88f, 0.9f, 0.94f},
    kBrawler{1.12f, 1.08f, 1.02f, 1.2f, 1.1f}, kSlight{0.95f, 0.84f, 0.78f, 0.8f, 0.82f},
    kHeavy{1.16f, 1.22f, 1.18f, 1.22f, 1.22f}, kStout{1.06f, 1.12f, 1.12f, 1.02f, 1.0f};

constexpr Look kLooks[13] = {
    {FAB_SUIT, FAB_CLOTH, FAB_LEATHER, FAB_CLOTH, 1, kAthlete, HIP_BELT, HIP_FLAPS},  // Ravo
    {FAB_CLOTH, FAB_CLOTH, FAB_LEATHER, FAB_CLOTH, 2, kLean, HIP_BELT, HIP_COAT},     // Solen
    {FAB_LEATHER, FAB_CLOTH, FAB_METAL, FAB_CLOTH, 3, kBrawler, HIP_BELT, HIP_FLAPS}, // Dorak
    {FAB_ROBE, FAB_ROBE, FAB_CLOTH, FAB_METAL, 4, kStout, HIP_ROBE, HIP_COAT},        // Tamuron
    {FAB_SUIT, FAB_LEATHER, FAB_METAL, FAB_METAL, 5, kBrawler, HIP_BELT, HIP_ARMOUR}, // Vorlash
    {FAB_CLOTH, FAB_SUIT, FAB_LEATHER, FAB_CLOTH, 2, kSlight, HIP_BELT, HIP_BELT},    // Lirel
    {FAB_ROBE, FAB_CLOTH, FAB_METAL, FAB_CLOTH, 6, kLean, HIP_BELT, HIP_BELT},        // Ondrei
    {FAB_CLOTH, FAB_SUIT, FAB_METAL, FAB_CLOTH, 4, kLean, HIP_COAT, HIP_ROBE},        // Zhal
    {FAB_METAL, FAB_METAL, FAB_METAL, FAB_METAL, 0, kHeavy, HIP_ARMOUR, HIP_ARMOUR},  // Brond
    {FAB_SUIT, FAB_SUIT, FAB_LEATHER, FAB_CLOTH, 5, kSlight, HIP_COAT, HIP_COAT},     // Ikarumi
    {FAB_CLOTH, FAB_SUIT, FAB_LEATHER, FAB_CLOTH, 2, kSlight, HIP_TUTU, HIP_TUTU},    // Nessa
    {FAB_SUIT, FAB_CLOTH, FAB_LEATHER, FAB_CLOTH, 4, kAthlete, HIP_BELT, HIP_FLAPS},  // Fenro
    {FAB_METAL, FAB_METAL, FAB_LEATHER, FAB_CLOTH, 6, kAthlete, HIP_BELT, HIP_ARMOUR}, // Ylvane
};

bool costumeLook(const Rig& g) { return g.variant == RIG_COSTUME; }
HipWear hipOf(const Rig& g) { return costumeLook(g) ? kLooks[g.fighter].hipC : kLooks[g.fighter].hip; }

// ---- painting ---------------------------------------------------------------------------

using Colour = PaintColour;
Colour colourOf(Rgb8 c) { return {float(c.r), float(c.g), float(c.b)}; }
Colour scaled(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

struct BodyPaint {
    int size;
    std::vector<Colour> px;
    explicit BodyPaint(int n, Colour c) : size(n), px(size_t(n * n), c) {}
    Colour& at(int x, int y) { return px[size_t(((y % size + size) % size) * size + ((x % size + size) % size))]; }
    void scale(int x, int y, float k) { at(x, y) = scaled(at(x, y), k); }
    void set(int x, int y, Colour c) { at(x, y) = c; }
    SceneTexture texture() const { return paintedTexture(size, px); }
};

// Fine grain over the whole picture (tiling).
void grain(BodyPaint& p, float amount, int seed) {
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x)
            p.scale(x, y, 1.0f + amount * (tiledNoise(float(x) / 4.0f, float(y) / 4.0f, p.size / 4, 2, seed) - 0.5f));
}

// Vertical folds: soft shading that rises and falls across u.
void folds(BodyPaint& p, int count, float depth, int seed) {
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x) {
            const float u = float(x) / float(p.size);
            const float wob = 0.08f * (tiledNoise(0.0f, float(y) / 8.0f, p.size / 8, 1, seed) - 0.5f);
            const float f = std::sin((u + wob) * 2.0f * kPi * float(count));
            p.scale(x, y, 1.0f + depth * f * (0.6f + 0.4f * float(y) / float(p.size)));
        }
}

void stitches(BodyPaint& p, int x, Colour c) {
    for (int y = 0; y < p.size; ++y) {
        p.scale(x, y, 0.7f);
        if ((y / 2) % 2 == 0) p.set(x + 1, y, c);
    }
}

void band(BodyPaint& p, int y0, int y1, Colour c, bool ridged) {
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < p.size; ++x) {
            float k = 1.0f;
            if (ridged && (y == y0 || y == y1)) k = y == y0 ? 1.15f : 0.7f;
            p.set(x, y, scaled(c, k));
        }
}

// An emblem centred at (cx, cy), radius r, on the chest's front.
void emblem(BodyPaint& p, int kind, float cx, float cy, float r, Colour c) {
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x) {
            const float dx = (float(x) + 0.5f - cx) / r, dy = (float(y) + 0.5f - cy) / r;
            bool in = false;
            switch (kind) {
            case 1:  // flame: a tongue rising to a point
                in = dy > -1.0f && dy < 0.9f && std::fabs(dx) < (0.9f - 0.45f * (dy + 1.0f) * (dy + 1.0f) * 0.5f) * 0.8f +
                                                                     0.15f * std::sin(dy * 7.0f);
                break;
            case 2: {  // star of four points
                const float ax = std::fabs(dx), ay = std::fabs(dy);
                in = ax * ay < 0.06f && ax + ay < 1.0f;
                break;
            }
            case 3:  // bolt
                in = (std::fabs(dx - dy * 0.5f) < 0.22f && dy < 0.1f && dy > -1.0f) ||
                     (std::fabs(dx + 0.1f - (dy - 0.4f) * 0.5f) < 0.22f && dy > -0.1f && dy < 1.0f) ||
                     (std::fabs(dy) < 0.12f && dx > -0.35f && dx < 0.45f);
                break;
            case 4: {  // ring with a dot
                const float d = std::sqrt(dx * dx + dy * dy);
                in = (d > 0.7f && d < 1.0f) || d < 0.3f;
                break;
            }
            case 5:  // diamond
                in = std::fabs(dx) + std::fabs(dy) < 1.0f && std::fabs(dx) + std::fabs(dy) > 0.45f;
                break;
            case 6:  // cross
                in = (std::fabs(dx) < 0.25f && std::fabs(dy) < 1.0f) || (std::fabs(dy + 0.2f) < 0.25f && std::fabs(dx) < 0.75f);
                break;
            default:
                break;
            }
            if (in) p.set(x, y, scaled(c, 1.0f - 0.25f * (dy + 1.0f) * 0.5f));
        }
}

void paintFabric(BodyPaint& p, Fabric f, Colour base, Colour trim, int seed) {
    const int n = p.size;
    switch (f) {
    case FAB_CLOTH:
        grain(p, 0.12f, seed);
        folds(p, 3, 0.09f, seed + 1);
        stitches(p, n / 2 - 1, scaled(base, 1.25f));
        band(p, n - n / 8, n - 1, trim, true);
        break;
    case FAB_ROBE:
        grain(p, 0.08f, seed);
        folds(p, 5, 0.14f, seed + 1);
        band(p, n - n / 6, n - 1, trim, true);
        band(p, 0, n / 16, trim, false);
        break;
    case FAB_SUIT:  // close-fitting: a sheen, panel seams and piping
        grain(p, 0.06f, seed);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) p.scale(x, y, 0.9f + 0.18f * std::cos(float(x) / float(n) * 4.0f * kPi));
        for (int y = 0; y < n; ++y)
            for (int x : {n / 4, n / 4 + 1, 3 * n / 4, 3 * n / 4 + 1}) p.set(x, y, scaled(trim, 0.9f));
        band(p, n - n / 10, n - 1, scaled(base, 0.6f), true);
        break;
    case FAB_LEATHER:
        grain(p, 0.22f, seed);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) p.scale(x, y, 0.92f + 0.12f * valueNoise(float(x) / 3.0f, float(y) / 3.0f, seed + 4));
        stitches(p, 0, scaled(base, 1.4f));
        stitches(p, n / 2, scaled(base, 1.4f));
        band(p, 0, n / 8, scaled(base, 0.7f), true);
        break;
    case FAB_METAL: {  // brushed plates, seams and rivets, a bright band
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float brush = 0.94f + 0.1f * hash01(x, y / 4, seed);
                const float gleam = 0.85f + 0.35f * std::exp(-std::pow((float(x) / float(n) - 0.5f) * 5.0f, 2.0f));
                p.scale(x, y, brush * gleam);
            }
        for (int k = 0; k < 2; ++k) {
            const int y = k * n / 2 + n / 4;
            for (int x = 0; x < n; ++x) {
                p.scale(x, y, 0.55f);
                p.scale(x, y + 1, 1.2f);
            }
            for (int x = n / 16; x < n; x += n / 4) {
                p.set(x, y - 2, scaled(base, 1.45f));
                p.set(x + 1, y - 2, scaled(base, 0.75f));
            }
        }
        band(p, n - n / 12, n - 1, trim, true);
        break;
    }
    }
}

}  // namespace

SceneTexture paintedTexture(int size, const std::vector<PaintColour>& texels) {
    std::vector<uint16_t> t(texels.size());
    for (size_t i = 0; i < texels.size(); ++i) {
        auto q = [](float v) { return uint16_t(std::clamp(int(v + 0.5f), 0, 255) >> 3); };
        t[i] = uint16_t(0x8000 | q(texels[i].r) << 10 | q(texels[i].g) << 5 | q(texels[i].b));
    }
    return SceneTexture::argb(uint32_t(size), uint32_t(size), 11, t);
}

FighterTextures fighterTextureNumbers(const Rig& g) {
    FighterTextures t;
    int next = 1;
    auto take = [&]() {
        while (next == g.faceTexture || (g.eyeTexture && next == g.eyeTexture)) ++next;
        return int16_t(next++);
    };
    for (int c = 0; c < COL_NUM; ++c) t.slot[c] = take();
    t.chest = take();
    t.count = std::max({next - 1, g.faceTexture, g.eyeTexture, g.textureCount});
    return t;
}

SceneTexture fighterMaterial(const Rig& g, int c) {
    const Look& look = kLooks[g.fighter];
    const Colour base = colourOf(g.color[c]);
    const Colour trim = colourOf(g.color[c == COL_TRIM ? COL_ACCENT : COL_TRIM]);
    const int seed = g.fighter * 31 + c * 7 + g.variant * 3;
    switch (c) {
    case COL_SKIN: {
        BodyPaint p(32, base);
        grain(p, 0.05f, seed);
        return p.texture();
    }
    case COL_HAIR: {
        BodyPaint p(32, base);
        for (int x = 0; x < 32; ++x) {
            const float strand = 0.72f + 0.45f * hash01(x, 0, seed) * hash01(x / 2, 1, seed);
            for (int y = 0; y < 32; ++y) {
                const float sheen = 1.0f + 0.25f * std::exp(-std::pow((float(y) - 10.0f) / 4.0f, 2.0f));
                p.scale(x, y, strand * sheen * (0.92f + 0.1f * hash01(x, y / 3, seed + 1)));
            }
        }
        return p.texture();
    }
    case COL_MAIN: {
        BodyPaint p(64, base);
        paintFabric(p, look.main, base, trim, seed);
        return p.texture();
    }
    case COL_SECOND: {
        BodyPaint p(32, base);
        paintFabric(p, look.second, base, scaled(base, 0.7f), seed);
        return p.texture();
    }
    case COL_ACCENT: {
        BodyPaint p(32, base);
        paintFabric(p, look.accent, base, scaled(base, 0.65f), seed);
        return p.texture();
    }
    default: {
        BodyPaint p(32, base);
        paintFabric(p, look.trim, base, trim, seed);
        return p.texture();
    }
    }
}

// The chest's picture: the main material with a collar, the emblem on the front
// (u 0.5 faces -x) and a belt at its foot.
SceneTexture fighterChestMaterial(const Rig& g) {
    const Look& look = kLooks[g.fighter];
    const Colour base = colourOf(g.color[COL_MAIN]), trim = colourOf(g.color[COL_TRIM]);
    BodyPaint p(64, base);
    paintFabric(p, look.main, base, trim, g.fighter * 31 + 5);
    band(p, 0, 5, trim, true);
    if (look.emblem) emblem(p, look.emblem, 32.0f, 26.0f, 9.0f, colourOf(g.color[COL_ACCENT]));
    return p.texture();
}

namespace {

// ---- body parts ---------------------------------------------------------------------


void limbMesh(Body& b, const RigPart& q, float muscle) {
    const float rx = half(q, 0), rz = half(q, 2), cx = mid(q, 0), cz = mid(q, 2), len = -q.lo[1];
    auto level = [&](float t, float bulge) {
        const float k = (1.0f + (q.taper - 1.0f) * t) * (1.0f + bulge);
        return Level{-len * t, rx * k, rz * k};
    };
    column(b, cx, cz, {level(0.0f, 0.0f), level(0.4f, muscle), level(1.0f, 0.0f)}, 6, true, true);
}

void chestMesh(Body& b, const Rig& g, const RigPart& q) {
    const float H = q.hi[1], D = half(q, 0), W = q.hi[2], cx = mid(q, 0);
    const bool female = g.fighter == 5 || g.fighter == 9 || g.fighter == 10 || g.fighter == 12;
    const float bust = female ? 1.22f : 1.12f;
    column(b, cx, 0,
           {{H * 1.0f, D * 0.55f, W * 0.45f},
            {H * 0.9f, D * 0.85f, W * 0.92f},
            {H * 0.72f, D * 1.0f, W * 1.0f, 1.08f},
            {H * 0.5f, D * 1.0f, W * 0.95f, bust},
            {H * 0.22f, D * 0.9f, W * 0.82f, 1.04f},
            {-0.4f, D * 0.82f, W * 0.74f}},
           10, true, false);
}

void abdomenMesh(Body& b, const RigPart& q) {
    const float H = q.hi[1], D = half(q, 0), W = q.hi[2], cx = mid(q, 0);
    column(b, cx, 0, {{H + 0.3f, D * 0.95f, W * 0.98f}, {H * 0.5f, D * 0.9f, W * 0.9f}, {-0.3f, D, W}}, 10, false,
           false);
}

void pelvisMesh(Body& b, const RigPart& q) {
    const float top = q.hi[1], bottom = q.lo[1], D = half(q, 0), W = half(q, 2), cx = mid(q, 0);
    column(b, cx, 0,
           {{top + 0.3f, D * 0.9f, W * 0.86f},
            {top * 0.2f, D * 1.0f, W * 0.98f},
            {bottom * 0.45f, D * 1.02f, W * 1.0f},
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

// A two-sided sheet round the y axis between the angles a0 and a1 (0 the back,
// +x; pi the front), through the levels from the top down: the robes, coat
// skirts, flaps and plates worn over the hips.
void skirt(Body& b, const std::vector<Level>& levels, float a0, float a1, int n) {
    const bool closed = a1 - a0 > 2.0f * kPi - 0.01f;
    const int cols = closed ? n : n + 1;
    for (int side = 0; side < 2; ++side) {
        const float inset = side == 0 ? 1.0f : 0.96f;  // the inner face a little inside the outer
        std::vector<int> v;
        for (const Level& l : levels)
            for (int s = 0; s < cols; ++s) {
                const float a = a0 + (a1 - a0) * float(s) / float(n);
                v.push_back(b.vertex({l.cx + l.rx * inset * std::cos(a), l.y, l.rz * inset * std::sin(a)}));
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

// Where the hip wear hangs from. Its band round the hips, down to the hip
// joints, stays with the hip cloth; below the band, each half (split before
// and behind) follows the thigh of its side down to the knee and the shin
// below it, so a raised knee lifts its panel, a bent knee folds the panel over
// the knee and a tucked leg takes its half along instead of leaving it
// standing out from the hips. The pieces are shaped in the hip cloth's space
// and moved into the space of the part that carries them.
RigPart built(const Rig& g, int p, const RigPart& row);

struct HipDrape {
    int part;          // the part being built: 5 the hip cloth, 12, 13 the right thigh and shin, 15, 16 the left's
    float seam, knee;  // the hip joints' and the knees' heights in the hip cloth's space
    float vTop = 0.0f, vBottom = -1.0f;  // the heights the texture's v runs between (0 to 256)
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
            skirt(b, ls, c0, c1, cols);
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
        for (float mid : {0.0f, kPi})
            drape.sheet(b, {at(top, 1.02f, 1.02f), at(-2.0f * h, 1.2f, 1.1f), at(-5.6f * h, 1.35f, 1.15f)}, mid - 0.5f,
                        mid + 0.5f, 4);
        break;
    case HIP_TUTU:
        b.color = int16_t(1 + COL_MAIN);
        drape.vBottom = -1.3f * h;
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

void plateMesh(Body& b, const RigPart& q) {
    // A rounded shoulder plate: the upper half of a squashed ball with a rim.
    const float rx = half(q, 0), rz = half(q, 2), cx = mid(q, 0), cz = mid(q, 2);
    column(b, cx, cz,
           {{q.hi[1] + 0.2f, rx * 0.6f, rz * 0.6f},
            {q.hi[1] - 0.3f, rx * 1.0f, rz * 1.0f},
            {q.lo[1] + 0.4f, rx * 1.12f, rz * 1.12f},
            {q.lo[1] + 0.2f, rx * 1.0f, rz * 1.0f}},
           10, true, false);
}

// The row of part p with its mesh widths set to the fighter's build: the
// joints stay where the row puts them; hands, feet and pieces are left as
// they are.
RigPart built(const Rig& g, int p, const RigPart& row) {
    const Build& k = kLooks[g.fighter].build;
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
        pelvisMesh(b, q);
        return true;
    case 2:
        abdomenMesh(b, q);
        return true;
    case 3:
        if (g.fighter == 8 && q.mesh != MESH_LIMB) return false;
        chestMesh(b, g, q);
        return true;
    case 4:
        fighterHeadMesh(b, g, q);
        return true;
    case 5:
        if (g.fighter == 5) return false;  // Lirel's skirt: its vertices are named
        hipMesh(b, g, p);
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
        plateMesh(b, q);
        return true;
    default:
        break;
    }
    if (p >= 6 && p <= 16 && q.mesh == MESH_LIMB) {
        const bool upper = p == 6 || p == 9 || p == 12 || p == 15;
        limbMesh(b, q, upper ? 0.1f : 0.06f);
        if (g.fighter != 5 && (p == 12 || p == 13 || p == 15 || p == 16)) hipMesh(b, g, p);  // the hip wear's panels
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
    if (g.fighter == 8 && (p == 26 || p == 43 || p == 52) && q.mesh == MESH_LIMB) {
        limbMesh(b, q, 0.0f);
        return true;
    }
    return false;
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
