// Effect pictures of light: glows, orbs, flares, sparks, rings and ripples,
// streaks, bolts and arcs, lances and swords of lightning, beams, dots and
// crosses, arrows and bows, columns, petals, plasma, the sun, ringing rings,
// and the signs drawn in light (sigils, glyphs, code, notes, noise).
#include "content/effects/EffectPaint.h"

#include <algorithm>
#include <cmath>

namespace content::fx {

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

// An electric field fanning out ahead (the stan choreder's field standing
// before his hand): a crackling core at the picture's middle and a fan of
// forked arcs spreading from it along +x over sixty degrees, bright enough to
// show on a bright stage; each picture a new crackle.
Texel paintFieldFan(const Ctx& c) {
    const uint32_t s = c.seed + uint32_t(c.picture) * 131u;
    float arc = 0.0f;
    for (int k = 0; k < 7; ++k) {
        float ax = 0.0f, ay = 0.0f;
        const float dir = (float(k) / 6.0f - 0.5f) * 1.05f + (rnd(s, uint32_t(k)) - 0.5f) * 0.15f;
        for (int j = 0; j < 5; ++j) {
            const float len = 0.2f - 0.015f * float(j);
            const float d = dir + (rnd(s, uint32_t(k * 8 + j) + 50u) - 0.5f) * 1.1f;
            const float bx = ax + len * std::cos(d), by = ay + len * std::sin(d);
            const float w = segment(c.x, c.y, ax, ay, bx, by);
            arc = std::max(arc, std::exp(-w * w * 700.0f) * (1.0f - 0.08f * float(j)) + std::exp(-w * w * 90.0f) * 0.35f);
            ax = bx;
            ay = by;
        }
    }
    // The field's sheet: the sixty-degree fan, faint, brightening toward its front edge.
    const float inFan = smooth(0.58f, 0.45f, std::fabs(c.a)) * smooth(0.05f, 0.2f, c.r) * smooth(0.97f, 0.8f, c.r);
    const float front = std::exp(-std::pow((c.r - 0.82f) / 0.08f, 2.0f));
    const float sheet = inFan * (0.4f + 0.25f * fbm(c.x * 5.0f, c.y * 5.0f + c.t * 4.0f, c.seed, 3) + 0.6f * front);
    const float core = std::exp(-c.r * c.r * 30.0f) * 0.9f + std::exp(-c.r * c.r * 6.0f) * 0.3f;
    return glow(*c.pal, arc * 0.95f + sheet + core);
}

}  // namespace content::fx
