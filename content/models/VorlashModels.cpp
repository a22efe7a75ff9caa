// Vorlash's effect models: rocks from the depths, shaded by the painted light.
#include "content/models/VorlashModels.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/MeshKit.h"
#include "content/StagePaint.h"

namespace content {

namespace {


using paint::mix;

// Stone: grainy, mottled, with dark cracks; `base` and `light` its two tones.
// With `veins`, the cracks glow violet instead.
Canvas stonePicture(int seed, Rgba base, Rgba light, bool veins) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 64.0f, v = float(y) / 64.0f;
            const float mottle = tiledNoise(u * 4.0f, v * 4.0f, 4, 4, seed);
            const float grain = hash01(x, y, seed + 3);
            const float cells = tiledNoise(u * 6.0f, v * 6.0f, 6, 2, seed + 9);
            const float crack = std::pow(std::clamp(1.0f - std::fabs(cells - 0.5f) * 12.0f, 0.0f, 1.0f), 2.0f);
            Rgba p = mix(base, light, mottle * 0.85f + grain * 0.2f);
            if (veins)
                p = mix(p, Rgba{236, 170, 255, 255}, std::min(1.0f, crack * 1.6f));
            else
                p = mix(p, Rgba{24, 20, 22, 255}, crack * 0.8f);
            c.put(x, y, p);
        }
    return c;
}

// Violet crystal, glowing from within.
Canvas crystalPicture(int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 64.0f, v = float(y) / 64.0f;
            const float n = tiledNoise(u * 3.0f, v * 10.0f, 8, 3, seed);
            c.put(x, y, mix(Rgba{120, 40, 200, 255}, Rgba{250, 200, 255, 255}, n * 1.2f));
        }
    return c;
}

// Molten rock: a dark crust broken into plates whose seams glow, white-hot
// at their heart and orange toward the crust, which they warm as they go.
Canvas moltenPicture(int seed) {
    constexpr int kPlates = 4;  // plates across the tile, which repeats
    float px[kPlates][kPlates], py[kPlates][kPlates];
    for (int j = 0; j < kPlates; ++j)
        for (int i = 0; i < kPlates; ++i) {
            px[j][i] = (float(i) + 0.2f + 0.6f * hash01(i, j, seed)) / kPlates;
            py[j][i] = (float(j) + 0.2f + 0.6f * hash01(i, j, seed + 1)) / kPlates;
        }
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (float(x) + 0.5f) / 64.0f, v = (float(y) + 0.5f) / 64.0f;
            float d1 = 9.0f, d2 = 9.0f;
            for (int j = -1; j <= kPlates; ++j)
                for (int i = -1; i <= kPlates; ++i) {
                    const int ii = (i + kPlates) % kPlates, jj = (j + kPlates) % kPlates;
                    const float qx = px[jj][ii] + float(i - ii) / kPlates, qy = py[jj][ii] + float(j - jj) / kPlates;
                    const float d = std::hypot(u - qx, v - qy);
                    if (d < d1) {
                        d2 = d1;
                        d1 = d;
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
            const float edge = d2 - d1;  // 0 on a seam
            const float seam = std::clamp(1.0f - edge / 0.05f, 0.0f, 1.0f);
            const float warm = std::clamp(1.0f - edge / 0.16f, 0.0f, 1.0f);
            const float grain = hash01(x, y, seed + 5);
            Rgba p = mix(Rgba{40, 34, 38, 255}, Rgba{96, 84, 88, 255}, grain * 0.5f + tiledNoise(u * 4.0f, v * 4.0f, 4, 3, seed + 7) * 0.5f);
            p = mix(p, Rgba{150, 46, 20, 255}, warm * warm * 0.8f);
            p = mix(p, Rgba{255, 140, 40, 255}, seam);
            p = mix(p, Rgba{255, 240, 170, 255}, seam * seam * seam);
            c.put(x, y, p);
        }
    return c;
}

// White-hot stone breaking out of the crust: yellow-white streaked with orange.
Canvas hotPicture(int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 64.0f, v = float(y) / 64.0f;
            const float n = tiledNoise(u * 3.0f, v * 8.0f, 8, 3, seed);
            c.put(x, y, mix(Rgba{255, 150, 40, 255}, Rgba{255, 250, 210, 255}, n * 1.3f - 0.1f));
        }
    return c;
}

// A rock: a sphere of n x m facets whose radius is pushed in and out by a
// seeded bumpiness and stretched by `stretch` (x, y, z), faces turned outward.
void rock(Mesh& m, const Vec3& stretch, float bump, int seed, int n = 9, int mm = 6) {
    m.facetedBall(n, mm, stretch, [&](int i, int j) {
        if (j == 0 || j == mm) return 1.0f + bump * (hash01(0, j, seed) - 0.5f);
        return 1.0f + bump * (hash01(i, j, seed) - 0.5f) * 2.0f;
    });
}

