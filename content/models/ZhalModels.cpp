// Zhal's effect models: the chain of his binding chains and its turning link.
#include "content/models/ZhalModels.h"
#include "content/ContentShared.h"

#include <cmath>

namespace content {

namespace {

constexpr int kArc = 5;    // segments of each rounded end
constexpr int kSides = 6;  // sides of the link's bar
constexpr int kPhases = 13;

Vec3 add(const Vec3& a, const Vec3& b, float k) { return v3(a[0] + b[0] * k, a[1] + b[1] * k, a[2] + b[2] * k); }

// An oval link round `centre`: long along `along`, its width along `across`,
// its plane's normal `up`; half-width r of the rounded ends, straight sides of
// 2 s, a bar of radius t. With `rimOnly` only the outer quarter of the bar
// facing `up` is made (the line of light laid on the steel).
void ovalLink(Mesh& m, const Vec3& centre, const Vec3& along, const Vec3& across, const Vec3& up, float r, float s,
              float t, bool rimOnly = false) {
    // The bar's path: the upper end (offset +s), then the lower end (offset -s).
    Vec3 path[2 * (kArc + 1)], out[2 * (kArc + 1)];
    int n = 0;
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= kArc; ++i) {
            const float u = kPi * (float(half) + float(i) / kArc);
            const float su = std::sin(u), cu = std::cos(u);
            Vec3 c = add(centre, along, r * su + (half ? -s : s));
            c = add(c, across, r * cu);
            path[n] = c;
            out[n] = add(add(v3(0, 0, 0), along, su), across, cu);
            ++n;
        }
    }
    const int sides = rimOnly ? 2 : kSides;
    for (int k = 0; k < n; ++k) {
        const int k1 = (k + 1) % n;
        for (int j = 0; j < sides; ++j) {
            const float v0 = rimOnly ? kPi * (0.25f + 0.25f * float(j)) : 2.0f * kPi * float(j) / kSides;
            const float v1 = rimOnly ? kPi * (0.25f + 0.25f * float(j + 1)) : 2.0f * kPi * float(j + 1) / kSides;
            const auto at = [&](int p, float v) {
                const Vec3 d = add(add(v3(0, 0, 0), out[p], std::cos(v)), up, std::sin(v));
                return std::pair<Vec3, Vec3>{add(path[p], d, t), d};
            };
            const auto a = at(k, v0), b = at(k1, v0), c = at(k1, v1), d = at(k, v1);
            const Vec3 nrm = add(a.second, c.second, 1.0f);
            m.quad(a.first, b.first, c.first, d.first, nrm);
        }
    }
}

// The dark blued steel of the links, and their time-blue light.
void steel(Mesh& m, int metal) {
    m.material = metal;
    m.fixedBrightness = -1.0f;
}
void light(Mesh& m, float glow) {
    m.material = -1;
    m.colour = {uint8_t(40 + 60 * glow), uint8_t(120 + 90 * glow), 255};
    m.fixedBrightness = 1.0f;
}

ScenePart chain(TextureBank& bank, const PaintLight& pl, int metal) {
    Mesh m(&bank, pl);
    constexpr int kCount = 11;
    constexpr float kStep = 1.2f;
    for (int i = 0; i < kCount; ++i) {
        const Vec3 c = v3(0.0f, (float(i) - 0.5f * float(kCount - 1)) * kStep, 0.0f);
        // Every other link turned a quarter turn about the chain: they interlock.
        const Vec3 across = (i & 1) ? v3(0, 0, 1) : v3(1, 0, 0);
        const Vec3 up = (i & 1) ? v3(1, 0, 0) : v3(0, 0, 1);
        steel(m, metal);
        ovalLink(m, c, v3(0, 1, 0), across, up, 0.36f, 0.3f, 0.11f);
        light(m, 0.6f);
        ovalLink(m, add(c, up, 0.05f), v3(0, 1, 0), across, up, 0.36f, 0.3f, 0.08f, true);
    }
    return m.finish();
}

ScenePart link(TextureBank& bank, const PaintLight& pl, int metal, int phase) {
    Mesh m(&bank, pl);
    const float a = kPi * float(phase) / float(kPhases);
    const Vec3 across = v3(0.0f, std::cos(a), std::sin(a));
    const Vec3 up = v3(0.0f, -std::sin(a), std::cos(a));
    steel(m, metal);
    ovalLink(m, v3(0, 0, 0), v3(1, 0, 0), across, up, 4.0f, 4.0f, 1.2f);
    // The sheen swells as the link turns edge-on and fades again.
    light(m, std::sin(a));
    ovalLink(m, add(v3(0, 0, 0), up, 0.5f), v3(1, 0, 0), across, up, 4.0f, 4.0f, 0.9f, true);
    return m.finish();
}

}  // namespace

void zhalModels(std::vector<ScenePart>& parts, TextureBank& bank, const PaintLight& light, int metal) {
    if (parts.empty()) return;
    parts[0] = chain(bank, light, metal);
    for (int p = 0; p < kPhases && p + 1 < int(parts.size()); ++p) parts[p + 1] = link(bank, light, metal, p);
}

}  // namespace content
