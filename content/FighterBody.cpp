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
#include "content/MeshKit.h"

namespace content {

using namespace standin;

namespace {


// ---- each fighter's look -------------------------------------------------------------

enum Fabric : uint8_t { FAB_CLOTH, FAB_LEATHER, FAB_METAL, FAB_ROBE, FAB_SUIT };
enum HairStyle : uint8_t {
    HAIR_NONE,    // shaven head
    HAIR_FLAME,   // spikes standing up and back
    HAIR_SWEPT,   // short, swept back with a tuft
    HAIR_CREW,    // flat-topped crop
    HAIR_HORNS,   // slicked back, two horns of hair
    HAIR_LONG,    // to the shoulders, a fringe
    HAIR_MANE,    // long and full down the back
    HAIR_KNOT,    // a cap under the hair chain of its own
    HAIR_HELMET,  // a machine's dome and antenna
    HAIR_HIME,    // straight, cut level at the cheeks and the back
    HAIR_BUNS,    // two round buns
    HAIR_WAVE,    // a crest of waves swept up
    HAIR_TAIL,    // a high tail hanging back
};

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
    HairStyle hair;
    uint8_t emblem;  // 0 none, 1 flame, 2 star, 3 bolt, 4 circle, 5 diamond, 6 cross
    Build build;
    HipWear hip;
    HairStyle hairC;  // the "c" costume's hair
    HipWear hipC;     // the "c" costume's hip wear
};

constexpr Build kAthlete{1.04f, 1.0f, 0.95f, 1.05f, 1.0f}, kLean{0.96f, 0.92f, 0.88f, 0.9f, 0.94f},
    kBrawler{1.12f, 1.08f, 1.02f, 1.2f, 1.1f}, kSlight{0.95f, 0.84f, 0.78f, 0.8f, 0.82f},
    kHeavy{1.16f, 1.22f, 1.18f, 1.22f, 1.22f}, kStout{1.06f, 1.12f, 1.12f, 1.02f, 1.0f};

constexpr Look kLooks[13] = {
    {FAB_SUIT, FAB_CLOTH, FAB_LEATHER, FAB_CLOTH, HAIR_FLAME, 1, kAthlete, HIP_BELT, HAIR_SWEPT, HIP_FLAPS},    // Ravo
    {FAB_CLOTH, FAB_CLOTH, FAB_LEATHER, FAB_CLOTH, HAIR_SWEPT, 2, kLean, HIP_BELT, HAIR_LONG, HIP_COAT},        // Solen
    {FAB_LEATHER, FAB_CLOTH, FAB_METAL, FAB_CLOTH, HAIR_CREW, 3, kBrawler, HIP_BELT, HAIR_TAIL, HIP_FLAPS},    // Dorak
    {FAB_ROBE, FAB_ROBE, FAB_CLOTH, FAB_METAL, HAIR_NONE, 4, kStout, HIP_ROBE, HAIR_NONE, HIP_COAT},           // Tamuron
    {FAB_SUIT, FAB_LEATHER, FAB_METAL, FAB_METAL, HAIR_HORNS, 5, kBrawler, HIP_BELT, HAIR_MANE, HIP_ARMOUR},   // Vorlash
    {FAB_CLOTH, FAB_SUIT, FAB_LEATHER, FAB_CLOTH, HAIR_LONG, 2, kSlight, HIP_BELT, HAIR_TAIL, HIP_BELT},       // Lirel
    {FAB_ROBE, FAB_CLOTH, FAB_METAL, FAB_CLOTH, HAIR_MANE, 6, kLean, HIP_BELT, HAIR_LONG, HIP_BELT},           // Ondrei
    {FAB_CLOTH, FAB_SUIT, FAB_METAL, FAB_CLOTH, HAIR_KNOT, 4, kLean, HIP_COAT, HAIR_KNOT, HIP_ROBE},           // Zhal
    {FAB_METAL, FAB_METAL, FAB_METAL, FAB_METAL, HAIR_HELMET, 0, kHeavy, HIP_ARMOUR, HAIR_HELMET, HIP_ARMOUR}, // Brond
    {FAB_SUIT, FAB_SUIT, FAB_LEATHER, FAB_CLOTH, HAIR_HIME, 5, kSlight, HIP_COAT, HAIR_TAIL, HIP_COAT},        // Ikarumi
    {FAB_CLOTH, FAB_SUIT, FAB_LEATHER, FAB_CLOTH, HAIR_BUNS, 2, kSlight, HIP_TUTU, HAIR_LONG, HIP_TUTU},       // Nessa
    {FAB_SUIT, FAB_CLOTH, FAB_LEATHER, FAB_CLOTH, HAIR_WAVE, 4, kAthlete, HIP_BELT, HAIR_SWEPT, HIP_FLAPS},    // Fenro
    {FAB_METAL, FAB_METAL, FAB_LEATHER, FAB_CLOTH, HAIR_TAIL, 6, kAthlete, HIP_BELT, HAIR_LONG, HIP_ARMOUR},   // Ylvane
};

bool costumeLook(const Rig& g) { return g.variant == RIG_COSTUME; }
HairStyle hairOf(const Rig& g) { return costumeLook(g) ? kLooks[g.fighter].hairC : kLooks[g.fighter].hair; }
HipWear hipOf(const Rig& g) { return costumeLook(g) ? kLooks[g.fighter].hipC : kLooks[g.fighter].hip; }

// ---- painting ---------------------------------------------------------------------------

struct Colour {
    float r, g, b;
};
Colour colourOf(Rgb8 c) { return {float(c.r), float(c.g), float(c.b)}; }
Colour scaled(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

struct BodyPaint {
    int size;
    std::vector<Colour> px;
    explicit BodyPaint(int n, Colour c) : size(n), px(size_t(n * n), c) {}
    Colour& at(int x, int y) { return px[size_t(((y % size + size) % size) * size + ((x % size + size) % size))]; }
    void scale(int x, int y, float k) { at(x, y) = scaled(at(x, y), k); }
    void set(int x, int y, Colour c) { at(x, y) = c; }
    SceneTexture texture() const {
        std::vector<uint16_t> t(px.size());
        for (size_t i = 0; i < px.size(); ++i) {
            auto q = [](float v) { return uint16_t(std::clamp(int(v + 0.5f), 0, 255) >> 3); };
            t[i] = uint16_t(0x8000 | q(px[i].r) << 10 | q(px[i].g) << 5 | q(px[i].b));
        }
        return SceneTexture::argb(uint32_t(size), uint32_t(size), 11, t);
    }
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

// ---- meshes -----------------------------------------------------------------------------

struct Ring {
    Vec3 c;
    float ra, rb;        // radii along e1 and e2
    float front = 1.0f;  // the -e1 half's radius factor (chests, toes)
};

struct Body {
    ScenePart& part;
    int16_t color;
    int vertex(const Vec3& p) {
        part.vertices.push_back(p);
        return int(part.vertices.size()) - 1;
    }
    void tri(int a, int b, int c, const Vec3& inside) { addFacingAway(part, a, b, c, inside, color); }
    void quad(int a, int b, int c, int d, const Vec3& inside) {
        tri(a, b, c, inside);
        tri(a, c, d, inside);
    }
};

Vec3 at(const Ring& r, const Vec3& e1, const Vec3& e2, float a) {
    const float ca = std::cos(a), sa = std::sin(a);
    const float ka = ca < 0 ? r.ra * r.front : r.ra;
    return add3(r.c, add3(scale3(e1, ka * ca), scale3(e2, r.rb * sa)));
}

// A tube through the rings, n points round each, closed at either end by a
// dome (or a flat cap when `dome` is false).
void loft(Body& b, std::vector<Ring> rings, const Vec3& e1, const Vec3& e2, int n, bool capStart, bool capEnd,
          bool dome = true) {
    auto domeRings = [&](bool start) {
        const Ring& end = start ? rings.front() : rings.back();
        const Ring& next = start ? rings[1] : rings[rings.size() - 2];
        const Vec3 d = norm3(sub3(end.c, next.c));
        const float r = (end.ra + end.rb) * 0.5f;
        std::vector<Ring> cap;
        if (dome) cap.push_back({add3(end.c, scale3(d, r * 0.62f)), end.ra * 0.78f, end.rb * 0.78f, end.front});
        return std::make_pair(cap, add3(end.c, scale3(d, dome ? r : 0.0f)));
    };
    Vec3 poleStart{}, poleEnd{};
    if (capStart) {
        auto [cap, pole] = domeRings(true);
        rings.insert(rings.begin(), cap.rbegin(), cap.rend());
        poleStart = pole;
    }
    if (capEnd) {
        auto [cap, pole] = domeRings(false);
        rings.insert(rings.end(), cap.begin(), cap.end());
        poleEnd = pole;
    }
    std::vector<int> v;
    for (const Ring& r : rings)
        for (int s = 0; s < n; ++s) v.push_back(b.vertex(at(r, e1, e2, 2.0f * kPi * float(s) / float(n))));
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const Vec3 in = scale3(add3(rings[r].c, rings[r + 1].c), 0.5f);
        for (int s = 0; s < n; ++s) {
            const int s1 = (s + 1) % n;
            b.quad(v[r * size_t(n) + size_t(s)], v[r * size_t(n) + size_t(s1)], v[(r + 1) * size_t(n) + size_t(s1)],
                   v[(r + 1) * size_t(n) + size_t(s)], in);
        }
    }
    auto close = [&](size_t r, const Vec3& pole, const Vec3& in) {
        const int p = b.vertex(pole);
        for (int s = 0; s < n; ++s) b.tri(v[r * size_t(n) + size_t(s)], v[r * size_t(n) + size_t((s + 1) % n)], p, in);
    };
    const Vec3 mid = scale3(add3(rings.front().c, rings.back().c), 0.5f);
    if (capStart) close(0, poleStart, mid);
    if (capEnd) close(rings.size() - 1, poleEnd, mid);
}

const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// A vertical tube of rings (y, half depth along x, half width along z).
struct Level {
    float y, rx, rz, front = 1.0f, cx = 0.0f;
};
void column(Body& b, float cx, float cz, const std::vector<Level>& levels, int n, bool capTop, bool capBottom) {
    std::vector<Ring> rings;
    for (const Level& l : levels) rings.push_back({{cx + l.cx, l.y, cz}, l.rx, l.rz, l.front});
    // Rings run from the top down: the start cap is the top.
    loft(b, rings, kX, kZ, n, capTop, capBottom);
}

void ellipsoid(Body& b, const Vec3& c, float rx, float ry, float rz, int n, int m) {
    std::vector<Ring> rings;
    for (int j = 1; j < m; ++j) {
        const float la = kPi / 2 - kPi * float(j) / float(m);
        rings.push_back({{c[0], c[1] + ry * std::sin(la), c[2]}, rx * std::cos(la), rz * std::cos(la)});
    }
    std::vector<int> v;
    for (const Ring& r : rings)
        for (int s = 0; s < n; ++s) v.push_back(b.vertex(at(r, kX, kZ, 2.0f * kPi * float(s) / float(n))));
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < n; ++s) {
            const int s1 = (s + 1) % n;
            b.quad(v[r * size_t(n) + size_t(s)], v[r * size_t(n) + size_t(s1)], v[(r + 1) * size_t(n) + size_t(s1)],
                   v[(r + 1) * size_t(n) + size_t(s)], c);
        }
    const int top = b.vertex({c[0], c[1] + ry, c[2]}), bottom = b.vertex({c[0], c[1] - ry, c[2]});
    const size_t last = rings.size() - 1;
    for (int s = 0; s < n; ++s) {
        b.tri(v[size_t(s)], v[size_t((s + 1) % n)], top, c);
        b.tri(v[last * size_t(n) + size_t(s)], v[last * size_t(n) + size_t((s + 1) % n)], bottom, c);
    }
}

// A cone from a base centre along `dir`, n sides.
void spike(Body& b, const Vec3& base, const Vec3& dir, float r, int n) {
    const Vec3 d = norm3(dir);
    Vec3 e1 = norm3(cross3(d, std::fabs(d[1]) < 0.9f ? kY : kX));
    const Vec3 e2 = cross3(d, e1);
    const int tip = b.vertex(add3(base, dir));
    std::vector<int> v;
    for (int s = 0; s < n; ++s) {
        const float a = 2.0f * kPi * float(s) / float(n);
        v.push_back(b.vertex(add3(base, add3(scale3(e1, r * std::cos(a)), scale3(e2, r * std::sin(a))))));
    }
    for (int s = 0; s < n; ++s) b.tri(v[size_t(s)], v[size_t((s + 1) % n)], tip, base);
    const Vec3 under = sub3(base, scale3(d, 0.2f * r));
    for (int s = 1; s + 1 < n; ++s) b.tri(v[0], v[size_t(s)], v[size_t(s + 1)], add3(under, scale3(d, 2 * r)));
}

// A tapered tube along a bent path (locks, tails, fingers).
void strand(Body& b, const std::vector<Vec3>& path, float r0, float r1, int n) {
    std::vector<Ring> rings;
    for (size_t i = 0; i < path.size(); ++i) {
        const float t = float(i) / float(path.size() - 1);
        const float r = r0 + (r1 - r0) * t;
        rings.push_back({path[i], r, r});
    }
    // A frame across the path's overall direction.
    const Vec3 d = norm3(sub3(path.back(), path.front()));
    const Vec3 e1 = norm3(cross3(d, std::fabs(d[1]) < 0.9f ? kY : kX));
    const Vec3 e2 = cross3(d, e1);
    loft(b, rings, e1, e2, n, true, true);
}

// ---- body parts ---------------------------------------------------------------------

float half(const RigPart& q, int k) { return (q.hi[k] - q.lo[k]) * 0.5f; }
float mid(const RigPart& q, int k) { return (q.hi[k] + q.lo[k]) * 0.5f; }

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

void handMesh(Body& b, const RigPart& q, int p) {
    // A fist: a rounded block with a row of knuckles in front and the thumb
    // folded over from the inner side.
    const float rx = half(q, 0), rz = half(q, 2), cx = mid(q, 0), len = -q.lo[1];
    column(b, cx, 0,
           {{0.3f, rx * 0.7f, rz * 0.75f}, {-len * 0.35f, rx * 1.0f, rz * 0.95f}, {-len * 0.85f, rx * 0.95f, rz * 0.9f}},
           6, true, true);
    ellipsoid(b, {q.lo[0] + 0.2f, -len * 0.7f, 0}, 0.3f, 0.3f, rz * 0.9f, 6, 2);  // the knuckles
    const float side = (p == 8 || p == 18 || p == 19) ? 1.0f : -1.0f;  // toward the body's middle
    strand(b, {{cx, -len * 0.2f, side * rz * 0.9f}, {q.lo[0] + 0.2f, -len * 0.5f, side * rz * 0.7f}}, 0.28f, 0.22f, 4);
}

void openHandMesh(Body& b, const RigPart& q, int p, bool blade) {
    const float rx = half(q, 0), rz = half(q, 2), cx = mid(q, 0), len = -q.lo[1];
    const float palm = len * (blade ? 0.35f : 0.5f);
    column(b, cx, 0, {{0.2f, rx * 0.8f, rz * 0.9f}, {-palm, rx * 0.95f, rz}}, 8, true, false);
    const int fingers = blade ? 1 : 4;
    for (int k = 0; k < fingers; ++k) {
        const float x = blade ? cx : q.lo[0] + rx * 2.0f * (float(k) + 0.5f) / 4.0f;
        const float r = blade ? rx * 0.8f : rx * 0.22f;
        const float l = blade ? len : len * (k == 1 || k == 2 ? 1.0f : 0.9f);
        strand(b, {{x, -palm * 0.9f, 0}, {x, -l * 0.8f, 0}, {x, -l + r, 0}}, blade ? r : r, r * 0.8f, 5);
    }
    const float side = (p == 18 || p == 19) ? 1.0f : -1.0f;
    strand(b, {{cx, -palm * 0.4f, side * rz * 0.5f}, {q.lo[0], -palm * 0.9f, side * (rz + 0.5f)}}, 0.24f, 0.18f, 5);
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

// ---- the head -------------------------------------------------------------------------

// The lower edge of the hair cap at longitude `lon` (0 the back, +x; pi the
// face), as the sine of the latitude: cut lower behind, lowest for long hair.
float capEdge(HairStyle style, float lon) {
    const float backLow = style == HAIR_LONG || style == HAIR_MANE || style == HAIR_HIME ? -0.55f
                          : style == HAIR_CREW || style == HAIR_HELMET               ? 0.05f
                                                                                     : -0.25f;
    const float back = 0.5f + 0.5f * std::cos(lon);  // 1 behind, 0 in front
    return 0.35f + (backLow - 0.35f) * back;
}

// The hair: the cap, then the style's masses. `capEnd` is set to the count of
// triangles when the cap is done.
void hairMesh(Body& b, const Rig& g, const Vec3& c, float rx, float ry, float rz, size_t& capEnd) {
    const HairStyle style = hairOf(g);
    capEnd = b.part.vertexIndex.size();
    if (style == HAIR_NONE) return;
    // The cap: the skull's upper back wrapped a little larger, cut lower behind.
    const int n = 10, m = 3;
    const float grow = 1.1f;
    std::vector<int> v;
    for (int j = 0; j <= m; ++j)
        for (int i = 0; i < n; ++i) {
            const float lon = 2.0f * kPi * float(i) / float(n);  // 0 the back (+x), pi the face
            const float from = capEdge(style, lon);
            const float s = 1.0f - (1.0f - from) * float(j) / float(m);
            const float la = std::asin(std::clamp(s, -1.0f, 1.0f));
            const float k = grow * (style == HAIR_HELMET ? 1.05f : 1.0f);
            v.push_back(b.vertex({c[0] + rx * k * std::cos(la) * std::cos(lon), c[1] + ry * k * std::sin(la),
                                  c[2] + rz * k * std::cos(la) * std::sin(lon)}));
        }
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) {
            const int i1 = (i + 1) % n;
            b.quad(v[size_t(j * n + i)], v[size_t(j * n + i1)], v[size_t((j + 1) * n + i1)], v[size_t((j + 1) * n + i)],
                   c);
        }
    const Vec3 top{c[0], c[1] + ry * grow * 1.02f, c[2]};
    const int t = b.vertex(top);
    for (int i = 0; i < n; ++i) b.tri(v[size_t(m * n + i)], v[size_t(m * n + (i + 1) % n)], t, c);
    // Bottom rim of the cap closed by a fan inside (seen from below).
    const Vec3 up{c[0], c[1] + ry * 0.5f, c[2]};
    const int rim = b.vertex({c[0] + rx * 0.2f, c[1] - ry * 0.1f, c[2]});
    for (int i = 0; i < n; ++i) b.tri(v[size_t(i)], v[size_t((i + 1) % n)], rim, up);
    capEnd = b.part.vertexIndex.size();

    const float top1 = c[1] + ry * grow;
    switch (style) {
    case HAIR_FLAME:
        for (int k = 0; k < 5; ++k) {
            const float z = (float(k) - 2.0f) * rz * 0.4f;
            spike(b, {c[0] + rx * 0.1f, top1 - 0.5f, z}, {1.8f + 0.3f * float(k % 2), 2.1f - 0.25f * std::fabs(float(k) - 2.0f), z * 0.6f},
                  0.7f, 5);
        }
        break;
    case HAIR_SWEPT:
        spike(b, {c[0] + rx * 0.6f, top1 - 0.6f, 0}, {2.2f, -0.2f, 0}, 0.8f, 6);
        break;
    case HAIR_CREW:
        column(b, c[0] + rx * 0.1f, c[2], {{top1 + 0.25f, rx * 0.85f, rz * 0.85f}, {top1 - 0.6f, rx * 1.0f, rz * 1.0f}},
               10, true, false);
        break;
    case HAIR_HORNS:
        for (int s = -1; s <= 1; s += 2)
            strand(b, {{c[0], top1 - 0.5f, float(s) * rz * 0.6f}, {c[0] + 1.2f, top1 + 0.6f, float(s) * rz * 0.9f},
                       {c[0] + 2.4f, top1 + 0.9f, float(s) * rz * 1.0f}},
                   0.45f, 0.08f, 5);
        break;
    case HAIR_LONG:
        strand(b, {{c[0] + rx * 0.8f, c[1], 0}, {c[0] + rx * 1.15f, c[1] - ry * 1.5f, 0}, {c[0] + rx * 1.3f, c[1] - ry * 2.9f, 0}},
               rz * 1.1f, rz * 0.75f, 8);
        break;
    case HAIR_MANE:
        strand(b, {{c[0] + rx * 0.7f, c[1] + ry * 0.3f, 0}, {c[0] + rx * 1.2f, c[1] - ry * 1.4f, 0},
                   {c[0] + rx * 1.4f, c[1] - ry * 3.2f, 0}},
               rz * 1.05f, rz * 0.7f, 8);
        break;
    case HAIR_HELMET:
        spike(b, {c[0] + rx * 0.3f, top1 - 0.3f, rz * 0.6f}, {0.6f, 2.2f, 0.3f}, 0.2f, 4);
        column(b, c[0], c[2], {{c[1] + 0.2f, rx * 1.18f, rz * 1.18f}, {c[1] - 0.2f, rx * 1.18f, rz * 1.18f}}, 12, false,
               false);
        break;
    case HAIR_HIME:
        strand(b, {{c[0] + rx * 0.7f, c[1] + ry * 0.2f, 0}, {c[0] + rx * 0.95f, c[1] - ry * 1.6f, 0},
                   {c[0] + rx * 0.95f, c[1] - ry * 2.8f, 0}},
               rz * 1.2f, rz * 1.1f, 8);
        break;
    case HAIR_BUNS:
        for (int s = -1; s <= 1; s += 2) ellipsoid(b, {c[0] + rx * 0.2f, top1 - 0.2f, float(s) * rz * 0.85f}, 0.8f, 0.8f, 0.8f, 8, 5);
        break;
    case HAIR_WAVE:
        for (int k = 0; k < 4; ++k)
            spike(b, {c[0] - rx * 0.3f + rx * 0.45f * float(k), top1 - 0.4f, 0}, {1.0f, 1.3f - 0.2f * float(k), 0},
                  rz * 0.55f, 6);
        break;
    case HAIR_TAIL:
        strand(b, {{c[0] + rx * 0.7f, top1 - 0.3f, 0}, {c[0] + rx * 1.7f, c[1], 0}, {c[0] + rx * 1.9f, c[1] - ry * 3.0f, 0}},
               0.9f, 0.35f, 6);
        break;
    default:
        break;
    }
}

void headMesh(Body& b, const Rig& g, const RigPart& q) {
    const float y0 = 0.8f;
    const float rx = half(q, 0), rz = half(q, 2), ry = (q.hi[1] - y0) * 0.5f;
    const Vec3 c{mid(q, 0) + 0.1f, y0 + ry, mid(q, 2)};
    const int16_t skin = int16_t(1 + COL_SKIN);
    b.color = skin;
    // The neck.
    column(b, 0, 0, {{y0 + 0.4f, 0.65f, 0.6f}, {-0.2f, 0.75f, 0.7f}}, 6, false, false);
    // The skull: rings from the crown down to the chin, the jaw narrower and
    // forward, the nose a point in the middle of the face.
    const int n = 12, m = 7;
    std::vector<int> v;
    std::vector<Vec3> pos;
    // Skull corners well inside the hair cap (which wraps the skull 1.1 times
    // larger): a triangle with all three there is never seen and is left out.
    const HairStyle style = hairOf(g);
    std::vector<bool> capped;
    auto underCap = [&](float sl, float lon) { return style != HAIR_NONE && sl > capEdge(style, lon) + 0.25f; };
    for (int j = 1; j < m; ++j) {
        const float la = kPi / 2 - kPi * float(j) / float(m);
        const float sl = std::sin(la), cl = std::cos(la);
        const float jaw = sl < 0 ? 1.0f + 0.35f * sl : 1.0f;  // narrower toward the chin
        for (int i = 0; i < n; ++i) {
            const float lon = 2.0f * kPi * float(i) / float(n);
            float x = rx * cl * std::cos(lon), z = rz * cl * jaw * std::sin(lon);
            if (sl < 0 && std::cos(lon) < 0) x *= 1.0f - 0.12f * sl;  // the chin forward
            Vec3 p{c[0] + x, c[1] + ry * sl * (sl < 0 ? 1.1f : 1.0f), c[2] + z};
            pos.push_back(p);
            v.push_back(b.vertex(p));
            capped.push_back(underCap(sl, lon));
        }
    }
    const int crown = b.vertex({c[0], c[1] + ry, c[2]});
    const int chin = b.vertex({c[0] - rx * 0.25f, c[1] - ry * 1.08f, c[2]});
    capped.push_back(underCap(1.0f, 0.0f));  // the crown
    capped.push_back(false);                 // the chin
    auto hidden = [&](int a, int bb, int cc) {
        const int first = v.front();  // the skull's corners follow each other from here
        return capped[size_t(a - first)] && capped[size_t(bb - first)] && capped[size_t(cc - first)];
    };
    // Triangles facing the front get the face picture.
    const int16_t face = int16_t(g.faceTexture);
    auto faceUv = [&](const Vec3& p) {
        return Vec2{std::clamp((p[2] - c[2]) / (rz * 1.6f) * 256.0f + 128.0f, 0.0f, 256.0f),
                    std::clamp((c[1] + ry * 0.95f - p[1]) / (ry * 1.95f) * 256.0f, 0.0f, 256.0f)};
    };
    auto add = [&](int a, int bb, int cc) {
        if (hidden(a, bb, cc)) return;
        const size_t t = b.part.vertexIndex.size();
        b.tri(a, bb, cc, c);
        const Index3& tri = b.part.vertexIndex[t];
        Vec3 cen{0, 0, 0};
        for (int k = 0; k < 3; ++k) cen = add3(cen, scale3(b.part.vertices[size_t(tri[size_t(k)])], 1.0f / 3.0f));
        const Vec3 d = sub3(cen, c);
        const bool front = d[0] < -0.45f * rx && std::fabs(d[2]) < rz * 0.8f && d[1] > -ry * 1.05f && d[1] < ry * 0.9f;
        b.part.uvIndex.resize(t + 1, Index3{-1, -1, -1});
        if (front) {
            b.part.textureIndex[t] = face;
            Index3 uv{};
            for (int k = 0; k < 3; ++k) {
                b.part.uvs.push_back(faceUv(b.part.vertices[size_t(tri[size_t(k)])]));
                uv[size_t(k)] = int16_t(b.part.uvs.size() - 1);
            }
            b.part.uvIndex[t] = uv;
        }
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
    // The nose: a small wedge on the face.
    {
        const float nx = c[0] - rx * 1.0f, ny = c[1] - ry * 0.25f;
        const int tip = b.vertex({nx - 0.35f, ny - 0.15f, c[2]});
        const int l = b.vertex({nx + 0.05f, ny - 0.3f, c[2] - 0.22f}), r = b.vertex({nx + 0.05f, ny - 0.3f, c[2] + 0.22f});
        const int top = b.vertex({nx + 0.05f, ny + 0.45f, c[2]});
        const Vec3 in{nx + 0.5f, ny, c[2]};
        for (auto [a, bb, cc] : {std::tuple{tip, l, top}, std::tuple{tip, top, r}, std::tuple{tip, l, r}}) {
            const size_t t = b.part.vertexIndex.size();
            b.tri(a, bb, cc, in);
            b.part.textureIndex[t] = face;
            Index3 uv{};
            for (int k = 0; k < 3; ++k) {
                b.part.uvs.push_back(faceUv(b.part.vertices[size_t(b.part.vertexIndex[t][size_t(k)])]));
                uv[size_t(k)] = int16_t(b.part.uvs.size() - 1);
            }
            b.part.uvIndex.push_back(uv);
        }
    }
    // The ears.
    if (g.fighter != 8)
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
                for (int k = 0; k < 3; ++k) {
                    const Vec3& p = b.part.vertices[size_t(b.part.vertexIndex[t][size_t(k)])];
                    b.part.uvs.push_back({(p[2] - za) / (zb - za) * 256.0f, (yb - p[1]) / (yb - ya) * 256.0f});
                    uv[size_t(k)] = int16_t(b.part.uvs.size() - 1);
                }
                b.part.uvIndex.push_back(uv);
            }
    }
    b.color = int16_t(1 + COL_HAIR);
    if (hairOf(g) == HAIR_HELMET) b.color = int16_t(1 + COL_MAIN);
    const size_t hairStart = b.part.vertexIndex.size();
    size_t capEnd = hairStart;
    hairMesh(b, g, c, rx, ry, rz, capEnd);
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
        headMesh(b, g, q);
        return true;
    case 5:
        if (g.fighter == 5) return false;  // Lirel's skirt: its vertices are named
        hipMesh(b, g, p);
        return true;
    case 8:
    case 11:
        handMesh(b, q, p);
        return true;
    case 14:
    case 17:
        bootMesh(b, q);
        return true;
    case 18:
    case 20:
        openHandMesh(b, q, p, false);
        return true;
    case 19:
    case 21:
        openHandMesh(b, q, p, true);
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
