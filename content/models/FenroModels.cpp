// Fenro's effect models: the bubble's glass and rainbow sheen, the drill, the
// water serpent's front and trunk.
#include "content/models/FenroModels.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr int kFenroSide = 64;

// The hue circle at h (0 .. 1).
Rgba hue(float h) {
    const float a = (h - std::floor(h)) * 6.0f;
    auto ch = [&](float off) {
        const float k = std::fmod(a + off, 6.0f);
        return std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    };
    return {uint8_t(255 * ch(5.0f)), uint8_t(255 * ch(3.0f)), uint8_t(255 * ch(1.0f)), 255};
}

// Clear water glass: pale blue, faint ripples, nearly see-through.
Canvas waterGlass() {
    Canvas c(kFenroSide, kFenroSide);
    for (int y = 0; y < kFenroSide; ++y)
        for (int x = 0; x < kFenroSide; ++x) {
            const float u = (float(x) + 0.5f) / kFenroSide, v = (float(y) + 0.5f) / kFenroSide;
            const float ripple = tiledNoise(u * 4.0f, v * 4.0f, 4, 3, 121);
            const uint8_t b = uint8_t(std::clamp(200.0f + 55.0f * ripple, 0.0f, 255.0f));
            c.put(x, y, {uint8_t(150 + 60 * ripple), uint8_t(200 + 40 * ripple), b, uint8_t(60 + 50 * ripple)});
        }
    return c;
}

// The bubble's environment picture: clear water with a film round its rim.
// The library looks it up by each face's normal turned to the eye: across (u)
// by the normal's turn about the upright (the middle facing the eye, a quarter
// of the picture to either side edge-on, the outer quarters facing away), down
// (v) by its height. So how squarely a face looks at the eye, either way, is
// |cos(pi x)| sqrt(1 - y^2) here (x, y from -1 to 1). Faces looking at the eye
// are wholly clear, so a fighter behind the bubble stays seen; the film
// thickens toward the rim from a faint blue tint into rainbow colours, deep
// blue to magenta on the faces next to the edge and bright on the faces
// edge-on (a thin bright rim that reads on a dark stage, deep colours that read
// on a bright sky); a small white highlight upper left and a smaller one lower
// right.
Canvas rainbowSheen() {
    Canvas c(kFenroSide, kFenroSide);
    for (int y = 0; y < kFenroSide; ++y)
        for (int x = 0; x < kFenroSide; ++x) {
            const float dx = (float(x) + 0.5f) / kFenroSide * 2.0f - 1.0f, dy = (float(y) + 0.5f) / kFenroSide * 2.0f - 1.0f;
            const float facing = std::fabs(std::cos(kPi * dx)) * std::sqrt(std::max(0.0f, 1.0f - dy * dy));
            const float swirl = tiledNoise((dx + 1.0f) * 2.0f, (dy + 1.0f) * 2.0f, 4, 2, 131);
            const float h = 0.5f * dx + 0.6f * dy + 0.5f * swirl;
            const Rgba bright = hue(h), dusk = hue(0.08f + 0.32f * (h - std::floor(h)));  // blue to magenta
            auto ramp = [](float e0, float e1, float t) {
                const float k = std::clamp((t - e0) / (e1 - e0), 0.0f, 1.0f);
                return k * k * (3.0f - 2.0f * k);
            };
            const float rim = ramp(0.8f, 0.3f, facing);   // the film, thick toward the edge
            const float edge = ramp(0.3f, 0.1f, facing);   // the faces edge-on
            // The highlights: small, about a face each (a face shows one texel).
            const float high = std::exp(-(std::pow((dx + 0.14f) / 0.05f, 2.0f) + std::pow((dy + 0.4f) / 0.12f, 2.0f)));
            const float small = std::exp(-(std::pow((dx - 0.12f) / 0.035f, 2.0f) + std::pow((dy - 0.45f) / 0.08f, 2.0f)));
            const float spot = std::max(high, 0.8f * small);
            const float white = std::max(spot < 0.35f ? 0.0f : spot, 0.55f * edge);
            const float deep = 0.4f + 0.6f * edge;  // deep colours inside, bright ones at the edge
            auto mix = [&](uint8_t b, uint8_t d, float clear) {
                const float f = float(b) * edge + float(d) * (1.0f - edge);
                const float base = clear * (1.0f - rim) + deep * f * rim;
                return uint8_t(std::clamp(base + (255.0f - base) * white, 0.0f, 255.0f));
            };
            // Clear faces are wholly clear: a texel not clear writes the bubble's
            // depth and hides the fighter behind it.
            const float seen = std::clamp(235.0f * rim + 255.0f * white, 0.0f, 255.0f);
            const float alpha = seen < 16.0f ? 0.0f : seen;
            c.put(x, y, {mix(bright.r, dusk.r, 200.0f), mix(bright.g, dusk.g, 230.0f), mix(bright.b, dusk.b, 255.0f),
                         uint8_t(alpha)});
        }
    return c;
}

