// Ondrei's effect models: the crystals of his prisms and of his seal, the
// ring of light of his ring, and the prism of light of his throw.
#include "content/models/OndreiModels.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/MeshKit.h"

namespace content {

namespace {

constexpr int kReflecterPart = 1, kDashPart = 2, kSealPart = 3, kRingPart = 4, kPrismPart = 5;
constexpr float kRadius = 3.2f;    // centre to each long edge
constexpr float kHalf = 4.5f;      // half the length of the faces
constexpr float kPoint = 1.4f;     // the points beyond the faces

// The spectrum at h (0 red .. 1 violet).
Rgba spectrum(float h) {
    const float a = std::clamp(h, 0.0f, 1.0f) * 0.8f * 6.0f;  // red to violet of the hue circle
    auto ch = [&](float off) {
        const float k = std::fmod(a + off, 6.0f);
        return std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    };
    return {uint8_t(255 * ch(5.0f)), uint8_t(255 * ch(3.0f)), uint8_t(255 * ch(1.0f)), 255};
}

// A face of the throw's prism: clear glass, so that the held fighter shows
// through it, outlined by its edges of white light with a fringe of deep
// violet inside them (the prism's shape reads on a bright stage as on a dark
// one), a ray of white light entering it and fanning out into a band of the
// full spectrum across the face, and a few glints.
Canvas prismPicture() {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (float(x) + 0.5f) / 64.0f, v = (float(y) + 0.5f) / 64.0f;
            const float edgeD = std::min(std::min(u, 1.0f - u) / 0.9f, std::min(v, 1.0f - v) / 0.6f);
            const float edge = std::clamp(1.0f - edgeD / 0.06f, 0.0f, 1.0f);
            const float fringe = std::exp(-std::pow((edgeD - 0.09f) / 0.03f, 2.0f));
            // The ray: white and narrow at the top, spreading into the spectrum below.
            const float spread = 0.04f + 0.3f * v;
            const float across = (u - 0.3f - 0.25f * v) / spread;  // -1..1 across the band
            const float band = std::clamp(1.0f - std::fabs(across), 0.0f, 1.0f);
            const Rgba hue = spectrum(0.5f + 0.5f * across);
            const float white = std::clamp(edge + (1.0f - v) * 0.7f * band, 0.0f, 1.0f);
            const float glint = hash01(x, y, 77) > 0.985f ? 1.0f : 0.0f;
            auto ch = [&](uint8_t h, float deep) {
                const float col = band > 0.0f ? float(h) : 200.0f;
                const float lit = col + (255.0f - col) * std::clamp(white + glint, 0.0f, 1.0f);
                return uint8_t(std::clamp(lit * (1.0f - 0.75f * fringe) + deep * fringe, 0.0f, 255.0f));
            };
            const float alpha = std::clamp(40.0f + 130.0f * std::pow(band, 0.6f) * (0.5f + 0.5f * v) + 255.0f * edge +
                                               200.0f * fringe + 255.0f * glint, 0.0f, 255.0f);
            c.put(x, y, {ch(hue.r, 60.0f), ch(hue.g, 20.0f), ch(hue.b, 140.0f), uint8_t(alpha)});
        }
    return c;
}

Vec3 corner(int i, float y) {
    const float a = (90.0f + 120.0f * float(i)) * kPi / 180.0f;
    return v3(kRadius * std::cos(a), y, kRadius * std::sin(a));
}

ScenePart prism(TextureBank& bank) {
    PaintLight light;
    light.ambient = 0.7f;
    light.diffuse = 0.4f;
    Mesh m(&bank, light);
    m.material = bank.addMaterial({prismPicture(), true, false});
    m.twoSided = true;  // the far faces show through the glass
    const Vec3 top = v3(0, kHalf + kPoint, 0), bottom = v3(0, -kHalf - kPoint, 0);
    for (int i = 0; i < 3; ++i) {
        const Vec3 b0 = corner(i, -kHalf), b1 = corner(i + 1, -kHalf);
        const Vec3 t0 = corner(i, kHalf), t1 = corner(i + 1, kHalf);
        const float mid = (90.0f + 120.0f * float(i) + 60.0f) * kPi / 180.0f;
        const Vec3 out = v3(std::cos(mid), 0, std::sin(mid));
        m.quadUV(b0, b1, t1, t0, out, {0, 1}, {1, 1}, {1, 0}, {0, 0});
        m.triUV(t0, t1, top, add3(out, v3(0, 0.6f, 0)), {0, 0.05f}, {1, 0.05f}, {0.5f, 0});
        m.triUV(b1, b0, bottom, add3(out, v3(0, -0.6f, 0)), {1, 0.95f}, {0, 0.95f}, {0.5f, 1});
    }
    return m.finish();
}

// The ring's band: a white-gold core of light across its width, softening to
// clear at both edges, with a pale halo and moving glints along it.
Canvas ringPicture() {
    Canvas c(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (float(x) + 0.5f) / 64.0f, v = (float(y) + 0.5f) / 16.0f;
            const float core = std::exp(-std::pow((v - 0.5f) / 0.12f, 2.0f));
            const float halo = std::exp(-std::pow((v - 0.5f) / 0.32f, 2.0f));
            const float glint = std::pow(0.5f + 0.5f * std::sin(u * 2.0f * kPi * 6.0f), 8.0f) * core;
            const float white = std::clamp(core + glint, 0.0f, 1.0f);
            auto mix = [&](float gold) { return uint8_t(std::clamp(gold + (255.0f - gold) * white, 0.0f, 255.0f)); };
            const float alpha = std::clamp(255.0f * (0.85f * halo + 0.5f * glint), 0.0f, 255.0f);
            c.put(x, y, {mix(250.0f), mix(214.0f), mix(120.0f), uint8_t(alpha)});
        }
    return c;
}

// The ring of light: a flat band round +y (radius 2.8 to its middle, 0.9 wide)
// crossed by an upright one of the same light, so it reads as a glowing hoop
// from any side; the band's picture runs across each band's width.
ScenePart lightRing(TextureBank& bank) {
    PaintLight light;
    light.ambient = 1.0f;
    light.diffuse = 0.0f;
    Mesh m(&bank, light);
    m.material = bank.addMaterial({ringPicture(), true, false});
    m.twoSided = true;
    constexpr int n = 24;
    constexpr float r = 2.8f, w = 0.45f;
    for (int i = 0; i < n; ++i) {
        const float a0 = 2.0f * kPi * float(i) / float(n), a1 = 2.0f * kPi * float(i + 1) / float(n);
        const float u0 = float(i) / float(n) * 4.0f, u1 = float(i + 1) / float(n) * 4.0f;
        const auto flat = [&](float a, float rr) { return v3(rr * std::cos(a), 0.0f, rr * std::sin(a)); };
        const auto up = [&](float a, float y) { return v3(r * std::cos(a), y, r * std::sin(a)); };
        m.quadUV(flat(a0, r - w), flat(a1, r - w), flat(a1, r + w), flat(a0, r + w), v3(0, 1, 0), {u0, 0}, {u1, 0},
                 {u1, 1}, {u0, 1});
        const float am = 0.5f * (a0 + a1);
        m.quadUV(up(a0, -w), up(a1, -w), up(a1, w), up(a0, w), v3(std::cos(am), 0, std::sin(am)), {u0, 0}, {u1, 0},
                 {u1, 1}, {u0, 1});
    }
    return m.finish();
}

// How near u (0..1 across a face) lies to the face's long edges: 1 on them.
float faceEdge(float u) { return std::max(1.0f - std::min(u, 1.0f - u) / 0.08f, 0.0f); }

// The two facet lines crossing a face at (u, v): 1 on the first, 0.6 on the second.
float faceFacets(float u, float v) {
    return std::exp(-std::pow((u - 0.35f - 0.3f * v) / 0.03f, 2.0f)) +
           0.6f * std::exp(-std::pow((u - 0.8f + 0.4f * v) / 0.025f, 2.0f));
}

// A crystal's face: clear glass with facet lines, a cool sheen down its
// length, a spectral fringe at the edges and a few hard glints.
Canvas crystalFacePicture(int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (float(x) + 0.5f) / 64.0f, v = (float(y) + 0.5f) / 64.0f;
            const float edge = faceEdge(u), facet = faceFacets(u, v);
            const float sheen = 0.5f + 0.5f * std::sin(v * 6.0f + u * 2.0f);
            const float glint = hash01(x, y, seed) > 0.99f ? 1.0f : 0.0f;
            const Rgba s = spectrum(v);
            const float white = std::clamp(0.55f + 0.3f * sheen + facet + edge + glint, 0.0f, 1.0f);
            auto mix = [&](uint8_t col, uint8_t cool) {
                const float base = 0.75f * float(cool) + 0.25f * float(col);
                return uint8_t(std::clamp(base + (255.0f - base) * white, 0.0f, 255.0f));
            };
            const float alpha = std::clamp(120.0f + 80.0f * sheen + 160.0f * facet + 200.0f * edge + 255.0f * glint,
                                           0.0f, 255.0f);
            c.put(x, y, {mix(s.r, 190), mix(s.g, 225), mix(s.b, 255), uint8_t(alpha)});
        }
    return c;
}

