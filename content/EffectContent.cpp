// The effect texture scenes, painted from code.
//
// Every picture is a function of the point (x, y) in -1..1 (y up: the smaller v
// of a frame is the sprite's bottom edge), its place in the row's run of
// pictures (t from 0 to 1) and a seed: a soft glow, a star of sparks, a ring, a
// flame, a puff of smoke, a streak of light, a bolt... in a palette of three
// colours (core, middle, edge). Rows of two or four mirrored layers get the half
// or quarter that the mirrors complete: the picture's centre then lies on the
// frame's inner edge or corner. Colours are 4-bit with alpha (ARGB 4444),
// ordered-dithered from floats.
#include "content/EffectContent.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <thread>

#include "effect/Effect.h"
#include "effect/effinfoData.h"
#include "effect/effstageData.h"

namespace content {

namespace {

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

// ---- palettes -------------------------------------------------------------------------

enum PaletteId : int8_t {
    P_OWN = -1,  // the table's own
    P_WHITE,
    P_GOLD,
    P_FIRE,
    P_SHIELD,
    P_SMOKE,
    P_NIGHT,
    P_SCENT,
};

constexpr Palette kNamed[] = {
    {{1.0f, 1.0f, 1.0f}, {0.85f, 0.9f, 1.0f}, {0.45f, 0.55f, 0.9f}},   // white
    {{1.0f, 1.0f, 0.9f}, {1.0f, 0.85f, 0.45f}, {0.9f, 0.45f, 0.1f}},   // gold
    {{1.0f, 0.95f, 0.75f}, {1.0f, 0.55f, 0.12f}, {0.75f, 0.12f, 0.03f}},  // fire
    {{0.9f, 1.0f, 1.0f}, {0.4f, 0.8f, 1.0f}, {0.1f, 0.3f, 0.95f}},     // shield
    {{0.85f, 0.85f, 0.85f}, {0.6f, 0.58f, 0.55f}, {0.3f, 0.28f, 0.27f}},  // smoke
    {{1.0f, 0.9f, 0.7f}, {0.9f, 0.7f, 0.45f}, {0.5f, 0.35f, 0.6f}},    // night lights
    {{1.0f, 0.85f, 1.0f}, {0.7f, 0.35f, 0.95f}, {0.35f, 0.1f, 0.55f}},  // violet scent
};

// Per fighter: plain costume, then the second effect file's costume (and
// Ondrei's third form).
constexpr Palette kFighter[13][3] = {
    // Ravo: fire
    {{{1.0f, 0.95f, 0.7f}, {1.0f, 0.55f, 0.1f}, {0.8f, 0.1f, 0.02f}}},
    // Solen: ice
    {{{0.9f, 1.0f, 1.0f}, {0.45f, 0.8f, 1.0f}, {0.1f, 0.3f, 0.9f}}},
    // Dorak: lightning
    {{{1.0f, 1.0f, 0.9f}, {1.0f, 0.9f, 0.3f}, {0.4f, 0.6f, 1.0f}}},
    // Tamuron: blue spirit fire; golden in the second costume
    {{{0.85f, 0.95f, 1.0f}, {0.3f, 0.6f, 1.0f}, {0.35f, 0.1f, 0.8f}},
     {{1.0f, 0.95f, 0.8f}, {0.95f, 0.6f, 0.2f}, {0.5f, 0.15f, 0.5f}}},
    // Vorlash: gravity violet; ember red
    {{{1.0f, 0.85f, 1.0f}, {0.7f, 0.3f, 1.0f}, {0.3f, 0.05f, 0.5f}},
     {{1.0f, 0.9f, 0.8f}, {1.0f, 0.4f, 0.25f}, {0.5f, 0.08f, 0.1f}}},
    // Lirel: wind green; gold and sky
    {{{0.95f, 1.0f, 0.9f}, {0.5f, 1.0f, 0.55f}, {0.1f, 0.55f, 0.3f}},
     {{1.0f, 1.0f, 0.85f}, {1.0f, 0.85f, 0.4f}, {0.25f, 0.55f, 0.85f}}},
    // Ondrei: golden light; silver blue; rose
    {{{1.0f, 1.0f, 0.95f}, {1.0f, 0.9f, 0.45f}, {0.85f, 0.55f, 0.1f}},
     {{1.0f, 1.0f, 1.0f}, {0.75f, 0.85f, 1.0f}, {0.3f, 0.4f, 0.9f}},
     {{1.0f, 0.95f, 0.95f}, {1.0f, 0.6f, 0.75f}, {0.7f, 0.2f, 0.45f}}},
    // Zhal: time blue
    {{{1.0f, 1.0f, 1.0f}, {0.6f, 0.65f, 1.0f}, {0.25f, 0.25f, 0.65f}}},
    // Brond: plasma orange and steel
    {{{1.0f, 0.95f, 0.8f}, {1.0f, 0.6f, 0.15f}, {0.45f, 0.55f, 0.7f}}},
    // Ikarumi: darkness crimson; silver
    {{{1.0f, 0.7f, 0.85f}, {0.65f, 0.1f, 0.45f}, {0.3f, 0.05f, 0.35f}},
     {{0.95f, 0.95f, 1.0f}, {0.6f, 0.6f, 0.75f}, {0.25f, 0.2f, 0.4f}}},
    // Nessa: fairy pink; mint
    {{{1.0f, 0.95f, 1.0f}, {1.0f, 0.55f, 0.85f}, {0.6f, 0.35f, 0.95f}},
     {{0.95f, 1.0f, 0.95f}, {0.5f, 1.0f, 0.7f}, {0.3f, 0.6f, 0.9f}}},
    // Fenro: water blue; aqua
    {{{0.9f, 1.0f, 1.0f}, {0.3f, 0.75f, 1.0f}, {0.05f, 0.25f, 0.75f}},
     {{1.0f, 1.0f, 1.0f}, {0.55f, 0.95f, 0.95f}, {0.1f, 0.45f, 0.6f}}},
    // Ylvane: crimson flame
    {{{1.0f, 0.9f, 0.7f}, {1.0f, 0.3f, 0.15f}, {0.55f, 0.02f, 0.08f}}},
};

// ---- styles -----------------------------------------------------------------------

enum Style : uint8_t {
    S_GLOW, S_ORB, S_FLARE, S_SPARK, S_RING, S_RIPPLE, S_FLAME, S_FIREBALL, S_EXPLOSION, S_SMOKE,
    S_STREAK, S_BOLT, S_CRYSTAL, S_BUBBLE, S_BLADE, S_SIGIL, S_GLYPH, S_TALISMAN, S_NOTE, S_LEAF,
    S_CLOCK, S_DISC, S_NOISE, S_BEAM, S_DOT, S_CONE, S_SHELL, S_DAGGER, S_KEY, S_WATER, S_DROPS,
    S_ARROW, S_CROSS, S_WIND, S_VORTEX, S_COLUMN, S_PETAL, S_PLASMA, S_SUN, S_TRIANGLE, S_ARC, S_LANCE,
    S_SWORD, S_ICE_SHARD, S_ICE_ORB, S_WIND_BLADE, S_MUZZLE,
    S_DARK_SPHERE, S_DARK_SPARKS, S_BOW, S_EXHAUST, S_FIRE_RING, S_SCENT,
    S_RESONANCE, S_FAIRY, S_DIAL, S_SHUDDER, S_SPIRIT_BEAD, S_GALE, S_AFTERIMAGE, S_BLAZE,
    S_TIME_MIST, S_HAND_FIRE, S_PRAYER_BEAD, S_WATER_BLADE, S_CODE, S_ICE_BLOCK, S_FIRE_SPARK, S_NOVA_FIRE,
    S_SHADY_CLOUD, S_ROCKET_FLAME,
};

struct Look {
    const char* name;
    Style style;
    PaletteId palette;
};

constexpr Look kLooks[] = {
    // common
    {"EF001", S_BUBBLE, P_SHIELD}, {"EF002", S_STREAK, P_WHITE}, {"EF003", S_FLARE, P_GOLD},
    {"EF004", S_STREAK, P_WHITE}, {"EF005", S_GLOW, P_GOLD}, {"EF006", S_RING, P_WHITE},
    {"EF007", S_SPARK, P_GOLD}, {"EF008", S_EXPLOSION, P_FIRE}, {"EF009", S_SPARK, P_SHIELD},
    {"EF010", S_RIPPLE, P_SHIELD}, {"EF011", S_GLOW, P_WHITE}, {"EF012", S_DOT, P_GOLD},
    {"EF013", S_SPARK, P_WHITE}, {"EF014", S_SMOKE, P_SMOKE}, {"EF015", S_RING, P_GOLD},
    {"EF016", S_FLARE, P_WHITE}, {"EF017", S_DOT, P_WHITE}, {"EF018", S_GLOW, P_SHIELD},
    {"EF019", S_RING, P_SHIELD},
    // Ravo
    {"EF101", S_FLAME, P_OWN}, {"EF102", S_HAND_FIRE, P_OWN}, {"EF103", S_FIREBALL, P_OWN},
    {"EF104", S_TRIANGLE, P_OWN}, {"EF105", S_EXPLOSION, P_OWN}, {"EF106", S_FLAME, P_OWN},
    {"EF107", S_GLOW, P_OWN}, {"EF113", S_CONE, P_OWN},
    // Solen
    {"EF201", S_CRYSTAL, P_OWN}, {"EF202", S_ICE_BLOCK, P_OWN}, {"EF205", S_CRYSTAL, P_OWN}, {"EF206", S_ICE_SHARD, P_OWN},
    {"EF208", S_ICE_ORB, P_OWN}, {"EF210", S_FLARE, P_WHITE}, {"EF223", S_SPARK, P_OWN}, {"EF224", S_SMOKE, P_OWN},
    // Dorak
    {"EF301", S_BOLT, P_OWN}, {"EF302", S_FLARE, P_OWN}, {"EF303", S_PLASMA, P_OWN}, {"EF304", S_BOLT, P_OWN},
    {"EF305", S_LANCE, P_OWN}, {"EF306", S_SWORD, P_OWN}, {"EF308", S_RING, P_OWN}, {"EF309", S_ARC, P_OWN},
    {"EF310", S_STREAK, P_OWN}, {"EF311", S_GLOW, P_OWN}, {"EF312", S_BOLT, P_OWN}, {"EF313", S_FLARE, P_OWN},
    // Tamuron
    {"EF401", S_FLAME, P_OWN}, {"EF403", S_GLYPH, P_OWN}, {"EF404", S_SPIRIT_BEAD, P_OWN}, {"EF405", S_TALISMAN, P_OWN},
    {"EF411", S_PRAYER_BEAD, P_OWN}, {"EF412", S_FIREBALL, P_OWN}, {"EF413", S_GLYPH, P_OWN}, {"EF415", S_SIGIL, P_OWN},
    {"EF416", S_BOLT, P_OWN}, {"EF422", S_RING, P_OWN}, {"EF423", S_COLUMN, P_OWN}, {"EF424", S_EXPLOSION, P_OWN},
    {"EF425", S_FLAME, P_OWN},
    // Vorlash
    // EF501 the field's core, its rings and the hammer's heads; EF502 the rocks'
    // burst and crush glow; EF509 the field's halo; EF513 forked lightning (the
    // hammer's bolts, the lightning eruptions); EF519 the impact flash; EF520
    // rock debris and sparks.
    {"EF501", S_DARK_SPHERE, P_OWN}, {"EF502", S_EXPLOSION, P_OWN}, {"EF503", S_DARK_SPARKS, P_OWN},
    {"EF504", S_DARK_SPHERE, P_OWN}, {"EF507", S_ORB, P_OWN}, {"EF509", S_GLOW, P_OWN}, {"EF513", S_BOLT, P_OWN},
    {"EF514", S_SPARK, P_OWN}, {"EF515", S_RING, P_OWN}, {"EF516", S_STREAK, P_OWN}, {"EF517", S_BOLT, P_OWN},
    {"EF518", S_FLARE, P_OWN}, {"EF519", S_FLARE, P_OWN}, {"EF520", S_SPARK, P_OWN},
    // Lirel
    {"EF601", S_BLADE, P_OWN}, {"EF602", S_GLOW, P_OWN}, {"EF603", S_STREAK, P_OWN}, {"EF604", S_WIND, P_OWN},
    {"EF607", S_GLOW, P_OWN}, {"EF608", S_WIND_BLADE, P_OWN}, {"EF611", S_VORTEX, P_OWN}, {"EF616", S_SPARK, P_OWN},
    {"EF622", S_LEAF, P_OWN},
    // Ondrei
    {"EF701", S_FLARE, P_OWN}, {"EF702", S_GLOW, P_OWN}, {"EF703", S_CROSS, P_OWN}, {"EF704", S_ORB, P_OWN},
    {"EF705", S_FLARE, P_OWN}, {"EF708", S_ARROW, P_OWN}, {"EF709", S_BEAM, P_OWN}, {"EF710", S_BOW, P_OWN},
    {"EF715", S_DOT, P_OWN}, {"EF716", S_SPARK, P_OWN},
    // Zhal
    {"EF801", S_CLOCK, P_OWN}, {"EF802", S_TIME_MIST, P_OWN}, {"EF803", S_SPARK, P_OWN}, {"EF804", S_RING, P_OWN},
    {"EF805", S_GLOW, P_OWN}, {"EF806", S_CLOCK, P_OWN}, {"EF807", S_DIAL, P_OWN}, {"EF813", S_SHUDDER, P_GOLD},
    // Brond
    {"EF901", S_PLASMA, P_OWN}, {"EF902", S_PLASMA, P_OWN}, {"EF903", S_EXPLOSION, P_FIRE},
    {"EF904", S_SMOKE, P_SMOKE}, {"EF905", S_SHELL, P_GOLD}, {"EF906", S_SPARK, P_OWN}, {"EF909", S_PLASMA, P_OWN},
    {"EF910", S_ORB, P_OWN}, {"EF913", S_EXHAUST, P_FIRE}, {"EF914", S_SPARK, P_OWN}, {"EF915", S_SMOKE, P_OWN},
    {"EF921", S_DOT, P_OWN},
    // Ikarumi
    {"EFA02", S_DARK_SPHERE, P_OWN}, {"EFA04", S_DAGGER, P_OWN}, {"EFA05", S_ORB, P_OWN}, {"EFA06", S_BLADE, P_OWN},
    {"EFA08", S_GLOW, P_OWN}, {"EFA09", S_SMOKE, P_OWN}, {"EFA12", S_DISC, P_OWN}, {"EFA13", S_RING, P_OWN},
    {"EFA15", S_DARK_SPARKS, P_OWN}, {"EFA16", S_GLOW, P_OWN}, {"EFA18", S_BOLT, P_OWN}, {"EFA19", S_FLARE, P_OWN},
    {"EFA20", S_EXPLOSION, P_OWN},
    // Nessa
    {"EFB01", S_NOTE, P_OWN}, {"EFB02", S_NOTE, P_OWN}, {"EFB03", S_RIPPLE, P_OWN}, {"EFB04", S_RING, P_OWN},
    {"EFB05", S_DOT, P_OWN}, {"EFB06", S_DOT, P_OWN}, {"EFB08", S_DOT, P_OWN}, {"EFB14", S_KEY, P_OWN},
    {"EFB15", S_RESONANCE, P_OWN}, {"EFB16", S_CODE, P_OWN}, {"EFB17", S_FAIRY, P_OWN}, {"EFB18", S_GLOW, P_OWN},
    {"EFB20", S_NOISE, P_OWN},
    // Fenro
    {"EFC01", S_DROPS, P_OWN}, {"EFC03", S_DROPS, P_OWN}, {"EFC04", S_WATER_BLADE, P_OWN}, {"EFC05", S_WATER, P_OWN},
    {"EFC06", S_WATER, P_OWN}, {"EFC12", S_RIPPLE, P_OWN}, {"EFC14", S_DROPS, P_OWN}, {"EFC15", S_WATER, P_OWN},
    {"EFC24", S_DROPS, P_OWN}, {"EFC26", S_DROPS, P_OWN}, {"EFC28", S_SMOKE, P_OWN},
    // Ylvane
    {"EFD01", S_FIRE_SPARK, P_OWN}, {"EFD02", S_FIREBALL, P_OWN}, {"EFD03", S_FIRE_RING, P_OWN}, {"EFD04", S_DOT, P_OWN},
    {"EFD05", S_FLAME, P_OWN}, {"EFD06", S_FIREBALL, P_OWN}, {"EFD07", S_SPARK, P_OWN}, {"EFD08", S_GLOW, P_OWN},
    {"EFD09", S_GLOW, P_OWN},
    // the stages
    {"BE201", S_GLOW, P_NIGHT}, {"BE301", S_GLOW, P_GOLD}, {"BE302", S_SMOKE, P_SMOKE}, {"BE501", S_FLAME, P_FIRE},
    {"BE502", S_FLARE, P_WHITE}, {"BE503", S_FLARE, P_GOLD}, {"BE504", S_FLARE, P_SHIELD}, {"BE601", S_SUN, P_GOLD},
    {"BE901", S_GLOW, P_WHITE}, {"BEC01", S_GLOW, P_NIGHT}, {"BED01", S_GLOW, P_NIGHT},
};

// Single frames painted otherwise than their row: a row whose move holds one
// frame shows that frame as something of its own.
struct CellLook {
    const char* name;
    int frame;
    Style style;
    PaletteId palette;
};
constexpr CellLook kCellLooks[] = {
    // The scent cloud holds EF806's last cell (its index 16): a violet haze, not a clock hand.
    {"EF806", 7, S_SCENT, P_SCENT},
};

// The looks of a move's own run of pictures in a row others share (its frames
// drawn larger, `grownFrom` in the row): painted as a row of their own.
struct RunLook {
    const char* name;
    Style style;
    PaletteId palette;
};
constexpr RunLook kRunLooks[] = {
    {"EF608", S_GALE, P_OWN},         // the earth gale's gusts
    {"EF802", S_AFTERIMAGE, P_OWN},   // the destiny's after-images
    {"EFD01", S_BLAZE, P_FIRE},       // the flame chaser's blaze
    {"EF102", S_NOVA_FIRE, P_OWN},    // the nova stance's flame
    {"EFA12", S_SHADY_CLOUD, P_OWN},  // the shady cloud
    {"EF913", S_ROCKET_FLAME, P_FIRE},  // the boost arm's rocket flame
};

// ---- small maths ----------------------------------------------------------------------

float clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
float smooth(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
float mixf(float a, float b, float t) { return a + (b - a) * t; }
Colour mixc(const Colour& a, const Colour& b, float t) {
    return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t)};
}

uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
float rnd(uint32_t seed, uint32_t i) { return float(hash(seed * 0x9e3779b9u + i) & 0xffffff) / float(0x1000000); }

// Lattice values: a fixed table of 256 x 256 random values, entered at a place
// the seed chooses.
struct LatticeTable {
    float v[256 * 256];
    LatticeTable() {
        for (uint32_t i = 0; i < 256 * 256; ++i) v[i] = float(hash(i * 0x8da6b343u + 0x2545f491u) & 0xffff) / 65535.0f;
    }
};
const LatticeTable& latticeTable() {
    static const LatticeTable table;
    return table;
}
float lattice(int x, int y, uint32_t seed) {
    const uint32_t sx = seed & 0xff, sy = (seed >> 8) & 0xff;
    return latticeTable().v[((uint32_t(y) + sy) & 0xff) * 256 + ((uint32_t(x) + sx) & 0xff)];
}
float noise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return mixf(mixf(a, b, tx), mixf(c, d, tx), ty);
}
float fbm(float x, float y, uint32_t seed, int octaves = 4) {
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
float segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
    t = clamp01(t);
    const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Angle difference folded into -pi..pi.
float angleDiff(float a, float b) {
    float d = std::fmod(a - b, 2.0f * kPi);
    if (d > kPi) d -= 2.0f * kPi;
    if (d < -kPi) d += 2.0f * kPi;
    return d;
}

// The palette's ramp: 0 edge, 0.5 middle, 1 core.
Colour ramp(const Palette& p, float k) {
    k = clamp01(k);
    return k < 0.5f ? mixc(p.edge, p.mid, k * 2.0f) : mixc(p.mid, p.core, (k - 0.5f) * 2.0f);
}

// A glowing texel of intensity i: colour from the ramp, alpha following it.
Texel glow(const Palette& p, float i, float alphaScale = 1.0f) {
    i = clamp01(i);
    // Only the brightest part reaches the core colour; the body keeps the middle.
    const Colour c = ramp(p, i * std::sqrt(i));
    return {c.r, c.g, c.b, clamp01(i * 1.25f) * alphaScale};
}

Texel tinted(const Colour& c, float a) { return {c.r, c.g, c.b, clamp01(a)}; }

// ---- the pictures -------------------------------------------------------------------------

struct Ctx {
    float x, y;      // -1..1, y up
    float r, a;      // polar
    float t;         // 0..1 along the row's pictures (looping rows: the phase)
    int picture, pictures;
    uint32_t seed;   // per row
    const Palette* pal;
};

Texel paintGlow(const Ctx& c) {
    const float pulse = 0.85f + 0.15f * std::sin(2.0f * kPi * c.t);
    const float i = std::exp(-c.r * c.r * 5.0f) * pulse * 0.85f + std::exp(-c.r * c.r * 40.0f) * 0.5f;
    return glow(*c.pal, i);
}

Texel paintOrb(const Ctx& c) {
    const float rot = 2.0f * kPi * c.t;
    const float n = fbm(std::cos(c.a + rot) * c.r * 3.0f + 7.0f, std::sin(c.a + rot) * c.r * 3.0f + 3.0f, c.seed);
    const float body = smooth(0.55f, 0.35f, c.r + (n - 0.5f) * 0.12f);
    const float halo = std::exp(-c.r * c.r * 4.0f) * 0.45f;
    return glow(*c.pal, body * (0.7f + 0.3f * n) + halo + std::exp(-c.r * c.r * 30.0f) * 0.3f);
}

Texel paintFlare(const Ctx& c) {
    const int rays = 4 + int(c.seed % 3);
    const float turn = 2.0f * kPi * c.t / float(rays);
    float ray = 0.0f;
    for (int k = 0; k < rays; ++k) {
        const float d = angleDiff(c.a, turn + 2.0f * kPi * float(k) / float(rays));
        ray += std::exp(-(d * c.r) * (d * c.r) * 600.0f) * std::exp(-c.r * 2.2f);
    }
    const float core = std::exp(-c.r * c.r * 9.0f) * (0.8f + 0.2f * std::sin(2.0f * kPi * c.t));
    return glow(*c.pal, core + ray * 0.9f);
}

Texel paintSpark(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const int rays = 7 + int(c.seed % 4);
    float ray = 0.0f;
    for (int k = 0; k < rays; ++k) {
        const float dir = 2.0f * kPi * (float(k) + rnd(c.seed, uint32_t(k)) * 0.6f) / float(rays);
        const float len = (0.35f + 0.65f * rnd(c.seed, uint32_t(k) + 50u)) * (0.3f + 0.7f * s);
        const float ex = std::cos(dir) * len, ey = std::sin(dir) * len;
        const float d = segment(c.x, c.y, ex * s * 0.5f, ey * s * 0.5f, ex, ey);
        ray += std::exp(-d * d * 900.0f) + 0.35f * std::exp(-d * d * 120.0f);
    }
    const float core = std::exp(-c.r * c.r * 30.0f) * (1.0f - s) * 1.5f;
    return glow(*c.pal, (ray * 0.8f + core) * (1.15f - s));
}

Texel paintRing(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const float radius = 0.2f + 0.65f * s, width = 0.05f + 0.08f * s;
    const float d = (c.r - radius) / width;
    const float wobble = 0.85f + 0.15f * fbm(c.a * 3.0f, s * 4.0f, c.seed, 2);
    const float i = std::exp(-d * d) * wobble * (1.1f - 0.5f * s) + std::exp(-c.r * c.r * 8.0f) * 0.15f * (1.0f - s);
    return glow(*c.pal, i);
}

// Rings of light running out from the middle. Clear between the rings: the
// ripple a wall strike lays over the barrier's face flash hides nothing of the
// flash there (a texel that is not clear writes the depth its polygon has).
Texel paintRipple(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    float i = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float radius = std::fmod(s + float(k) / 3.0f, 1.0f) * 0.85f;
        const float d = (c.r - radius) / 0.045f;
        i += std::exp(-d * d) * (1.0f - radius);
    }
    return i < 0.04f ? Texel{} : glow(*c.pal, i * 1.1f);
}

