// The effect texture scenes, painted from code: which picture each row of the
// effect-info tables gets (its style and palette), every frame painted where
// the row puts it, and the scene files written.
//
// Every picture is a function of the point (x, y) in -1..1 (y up: the smaller v
// of a frame is the sprite's bottom edge), its place in the row's run of
// pictures (t from 0 to 1) and a seed: a soft glow, a star of sparks, a ring, a
// flame, a puff of smoke, a streak of light, a bolt... in a palette of three
// colours (core, middle, edge); the painters are in content/effects/, one file
// a family. Rows of two or four mirrored layers get the half
// or quarter that the mirrors complete: the picture's centre then lies on the
// frame's inner edge or corner. Colours are 4-bit with alpha (ARGB 4444),
// ordered-dithered from floats.
#include "content/EffectContent.h"
#include "content/ContentShared.h"
#include "content/effects/EffectPaint.h"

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

namespace fx {

namespace {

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
    // Ikarumi: darkness violet (the violet and magenta her moves give her hand
    // glows and arcs); silver
    {{{0.85f, 0.72f, 1.0f}, {0.5f, 0.12f, 0.92f}, {0.16f, 0.03f, 0.36f}},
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
    S_SHADY_CLOUD, S_ROCKET_FLAME, S_GRAVITY_WELL, S_DARK_AURA, S_SOUL_WISP, S_FIELD_FAN, S_BLAST,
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
    {"EF007", S_SPARK, P_GOLD}, {"EF008", S_BLAST, P_FIRE}, {"EF009", S_SPARK, P_SHIELD},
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
    {"EF501", S_GRAVITY_WELL, P_OWN}, {"EF502", S_EXPLOSION, P_OWN}, {"EF503", S_DARK_SPARKS, P_OWN},
    {"EF504", S_DARK_SPHERE, P_OWN}, {"EF507", S_ORB, P_OWN}, {"EF509", S_GLOW, P_OWN}, {"EF513", S_BOLT, P_OWN},
    {"EF514", S_SPARK, P_OWN}, {"EF515", S_RING, P_OWN}, {"EF516", S_STREAK, P_OWN}, {"EF517", S_BOLT, P_OWN},
    {"EF518", S_FLARE, P_OWN}, {"EF519", S_SUN, P_GOLD}, {"EF520", S_SPARK, P_OWN},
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
    {"EF901", S_PLASMA, P_OWN}, {"EF902", S_FIELD_FAN, P_OWN}, {"EF903", S_EXPLOSION, P_FIRE},
    {"EF904", S_SMOKE, P_SMOKE}, {"EF905", S_SHELL, P_GOLD}, {"EF906", S_SPARK, P_OWN}, {"EF909", S_PLASMA, P_OWN},
    {"EF910", S_ORB, P_OWN}, {"EF913", S_EXHAUST, P_FIRE}, {"EF914", S_SPARK, P_OWN}, {"EF915", S_SMOKE, P_OWN},
    {"EF921", S_DOT, P_OWN},
    // Ikarumi
    {"EFA02", S_DARK_SPHERE, P_OWN}, {"EFA04", S_DAGGER, P_OWN}, {"EFA05", S_ORB, P_OWN}, {"EFA06", S_BLADE, P_OWN},
    {"EFA08", S_GLOW, P_OWN}, {"EFA09", S_SOUL_WISP, P_OWN}, {"EFA12", S_DISC, P_OWN}, {"EFA13", S_RING, P_OWN},
    {"EFA15", S_DARK_SPARKS, P_OWN}, {"EFA16", S_DARK_AURA, P_OWN}, {"EFA18", S_BOLT, P_OWN}, {"EFA19", S_FLARE, P_OWN},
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
    case S_BLAST: return paintBlast(c);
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
    case S_GRAVITY_WELL: return paintGravityWell(c);
    case S_DARK_AURA: return paintDarkAura(c);
    case S_SOUL_WISP: return paintSoulWisp(c);
    case S_FIELD_FAN: return paintFieldFan(c);
    }
    return {};
}

// ---- textures -------------------------------------------------------------------------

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

}  // namespace fx

std::vector<std::string> effectFileNames() {
    std::vector<std::string> names;
    for (const fx::FileDef& f : fx::kFiles) names.push_back(f.name);
    return names;
}

Scene effectScene(const std::string& fileName) {
    Scene scene;
    const fx::FileDef* def = fx::fileDefOf(fileName);
    if (!def) return scene;
    const fx::Palette& own = def->fighter >= 0 ? fx::kFighter[def->fighter][def->variant] : fx::kNamed[fx::P_WHITE];
    std::map<int, fx::Image> images;
    fx::paintTable(def->rows, def->frames, own, images);
    if (def->fighter == 1)
        for (int k = 0; k < 5; ++k) images[2044 + k] = fx::iceBlock(k);
    if (def->fighter == 7) {
        images[2044] = fx::backdrop(false);
        images[2045] = fx::backdrop(true);
    }
    const int last = images.empty() ? 2000 : images.rbegin()->first;
    for (int n = 2001; n <= last; ++n) {
        auto it = images.find(n);
        scene.textures.push_back(it == images.end() ? fx::spare() : fx::toTexture(it->second));
    }
    return scene;
}

bool writeEffectContent(const std::string& dataDir, std::string& err) {
    const BinFolder bin(dataDir);
    if (!bin.make(err)) return false;
    // The files are painted side by side (each is made alone, so the bytes do not
    // depend on the order), then written in order.
    constexpr size_t kFileCount = std::size(fx::kFiles);
    std::vector<std::vector<uint8_t>> bytes(kFileCount);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < kFileCount; i = next++)
            bytes[i] = writeScene(effectScene(fx::kFiles[i].name), Compression::Whole);
    };
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < kFileCount; ++i)
        if (!bin.save(fx::kFiles[i].name, bytes[i], err)) return false;
    return true;
}

}  // namespace content
