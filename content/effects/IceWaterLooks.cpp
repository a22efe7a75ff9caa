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
// gimlet's swirl circles in and his liquid teeth throw out in pairs: a wave
// curling over, drawn as a band of water wound once round a hollow. Its thin
// tail runs in from the lower right, the band thickens round its back (the
// picture's left), crests over the top, where it is thrown forward, and its
// lip tapers down into the hollow in front: thick at one end and thin at the
// other, never the two even horns of a moon. Pale blue water streams along
// the band in darker blue lines, a white crest of foam breaks in lumps along
// its outer edge and a little spray flies off the crest and the lip; the band
// fills half its cell and is light enough to show added to a bright sky. Over
// the pictures the water streams round the curl and the spray flies.
Texel paintWaterBlade(const Ctx& c) {
    constexpr float kEyeX = 0.04f, kEyeY = 0.02f;  // the hollow's middle
    constexpr float kDeg = kPi / 180.0f;
    constexpr float kStart = -30.0f * kDeg, kTurn = 350.0f * kDeg;  // clockwise from the tail's tip
    // Along the band (th, degrees from the tail's tip): its middle line's
    // distance from the eye and its half width. The tail runs straight along
    // the bottom, the back is thickest, the crest is thrown forward and the
    // lip thins to a point.
    auto radiusAt = [](float th) {
        if (th < 60.0f) return 0.5f / std::sin((30.0f + th) * kDeg);
        if (th < 195.0f) return 0.5f;
        if (th < 300.0f) return mixf(0.5f, 0.72f, (th - 195.0f) / 105.0f);
        return mixf(0.72f, 0.6f, (th - 300.0f) / 50.0f);
    };
    auto halfWidthAt = [](float th) {
        if (th < 60.0f) return mixf(0.03f, 0.44f, smooth(0.0f, 60.0f, th));
        if (th < 195.0f) return 0.44f;
        if (th < 300.0f) return mixf(0.44f, 0.2f, (th - 195.0f) / 105.0f);
        return mixf(0.2f, 0.03f, (th - 300.0f) / 50.0f);
    };
    const float ex = c.x - kEyeX, ey = c.y - kEyeY;
    const float rho = std::sqrt(ex * ex + ey * ey), phi = std::atan2(ey, ex);
    // The winding of the band through this texel's direction.
    float th = -1.0f, u = 9.0f;
    for (int k = -1; k <= 1; ++k) {
        const float a = kStart - phi + 2.0f * kPi * float(k);
        if (a < 0.0f || a > kTurn) continue;
        const float t = a / kDeg;
        // The outer edge broken into lumps of foam.
        const float lump = fbm(t / 14.0f - c.t * 3.0f, 4.0f, c.seed + 9u, 2) - 0.5f;
        float uk = (rho - radiusAt(t)) / halfWidthAt(t);
        if (uk > 0.0f) uk -= 0.45f * lump + 0.16f;
        if (std::fabs(uk) < std::fabs(u)) th = t, u = uk;
    }
    float water = 0.0f;
    Colour col = c.pal->edge;
    if (th >= 0.0f) {
        const float s = th / 350.0f;
        water = smooth(1.0f, 0.8f, std::fabs(u)) * smooth(0.95f, 0.88f, std::max(std::fabs(c.x), std::fabs(c.y)));
        // Lines across the band, drifting along it as the water runs.
        const float drift = noise(s * 5.0f - c.t * 4.0f, 1.5f, c.seed);
        const float streak = 0.5f + 0.5f * std::cos(2.0f * kPi * (1.1f * u + 0.8f * drift));
        const float foam = smooth(0.25f, 0.6f, u) * smooth(0.05f, 0.2f, s) * smooth(1.0f, 0.88f, s);
        const float k = 0.56f + 0.3f * smooth(0.1f, 0.55f, streak) + 0.08f * std::max(0.0f, u);
        col = mixc(ramp(*c.pal, k), Colour{1.0f, 1.0f, 1.0f}, foam);
    }
    // Spray flung off the crest (up and forward) and the lip (down into the
    // hollow), a few round drops each.
    float spray = 0.0f;
    for (int k = 0; k < 9; ++k) {
        const bool lip = k >= 6;
        const float fly = std::fmod(rnd(c.seed, uint32_t(k)) + c.t, 1.0f);
        const float dir = lip ? -1.9f + 0.5f * rnd(c.seed, uint32_t(k) + 30u) : 0.1f + 0.9f * rnd(c.seed, uint32_t(k) + 30u);
        const float ox = lip ? 0.5f : 0.55f, oy = lip ? -0.12f : 0.6f;
        const float dist = 0.08f + 0.26f * fly;
        const float px = ox + dist * std::cos(dir), py = oy + dist * std::sin(dir);
        const float size = (0.05f + 0.03f * rnd(c.seed, uint32_t(k) + 60u)) * (1.0f - 0.4f * fly);
        const float inCell = smooth(0.93f, 0.85f, std::max(std::fabs(px), std::fabs(py)));
        spray = std::max(spray, smooth(1.0f, 0.6f, std::hypot(c.x - px, c.y - py) / size) * (1.0f - 0.5f * fly) * inCell);
    }
    if (spray > water) return tinted(mixc(c.pal->mid, c.pal->core, 0.7f), spray);
    return tinted(col, water);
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
