// Effect pictures of wind: blades (the crescent of air, also the dark wedge),
// gusts, whirlwinds, blades of wind, the earth gale's gusts and leaves.
#include "content/effects/EffectPaint.h"

#include <algorithm>
#include <cmath>

namespace content::fx {

Texel paintBlade(const Ctx& c) {
    const float outer = c.r - 0.82f;
    const float sdf = crescentSdf(c, 0.82f, 0.28f, 0.72f);
    const float body = smooth(0.04f, -0.04f, sdf);
    const float halo = std::exp(-std::max(sdf, 0.0f) * 18.0f) * 0.5f;
    const float edge = smooth(-0.06f, 0.0f, outer);
    return glow(*c.pal, body * (0.55f + 0.45f * edge) + halo * 0.6f);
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

// The earth gale's gusts (the left half of the sprite, mirrored; the move
// draws them at a quarter of their light): broad streamers of rushing air,
// each a bright band with a white core tapering to a point at both ends and
// bending with the wind, every third one curling over at its end into a hook,
// dust specks between them; the streamers run on from picture to picture.
// Drawn at a quarter of their light and added to a bright sky, only broad
// bands at full light show, so the bands are wide and the picture is full of
// them; clear between them and fading toward the sprite's rim, so that the
// gust reads as rushing air, not as fog, and no pane shows.
Texel paintGale(const Ctx& c) {
    constexpr float kAspect = 2.67f;  // a unit of x across the sprite against a unit of y
    constexpr int kLines = 6;
    const float rim = smooth(1.0f, 0.8f, std::fabs(c.y)) * smooth(-1.0f, -0.85f, c.x);
    float wind = 0.0f, core = 0.0f;
    for (int k = 0; k < kLines; ++k) {
        const auto r = [&](uint32_t n) { return rnd(c.seed, uint32_t(k) + n); };
        const float y0 = -0.78f + 1.56f * (float(k) + 0.3f + 0.4f * r(0)) / float(kLines);
        const float phase = 2.0f * kPi * (c.t + r(20));
        const float len = 0.7f + 0.5f * r(60);
        const float centre = std::fmod(r(80) + 0.7f * c.t, 1.0f) * 1.6f - 1.2f;
        const float width = 0.09f + 0.04f * r(40);
        const auto lineY = [&](float x) { return y0 + 0.07f * std::sin(x * 4.0f + phase); };
        const float u = (c.x - centre) / (0.5f * len);
        if (std::fabs(u) < 1.0f) {
            const float half = width * std::sqrt(1.0f - u * u);
            const float d = std::fabs(c.y - lineY(c.x));
            wind = std::max(wind, smooth(half, half * 0.45f, d));
            core = std::max(core, smooth(half * 0.45f, half * 0.1f, d));
        }
        if (k % 3 != 0) continue;
        // The hook: from the line's left end down, round and back over it.
        const float endX = centre - 0.5f * len, radius = 0.2f;
        const float hx = (c.x - endX) * kAspect, hy = c.y - (lineY(endX) + radius);
        // From the bottom, where the line ends, on round by the left and the top: 0 .. 1 over three quarters.
        const float turned = std::fmod(3.5f * kPi - std::atan2(hy, hx), 2.0f * kPi) / (1.5f * kPi);
        if (turned > 1.0f) continue;
        const float half = width * 0.8f * (1.0f - 0.7f * turned);
        const float ring = std::fabs(std::sqrt(hx * hx + hy * hy) - radius);
        wind = std::max(wind, smooth(half, half * 0.4f, ring));
    }
    // Dust: specks drifting along the streamers.
    const float gx = (c.x + c.t * 0.6f) * 12.0f, gy = c.y * 12.0f;
    const float ix = std::floor(gx), iy = std::floor(gy);
    const uint32_t cell = uint32_t(int(ix) * 73 + int(iy) * 151);
    const float sx = gx - ix - 0.5f - 0.3f * (rnd(c.seed + 5u, cell) - 0.5f), sy = gy - iy - 0.5f;
    const float speck = rnd(c.seed + 9u, cell) > 0.88f ? smooth(0.16f, 0.06f, std::sqrt(sx * sx + sy * sy)) : 0.0f;
    const float i = std::min(1.0f, wind + speck) * rim;
    const Colour band = mixc(c.pal->mid, c.pal->core, 0.5f);
    return tinted(mixc(band, Colour{1, 1, 1}, core * 0.8f), i);
}

Texel paintLeaf(const Ctx& c) {
    const float rot = 0.6f * std::sin(2.0f * kPi * c.t) + 0.5f;
    const float lx = c.x * std::cos(rot) + c.y * std::sin(rot), ly = -c.x * std::sin(rot) + c.y * std::cos(rot);
    const float body = smooth(1.05f, 0.95f, (lx / 0.85f) * (lx / 0.85f) + (ly / 0.38f) * (ly / 0.38f));
    const float rib = std::exp(-ly * ly * 900.0f) * (std::fabs(lx) < 0.8f ? 1.0f : 0.0f);
    const Colour col = mixc(c.pal->mid, c.pal->core, rib * 0.7f + 0.2f * (1.0f - std::fabs(lx)));
    return tinted(col, body * 0.9f);
}

}  // namespace content::fx