// A flame rising from near the bottom of the picture: a rounded base, a
// licking tip, and nothing at the picture's border, so that no edge of the
// sprite's square shows however it is blended.
Texel flameAt(const Ctx& c, float baseY, float height, float width) {
    const float h = (c.y - baseY) / height;  // 0 at the base, 1 at the tip
    if (h < -0.3f || h > 1.3f) return {};
    const float n = fbm(c.x * 2.5f, c.y * 2.0f - c.t * 4.0f, c.seed);
    const float sway = (n - 0.5f) * 0.5f * h;
    const float w = width * std::pow(clamp01(1.0f - h), 0.6f) * (0.75f + 0.5f * n) + 0.02f;
    const float across = std::fabs(c.x - sway) / w;
    // Below its widest point the flame closes in a round bowl.
    const float bowl = h < 0.15f ? std::sqrt(across * across + ((0.15f - h) / 0.3f) * ((0.15f - h) / 0.3f)) : across;
    const float window = smooth(1.0f, 0.8f, std::max(std::fabs(c.x), std::fabs(c.y)));
    const float body = smooth(1.0f, 0.2f, bowl) * smooth(1.2f, 0.6f, h + (n - 0.5f) * 0.4f) * window;
    const float heat = body * (1.0f - 0.6f * h) + 0.05f;
    return glow(*c.pal, body * heat * 1.05f, body);
}

Texel paintFlame(const Ctx& c) { return flameAt(c, -0.6f, 1.45f, 0.5f); }

// A triangle of fire, point up: its edges burn with flames licking off them,
// and a glow fills it.
Texel paintTriangle(const Ctx& c) {
    constexpr float kR = 0.74f;  // from the centre to a corner
    float edge = 1e9f, reach = -1e9f;
    for (int k = 0; k < 3; ++k) {
        const float a0 = kPi / 2.0f + 2.0f * kPi * float(k) / 3.0f, a1 = a0 + 2.0f * kPi / 3.0f;
        edge = std::fmin(edge, segment(c.x, c.y, kR * std::cos(a0), kR * std::sin(a0), kR * std::cos(a1),
                                       kR * std::sin(a1)));
        const float out = a0 + kPi / 3.0f;  // the edge's outward normal
        reach = std::fmax(reach, c.x * std::cos(out) + c.y * std::sin(out));
    }
    const float inside = smooth(kR * 0.5f, kR * 0.2f, reach);
    const float n = fbm(c.x * 3.0f + std::cos(2.0f * kPi * c.t), c.y * 3.0f - c.t * 4.0f, c.seed);
    const float width = 0.05f + 0.09f * n;
    const float burn = std::exp(-(edge / width) * (edge / width)) * (0.75f + 0.5f * n);
    const float licks = std::exp(-edge * 9.0f) * smooth(0.55f, 0.8f, n) * (1.0f - inside);
    return glow(*c.pal, burn + licks * 0.8f + inside * (0.22f + 0.18f * n));
}

Texel paintFireball(const Ctx& c) {
    const float rot = 2.0f * kPi * c.t;
    const float n = fbm(c.x * 2.2f + std::cos(rot) * 1.5f, c.y * 2.2f + std::sin(rot) * 1.5f, c.seed);
    // The ball fills most of its cell: a small fireball still reads at the
    // fight camera's distance.
    const float edge = 0.8f + (n - 0.5f) * 0.3f;
    const float body = smooth(edge, edge - 0.4f, c.r);
    const float core = std::exp(-c.r * c.r * 6.0f);
    const float halo = std::exp(-c.r * c.r * 1.3f) * 0.42f;
    return glow(*c.pal, body * (0.6f + 0.45f * n) + core * 0.55f + halo);
}

Texel paintExplosion(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const float n = fbm(c.x * 2.5f + s * 2.0f, c.y * 2.5f - s * 1.5f, c.seed);
    const float radius = 0.25f + 0.6f * std::sqrt(s);
    const float body = smooth(radius + 0.1f, radius - 0.3f, c.r + (n - 0.5f) * 0.35f);
    const float heat = clamp01(1.15f - s * 1.1f) * (0.5f + 0.5f * n);
    const float core = std::exp(-c.r * c.r * 14.0f) * clamp01(1.0f - s * 1.6f);
    const float k = body * heat + core;
    // Burnt out: grey smoke takes over.
    const Colour fire = ramp(*c.pal, k * 1.2f);
    const Colour smoke = {0.4f + 0.2f * n, 0.38f + 0.2f * n, 0.36f + 0.2f * n};
    const Colour col = mixc(fire, smoke, clamp01((s - 0.45f) * 1.8f) * (1.0f - core));
    return tinted(col, body * (1.0f - s * 0.65f) + core);
}

Texel paintSmoke(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const float n = fbm(c.x * 2.0f + s, c.y * 2.0f - s * 2.0f, c.seed);
    const float size = 0.45f + 0.4f * s;
    const float puff = smooth(size, size * 0.2f, c.r + (n - 0.5f) * 0.45f);
    const Colour col = mixc(c.pal->edge, c.pal->mid, n);
    const Colour light = mixc(col, Colour{0.8f, 0.8f, 0.8f}, 0.35f);
    return tinted(light, puff * (0.2f + 0.6f * n) * (1.0f - s * 0.7f));
}

// Zhal's time mist (his warp streak, his scent cloud's puffs): a glow of mist
// with a seam of white light up its middle, wisps curling at its rim, as
// bright in every picture; drawn narrow and tall it is a streak of light, flat
// and wide a flash.
Texel paintTimeMist(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const float n = fbm(c.x * 2.5f + s * 3.0f, c.y * 2.0f - s * 4.0f, c.seed);
    const float body = smooth(1.08f, 0.6f, c.r + (n - 0.5f) * 0.25f);
    const float seam = std::exp(-(c.x / 0.2f) * (c.x / 0.2f)) * smooth(1.0f, 0.3f, std::fabs(c.y));
    const float core = std::exp(-c.r * c.r * 3.0f);
    return glow(*c.pal, body * (0.62f + 0.25f * n) + seam * 0.55f + core * 0.4f);
}

Texel paintStreak(const Ctx& c) {
    const float len = 0.7f + 0.25f * std::sin(2.0f * kPi * c.t);
    const float along = (c.x + 1.0f) * 0.5f;  // 0 tail .. 1 head
    const float w = 0.05f + 0.12f * along;
    const float body = std::exp(-(c.y / w) * (c.y / w)) * smooth(1.0f - len, 1.0f - len + 0.4f, along) *
                       smooth(1.0f, 0.85f, along);
    const float head = std::exp(-((c.x - 0.55f) * (c.x - 0.55f) + c.y * c.y) * 25.0f);
    return glow(*c.pal, body * (0.4f + 0.6f * along) + head * 0.7f);
}

// A jagged bolt across the picture, a new path for each picture.
Texel paintBolt(const Ctx& c) {
    constexpr int kPoints = 9;
    float px[kPoints], py[kPoints];
    const uint32_t s = c.seed + uint32_t(c.picture) * 977u;
    for (int k = 0; k < kPoints; ++k) {
        px[k] = -0.95f + 1.9f * float(k) / float(kPoints - 1);
        py[k] = (k == 0 || k == kPoints - 1) ? 0.0f : (rnd(s, uint32_t(k)) - 0.5f) * 0.8f;
    }
    float d = 10.0f;
    for (int k = 0; k + 1 < kPoints; ++k) d = std::min(d, segment(c.x, c.y, px[k], py[k], px[k + 1], py[k + 1]));
    // One branch.
    const int b = 2 + int(hash(s) % 4);
    const float bx = px[b] + 0.35f, by = py[b] + (rnd(s, 40) - 0.5f) * 0.9f;
    const float db = segment(c.x, c.y, px[b], py[b], bx, by);
    const float i = std::exp(-d * d * 1500.0f) + 0.45f * std::exp(-d * d * 60.0f) + 0.6f * std::exp(-db * db * 2500.0f) +
                    0.2f * std::exp(-db * db * 100.0f);
    return glow(*c.pal, i);
}

Texel paintCrystal(const Ctx& c) {
    const int shards = 6;
    const float turn = 2.0f * kPi * c.t / float(shards);
    float i = 0.0f;
    for (int k = 0; k < shards; ++k) {
        const float dir = turn + 2.0f * kPi * float(k) / float(shards);
        const float along = c.x * std::cos(dir) + c.y * std::sin(dir);
        const float across = -c.x * std::sin(dir) + c.y * std::cos(dir);
        const float len = 0.55f + 0.35f * rnd(c.seed, uint32_t(k));
        const float half = 0.13f * (1.0f - std::fabs(along / len - 0.5f) * 2.0f);
        if (along > 0.0f && along < len && std::fabs(across) < half) {
            const float edge = 1.0f - std::fabs(across) / std::max(half, 0.001f);
            i = std::max(i, 0.55f + 0.45f * (1.0f - edge) + 0.2f * edge);
        }
    }
    i = std::max(i, std::exp(-c.r * c.r * 12.0f));
    return glow(*c.pal, i * 0.95f);
}

