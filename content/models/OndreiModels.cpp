// Ondrei's effect models: a prism of light.
#include "content/models/OndreiModels.h"

#include <algorithm>
#include <cmath>

#include "content/MeshKit.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kPrismPart = 4;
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

// A face of the prism: clear glass washed with the spectrum across its width,
// a white ray of light crossing it, bright edges, a few glints.
Canvas prismPicture() {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (float(x) + 0.5f) / 64.0f, v = (float(y) + 0.5f) / 64.0f;
            const Rgba s = spectrum(u);
            const float ray = std::exp(-std::pow((u - 0.25f - 0.5f * v) / 0.07f, 2.0f));
            const float edge = std::max({1.0f - std::min(u, 1.0f - u) / 0.07f, 1.0f - std::min(v, 1.0f - v) / 0.05f, 0.0f});
            const float glint = hash01(x, y, 77) > 0.985f ? 1.0f : 0.0f;
            const float white = std::clamp(0.35f + 0.65f * ray + edge + glint, 0.0f, 1.0f);
            auto mix = [&](uint8_t col) { return uint8_t(std::clamp(float(col) + (255.0f - float(col)) * white, 0.0f, 255.0f)); };
            const float shimmer = tiledNoise(u * 4.0f, v * 4.0f, 4, 2, 71);
            const float alpha = std::clamp(110.0f + 60.0f * shimmer + 140.0f * ray + 200.0f * edge + 255.0f * glint, 0.0f, 255.0f);
            c.put(x, y, {mix(s.r), mix(s.g), mix(s.b), uint8_t(alpha)});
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

}  // namespace

void ondreiModels(Scene& scene) {
    const int own = int(scene.textures.size());
    TextureBank bank(own);  // the scene's textures keep their numbers
    ScenePart part = prism(bank);
    while (int(scene.parts.size()) < kPrismPart) scene.parts.emplace_back();
    scene.parts[size_t(kPrismPart - 1)] = std::move(part);
    const std::vector<SceneTexture> all = bank.textures();
    scene.textures.insert(scene.textures.end(), all.begin() + own, all.end());
}

}  // namespace content
