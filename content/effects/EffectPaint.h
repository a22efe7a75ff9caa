// What the effect pictures share: the texel, the palette of three colours, the
// painted image, the small maths of the painters (noise, distances, the
// palette's ramp and glow) and the point a painter is asked about. Every
// picture is a function of that point, in the families of content/effects/.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/ContentShared.h"

namespace content::fx {

constexpr int kTex = 256;

struct Colour {
    float r, g, b;
};
struct Palette {
    Colour core, mid, edge;
};
struct Texel {
    float r = 0, g = 0, b = 0, a = 0;
};

// ---- small maths ----------------------------------------------------------------------

inline float clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
inline float smooth(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
inline float mixf(float a, float b, float t) { return a + (b - a) * t; }
inline Colour mixc(const Colour& a, const Colour& b, float t) {
    return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t)};
}

inline uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
inline float rnd(uint32_t seed, uint32_t i) { return float(hash(seed * 0x9e3779b9u + i) & 0xffffff) / float(0x1000000); }

// Lattice values: a fixed table of 256 x 256 random values, entered at a place
// the seed chooses.
struct LatticeTable {
    float v[256 * 256];
    LatticeTable() {
        for (uint32_t i = 0; i < 256 * 256; ++i) v[i] = float(hash(i * 0x8da6b343u + 0x2545f491u) & 0xffff) / 65535.0f;
    }
};
inline const LatticeTable& latticeTable() {
    static const LatticeTable table;
    return table;
}
inline float lattice(int x, int y, uint32_t seed) {
    const uint32_t sx = seed & 0xff, sy = (seed >> 8) & 0xff;
    return latticeTable().v[((uint32_t(y) + sy) & 0xff) * 256 + ((uint32_t(x) + sx) & 0xff)];
}
inline float noise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return mixf(mixf(a, b, tx), mixf(c, d, tx), ty);
}
inline float fbm(float x, float y, uint32_t seed, int octaves = 4) {
    float v = 0.0f, amp = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        v += noise(x, y, seed + uint32_t(o) * 101u) * amp;
        total += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return v / total;
}

// Distance from p to the segment a-b.
inline float segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
    t = clamp01(t);
    const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Angle difference folded into -pi..pi.
inline float angleDiff(float a, float b) {
    float d = std::fmod(a - b, 2.0f * kPi);
    if (d > kPi) d -= 2.0f * kPi;
    if (d < -kPi) d += 2.0f * kPi;
    return d;
}

// The palette's ramp: 0 edge, 0.5 middle, 1 core.
inline Colour ramp(const Palette& p, float k) {
    k = clamp01(k);
    return k < 0.5f ? mixc(p.edge, p.mid, k * 2.0f) : mixc(p.mid, p.core, (k - 0.5f) * 2.0f);
}

// A glowing texel of intensity i: colour from the ramp, alpha following it.
inline Texel glow(const Palette& p, float i, float alphaScale = 1.0f) {
    i = clamp01(i);
    // Only the brightest part reaches the core colour; the body keeps the middle.
    const Colour c = ramp(p, i * std::sqrt(i));
    return {c.r, c.g, c.b, clamp01(i * 1.25f) * alphaScale};
}

inline Texel tinted(const Colour& c, float a) { return {c.r, c.g, c.b, clamp01(a)}; }

// ---- the pictures -------------------------------------------------------------------------

struct Ctx {
    float x, y;      // -1..1, y up
    float r, a;      // polar
    float t;         // 0..1 along the row's pictures (looping rows: the phase)
    int picture, pictures;
    uint32_t seed;   // per row
    const Palette* pal;
};

// A crescent's signed distance (inside where negative): the disc of radius
// outerR less a disc of radius innerR shifted right by shift, swaying with time.
inline float crescentSdf(const Ctx& c, float outerR, float shift, float innerR) {
    const float wave = 0.04f * std::sin(2.0f * kPi * c.t);
    const float ix = c.x - shift - wave, iy = c.y;
    return std::max(c.r - outerR, innerR - std::sqrt(ix * ix + iy * iy));
}

struct Image {
    std::vector<Texel> px = std::vector<Texel>(size_t(kTex * kTex));
    Texel& at(int x, int y) { return px[size_t(y * kTex + x)]; }
};