// The barrier: one quarter of a bubble with a bright rim (the mirrors make it whole).
Texel paintBubble(const Ctx& c) {
    const float n = fbm(c.x * 6.0f, c.y * 6.0f, c.seed, 3);
    const float rim = smooth(0.72f, 0.93f, c.r) * smooth(1.0f, 0.94f, c.r);
    const float cells = 0.12f * smooth(0.45f, 0.55f, n) * smooth(0.95f, 0.6f, c.r);
    const float inside = 0.1f * smooth(0.96f, 0.5f, c.r);
    return glow(*c.pal, rim * 1.05f + cells + inside);
}

// A crescent's signed distance (inside where negative): the disc of radius
// outerR less a disc of radius innerR shifted right by shift, swaying with time.
float crescentSdf(const Ctx& c, float outerR, float shift, float innerR) {
    const float wave = 0.04f * std::sin(2.0f * kPi * c.t);
    const float ix = c.x - shift - wave, iy = c.y;
    return std::max(c.r - outerR, innerR - std::sqrt(ix * ix + iy * iy));
}

Texel paintBlade(const Ctx& c) {
    const float outer = c.r - 0.82f;
    const float sdf = crescentSdf(c, 0.82f, 0.28f, 0.72f);
    const float body = smooth(0.04f, -0.04f, sdf);
    const float halo = std::exp(-std::max(sdf, 0.0f) * 18.0f) * 0.5f;
    const float edge = smooth(-0.06f, 0.0f, outer);
    return glow(*c.pal, body * (0.55f + 0.45f * edge) + halo * 0.6f);
}

// Fenro's water blade, a jaw of water: a thicker crescent than the blade, its
// inner edge set with five white fangs pointing into its hollow, in a wide
// soft halo that fades before the cell's edges, so the small jaws and blades read
// on a bright sky and the jaws of his bite as rows of teeth.
Texel paintWaterBlade(const Ctx& c) {
    constexpr float kShift = 0.42f, kInner = 0.5f, kFang = 0.32f, kHalfBase = 0.11f;
    const float sdf = crescentSdf(c, 0.7f, kShift, kInner);
    const float body = smooth(0.05f, -0.05f, sdf);
    // The fangs, round the hollow's centre: each from the inner edge inward.
    const float ix = c.x - kShift, rho = std::sqrt(ix * ix + c.y * c.y), phi = std::atan2(c.y, ix);
    float fang = 0.0f;
    for (int k = 0; k < 5; ++k) {
        const float at = (125.0f + 27.5f * float(k)) * kPi / 180.0f;
        const float u = (kInner + 0.03f - rho) / kFang, v = std::fabs(angleDiff(phi, at)) * rho;
        if (u < 0.0f || u > 1.0f) continue;
        fang = std::max(fang, smooth(0.02f, -0.02f, v - kHalfBase * (1.0f - u)));
    }
    const float halo = std::exp(-std::max(sdf, 0.0f) * 3.0f) * smooth(1.0f, 0.9f, c.r);
    return glow(*c.pal, std::max(body * 1.0f, fang * 1.3f) + halo * 1.0f);
}

// A magic circle: two rings, ticks and a star.
Texel paintSigil(const Ctx& c) {
    const float rot = 2.0f * kPi * c.t / 5.0f;
    float d = std::min(std::fabs(c.r - 0.85f), std::fabs(c.r - 0.7f));
    for (int k = 0; k < 5; ++k) {
        const float a0 = rot + 2.0f * kPi * float(k) / 5.0f, a1 = rot + 2.0f * kPi * float(k + 2) / 5.0f;
        d = std::min(d, segment(c.x, c.y, 0.7f * std::cos(a0), 0.7f * std::sin(a0), 0.7f * std::cos(a1),
                                0.7f * std::sin(a1)));
    }
    const float ticks = std::fabs(angleDiff(c.a * 12.0f, 0.0f)) < 0.4f && c.r > 0.7f && c.r < 0.85f ? 1.0f : 0.0f;
    const float i = std::exp(-d * d * 2500.0f) + 0.3f * std::exp(-d * d * 150.0f) + ticks * 0.6f;
    return glow(*c.pal, i);
}

// A glowing sign of strokes, a different sign for each picture.
Texel paintGlyph(const Ctx& c) {
    const uint32_t s = c.seed + uint32_t(c.picture) * 31u;
    float d = 10.0f;
    for (int k = 0; k < 5; ++k) {
        const float ax = (rnd(s, uint32_t(4 * k)) - 0.5f) * 1.2f, ay = (rnd(s, uint32_t(4 * k + 1)) - 0.5f) * 1.2f;
        const bool flat = (hash(s + uint32_t(k)) & 1) != 0;
        const float len = 0.3f + 0.5f * rnd(s, uint32_t(4 * k + 2));
        const float bx = flat ? ax + len : ax, by = flat ? ay : ay + len;
        d = std::min(d, segment(c.x, c.y, std::max(-0.6f, std::min(0.6f, ax)), std::max(-0.6f, std::min(0.6f, ay)),
                                std::max(-0.6f, std::min(0.6f, bx)), std::max(-0.6f, std::min(0.6f, by))));
    }
    const float i = std::exp(-d * d * 900.0f) + 0.35f * std::exp(-d * d * 60.0f) + std::exp(-c.r * c.r * 3.0f) * 0.12f;
    return glow(*c.pal, i);
}

// A shot of code: bold angle brackets round a slash filling the cell, lit from
// within, each stroke hugged by a dark ink outline and the whole wrapped in a
// veil of the edge colour, so that it stands out on a bright sky as on the
// dark. The slash leans a little further on each picture.
Texel paintCode(const Ctx& c) {
    const float lean = 0.12f * std::sin(2.0f * kPi * c.t);
    float d = segment(c.x, c.y, -0.35f, 0.0f, -0.75f, 0.55f);
    d = std::min(d, segment(c.x, c.y, -0.35f, 0.0f, -0.75f, -0.55f));
    d = std::min(d, segment(c.x, c.y, 0.35f, 0.0f, 0.75f, 0.55f));
    d = std::min(d, segment(c.x, c.y, 0.35f, 0.0f, 0.75f, -0.55f));
    d = std::min(d, segment(c.x, c.y, -0.15f - lean, -0.7f, 0.15f + lean, 0.7f));
    constexpr float kStroke = 0.12f, kInk = 0.24f;
    if (d < kStroke) return glow(*c.pal, 0.75f + 0.3f * (1.0f - d / kStroke));
    if (d < kInk) {
        const Colour ink = {c.pal->edge.r * 0.35f, c.pal->edge.g * 0.35f, c.pal->edge.b * 0.35f};
        return tinted(ink, 0.85f);
    }
    return glow(*c.pal, std::exp(-c.r * c.r * 1.8f) * 0.45f);
}

// A paper talisman with a red sign; the second picture glows.
Texel paintTalisman(const Ctx& c) {
    const bool paper = std::fabs(c.x) < 0.82f && std::fabs(c.y) < 0.94f;
    const float flash = c.picture == 1 ? 1.0f : 0.0f;
    if (!paper) {
        const float out = std::max(std::fabs(c.x) - 0.82f, std::fabs(c.y) - 0.94f);
        return glow(*c.pal, flash * std::exp(-out * 25.0f) * 0.8f);
    }
    float d = 10.0f;
    d = std::min(d, segment(c.x, c.y, 0.0f, 0.75f, 0.0f, -0.75f));
    for (int k = 0; k < 4; ++k) {
        const float y = 0.55f - 0.36f * float(k);
        const float w = 0.25f + 0.25f * rnd(c.seed, uint32_t(k));
        d = std::min(d, segment(c.x, c.y, -w, y, w, y - 0.1f));
    }
    const float ink = smooth(0.07f, 0.03f, d);
    const Colour sheet = mixc(Colour{0.95f, 0.9f, 0.75f}, c.pal->core, flash * 0.5f);
    const Colour red = {0.85f, 0.1f, 0.08f};
    const Colour col = mixc(sheet, red, ink);
    return tinted(col, 0.95f);
}

Texel paintNote(const Ctx& c) {
    const float sway = 0.1f * std::sin(2.0f * kPi * c.t);
    const float hx = (c.x + 0.2f - sway) / 0.28f, hy = (c.y + 0.45f) / 0.2f;
    const float head = smooth(1.1f, 0.9f, std::sqrt(hx * hx + hy * hy));
    const float stem = segment(c.x, c.y, 0.05f + sway, -0.4f, 0.05f + sway, 0.7f);
    const float flag = segment(c.x, c.y, 0.05f + sway, 0.7f, 0.45f + sway, 0.35f);
    const float d = std::min(stem, flag);
    const float i = std::max(head, smooth(0.07f, 0.03f, d)) + std::exp(-c.r * c.r * 3.0f) * 0.2f;
    return glow(*c.pal, i);
}

Texel paintLeaf(const Ctx& c) {
    const float rot = 0.6f * std::sin(2.0f * kPi * c.t) + 0.5f;
    const float lx = c.x * std::cos(rot) + c.y * std::sin(rot), ly = -c.x * std::sin(rot) + c.y * std::cos(rot);
    const float body = smooth(1.05f, 0.95f, (lx / 0.85f) * (lx / 0.85f) + (ly / 0.38f) * (ly / 0.38f));
    const float rib = std::exp(-ly * ly * 900.0f) * (std::fabs(lx) < 0.8f ? 1.0f : 0.0f);
    const Colour col = mixc(c.pal->mid, c.pal->core, rib * 0.7f + 0.2f * (1.0f - std::fabs(lx)));
    return tinted(col, body * 0.9f);
}

// A clock face: rim, twelve ticks and two hands turning with t.
Texel paintClock(const Ctx& c) {
    const float rim = std::exp(-(c.r - 0.8f) * (c.r - 0.8f) * 900.0f);
    const float tickAngle = std::fabs(angleDiff(c.a * 12.0f, 0.0f));
    const float ticks = (tickAngle < 0.25f && c.r > 0.62f && c.r < 0.75f) ? 1.0f : 0.0f;
    const float a1 = kPi / 2.0f - 2.0f * kPi * c.t, a2 = kPi / 2.0f - 2.0f * kPi * c.t / 12.0f;
    const float h1 = segment(c.x, c.y, 0.0f, 0.0f, 0.6f * std::cos(a1), 0.6f * std::sin(a1));
    const float h2 = segment(c.x, c.y, 0.0f, 0.0f, 0.4f * std::cos(a2), 0.4f * std::sin(a2));
    const float hands = std::exp(-h1 * h1 * 1500.0f) + std::exp(-h2 * h2 * 800.0f);
    const float face = std::exp(-c.r * c.r * 3.0f) * 0.15f;
    return glow(*c.pal, rim + ticks * 0.7f + hands + face);
}

// The dial behind Zhal's flying chain, sixteen pictures: 0 to 7 the whole dial
// turning (a double rim, twelve ticks, a ring of teeth turning against two
// hands), 8 to 15 the dial opening (8 almost whole, 15 a small faint ring),
// which the row plays 15 down to 8 to open and 8 up to 15 to close.
Texel paintDial(const Ctx& c) {
    const bool turning = c.picture < 8;
    const float open = turning ? 1.0f : float(16 - c.picture) / 8.0f;
    const float phase = turning ? float(c.picture) / 8.0f : 0.0f;
    const float k = 0.45f + 0.55f * open;  // the dial's size
    const float r = c.r / k;
    const float rim = std::exp(-(r - 0.86f) * (r - 0.86f) * 1400.0f) + 0.6f * std::exp(-(r - 0.78f) * (r - 0.78f) * 2500.0f);
    const float tickAngle = std::fabs(angleDiff(c.a * 12.0f + 2.0f * kPi * phase, 0.0f));
    const float ticks = (tickAngle < 0.3f && r > 0.6f && r < 0.74f) ? 0.9f : 0.0f;
    const float teeth = (std::cos(c.a * 24.0f - 2.0f * kPi * phase * 3.0f) > 0.3f && r > 0.42f && r < 0.5f) ? 0.5f : 0.0f;
    const float a1 = kPi / 2.0f - 2.0f * kPi * phase, a2 = kPi / 2.0f - 2.0f * kPi * phase / 4.0f + 1.0f;
    const float h1 = segment(c.x / k, c.y / k, 0.0f, 0.0f, 0.7f * std::cos(a1), 0.7f * std::sin(a1));
    const float h2 = segment(c.x / k, c.y / k, 0.0f, 0.0f, 0.45f * std::cos(a2), 0.45f * std::sin(a2));
    const float hands = turning ? std::exp(-h1 * h1 * 1200.0f) + std::exp(-h2 * h2 * 600.0f) : 0.0f;
    const float face = std::exp(-r * r * 2.5f) * 0.2f;
    const float outside = r > 1.0f ? 0.0f : 1.0f;
    return glow(*c.pal, outside * (rim + ticks + teeth + hands + face) * (0.35f + 0.65f * open));
}

// The flash where the replayed chains set off, eight pictures: a gold star of
// twelve rays, long and short by turns, round a white core, and two rings
// running out from it; it holds its light through the first pictures and then
// fades, so it reads over the time-blue dial of the chain that leaves it.
Texel paintShudder(const Ctx& c) {
    const float fade = 1.0f - c.t * c.t;
    const float core = std::exp(-c.r * c.r * (8.0f + 24.0f * c.t)) * fade * 1.3f;
    const float ringR = 0.2f + 0.7f * c.t;
    const float ring = std::exp(-(c.r - ringR) * (c.r - ringR) * 300.0f) * fade;
    const float inner = 0.6f * std::exp(-(c.r - 0.6f * ringR) * (c.r - 0.6f * ringR) * 400.0f) * fade;
    const float turn = c.a + 0.3f * c.t;
    const float spoke = std::pow(std::max(std::cos(turn * 12.0f), 0.0f), 24.0f);
    const float reach = std::cos(turn * 6.0f) > 0.0f ? 0.95f : 0.6f;  // long and short by turns
    const float rays = spoke * smooth(reach, reach * 0.5f, c.r) * fade;
    return glow(*c.pal, core + ring + inner + rays);
}

// A prayer bead gathered into the spinning rosary, drawn large: a small
// polished bead in the middle, wrapped in a flickering wisp of spirit fire
// that trails round it; the rest of the picture clear, so that ten of them
// spinning read as a ring of beads, not as one blot of light.
Texel paintSpiritBead(const Ctx& c) {
    const float bead = smooth(0.11f, 0.085f, c.r);
    // Lit from the upper left: a bright spot, a darker lower rim.
    const float lit = clamp01(0.55f + 2.5f * (-c.x + c.y)) * 0.5f + 0.35f;
    const float spot = std::exp(-((c.x + 0.035f) * (c.x + 0.035f) + (c.y - 0.035f) * (c.y - 0.035f)) * 900.0f);
    const float turn = c.a + 2.0f * kPi * c.t;
    const float n = fbm(std::cos(turn) * 2.0f + 5.0f, std::sin(turn) * 2.0f + c.r * 6.0f, c.seed);
    const float wisp = std::exp(-(c.r - 0.16f) * (c.r - 0.16f) * 260.0f) * smooth(0.35f, 0.75f, n) * 0.9f;
    const float halo = std::exp(-c.r * c.r * 60.0f) * 0.35f;
    const Colour bodyColour = mixc(c.pal->edge, c.pal->core, clamp01(lit + spot));
    const Colour fire = ramp(*c.pal, clamp01(wisp + halo));
    const Colour col = mixc(fire, bodyColour, bead);
    const float a = clamp01(bead + (wisp + halo) * 1.2f) * smooth(0.45f, 0.3f, c.r);
    return tinted(col, a);
}

// A dark cloud seen from above: a deep body turning on itself, its swirling
// arms lit crimson from within, brightest where they curl tightest, and a
// glowing rim where the cloud thins out, so that it reads on a dark stage as
// well as on a bright one.
Texel paintDisc(const Ctx& c) {
    const float swirl = fbm(std::cos(c.a * 2.0f + c.r * 4.0f + 2.0f * kPi * c.t) * 1.5f + 3.0f,
                            std::sin(c.a * 2.0f + c.r * 4.0f + 2.0f * kPi * c.t) * 1.5f + 3.0f, c.seed);
    const float body = smooth(0.95f, 0.4f, c.r);
    const float arms = smooth(0.45f, 0.75f, swirl) * smooth(0.9f, 0.2f, c.r);
    const float rim = std::exp(-(c.r - 0.8f) * (c.r - 0.8f) * 120.0f) * 0.9f;
    const Colour deep = mixc(c.pal->edge, c.pal->mid, swirl * 0.6f);
    const float lit = clamp01(std::max(arms * 1.2f, rim));
    const Colour col = mixc(deep, ramp(*c.pal, 0.6f + 0.4f * lit), clamp01(lit * 1.5f));
    return tinted(col, body * (0.6f + 0.3f * swirl) + lit * 0.6f);
}

