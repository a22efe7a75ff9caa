// Effect pictures of fire: flames, the triangle of fire, fireballs,
// explosions and smoke, cones, muzzle flashes, exhausts and the rocket flame,
// rings of fire, the chaser's blaze, the fire in a hand, fire sparks and the
// nova stance's flame.
#include "content/effects/EffectPaint.h"

#include <algorithm>
#include <cmath>

namespace content::fx {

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

// A ball of fire filling most of its cell (a small fireball still reads at
// the fight camera's distance): a white-hot core, a body churning with darker
// streaks, a ragged rim and a halo that dies out inside the cell's circle, so
// that no square shows round it, however large it is drawn.
Texel paintFireball(const Ctx& c) {
    const float rot = 2.0f * kPi * c.t;
    const float n = fbm(c.x * 2.2f + std::cos(rot) * 1.5f, c.y * 2.2f + std::sin(rot) * 1.5f, c.seed);
    const float churn = fbm(c.x * 5.0f + 3.0f + std::cos(rot), c.y * 5.0f - c.t * 3.0f, c.seed + 7u, 3);
    const float edge = 0.74f + (n - 0.5f) * 0.3f;
    const float body = smooth(edge, edge - 0.35f, c.r);
    const float core = std::exp(-c.r * c.r * 6.0f);
    const float halo = std::exp(-c.r * c.r * 2.2f) * 0.4f * smooth(0.97f, 0.7f, c.r);
    return glow(*c.pal, body * (0.45f + 0.4f * n - 0.3f * smooth(0.5f, 0.75f, churn)) + core * 0.6f + halo,
                smooth(0.98f, 0.9f, c.r));
}

// An explosion over its pictures: a white-hot flash swelling into a ball of
// fire whose rim billows out in round lumps, burning out into grey smoke that
// fades. However far it has swollen it keeps inside the cell's circle, so its
// last puffs stay round and no square shows.
Texel paintExplosion(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const float n = fbm(c.x * 2.5f + s * 2.0f, c.y * 2.5f - s * 1.5f, c.seed);
    const float lumps = fbm(std::cos(c.a) * 2.2f + 5.0f, std::sin(c.a) * 2.2f + 5.0f + s, c.seed + 3u, 3);
    const float radius = (0.25f + 0.45f * std::sqrt(s)) * (0.85f + 0.3f * lumps) + (n - 0.5f) * 0.12f;
    const float body = smooth(radius + 0.08f, radius - 0.25f, c.r);
    const float heat = clamp01(1.15f - s * 1.1f) * (0.5f + 0.5f * n);
    const float core = std::exp(-c.r * c.r * 14.0f) * clamp01(1.0f - s * 1.6f);
    const float k = body * heat + core;
    // Burnt out: grey smoke takes over, its billows shaded by their folds.
    const float folds = 0.75f + 0.25f * fbm(c.x * 4.0f + 9.0f, c.y * 4.0f - s, c.seed + 5u, 3);
    const Colour fire = ramp(*c.pal, k * 1.2f);
    const Colour smoke = {(0.34f + 0.16f * n) * folds, (0.32f + 0.16f * n) * folds, (0.3f + 0.16f * n) * folds};
    const Colour col = mixc(fire, smoke, clamp01((s - 0.45f) * 1.8f) * (1.0f - core));
    return tinted(col, (body * (1.0f - s * 0.65f) + core) * smooth(0.98f, 0.9f, c.r));
}

// A burst of fire over its pictures, made to be laid over the fighters it goes
// off on: a white-hot spark at the middle that dies within the first pictures,
// rays and sparks flying out, and a ring of fire running out round a faint
// glow of heat, its flames licking outward, yellow inside and red outside;
// then the ring cools into a ring of smoke that thins away. The light stays in
// the ring, the rays and the sparks, so what the burst lies over shows
// through its middle; however far it runs out it keeps inside the cell's
// circle.
Texel paintBlast(const Ctx& c) {
    const float s = (float(c.picture) + 0.5f) / float(c.pictures);
    const float run = 1.0f - (1.0f - s) * (1.0f - s);  // fast, then slower
    const float n = fbm(c.x * 3.0f + s * 2.0f, c.y * 3.0f - s * 2.5f, c.seed);
    const float flicker = fbm(c.x * 7.0f - s * 3.0f, c.y * 7.0f + s * 4.0f, c.seed + 13u, 3);
    const float lumps = fbm(std::cos(c.a) * 2.4f + 5.0f, std::sin(c.a) * 2.4f + 5.0f + s * 1.5f, c.seed + 3u, 3);
    const float radius = (0.26f + 0.48f * run) * (0.88f + 0.24f * lumps) + (n - 0.5f) * 0.06f;
    const float d = c.r - radius;
    const float width = 0.08f + 0.06f * s;
    const float heat = clamp01(1.25f - s * 1.15f);
    // The ring of fire, ragged, its flames licking out of its outer side.
    const float dw = d < 0.0f ? d / (width * (1.1f + 0.6f * s)) : d / width;  // softer inward as it runs out
    const float band = std::exp(-dw * dw);
    const float licks = fbm(std::cos(c.a) * 3.2f + 11.0f, std::sin(c.a) * 3.2f + c.r * 4.0f - s * 6.0f, c.seed + 9u, 3);
    const float reach = (0.08f + 0.26f * smooth(0.4f, 0.8f, licks)) * (0.3f + 0.7f * heat);
    const float tongues = d > 0.0f ? smooth(reach, 0.0f, d) * smooth(0.3f, 0.6f, licks) : 0.0f;
    // The ring breaks into lumps of flame with gaps between them.
    const float gaps = smooth(0.3f, 0.55f, fbm(std::cos(c.a) * 3.0f + s * 2.0f, std::sin(c.a) * 3.0f - s, c.seed + 21u, 3));
    const float fire = std::max(band, tongues * 0.9f) * (0.2f + 0.8f * gaps) * (0.55f + 0.7f * flicker) * heat;
    // Inside the ring a faint glow of heat with wisps of flame.
    const float inside = smooth(radius, radius * 0.5f, c.r);
    const float wisps = smooth(0.5f, 0.8f, fbm(c.x * 5.0f + 3.0f, c.y * 5.0f - s * 6.0f, c.seed + 5u, 3));
    const float haze = inside * (0.1f + 0.16f * wisps) * heat;
    // The spark at the middle and the rays, gone before the ring is half way out.
    const float core = std::exp(-c.r * c.r * 400.0f) * clamp01(1.0f - s * 6.0f);
    float rays = 0.0f, sparks = 0.0f;
    constexpr int kRays = 6, kSparks = 14;
    for (int k = 0; k < kRays; ++k) {
        const float dir = 2.0f * kPi * (float(k) + 0.7f * rnd(c.seed, uint32_t(k))) / float(kRays);
        const float len = radius * (1.1f + 0.35f * rnd(c.seed, uint32_t(k) + 40u));
        const float ex = std::cos(dir) * len, ey = std::sin(dir) * len;
        const float dr = segment(c.x, c.y, ex * 0.35f, ey * 0.35f, ex, ey);
        rays = std::max(rays, std::exp(-(dr / 0.012f) * (dr / 0.012f)) * smooth(0.08f, 0.3f, c.r));
    }
    for (int k = 0; k < kSparks; ++k) {
        const float dir = 2.0f * kPi * rnd(c.seed, uint32_t(k) + 70u);
        const float at = std::min(0.9f, radius * (1.05f + 0.4f * rnd(c.seed, uint32_t(k) + 90u)) + 0.08f * s);
        const float sx = std::cos(dir) * at, sy = std::sin(dir) * at;
        const float ds = std::sqrt((c.x - sx) * (c.x - sx) + (c.y - sy) * (c.y - sy));
        sparks = std::max(sparks, smooth(0.028f, 0.008f, ds));
    }
    const float lit = rays * 0.6f * clamp01(1.0f - s * 2.5f) + sparks * clamp01(1.1f - s * 1.3f) + core;
    const float light = clamp01(fire + haze + lit);
    // Orange through the fire, yellow-white only on the ring's inner edge and
    // in the sparks, deep red at the tongues' tips and in the haze.
    const float inner = std::exp(-((d + width * 0.6f) / (width * 0.6f)) * ((d + width * 0.6f) / (width * 0.6f)));
    const float tone = clamp01(0.2f + 0.5f * fire + 0.35f * inner * heat * flicker - 1.6f * std::max(0.0f, d) + lit);
    const Colour fireCol = ramp(*c.pal, tone);
    // Cooling, the ring turns to smoke, its lumps shaded by their folds.
    const float cool = smooth(0.4f, 0.85f, s);
    const float puffs = smooth(0.55f, 0.15f, std::fabs(d) / (width * 2.2f) + (n - 0.5f) * 0.8f) * cool;
    const float folds = 0.75f + 0.25f * fbm(c.x * 4.0f + 9.0f, c.y * 4.0f - s, c.seed + 5u, 3);
    const Colour smokeCol = {(0.36f + 0.14f * n) * folds, (0.33f + 0.14f * n) * folds, (0.3f + 0.14f * n) * folds};
    const float smokeA = puffs * (0.55f - 0.4f * s);
    const float a = light + smokeA * (1.0f - light);
    if (a <= 0.0f) return {};
    const Colour col = mixc(smokeCol, fireCol, light / a);
    return tinted(col, a * smooth(0.97f, 0.9f, c.r));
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

// A cone of fire along the picture, broad at the bottom.
Texel paintCone(const Ctx& c) {
    const float h = (c.y + 1.0f) * 0.5f;
    const float n = fbm(c.x * 3.0f, c.y * 2.0f - c.t * 4.0f, c.seed);
    const float w = 0.85f * (1.0f - h) + 0.05f;
    const float body = smooth(1.0f, 0.3f, std::fabs(c.x) / w) * smooth(1.0f, 0.8f, h);
    return glow(*c.pal, body * (0.5f + 0.5f * n) * (1.1f - 0.4f * h));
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

// The flame chaser's blaze: a fire of three tongues standing on the ground,
// the middle one the tallest, each rounded at its foot and their feet at
// different heights, wrapped in a low round glow of embers, so that the fire
// has no flat edge; it licks on from picture to picture and sparks rise off
// it.
Texel paintBlaze(const Ctx& c) {
    constexpr float kAt[3] = {-0.36f, 0.02f, 0.38f}, kTall[3] = {1.0f, 1.5f, 1.1f}, kFoot[3] = {-0.6f, -0.72f, -0.58f};
    float i = 0.0f;
    for (int k = 0; k < 3; ++k) {
        Ctx t = c;
        t.x = (c.x - kAt[k]) * 1.2f;
        t.seed = c.seed + uint32_t(k) * 17u;
        i = std::max(i, flameAt(t, kFoot[k], kTall[k], 0.58f).a);
    }
    const float ex = c.x / 0.6f, ey = (c.y + 0.58f) / 0.24f;
    const float embers = smooth(1.0f, 0.1f, std::sqrt(ex * ex + ey * ey)) * 0.75f;
    float sparks = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float sx = (rnd(c.seed, uint32_t(k) + 7u) - 0.5f) * 0.9f;
        const float sy = std::fmod(rnd(c.seed, uint32_t(k) + 11u) + c.t, 1.0f) * 1.3f - 0.4f;
        const float d = std::sqrt((c.x - sx) * (c.x - sx) + (c.y - sy) * (c.y - sy)) / 0.04f;
        sparks = std::max(sparks, smooth(1.0f, 0.3f, d) * smooth(0.9f, 0.5f, sy));
    }
    const float heat = smooth(0.9f, -0.6f, c.y);  // white-hot low, orange at the tips
    return glow(*c.pal, std::max({i * (0.45f + 0.55f * heat), embers, sparks}));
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

}  // namespace content::fx
