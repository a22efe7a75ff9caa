// Tamuron's own effect models (TamuronModels.h).
#include "content/models/TamuronModels.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>

#include "player/anim/standin/FighterRig.h"

namespace content {

namespace {


Rgba opaqueMix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto f = [t](uint8_t x, uint8_t y) { return uint8_t(float(x) + (float(y) - float(x)) * t + 0.5f); };
    return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), 255};
}

// Spirit fire: a white-hot core in the middle rows fading through the fire's
// colour to a deep edge, licked by noise.
Canvas spiritFire(Rgba core, Rgba mid, Rgba edge, int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float v = float(y) / 63.0f;
            const float n = tiledNoise(float(x) * 0.15f, float(y) * 0.1f, 8, 3, seed);
            const float heat = std::clamp(std::pow(std::sin(v * kPi), 0.8f) * (0.55f + 0.7f * n), 0.0f, 1.0f);
            c.put(x, y, heat > 0.5f ? opaqueMix(mid, core, (heat - 0.5f) * 2.0f) : opaqueMix(edge, mid, heat * 2.0f));
        }
    return c;
}

// Sacred light: a bright gold with a soft shimmer.
Canvas sacredLight(Rgba bright, Rgba deep, int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float n = tiledNoise(float(x) * 0.2f, float(y) * 0.2f, 8, 2, seed);
            c.put(x, y, opaqueMix(deep, bright, 0.55f + 0.45f * n));
        }
    return c;
}

// ---- flat shapes in the x-y plane, seen from both sides ----------------------------------

void ring(Mesh& m, float cx, float cy, float r0, float r1, int n, float z = 0.0f) {
    for (int i = 0; i < n; ++i) {
        const float a0 = 2.0f * kPi * float(i) / float(n), a1 = 2.0f * kPi * float(i + 1) / float(n);
        m.quad({cx + r0 * std::cos(a0), cy + r0 * std::sin(a0), z}, {cx + r1 * std::cos(a0), cy + r1 * std::sin(a0), z},
               {cx + r1 * std::cos(a1), cy + r1 * std::sin(a1), z}, {cx + r0 * std::cos(a1), cy + r0 * std::sin(a1), z},
               {0, 0, -1});
    }
}

void stroke(Mesh& m, float x0, float y0, float x1, float y1, float w, float z = 0.0f) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len = std::max(1e-4f, std::sqrt(dx * dx + dy * dy));
    const float nx = -dy / len * w * 0.5f, ny = dx / len * w * 0.5f;
    m.quad({x0 + nx, y0 + ny, z}, {x1 + nx, y1 + ny, z}, {x1 - nx, y1 - ny, z}, {x0 - nx, y0 - ny, z}, {0, 0, -1});
}

// A cone of n sides from a ring of radius r about the x axis at x0 to a tip at x1.
void coneX(Mesh& m, float x0, float x1, float r, float cy, float cz, int n) {
    const Vec3 tip{x1, cy, cz};
    for (int i = 0; i < n; ++i) {
        const float a0 = 2.0f * kPi * float(i) / float(n), a1 = 2.0f * kPi * float(i + 1) / float(n);
        const Vec3 p0{x0, cy + r * std::cos(a0), cz + r * std::sin(a0)};
        const Vec3 p1{x0, cy + r * std::cos(a1), cz + r * std::sin(a1)};
        const Vec3 mid{(x0 + x1) * 0.5f, cy + r * std::cos((a0 + a1) * 0.5f), cz + r * std::sin((a0 + a1) * 0.5f)};
        m.tri(p0, p1, tip, sub3(mid, Vec3{(x0 + x1) * 0.5f, cy, cz}));
    }
}

}  // namespace

