#include "content/models/RavoModels.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/Canvas.h"
#include "content/MeshKit.h"
#include "content/StagePaint.h"
#include "moves/ravo/ravoModelParts.h"

namespace content {

namespace {

constexpr float kU = 1.0f / 32.0f;   // arena units to mesh units (parts are drawn x32)
constexpr int16_t kGlowTexture = 1;  // 2001: a white-hot ember
constexpr int16_t kFlameTexture = 2; // 2002: the flame, animated by the burst end

Vec3 at(float x, float y, float z) { return {x * kU, y * kU, z * kU}; }
Vec3 at(const float* p) { return at(p[0], p[1], p[2]); }
Vec3 lerp3(const Vec3& a, const Vec3& b, float t) { return add3(a, scale3(sub3(b, a), t)); }

using paint::mix;

// Colour along stops (position, colour), positions rising.
Rgba ramp(float t, std::initializer_list<std::pair<float, Rgba>> stops) {
    const auto* s = stops.begin();
    if (t <= s->first) return s->second;
    for (const auto* p = s; p + 1 != stops.end(); ++p)
        if (t <= (p + 1)->first) return mix(p->second, (p + 1)->second, (t - p->first) / ((p + 1)->first - p->first));
    return (stops.end() - 1)->second;
}

Rgba flameColour(float heat) {
    return ramp(heat, {{0.0f, rgb(70, 0, 0)},
                       {0.3f, rgb(190, 28, 0)},
                       {0.55f, rgb(255, 110, 8)},
                       {0.8f, rgb(255, 214, 70)},
                       {1.0f, rgb(255, 252, 220)}});
}

// ---- pictures -------------------------------------------------------------------------------

// A frame of the flame: hot at the bottom, tongues licking up into the dark top;
// the noise rises 8 rows a frame and its period is 64 rows, so 8 frames loop.
Canvas flameFrame(int f) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float t = float(y) / 63.0f;  // 0 the cool top, 1 the hot bottom
            const float n = tiledNoise(float(x) / 8.0f, float(y + 8 * f) / 8.0f, 8, 3, 71);
            const float lick = std::sin((float(x) / 64.0f * 3.0f + n * 0.8f) * 2.0f * kPi);
            const float heat = 0.12f + 0.9f * t + (n - 0.5f) * 0.8f + lick * 0.12f * (1.0f - t);
            c.put(x, y, flameColour(std::clamp(heat, 0.0f, 1.0f)));
        }
    return c;
}

// The ember: white at the centre, gold at the rim.
Canvas emberPicture() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
            const float r = std::sqrt(dx * dx + dy * dy) / 16.0f;
            c.put(x, y, ramp(r, {{0.0f, rgb(255, 255, 235)}, {0.6f, rgb(255, 230, 120)}, {1.0f, rgb(255, 150, 30)}}));
        }
    return c;
}

// The phoenix's body plumage: rows of overlapping scale feathers, gold at the
// top of the picture to a deep orange below, each feather rimmed darker.
Canvas plumagePicture() {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float t = float(y) / 63.0f;
            const int row = y / 8;
            const float fx = std::fmod(float(x) + (row & 1) * 4.0f, 8.0f) - 4.0f;
            const float fy = float(y % 8);
            const float edge = std::clamp((fy - 5.0f + std::fabs(fx) * 0.6f) / 3.0f, 0.0f, 1.0f);
            const float n = tiledNoise(float(x) / 8.0f, float(y) / 8.0f, 8, 2, 73);
            Rgba base = ramp(t, {{0.0f, rgb(255, 214, 60)}, {0.45f, rgb(255, 150, 16)}, {1.0f, rgb(255, 84, 0)}});
            base = mix(base, rgb(255, 240, 120), (n - 0.45f) * 0.7f);
            c.put(x, y, mix(base, rgb(230, 36, 0), edge * 0.75f));
        }
    return c;
}