// The shady cloud (its run of the cloud disc's row, drawn at twice the size:
// the picture keeps to the inner half, the cloud as large as the disc): a
// crimson-black mass turning on itself, its swirling arms lit hot crimson from
// within, a white-hot crimson heart and a thick glowing rim where the cloud
// thins out. Its sprites add light, so the lit parts carry it on a bright
// stage as well as on a dark one.
Texel paintShadyCloud(const Ctx& c) {
    const float r = 2.0f * c.r;
    if (r > 1.0f) return {};
    const float turn = c.a * 2.0f + r * 5.0f + 2.0f * kPi * c.t;
    const float swirl = fbm(std::cos(turn) * 1.6f + 3.0f, std::sin(turn) * 1.6f + 3.0f, c.seed);
    const float ragged = fbm(std::cos(c.a) * 2.5f + 7.0f + c.t, std::sin(c.a) * 2.5f + 7.0f, c.seed + 5u, 3);
    const float edge = 0.84f + 0.12f * (ragged - 0.5f);
    const float body = smooth(edge + 0.1f, edge - 0.35f, r);
    const float rimD = (r - edge) / 0.15f;
    const float rim = std::exp(-rimD * rimD);
    const float arms = smooth(0.4f, 0.6f, swirl) * smooth(0.95f, 0.3f, r);
    const float heart = smooth(0.5f, 0.1f, r + (swirl - 0.5f) * 0.3f);
    const float lit = clamp01(std::max({rim * 1.15f, arms * 1.1f, heart * 1.2f}));
    constexpr Colour kBlack{0.22f, 0.0f, 0.05f}, kCrimson{1.0f, 0.15f, 0.3f}, kHot{1.0f, 0.85f, 0.9f};
    const Colour col = mixc(mixc(kBlack, kCrimson, smooth(0.0f, 0.35f, lit)), kHot, smooth(0.35f, 0.85f, lit));
    return tinted(col, std::max(body * (0.55f + 0.25f * swirl), lit));
}

Texel paintNoise(const Ctx& c) {
    const float cell = lattice(int((c.x + 1.0f) * 40.0f), int((c.y + 1.0f) * 40.0f), c.seed + uint32_t(c.picture));
    const float band = std::exp(-c.y * c.y * 2.0f);
    return glow(*c.pal, cell * 0.8f * band + 0.1f);
}

// Picture 0: the rounded cap of a beam; picture 1: its body (even along x).
// A beam of light laid flat along x: picture 1 the body, bright at its core and
// fading to its edges across y; picture 0 the rounded cap that closes it, its
// joint with the body at the right edge (x = 1), rounding off to the left, the
// same profile taken by the distance from the middle of the joint.
Texel paintBeam(const Ctx& c) {
    const auto across = [](float d) {
        return std::exp(-(d / 0.45f) * (d / 0.45f)) + std::exp(-(d / 0.12f) * (d / 0.12f)) * 0.4f;
    };
    if (c.picture == 0) {
        const float along = (1.0f - c.x) * 0.5f;
        return glow(*c.pal, across(std::sqrt(along * along + c.y * c.y)));
    }
    return glow(*c.pal, across(c.y));
}

Texel paintDot(const Ctx& c) {
    const float twinkle = 0.6f + 0.4f * std::cos(2.0f * kPi * c.t);
    const float cross = std::exp(-c.x * c.x * 400.0f) * std::exp(-c.y * c.y * 4.0f) +
                        std::exp(-c.y * c.y * 400.0f) * std::exp(-c.x * c.x * 4.0f);
    return glow(*c.pal, std::exp(-c.r * c.r * 18.0f) + cross * 0.6f * twinkle);
}

// A cone of fire along the picture, broad at the bottom.
Texel paintCone(const Ctx& c) {
    const float h = (c.y + 1.0f) * 0.5f;
    const float n = fbm(c.x * 3.0f, c.y * 2.0f - c.t * 4.0f, c.seed);
    const float w = 0.85f * (1.0f - h) + 0.05f;
    const float body = smooth(1.0f, 0.3f, std::fabs(c.x) / w) * smooth(1.0f, 0.8f, h);
    return glow(*c.pal, body * (0.5f + 0.5f * n) * (1.1f - 0.4f * h));
}

// A brass cartridge case seen from the side: the rim at its base, the body,
// the neck and the open mouth, shaded round with a highlight along it.
Texel paintShell(const Ctx& c) {
    // The case fills most of its small frame, so that it still shows as a glint
    // of brass when it tumbles away from the gun.
    const float rot = c.picture * 0.9f, fill = 1.4f;
    const float x = c.x / fill, y = c.y / fill;
    const float lx = x * std::cos(rot) + y * std::sin(rot), ly = -x * std::sin(rot) + y * std::cos(rot);
    float half;
    if (ly < -0.62f || ly > 0.62f) return {};
    if (ly < -0.5f) half = 0.26f;                                        // the rim
    else if (ly < -0.44f) half = 0.2f;                                   // the groove above it
    else if (ly < 0.28f) half = 0.24f;                                   // the body
    else if (ly < 0.42f) half = 0.24f - (ly - 0.28f) / 0.14f * 0.08f;    // the shoulder
    else half = 0.16f;                                                   // the neck
    if (std::fabs(lx) > half) return {};
    const float u = lx / half;                                           // -1..1 across
    const float round = 0.45f + 0.55f * std::sqrt(std::max(0.0f, 1.0f - u * u));
    const float shine = std::exp(-(u + 0.35f) * (u + 0.35f) * 30.0f);
    const bool rim = ly < -0.5f;
    const bool mouth = ly > 0.56f;
    const Colour brass = rim ? Colour{0.62f, 0.45f, 0.18f} : mouth ? Colour{0.35f, 0.24f, 0.1f} : Colour{0.9f, 0.7f, 0.3f};
    const Colour lit = mixc(Colour{brass.r * round, brass.g * round, brass.b * round}, Colour{1.0f, 0.95f, 0.8f},
                            shine * (rim ? 0.3f : 0.75f));
    return tinted(lit, 1.0f);
}

// A dagger of shadow, point up: a broad leaf of a blade, pale at its edges and
// glowing at its heart, on a short hilt with a cross guard, wrapped in a
// crimson glow that trails off below the hilt like smoke; the second picture
// has a glint running up the blade.
Texel paintDagger(const Ctx& c) {
    const float along = (c.y + 0.92f) / 1.84f;  // 0 the hilt's end .. 1 the point
    const float t = clamp01((along - 0.22f) / 0.78f);  // along the blade
    const float half = 0.3f * std::pow(1.0f - t, 0.75f) * smooth(0.0f, 0.06f, t + 0.06f);
    const bool blade = along > 0.22f && along < 1.0f && std::fabs(c.x) < half;
    const bool hilt = along > 0.02f && along < 0.22f && std::fabs(c.x) < 0.07f;
    const bool guard = std::fabs(along - 0.22f) < 0.035f && std::fabs(c.x) < 0.3f;
    const float edge = blade ? 1.0f - std::fabs(c.x) / std::max(half, 0.001f) : 0.0f;
    const float glint = c.picture == 1 ? std::exp(-(t - 0.55f) * (t - 0.55f) * 60.0f) : 0.0f;
    if (blade) {
        const Colour heart = mixc(c.pal->core, Colour{1, 1, 1}, 0.5f);
        return tinted(mixc(mixc(Colour{0.95f, 0.9f, 1.0f}, heart, smooth(0.0f, 0.5f, edge)), Colour{1, 1, 1}, glint), 1.0f);
    }
    if (hilt || guard) return tinted(mixc(c.pal->mid, c.pal->core, 0.4f), 1.0f);
    // The glow round the blade, and the shadow trailing below the hilt.
    const float bladeD = std::max(0.0f, std::fabs(c.x) - half);
    const float aura = std::exp(-bladeD * 9.0f) * smooth(1.05f, 0.7f, along) * smooth(0.0f, 0.3f, along);
    const float trail = std::exp(-std::fabs(c.x) * 7.0f) * smooth(0.3f, 0.0f, along) *
                        (0.6f + 0.4f * fbm(c.x * 5.0f, c.y * 4.0f - c.t * 3.0f, c.seed));
    return glow(*c.pal, aura * 0.75f + trail * 0.6f);
}

// A golden key standing upright and filling its cell inside a golden veil: a
// round bow with its hole at the top, the shaft, two teeth of the bit at the
// bottom; the metal lit from the upper left, its rims bright; picture 1 the
// same with a glint running down the shaft. The sprite is added to what lies
// behind it, so the key's outline is a gap left unlit between the key and the
// veil: the stage shows through it darker than both, and draws the key's shape
// on a bright sky as well as on a dark stage.
Texel paintKey(const Ctx& c) {
    const float bowY = 0.5f, bowR = 0.42f, hole = 0.17f, shaftW = 0.11f, bitX = 0.42f, foot = -0.86f;
    const float bowD = std::sqrt(c.x * c.x + (c.y - bowY) * (c.y - bowY));
    // Whether the point lies on the key grown by m (the teeth then one block).
    const auto onKey = [&](float m) {
        const bool bow = bowD < bowR + m && bowD > hole - m;
        const bool shaft = std::fabs(c.x) < shaftW + m && c.y > foot - m && c.y < bowY - bowR + 0.02f;
        const bool teeth = c.x > -m && c.x < bitX + m && c.y > foot - m && c.y < -0.4f + m;
        return bow || shaft || teeth;
    };
    const bool tooth = c.x > 0.0f && c.x < bitX && ((c.y > foot && c.y < -0.68f) || (c.y > -0.56f && c.y < -0.4f));
    const bool bow = bowD < bowR && bowD > hole;
    const bool shaft = std::fabs(c.x) < shaftW && c.y > foot && c.y < bowY - bowR + 0.02f;
    if (bow || shaft || tooth) {
        // Light across the metal: the ring's rims and the shaft's left side catch it.
        const float across = bow ? (bowD - hole) / (bowR - hole) : shaft ? (c.x + shaftW) / (2.0f * shaftW) : 0.5f;
        const float rim = smooth(0.3f, 0.0f, std::min(across, 1.0f - across));
        const float lit = clamp01(0.55f - 0.35f * c.x + 0.3f * c.y);
        const float glint = c.picture == 1 ? std::exp(-(c.y - 0.1f) * (c.y - 0.1f) * 20.0f) * 0.6f : 0.0f;
        const Colour shade = {0.85f, 0.55f, 0.1f}, gold = {1.0f, 0.82f, 0.25f}, shine = {1.0f, 0.98f, 0.85f};
        const Colour metal = mixc(mixc(shade, gold, clamp01(lit + 0.4f)), shine, clamp01(0.6f * rim * lit + glint));
        return tinted(metal, 1.0f);
    }
    // The gap hugging the key.
    if (onKey(0.08f)) return {};
    // The veil: a disc of warm gold light filling the cell, the edge colour at
    // its rim; enough to whiten a bright sky round the key, dimmer than the key
    // on a dark stage.
    const float veil = smooth(1.0f, 0.82f, c.r) * (0.85f + 0.15f * std::exp(-c.r * c.r * 2.0f));
    const Colour warm = mixc(c.pal->edge, Colour{1.0f, 0.86f, 0.55f}, smooth(1.0f, 0.6f, c.r));
    return tinted(warm, 0.9f * veil);
}

// A fairy of light: a bright body with a glowing halo and two pairs of
// translucent wings beating over the pictures (upper wings larger), the wing
// veins a touch brighter.
Texel paintFairy(const Ctx& c) {
    const float beat = 0.8f + 0.2f * std::cos(2.0f * kPi * c.t);
    // The fairy fills her cell: a bright body with a wide halo and wings
    // reaching to the cell's edge on every beat, so that she reads at a distance;
    // the halo fades out before the cell's edge.
    float i = std::exp(-c.r * c.r * 9.0f) * 1.6f + std::exp(-c.r * c.r * 0.5f) * 0.85f * clamp01((1.0f - c.r) / 0.3f);
    for (const float side : {-1.0f, 1.0f}) {
        for (int pair = 0; pair < 2; ++pair) {
            const float len = (pair == 0 ? 0.95f : 0.7f) * beat, wid = pair == 0 ? 0.36f : 0.26f;
            const float tilt = pair == 0 ? 0.55f : -0.5f;
            // The wing's own frame: along from the body outwards, across it.
            const float ax = side * std::cos(tilt), ay = std::sin(tilt);
            const float along = c.x * ax + c.y * ay, across = -c.x * ay + c.y * ax;
            if (along <= 0.0f || len <= 0.01f) continue;
            const float u = along / len - 0.5f, v = across / wid;
            const float e = u * u * 4.0f + v * v;
            if (e < 1.0f) {
                const float vein = std::exp(-v * v * 40.0f) * 0.25f;
                i += (0.6f + 0.35f * (1.0f - e) + vein) * (0.8f + 0.2f * beat);
            }
        }
    }
    return glow(*c.pal, i);
}

Texel paintWater(const Ctx& c) {
    const float n = fbm(c.x * 3.0f + c.t * 3.0f, c.y * 3.0f, c.seed);
    const float body = smooth(0.75f, 0.45f, c.r + (n - 0.5f) * 0.25f);
    const float caustic = std::pow(clamp01(1.0f - std::fabs(n - 0.5f) * 6.0f), 2.0f);
    const float high = std::exp(-((c.x + 0.25f) * (c.x + 0.25f) + (c.y - 0.25f) * (c.y - 0.25f)) * 30.0f);
    return glow(*c.pal, body * (0.45f + 0.35f * caustic) + high * 0.8f);
}

// Droplets flying apart.
Texel paintDrops(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    float i = std::exp(-c.r * c.r * 20.0f) * (1.0f - s);
    for (int k = 0; k < 9; ++k) {
        const float dir = 2.0f * kPi * rnd(c.seed, uint32_t(k));
        const float dist = (0.2f + 0.6f * rnd(c.seed, uint32_t(k) + 20u)) * (0.2f + 0.8f * s);
        const float size = 0.05f + 0.06f * rnd(c.seed, uint32_t(k) + 40u);
        const float dx = c.x - std::cos(dir) * dist, dy = c.y - std::sin(dir) * dist + s * s * 0.3f;
        const float d = std::sqrt(dx * dx + dy * dy) / size;
        i += smooth(1.0f, 0.6f, d) * 0.9f + std::exp(-d * d * 0.3f) * 0.15f;
    }
    return glow(*c.pal, i * (1.1f - 0.6f * s));
}

// The lower half of a spindle of light pointing up (the mirror makes the tip).
Texel paintArrow(const Ctx& c) {
    const float w = 0.3f * (1.0f - std::fabs(c.y)) + 0.02f;
    const float body = smooth(1.0f, 0.2f, std::fabs(c.x) / w);
    const float shaft = std::exp(-c.x * c.x * 600.0f) * 0.5f;
    return glow(*c.pal, body + shaft + 0.15f * std::sin(2.0f * kPi * (c.t + c.y)) * body);
}

Texel paintCross(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const float arms = std::exp(-c.y * c.y * 300.0f) * std::exp(-std::fabs(c.x) * 2.0f) +
                       std::exp(-c.x * c.x * 300.0f) * std::exp(-std::fabs(c.y) * 2.0f);
    const float core = std::exp(-c.r * c.r * (6.0f + 20.0f * s));
    return glow(*c.pal, (arms * 0.9f + core) * (1.2f - s));
}

Texel paintWind(const Ctx& c) {
    float i = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const float y0 = (rnd(c.seed, uint32_t(k)) - 0.5f) * 1.2f;
        const float phase = 2.0f * kPi * (c.t + rnd(c.seed, uint32_t(k) + 9u));
        const float wave = y0 + 0.15f * std::sin(c.x * 3.0f + phase);
        const float d = (c.y - wave) / 0.05f;
        const float along = smooth(-1.0f, -0.5f, c.x) * smooth(1.0f, 0.4f, std::fabs(c.x + 0.2f * std::sin(phase)));
        i += std::exp(-d * d) * along;
    }
    return glow(*c.pal, i * 0.8f);
}