// The drill's water: clear pale blue with ripples, a white band running round
// it diagonally (twice across the width, once and a half down the length).
Canvas drillWater() {
    Canvas c(kFenroSide, kFenroSide);
    for (int y = 0; y < kFenroSide; ++y)
        for (int x = 0; x < kFenroSide; ++x) {
            const float u = (float(x) + 0.5f) / kFenroSide, v = (float(y) + 0.5f) / kFenroSide;
            const float ripple = tiledNoise(u * 4.0f, v * 8.0f, 4, 3, 141);
            const float band = u * 2.0f + v * 1.0f;
            const float f = band - std::floor(band);
            const float white = std::clamp(1.0f - std::fabs(f - 0.5f) / 0.12f, 0.0f, 1.0f);
            const float r = 110.0f + 50.0f * ripple, g = 185.0f + 40.0f * ripple, b = 235.0f + 20.0f * ripple;
            auto mix = [&](float base) { return uint8_t(std::clamp(base + (255.0f - base) * white, 0.0f, 255.0f)); };
            const float alpha = std::clamp(110.0f + 50.0f * ripple + 145.0f * white, 0.0f, 255.0f);
            c.put(x, y, {mix(r), mix(g), mix(b), uint8_t(alpha)});
        }
    return c;
}

// Streaming water: deep to pale blue bands flowing along u (the serpent's
// length), white foam streaks and ripples, see-through between the streaks.
Canvas streamWater() {
    Canvas c(kFenroSide, kFenroSide);
    for (int y = 0; y < kFenroSide; ++y)
        for (int x = 0; x < kFenroSide; ++x) {
            const float u = (float(x) + 0.5f) / kFenroSide, v = (float(y) + 0.5f) / kFenroSide;
            const float ripple = tiledNoise(u * 2.0f, v * 8.0f, 8, 3, 151);
            const float flow = tiledNoise(u * 1.0f, v * 4.0f, 4, 2, 157);
            const float wave = 0.5f + 0.5f * std::sin((v * 3.0f + u * 1.0f + 0.4f * flow) * 2.0f * kPi);
            const float foam = std::clamp((std::pow(wave, 8.0f) - 0.35f) * 2.2f + 0.6f * (ripple - 0.5f), 0.0f, 1.0f);
            const float deep = 0.5f + 0.5f * std::sin((v * 2.0f + 0.5f * ripple) * 2.0f * kPi);
            const float r = 40.0f + 90.0f * deep + 40.0f * ripple, g = 120.0f + 80.0f * deep + 30.0f * ripple;
            const float b = 210.0f + 45.0f * deep;
            auto mix = [&](float base) { return uint8_t(std::clamp(base + (255.0f - base) * foam, 0.0f, 255.0f)); };
            const float alpha = std::clamp(120.0f + 50.0f * deep + 40.0f * ripple + 120.0f * foam, 0.0f, 255.0f);
            c.put(x, y, {mix(r), mix(g), mix(b), uint8_t(alpha)});
        }
    return c;
}

constexpr float kTrunkLength = 101.2288f / 32.0f;
constexpr int kSerpentAround = 16;

// A tube round x through `rings` rings: ring j at x(j), radius r(j, angle),
// the picture once round and `turns` times along.
template <typename X, typename R>
void waterTube(Mesh& m, int rings, X xAt, R radiusAt, float turns) {
    auto at = [&](int j, int i) {
        const float a = float(i) * 2.0f * kPi / kSerpentAround;
        const float r = radiusAt(j, a);
        return Vec3{xAt(j), r * std::cos(a), r * std::sin(a)};
    };
    for (int j = 0; j + 1 < rings; ++j)
        for (int i = 0; i < kSerpentAround; ++i) {
            const Vec3 a = at(j, i), b = at(j, i + 1), c = at(j + 1, i + 1), d = at(j + 1, i);
            const float mid = (float(i) + 0.5f) * 2.0f * kPi / kSerpentAround;
            const Vec3 out{0.0f, std::cos(mid), std::sin(mid)};
            const float u0 = float(j) / float(rings - 1) * turns, u1 = float(j + 1) / float(rings - 1) * turns;
            const float v0 = float(i) / kSerpentAround, v1 = float(i + 1) / kSerpentAround;
            m.quadUV(a, b, c, d, out, {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0});
        }
}

}  // namespace

int fenroSerpentWater(TextureBank& bank) { return bank.addMaterial({streamWater(), true, true}); }