// A long feather: u from the root (gold) to the tip (crimson), a bright shaft
// along the middle of v and barbs slanting off it.
Canvas featherPicture(Rgba root, Rgba mid, Rgba tip) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 63.0f, v = float(y) / 63.0f;
            const float across = std::fabs(v - 0.5f) * 2.0f;
            Rgba p = ramp(u, {{0.0f, root}, {0.5f, mid}, {1.0f, tip}});
            const float barb = 0.5f + 0.5f * std::sin((u * 24.0f - across * 6.0f) * 2.0f * kPi);
            p = mix(p, rgb(255, 226, 90), (1.0f - across) * 0.25f);
            p = mix(p, mix(p, rgb(210, 40, 0), 0.5f), barb * 0.25f * across);
            if (across < 0.08f) p = mix(p, rgb(255, 246, 200), 0.85f);
            p = mix(p, rgb(200, 30, 0), std::max(0.0f, across - 0.85f) * 2.0f);
            c.put(x, y, p);
        }
    return c;
}

Canvas ravoGoldPicture() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float n = tiledNoise(float(x) / 4.0f, float(y) / 4.0f, 8, 2, 75);
            c.put(x, y, mix(rgb(255, 196, 60), rgb(255, 246, 190), n));
        }
    return c;
}

// ---- solids ------------------------------------------------------------------------------------

// How faces are textured: the flame (rows by the painted light: lit faces hot,
// the rest cooler, the far end of a limb a little cooler still) or a material
// of the bank (its brightness step by the light, u and v as given).
struct Skin {
    bool flame = true;
    float cool = 0.12f;  // how much cooler the far end of a tube is
    float hottest = 0.94f;  // the hottest row a face reaches
};

class Shaper {
public:
    Shaper(Mesh& m, const PaintLight& light, Skin skin) : m_(m), light_(light), skin_(skin) {}