// A prism's face: glass coloured by the spectrum running down it and turning
// across it, deep and saturated, a bright sheen band and facet lines, edges of
// white light with a dark violet fringe inside them and hard glints; nearly
// opaque, so that under a prism's half alpha it still shows its colours on a
// bright sky, and its edges light up rather than greying into what lies behind.
Canvas prismFacePicture(int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (float(x) + 0.5f) / 64.0f, v = (float(y) + 0.5f) / 64.0f;
            const float edge = faceEdge(u), facet = faceFacets(u, v);
            const float fringe = std::exp(-std::pow((std::min(u, 1.0f - u) - 0.1f) / 0.03f, 2.0f));
            const float sheen = std::exp(-std::pow((v - 0.3f - 0.25f * u) / 0.12f, 2.0f));
            const float glint = hash01(x, y, seed) > 0.985f ? 1.0f : 0.0f;
            const Rgba s = spectrum(std::fmod(v * 0.8f + u * 0.35f + 0.1f * float(seed % 5), 1.0f));
            const float white = std::clamp(0.55f * sheen + facet + edge + glint, 0.0f, 1.0f);
            auto mix = [&](uint8_t col, float deep) {
                const float base = 0.78f * float(col);
                const float lit = base + (255.0f - base) * white;
                return uint8_t(std::clamp(lit * (1.0f - 0.8f * fringe) + deep * 0.8f * fringe, 0.0f, 255.0f));
            };
            const float alpha = std::clamp(215.0f + 40.0f * sheen + 255.0f * (facet + edge + glint + fringe), 0.0f, 255.0f);
            c.put(x, y, {mix(s.r, 50.0f), mix(s.g, 16.0f), mix(s.b, 110.0f), uint8_t(alpha)});
        }
    return c;
}