// A pointed crystal from a to b, four-sided, radius r.
void spike(Mesh& m, const Vec3& a, const Vec3& b, float r) {
    const Vec3 d = norm3(sub3(b, a));
    const Vec3 helper = std::fabs(d[1]) < 0.9f ? v3(0, 1, 0) : v3(1, 0, 0);
    const Vec3 s = norm3(cross3(d, helper)), t = norm3(cross3(d, s));
    for (int i = 0; i < 4; ++i) {
        const float a0 = float(i) * kPi / 2.0f, a1 = float(i + 1) * kPi / 2.0f;
        const Vec3 p0 = add3(a, add3(scale3(s, r * std::cos(a0)), scale3(t, r * std::sin(a0))));
        const Vec3 p1 = add3(a, add3(scale3(s, r * std::cos(a1)), scale3(t, r * std::sin(a1))));
        const Vec3 out = sub3(scale3(add3(p0, p1), 0.5f), a);
        m.tri(p0, p1, b, add3(out, scale3(d, 0.2f)));
    }
}

}  // namespace

Scene vorlashModelScene() {
    TextureBank bank;
    PaintLight light;
    light.ambient = 0.7f;
    light.diffuse = 0.7f;
    // Light tones, and seams of his violet gravity: the rocks fly against night
    // skies too.
    const int grey = bank.addMaterial({stonePicture(301, Rgba{150, 142, 134, 255}, Rgba{236, 228, 214, 255}, true), false, false});
    const int brown = bank.addMaterial({stonePicture(302, Rgba{164, 124, 92, 255}, Rgba{244, 200, 150, 255}, true), false, false});
    const int basalt = bank.addMaterial({stonePicture(303, Rgba{112, 110, 130, 255}, Rgba{200, 196, 220, 255}, true), false, false});
    const int veined = bank.addMaterial({stonePicture(304, Rgba{66, 56, 80, 255}, Rgba{130, 112, 150, 255}, true), false, false});
    const int crystal = bank.addMaterial({crystalPicture(305), false, true});
    const int molten = bank.addMaterial({moltenPicture(306), false, false});
    const int glowing = bank.addMaterial({hotPicture(307), false, true});
    Scene s;
    auto part = [&](int mat, const std::function<void(Mesh&)>& build, float growth = 2.6f) {
        Mesh m(&bank, light);
        m.material = mat;
        m.tile = 1.5f;
        build(m);
        s.parts.push_back(m.finish());
        // Well over twice their modelled size, to read at the fight camera's distance.
        Mesh::grow(s.parts.back(), growth);
    };
    // 1: a rounded boulder.
    part(grey, [](Mesh& m) { rock(m, v3(1.5f, 1.3f, 1.4f), 0.35f, 11); });
    // 2: a long split slab.
    part(brown, [](Mesh& m) { rock(m, v3(2.0f, 0.9f, 1.1f), 0.45f, 12, 7, 5); });
    // 3: the rare rock: a dark boulder veined with violet crystal, crystals breaking out.
    part(veined, [&](Mesh& m) {
        rock(m, v3(1.5f, 1.5f, 1.5f), 0.3f, 13);
        m.material = crystal;
        m.fixedBrightness = 1.0f;
        const Vec3 tips[5] = {v3(2.6f, 0.8f, 0.3f), v3(-0.6f, 2.5f, 0.7f), v3(-2.2f, -0.9f, 1.0f), v3(0.4f, -0.6f, -2.5f),
                              v3(1.0f, 1.6f, 1.9f)};
        for (const Vec3& t : tips) spike(m, scale3(t, 0.45f), t, 0.35f);
    });
    // 4: a blocky chunk.
    part(basalt, [](Mesh& m) { rock(m, v3(1.4f, 1.4f, 1.3f), 0.5f, 14, 5, 4); });
    // 5: a flat jagged plate.
    part(grey, [](Mesh& m) { rock(m, v3(1.7f, 0.7f, 1.6f), 0.6f, 15, 8, 4); });
    // 6: the hammer's meteor: a great jagged lump of molten rock, its seams
    // glowing, white-hot shards breaking out of it. It is the hammer's head,
    // gathered a thousand units above or below him and swung from there:
    // large enough that its bulk reaches into the fight view from beyond it.
    part(molten, [&](Mesh& m) {
        rock(m, v3(1.05f, 0.85f, 0.9f), 0.5f, 16, 9, 6);
        m.material = glowing;
        m.fixedBrightness = 1.0f;
        const Vec3 tips[6] = {v3(2.0f, 0.3f, 0.2f),   v3(-1.7f, -0.4f, 0.3f), v3(0.4f, 1.6f, -0.5f),
                              v3(-0.3f, -1.5f, 0.6f), v3(0.6f, 0.2f, 1.6f),   v3(-0.5f, 0.5f, -1.6f)};
        for (const Vec3& t : tips) spike(m, scale3(t, 0.45f), t, 0.34f);
    }, 2.0f);
    s.textures = bank.textures();
    return s;
}

}  // namespace content