// A small whirlwind: three broad arms of air spiralling in to a bright eye,
// turning with the picture, bright out to near the rim; the air between the
// arms a deep veil of the edge colour, so that the whirl darkens a bright sky
// as it lights a dark one.
Texel paintVortex(const Ctx& c) {
    const float spiral = std::sin(c.a * 3.0f + std::log(c.r + 0.05f) * 5.0f - 2.0f * kPi * c.t);
    const float arms = smooth(-0.1f, 0.7f, spiral);
    const float body = smooth(1.0f, 0.45f, c.r);
    const float centre = std::exp(-c.r * c.r * 30.0f);
    return glow(*c.pal, body * (0.38f + 0.85f * arms) + centre * 0.8f);
}

// A column of light (the mirror makes both sides).
Texel paintColumn(const Ctx& c) {
    const float n = fbm(c.x * 2.0f, c.y * 3.0f - c.t * 5.0f, c.seed);
    const float w = 0.25f + 0.1f * n;
    const float body = std::exp(-(c.x / w) * (c.x / w)) * smooth(1.0f, 0.8f, std::fabs(c.y));
    return glow(*c.pal, body * (0.6f + 0.5f * n));
}

// A petal of light along x, brightest at its root.
Texel paintPetal(const Ctx& c) {
    const float along = (c.x + 1.0f) * 0.5f;
    const float half = 0.5f * std::sin(kPi * along) + 0.02f;
    const float body = smooth(1.0f, 0.3f, std::fabs(c.y) / half);
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    return glow(*c.pal, body * (1.0f - 0.6f * along) * (1.1f - 0.5f * s));
}

Texel paintPlasma(const Ctx& c) {
    const float n = fbm(c.x * 4.0f + c.t * 6.0f, c.y * 4.0f, c.seed);
    const float arcs = std::pow(clamp01(1.0f - std::fabs(n - 0.5f) * 8.0f), 3.0f) * smooth(0.9f, 0.4f, c.r);
    const float core = smooth(0.45f, 0.15f, c.r);
    return glow(*c.pal, core + arcs * 0.8f + std::exp(-c.r * c.r * 3.0f) * 0.25f);
}

Texel paintSun(const Ctx& c) {
    float rays = 0.0f;
    for (int k = 0; k < 12; ++k) {
        const float d = angleDiff(c.a, 2.0f * kPi * float(k) / 12.0f);
        rays += std::exp(-(d * c.r) * (d * c.r) * 200.0f) * std::exp(-c.r * 1.5f) * (0.5f + 0.5f * rnd(c.seed, uint32_t(k)));
    }
    // A wide bright disc in a broad warm halo: it must stand out of a bright sky.
    return glow(*c.pal, smooth(0.5f, 0.4f, c.r) + std::exp(-c.r * c.r * 2.5f) * 0.7f + rays * 0.8f);
}

// An arc standing along the picture's height (a bolt turned upright).
Texel paintArc(const Ctx& c) {
    Ctx t = c;
    t.x = c.y;
    t.y = -c.x;
    return paintBolt(t);
}

// A lance of lightning along the width: a bright shaft narrowing to its tip
// on the right, a jagged crackle running through it.
Texel paintLance(const Ctx& c) {
    const float along = (c.x + 1.0f) * 0.5f;  // 0 butt .. 1 tip
    const float w = 0.22f * (1.0f - along) + 0.02f;
    const float n = fbm(c.x * 6.0f + c.t * 9.0f, c.y * 3.0f, c.seed, 3);
    const float crackle = c.y - (n - 0.5f) * 0.5f * w * 4.0f;
    const float shaft = std::exp(-(c.y / w) * (c.y / w)) * smooth(1.0f, 0.9f, along);
    const float core = std::exp(-(crackle / (0.35f * w)) * (crackle / (0.35f * w))) * smooth(1.0f, 0.85f, along);
    const float tip = std::exp(-((c.x - 0.8f) * (c.x - 0.8f) + c.y * c.y) * 60.0f);
    return glow(*c.pal, shaft * 0.55f + core * 0.9f + tip * 0.8f);
}

// A blade of light standing along the height: a white-hot edge in a haze,
// crackling at its borders and fading to its point.
Texel paintSword(const Ctx& c) {
    const float h = (c.y + 1.0f) * 0.5f;  // 0 hilt .. 1 point
    const float w = 0.3f * (1.0f - 0.7f * h) + 0.04f;
    const float n = fbm(c.y * 5.0f - c.t * 8.0f, c.x * 4.0f, c.seed, 3);
    const float edge = std::fabs(c.x) / w;
    const float body = smooth(1.2f, 0.6f, edge + (n - 0.5f) * 0.6f) * smooth(1.0f, 0.8f, h);
    const float core = std::exp(-edge * edge * 6.0f) * smooth(1.0f, 0.7f, h);
    return glow(*c.pal, body * 0.6f + core * 0.9f);
}

// A splinter of ice: a long faceted prism seen from the side, clear in its body
// with bright edges and a lit facet, turned a little further in each picture.
Texel paintIceShard(const Ctx& c) {
    const float turn = 0.35f + 0.5f * c.t + 0.3f * (rnd(c.seed, uint32_t(c.picture)) - 0.5f);
    const float lx = c.x * std::cos(turn) + c.y * std::sin(turn), ly = -c.x * std::sin(turn) + c.y * std::cos(turn);
    const float along = (ly + 0.85f) / 1.7f;  // 0 the broken end .. 1 the point
    if (along < 0.0f || along > 1.0f) return glow(*c.pal, std::exp(-c.r * c.r * 6.0f) * 0.12f);
    const float half = 0.24f * std::min(1.0f, (1.0f - along) * 2.2f) * (0.75f + 0.25f * std::min(1.0f, along * 6.0f));
    if (std::fabs(lx) > half) return glow(*c.pal, std::exp(-std::fabs(lx) * 10.0f) * 0.25f);
    const float u = lx / std::max(half, 0.001f);  // -1..1 across
    const float facet = u < -0.2f ? 0.95f : u < 0.35f ? 0.55f : 0.35f;  // lit, face, shaded facets
    const float edge = smooth(0.75f, 1.0f, std::fabs(u)) + 0.6f * smooth(0.12f, 0.0f, std::fabs(u + 0.2f));
    const float cracks = 0.25f * smooth(0.04f, 0.0f, std::fabs(fbm(lx * 4.0f, ly * 4.0f, c.seed, 3) - 0.5f));
    const Colour body = mixc(c.pal->edge, c.pal->mid, facet);
    const Colour col = mixc(body, c.pal->core, clamp01(edge + cracks));
    return tinted(col, clamp01(0.45f + 0.25f * facet + 0.5f * edge));
}

// A block of clear ice tumbling over its pictures: a cube seen from above a
// corner filling the cell, its top face lit, its left face in the middle blue
// and its right face deep; white edges and seams, frost creeping up from its
// lower corners, a streak of light across it, and a thin unlit gap round it
// inside a cold glow, so that its outline shows on a bright sky too (the
// sprite is added to what lies behind it).
Texel paintIceBlock(const Ctx& c) {
    const float turn = 0.3f * c.t + 0.12f * (rnd(c.seed, uint32_t(c.picture)) - 0.5f);
    const float px = c.x * std::cos(turn) + c.y * std::sin(turn), py = -c.x * std::sin(turn) + c.y * std::cos(turn);
    constexpr float kR = 0.84f, kApothem = kR * 0.8660254f;
    // The hexagon's outline: how far inside its nearest side the point lies,
    // the sides a little chipped.
    float reach = -1e9f;
    for (int k = 0; k < 6; ++k) {
        const float na = float(k) * kPi / 3.0f;
        reach = std::max(reach, px * std::cos(na) + py * std::sin(na));
    }
    const float chip = 0.04f * (fbm(px * 3.0f + 11.0f, py * 3.0f, c.seed, 2) - 0.5f);
    const float inside = kApothem + chip - reach;
    if (inside < -0.06f) return glow(*c.pal, std::exp(-c.r * c.r * 3.0f) * 0.3f);
    if (inside < 0.0f) return {};  // the gap
    // The face: the top between the vertices up-left and up-right, the left
    // below-left, the right below-right; the seams run from the middle to the
    // vertices at the top, the lower left and the lower right.
    const float ang = std::atan2(py, px);
    const float deg = ang < kPi / 6.0f ? ang + 2.0f * kPi : ang;  // from 30 degrees on
    const int face = deg < 5.0f * kPi / 6.0f ? 0 : deg < 3.0f * kPi / 2.0f ? 1 : 2;
    float seam = 1e9f;
    for (const float va : {kPi / 2.0f, 7.0f * kPi / 6.0f, 11.0f * kPi / 6.0f}) {
        const float ux = std::cos(va), uy = std::sin(va);
        const float along = std::clamp(px * ux + py * uy, 0.0f, kR);
        seam = std::min(seam, std::hypot(px - along * ux, py - along * uy));
    }
    const float edge = std::max(smooth(0.07f, 0.0f, inside), smooth(0.05f, 0.0f, seam));
    const float frost = smooth(0.5f, 0.72f, fbm(px * 5.0f, py * 5.0f, c.seed + 3u, 4) + 0.25f * smooth(0.0f, -0.8f, py));
    const float streak = std::exp(-(px + py - 0.25f) * (px + py - 0.25f) * 18.0f) * (face == 2 ? 0.3f : 0.7f);
    const float cracks = smooth(0.035f, 0.0f, std::fabs(fbm(px * 3.5f, py * 3.5f, c.seed + 9u, 3) - 0.5f));
    const Colour faces[3] = {mixc(c.pal->mid, c.pal->core, 0.55f), c.pal->mid, mixc(c.pal->edge, c.pal->mid, 0.35f)};
    const Colour body = mixc(faces[face], Colour{1, 1, 1}, clamp01(0.7f * frost + 0.5f * cracks + streak));
    const Colour col = mixc(body, Colour{1, 1, 1}, edge);
    return tinted(col, clamp01(0.72f + 0.15f * frost + 0.3f * edge + 0.2f * streak));
}

// A ball of clear ice: a bright rim, facets catching the light, a highlight and
// frost cells inside; each picture turns the facets a little.
Texel paintIceOrb(const Ctx& c) {
    if (c.r > 1.0f) return {};
    const float rim = smooth(0.78f, 0.97f, c.r) * smooth(1.0f, 0.95f, c.r);
    const float facets = 0.5f + 0.5f * std::cos(6.0f * (c.a + 2.0f * kPi * c.t / 6.0f) + 3.0f * c.r);
    const float frost = smooth(0.45f, 0.7f, fbm(c.x * 5.0f + 3.0f * c.t, c.y * 5.0f, c.seed, 4));
    const float hx = c.x + 0.35f, hy = c.y - 0.38f;
    const float high = std::exp(-(hx * hx + hy * hy) * 28.0f);
    const float i = 0.28f + 0.15f * facets * smooth(0.95f, 0.3f, c.r) + 0.25f * frost + 0.7f * rim + 0.8f * high;
    const Colour col = mixc(mixc(c.pal->edge, c.pal->mid, clamp01(i)), c.pal->core, clamp01(rim + high));
    return tinted(col, clamp01(0.25f + 0.35f * frost + 0.75f * rim + 0.6f * high + 0.1f * facets));
}

// A blade of wind: a sheet of pale air, brightest along its keen edge down the
// middle (the frame's inner edge: the other half is its mirror), with gust
// lines streaming along it and fading at both tips; the gusts run along the
// blade from picture to picture. Drawn added to what lies behind, the sheet
// reads as rushing air and the edge as a white cut.
Texel paintWindBlade(const Ctx& c) {
    const float across = std::fabs(c.x);
    const float along = (c.y + 1.0f) * 0.5f;
    const float tips = smooth(0.0f, 0.22f, along) * smooth(1.0f, 0.75f, along);
    const float flow = fbm(c.x * 2.5f + 5.0f, c.y * 3.0f - c.t * 4.0f, c.seed);
    const float sheet = smooth(1.0f, 0.35f, across) * (0.35f + 0.3f * flow);
    const float edge = std::exp(-across * across * 180.0f);
    float gusts = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const float at = 0.12f + 0.2f * float(k) + 0.05f * std::sin(c.y * 5.0f + 2.0f * kPi * c.t + float(k));
        const float d = (across - at) / 0.03f;
        const float broken = smooth(0.3f, 0.6f, fbm(c.y * 4.0f - c.t * 6.0f, float(k) * 3.0f, c.seed + 7u));
        gusts += std::exp(-d * d) * broken * (1.0f - 0.7f * at);
    }
    return glow(*c.pal, (sheet + edge * 1.2f + gusts * 0.55f) * tips);
}

// A muzzle flash: a white-hot core and ragged tongues of fire bursting out
// around it, different in each picture.
Texel paintMuzzle(const Ctx& c) {
    const uint32_t s = c.seed + uint32_t(c.picture) * 131u;
    const int tongues = 6 + int(s % 3);
    float fire = 0.0f;
    for (int k = 0; k < tongues; ++k) {
        const float dir = 2.0f * kPi * (float(k) + 0.5f * rnd(s, uint32_t(k))) / float(tongues);
        const float len = 0.45f + 0.5f * rnd(s, uint32_t(k) + 17u);
        const float d = angleDiff(c.a, dir);
        const float width = 0.35f * (1.0f - c.r / len) + 0.04f;
        fire += smooth(width, width * 0.3f, std::fabs(d) * c.r + 0.02f) * smooth(len, len * 0.5f, c.r);
    }
    const float n = fbm(c.x * 4.0f + float(c.picture), c.y * 4.0f, c.seed);
    const float core = std::exp(-c.r * c.r * 22.0f) * 1.3f;
    return glow(*c.pal, core + fire * (0.55f + 0.45f * n) * 0.8f + std::exp(-c.r * c.r * 4.0f) * 0.2f);
}

// A dark sphere: a deep, dim body of the fighter's darkest colour, its rim
// bending the light round it into bright broken arcs that turn as it spins.
Texel paintDarkSphere(const Ctx& c) {
    const float spin = 2.0f * kPi * c.t;
    const float body = smooth(0.5f, 0.44f, c.r);
    const float swirl = fbm(std::cos(c.a + spin) * c.r * 4.0f + 3.0f, std::sin(c.a + spin) * c.r * 4.0f, c.seed);
    // The lensed light: thin arcs just outside the rim, stretched along it.
    const float bend = 0.53f + 0.04f * std::sin(c.a * 3.0f - spin * 2.0f);
    const float arcs = std::exp(-(c.r - bend) * (c.r - bend) * 900.0f) *
                       (0.45f + 0.55f * smooth(0.35f, 0.7f, fbm(c.a * 2.5f + spin, 1.0f, c.seed + 3u, 3)));
    // A halo bright enough to stand out on a night stage, the body's swirl of
    // the fighter's middle colour over its deep edge colour.
    const float halo = std::exp(-(c.r - 0.58f) * (c.r - 0.58f) * 40.0f) * 0.8f;
    Texel p = glow(*c.pal, arcs * 1.6f + halo);
    const Colour deep = mixc(c.pal->edge, c.pal->mid, 0.25f + 0.5f * swirl);
    const float inside = body * (0.45f + 0.45f * swirl) * (1.0f - arcs);
    p.r += deep.r * inside;
    p.g += deep.g * inside;
    p.b += deep.b * inside;
    p.a = clamp01(std::max(p.a, body * 0.85f));
    return p;
}

// Crackling dark sparks: jagged forks of the fighter's colour with bright
// tips, each picture a new crackle.
Texel paintDarkSparks(const Ctx& c) {
    const uint32_t s = c.seed + uint32_t(c.picture) * 97u;
    float bolt = 0.0f;
    for (int k = 0; k < 5; ++k) {
        float ax = 0.0f, ay = 0.0f;
        const float dir = 2.0f * kPi * (float(k) + rnd(s, uint32_t(k))) / 5.0f;
        for (int j = 0; j < 4; ++j) {
            const float len = 0.22f * (1.0f - 0.15f * float(j));
            const float d = dir + (rnd(s, uint32_t(k * 8 + j) + 40u) - 0.5f) * 1.6f;
            const float bx = ax + len * std::cos(d), by = ay + len * std::sin(d);
            const float w = segment(c.x, c.y, ax, ay, bx, by);
            bolt = std::max(bolt, std::exp(-w * w * 2500.0f) * (1.0f - 0.2f * float(j)) + std::exp(-w * w * 300.0f) * 0.3f);
            ax = bx;
            ay = by;
        }
    }
    const float core = std::exp(-c.r * c.r * 40.0f) * 0.6f;
    Texel p = glow(*c.pal, bolt * 0.85f + core);
    // Dark fringes: the forks are edged with the fighter's deepest colour.
    const float fringe = clamp01(bolt * 1.5f) * (1.0f - clamp01(bolt * 2.5f - 1.2f));
    p.r = mixf(p.r, c.pal->edge.r * 0.4f, fringe * 0.6f);
    p.g = mixf(p.g, c.pal->edge.g * 0.4f, fringe * 0.6f);
    p.b = mixf(p.b, c.pal->edge.b * 0.4f, fringe * 0.6f);
    return p;
}