    // The texture v of a face: the hot rows where the light meets it.
    float heatV(const Vec3& n, float along) const {
        const float lo = light_.ambient, hi = std::min(1.0f, light_.ambient + light_.diffuse);
        const float b = std::clamp((light_.brightness(n) - lo) / std::max(0.01f, hi - lo), 0.0f, 1.0f);
        return std::clamp(0.1f + (skin_.hottest - 0.1f) * b - skin_.cool * along, 0.03f, 0.97f);
    }
    Vec2 uv(float u, float along, const Vec3& n) const {
        return skin_.flame ? Vec2{u, heatV(n, along)} : Vec2{u, along};
    }
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& out, float u0, float u1,
              float t0, float t1) {
        m_.quadUV(a, b, c, d, out, uv(u0, t0, out), uv(u1, t0, out), uv(u1, t1, out), uv(u0, t1, out));
    }
    void tri(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& out, float u0, float u1, float t0, float t1) {
        m_.triUV(a, b, c, out, uv(u0, t0, out), uv(u1, t0, out), uv((u0 + u1) * 0.5f, t1, out));
    }

    // A frustum from a (radius r0) to b (radius r1; 0 a point), n sides,
    // capped where asked.
    void tube(const Vec3& a, const Vec3& b, float r0, float r1, int n, bool capA = true, bool capB = true) {
        const Vec3 axis = sub3(b, a);
        const float len = std::sqrt(dot3(axis, axis));
        if (len <= 0.0f) return;
        const Vec3 d = scale3(axis, 1.0f / len);
        const Vec3 e1 = norm3(cross3(d, std::fabs(d[1]) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
        const Vec3 e2 = cross3(d, e1);
        auto ring = [&](const Vec3& c, float r, float th) {
            return add3(c, add3(scale3(e1, r * std::cos(th)), scale3(e2, r * std::sin(th))));
        };
        for (int i = 0; i < n; ++i) {
            const float t0 = 2.0f * kPi * float(i) / float(n), t1 = 2.0f * kPi * float(i + 1) / float(n);
            const float tm = (t0 + t1) * 0.5f;
            const Vec3 out = add3(add3(scale3(e1, std::cos(tm)), scale3(e2, std::sin(tm))), scale3(d, (r0 - r1) / len));
            const float u0 = float(i) / float(n), u1 = float(i + 1) / float(n);
            const Vec3 a0 = ring(a, r0, t0), a1 = ring(a, r0, t1);
            if (r1 > 0.0f)
                quad(a0, a1, ring(b, r1, t1), ring(b, r1, t0), out, u0, u1, 0.0f, 1.0f);
            else
                tri(a0, a1, b, out, u0, u1, 0.0f, 1.0f);
            if (capA && r0 > 0.0f) tri(a1, a0, a, scale3(d, -1.0f), u1, u0, 0.0f, 0.0f);
            if (capB && r1 > 0.0f) tri(ring(b, r1, t0), ring(b, r1, t1), b, d, u0, u1, 1.0f, 1.0f);
        }
    }

    // An ellipsoid of radii r about c.
    void blob(const Vec3& c, const Vec3& r, int n, int rings) {
        auto pt = [&](float la, float lo) {
            return add3(c, {r[0] * std::cos(la) * std::cos(lo), r[1] * std::sin(la), r[2] * std::cos(la) * std::sin(lo)});
        };
        for (int j = 0; j < rings; ++j) {
            const float la0 = -kPi / 2 + kPi * float(j) / float(rings), la1 = -kPi / 2 + kPi * float(j + 1) / float(rings);
            for (int i = 0; i < n; ++i) {
                const float lo0 = 2.0f * kPi * float(i) / float(n), lo1 = 2.0f * kPi * float(i + 1) / float(n);
                const float lam = (la0 + la1) * 0.5f, lom = (lo0 + lo1) * 0.5f;
                const Vec3 mid = sub3(pt(lam, lom), c);
                const Vec3 out = {mid[0] / (r[0] * r[0]), mid[1] / (r[1] * r[1]), mid[2] / (r[2] * r[2])};
                const float u0 = float(i) / float(n), u1 = float(i + 1) / float(n);
                const float v0 = float(j) / float(rings), v1 = float(j + 1) / float(rings);
                if (j == 0)
                    tri(pt(la1, lo1), pt(la1, lo0), pt(la0, lo0), out, u1, u0, v1, v0);
                else if (j == rings - 1)
                    tri(pt(la0, lo0), pt(la0, lo1), pt(la1, lo0), out, u0, u1, v0, v1);
                else
                    quad(pt(la0, lo0), pt(la0, lo1), pt(la1, lo1), pt(la1, lo0), out, u0, u1, v0, v1);
            }
        }
    }

    // A feather (or a flame tongue): a two-sided leaf from root to tip, `width`
    // at its widest across `side`, bowed by `bow` at its middle.
    void blade(const Vec3& root, const Vec3& tip, const Vec3& side, float width, const Vec3& bow, int segs = 5) {
        const bool was = m_.twoSided;
        m_.twoSided = true;
        auto centre = [&](float t) { return add3(lerp3(root, tip, t), scale3(bow, std::sin(kPi * t))); };
        auto half = [&](float t) { return width * 0.5f * (t < 0.25f ? 0.45f + 2.2f * t : (1.0f - t) / 0.75f); };
        for (int s = 0; s < segs; ++s) {
            const float t0 = float(s) / float(segs), t1 = float(s + 1) / float(segs);
            const Vec3 c0 = centre(t0), c1 = centre(t1);
            const Vec3 along = sub3(c1, c0);
            const Vec3 out = norm3(cross3(along, side));
            const Vec3 a = add3(c0, scale3(side, -half(t0))), b = add3(c0, scale3(side, half(t0)));
            const Vec3 c = add3(c1, scale3(side, half(t1))), d = add3(c1, scale3(side, -half(t1)));
            if (skin_.flame) {
                quad(a, b, c, d, out, 0.0f, 1.0f, t0, t1);
            } else {
                m_.quadUV(a, b, c, d, out, {t0, 0.02f}, {t0, 0.98f}, {t1, 0.98f}, {t1, 0.02f});
            }
        }
        m_.twoSided = was;
    }

private:
    Mesh& m_;
    PaintLight light_;
    Skin skin_;
};

// ---- the parts -----------------------------------------------------------------------------------

namespace hand = ravoModelParts::hand;

// The head of the flame rush, facing -x: skull, snout and an open jaw, horns
// swept back and a mane of flame.
void headPart(Mesh& m, const PaintLight& light) {
    Shaper s(m, light, {true, 0.3f, 0.8f});
    m.texture = kFlameTexture;
    s.blob(at(0, 0, 0), at(46, 32, 30), 10, 6);
    s.tube(at(-30, -2, 0), at(-80, -10, 0), 22 * kU, 11 * kU, 8, true, false);
    s.tube(at(-80, -10, 0), at(-98, -16, 0), 11 * kU, 0, 8, false);
    s.tube(at(-20, -26, 0), at(-78, -36, 0), 15 * kU, 0, 6);
    for (float z : {1.0f, -1.0f}) {
        s.tube(at(5, 24, 16 * z), at(40, 48, 30 * z), 11 * kU, 7 * kU, 6, true, false);
        s.tube(at(40, 48, 30 * z), at(84, 50, 44 * z), 7 * kU, 0, 6);
        s.tube(at(22, -8, 20 * z), at(104, -20, 58 * z), 16 * kU, 0, 6);
    }
    s.tube(at(24, 14, 0), at(118, 34, 0), 20 * kU, 0, 7);
    s.tube(at(20, -18, 0), at(96, -44, 0), 15 * kU, 0, 6);
    m.texture = kGlowTexture;
    for (float z : {1.0f, -1.0f}) s.blob(at(-34, 12, 21 * z), at(7, 6, 5), 6, 4);
}

// The palm, wide at the knuckles and narrowing to the wrist, on a forearm of
// flame that licks away below it.
void palmPart(Mesh& m, const PaintLight& light) {
    Shaper s(m, light, {});
    m.texture = kFlameTexture;
    struct Ring {
        float y, cx, rx, rz;
    };
    constexpr Ring rings[] = {{-20, -15, 58, 36}, {60, -20, 90, 42}, {140, -26, 116, 44},
                              {200, -30, 116, 36}, {236, -30, 70, 20}};
    constexpr int n = 12;
    const int last = int(sizeof rings / sizeof rings[0]) - 1;
    for (int r = 0; r < last; ++r) {
        const Ring& a = rings[r];
        const Ring& b = rings[r + 1];
        for (int i = 0; i < n; ++i) {
            const float t0 = 2.0f * kPi * float(i) / n, t1 = 2.0f * kPi * float(i + 1) / n, tm = (t0 + t1) / 2;
            auto p = [](const Ring& q, float t) { return at(q.cx + q.rx * std::cos(t), q.y, q.rz * std::sin(t)); };
            const Vec3 out = {std::cos(tm) / a.rx, 0.0f, std::sin(tm) / a.rz};
            s.quad(p(a, t0), p(a, t1), p(b, t1), p(b, t0), out, float(i) / n, float(i + 1) / n,
                   float(r) / float(last), float(r + 1) / float(last));
        }
    }
    const Ring& top = rings[last];
    for (int i = 0; i < n; ++i) {
        const float t0 = 2.0f * kPi * float(i) / n, t1 = 2.0f * kPi * float(i + 1) / n;
        s.tri(at(top.cx + top.rx * std::cos(t0), top.y, top.rz * std::sin(t0)),
              at(top.cx + top.rx * std::cos(t1), top.y, top.rz * std::sin(t1)), at(top.cx, top.y + 8, 0), {0, 1, 0},
              0, 1, 1, 1);
    }
    // Knuckles where the fingers join.
    for (int b : {3, 5, 7, 9}) s.blob(at(hand::emPartOffset[b]), at(40, 38, 38), 8, 5);
    // The forearm and its flames.
    s.tube(at(-15, -10, 0), at(-10, -230, 0), 52 * kU, 32 * kU, 10, false, false);
    s.tube(at(-10, -230, 0), at(0, -360, 0), 32 * kU, 0, 10, false);
    s.tube(at(-60, -70, 18), at(-120, -230, 40), 24 * kU, 0, 6);
    s.tube(at(35, -90, -12), at(86, -240, -26), 22 * kU, 0, 6);
    s.tube(at(-20, -140, 40), at(-40, -300, 90), 20 * kU, 0, 6);
    s.tube(at(-30, 120, 30), at(-40, 30, 110), 22 * kU, 0, 6);
}

// A finger's base segment: from its knuckle to the next joint.
void fingerBase(Mesh& m, const PaintLight& light, int part, float r0, float r1) {
    Shaper s(m, light, {});
    m.texture = kFlameTexture;
    const Vec3 tip = at(hand::emPartOffset[part + 1]);
    s.tube(at(0, 0, 0), tip, r0 * kU, r1 * kU, 8);
    s.blob(tip, at(r1 + 3, r1 + 3, r1 + 3), 8, 4);
}

// A fingertip: straight on from its joint, tapering into a claw of flame.
void fingerTip(Mesh& m, const PaintLight& light, int part, float length, float r0) {
    Shaper s(m, light, {true, 0.25f});
    m.texture = kFlameTexture;
    const Vec3 dir = norm3(at(hand::emPartOffset[part]));
    const Vec3 mid = scale3(dir, length * 0.6f * kU), end = scale3(dir, length * kU);
    s.tube(at(0, 0, 0), mid, r0 * kU, r0 * 0.75f * kU, 8, true, false);
    s.tube(mid, end, r0 * 0.75f * kU, 0, 8, false);
}

// The phoenix's body, facing -x: breast and back, neck, head with a golden
// beak and a crest of flame plumes, and the tail plumes sweeping down behind.
void phoenixBody(Mesh& m, const PaintLight& light, int plumage, int gold, int tailFeather) {
    Shaper body(m, light, {false});
    m.material = plumage;
    body.blob(at(-20, 0, 0), at(150, 62, 58), 14, 8);
    body.tube(at(-140, 14, 0), at(-205, 46, 0), 36 * kU, 30 * kU, 10);
    body.blob(at(-226, 54, 0), at(42, 34, 30), 10, 6);
    body.tube(at(110, -6, 0), at(200, -30, 0), 42 * kU, 22 * kU, 10);
    m.material = gold;
    body.tube(at(-258, 50, 0), at(-316, 34, 0), 15 * kU, 0, 8);
    m.material = tailFeather;
    body.blade(at(-230, 82, 0), at(-160, 178, 0), {0, 0, 1}, 26 * kU, at(10, -10, 0), 4);
    for (float z : {1.0f, -1.0f}) body.blade(at(-212, 78, 12 * z), at(-130, 150, 30 * z), {0, 0, 1}, 22 * kU, at(8, -8, 0), 4);
    // The tail plumes: long feathers that lie flat and curl down.
    body.blade(at(180, -24, 0), at(540, -210, 0), {0, 0, 1}, 70 * kU, at(0, 50, 0));
    for (float z : {1.0f, -1.0f}) {
        body.blade(at(170, -18, 22 * z), at(480, -150, 120 * z), norm3({-0.3f, 0, z}), 56 * kU, at(0, 40, 0));
        body.blade(at(176, -30, 14 * z), at(570, -270, 64 * z), norm3({-0.1f, 0, z}), 48 * kU, at(0, 60, 0));
    }
    m.texture = kGlowTexture;
    for (float z : {1.0f, -1.0f}) body.blob(at(-240, 62, 24 * z), at(8, 7, 5), 6, 4);
}

// A wing (z = +1 or -1): the leading bone out to the wing tip's joint, coverts
// over it and the secondary feathers trailing back (+x).
void phoenixWing(Mesh& m, const PaintLight& light, float z, int plumage, int feather) {
    Shaper s(m, light, {false});
    const float* tipJoint = ravoModelParts::phoenix::emPartOffset[5];
    const Vec3 root = at(-8, 0, 0), joint = at(tipJoint[0], tipJoint[1], tipJoint[2] * z);
    m.material = plumage;
    s.tube(root, joint, 20 * kU, 13 * kU, 8);
    s.blade(at(10, 2, 20 * z), at(20, -2, 230 * z), {1, 0, 0}, 120 * kU, at(0, 6, 0), 4);
    m.material = feather;
    for (int j = 0; j < 6; ++j) {
        const float t = (float(j) + 0.5f) / 6.0f;
        const Vec3 base = lerp3(root, joint, t);
        const float len = 170.0f + 60.0f * std::sin(kPi * t);
        const Vec3 tip = add3(base, at(len, -28, 18 * z));
        s.blade(base, tip, {0, 0, 1}, 52 * kU, at(0, 10, 0), 4);
    }
}

// A wing tip: its bone and the long primaries fanning back and out.
void phoenixWingTip(Mesh& m, const PaintLight& light, float z, int plumage, int feather) {
    Shaper s(m, light, {false});
    m.material = plumage;
    s.tube(at(0, 0, 0), at(30, -4, 190 * z), 14 * kU, 6 * kU, 8);
    m.material = feather;
    for (int j = 0; j < 7; ++j) {
        const float t = float(j) / 6.0f;
        const Vec3 base = at(4 + 24 * t, -2, (20 + 170 * t) * z);
        const float a = (15.0f + 60.0f * t) * kPi / 180.0f;  // from trailing back to reaching out
        const float len = 220.0f + 90.0f * t;
        const Vec3 dir = {std::cos(a), -0.08f, std::sin(a) * z};
        const Vec3 side = norm3(cross3({0, 1, 0}, dir));
        s.blade(base, add3(base, scale3(dir, len * kU)), side, 50 * kU, at(0, 12, 0), 5);
    }
}

}  // namespace

