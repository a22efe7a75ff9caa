// Effect pictures of darkness: dark spheres and crackling dark sparks, the
// cloud disc, the shady cloud, the dagger of shadow, the well of gravity, the
// drain's aura and the wisps it draws.
#include "content/effects/EffectPaint.h"

#include <algorithm>
#include <cmath>

namespace content::fx {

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

// The cloud disc (the black sun's corona, the darkness spreading, the shady
// cloud while it gathers): a disc of darkness seen face on. Its heart is
// clear, so the stage shows through it darker than the light round it;
// swirling arms of the palette's middle colour turn round the heart and a
// thin corona shines at the rim, over a faint veil of the deepest colour. Nothing
// is brighter than the middle colour: the black sun's pulse takes the blue
// out of its corners, and the disc then deepens to a dark red instead of
// turning gold.
Texel paintDisc(const Ctx& c) {
    const float turn = c.a * 2.0f + c.r * 4.0f + 2.0f * kPi * c.t;
    const float swirl = fbm(std::cos(turn) * 1.5f + 3.0f, std::sin(turn) * 1.5f + 3.0f, c.seed);
    const float heart = smooth(0.26f, 0.46f, c.r);  // 0 in the clear heart
    const float arms = smooth(0.5f, 0.75f, swirl) * smooth(0.86f, 0.5f, c.r) * heart;
    const float coronaD = (c.r - 0.74f) / 0.07f;
    const float corona = std::exp(-coronaD * coronaD) * (0.75f + 0.25f * swirl);
    const float veil = smooth(0.95f, 0.7f, c.r) * heart * (0.25f + 0.2f * swirl);
    const Colour& m = c.pal->mid;
    const Colour light = {std::min(1.0f, m.r * 1.2f), std::min(1.0f, m.g * 1.2f), std::min(1.0f, m.b * 1.2f)};
    const float lit = clamp01(std::max(arms, corona));
    return tinted(mixc(c.pal->edge, light, lit), std::max(veil, lit * 0.95f));
}

// The shady cloud (its run of the cloud disc's row, drawn at twice the size:
// the picture keeps to the inner half, the cloud as large as the disc): a
// mass of darkness turning on itself, a dim body of the palette's deepest
// colour, its swirling arms lit from within in the middle colour, a cold rim
// where the cloud thins out and a cold glow in its eye, both paling toward
// the core colour. Its sprites add light, so the eye, the arms and the rim
// carry it on a bright stage as well as on a dark one.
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
    const float arms = smooth(0.45f, 0.65f, swirl) * smooth(0.95f, 0.35f, r);
    const float eye = smooth(0.55f, 0.1f, r + (swirl - 0.5f) * 0.3f);
    const float cold = std::max(rim, eye);
    const float lit = clamp01(std::max({rim * 1.15f, arms * 1.2f, eye * 1.4f}));
    const Colour deep = {c.pal->edge.r * 0.7f, c.pal->edge.g * 0.7f, c.pal->edge.b * 0.7f};
    const Colour light = mixc(mixc(c.pal->mid, c.pal->core, 0.45f + 0.55f * cold), Colour{1, 1, 1}, 0.6f * eye);
    const Colour col = mixc(deep, light, smooth(0.0f, 0.6f, lit));
    return tinted(col, std::max(body * (0.5f + 0.3f * swirl), lit));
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

// A well of gravity (the gravity field's core and the rings it draws in, the
// meteor hammer's heads): a vortex filling its cell, three bright arms of the
// palette spiralling in onto a thick ring of light round a dim eye, a thin rim
// at its outer edge. Its arms and ring are bright enough to stand out on a
// bright sky, and it spins over its pictures.
Texel paintGravityWell(const Ctx& c) {
    const float spin = 2.0f * kPi * c.t;
    const float r = std::max(c.r, 0.02f);
    const float phase = 3.0f * c.a + 6.0f * std::log(r) + spin * 3.0f;
    const float wobble = fbm(c.x * 3.0f + 2.0f, c.y * 3.0f, c.seed, 3);
    const float arms = std::pow(0.5f + 0.5f * std::cos(phase + 1.5f * wobble), 2.5f) * smooth(0.95f, 0.6f, c.r) *
                       smooth(0.18f, 0.34f, c.r);
    const float ringD = (c.r - 0.3f) / 0.07f;
    const float ring = std::exp(-ringD * ringD) * (0.85f + 0.3f * wobble);
    const float rimD = (c.r - 0.86f) / 0.04f;
    const float rim = std::exp(-rimD * rimD) * 0.45f;
    const float eye = smooth(0.22f, 0.0f, c.r) * 0.25f;
    const float haze = std::exp(-c.r * c.r * 2.5f) * 0.15f;
    return glow(*c.pal, ring * 1.15f + arms * 1.1f + rim + eye + haze);
}

// The drain's aura round her body (and the glow her dark moves trail): a
// flame of darkness licking upward, a bright violet rim round a deep heart,
// full enough to mark her on a bright stage.
Texel paintDarkAura(const Ctx& c) {
    const float lick = fbm(c.x * 3.0f, c.y * 2.5f - c.t * 5.0f, c.seed, 3);
    const float shape = c.r + 0.3f * std::max(0.0f, -c.y) - 0.25f * std::max(0.0f, c.y) * lick + (lick - 0.5f) * 0.3f;
    const float body = smooth(0.95f, 0.3f, shape);
    const float rimD = (shape - 0.75f) / 0.12f;
    const float rim = std::exp(-rimD * rimD);
    const float heart = std::exp(-c.r * c.r * 5.0f);
    return glow(*c.pal, body * (0.6f + 0.4f * lick) + rim * 0.8f + heart * 0.7f);
}

// A wisp of life drawn out of her victim (her drain's particles, the smoke of
// her dark moves): a soft curl of pale violet light with a bright head, thinning
// over its pictures.
Texel paintSoulWisp(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const float n = fbm(c.x * 2.5f + s * 2.0f, c.y * 2.5f - s * 3.0f, c.seed);
    const float size = 0.5f + 0.35f * s;
    const float puff = smooth(size, size * 0.25f, c.r + (n - 0.5f) * 0.5f);
    const float head = std::exp(-c.r * c.r * 18.0f) * (1.0f - 0.6f * s);
    const float curl = std::exp(-std::pow((c.r - 0.35f - 0.2f * s) / 0.08f, 2.0f)) *
                       smooth(0.4f, 0.7f, fbm(c.a * 2.0f + s * 4.0f, 1.0f, c.seed + 3u, 2));
    return glow(*c.pal, (puff * (0.35f + 0.4f * n) + curl * 0.6f + head * 0.9f) * (1.0f - 0.55f * s));
}

}  // namespace content::fx
