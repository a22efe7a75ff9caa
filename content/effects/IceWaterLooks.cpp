// Effect pictures of ice and water: crystals, the barrier's bubble, the
// whirling water blade, water masses and droplets, ice shards, tumbling ice
// blocks and balls of ice.
#include "content/effects/EffectPaint.h"

#include <algorithm>
#include <cmath>

namespace content::fx {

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

// Fenro's whirling blade of water, the one picture his hydro blade whirls, his
// gimlet's swirl circles in and his liquid teeth throw out in pairs: a fat
// curl of water filling its cell, its back at the picture's left and its two
// horns reaching round to the right, its hollow only a bite out of its front;
// a white crest of foam breaking along its outer edge, threads of light
// streaming along its body and spray flung off both horns. Its body is full
// and bright, so that at a small size it still reads as a curl of water, not
// as a speck, on a bright sky as on a dark stage; over the pictures the water
// streams round the curl and the spray flies.
Texel paintWaterBlade(const Ctx& c) {
    constexpr float kOuter = 0.93f, kInner = 0.45f, kShift = 0.55f;
    const float wave = 0.025f * std::sin(c.a * 6.0f - 2.0f * kPi * c.t);
    const float r = c.r + wave, ix = c.x - kShift, rho = std::sqrt(ix * ix + c.y * c.y);
    const float sdf = std::max(r - kOuter, kInner - rho);  // inside the crescent where negative
    float i = 0.0f;
    if (sdf < 0.03f) {
        const float body = smooth(0.025f, -0.02f, sdf);
        const float depth = clamp01(-sdf / 0.2f);  // 0 at its edges, 1 deep in its back
        const float flow = fbm(c.a * 3.0f - c.t * 8.0f, c.r * 9.0f, c.seed, 3);
        const float threads = std::pow(clamp01(1.0f - std::fabs(flow - 0.5f) * 7.0f), 2.0f);
        const float crest = smooth(-0.11f, -0.01f, r - kOuter) * (0.75f + 0.5f * fbm(c.a * 9.0f + c.t * 5.0f, 2.0f, c.seed + 5u, 2));
        const float lip = smooth(-0.06f, -0.005f, kInner - rho) * 0.35f;
        i = body * (0.74f + 0.12f * depth + 0.35f * threads + 0.9f * crest + lip);
    }
    // The spray off the horns (at about (0.88, +-0.3)), flung outward and back.
    for (int k = 0; k < 12; ++k) {
        const float side = (k & 1) ? 1.0f : -1.0f;
        const float fly = std::fmod(rnd(c.seed, uint32_t(k)) + c.t, 1.0f);
        const float dir = side * (0.35f + 0.9f * rnd(c.seed, uint32_t(k) + 30u));
        const float dist = 0.06f + 0.3f * fly;
        const float px = 0.8f + dist * std::cos(dir), py = side * 0.31f + dist * std::sin(dir) * 1.4f;
        const float size = (0.035f + 0.04f * rnd(c.seed, uint32_t(k) + 60u)) * (1.0f - 0.5f * fly);
        const float d = std::hypot(c.x - px, c.y - py) / size;
        const float inCell = smooth(0.93f, 0.85f, std::max(std::fabs(px), std::fabs(py)));
        i = std::max(i, smooth(1.0f, 0.55f, d) * (1.1f - 0.4f * fly) * inCell);
    }
    // A thin cold halo round the back, so the outline holds on a bright sky.
    const float out = c.r - kOuter;
    if (out > 0.0f && c.x < 0.6f) i = std::max(i, 0.45f * std::exp(-out * 9.0f) * smooth(0.95f, 0.9f, c.r));
    return glow(*c.pal, i);
}

// A churning mass of water (the liquid teeth's water): a body filling most of
// its cell, bright threads of caustic light running through it, a foaming rim
// and a highlight.
Texel paintWater(const Ctx& c) {
    const float n = fbm(c.x * 3.0f + c.t * 3.0f, c.y * 3.0f, c.seed);
    const float outline = c.r + (n - 0.5f) * 0.25f;
    const float body = smooth(0.86f, 0.56f, outline);
    const float foam = std::exp(-((outline - 0.66f) / 0.07f) * ((outline - 0.66f) / 0.07f));
    const float caustic = std::pow(clamp01(1.0f - std::fabs(n - 0.5f) * 6.0f), 2.0f);
    const float high = std::exp(-((c.x + 0.28f) * (c.x + 0.28f) + (c.y - 0.28f) * (c.y - 0.28f)) * 25.0f);
    return glow(*c.pal, body * (0.55f + 0.35f * caustic) + foam * 0.35f + high * 0.8f);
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

}  // namespace content::fx