// The environment of the seal crystal (texture 2001 of his scene): dark clear
// depth crossed by bright facet reflections and star-shaped glints, which move
// over the crystal as it turns.
Canvas crystalEnvironmentPicture() {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (float(x) + 0.5f) / 64.0f, v = (float(y) + 0.5f) / 64.0f;
            float lum = 0.25f + 0.2f * tiledNoise(u * 3.0f, v * 3.0f, 3, 2, 91);
            // Facet reflections: bright bands at three angles.
            for (int k = 0; k < 3; ++k) {
                const float a = float(k) * kPi / 3.0f + 0.3f;
                const float d = std::fmod(std::fabs(u * std::cos(a) + v * std::sin(a)) * 3.0f, 1.0f);
                lum += 0.45f * std::exp(-std::pow((d - 0.5f) / 0.05f, 2.0f));
            }
            // Star glints.
            for (int g = 0; g < 6; ++g) {
                const float gx = hash01(g, 1, 93), gy = hash01(g, 2, 93);
                const float dx = std::fabs(u - gx), dy = std::fabs(v - gy);
                lum += std::exp(-(dx * dx + dy * dy) / 0.0008f) + 0.5f * std::exp(-dx / 0.006f - dy / 0.08f) +
                       0.5f * std::exp(-dy / 0.006f - dx / 0.08f);
            }
            const float l = std::clamp(lum, 0.0f, 1.0f);
            c.put(x, y, {uint8_t(160 + 95 * l), uint8_t(190 + 65 * l), 255, uint8_t(std::clamp(40.0f + 215.0f * l, 0.0f, 255.0f))});
        }
    return c;
}