void tamuronModels(std::vector<ScenePart>& parts, TextureBank& bank, const PaintLight& light, int variant) {
    if (parts.size() < 3) return;
    const standin::Rig g = standin::makeRig(3, variant);
    const Rgba trim = rgb(g.color[standin::COL_TRIM].r, g.color[standin::COL_TRIM].g, g.color[standin::COL_TRIM].b);
    // Blue spirit fire; his second costume burns golden.
    const bool gold = variant == standin::RIG_COSTUME;
    const int fire = bank.addMaterial(
        {gold ? spiritFire(rgb(255, 250, 230), rgb(250, 170, 60), rgb(150, 40, 90), 41)
              : spiritFire(rgb(235, 250, 255), rgb(80, 150, 255), rgb(70, 20, 170), 41),
         false, true});
    const int sacred = bank.addMaterial({sacredLight(rgb(255, 250, 210), opaqueMix(trim, rgb(255, 190, 60), 0.5f), 43), false, true});
    const int seal = bank.addMaterial({sacredLight(rgb(255, 230, 200), rgb(220, 40, 30), 47), false, true});

    // 1: the binding spell: a seal of two rings round a brush sign, pointed
    // along its flight (-x).
    {
        Mesh m(&bank, light);
        m.material = seal;
        m.twoSided = true;
        ring(m, 0, 0, 2.6f, 3.0f, 28);
        ring(m, 0, 0, 1.7f, 1.9f, 24);
        stroke(m, -1.2f, 0.0f, 1.2f, 0.0f, 0.35f);
        stroke(m, 0.0f, -1.3f, 0.0f, 1.3f, 0.35f);
        stroke(m, -0.9f, 0.8f, 0.7f, 0.9f, 0.25f);
        stroke(m, -0.6f, -0.9f, 0.9f, -0.7f, 0.25f);
        for (int k = 0; k < 8; ++k) {
            const float a = 2.0f * kPi * float(k) / 8.0f;
            stroke(m, 1.95f * std::cos(a), 1.95f * std::sin(a), 2.55f * std::cos(a), 2.55f * std::sin(a), 0.2f);
        }
        m.tri({-3.0f, 0.9f, 0}, {-5.0f, 0.0f, 0}, {-3.0f, -0.9f, 0}, {0, 0, -1});
        parts[0] = m.finish();
    }
    // 2: the ghost fire: a ball with a ring of tongues streaming back (+x).
    {
        Mesh m(&bank, light);
        m.material = fire;
        m.sphere({0, 0, 0}, 1.2f, 12, 7);
        coneX(m, 0.2f, 3.2f, 0.95f, 0.0f, 0.0f, 10);
        for (int k = 0; k < 4; ++k) {
            const float a = 2.0f * kPi * (float(k) + 0.5f) / 4.0f;
            coneX(m, 0.4f, 2.2f + 0.3f * float(k & 1), 0.45f, 0.75f * std::cos(a), 0.75f * std::sin(a), 6);
        }
        parts[1] = m.finish();
    }
    // 3: the protective circle: outer and inner rings, a five-pointed star,
    // rune ticks between the rings and a small ring at the heart.
    {
        Mesh m(&bank, light);
        m.material = sacred;
        m.twoSided = true;
        const float cy = -6.9f;
        ring(m, 0, cy, 4.85f, 5.25f, 40);
        ring(m, 0, cy, 3.85f, 4.1f, 36);
        ring(m, 0, cy, 0.7f, 0.95f, 16);
        for (int k = 0; k < 5; ++k) {
            const float a0 = kPi / 2 + 2.0f * kPi * float(k) / 5.0f, a1 = kPi / 2 + 2.0f * kPi * float(k + 2) / 5.0f;
            stroke(m, 3.9f * std::cos(a0), cy + 3.9f * std::sin(a0), 3.9f * std::cos(a1), cy + 3.9f * std::sin(a1), 0.28f);
        }
        for (int k = 0; k < 24; ++k) {
            const float a = 2.0f * kPi * float(k) / 24.0f;
            const float r1 = (k % 2) ? 4.5f : 4.75f;
            stroke(m, 4.15f * std::cos(a), cy + 4.15f * std::sin(a), r1 * std::cos(a), cy + r1 * std::sin(a), 0.16f);
        }
        parts[2] = m.finish();
    }
}

}  // namespace content
