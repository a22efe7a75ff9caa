// Effect pictures of things: paper talismans, spirit and prayer beads, the
// golden key, the fairy of light and the brass cartridge case.
#include "content/effects/EffectPaint.h"

#include <algorithm>
#include <cmath>

namespace content::fx {

// A paper talisman: a sheet of cream paper filling its cell, with a brown edge
// and a red sign (a spine crossed four times over a square seal), and below
// the sign a window cut out of the sheet, paper framing it and a band of paper
// beyond it, so that what lies behind shows through. Stuck on a fighter's
// chest by the throw the sign lies over the belly, the window over the face
// and the band over the top of the head. The sheet is opaque and the opening
// clear (the talisman's quads keep only texels of half alpha or more). Sizes
// are measured on the texels, which are twice as many down the sheet as across
// it, so y counts double. The second picture its flash.
Texel paintTalisman(const Ctx& c) {
    constexpr float kHalfW = 0.94f, kHalfH = 1.94f;             // the sheet
    constexpr float kWindowTop = -0.1f, kWindowBottom = -1.3f;  // the opening between these
    constexpr float kFrame = 0.28f;                             // the frame of paper at its sides
    constexpr float kLine = 0.05f;                              // the brown edges
    const float flash = c.picture == 1 ? 1.0f : 0.0f;
    const float y2 = 2.0f * c.y;
    const float inside = std::min(kHalfW - std::fabs(c.x), kHalfH - std::fabs(y2));
    if (inside < 0.0f) return glow(*c.pal, flash * std::exp(inside * 25.0f) * 0.8f);
    // Inside the opening where positive, the frame where negative.
    const float open = std::min({inside - kFrame, kWindowTop - y2, y2 - kWindowBottom});
    if (open > 0.0f) return glow(*c.pal, flash * std::exp(-open * 12.0f) * 0.5f);
    float d = segment(c.x, y2, 0.0f, 1.66f, 0.0f, 0.4f);
    for (int k = 0; k < 4; ++k) {
        const float y = 1.6f - 0.32f * float(k);
        const float w = 0.28f + 0.28f * rnd(c.seed, uint32_t(k));
        d = std::min(d, segment(c.x, y2, -w, y + 0.05f, w, y - 0.05f));
    }
    d = std::min(d, std::fabs(std::max(std::fabs(c.x), std::fabs(y2 - 0.12f)) - 0.18f));
    const float ink = smooth(0.085f, 0.055f, d) * (y2 > kWindowTop ? 1.0f : 0.0f);
    const float edge = smooth(kLine, kLine * 0.5f, std::min(inside, -open));
    const Colour sheet = mixc(Colour{0.98f, 0.95f, 0.84f}, c.pal->core, flash * 0.5f);
    const Colour brown = {0.42f, 0.26f, 0.14f};
    const Colour red = {0.85f, 0.1f, 0.08f};
    return tinted(mixc(mixc(sheet, brown, edge * (1.0f - flash)), red, ink), 1.0f);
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

// A golden key standing upright and filling its cell inside a golden veil: a
// round bow with its hole at the top, the shaft, two teeth of the bit at the
// bottom; the metal lit from the upper left, its rims bright; picture 1 the
// same with a glint running down the shaft. The sprite is added to what lies
// behind it, so the key's outline is a gap left unlit between the key and the
// veil: the stage shows through it darker than both, and draws the key's shape
// on a bright sky as well as on a dark stage.
Texel paintKey(const Ctx& c) {
    const float bowY = 0.41f, bowR = 0.48f, hole = 0.19f, shaftW = 0.16f, bitX = 0.56f, foot = -0.88f;
    const float bowD = std::sqrt(c.x * c.x + (c.y - bowY) * (c.y - bowY));
    // Whether the point lies on the key grown by m (the teeth then one block).
    const auto onKey = [&](float m) {
        const bool bow = bowD < bowR + m && bowD > hole - m;
        const bool shaft = std::fabs(c.x) < shaftW + m && c.y > foot - m && c.y < bowY - bowR + 0.02f;
        const bool teeth = c.x > -m && c.x < bitX + m && c.y > foot - m && c.y < -0.36f + m;
        return bow || shaft || teeth;
    };
    const bool tooth = c.x > 0.0f && c.x < bitX && ((c.y > foot && c.y < -0.66f) || (c.y > -0.54f && c.y < -0.36f));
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

}  // namespace content::fx