// A bow of light: a bright curved limb bending round to the left with a
// fine string across its ends; the limb shimmers as the bow is held.
Texel paintBow(const Ctx& c) {
    const float cx = 0.55f, rad = 0.95f;
    const float dx = c.x - cx, dy = c.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float along = std::fabs(dy) / 0.85f;  // 0 at the grip, 1 at the tips
    const float limb = along < 1.0f && dx < 0.0f ? std::exp(-(d - rad) * (d - rad) * 1400.0f * (1.0f + along)) : 0.0f;
    const float tipX = cx - std::sqrt(std::max(rad * rad - 0.85f * 0.85f, 0.0f));
    const float string = std::fabs(dy) < 0.85f ? std::exp(-(c.x - tipX) * (c.x - tipX) * 8000.0f) * 0.6f : 0.0f;
    const float grip = std::exp(-((c.x + rad - cx) * (c.x + rad - cx) + dy * dy) * 200.0f) * 0.8f;
    const float shimmer = 0.8f + 0.2f * std::sin(2.0f * kPi * (c.t * 2.0f + along));
    return glow(*c.pal, (limb * (1.2f - 0.4f * along) + grip) * shimmer + string);
}

// An exhaust flame: a white-hot jet leaving the nozzle at the left and
// flaring out to the right into ragged orange tongues.
Texel paintExhaust(const Ctx& c) {
    const float u = (c.x + 0.9f) / 1.8f;  // 0 at the nozzle, 1 at the far end
    if (u < 0.0f || u > 1.0f) return {};
    const float width = 0.08f + 0.3f * u;
    const float n = fbm(u * 5.0f - c.t * 8.0f, c.y * 4.0f, c.seed + uint32_t(c.picture));
    const float across = std::fabs(c.y) / width;
    const float jet = smooth(1.0f, 0.2f, across + (n - 0.5f) * 0.6f) * smooth(1.0f, 0.55f, u + (n - 0.5f) * 0.3f);
    const float core = std::exp(-c.y * c.y * 400.0f) * smooth(0.55f, 0.0f, u) * 1.2f;
    return glow(*c.pal, jet * (0.6f + 0.4f * n) + core);
}

// The boost arm's rocket flame (its run of the exhaust's row, drawn at four
// times the size): a white-hot cone roaring out of the nozzle at the left, a broad
// yellow-orange plume round it with shock diamonds along its axis, and behind
// it a billowing trail of smoke lit orange by the fire, greying as it spreads.
Texel paintRocketFlame(const Ctx& c) {
    const float u = (c.x + 0.95f) / 1.85f;  // 0 at the nozzle, 1 at the far end
    if (u < -0.05f || u > 1.0f) return {};
    const float n = fbm(u * 4.0f - c.t * 6.0f, c.y * 3.5f, c.seed + uint32_t(c.picture));
    const float width = 0.3f + 0.55f * std::sqrt(clamp01(u / 0.6f));
    const float across = std::fabs(c.y) / width;
    const float plume = smooth(1.0f, 0.3f, across + (n - 0.5f) * 0.7f) * smooth(0.7f, 0.4f, u + (n - 0.5f) * 0.3f);
    const float coneW = 0.18f * (1.0f - u / 0.5f);
    const float cone = coneW > 0.0f ? smooth(coneW, coneW * 0.3f, std::fabs(c.y)) : 0.0f;
    const float diamonds = (0.75f + 0.25f * std::cos((u - c.t * 0.3f) * 28.0f)) * std::exp(-c.y * c.y * 30.0f);
    const float nozzle = std::exp(-((c.x + 0.85f) * (c.x + 0.85f) + c.y * c.y) * 30.0f);
    const float fire = clamp01(std::max({plume * (0.8f + 0.3f * n), cone * 1.3f,
                                         diamonds * smooth(0.65f, 0.15f, u), nozzle}) * 1.15f);
    // The smoke: lumps rolling back from the plume's end, spreading out.
    const float lumps = fbm(u * 6.0f - c.t * 4.0f + 11.0f, c.y * 5.0f + 3.0f, c.seed + 9u, 3);
    const float puffW = 0.45f + 0.45f * clamp01((u - 0.3f) / 0.7f);
    const float smoke = smooth(1.0f, 0.45f, std::fabs(c.y) / puffW + (lumps - 0.5f) * 0.9f) *
                        smooth(0.3f, 0.5f, u) * smooth(1.0f, 0.8f, u + (lumps - 0.5f) * 0.2f);
    const Colour smokeCol = mixc({1.0f, 0.7f, 0.35f}, {0.85f, 0.82f, 0.78f}, smooth(0.45f, 0.9f, u));
    const Texel f = glow(*c.pal, fire);
    const float sa = smoke * (0.6f + 0.4f * lumps);
    const float k = f.a + sa > 0.0f ? f.a / (f.a + sa) : 1.0f;
    return tinted(mixc(smokeCol, {f.r, f.g, f.b}, k), std::max(f.a, sa));
}

// A ring of fire: a burning band whose flames lick outward, breaking up as
// it widens.
Texel paintFireRing(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const float radius = 0.45f + 0.2f * s;
    const float n = fbm(c.a * 3.0f + c.t * 6.0f, (c.r - radius) * 6.0f - c.t * 5.0f, c.seed);
    const float out = c.r - radius;
    const float band = std::exp(-out * out * 500.0f);
    const float tongues = out > 0.0f ? smooth(0.3f * n + 0.05f, 0.0f, out) * smooth(0.4f, 0.7f, n) : 0.0f;
    return glow(*c.pal, (band * (0.7f + 0.5f * n) + tongues * 0.8f) * (1.1f - 0.3f * s));
}

// A dense haze of scent: a soft, lumpy cloud thickest at its heart, its
// wisps curling round it, bright where it is densest.
Texel paintScent(const Ctx& c) {
    const float swirl = fbm(c.x * 2.2f + std::sin(c.r * 3.0f) * 0.6f, c.y * 2.2f - std::cos(c.r * 3.0f) * 0.6f,
                            c.seed);
    const float fine = fbm(c.x * 6.0f + 5.0f, c.y * 6.0f + 1.0f, c.seed + 7u, 3);
    const float body = smooth(0.95f, 0.15f, c.r + (swirl - 0.5f) * 0.5f);
    const float density = body * (0.55f + 0.45f * swirl) * (0.8f + 0.3f * fine);
    const Colour col = mixc(c.pal->edge, c.pal->mid, clamp01(density * 1.3f));
    const Colour lit = mixc(col, c.pal->core, smooth(0.55f, 0.95f, density));
    return tinted(lit, density * 1.1f);
}

// A ring of light that rings: a bright rim at 0.85 of the picture shimmering
// round its turn, and ripples of sound swelling from the centre out to it (the
// phase moves them on, so a looping row sends them out without end), over a
// faint glow.
Texel paintResonance(const Ctx& c) {
    const float rimD = (c.r - 0.85f) / 0.05f;
    const float shimmer = 0.85f + 0.15f * std::sin(c.a * 12.0f + 2.0f * kPi * c.t);
    float i = std::exp(-rimD * rimD) * shimmer * 1.1f;
    for (int k = 0; k < 3; ++k) {
        const float radius = std::fmod(c.t + float(k) / 3.0f, 1.0f) * 0.8f;
        const float d = (c.r - radius) / 0.03f;
        i += std::exp(-d * d) * (0.2f + 0.45f * radius);
    }
    i += std::exp(-c.r * c.r * 6.0f) * 0.12f;
    return glow(*c.pal, i);
}

// The earth gale's gusts (the left half of the sprite, mirrored): long streaks
// of wind over nothing, each tapering to a point at both ends, a few curling
// into swirls, dust specks riding between them; the streaks run on from
// picture to picture. Soft everywhere and fading out toward the sprite's rim,
// so that no pane shows.
Texel paintGale(const Ctx& c) {
    const float rim = smooth(1.0f, 0.55f, std::sqrt(c.x * c.x * 0.7f + c.y * c.y));
    float streaks = 0.0f;
    for (int k = 0; k < 9; ++k) {
        const float y0 = -0.75f + 1.5f * (float(k) + 0.3f + 0.4f * rnd(c.seed, uint32_t(k))) / 9.0f;
        const float phase = 2.0f * kPi * (c.t + rnd(c.seed, uint32_t(k) + 20u));
        const float wave = y0 + 0.07f * std::sin(c.x * 3.5f + phase);
        const float width = 0.06f + 0.05f * rnd(c.seed, uint32_t(k) + 40u);
        const float d = (c.y - wave) / width;
        // Where along the half the streak lies, moving on with t and wrapping.
        const float len = 0.45f + 0.35f * rnd(c.seed, uint32_t(k) + 60u);
        float centre = std::fmod(rnd(c.seed, uint32_t(k) + 80u) + c.t, 1.0f) * 1.6f - 1.3f;
        const float u = (c.x - centre) / (0.5f * len);
        const float taper = clamp01(1.0f - u * u);
        streaks += (smooth(1.2f, 0.4f, std::fabs(d)) + 0.3f * std::exp(-d * d * 0.15f)) * std::sqrt(taper) *
                   (0.7f + 0.3f * rnd(c.seed, uint32_t(k) + 100u));
    }
    // Two swirls: spiral arms closing on a point, turning with t.
    float swirls = 0.0f;
    for (int k = 0; k < 2; ++k) {
        const float sx = -0.55f + 0.25f * float(k), sy = k ? -0.35f : 0.3f;
        const float dx = c.x - sx, dy = c.y - sy;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r > 0.3f) continue;
        const float arm = angleDiff(std::atan2(dy, dx), 2.0f * kPi * c.t * (k ? -1.0f : 1.0f) + r * 14.0f);
        const float line = std::exp(-(arm * r / 0.045f) * (arm * r / 0.045f));
        swirls += line * smooth(0.3f, 0.12f, r) * smooth(0.0f, 0.05f, r);
    }
    // Dust: small specks drifting along the streaks.
    const float gx = (c.x + c.t * 0.6f) * 14.0f, gy = c.y * 14.0f;
    const float ix = std::floor(gx), iy = std::floor(gy);
    const uint32_t cell = uint32_t(int(ix) * 73 + int(iy) * 151);
    const float sx = gx - ix - 0.5f - 0.3f * (rnd(c.seed + 5u, cell) - 0.5f), sy = gy - iy - 0.5f;
    const float speck = rnd(c.seed + 9u, cell) > 0.85f ? std::exp(-(sx * sx + sy * sy) * 60.0f) : 0.0f;
    // The gusts are drawn at a quarter of their light: every strand is as pale
    // and as opaque as the picture allows, its core near white.
    const float i = std::min(1.0f, streaks * 1.3f + swirls * 1.1f + speck * 0.9f) * rim;
    return tinted(mixc(c.pal->mid, c.pal->core, smooth(0.1f, 0.8f, i)), i * 1.6f);
}

// Distance from p to the capsule a-b of radius w (below 0 inside).
float capsule(float px, float py, float ax, float ay, float bx, float by, float w) {
    return segment(px, py, ax, ay, bx, by) - w;
}

// Distance to a quad narrowing evenly from half width w0 at y0 to w1 at y1
// (y0 > y1), centred on x = 0 (below 0 inside).
float taper(float px, float py, float y0, float w0, float y1, float w1) {
    const float k = clamp01((y0 - py) / (y0 - y1));
    const float across = std::fabs(px) - mixf(w0, w1, k);
    const float along = std::max(py - y0, y1 - py);
    return std::max(across, along);
}

// Zhal's figure seen from the front, standing: the head under his cap with
// the long tail of his hair down one side, the shoulders, the arms hanging a
// little away from the body, the long coat open in front down to below the
// knees and the legs in their boots. Below 0 inside; `inner` the lines drawn
// within it (the coat's open edges, its belt and collar).
float zhalFigure(float x, float y, float* inner) {
    float d = std::sqrt(x * x / (0.1f * 0.1f) + (y - 0.7f) * (y - 0.7f) / (0.12f * 0.12f)) * 0.1f - 0.1f;  // head
    d = std::min(d, std::sqrt(x * x / (0.135f * 0.135f) + (y - 0.79f) * (y - 0.79f) / (0.07f * 0.07f)) * 0.07f -
                        0.07f);                                                   // cap
    d = std::min(d, capsule(x, y, 0.07f, 0.72f, 0.19f, 0.18f, 0.04f));             // the hair's tail
    d = std::min(d, capsule(x, y, 0.0f, 0.62f, 0.0f, 0.5f, 0.05f));                // neck
    d = std::min(d, taper(x, y, 0.5f, 0.24f, 0.08f, 0.14f));                       // chest and waist
    d = std::min(d, capsule(x, y, -0.17f, 0.5f, 0.17f, 0.5f, 0.05f));              // shoulders
    for (const float sx : {-1.0f, 1.0f}) {
        d = std::min(d, capsule(x, y, 0.21f * sx, 0.47f, 0.32f * sx, 0.18f, 0.058f));   // upper arm
        d = std::min(d, capsule(x, y, 0.32f * sx, 0.18f, 0.36f * sx, -0.07f, 0.048f));  // forearm
        d = std::min(d, std::sqrt((x - 0.365f * sx) * (x - 0.365f * sx) + (y + 0.12f) * (y + 0.12f)) - 0.05f);
        d = std::min(d, capsule(x, y, 0.08f * sx, 0.0f, 0.11f * sx, -0.45f, 0.065f));  // thigh
        d = std::min(d, capsule(x, y, 0.11f * sx, -0.45f, 0.12f * sx, -0.86f, 0.05f)); // shin
        d = std::min(d, std::sqrt((x - 0.14f * sx) * (x - 0.14f * sx) / 4.0f + (y + 0.9f) * (y + 0.9f)) - 0.04f);
    }
    // The coat's skirt, open in front from the belt down.
    const float skirt = std::max(taper(x, y, 0.1f, 0.16f, -0.5f, 0.3f), 0.03f + 0.12f * clamp01(-y / 0.5f) - std::fabs(x));
    d = std::min(d, skirt);
    const float slit = std::fabs(std::fabs(x) - (0.03f + 0.12f * clamp01(-y / 0.5f))) + (y > 0.1f || y < -0.5f ? 1.0f : 0.0f);
    const float belt = std::fabs(y - 0.1f) + std::max(0.0f, std::fabs(x) - 0.16f);
    const float collar = std::fabs(std::fabs(x) - 0.3f * (0.56f - y)) + (y > 0.56f || y < 0.36f ? 1.0f : 0.0f);
    *inner = std::min(std::min(slit, belt), collar);
    return d;
}

// The destiny's after-image: Zhal's own figure in time-blue light, a bright
// outline round a body of thin light with his coat's edges, belt and collar
// drawn in it, a shimmer running up it from picture to picture and a haze of
// light curling off its outline, thinning toward the feet.
Texel paintAfterimage(const Ctx& c) {
    float inner = 1.0f;
    const float d = zhalFigure(c.x * 1.05f, c.y * 1.05f, &inner);
    const float inside = smooth(0.012f, -0.012f, d);
    const float rim = std::exp(-(d / 0.014f) * (d / 0.014f));
    const float lines = std::exp(-(inner / 0.012f) * (inner / 0.012f)) * inside * 0.4f;
    const float sweep = std::exp(-((c.y - (-1.2f + 2.6f * c.t)) / 0.18f) * ((c.y - (-1.2f + 2.6f * c.t)) / 0.18f));
    const float n = fbm(c.x * 5.0f, c.y * 4.0f - c.t * 3.0f, c.seed, 3);
    const float haze = std::exp(-std::max(d, 0.0f) * 16.0f) * smooth(0.35f, 0.75f, n) * 0.45f * (d > 0.0f ? 1.0f : 0.0f);
    const float fill = inside * (0.12f + 0.3f * smooth(0.0f, 0.09f, -d) + 0.1f * n + 0.35f * sweep);
    const float feet = 0.55f + 0.45f * smooth(-0.95f, -0.55f, c.y);
    return glow(*c.pal, (rim * 0.8f + lines + fill + haze) * feet);
}

