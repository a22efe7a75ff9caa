// Effect textures painted whole rather than frame by frame: Solen's ice block
// over the wall (2044..2048) and Zhal's backdrops of stopped time and slow
// motion (2044, 2045), which tile seamlessly.
#include "content/effects/EffectPaint.h"

#include <algorithm>
#include <cmath>

namespace content::fx {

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

namespace {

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

}  // namespace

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

}  // namespace content::fx
