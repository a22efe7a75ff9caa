// Brond's effect models: his tow missile, the small missile of his salvo and
// the cluster bomb of his cracker.
#include "content/models/BrondModels.h"
#include "content/ContentShared.h"

#include <cmath>

namespace content {

namespace {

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

// The salvo's small homing missile: a slim white body about 4.6 long pointed
// along -x, a dark cone, a yellow band, a dark tail band, four clipped dark fins
// and a glowing nozzle with the root of its flame, so that it reads against a
// bright sky as well as a dark one.
ScenePart smallMissile(TextureBank& bank, const PaintLight& light, int metal, int glow) {
    Mesh m(&bank, light);
    constexpr float k = 1.35f;  // the shapes below are drawn at 1/k of its size
    constexpr float r = 0.28f * k;
    m.material = -1;
    m.colour = {52, 56, 66};
    band(m, -1.7f * k, 0.0f, -1.0f * k, r);  // the seeker's cone
    m.colour = {226, 228, 232};
    band(m, -1.0f * k, r, 1.4f * k, r);
    m.colour = {236, 196, 40};
    band(m, -0.8f * k, r + 0.01f, -0.55f * k, r + 0.01f);
    m.colour = {44, 46, 54};
    band(m, 0.55f * k, r + 0.01f, 0.8f * k, r + 0.01f);
    m.colour = {60, 64, 74};
    m.twoSided = true;
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 2.0f;
        const Vec3 out = v3(0.0f, -std::sin(a), std::cos(a));
        m.quad(around(0.8f * k, r, a), around(1.45f * k, r, a), around(1.55f * k, r + 0.45f * k, a),
               around(1.2f * k, r + 0.45f * k, a), out);
    }
    m.twoSided = false;
    m.material = metal;
    band(m, 1.4f * k, r, 1.6f * k, 0.2f * k);
    m.material = glow;
    m.fixedBrightness = 1.0f;
    cap(m, 1.6f * k, 0.18f * k, 1.0f);
    band(m, 1.6f * k, 0.18f * k, 2.3f * k, 0.03f);  // the flame's root just behind it
    return m.finish();
}

// The cracker's cluster bomb: a round dark-olive shell with a red belt and
// fourteen brass studs (the bomblets' caps) standing out of it.
ScenePart clusterBomb(TextureBank& bank, const PaintLight& light, int metal, int glow) {
    Mesh m(&bank, light);
    m.material = -1;
    m.colour = {78, 92, 60};
    m.sphere(v3(0, 0, 0), 1.0f, 14, 8);
    m.colour = {190, 40, 30};
    for (int i = 0; i < 16; ++i) {
        const float a0 = 2.0f * kPi * float(i) / 16.0f, a1 = 2.0f * kPi * float(i + 1) / 16.0f;
        const float am = 0.5f * (a0 + a1);
        const auto at = [](float y, float a) { return v3(1.02f * std::cos(a), y, 1.02f * std::sin(a)); };
        m.quad(at(-0.12f, a0), at(-0.12f, a1), at(0.12f, a1), at(0.12f, a0), v3(std::cos(am), 0.0f, std::sin(am)));
    }
    m.material = metal;
    const float lat[3] = {-0.6f, 0.0f, 0.6f};
    for (int ring = 0; ring < 3; ++ring) {
        const int n = ring == 1 ? 6 : 4;
        for (int i = 0; i < n; ++i) {
            const float a = 2.0f * kPi * (float(i) + 0.5f * float(ring)) / float(n);
            const float c = std::cos(lat[ring]);
            const Vec3 d = v3(c * std::cos(a), std::sin(lat[ring]), c * std::sin(a));
            m.boxTurned(v3(1.05f * d[0], 1.05f * d[1], 1.05f * d[2]), v3(0.14f, 0.14f, 0.14f), float(i) * 30.0f);
        }
    }
    m.material = glow;
    m.fixedBrightness = 1.0f;
    m.sphere(v3(0.0f, 1.0f, 0.0f), 0.12f, 6, 3);  // the fuse's spark
    return m.finish();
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
    if (parts.size() > 1) parts[1] = smallMissile(bank, light, metal, glow);
    if (parts.size() > 2) parts[2] = clusterBomb(bank, light, metal, glow);
}

}  // namespace content