// The flame chaser's blaze: a broad fire of three tongues, the middle one the
// tallest, over a white-hot bed, licking on from picture to picture.
Texel paintBlaze(const Ctx& c) {
    constexpr float kAt[3] = {-0.38f, 0.0f, 0.38f}, kTall[3] = {1.05f, 1.55f, 1.15f};
    float i = 0.0f;
    for (int k = 0; k < 3; ++k) {
        Ctx t = c;
        t.x = (c.x - kAt[k]) * 1.3f;
        t.seed = c.seed + uint32_t(k) * 17u;
        i = std::max(i, flameAt(t, -0.7f, kTall[k], 0.55f).a);
    }
    const float bedY = (c.y + 0.55f) / 0.18f;
    const float bed = std::exp(-bedY * bedY) * smooth(0.85f, 0.4f, std::fabs(c.x));
    const float heat = smooth(0.9f, -0.6f, c.y);  // white-hot low, orange at the tips
    return glow(*c.pal, std::max(i * (0.45f + 0.55f * heat), bed));
}

// The fire in a hand (ten pictures, then five of its dying): a white-hot heart
// in a ball of fire that fills the picture, its tongues licking out all round
// and highest upward, flickering from picture to picture; dying, a flame that
// thins, rises off its base and fades.
Texel paintHandFire(const Ctx& c) {
    if (c.picture >= 10) {
        const float s = float(c.picture - 10) / 4.0f;
        const float k = 1.0f - 0.55f * s;
        return flameAt(c, -0.55f + 0.3f * s, 1.4f * k, 0.5f * k);
    }
    const float flick = 2.0f * kPi * c.t;
    const float n = fbm(c.x * 2.6f + std::cos(flick), c.y * 2.6f - c.t * 5.0f, c.seed);
    const float up = std::max(0.0f, std::sin(c.a));
    float tongues = 0.0f;
    for (int k = 0; k < 7; ++k) {
        const float dir = 2.0f * kPi * (float(k) + 0.6f * rnd(c.seed, uint32_t(k) + uint32_t(c.picture) * 7u)) / 7.0f;
        const float reach = (0.55f + 0.25f * rnd(c.seed, uint32_t(k) + 30u + uint32_t(c.picture))) *
                            (1.0f + 0.45f * std::max(0.0f, std::sin(dir)));
        const float d = angleDiff(c.a, dir);
        const float width = 0.5f * (1.0f - c.r / reach) + 0.05f;
        tongues = std::max(tongues, smooth(width, width * 0.35f, std::fabs(d)) * smooth(reach, reach * 0.45f, c.r));
    }
    const float ball = smooth(0.5f + 0.2f * up + (n - 0.5f) * 0.35f, 0.2f, c.r);
    const float heart = std::exp(-c.r * c.r * 18.0f);
    const float i = std::max(ball, tongues * (0.55f + 0.45f * n)) * (0.6f + 0.4f * n) + heart * 0.7f;
    return glow(*c.pal, i * smooth(0.98f, 0.8f, c.r));
}

// Ylvane's hand flames, which also fly as her spark rain's sparks: a fire
// spark filling its square, a white-yellow heart in a ball of orange fire
// whose tongues flicker out round it, a new set for each picture, in a soft
// wide glow that fades before the square's edge. Drawn added to what is
// behind, so all of it is light: no dark rim. Its colours are fire's own,
// whatever the palette.
Texel paintFireSpark(const Ctx& c) {
    constexpr int kTongues = 9;
    const uint32_t s = c.seed + uint32_t(c.picture) * 613u;
    const float n = fbm(c.x * 3.0f + std::cos(2.0f * kPi * c.t), c.y * 3.0f - c.t * 5.0f, c.seed, 3);
    float tongues = 0.0f;
    for (int k = 0; k < kTongues; ++k) {
        const float dir = 2.0f * kPi * (float(k) + 0.6f * rnd(s, uint32_t(k))) / float(kTongues);
        const float reach = 0.7f + 0.25f * rnd(s, uint32_t(k) + 20u);
        const float width = 0.45f * (1.0f - c.r / reach) + 0.04f;
        tongues = std::max(tongues, smooth(width, width * 0.3f, std::fabs(angleDiff(c.a, dir))) *
                                        smooth(reach, reach * 0.4f, c.r));
    }
    const float ball = smooth(0.62f + (n - 0.5f) * 0.3f, 0.2f, c.r);
    const float fire = std::max(ball, tongues * (0.6f + 0.4f * n));
    const float heart = std::exp(-c.r * c.r * 14.0f);
    const float halo = std::exp(-c.r * c.r * 0.8f) * smooth(1.1f, 0.75f, c.r);
    const float light = clamp01(heart + fire * (0.85f + 0.15f * n) + halo);
    // White-yellow where it is hottest, orange in the fire, a deeper orange glow.
    const Colour hot{1.0f, 0.97f, 0.8f}, orange{1.0f, 0.62f, 0.15f}, ember{1.0f, 0.45f, 0.08f};
    const Colour col = mixc(mixc(ember, orange, clamp01(fire * 1.5f)), hot, clamp01(heart * 1.2f + fire * 0.2f));
    return tinted(col, light);
}

// The nova stance's flame (its pictures drawn at twice the size of the hand
// fire's): the hand fire a little larger than other hands hold it, in a wide
// glow of heat that reaches round his body wherever the hand is.
Texel paintNovaFire(const Ctx& c) {
    constexpr float kFire = 0.72f;  // the flame's reach in the picture
    Ctx f = c;
    f.x = c.x / kFire;
    f.y = c.y / kFire;
    f.r = c.r / kFire;
    const Texel fire = f.r < 1.0f ? paintHandFire(f) : Texel{};
    const float pulse = 0.9f + 0.1f * std::sin(2.0f * kPi * c.t);
    const float heatA = smooth(0.99f, 0.5f, c.r) * pulse;
    // Orange near the flame, a deeper red further out.
    const Colour heat = mixc(mixc(c.pal->edge, c.pal->mid, 0.5f), mixc(c.pal->mid, c.pal->core, 0.25f),
                             smooth(0.9f, 0.3f, c.r));
    const float a = fire.a + heatA * (1.0f - fire.a);
    if (a <= 0.0f) return {};
    const float k = heatA * (1.0f - fire.a);
    return {(fire.r * fire.a + heat.r * k) / a, (fire.g * fire.a + heat.g * k) / a, (fire.b * fire.a + heat.b * k) / a,
            a};
}

// A prayer bead of the rosary at rest, small in its picture: a polished bead
// lit from the upper left with a bright glint and a darker rim, the hole of its
// cord across it, in a faint halo of the fighter's light; the rest clear, so
// that a chain of them reads as beads on a cord, not as a row of blots.
Texel paintPrayerBead(const Ctx& c) {
    constexpr float kR = 0.34f;
    const float twinkle = 0.85f + 0.15f * std::cos(2.0f * kPi * c.t);
    const float halo = std::exp(-c.r * c.r * 9.0f) * 0.22f * twinkle;
    if (c.r > kR) return glow(*c.pal, halo);
    const float z = std::sqrt(std::max(0.0f, 1.0f - (c.r / kR) * (c.r / kR)));
    const float lit = clamp01(0.25f + 0.75f * ((-c.x + c.y) / kR * 0.45f + z * 0.6f));
    const float gx = c.x + 0.12f, gy = c.y - 0.13f;
    const float glint = std::exp(-(gx * gx + gy * gy) * 420.0f) * twinkle;
    const float hole = std::exp(-(c.y / 0.035f) * (c.y / 0.035f)) * smooth(0.55f, 1.0f, c.r / kR) * 0.5f;
    const Colour body = mixc(c.pal->edge, c.pal->mid, lit);
    const Colour col = mixc(mixc(body, Colour{0.1f, 0.08f, 0.15f}, hole), c.pal->core, clamp01(glint + 0.25f * lit * lit));
    const float rim = smooth(kR, kR * 0.9f, c.r);
    return tinted(col, rim * (0.75f + 0.25f * lit) + glint);
}

Texel paint(Style s, const Ctx& c) {
    switch (s) {
    case S_GLOW: return paintGlow(c);
    case S_ORB: return paintOrb(c);
    case S_FLARE: return paintFlare(c);
    case S_SPARK: return paintSpark(c);
    case S_RING: return paintRing(c);
    case S_RIPPLE: return paintRipple(c);
    case S_FLAME: return paintFlame(c);
    case S_FIREBALL: return paintFireball(c);
    case S_EXPLOSION: return paintExplosion(c);
    case S_SMOKE: return paintSmoke(c);
    case S_STREAK: return paintStreak(c);
    case S_BOLT: return paintBolt(c);
    case S_CRYSTAL: return paintCrystal(c);
    case S_BUBBLE: return paintBubble(c);
    case S_BLADE: return paintBlade(c);
    case S_WATER_BLADE: return paintWaterBlade(c);
    case S_SIGIL: return paintSigil(c);
    case S_GLYPH: return paintGlyph(c);
    case S_TALISMAN: return paintTalisman(c);
    case S_NOTE: return paintNote(c);
    case S_LEAF: return paintLeaf(c);
    case S_CLOCK: return paintClock(c);
    case S_DISC: return paintDisc(c);
    case S_SHADY_CLOUD: return paintShadyCloud(c);
    case S_ROCKET_FLAME: return paintRocketFlame(c);
    case S_NOISE: return paintNoise(c);
    case S_BEAM: return paintBeam(c);
    case S_DOT: return paintDot(c);
    case S_CONE: return paintCone(c);
    case S_SHELL: return paintShell(c);
    case S_DAGGER: return paintDagger(c);
    case S_KEY: return paintKey(c);
    case S_WATER: return paintWater(c);
    case S_DROPS: return paintDrops(c);
    case S_ARROW: return paintArrow(c);
    case S_CROSS: return paintCross(c);
    case S_WIND: return paintWind(c);
    case S_VORTEX: return paintVortex(c);
    case S_COLUMN: return paintColumn(c);
    case S_PETAL: return paintPetal(c);
    case S_PLASMA: return paintPlasma(c);
    case S_SUN: return paintSun(c);
    case S_TRIANGLE: return paintTriangle(c);
    case S_ARC: return paintArc(c);
    case S_LANCE: return paintLance(c);
    case S_SWORD: return paintSword(c);
    case S_ICE_SHARD: return paintIceShard(c);
    case S_ICE_ORB: return paintIceOrb(c);
    case S_ICE_BLOCK: return paintIceBlock(c);
    case S_WIND_BLADE: return paintWindBlade(c);
    case S_MUZZLE: return paintMuzzle(c);
    case S_DARK_SPHERE: return paintDarkSphere(c);
    case S_DARK_SPARKS: return paintDarkSparks(c);
    case S_BOW: return paintBow(c);
    case S_EXHAUST: return paintExhaust(c);
    case S_FIRE_RING: return paintFireRing(c);
    case S_SCENT: return paintScent(c);
    case S_RESONANCE: return paintResonance(c);
    case S_FAIRY: return paintFairy(c);
    case S_DIAL: return paintDial(c);
    case S_SHUDDER: return paintShudder(c);
    case S_SPIRIT_BEAD: return paintSpiritBead(c);
    case S_GALE: return paintGale(c);
    case S_AFTERIMAGE: return paintAfterimage(c);
    case S_BLAZE: return paintBlaze(c);
    case S_TIME_MIST: return paintTimeMist(c);
    case S_HAND_FIRE: return paintHandFire(c);
    case S_PRAYER_BEAD: return paintPrayerBead(c);
    case S_CODE: return paintCode(c);
    case S_FIRE_SPARK: return paintFireSpark(c);
    case S_NOVA_FIRE: return paintNovaFire(c);
    }
    return {};
}

// ---- textures -------------------------------------------------------------------------

struct Image {
    std::vector<Texel> px = std::vector<Texel>(size_t(kTex * kTex));
    Texel& at(int x, int y) { return px[size_t(y * kTex + x)]; }
};

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

SceneTexture toTexture(const Image& img) {
    std::vector<uint16_t> t(size_t(kTex * kTex));
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) {
            const Texel& p = img.px[size_t(y * kTex + x)];
            const float d = (float(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f;
            auto q = [d](float v) { return uint16_t(std::min(15.0f, std::floor(clamp01(v) * 15.0f + d))); };
            const uint16_t a = q(p.a);
            t[size_t(y * kTex + x)] = a == 0 ? 0 : uint16_t(a << 12 | q(p.r) << 8 | q(p.g) << 4 | q(p.b));
        }
    return SceneTexture::argb(kTex, kTex, 12, t);
}

// A texture no frame shows (a scene names its textures by position).
SceneTexture spare() { return SceneTexture::argb(8, 8, 12, std::vector<uint16_t>(64, 0)); }

// How a frame's texels map onto the picture's -1..1 square by the row's layer layout.
void placeOf(uint32_t layout, float fx, float fy, float& x, float& y) {
    switch (layout) {
    case EFF_LAYOUT_WIDE: x = fx - 1.0f, y = 2.0f * fy - 1.0f; break;  // the left half
    case EFF_LAYOUT_TALL: x = 2.0f * fx - 1.0f, y = fy - 1.0f; break;  // the lower half
    case EFF_LAYOUT_FOUR: x = fx - 1.0f, y = fy - 1.0f; break;         // the lower-left quarter
    default: x = 2.0f * fx - 1.0f, y = 2.0f * fy - 1.0f; break;
    }
}

const Look* lookOf(const char* name) {
    for (const Look& l : kLooks)
        if (std::strcmp(l.name, name) == 0) return &l;
    return nullptr;
}

uint32_t seedOf(const char* name) {
    uint32_t h = 2166136261u;
    for (const char* p = name; *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
    return hash(h);
}

// Paints every picture a table's frames name into the images (by texture number).
void paintTable(const EFFECT_INFO* rows, const uint8_t* frameCounts, const Palette& own,
                std::map<int, Image>& images) {
    for (int i = 0; !(rows[i].flags & EFF_END_ROW); ++i) {
        const EFFECT_INFO* r = &rows[i];
        if (!r->coord) continue;
        const int frames = frameCounts[i];
        if (frames <= 0) continue;
        const Look* look = lookOf(r->name);
        const Style style = look ? look->style : S_GLOW;
        const Palette& pal = look && look->palette != P_OWN ? kNamed[look->palette] : own;
        const uint32_t seed = seedOf(r->name);
        // The distinct pictures (frames with a positive size; the others mirror
        // them), the row's own and those of a move's run (frames of a smaller
        // divisor) counted apart.
        auto isRun = [r](int f) { return r->coord[f].divisor != r->coord[0].divisor; };
        int counts[2] = {0, 0};
        for (int f = 0; f < frames; ++f)
            if (r->coord[f].width > 0 && r->coord[f].height > 0) ++counts[isRun(f) ? 1 : 0];
        int done[2] = {0, 0};
        for (int f = 0; f < frames; ++f) {
            const EFFECT_COORD& c = r->coord[f];
            if (c.width <= 0 || c.height <= 0) continue;
            Image& img = images[int(c.texture)];
            const int run = isRun(f) ? 1 : 0;
            const int picture = done[run]++, pictures = counts[run];
            Style cellStyle = style;
            const Palette* cellPal = &pal;
            if (run)
                for (const RunLook& rl : kRunLooks)
                    if (std::strcmp(rl.name, r->name) == 0) {
                        cellStyle = rl.style;
                        cellPal = rl.palette == P_OWN ? &own : &kNamed[rl.palette];
                    }
            for (const CellLook& cl : kCellLooks)
                if (f == cl.frame && std::strcmp(cl.name, r->name) == 0) {
                    cellStyle = cl.style;
                    cellPal = cl.palette == P_OWN ? &own : &kNamed[cl.palette];
                }
            Ctx ctx{};
            ctx.picture = picture;
            ctx.pictures = pictures;
            ctx.t = float(picture) / float(pictures);
            ctx.seed = seed;
            ctx.pal = cellPal;
            // Halves and quarters run on over the gutter on the mirror's side, so
            // that filtering across the middle line finds the picture there too.
            const uint32_t layout = r->flags & EFF_LAYOUT;
            const int extraX = layout == EFF_LAYOUT_WIDE || layout == EFF_LAYOUT_FOUR ? 1 : 0;
            const int extraY = layout == EFF_LAYOUT_TALL || layout == EFF_LAYOUT_FOUR ? 1 : 0;
            for (int ty = 0; ty < c.height + extraY; ++ty)
                for (int tx = 0; tx < c.width + extraX; ++tx) {
                    const int px = c.u + tx, py = c.v + ty;
                    if (px < 0 || py < 0 || px >= kTex || py >= kTex) continue;
                    const float fx = std::min(1.0f, (float(tx) + 0.5f) / float(c.width));
                    const float fy = std::min(1.0f, (float(ty) + 0.5f) / float(c.height));
                    placeOf(layout, fx, fy, ctx.x, ctx.y);
                    ctx.r = std::sqrt(ctx.x * ctx.x + ctx.y * ctx.y);
                    ctx.a = std::atan2(ctx.y, ctx.x);
                    Texel p = paint(cellStyle, ctx);
                    // Nothing reaches the frame's outer edges.
                    const float edge = std::max(std::fabs(ctx.x), std::fabs(ctx.y));
                    p.a *= smooth(1.0f, 0.9f, edge);
                    img.at(px, py) = p;
                }
        }
    }
}

// Solen's ice block (textures 2044..2048), seen face on as it freezes over the
// wall round the victim pinned there: a mass of clear ice in the middle (the
// victim shows through), thick crystals spiking out from it across the wall,
// their edges bright, white cracks and frost inside, facets of different
// shade; each stage reaches further. Clear beyond its ragged outline: no
// edge of the square shows.
Image iceBlock(int stage) {
    Image img;
    const float grow = 0.55f + 0.45f * float(stage) / 4.0f;
    constexpr int kSpikes = 11;
    float dir[kSpikes], len[kSpikes], wide[kSpikes];
    for (int k = 0; k < kSpikes; ++k) {
        dir[k] = 2.0f * kPi * (float(k) + 0.7f * rnd(2244u, uint32_t(k))) / float(kSpikes);
        len[k] = (0.62f + 0.36f * rnd(2244u, uint32_t(k) + 20u)) * grow;
        wide[k] = 0.09f + 0.07f * rnd(2244u, uint32_t(k) + 40u);
    }
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) {
            const float fx = (float(x) + 0.5f) / kTex * 2.0f - 1.0f, fy = (float(y) + 0.5f) / kTex * 2.0f - 1.0f;
            const float r = std::sqrt(fx * fx + fy * fy), a = std::atan2(fy, fx);
            const float n = fbm(fx * 3.0f, fy * 3.0f, 4242u);
            // The outline: the middle mass and the crystals (below 0 inside).
            float d = r - (0.42f * grow + 0.1f * (n - 0.5f));
            for (int k = 0; k < kSpikes; ++k) {
                const float along = r * std::cos(a - dir[k]), across = std::fabs(r * std::sin(a - dir[k]));
                if (along < 0.0f) continue;
                const float half = wide[k] * clamp01(1.0f - along / len[k]);
                d = std::min(d, std::max(across - half, along - len[k]));
            }
            const float facet = std::floor(fbm(fx * 2.2f + 7.0f, fy * 2.2f + 3.0f, 911u, 2) * 5.0f) / 4.0f;
            const float crack =
                std::pow(clamp01(1.0f - std::fabs(fbm(fx * 5.0f, fy * 5.0f, 77u + uint32_t(stage)) - 0.5f) * 16.0f), 3.0f);
            const float inside = smooth(0.01f, -0.01f, d);
            const float rim = std::exp(-(d / 0.018f) * (d / 0.018f));
            const float frost = clamp01(smooth(-0.12f, 0.0f, d) * (0.4f + 0.8f * n));
            // Lit from the upper left: the crystals' spines catch it.
            const float lit = clamp01(0.5f + 0.6f * (fy - fx) * 0.5f);
            const float body = inside * (0.3f + 0.18f * facet + 0.45f * crack + 0.35f * frost);
            const float i = clamp01(body + rim * (0.6f + 0.4f * lit));
            const Colour ice = mixc(Colour{0.25f, 0.55f, 0.95f}, Colour{0.6f, 0.85f, 1.0f}, facet);
            const Colour col = mixc(ice, Colour{0.95f, 0.98f, 1.0f}, clamp01(crack + frost * 0.6f + rim * lit));
            img.at(x, y) = tinted(col, i);
        }
    return img;
}

// ---- Zhal's backdrops --------------------------------------------------------------------
//
// The backdrop is shown as a 256 x 256 texel window whose origin moves with the
// camera, so the library wraps it: both pictures tile seamlessly. Coordinates
// here are u, v in 0..1 across the tile.

// Value noise on a lattice that repeats every `px` cells across and `py` down.
float tileNoise(float u, float v, int px, int py, uint32_t seed) {
    const float x = u * float(px), y = v * float(py);
    const float fx = std::floor(x), fy = std::floor(y);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    auto at = [&](int i, int j) { return lattice(((i % px) + px) % px, ((j % py) + py) % py, seed); };
    const int ix = int(fx), iy = int(fy);
    return mixf(mixf(at(ix, iy), at(ix + 1, iy), tx), mixf(at(ix, iy + 1), at(ix + 1, iy + 1), tx), ty);
}
float tileFbm(float u, float v, int px, int py, uint32_t seed, int octaves = 4) {
    float sum = 0.0f, amp = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += tileNoise(u, v, px, py, seed + uint32_t(o) * 131u) * amp;
        total += amp;
        px *= 2;
        py *= 2;
        amp *= 0.5f;
    }
    return sum / total;
}

