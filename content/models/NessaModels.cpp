// Nessa's golden harp.
#include "content/models/NessaModels.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Canvas.h"

namespace content {

namespace {

constexpr float kTurn = -10.0f * kPi / 180.0f;  // the strings' turn about z

// A point of the strings' frame turned as the move turns the strings.
Vec3 turned(float x, float y, float z = 0.0f) {
    return {x * std::cos(kTurn) - y * std::sin(kTurn), x * std::sin(kTurn) + y * std::cos(kTurn), z};
}

// Polished gold: bright bands across a warm ground, fine grain along them.
Canvas nessaGoldPicture() {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float n = tiledNoise(float(x) * 0.5f, float(y) * 0.0625f, 32, 3, 41);
            const float band = 0.5f + 0.5f * std::sin(float(y) * 2.0f * kPi / 16.0f);
            const float v = std::clamp(0.55f + 0.35f * band + 0.2f * (n - 0.5f), 0.0f, 1.0f);
            c.put(x, y, rgb(uint8_t(255 * std::min(1.0f, v * 1.1f)), uint8_t(205 * v), uint8_t(90 * v * v)));
        }
    return c;
}

// A beam of square section from a to b in the harp's plane: `w` across the
// plane, `t` deep.
void beam(Mesh& m, const Vec3& a, const Vec3& b, float w, float t) {
    const Vec3 d = norm3(sub3(b, a));
    const Vec3 n = {-d[1], d[0], 0.0f};
    const Vec3 z = {0.0f, 0.0f, 1.0f};
    auto at = [&](const Vec3& p, float s, float u) { return add3(p, add3(scale3(n, s * w), scale3(z, u * t))); };
    const Vec3 a0 = at(a, -1, -1), a1 = at(a, 1, -1), a2 = at(a, 1, 1), a3 = at(a, -1, 1);
    const Vec3 b0 = at(b, -1, -1), b1 = at(b, 1, -1), b2 = at(b, 1, 1), b3 = at(b, -1, 1);
    m.quad(a1, b1, b2, a2, n);
    m.quad(a0, a3, b3, b0, scale3(n, -1));
    m.quad(a2, b2, b3, a3, z);
    m.quad(a0, b0, b1, a1, scale3(z, -1));
    m.quad(a0, a1, a2, a3, scale3(d, -1));
    m.quad(b0, b3, b2, b1, d);
}

// Beams along a polyline.
void run(Mesh& m, const std::vector<Vec3>& pts, float w, float t) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) beam(m, pts[i], pts[i + 1], w, t);
}

}  // namespace

ScenePart nessaHarp(TextureBank& bank, const PaintLight& light) {
    const int gold = bank.addMaterial({nessaGoldPicture(), false, false});
    Mesh m(&bank, light);
    m.material = gold;
    m.tile = 2.0f;
    // The pillar: before the longest string, with a knob at each end.
    const Vec3 foot = turned(1.7f, -6.6f), head = turned(1.7f, 4.6f);
    beam(m, foot, head, 0.22f, 0.22f);
    m.sphere(foot, 0.4f, 8, 5);
    m.sphere(head, 0.45f, 8, 5);
    // The neck: an arch a little above the strings' tops, from the pillar's
    // head to the sound box's upper end, rolled into a scroll there.
    std::vector<Vec3> neck;
    const float tops[][2] = {{1.7f, 4.6f}, {1.05f, 4.4f}, {0.54f, 4.5f}, {0.03f, 4.6f}, {-0.48f, 4.5f},
                             {-0.99f, 4.35f}, {-1.5f, 3.8f}, {-2.01f, 3.3f}, {-2.52f, 2.6f}, {-3.03f, 2.5f},
                             {-3.54f, 2.3f}, {-4.05f, 2.5f}, {-4.56f, 2.7f}, {-5.1f, 2.4f}};
    for (const auto& p : tops) neck.push_back(turned(p[0], p[1]));
    run(m, neck, 0.16f, 0.14f);
    for (int i = 0; i < 10; ++i) {  // the scroll
        const float a0 = float(i) * 0.6f, a1 = float(i + 1) * 0.6f;
        const float r0 = 0.55f - 0.045f * float(i), r1 = 0.55f - 0.045f * float(i + 1);
        beam(m, turned(-5.1f + r0 * std::sin(a0), 1.85f + r0 * std::cos(a0)),
             turned(-5.1f + r1 * std::sin(a1), 1.85f + r1 * std::cos(a1)), 0.07f, 0.1f);
    }
    // The sound box: sloping under the strings' feet, widening toward the pillar.
    const Vec3 lo = turned(1.4f, -6.5f), hi = turned(-5.0f, 0.9f);
    const Vec3 d = norm3(sub3(hi, lo));
    const Vec3 n = {d[1], -d[0], 0.0f};  // toward the strings
    constexpr int kBox = 8;
    for (int i = 0; i < kBox; ++i) {
        const float s0 = float(i) / kBox, s1 = float(i + 1) / kBox;
        const Vec3 p0 = add3(lo, scale3(sub3(hi, lo), s0)), p1 = add3(lo, scale3(sub3(hi, lo), s1));
        const float w0 = 0.75f - 0.45f * s0, w1 = 0.75f - 0.45f * s1;
        const Vec3 c0 = add3(p0, scale3(n, -w0)), c1 = add3(p1, scale3(n, -w1));
        const float z0 = 0.55f - 0.3f * s0, z1 = 0.55f - 0.3f * s1;
        // Front face (toward the strings), the two sides and the curved back.
        m.quad(add3(p0, v3(0, 0, -z0)), add3(p1, v3(0, 0, -z1)), add3(p1, v3(0, 0, z1)), add3(p0, v3(0, 0, z0)), n);
        m.quad(add3(p0, v3(0, 0, z0)), add3(p1, v3(0, 0, z1)), add3(c1, v3(0, 0, z1 * 0.6f)),
               add3(c0, v3(0, 0, z0 * 0.6f)), v3(0, 0, 1));
        m.quad(add3(p0, v3(0, 0, -z0)), add3(c0, v3(0, 0, -z0 * 0.6f)), add3(c1, v3(0, 0, -z1 * 0.6f)),
               add3(p1, v3(0, 0, -z1)), v3(0, 0, -1));
        m.quad(add3(c0, v3(0, 0, z0 * 0.6f)), add3(c1, v3(0, 0, z1 * 0.6f)), add3(c1, v3(0, 0, -z1 * 0.6f)),
               add3(c0, v3(0, 0, -z0 * 0.6f)), scale3(n, -1));
    }
    // The darker inlay down the sound box's face, where the strings end.
    m.material = -1;
    m.colour = {150, 90, 30};
    const Vec3 inlayOut = scale3(n, 0.02f);
    m.quad(add3(add3(lo, inlayOut), v3(0, 0, -0.12f)), add3(add3(hi, inlayOut), v3(0, 0, -0.08f)),
           add3(add3(hi, inlayOut), v3(0, 0, 0.08f)), add3(add3(lo, inlayOut), v3(0, 0, 0.12f)), n);
    return m.finish();
}

}  // namespace content