// ---- the painters, by family ---------------------------------------------------------

// light (LightLooks.cpp)
Texel paintGlow(const Ctx& c);
Texel paintOrb(const Ctx& c);
Texel paintFlare(const Ctx& c);
Texel paintSpark(const Ctx& c);
Texel paintRing(const Ctx& c);
Texel paintRipple(const Ctx& c);
Texel paintStreak(const Ctx& c);
Texel paintBolt(const Ctx& c);
Texel paintSigil(const Ctx& c);
Texel paintGlyph(const Ctx& c);
Texel paintCode(const Ctx& c);
Texel paintNote(const Ctx& c);
Texel paintNoise(const Ctx& c);
Texel paintBeam(const Ctx& c);
Texel paintDot(const Ctx& c);
Texel paintArrow(const Ctx& c);
Texel paintCross(const Ctx& c);
Texel paintColumn(const Ctx& c);
Texel paintPetal(const Ctx& c);
Texel paintPlasma(const Ctx& c);
Texel paintSun(const Ctx& c);
Texel paintArc(const Ctx& c);
Texel paintLance(const Ctx& c);
Texel paintSword(const Ctx& c);
Texel paintBow(const Ctx& c);
Texel paintResonance(const Ctx& c);
Texel paintFieldFan(const Ctx& c);

// fire (FireLooks.cpp)
Texel flameAt(const Ctx& c, float baseY, float height, float width);
Texel paintFlame(const Ctx& c);
Texel paintTriangle(const Ctx& c);
Texel paintFireball(const Ctx& c);
Texel paintExplosion(const Ctx& c);
Texel paintBlast(const Ctx& c);
Texel paintSmoke(const Ctx& c);
Texel paintCone(const Ctx& c);
Texel paintMuzzle(const Ctx& c);
Texel paintExhaust(const Ctx& c);
Texel paintRocketFlame(const Ctx& c);
Texel paintFireRing(const Ctx& c);
Texel paintBlaze(const Ctx& c);
Texel paintHandFire(const Ctx& c);
Texel paintFireSpark(const Ctx& c);
Texel paintNovaFire(const Ctx& c);

// ice and water (IceWaterLooks.cpp)
Texel paintCrystal(const Ctx& c);
Texel paintBubble(const Ctx& c);
Texel paintWaterBlade(const Ctx& c);
Texel paintWater(const Ctx& c);
Texel paintDrops(const Ctx& c);
Texel paintIceShard(const Ctx& c);
Texel paintIceBlock(const Ctx& c);
Texel paintIceOrb(const Ctx& c);

// wind (WindLooks.cpp)
Texel paintBlade(const Ctx& c);
Texel paintWind(const Ctx& c);
Texel paintVortex(const Ctx& c);
Texel paintWindBlade(const Ctx& c);
Texel paintGale(const Ctx& c);
Texel paintLeaf(const Ctx& c);

// darkness (DarkLooks.cpp)
Texel paintDarkSphere(const Ctx& c);
Texel paintDarkSparks(const Ctx& c);
Texel paintDisc(const Ctx& c);
Texel paintShadyCloud(const Ctx& c);
Texel paintDagger(const Ctx& c);
Texel paintGravityWell(const Ctx& c);
Texel paintDarkAura(const Ctx& c);
Texel paintSoulWisp(const Ctx& c);

// time (TimeLooks.cpp)
Texel paintTimeMist(const Ctx& c);
Texel paintClock(const Ctx& c);
Texel paintDial(const Ctx& c);
Texel paintShudder(const Ctx& c);
Texel paintScent(const Ctx& c);
Texel paintAfterimage(const Ctx& c);

// things (CharmLooks.cpp)
Texel paintTalisman(const Ctx& c);
Texel paintSpiritBead(const Ctx& c);
Texel paintPrayerBead(const Ctx& c);
Texel paintKey(const Ctx& c);
Texel paintFairy(const Ctx& c);
Texel paintShell(const Ctx& c);

// Whole textures (EffectTextures.cpp): Solen's ice block at stage 0..4 and
// Zhal's backdrops (amber: slow motion, else stopped time).
Image iceBlock(int stage);
Image backdrop(bool amber);

}  // namespace content::fx
