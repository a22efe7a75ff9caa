// Effect pictures of time: the time mist, clocks and the dial behind the
// flying chain, the replay's flash, the scent haze and the destiny's
// after-image of Zhal's own figure.
#include "content/effects/EffectPaint.h"

#include <algorithm>
#include <cmath>

namespace content::fx {

// Zhal's time mist (his warp streak, his scent cloud's puffs): a broad ragged
// rim of light round a light veil, through which the figure it is drawn over
// reads, a haze and wisps curling off the rim outward, and a seam of white
// light along each axis, brightest at the middle. Drawn narrow and tall
// it is a streak of light round a line, flat and wide a flash round a line;
// over the pictures the rim and the wisps run round.
Texel paintTimeMist(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const float n = fbm(c.x * 2.5f + s * 3.0f, c.y * 2.0f - s * 4.0f, c.seed);
    const float ragged = (fbm(std::cos(c.a) * 2.0f + s * 2.0f, std::sin(c.a) * 2.0f - s * 3.0f, c.seed + 7u, 3) - 0.5f) * 0.2f;
    const float rr = c.r + ragged;
    const float rim = std::exp(-((rr - 0.76f) / 0.08f) * ((rr - 0.76f) / 0.08f));
    const float haze = rr > 0.76f ? std::exp(-(rr - 0.76f) * 5.0f) * (0.35f + 0.3f * n) : 0.0f;
    const float wisps = smooth(0.55f, 0.8f, n) * std::exp(-std::max(0.0f, rr - 0.76f) * 5.0f) * smooth(0.64f, 0.78f, rr) * 0.5f;
    const float seamUp = std::exp(-(c.x / 0.035f) * (c.x / 0.035f)) * smooth(0.9f, 0.05f, std::fabs(c.y));
    const float seamAcross = std::exp(-(c.y / 0.035f) * (c.y / 0.035f)) * smooth(0.9f, 0.05f, std::fabs(c.x));
    const float core = std::exp(-c.r * c.r * 50.0f);
    const float veil = smooth(0.8f, 0.4f, rr) * (0.3f + 0.14f * n);
    return glow(*c.pal, rim * 1.05f + haze + wisps + (seamUp + seamAcross) * 0.6f + core * 0.7f + veil);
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

namespace {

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

}  // namespace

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

}  // namespace content::fx