std::vector<SceneTexture> ravoFlameFrames() {
    std::vector<SceneTexture> frames;
    for (int f = 0; f < 8; ++f) frames.push_back(toTexture(flameFrame(f), false));
    return frames;
}

Scene ravoModelScene() {
    TextureBank bank(2);
    bank.place(kGlowTexture, emberPicture(), false);
    bank.place(kFlameTexture, flameFrame(0), false);
    PaintLight light;
    light.toLight = {0.35f, 0.8f, -0.5f};
    light.ambient = 0.72f;
    light.diffuse = 0.4f;
    const int plumage = bank.addMaterial({plumagePicture(), false, false});
    const int gold = bank.addMaterial({ravoGoldPicture(), false, false});
    const int wingFeather =
        bank.addMaterial({featherPicture(rgb(255, 220, 70), rgb(255, 120, 0), rgb(236, 30, 0)), false, false});
    const int primary =
        bank.addMaterial({featherPicture(rgb(255, 196, 40), rgb(255, 84, 0), rgb(220, 16, 0)), false, false});
    const int tail =
        bank.addMaterial({featherPicture(rgb(255, 224, 80), rgb(255, 104, 0), rgb(232, 20, 24)), false, false});

    Scene s;
    auto part = [&](const std::function<void(Mesh&)>& build) {
        Mesh m(&bank, light);
        build(m);
        s.parts.push_back(m.finish());
    };
    part([&](Mesh& m) { headPart(m, light); });                         // 1
    part([&](Mesh& m) { palmPart(m, light); });                         // 2
    part([&](Mesh& m) { fingerBase(m, light, 3, 36, 31); });            // 3
    part([&](Mesh& m) { fingerTip(m, light, 4, 130, 31); });            // 4
    part([&](Mesh& m) { fingerBase(m, light, 5, 42, 36); });            // 5: the thumb
    part([&](Mesh& m) { fingerTip(m, light, 6, 100, 35); });            // 6
    part([&](Mesh& m) { fingerBase(m, light, 7, 37, 32); });            // 7
    part([&](Mesh& m) { fingerTip(m, light, 8, 145, 32); });            // 8
    part([&](Mesh& m) { fingerBase(m, light, 9, 33, 28); });            // 9
    part([&](Mesh& m) { fingerTip(m, light, 10, 120, 28); });           // 10
    part([&](Mesh& m) { phoenixBody(m, light, plumage, gold, tail); });    // 11
    part([&](Mesh& m) { phoenixWing(m, light, 1.0f, plumage, wingFeather); });    // 12
    part([&](Mesh& m) { phoenixWing(m, light, -1.0f, plumage, wingFeather); });   // 13
    part([&](Mesh& m) { phoenixWingTip(m, light, 1.0f, plumage, primary); });     // 14
    part([&](Mesh& m) { phoenixWingTip(m, light, -1.0f, plumage, primary); });    // 15
    s.textures = bank.textures();
    return s;
}

}  // namespace content