ScenePart fenroSerpentFront(TextureBank& bank, const PaintLight& light, int water) {
    Mesh m(&bank, light);
    m.material = water;
    m.twoSided = true;
    constexpr int kRings = 22;
    constexpr float kNose = 1.3f;
    // Rings 0..7 the head, from the snout's tip to its widest at x = 0; the
    // rest taper back to the neck.
    auto xAt = [&](int j) {
        if (j <= 7) return -kNose * (1.0f - float(j) / 7.0f);
        return kTrunkLength * float(j - 7) / float(kRings - 8);
    };
    auto radiusAt = [&](int j, float a) {
        float r;
        if (j <= 7) {
            const float t = float(j) / 7.0f;  // 0 at the tip, 1 at the widest
            r = std::pow(std::sin(t * kPi / 2.0f), 0.7f) * (0.55f + 0.45f * t);
            r *= 1.0f - 0.18f * (1.0f - t) * std::fabs(std::cos(a));  // a flatter snout, wider than deep
        } else {
            const float t = float(j - 7) / float(kRings - 8);
            r = 1.0f - 0.45f * std::pow(t, 0.8f);
        }
        // A crest of small waves along its top (+z), rippling round the rim.
        const float top = std::max(0.0f, std::sin(a));
        const float crest = 0.22f * std::pow(top, 6.0f) * (0.6f + 0.4f * std::sin(float(j) * 1.3f));
        return r * (1.0f + crest + 0.04f * std::sin(a * 5.0f + float(j) * 0.9f));
    };
    waterTube(m, kRings, xAt, radiusAt, 2.0f);
    return m.finish();
}

ScenePart fenroSerpentTrunk(TextureBank& bank, const PaintLight& light, int water) {
    Mesh m(&bank, light);
    m.material = water;
    m.twoSided = true;
    constexpr int kRings = 13;
    auto xAt = [&](int j) { return kTrunkLength * float(j) / float(kRings - 1); };
    auto radiusAt = [&](int j, float a) {
        const float t = float(j) / float(kRings - 1);
        return 0.7f * (1.0f + 0.08f * std::sin(t * 2.0f * kPi + a * 3.0f) + 0.04f * std::sin(a * 7.0f - t * 9.0f));
    };
    waterTube(m, kRings, xAt, radiusAt, 1.0f);
    return m.finish();
}

ScenePart fenroDrill(TextureBank& bank, const PaintLight& light) {
    constexpr int kAround = 12, kAlong = 12;
    constexpr float kLength = 8.75f, kBase = 1.0f, kTwist = 540.0f;
    Mesh m(&bank, light);
    m.material = bank.addMaterial({drillWater(), true, true});
    m.twoSided = true;
    auto ring = [&](int j, int i) {
        const float t = float(j) / kAlong;
        const float a = (float(i) * 360.0f / kAround + kTwist * t) * kPi / 180.0f;
        const float r = kBase * std::pow(1.0f - t, 0.85f);
        return Vec3{-kLength * t, r * std::cos(a), r * std::sin(a)};
    };
    for (int j = 0; j < kAlong; ++j)
        for (int i = 0; i < kAround; ++i) {
            const Vec3 a = ring(j, i), b = ring(j, i + 1), c = ring(j + 1, i + 1), d = ring(j + 1, i);
            const float mid = (float(i) + 0.5f) * 360.0f / kAround * kPi / 180.0f;
            const Vec3 out{0.0f, std::cos(mid), std::sin(mid)};
            const float u0 = float(i) / kAround, u1 = float(i + 1) / kAround;
            const float v0 = float(j) / kAlong * 1.5f, v1 = float(j + 1) / kAlong * 1.5f;
            m.quadUV(a, b, c, d, out, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
        }
    return m.finish();
}

ScenePart fenroBubble(TextureBank& bank, const PaintLight& light, int glass) {
    constexpr float kRadius = 3.6f;
    Mesh m(&bank, light);
    m.material = glass;
    m.twoSided = true;
    m.sphere({0, 0, 0}, kRadius, 32, 16);
    ScenePart p = m.finish();
    // Each corner's normal is the sphere's own there, turned the way its face
    // looks (a face of the inner side looks in): the environment picture then
    // runs smoothly over the ball instead of one texel a face.
    p.normals.clear();
    p.normalIndex.assign(p.vertexIndex.size(), Index3{0, 0, 0});
    for (size_t t = 0; t < p.vertexIndex.size(); ++t) {
        const Plane& face = p.planes[t];
        for (size_t k = 0; k < 3; ++k) {
            const Vec3& v = p.vertices[size_t(p.vertexIndex[t][k])];
            const float side = face[0] * v[0] + face[1] * v[1] + face[2] * v[2] < 0.0f ? -1.0f : 1.0f;
            p.normals.push_back(scale3(norm3(v), side));
            p.normalIndex[t][k] = int16_t(p.normals.size() - 1);
        }
    }
    p.shading = 1;
    return p;
}

int fenroBubbleMaterials(TextureBank& bank) {
    const int glass = bank.addMaterial({waterGlass(), true, true});
    const int sheen = bank.addMaterial({rainbowSheen(), true, true});
    bank.texture(glass, 1.0f);  // 4
    bank.texture(sheen, 1.0f);  // 5: the bubble's environment texture
    return glass;
}

}  // namespace content
