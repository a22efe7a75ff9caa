// Ikarumi's effect models: dark mirror glass, shaded by the painted light.
#include "content/models/IkarumiModels.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/MeshKit.h"
#include "content/StagePaint.h"

namespace content {

namespace {

// Dark mirror: violet glass with pale diagonal streaks of reflection and a
// faint sheen; mostly opaque.
Canvas mirrorPicture(int seed, float dark) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 64.0f, v = float(y) / 64.0f;
            const float streak = std::pow(std::clamp(1.0f - std::fabs(std::sin((u + v) * 9.0f)) * 1.6f, 0.0f, 1.0f), 3.0f);
            const float n = tiledNoise(u * 4.0f, v * 4.0f, 4, 3, seed);
            // Drawn a third opaque, the glass must be light enough to read on a
            // night stage: a violet body, bright streaks.
            const float k = std::clamp(0.3f + 0.25f * n + 0.7f * streak - dark * 0.2f, 0.0f, 1.0f);
            Rgba p = paint::mix(Rgba{96, 52, 150, 255}, Rgba{240, 232, 255, 255}, k);
            p.a = uint8_t(std::clamp(200.0f + 55.0f * streak, 0.0f, 255.0f));
            c.put(x, y, p);
        }
    return c;
}

// Silver: bright polished metal with a violet tint and a running sheen, for
// the coffin's rim and cross, which must stand out from the glass.
Canvas silverPicture(int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 64.0f, v = float(y) / 64.0f;
            const float sheen = 0.5f + 0.5f * std::sin((u * 2.0f + v) * 12.0f);
            const float n = tiledNoise(u * 3.0f, v * 3.0f, 3, 3, seed);
            Rgba p = paint::mix(Rgba{170, 150, 200, 255}, Rgba{255, 250, 255, 255}, 0.45f * sheen + 0.4f * n);
            c.put(x, y, p);
        }
    return c;
}

// The coffin lid's outline (units), clockwise from the top right: the old
// shape of a coffin, narrow at the head, widest at the shoulders, tapering to
// the feet.
constexpr float kLid[6][2] = {{3.2f, 9.8f}, {6.0f, 5.4f}, {2.4f, -9.8f}, {-2.4f, -9.8f}, {-6.0f, 5.4f}, {-3.2f, 9.8f}};

}  // namespace

Scene ikarumiModelScene() {
    TextureBank bank;
    PaintLight light;
    light.ambient = 0.55f;
    light.diffuse = 0.6f;
    const int mirror = bank.addMaterial({mirrorPicture(901, 0.0f), true, false});
    const int rim = bank.addMaterial({silverPicture(902), false, false});
    Scene s;
    auto part = [&](int mat, const std::function<void(Mesh&)>& build) {
        Mesh m(&bank, light);
        m.material = mat;
        m.tile = 4.0f;
        build(m);
        s.parts.push_back(m.finish());
    };
    // 1: a coffin half: the lid's face of dark mirror split into panels round
    // its centre (each tilted a little, so each catches the light its own
    // way), a raised silver cross on it, a thick silver rim round the outline
    // and a plain back.
    part(mirror, [&](Mesh& m) {
        const float t = 0.35f;
        for (int i = 0; i < 6; ++i) {
            const float* a = kLid[i];
            const float* b = kLid[(i + 1) % 6];
            const float tilt = (i & 1) ? 0.25f : -0.15f;
            m.material = mirror;
            m.tri({0, 1.5f, t + 0.3f}, {a[0] * 0.86f, a[1] * 0.9f, t + tilt}, {b[0] * 0.86f, b[1] * 0.9f, t - tilt},
                  {0, 0, 1});
            m.tri({0, 1.5f, -t}, {b[0], b[1], -t}, {a[0], a[1], -t}, {0, 0, -1});
            // The rim: from the panel's edge out to the outline and round its side.
            m.material = rim;
            const Vec3 out = v3(a[0] + b[0], a[1] + b[1], 0.0f);
            m.quad({a[0] * 0.86f, a[1] * 0.9f, t + tilt}, {a[0], a[1], t + 0.3f}, {b[0], b[1], t + 0.3f},
                   {b[0] * 0.86f, b[1] * 0.9f, t - tilt}, add3(out, v3(0, 0, 4.0f)));
            m.quad({a[0], a[1], t + 0.3f}, {a[0], a[1], -t}, {b[0], b[1], -t}, {b[0], b[1], t + 0.3f}, out);
        }
        // The cross, standing off the face.
        m.material = rim;
        m.box(v3(-0.45f, -5.6f, t + 0.25f), v3(0.45f, 7.4f, t + 0.75f));
        m.box(v3(-2.8f, 3.4f, t + 0.25f), v3(2.8f, 4.3f, t + 0.75f));
    });
    // 2: the stake, its point at -x: a long six-sided spike of dark glass with a
    // collar of four blades behind the head.
    part(mirror, [](Mesh& m) {
        const int n = 6;
        auto at = [&](float x, float r, int i) {
            const float a = (float(i) + 0.5f) * 6.2831853f / float(n);
            return v3(x, r * std::sin(a), r * std::cos(a));
        };
        for (int i = 0; i < n; ++i) {
            const float am = (float(i) + 1.0f) * 6.2831853f / float(n);
            const Vec3 side = v3(0, std::sin(am), std::cos(am));
            m.tri({-6.0f, 0, 0}, at(-2.0f, 0.55f, i + 1), at(-2.0f, 0.55f, i), add3(side, v3(-0.5f, 0, 0)));
            m.quad(at(-2.0f, 0.55f, i), at(-2.0f, 0.55f, i + 1), at(4.0f, 0.4f, i + 1), at(4.0f, 0.4f, i), side);
            m.tri({4.6f, 0, 0}, at(4.0f, 0.4f, i), at(4.0f, 0.4f, i + 1), add3(side, v3(0.5f, 0, 0)));
        }
        m.twoSided = true;
        for (int k = 0; k < 4; ++k) {
            const float a = (float(k) + 0.5f) * 1.5707963f;
            const Vec3 d = v3(0, std::sin(a), std::cos(a));
            m.tri({-2.4f, 0, 0}, add3(v3(-1.0f, 0, 0), scale3(d, 0.5f)), add3(v3(0.2f, 0, 0), scale3(d, 1.3f)),
                  v3(0, std::cos(a), -std::sin(a)));
        }
    });
    s.textures = bank.textures();
    return s;
}

}  // namespace content
