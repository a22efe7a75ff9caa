// Brond's effect model: his tow missile.
#include "content/models/BrondModels.h"

#include <cmath>

namespace content {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSides = 12;

Vec3 around(float x, float r, float a) { return v3(x, r * std::cos(a), r * std::sin(a)); }

// A band of the body between x0 (radius r0) and x1 (radius r1), faces outward.
void band(Mesh& m, float x0, float r0, float x1, float r1) {
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2.0f * kPi * float(i) / kSides, a1 = 2.0f * kPi * float(i + 1) / kSides;
        const float am = 0.5f * (a0 + a1);
        m.quad(around(x0, r0, a0), around(x0, r0, a1), around(x1, r1, a1), around(x1, r1, a0),
               v3(0.0f, std::cos(am), std::sin(am)));
    }
}

// A flat cap at x facing `dir` (-1 or +1 along x).
void cap(Mesh& m, float x, float r, float dir) {
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2.0f * kPi * float(i) / kSides, a1 = 2.0f * kPi * float(i + 1) / kSides;
        m.tri(v3(x, 0, 0), around(x, r, a0), around(x, r, a1), v3(dir, 0, 0));
    }
}

}  // namespace

void brondModels(std::vector<ScenePart>& parts, TextureBank& bank, const PaintLight& light, int metal, int glow) {
    if (parts.empty()) return;
    Mesh m(&bank, light);
    m.material = metal;
    constexpr float r = 0.45f;
    band(m, -3.6f, 0.0f, -2.4f, r);   // the nose
    band(m, -2.4f, r, 3.0f, r);       // the body
    band(m, 3.0f, r, 3.6f, 0.32f);    // the boat tail
    // A red band behind the nose.
    m.material = -1;
    m.colour = {200, 40, 30};
    band(m, -2.1f, r + 0.01f, -1.7f, r + 0.01f);
    m.colour = {120, 124, 132};
    // Four swept fins at the tail, and four small canards behind the nose.
    m.twoSided = true;
    for (int k = 0; k < 4; ++k) {
        const float a = kPi / 4.0f + float(k) * kPi / 2.0f;
        const Vec3 out = v3(0.0f, -std::sin(a), std::cos(a));
        m.quad(around(2.0f, r, a), around(3.3f, r, a), around(3.6f, r + 0.9f, a), around(3.0f, r + 0.9f, a), out);
        m.quad(around(-1.4f, r, a), around(-0.9f, r, a), around(-0.9f, r + 0.3f, a), around(-1.2f, r + 0.3f, a), out);
    }
    m.twoSided = false;
    // The nozzle: a dark ring round a glowing throat.
    m.material = metal;
    band(m, 3.6f, 0.32f, 3.8f, 0.36f);
    m.material = glow;
    m.fixedBrightness = 1.0f;
    cap(m, 3.75f, 0.3f, 1.0f);
    band(m, 3.75f, 0.3f, 4.1f, 0.05f);  // the flame's root just behind it
    parts[0] = m.finish();
}

}  // namespace content