// A faceted crystal: n sides of radius r round +y from -half to +half, pointed
// `tip` beyond each end, each side textured across its width; the pointed ends
// take the face picture's top and bottom rows.
ScenePart crystal(TextureBank& bank, int material, int n, float r, float half, float tip, float twist,
                  float ambient = 0.75f) {
    PaintLight light;
    light.ambient = ambient;
    light.diffuse = 0.35f;
    Mesh m(&bank, light);
    m.material = material;
    m.twoSided = true;  // the far faces show through the glass
    const Vec3 top = v3(0, half + tip, 0), bottom = v3(0, -half - tip, 0);
    const auto at = [&](int i, float y, float turn) {
        const float a = (360.0f * float(i) / float(n) + turn) * kPi / 180.0f;
        return v3(r * std::cos(a), y, r * std::sin(a));
    };
    for (int i = 0; i < n; ++i) {
        const Vec3 b0 = at(i, -half, 0.0f), b1 = at(i + 1, -half, 0.0f);
        const Vec3 t0 = at(i, half, twist), t1 = at(i + 1, half, twist);
        const float mid = (360.0f * (float(i) + 0.5f) / float(n)) * kPi / 180.0f;
        const Vec3 out = v3(std::cos(mid), 0, std::sin(mid));
        m.quadUV(b0, b1, t1, t0, out, {0, 1}, {1, 1}, {1, 0.1f}, {0, 0.1f});
        m.triUV(t0, t1, top, add3(out, v3(0, 0.8f, 0)), {0, 0.1f}, {1, 0.1f}, {0.5f, 0});
        m.triUV(b1, b0, bottom, add3(out, v3(0, -0.8f, 0)), {1, 0.9f}, {0, 0.9f}, {0.5f, 1});
    }
    return m.finish();
}

}  // namespace

void ondreiModels(Scene& scene) {
    const int own = int(scene.textures.size());
    TextureBank bank(own);  // the scene's textures keep their numbers
    const int face = bank.addMaterial({prismFacePicture(61), true, false});
    const int sealFace = bank.addMaterial({crystalFacePicture(67), true, false});
    std::vector<std::pair<int, ScenePart>> parts;
    parts.emplace_back(kReflecterPart, crystal(bank, face, 6, 2.0f, 3.4f, 1.8f, 0.0f, 1.0f));
    parts.emplace_back(kDashPart, crystal(bank, face, 4, 3.0f, 0.35f, 3.6f, 0.0f, 1.0f));
    parts.emplace_back(kSealPart, crystal(bank, sealFace, 6, 8.5f, 9.0f, 4.0f, 0.0f));
    parts.emplace_back(kRingPart, lightRing(bank));
    parts.emplace_back(kPrismPart, prism(bank));
    while (int(scene.parts.size()) < kPrismPart) scene.parts.emplace_back();
    for (auto& [number, part] : parts) scene.parts[size_t(number - 1)] = std::move(part);
    const std::vector<SceneTexture> all = bank.textures();
    scene.textures.insert(scene.textures.end(), all.begin() + own, all.end());
    // Texture 2001, the seal crystal's environment layer, in place of the
    // common energy picture the scene began with.
    if (!scene.textures.empty()) scene.textures[0] = toTexture(crystalEnvironmentPicture(), true);
}

}  // namespace content