// The nearest and second-nearest of n x n jittered points (one per cell) that
// repeat with the tile, in cell units, and the nearest one's cell.
struct Cells {
    float d1 = 1e9f, d2 = 1e9f;
    uint32_t id = 0;
    float dx = 0.0f, dy = 0.0f;  // from the nearest point, in cells
};
Cells tileCells(float u, float v, int n, uint32_t seed) {
    Cells c;
    const int ci = int(std::floor(u * float(n))), cj = int(std::floor(v * float(n)));
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
            const int i = ci + di, j = cj + dj;
            const uint32_t k = uint32_t(((j % n) + n) % n * n + ((i % n) + n) % n);
            const float px = float(i) + 0.15f + 0.7f * rnd(seed, 2 * k), py = float(j) + 0.15f + 0.7f * rnd(seed, 2 * k + 1);
            const float dx = u * float(n) - px, dy = v * float(n) - py;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < c.d1) {
                c.d2 = c.d1;
                c.d1 = d, c.id = k, c.dx = dx, c.dy = dy;
            } else if (d < c.d2) {
                c.d2 = d;
            }
        }
    return c;
}

// Distance in texels from (u, v) to the point (pu, pv) repeated with the tile.
float tileDistance(float u, float v, float pu, float pv) {
    float dx = std::fabs(u - pu), dy = std::fabs(v - pv);
    dx = std::min(dx, 1.0f - dx);
    dy = std::min(dy, 1.0f - dy);
    return std::sqrt(dx * dx + dy * dy) * float(kTex);
}

// Stopped time: a world of grey crystal frozen mid-shatter. Flat facets of
// different greys split by bright cracks, finer frost cracks within them, frozen
// droplets hanging in the air and the faint dial of a stopped clock.
Texel frozenWorld(float u, float v) {
    const Cells big = tileCells(u, v, 5, 2044u);
    const Cells fine = tileCells(u, v, 13, 3044u);
    // A facet: its own grey, lit across its face.
    const float angle = rnd(77u, big.id) * 2.0f * kPi;
    float g = 0.30f + 0.22f * rnd(91u, big.id) + 0.10f * (big.dx * std::cos(angle) + big.dy * std::sin(angle));
    g += 0.10f * (tileFbm(u, v, 8, 8, 511u) - 0.5f);
    g += 0.42f * smooth(0.07f, 0.0f, big.d2 - big.d1);    // the cracks between facets
    g += 0.12f * smooth(0.06f, 0.0f, fine.d2 - fine.d1);  // frost within
    // The dial of a stopped clock, faint: a ring with twelve marks and two hands.
    const float cu = 0.62f, cv = 0.35f, radius = 46.0f;
    const float d = tileDistance(u, v, cu, cv);
    float du = u - cu, dv = v - cv;
    du -= std::round(du), dv -= std::round(dv);
    const float hour = std::atan2(dv, du) * 6.0f / kPi;  // -6..6, a mark at every whole hour
    const float ring = smooth(2.2f, 0.6f, std::fabs(d - radius));
    const float mark = d > radius - 9.0f && d < radius - 2.0f ? smooth(0.08f, 0.0f, std::fabs(hour - std::round(hour))) : 0.0f;
    const float px = du * float(kTex), py = dv * float(kTex);
    const float hand1 = smooth(1.6f, 0.4f, segment(px, py, 0.0f, 0.0f, 30.0f * std::cos(1.1f), 30.0f * std::sin(1.1f)));
    const float hand2 = smooth(1.2f, 0.3f, segment(px, py, 0.0f, 0.0f, 40.0f * std::cos(-2.4f), 40.0f * std::sin(-2.4f)));
    g += 0.16f * std::max(std::max(ring, mark), std::max(hand1, hand2));
    // Droplets frozen in the air: a bright bead in a soft halo.
    for (uint32_t i = 0; i < 18; ++i) {
        const float r = 1.2f + 2.2f * rnd(4044u, 3 * i + 2);
        const float dd = tileDistance(u, v, rnd(4044u, 3 * i), rnd(4044u, 3 * i + 1));
        if (dd > r * 4.0f) continue;
        g += 0.55f * smooth(r, r * 0.4f, dd) + 0.12f * smooth(r * 4.0f, r, dd);
    }
    g = clamp01(g);
    return {g * 0.96f, g * 0.99f, g * 1.06f, 1.0f};
}

// Slow motion: the world held in amber. Resin flowing in slow streaks from deep
// brown through amber to gold, air bubbles caught in it and specks of dust.
Texel amberWorld(float u, float v) {
    const float warp = tileFbm(u, v, 3, 3, 2045u);
    const float flow = tileFbm(u + 0.35f * (warp - 0.5f), v, 2, 12, 3045u);
    const float veins = std::pow(clamp01(1.0f - std::fabs(tileFbm(u, v + 0.2f * warp, 4, 16, 4045u) - 0.5f) * 6.0f), 3.0f);
    float k = 0.25f + 0.6f * flow + 0.25f * veins;
    Colour c = k < 0.5f ? mixc({0.36f, 0.14f, 0.03f}, {0.9f, 0.5f, 0.1f}, k * 2.0f)
                        : mixc({0.9f, 0.5f, 0.1f}, {1.0f, 0.82f, 0.42f}, clamp01((k - 0.5f) * 2.0f));
    // Bubbles: a bright rim, a lighter inside and a highlight toward the light.
    for (uint32_t i = 0; i < 12; ++i) {
        const float pu = rnd(5045u, 3 * i), pv = rnd(5045u, 3 * i + 1);
        const float r = 3.0f + 8.0f * rnd(5045u, 3 * i + 2);
        const float d = tileDistance(u, v, pu, pv);
        if (d > r + 2.0f) continue;
        const float rim = smooth(1.6f, 0.3f, std::fabs(d - r));
        const float inside = d < r ? 0.25f : 0.0f;
        float hu = u - (pu - r * 0.35f / float(kTex)), hv = v - (pv + r * 0.35f / float(kTex));
        hu -= std::round(hu), hv -= std::round(hv);
        const float spot = smooth(r * 0.3f, 0.0f, std::sqrt(hu * hu + hv * hv) * float(kTex));
        const float lift = clamp01(inside + 0.6f * rim + 0.8f * spot);
        c = mixc(c, {1.0f, 0.9f, 0.6f}, lift);
    }
    // Dust held still.
    for (uint32_t i = 0; i < 40; ++i) {
        const float d = tileDistance(u, v, rnd(6045u, 2 * i), rnd(6045u, 2 * i + 1));
        const float dark = 0.6f * smooth(1.6f, 0.5f, d);
        c = mixc(c, {0.25f, 0.1f, 0.02f}, dark);
    }
    return {c.r, c.g, c.b, 1.0f};
}

// Zhal's backdrops: 2044 the grey of stopped time, 2045 the amber of slow motion.
Image backdrop(bool amber) {
    Image img;
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) {
            const float u = (float(x) + 0.5f) / kTex, v = (float(y) + 0.5f) / kTex;
            img.at(x, y) = amber ? amberWorld(u, v) : frozenWorld(u, v);
        }
    return img;
}

// The rows of every table, as the game's tables hold them.
#define KS_ROWS(T) \
    constexpr auto T##Rows = efftab::infoRows<efftab::T##Built, efftab::T##Defs>();
KS_ROWS(common)
KS_ROWS(ravo)
KS_ROWS(solen)
KS_ROWS(dorak)
KS_ROWS(tamuron)
KS_ROWS(vorlash)
KS_ROWS(lirel)
KS_ROWS(ondrei)
KS_ROWS(zhal)
KS_ROWS(brond)
KS_ROWS(ikarumi)
KS_ROWS(nessa)
KS_ROWS(fenro)
KS_ROWS(ylvane)
KS_ROWS(stage2)
KS_ROWS(stage3)
KS_ROWS(stage5)
KS_ROWS(stage6)
KS_ROWS(stage9)
KS_ROWS(stageC)
KS_ROWS(stageD)
#undef KS_ROWS

struct FileDef {
    const char* name;
    const EFFECT_INFO* rows;     // the table painted
    const uint8_t* frames;       // its rows' frame counts
    int fighter;                 // -1: named palettes only
    int variant;
};

#define KS_FILE(name, T, fighter, variant) {name, T##Rows.data(), efftab::T##Built.frames.data(), fighter, variant}
const FileDef kFiles[] = {
    KS_FILE("p0effect.bin", common, -1, 0),
    KS_FILE("p1effect.bin", ravo, 0, 0),
    KS_FILE("p2effect.bin", solen, 1, 0),
    KS_FILE("p3effect.bin", dorak, 2, 0),
    KS_FILE("p4effect.bin", tamuron, 3, 0),
    KS_FILE("p4eff2.bin", tamuron, 3, 1),
    KS_FILE("p5effect.bin", vorlash, 4, 0),
    KS_FILE("p5eff2.bin", vorlash, 4, 1),
    KS_FILE("p6effect.bin", lirel, 5, 0),
    KS_FILE("p6eff2.bin", lirel, 5, 1),
    KS_FILE("p7effect.bin", ondrei, 6, 0),
    KS_FILE("p7eff2.bin", ondrei, 6, 1),
    KS_FILE("p7eff3.bin", ondrei, 6, 2),
    KS_FILE("p8effect.bin", zhal, 7, 0),
    KS_FILE("p9effect.bin", brond, 8, 0),
    KS_FILE("paeffect.bin", ikarumi, 9, 0),
    KS_FILE("paeff2.bin", ikarumi, 9, 1),
    KS_FILE("pbeffect.bin", nessa, 10, 0),
    KS_FILE("pbeff2.bin", nessa, 10, 1),
    KS_FILE("pceffect.bin", fenro, 11, 0),
    KS_FILE("pceff2.bin", fenro, 11, 1),
    KS_FILE("pdeffect.bin", ylvane, 12, 0),
    KS_FILE("be2.bin", stage2, -1, 0),
    KS_FILE("be3.bin", stage3, -1, 0),
    KS_FILE("be5.bin", stage5, -1, 0),
    KS_FILE("be6.bin", stage6, -1, 0),
    KS_FILE("be9.bin", stage9, -1, 0),
    KS_FILE("bec.bin", stageC, -1, 0),
    KS_FILE("bed.bin", stageD, -1, 0),
};
#undef KS_FILE

const FileDef* fileDefOf(const std::string& fileName) {
    for (const FileDef& f : kFiles)
        if (fileName == f.name) return &f;
    return nullptr;
}

}  // namespace

std::vector<std::string> effectFileNames() {
    std::vector<std::string> names;
    for (const FileDef& f : kFiles) names.push_back(f.name);
    return names;
}

Scene effectScene(const std::string& fileName) {
    Scene scene;
    const FileDef* def = fileDefOf(fileName);
    if (!def) return scene;
    const Palette& own = def->fighter >= 0 ? kFighter[def->fighter][def->variant] : kNamed[P_WHITE];
    std::map<int, Image> images;
    paintTable(def->rows, def->frames, own, images);
    if (def->fighter == 1)
        for (int k = 0; k < 5; ++k) images[2044 + k] = iceBlock(k);
    if (def->fighter == 7) {
        images[2044] = backdrop(false);
        images[2045] = backdrop(true);
    }
    const int last = images.empty() ? 2000 : images.rbegin()->first;
    for (int n = 2001; n <= last; ++n) {
        auto it = images.find(n);
        scene.textures.push_back(it == images.end() ? spare() : toTexture(it->second));
    }
    return scene;
}

bool writeEffectContent(const std::string& dataDir, std::string& err) {
    const BinFolder bin(dataDir);
    if (!bin.make(err)) return false;
    // The files are painted side by side (each is made alone, so the bytes do not
    // depend on the order), then written in order.
    constexpr size_t kFileCount = std::size(kFiles);
    std::vector<std::vector<uint8_t>> bytes(kFileCount);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < kFileCount; i = next++)
            bytes[i] = writeScene(effectScene(kFiles[i].name), Compression::Whole);
    };
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < kFileCount; ++i)
        if (!bin.save(kFiles[i].name, bytes[i], err)) return false;
    return true;
}

}  // namespace content
