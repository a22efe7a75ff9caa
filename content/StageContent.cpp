#include "content/StageContent.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "content/MeshKit.h"
#include "content/StagePaint.h"
#include "stage/haikeiData.h"

namespace content {

namespace {

using namespace paint;
constexpr float kRad = kPi / 180.0f;

// ---- the builder of one scene ---------------------------------------------------------------

struct Stage {
    TextureBank bank;
    PaintLight light;
    std::vector<ScenePart> parts;
    explicit Stage(int parts, int reserved, Vec3 toLight, float ambient = 0.45f, float diffuse = 0.6f)
        : bank(reserved), parts(size_t(parts)) {
        light.toLight = toLight;
        light.ambient = ambient;
        light.diffuse = diffuse;
    }
    Mesh mesh() { return Mesh(&bank, light); }
    int mat(const Canvas& c, bool alpha = false, bool emissive = false) { return bank.addMaterial({c, alpha, emissive}); }
    // Builds part n with a fresh mesh.
    void part(int n, const std::function<void(Mesh&)>& build) {
        Mesh m = mesh();
        build(m);
        parts[size_t(n - 1)] = m.finish();
    }
    Scene scene(int minimumTextures = 0) {
        Scene s;
        s.parts = parts;
        for (ScenePart& p : s.parts)
            if (p.vertexIndex.empty()) {
                // Every numbered part exists; an unused one is a speck below the ground.
                Mesh m = mesh();
                m.tri({0, -2000, 0}, {1, -2000, 0}, {0, -2000, 1}, {0, 1, 0});
                p = m.finish();
            }
        s.textures = bank.textures(minimumTextures);
        return s;
    }
};

// ---- shapes -----------------------------------------------------------------------------------

Vec3 perpendicular(const Vec3& d) {
    const Vec3 a = std::fabs(d[1]) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return norm3(cross3(d, a));
}

// A tube from a to b of radius r (n sides), capped.
void beam(Mesh& m, const Vec3& a, const Vec3& b, float r, int n = 6, bool caps = true) {
    const Vec3 d = norm3(sub3(b, a));
    const Vec3 u = perpendicular(d), v = cross3(d, u);
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * float(i) / float(n), a1 = 2 * kPi * float(i + 1) / float(n);
        const Vec3 o0 = add3(scale3(u, r * std::cos(a0)), scale3(v, r * std::sin(a0)));
        const Vec3 o1 = add3(scale3(u, r * std::cos(a1)), scale3(v, r * std::sin(a1)));
        const Vec3 out = add3(o0, o1);
        m.quad(add3(a, o0), add3(a, o1), add3(b, o1), add3(b, o0), out);
        if (caps) {
            m.tri(a, add3(a, o0), add3(a, o1), scale3(d, -1));
            m.tri(b, add3(b, o0), add3(b, o1), d);
        }
    }
}

// An irregular rock round c: radii (rx, ry, rz), noise by seed.
void rockBlob(Mesh& m, const Vec3& c, const Vec3& r, int seed, int n = 7, int rings = 4) {
    auto pt = [&](int i, int j) {
        const float la = (-90.0f + 180.0f * float(j) / float(rings)) * kRad;
        const float lo = 2 * kPi * float(i % n) / float(n);
        const float k = (j == 0 || j == rings) ? 1.0f : 0.75f + 0.5f * hash01(i % n, j, seed);
        return add3(c, {r[0] * k * std::cos(la) * std::cos(lo), r[1] * k * std::sin(la), r[2] * k * std::cos(la) * std::sin(lo)});
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < n; ++i) {
            const Vec3 a = pt(i, j), b = pt(i + 1, j), cc = pt(i + 1, j + 1), d = pt(i, j + 1);
            const Vec3 mid = scale3(add3(add3(a, b), add3(cc, d)), 0.25f);
            const Vec3 out = sub3(mid, c);
            if (j == 0)
                m.tri(a, cc, d, out);
            else if (j == rings - 1)
                m.tri(a, b, cc, out);
            else
                m.quad(a, b, cc, d, out);
        }
}

// A spiky crag: a prism narrowing to a point, leaning.
void crag(Mesh& m, const Vec3& base, float r, float h, int seed) {
    const int n = 5;
    const Vec3 tip = add3(base, {r * (hash01(seed, 1, 7) - 0.5f), h, r * (hash01(seed, 2, 7) - 0.5f)});
    for (int i = 0; i < n; ++i) {
        const float a0 = (360.0f * float(i) / float(n) + 30.0f * hash01(seed, i, 3)) * kRad;
        const float a1 = (360.0f * float(i + 1) / float(n) + 30.0f * hash01(seed, (i + 1) % n, 3)) * kRad;
        const Vec3 b0 = add3(base, {r * std::cos(a0), 0, r * std::sin(a0)});
        const Vec3 b1 = add3(base, {r * std::cos(a1), 0, r * std::sin(a1)});
        const Vec3 mid = add3(base, {r * std::cos((a0 + a1) / 2), h * 0.3f, r * std::sin((a0 + a1) / 2)});
        m.tri(b0, b1, tip, sub3(mid, add3(base, {0, h * 0.3f, 0})));
    }
}

// A pine: a trunk and stacked cones.
void pine(Mesh& m, const Vec3& base, float h, int foliageMat, int trunkMat, int snowMat = -1) {
    m.material = trunkMat;
    m.prism(base, h * 0.05f, h * 0.04f, h * 0.25f, 5, false, false);
    for (int k = 0; k < 3; ++k) {
        const float y0 = h * (0.2f + 0.25f * float(k)), r = h * (0.3f - 0.07f * float(k));
        m.material = (snowMat >= 0 && k == 2) ? snowMat : foliageMat;
        m.prism(add3(base, {0, y0, 0}), r, 0.0f, h * 0.42f, 7, true, false, float(k) * 20.0f);
    }
}

// A round tree: trunk and a ball of leaves.
void roundTree(Mesh& m, const Vec3& base, float h, int foliageMat, int trunkMat, int seed) {
    m.material = trunkMat;
    m.prism(base, h * 0.06f, h * 0.05f, h * 0.5f, 5, false, false);
    m.material = foliageMat;
    rockBlob(m, add3(base, {0, h * 0.65f, 0}), {h * 0.35f, h * 0.32f, h * 0.35f}, seed, 7, 4);
}

// Crossed upright sprites (both sides drawn).
void crossed(Mesh& m, const Vec3& base, float w, float h) {
    const bool two = m.twoSided;
    m.twoSided = true;
    m.sprite(base, w, h, {0, 0, -1});
    m.sprite(base, w, h, {1, 0, 0});
    m.twoSided = two;
}

// A building: walls (the wall material), a flat roof, optional setbacks.
void building(Mesh& m, float x, float z, float y0, float w, float d, float h, int wallMat, int roofMat,
              int setbacks = 0) {
    float cw = w, cd = d, y = y0, ch = h;
    for (int s = 0; s <= setbacks; ++s) {
        const float seg = setbacks ? ch * (s == 0 ? 0.6f : 0.4f / float(setbacks)) : ch;
        m.material = wallMat;
        const Vec3 lo = {x - cw / 2, y, z - cd / 2}, hi = {x + cw / 2, y + seg, z + cd / 2};
        m.quad({lo[0], lo[1], lo[2]}, {hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {lo[0], hi[1], lo[2]}, {0, 0, -1});
        m.quad({lo[0], lo[1], hi[2]}, {hi[0], lo[1], hi[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}, {0, 0, 1});
        m.quad({lo[0], lo[1], lo[2]}, {lo[0], hi[1], lo[2]}, {lo[0], hi[1], hi[2]}, {lo[0], lo[1], hi[2]}, {-1, 0, 0});
        m.quad({hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {hi[0], hi[1], hi[2]}, {hi[0], lo[1], hi[2]}, {1, 0, 0});
        m.material = roofMat;
        m.quad({lo[0], hi[1], lo[2]}, {hi[0], hi[1], lo[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}, {0, 1, 0});
        y += seg;
        cw *= 0.72f;
        cd *= 0.72f;
    }
}

// A classical column: base, shaft, capital.
void column(Mesh& m, const Vec3& base, float r, float h, int stoneMat) {
    m.material = stoneMat;
    m.box({base[0] - r * 1.4f, base[1], base[2] - r * 1.4f}, {base[0] + r * 1.4f, base[1] + r * 0.6f, base[2] + r * 1.4f});
    m.prism(add3(base, {0, r * 0.6f, 0}), r, r * 0.88f, h - r * 1.4f, 10, false, false);
    m.box({base[0] - r * 1.5f, base[1] + h - r * 0.8f, base[2] - r * 1.5f}, {base[0] + r * 1.5f, base[1] + h, base[2] + r * 1.5f});
}

// An arch in the x-y plane at z, spanning x0..x1, from y0 with a round top.
void arch(Mesh& m, float x0, float x1, float y0, float legH, float z, float thick, float depth) {
    const float cx = (x0 + x1) / 2, r = (x1 - x0) / 2;
    m.box({x0 - thick, y0, z - depth / 2}, {x0, y0 + legH, z + depth / 2});
    m.box({x1, y0, z - depth / 2}, {x1 + thick, y0 + legH, z + depth / 2});
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        const float a0 = kPi * float(i) / float(n), a1 = kPi * float(i + 1) / float(n);
        auto p = [&](float a, float rr, float dz) { return Vec3{cx + rr * std::cos(a), y0 + legH + rr * std::sin(a), z + dz}; };
        const float ri = r, ro = r + thick, h = depth / 2;
        m.quad(p(a0, ri, -h), p(a1, ri, -h), p(a1, ro, -h), p(a0, ro, -h), {0, 0, -1});
        m.quad(p(a0, ri, h), p(a1, ri, h), p(a1, ro, h), p(a0, ro, h), {0, 0, 1});
        const float am = (a0 + a1) / 2;
        m.quad(p(a0, ro, -h), p(a1, ro, -h), p(a1, ro, h), p(a0, ro, h), {std::cos(am), std::sin(am), 0});
        m.quad(p(a0, ri, -h), p(a1, ri, -h), p(a1, ri, h), p(a0, ri, h), {-std::cos(am), -std::sin(am), 0});
    }
}

// A mountain: a jagged cone with a snowy (or other) cap.
void mountain(Mesh& m, const Vec3& base, float r, float h, int seed, int rockMat, int capMat) {
    const int n = 7;
    const Vec3 tip = add3(base, {r * 0.1f * (hash01(seed, 0, 5) - 0.5f), h, 0});
    std::vector<Vec3> ring, mid;
    for (int i = 0; i < n; ++i) {
        const float a = (360.0f * float(i) / float(n) + 25.0f * hash01(seed, i, 1)) * kRad;
        const float k = 0.8f + 0.4f * hash01(seed, i, 2);
        ring.push_back(add3(base, {r * k * std::cos(a), 0, r * k * std::sin(a)}));
        mid.push_back(add3(base, {r * 0.35f * k * std::cos(a), h * 0.68f, r * 0.35f * k * std::sin(a)}));
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Vec3 out = sub3(scale3(add3(ring[size_t(i)], ring[size_t(j)]), 0.5f), base);
        m.material = rockMat;
        m.quad(ring[size_t(i)], ring[size_t(j)], mid[size_t(j)], mid[size_t(i)], add3(out, {0, r * 0.5f, 0}));
        m.material = capMat;
        m.tri(mid[size_t(i)], mid[size_t(j)], tip, add3(out, {0, r * 0.8f, 0}));
    }
}

// The foot of `mountain` (same base, radius and seed) reaching `depth` below its
// base: its base ring, widening down to a third more, in rock.
void mountainFoot(Mesh& m, const Vec3& base, float r, float depth, int seed, int rockMat) {
    const int n = 7;
    std::vector<Vec3> top, bottom;
    for (int i = 0; i < n; ++i) {
        const float a = (360.0f * float(i) / float(n) + 25.0f * hash01(seed, i, 1)) * kRad;
        const float k = 0.8f + 0.4f * hash01(seed, i, 2);
        top.push_back(add3(base, {r * k * std::cos(a), 0, r * k * std::sin(a)}));
        bottom.push_back(add3(base, {1.35f * r * k * std::cos(a), -depth, 1.35f * r * k * std::sin(a)}));
    }
    m.material = rockMat;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Vec3 out = sub3(scale3(add3(top[size_t(i)], top[size_t(j)]), 0.5f), base);
        m.quad(bottom[size_t(i)], bottom[size_t(j)], top[size_t(j)], top[size_t(i)], out);
    }
}

// Points on a ring (for scattering).
Vec3 onRing(float r, float deg, float y) { return {r * std::cos(deg * kRad), y, r * std::sin(deg * kRad)}; }

// A soft glow: a flat quad facing `out` with an alpha glow material (both sides).
void glowQuad(Mesh& m, const Vec3& c, float w, float h, const Vec3& out) {
    const bool two = m.twoSided;
    m.twoSided = true;
    const Vec3 side = norm3(cross3(std::fabs(out[1]) > 0.9f ? Vec3{0, 0, 1} : Vec3{0, 1, 0}, out));
    const Vec3 up = norm3(cross3(out, side));
    const Vec3 a = add3(c, add3(scale3(side, -w / 2), scale3(up, -h / 2)));
    const Vec3 b = add3(c, add3(scale3(side, w / 2), scale3(up, -h / 2)));
    const Vec3 cc = add3(c, add3(scale3(side, w / 2), scale3(up, h / 2)));
    const Vec3 d = add3(c, add3(scale3(side, -w / 2), scale3(up, h / 2)));
    m.quadUV(a, b, cc, d, out, {0.01f, 0.99f}, {0.99f, 0.99f}, {0.99f, 0.01f}, {0.01f, 0.01f});
    m.twoSided = two;
}

// A vertical band round the centre (a horizon glow or an aurora curtain):
// inward faces, texture u around, v over the height (0 at the top).
void band(Mesh& m, const Vec3& c, float r, float y0, float y1, int n, float uRepeats) {
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * float(i) / float(n), a1 = 2 * kPi * float(i + 1) / float(n);
        const Vec3 p0 = add3(c, {r * std::cos(a0), y0, r * std::sin(a0)}), p1 = add3(c, {r * std::cos(a1), y0, r * std::sin(a1)});
        const Vec3 q0 = add3(p0, {0, y1 - y0, 0}), q1 = add3(p1, {0, y1 - y0, 0});
        const float u0 = uRepeats * float(i) / float(n), u1 = uRepeats * float(i + 1) / float(n);
        const Vec3 in = {-std::cos((a0 + a1) / 2), 0, -std::sin((a0 + a1) / 2)};
        m.quadUV(p0, p1, q1, q0, in, {u0, 0.99f}, {u1, 0.99f}, {u1, 0.01f}, {u0, 0.01f});
    }
}

// Loose triangles scattered in a box (embers, bubbles, stars), each facing -z
// and +x alike (both sides drawn).
void specks(Mesh& m, const Vec3& lo, const Vec3& hi, int count, float size, int seed) {
    const bool two = m.twoSided;
    m.twoSided = true;
    for (int i = 0; i < count; ++i) {
        const Vec3 p = {lo[0] + (hi[0] - lo[0]) * hash01(i, 1, seed), lo[1] + (hi[1] - lo[1]) * hash01(i, 2, seed),
                        lo[2] + (hi[2] - lo[2]) * hash01(i, 3, seed)};
        const float s = size * (0.5f + hash01(i, 4, seed));
        const float a = hash01(i, 5, seed) * 2 * kPi;
        const Vec3 out = {std::cos(a), 0.3f, std::sin(a)};
        const Vec3 side = norm3(cross3({0, 1, 0}, out));
        m.triUV(add3(p, scale3(side, -s)), add3(p, scale3(side, s)), add3(p, {0, s * 1.6f, 0}), out, {0.1f, 0.9f},
                {0.9f, 0.9f}, {0.5f, 0.1f});
    }
    m.twoSided = two;
}

// Stars: small bright triangles on the inside of the sky dome (a picture's
// texels would be drawn many pixels wide).
void starSpecks(Mesh& m, const Vec3& c, float r, int count, int seed, float minLat = 8.0f) {
    const int16_t tex = m.texture;
    const int mat = m.material;
    m.texture = 0;
    m.material = -1;
    m.fixedBrightness = 1.0f;
    for (int i = 0; i < count; ++i) {
        const float lo = 2 * kPi * hash01(i, 0, seed);
        const float la = std::asin(std::sin(minLat * kRad) + (1.0f - std::sin(minLat * kRad)) * hash01(i, 1, seed));
        const Vec3 dir = {std::cos(la) * std::cos(lo), std::sin(la), std::cos(la) * std::sin(lo)};
        const Vec3 p = add3(c, scale3(dir, r * 0.98f));
        const Vec3 u = perpendicular(dir), v = cross3(dir, u);
        const float size = r * (0.0016f + 0.0022f * hash01(i, 2, seed));
        const uint8_t b = uint8_t(170 + 85 * hash01(i, 3, seed));
        m.colour = {b, b, uint8_t(std::min(255, int(b) + 20))};
        m.tri(add3(p, scale3(u, size)), add3(p, scale3(v, size)), add3(p, scale3(add3(u, v), -size * 0.7f)), scale3(dir, -1));
    }
    m.texture = tex;
    m.material = mat;
}

// The frames of a scene's animated textures: frame f of n of texture `target`.
using FramePainter = std::function<Canvas(int target, int f, int n)>;

struct StageDef {
    const char* file;
    std::function<Scene()> scene;
    FramePainter frame;  // null: no animated textures
    const char* texAnimFile;
    const TEX_ANIM_SCRIPT* const* scripts;
    // Frames of the animation file beyond the scripts' (stage 13's paint): frame
    // id -> painter.
    std::function<Canvas(int frameId, bool& alpha)> extraFrame;
    int frameMinimum = 0;
    const std::vector<bool>* animAlpha = nullptr;  // by target: ARGB 4444 frames
};

// The frames a script names, in order (its loop's frames once each).
std::vector<int> scriptFrames(const TEX_ANIM_SCRIPT* script) {
    std::vector<int> out;
    for (int i = 1; i < 256 && script[i].value != TEX_ANIM_JUMP && script[i].value != TEX_ANIM_STOP; ++i)
        if (script[i].value > 2000 && std::find(out.begin(), out.end(), script[i].value) == out.end())
            out.push_back(script[i].value);
    return out;
}

// Puts frame 0 of each animated texture at its reserved number.
void placeAnimated(Stage& st, const TEX_ANIM_SCRIPT* const* scripts, const FramePainter& frame,
                   const std::vector<bool>& alpha) {
    for (int k = 0; scripts && scripts[k]; ++k) {
        const int target = scripts[k][0].value - 2000;
        const int n = int(scriptFrames(scripts[k]).size());
        st.bank.place(target, frame(target, 0, n), alpha[size_t(target)]);
    }
}

// ==== bg2: the citadel above the clouds ==========================================================

const std::vector<bool> kBg2Alpha = {false, false, false, true, false};

Canvas bg2Frame(int target, int f, int n) {
    const float phase = 2 * kPi * float(f) / float(std::max(n, 1));
    switch (target) {
    case 1: {  // the night sky with its aurora
        SkyStyle s{rgb(30, 40, 80), rgb(10, 14, 40), rgb(2, 2, 10)};
        s.aurora = 0.8f;
        s.auroraColour = rgb(90, 255, 170);
        s.seed = 21;
        return sky(s, 128, 128, phase);
    }
    case 2: {  // the ring's running lights
        Canvas c = metal(rgb(70, 80, 110), 22, true);
        for (int i = 0; i < 4; ++i) {
            const bool on = (i == f % 4);
            c.fillRect(i * 16 + 4, 26, 8, 12, on ? rgb(120, 220, 255) : rgb(30, 50, 80));
        }
        return c;
    }
    case 3:  // the halo round the spire
        return radialGlow(rgb(255, 255, 255), scaleRgb(rgb(120, 180, 255), 0.6f + 0.4f * float(f) / float(std::max(n - 1, 1))), 1.2f);
    case 4:  // the moonlit cloud sea
        return cloudTops(rgb(40, 50, 90), rgb(170, 185, 220), 24, float(f));
    }
    return Canvas(8, 8, rgb(96, 96, 96));
}

Scene bg2Scene() {
    Stage st(BG2_PART_NUM, 4, {0.0f, 0.9f, -0.45f}, 0.4f, 0.65f);
    placeAnimated(st, st2TaTable, bg2Frame, kBg2Alpha);
    const int stone = st.mat(stoneBlocks(rgb(150, 150, 170), rgb(60, 60, 80), 1));
    const int wall = st.mat(windows(rgb(140, 140, 160), rgb(80, 80, 100), rgb(255, 200, 110), 0.35f, 4, 8, 2));
    const int roof = st.mat(roofTiles(rgb(50, 70, 140), 3));
    const int rockM = st.mat(rock(rgb(40, 40, 55), rgb(110, 105, 120), 4, 0.4f));
    const int grassM = st.mat(grass(rgb(60, 100, 70), 5));
    const int gold = st.mat(metal(rgb(220, 180, 80), 6, false));
    const int lamp = st.mat(radialGlow(rgb(255, 250, 220), rgb(255, 200, 80), 0.8f), false, true);
    const int blade = st.mat(verticalGlow(rgb(180, 230, 255), rgb(255, 255, 255), 1.0f, 1.0f, 7), false, true);
    const int deck = st.mat(grid(rgb(30, 34, 50), rgb(90, 200, 255), 4), false, false);
    const int hull = st.mat(metal(rgb(90, 95, 120), 9, true));

    st.part(BG2_SKY, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        m.skyDome({0, 0, 0}, 1300, -15, 90, 24, 8, 4);
        starSpecks(m, {0, 0, 0}, 1300, 260, 401);
    });
    st.part(BG2_CLOUDS, [&](Mesh& m) {
        m.texture = 4;
        m.fixedBrightness = 1.0f;
        m.tile = 260;
        m.ground(-1300, -1300, 1300, 1300, -420, 10);
    });
    st.part(BG2_ISLAND, [&](Mesh& m) {
        m.material = grassM;
        m.tile = 40;
        m.disc({0, -40, 0}, 0, 165, 16);
        m.material = rockM;
        m.prism({0, -330, 0}, 0.0f, 165, 290, 16, false, false);
        for (int i = 0; i < 7; ++i) {
            const Vec3 c = onRing(260.0f + 60.0f * hash01(i, 0, 11), float(i) * 51.0f + 10, -80.0f - 90.0f * hash01(i, 1, 11));
            rockBlob(m, c, {26, 34, 26}, 30 + i);
        }
    });
    st.part(BG2_KEEP, [&](Mesh& m) {
        m.tile = 36;
        for (int i = 0; i < 8; ++i) {
            const float a0 = float(i) * 45.0f + 22.5f, a1 = a0 + 45.0f;
            const Vec3 p0 = onRing(108, a0, -40), p1 = onRing(108, a1, -40);
            const Vec3 q0 = onRing(96, a0, -40), q1 = onRing(96, a1, -40);
            const Vec3 out = onRing(1, (a0 + a1) / 2, 0);
            m.material = stone;
            m.quad(p0, p1, add3(p1, {0, 46, 0}), add3(p0, {0, 46, 0}), out);
            m.quad(q0, q1, add3(q1, {0, 46, 0}), add3(q0, {0, 46, 0}), scale3(out, -1));
            m.quad(add3(p0, {0, 46, 0}), add3(p1, {0, 46, 0}), add3(q1, {0, 46, 0}), add3(q0, {0, 46, 0}), {0, 1, 0});
            for (int k = 0; k < 4; ++k) {
                const Vec3 c = onRing(102, a0 + 5.0f + 11.5f * float(k), 6);
                m.box({c[0] - 4, 6, c[2] - 4}, {c[0] + 4, 13, c[2] + 4});
            }
        }
        m.material = wall;
        m.tile = 60;
        m.prism({0, -40, 0}, 58, 54, 130, 8, false, false, 22.5f);
        m.material = roof;
        m.prism({0, 90, 0}, 66, 30, 28, 8, true, true, 22.5f);
    });
    st.part(BG2_SPIRE, [&](Mesh& m) {
        m.tile = 40;
        m.material = wall;
        m.prism({0, 118, 0}, 26, 12, 210, 8, false, false, 22.5f);
        m.material = gold;
        m.prism({0, 200, 0}, 20, 20, 12, 8, true, true, 22.5f);
        m.prism({0, 328, 0}, 16, 0.0f, 60, 8, true, false, 22.5f);
    });
    st.part(BG2_RING, [&](Mesh& m) {
        m.texture = 2;
        m.fixedBrightness = 1.0f;
        m.tile = 30;
        m.ringBand({0, 80, 0}, 190, 12, 32);
        m.texture = 0;
        m.fixedBrightness = -1.0f;
        m.material = hull;
        for (int i = 0; i < 8; ++i) {
            const Vec3 c = onRing(190, float(i) * 45.0f, 80);
            m.box({c[0] - 6, 80, c[2] - 6}, {c[0] + 6, 108, c[2] + 6});
        }
        for (int i = 0; i < 4; ++i) beam(m, onRing(40, float(i) * 90.0f + 45, 84), onRing(184, float(i) * 90.0f + 45, 84), 3);
    });
    st.part(BG2_TOWERS, [&](Mesh& m) {
        m.tile = 40;
        for (int i = 0; i < 4; ++i) {
            const Vec3 b = onRing(150, float(i) * 90.0f + 45.0f, -40);
            m.material = stone;
            m.prism(b, 15, 13, 150, 8, false, false);
            m.material = roof;
            m.prism(add3(b, {0, 150, 0}), 20, 0.0f, 50, 8, true, false);
            m.material = stone;
            beam(m, add3(b, {0, 30, 0}), onRing(100, float(i) * 90.0f + 45.0f, -10), 5, 4);
        }
    });
    st.part(BG2_HALO, [&](Mesh& m) {
        m.texture = 3;
        m.fixedBrightness = 1.0f;
        glowQuad(m, {0, 300, 0}, 200, 200, {0, 0, -1});
        glowQuad(m, {0, 300, 0}, 200, 200, {1, 0, 0});
        glowQuad(m, {0, 60, 0}, 150, 90, {0, 0, -1});
    });
    auto light = [&](int part, float deg) {
        st.part(part, [&](Mesh& m) {
            m.colour = {255, 30, 20};
            m.fixedBrightness = 1.0f;
            const Vec3 c = onRing(190, deg, 108);
            m.prism(c, 7, 0.0f, 10, 6, true, false);
            m.prism(c, 7, 0.0f, -8, 6, false, false);
        });
    };
    light(BG2_LIGHT1, 0.0f);
    light(BG2_LIGHT2, 120.0f);
    light(BG2_LIGHT3, 240.0f);
    st.part(BG2_BEACON, [&](Mesh& m) {
        m.material = blade;
        m.twoSided = true;
        m.quad({-130, 392, -3}, {130, 392, -3}, {130, 398, 3}, {-130, 398, 3}, {0, 1, -1});
        m.quad({-3, 392, -130}, {3, 392, -130}, {3, 398, 130}, {-3, 398, 130}, {-1, 1, 0});
        m.twoSided = false;
        m.material = lamp;
        m.sphere({0, 395, 0}, 9, 8, 4);
    });
    // The landing bridge reaches from the dock to the barrier's back wall (its tip
    // 100 behind it once the citadel has arrived), not into the arena.
    st.part(BG2_BRIDGE, [&](Mesh& m) {
        m.material = deck;
        m.tile = 30;
        m.box({-16, -46, -208}, {16, -38, -100});
        m.material = lamp;
        for (int k = 0; k < 5; ++k) {
            const float z = -110.0f - 22.0f * float(k);
            m.sphere({-18, -34, z}, 3, 6, 3);
            m.sphere({18, -34, z}, 3, 6, 3);
        }
    });
    // The gates: a frame round an opening of +-180, doors of 180 x 360. The door
    // halves rest slid aside into the frame (open, 192 out from the middle) and
    // close by sliding in: a gate of the flight shuts its doors far behind the
    // arena and opens them again before it sweeps past the fighters and the
    // camera.
    auto frame = [&](Mesh& m, float z, int mat) {
        m.material = mat;
        m.tile = 60;
        m.box({-280, 180, z - 24}, {280, 280, z + 24});
        m.box({-280, -280, z - 24}, {280, -180, z + 24});
        m.box({-280, -180, z - 24}, {-180, 180, z + 24});
        m.box({180, -180, z - 24}, {280, 180, z + 24});
        m.material = lamp;
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) m.sphere({float(sx) * 230, float(sy) * 230, z - 26}, 12, 8, 4);
    };
    // The half that rests on the `side` of the opening (+1: +x; its node slides
    // toward -x as the doors close), with the gold edge that meets the other's.
    auto door = [&](Mesh& m, float side, int mat) {
        constexpr float kOpen = 192.0f;
        m.material = mat;
        m.tile = 60;
        m.box({side < 0 ? -kOpen - 180.0f : kOpen, -180, -8}, {side < 0 ? -kOpen : kOpen + 180.0f, 180, 8});
        m.material = gold;
        m.box({side < 0 ? -kOpen - 12.0f : kOpen, -170, -12}, {side < 0 ? -kOpen : kOpen + 12.0f, 170, 12});
    };
    // Every gate of the flight brings stars round it, so the black of the flight
    // holds stars all the way, whichever gates are on their way past.
    auto gateStars = [&](Mesh& m, float z, int seed) { starSpecks(m, {0, 0, z}, 1300, 160, seed, -90.0f); };
    st.part(BG2_GATE_A, [&](Mesh& m) {
        frame(m, 0, hull);
        gateStars(m, 0, 403);
    });
    st.part(BG2_DOOR_A_L, [&](Mesh& m) { door(m, 1, deck); });
    st.part(BG2_DOOR_A_R, [&](Mesh& m) { door(m, -1, deck); });
    st.part(BG2_GATE_B, [&](Mesh& m) {
        m.material = gold;
        m.ringBand({0, 0, 539}, 240, 50, 24, true);
        m.material = hull;
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * 45.0f * kRad;
            beam(m, {265 * std::cos(a), 265 * std::sin(a), 539}, {330 * std::cos(a), 330 * std::sin(a), 539}, 14, 5);
        }
        gateStars(m, 539, 404);
    });
    st.part(BG2_DOOR_B_L, [&](Mesh& m) { door(m, 1, hull); });
    st.part(BG2_DOOR_B_R, [&](Mesh& m) { door(m, -1, hull); });
    st.part(BG2_GATE_C, [&](Mesh& m) {
        m.material = stone;
        m.tile = 60;
        m.box({-300, -320, 515}, {-190, 260, 563});
        m.box({190, -320, 515}, {300, 260, 563});
        m.material = roof;
        m.box({-340, 190, 505}, {340, 250, 573});
        m.material = lamp;
        m.sphere({-245, 275, 539}, 16, 8, 4);
        m.sphere({245, 275, 539}, 16, 8, 4);
        gateStars(m, 539, 405);
    });
    st.part(BG2_DOOR_C_L, [&](Mesh& m) { door(m, 1, wall); });
    st.part(BG2_DOOR_C_R, [&](Mesh& m) { door(m, -1, wall); });
    st.part(BG2_GATE_D, [&](Mesh& m) {
        m.material = hull;
        const Vec3 a = {0, 330, 539}, b = {-320, -220, 539}, c = {320, -220, 539};
        beam(m, a, b, 24, 6);
        beam(m, b, c, 24, 6);
        beam(m, c, a, 24, 6);
        m.material = lamp;
        m.sphere(a, 20, 8, 4);
        gateStars(m, 539, 406);
    });
    st.part(BG2_DOOR_D_L, [&](Mesh& m) { door(m, 1, gold); });
    st.part(BG2_DOOR_D_R, [&](Mesh& m) { door(m, -1, gold); });
    st.part(BG2_GATE_E, [&](Mesh& m) {
        m.material = hull;
        for (int i = 0; i < 6; ++i) {
            const float a0 = float(i) * 60.0f + 30.0f, a1 = a0 + 60.0f;
            const Vec3 p0 = {300 * std::cos(a0 * kRad), 300 * std::sin(a0 * kRad), 539};
            const Vec3 p1 = {300 * std::cos(a1 * kRad), 300 * std::sin(a1 * kRad), 539};
            beam(m, p0, p1, 30, 6);
            m.material = lamp;
            m.sphere(p0, 22, 8, 4);
            m.material = hull;
        }
        m.material = gold;
        m.box({-20, 180, 520}, {20, 300, 558});
        m.box({-20, -300, 520}, {20, -180, 558});
    });
    st.part(BG2_DOOR_E_L, [&](Mesh& m) { door(m, 1, hull); });
    st.part(BG2_DOOR_E_R, [&](Mesh& m) { door(m, -1, hull); });
    st.part(BG2_LAUNCH_DECK, [&](Mesh& m) {
        // Below the arena and ahead of it (the node sits 556 behind the arena).
        m.material = deck;
        m.tile = 60;
        m.box({-130, -230, 200}, {130, -210, 1500});
        m.material = hull;
        for (int k = 0; k < 6; ++k) {
            const float z = 300.0f + 220.0f * float(k);
            m.box({-150, -420, z - 20}, {-120, -210, z + 20});
            m.box({120, -420, z - 20}, {150, -210, z + 20});
        }
        m.material = lamp;
        for (int k = 0; k < 14; ++k) {
            const float z = 220.0f + 90.0f * float(k);
            m.sphere({-132, -206, z}, 5, 6, 3);
            m.sphere({132, -206, z}, 5, 6, 3);
        }
        m.texture = 4;
        m.fixedBrightness = 1.0f;
        m.tile = 260;
        m.ground(-1300, -744, 1300, 1856, -380, 10);
    });
    // Stars only, on black: the launch gate flies off with them, and a painted
    // sky leaving with it would cut the sky in two.
    st.part(BG2_STAR_VEIL, [&](Mesh& m) { starSpecks(m, {0, 0, 556}, 1300, 320, 402, -90.0f); });
    return st.scene();
}

// ==== bg3: the forge on the lava lake ============================================================

Scene bg3Scene() {
    Stage st(BG3_PART_NUM, 0, {0.0f, 0.7f, -0.7f}, 0.42f, 0.62f);
    SkyStyle skyStyle{rgb(255, 110, 30), rgb(150, 30, 20), rgb(30, 6, 8)};
    skyStyle.clouds = 0.7f;
    skyStyle.cloud = rgb(60, 20, 20);
    skyStyle.glowBand = 0.8f;
    skyStyle.glow = rgb(255, 170, 60);
    skyStyle.seed = 31;
    const int skyM = st.mat(sky(skyStyle), false, true);
    const int lavaM = st.mat(lava(32), false, true);
    const int basalt = st.mat(rock(rgb(25, 20, 22), rgb(80, 60, 55), 33, 0.3f));
    const int glowRock = st.mat(rock(rgb(60, 15, 8), rgb(200, 70, 20), 34, 0.2f), false, true);
    const int brick = st.mat(bricks(rgb(120, 55, 40), rgb(50, 35, 30), 35));
    const int iron = st.mat(metal(rgb(70, 66, 70), 36, true));
    const int rustM = st.mat(rust(37));
    const int molten = st.mat(radialGlow(rgb(255, 250, 200), rgb(255, 120, 0), 0.7f), true, true);
    const int fall = st.mat(verticalGlow(rgb(255, 90, 0), rgb(255, 220, 120), 1.0f, 0.9f, 38), true, true);
    const int ember = st.mat(radialGlow(rgb(255, 230, 150), rgb(255, 80, 0), 1.5f, 32), true, true);
    const int furnace = st.mat(windows(rgb(60, 40, 36), rgb(30, 20, 20), rgb(255, 140, 40), 0.6f, 4, 8, 39));
    const int doorGlow = st.mat(verticalGlow(rgb(255, 200, 80), rgb(255, 80, 0), 1.0f, 0.2f, 40), true, true);
    const int statueM = st.mat(rock(rgb(45, 40, 45), rgb(110, 100, 100), 41, 0.0f));
    const float G = -260.0f;
    st.part(BG3_SKY, [&](Mesh& m) {
        m.material = skyM;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 4);
    });
    st.part(BG3_LAVA, [&](Mesh& m) {
        m.material = lavaM;
        m.tile = 140;
        m.ground(-1450, -1450, 1450, 1450, G, 12);
    });
    st.part(BG3_CRAGS, [&](Mesh& m) {
        m.tile = 60;
        for (int i = 0; i < 18; ++i) {
            const float a = float(i) * 20.0f + 9.0f * hash01(i, 0, 42);
            const float r = 380.0f + 500.0f * hash01(i, 1, 42);
            m.material = (i % 3) ? basalt : glowRock;
            crag(m, onRing(r, a, G - 5), 40.0f + 50.0f * hash01(i, 2, 42), 140.0f + 260.0f * hash01(i, 3, 42), i);
        }
    });
    st.part(BG3_VOLCANO, [&](Mesh& m) {
        m.tile = 120;
        m.material = basalt;
        m.prism({250, G, 1250}, 420, 90, 560, 12, false, false);
        m.material = lavaM;
        m.disc({250, G + 555, 1250}, 0, 86, 12);
        m.material = glowRock;
        for (int k = 0; k < 4; ++k) {
            const float a = (200.0f + 35.0f * float(k)) * kRad;
            beam(m, {250 + 80 * std::cos(a), G + 540, 1250 + 80 * std::sin(a)},
                 {250 + 400 * std::cos(a), G + 20, 1250 + 400 * std::sin(a)}, 12, 4, false);
        }
    });
    st.part(BG3_FORGE, [&](Mesh& m) {
        m.tile = 40;
        building(m, 300, 380, G, 220, 150, 230, furnace, iron, 1);
        m.material = brick;
        m.box({180, G, 300}, {220, G + 300, 340});
        m.material = iron;
        m.box({200, G + 200, 300}, {420, G + 215, 460});
    });
    st.part(BG3_STACK1, [&](Mesh& m) {
        m.material = brick;
        m.tile = 30;
        m.prism({27.5f, G, 100}, 22, 14, 150, 10, false, false);
        m.material = iron;
        m.prism({27.5f, -122, 100}, 17, 17, 12, 10, false, true);
    });
    st.part(BG3_STACK2, [&](Mesh& m) {
        m.material = brick;
        m.tile = 30;
        m.prism({-20, G, 250}, 26, 16, 150, 10, false, false);
        m.material = iron;
        m.prism({-20, -122, 250}, 19, 19, 12, 10, false, true);
    });
    st.part(BG3_GANTRY, [&](Mesh& m) {
        m.material = iron;
        m.tile = 30;
        m.box({-275, G, 160}, {-260, 70, 180});
        m.box({52, G, 160}, {67, 70, 180});
        m.box({-285, 62, 158}, {77, 74, 182});
        beam(m, {-267, 40, 170}, {-150, 68, 170}, 3, 4);
        beam(m, {60, 40, 170}, {-57, 68, 170}, 3, 4);
    });
    st.part(BG3_CHAIN, [&](Mesh& m) {
        m.material = iron;
        for (int k = 0; k < 6; ++k) {
            const float y = -float(k) * 10.0f;
            if (k % 2)
                m.box({-1, y - 10, -4}, {1, y, 4});
            else
                m.box({-4, y - 10, -1}, {4, y, 1});
        }
        beam(m, {-3, -60, 0}, {-20, -68, 0}, 1.5f, 4);
        beam(m, {3, -60, 0}, {20, -68, 0}, 1.5f, 4);
    });
    st.part(BG3_CRUCIBLE, [&](Mesh& m) {
        m.material = rustM;
        m.tile = 20;
        m.prism({0, -105, 0}, 14, 24, 40, 12, true, false);
        m.material = iron;
        m.ringBand({0, -66, 0}, 24, 4, 16);
    });
    st.part(BG3_MOLTEN, [&](Mesh& m) {
        m.material = molten;
        glowQuad(m, {0, -68, 0}, 44, 44, {0, 1, 0});
        glowQuad(m, {0, -60, 0}, 60, 30, {0, 0, -1});
    });
    st.part(BG3_LAVAFALL, [&](Mesh& m) {
        m.material = basalt;
        m.box({-640, G, 380}, {-440, 120, 520});
        m.material = fall;
        m.twoSided = true;
        m.quadUV({-560, 120, 378}, {-480, 120, 378}, {-470, G, 378}, {-570, G, 378}, {0, 0, -1}, {0, 0}, {1, 0}, {1, 3}, {0, 3});
    });
    st.part(BG3_PILLARS, [&](Mesh& m) {
        m.material = basalt;
        m.tile = 50;
        for (int sx : {-1, 1}) {
            m.prism({float(sx) * 230, G, 80}, 26, 20, 420, 6, false, true);
            m.prism({float(sx) * 300, G, 200}, 30, 24, 360, 6, false, true);
        }
    });
    st.part(BG3_BRIDGE, [&](Mesh& m) {
        m.material = iron;
        m.tile = 30;
        m.box({-500, -205, 40}, {500, -195, 75});
        for (int k = -4; k <= 4; ++k) {
            const float x = float(k) * 110.0f;
            m.box({x - 6, G, 50}, {x + 6, -205, 65});
            beam(m, {x, -195, 40}, {x + 55, -150, 40}, 2, 4);
            beam(m, {x + 55, -150, 40}, {x + 110, -195, 40}, 2, 4);
        }
    });
    st.part(BG3_EMBERS, [&](Mesh& m) {
        m.material = ember;
        specks(m, {-600, -250, -200}, {600, 300, 900}, 90, 5, 43);
    });
    st.part(BG3_FORGE_GLOW, [&](Mesh& m) {
        m.material = doorGlow;
        glowQuad(m, {250, G + 40, 304}, 70, 80, {0, 0, -1});
        glowQuad(m, {350, G + 40, 304}, 70, 80, {0, 0, -1});
        glowQuad(m, {250, G + 570, 1250}, 220, 100, {0, 0, -1});
    });
    st.part(BG3_PIPES, [&](Mesh& m) {
        m.material = rustM;
        beam(m, {200, G + 120, 320}, {27.5f, -150, 100}, 8, 8);
        beam(m, {190, G + 90, 330}, {-20, -160, 250}, 9, 8);
        beam(m, {-20, -160, 250}, {-300, G + 40, 600}, 9, 8);
    });
    st.part(BG3_STATUES, [&](Mesh& m) {
        m.material = statueM;
        m.tile = 40;
        // A great anvil and a hammer leaning on it, on a rock at the left.
        rockBlob(m, {-420, G + 10, 520}, {140, 60, 110}, 44);
        m.box({-480, G + 60, 480}, {-360, G + 110, 560});
        m.box({-500, G + 110, 470}, {-340, G + 150, 570});
        m.material = iron;
        beam(m, {-390, G + 150, 520}, {-300, G + 340, 520}, 10, 6);
        m.box({-330, G + 320, 490}, {-270, G + 380, 550});
    });
    st.part(BG3_RIDGE, [&](Mesh& m) {
        for (int i = 0; i < 14; ++i) {
            const float a = float(i) * 25.7f;
            mountain(m, onRing(1250, a, G), 260, 280 + 220 * hash01(i, 0, 45), i, basalt, glowRock);
        }
    });
    return st.scene();
}

// ==== bg5: the burning canyon =======================================================================

const std::vector<bool> kBg5Alpha = {false, true, false};

Canvas bg5Frame(int target, int f, int n) {
    const float t = float(f) / float(std::max(n - 1, 1));
    if (target == 1) return verticalGlow(rgb(255, 80 + int(60 * t), 10), rgb(120, 10, 10), 0.95f, 0.0f, 51, float(f));
    // The canyon floor's cracks of embers.
    Canvas c = sand(rgb(95, 60, 45), 52);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float v = std::fabs(tiledNoise(float(x) / 16.0f, float(y) / 16.0f, 4, 3, 53) - 0.5f);
            if (v < 0.04f) c.put(x, y, mix(rgb(255, 60, 0), rgb(255, 220, 90), 0.5f + 0.5f * std::sin(float(f) * 1.2f + float(x) * 0.3f)));
        }
    return c;
}

// The canyon's centre line of a segment at z (part units, -306 its back end,
// +306 its front end): the track's quadratic B-spline through the axes of the
// segment behind (`back` to the side), this one and the one ahead (`ahead`).
float canyonX(float z, float back, float ahead) {
    const float u = std::clamp((z + 306.0f) / 612.0f, 0.0f, 1.0f);
    return -(1.0f - u) * (1.0f - u) / 2.0f * back + u * u / 2.0f * ahead;
}

Scene bg5Scene() {
    Stage st(BG5_PART_NUM, 2, {0.0f, 0.9f, -0.45f}, 0.38f, 0.62f);
    placeAnimated(st, st5TaTable, bg5Frame, kBg5Alpha);
    SkyStyle skyStyle{rgb(120, 30, 20), rgb(30, 8, 12), rgb(4, 2, 6)};
    skyStyle.clouds = 0.5f;
    skyStyle.cloud = rgb(50, 20, 20);
    skyStyle.glowBand = 0.6f;
    skyStyle.glow = rgb(255, 90, 30);
    skyStyle.seed = 54;
    const int skyM = st.mat(sky(skyStyle), false, true);
    const Rgba styleDark[BG5_CLIFF_NUM] = {rgb(70, 35, 25), rgb(80, 40, 30), rgb(60, 35, 30), rgb(90, 50, 30),
                                           rgb(70, 30, 30), rgb(85, 45, 35), rgb(60, 30, 25), rgb(75, 40, 28),
                                           rgb(95, 55, 35), rgb(65, 35, 30), rgb(80, 35, 25)};
    int cliffMat[BG5_CLIFF_NUM];
    for (int i = 0; i < BG5_CLIFF_NUM; ++i)
        cliffMat[i] = st.mat(rock(styleDark[i], scaleRgb(styleDark[i], 2.4f), 60 + i, 0.7f));
    const int mesa = st.mat(rock(rgb(50, 22, 18), rgb(120, 60, 40), 55, 0.8f));
    const int moonM = st.mat(radialGlow(rgb(255, 200, 160), rgb(200, 40, 20), 0.6f), true, true);
    const int smokeM = st.mat(smoke(rgb(60, 40, 40), 56), true, false);
    const int cloudM = st.mat(puffCloud(rgb(90, 40, 35), rgb(30, 12, 14), 57), true, false);
    const int floorM = st.mat(sand(rgb(70, 40, 30), 58));
    const int stone = st.mat(stoneBlocks(rgb(90, 70, 60), rgb(40, 30, 25), 59));
    const int fireM = st.mat(flame(71), true, true);
    const int metalM = st.mat(rust(72));
    const int crystalM = st.mat(crystal(rgb(120, 0, 20), rgb(255, 80, 60), 73), false, true);
    const int boulderM = st.mat(rock(rgb(50, 30, 25), rgb(130, 80, 60), 74, 0.0f));
    const float G = BG5_FLOOR_Y;
    st.part(BG5_SKY, [&](Mesh& m) {
        m.material = skyM;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 4);
        starSpecks(m, {0, 0, 0}, 1450, 280, 403, 8.0f);
    });
    st.part(BG5_MESAS, [&](Mesh& m) {
        m.tile = 90;
        for (int i = 0; i < 16; ++i) {
            const float a = float(i) * 22.5f + 8.0f * hash01(i, 0, 61);
            const Vec3 c = onRing(1100 + 150 * hash01(i, 1, 61), a, G - 10);
            m.material = mesa;
            m.prism(c, 170 + 90 * hash01(i, 2, 61), 120 + 70 * hash01(i, 2, 61), 180 + 240 * hash01(i, 3, 61), 7, false, true);
        }
    });
    st.part(BG5_GLOW, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        band(m, {0, 0, 0}, 1350, G, 250, 24, 6);
    });
    st.part(BG5_MOON, [&](Mesh& m) {
        m.material = moonM;
        glowQuad(m, {-420, 760, 1150}, 420, 420, norm3({0.35f, -0.5f, -1.0f}));
    });
    st.part(BG5_SMOKE, [&](Mesh& m) {
        m.material = smokeM;
        for (int i = 0; i < 9; ++i) {
            const Vec3 b = onRing(700 + 400 * hash01(i, 0, 62), 20.0f + float(i) * 38.0f, G);
            crossed(m, b, 120, 520);
        }
    });
    st.part(BG5_CLOUDS, [&](Mesh& m) {
        m.material = cloudM;
        for (int i = 0; i < 14; ++i) glowQuad(m, onRing(600 + 500 * hash01(i, 0, 63), float(i) * 26.0f, 520 + 150 * hash01(i, 1, 63)), 500, 260, {0, -1, 0});
    });
    st.part(BG5_RUINS, [&](Mesh& m) {
        m.tile = 40;
        m.material = stone;
        const Vec3 c = {520, 150, 950};
        m.box({c[0] - 120, c[1] - 300, c[2] - 60}, {c[0] + 120, c[1] + 40, c[2] + 60});
        m.prism({c[0] - 140, c[1] - 300, c[2]}, 35, 30, 420, 8, false, true);
        m.prism({c[0] + 140, c[1] - 300, c[2]}, 35, 30, 330, 8, false, true);
        m.material = fireM;
        crossed(m, {c[0], c[1] + 40, c[2]}, 160, 160);
        crossed(m, {c[0] - 140, c[1] + 120, c[2]}, 90, 120);
    });
    st.part(BG5_FAR_FLOOR, [&](Mesh& m) {
        m.material = floorM;
        m.tile = 150;
        m.ground(-1450, -1450, 1450, 1450, G - 2, 8);
    });
    // The cliff segments: the walls on both sides of the canyon's centre line,
    // the floor between them with its glowing cracks. The canyon is a gorge
    // below the arena's floor, under terraces from whose far edges the upper
    // walls rise: wherever the track's bends take the canyon, no wall comes
    // near the arena or the fight camera that trails 6000 behind it.
    for (int style = 0; style < BG5_CLIFF_NUM; ++style) {
        st.part(BG5_CLIFF_A + style, [&](Mesh& m) {
            const float back = bg5CliffShift[style], ahead = bg5CliffNext[style];
            const int slices = 8;
            m.tile = 70;
            for (int k = 0; k < slices; ++k) {
                const float z0 = -306.0f + 612.0f * float(k) / float(slices), z1 = -306.0f + 612.0f * float(k + 1) / float(slices);
                const float c0 = canyonX(z0, back, ahead), c1 = canyonX(z1, back, ahead);
                auto wiggle = [&](int i, float z) { return 25.0f * (hash01(i, int(z * 10), style) - 0.5f); };
                for (int side : {-1, 1}) {
                    const float sx = float(side);
                    // Profile: floor edge, the gorge's lip, the terrace's far edge, rim, plateau.
                    const float px[5] = {190, 225, 345, 425, 650};
                    const float py[5] = {G, G + 150, G + 155, 120 + 40 * hash01(style, k, 3), 130};
                    for (int j = 0; j < 4; ++j) {
                        const Vec3 a = {c0 + sx * (px[j] + wiggle(j, z0)), py[j], z0}, b = {c1 + sx * (px[j] + wiggle(j, z1)), py[j], z1};
                        const Vec3 cc = {c1 + sx * (px[j + 1] + wiggle(j + 1, z1)), py[j + 1], z1}, d = {c0 + sx * (px[j + 1] + wiggle(j + 1, z0)), py[j + 1], z0};
                        const Vec3 out = {-sx * (py[j + 1] - py[j]), px[j + 1] - px[j], 0};
                        m.material = cliffMat[style];
                        m.quad(a, b, cc, d, out);
                    }
                }
                m.texture = 2;
                m.quad({c0 - 200, G, z0}, {c1 - 200, G, z1}, {c1 + 200, G, z1}, {c0 + 200, G, z0}, {0, 1, 0});
                m.texture = 0;
            }
        });
    }
    // The segments' own pieces stand along their axis (several styles share
    // them): on the canyon's bed far below the arena, or on the plateaus above it.
    auto along = [](float z, float side, float dist) { return Vec3{side * dist, 0, z}; };
    st.part(BG5_BOULDERS, [&](Mesh& m) {
        m.material = boulderM;
        for (int i = 0; i < 10; ++i) {
            const float z = -280.0f + 560.0f * hash01(i, 0, 81);
            rockBlob(m, add3(along(z, i % 2 ? 1.0f : -1.0f, 60 + 80 * hash01(i, 1, 81)), {0, G + 10, 0}), {18 + 20 * hash01(i, 2, 81), 16, 20}, 80 + i);
        }
    });
    st.part(BG5_HOODOOS, [&](Mesh& m) {
        for (int i = 0; i < 8; ++i) {
            const float z = -280.0f + 560.0f * hash01(i, 0, 82);
            const float side = i % 2 ? 1.0f : -1.0f;
            m.material = boulderM;
            m.prism(add3(along(z, side, 470 + 120 * hash01(i, 1, 82)), {0, 120, 0}), 22, 12, 120 + 80 * hash01(i, 2, 82), 6, false, false);
            m.material = cliffMat[(i * 3) % BG5_CLIFF_NUM];
            rockBlob(m, add3(along(z, side, 470 + 120 * hash01(i, 1, 82)), {0, 250 + 80 * hash01(i, 2, 82), 0}), {30, 14, 30}, 90 + i);
        }
    });
    st.part(BG5_ARCH, [&](Mesh& m) {
        m.material = cliffMat[4];
        m.tile = 60;
        arch(m, -440, 440, 125, 10, 60, 60, 70);  // from rim to rim, high over the arena
    });
    st.part(BG5_WRECK, [&](Mesh& m) {
        m.material = metalM;
        m.tile = 30;
        m.boxTurned({-70, G + 25, 40}, {80, 22, 26}, 25);
        m.prism({-10, G + 20, 60}, 14, 8, 60, 6, false, true);
        beam(m, {-120, G + 40, 10}, {-190, G + 110, -20}, 6, 5);
        m.material = fireM;
        crossed(m, {-60, G + 45, 40}, 60, 70);
    });
    st.part(BG5_PYLONS, [&](Mesh& m) {
        m.material = metalM;
        for (int side : {-1, 1})
            for (int k = 0; k < 3; ++k) {
                const Vec3 b = along(-200.0f + 200.0f * float(k), float(side), 470);
                m.prism(add3(b, {0, 120, 0}), 10, 4, 200, 4, false, true, 45);
                beam(m, add3(b, {-20, 300, 0}), add3(b, {20, 300, 0}), 3, 4);
            }
    });
    st.part(BG5_BURNING, [&](Mesh& m) {
        for (int i = 0; i < 5; ++i) {
            const float z = -250.0f + 500.0f * hash01(i, 0, 83);
            const Vec3 b = add3(along(z, i % 2 ? 1.0f : -1.0f, 30 + 90 * hash01(i, 1, 83)), {0, G, 0});
            m.material = boulderM;
            rockBlob(m, add3(b, {0, 6, 0}), {22, 10, 22}, 95 + i);
            m.material = fireM;
            crossed(m, add3(b, {0, 10, 0}), 46, 60);
        }
    });
    st.part(BG5_CRYSTALS, [&](Mesh& m) {
        m.material = crystalM;
        for (int i = 0; i < 9; ++i) {
            const float z = -280.0f + 560.0f * hash01(i, 0, 84);
            const Vec3 b = add3(along(z, i % 2 ? 1.0f : -1.0f, 150 + 20 * hash01(i, 1, 84)), {0, G + 30 + 60 * hash01(i, 2, 84), 0});
            crag(m, b, 10, 40 + 30 * hash01(i, 3, 84), 100 + i);
        }
    });
    return st.scene();
}

// ==== bg6: the temple on the sky islands ===========================================================

Scene bg6Scene() {
    Stage st(BG6_PART_NUM, 0, {-0.7f, 0.7f, -0.2f}, 0.5f, 0.55f);
    SkyStyle skyStyle{rgb(200, 225, 250), rgb(90, 150, 230), rgb(0, 74, 206)};
    skyStyle.clouds = 0.35f;
    skyStyle.cloud = rgb(255, 255, 255);
    skyStyle.seed = 101;
    const int skyM = st.mat(sky(skyStyle, 256, 128), false, true);
    const int cloudFloor = st.mat(cloudTops(rgb(170, 190, 225), rgb(255, 255, 255), 102), false, true);
    const int grassM = st.mat(grass(rgb(80, 150, 60), 103));
    const int rockM = st.mat(rock(rgb(90, 80, 70), rgb(190, 170, 140), 104, 0.5f));
    const int marbleM = st.mat(marble(rgb(245, 240, 230), rgb(170, 160, 150), 105));
    const int goldM = st.mat(metal(rgb(235, 190, 70), 106, false));
    const int roofM = st.mat(roofTiles(rgb(60, 110, 170), 107));
    const int waterM = st.mat(verticalGlow(rgb(150, 210, 255), rgb(230, 250, 255), 0.9f, 0.6f, 108), true, true);
    const int leafM = st.mat(rock(rgb(30, 90, 30), rgb(90, 170, 70), 109, 0.0f));
    const int trunkM = st.mat(planks(rgb(100, 70, 45), 110));
    const int hazeM = st.mat(rock(rgb(120, 150, 200), rgb(170, 195, 230), 111, 0.3f), false, true);
    const int puffM = st.mat(puffCloud(rgb(255, 255, 255), rgb(200, 210, 235), 112), true, true);
    const int bannerM = st.mat(fabric(rgb(180, 30, 40), rgb(240, 200, 80), 113));
    const int poolM = st.mat(water(rgb(40, 110, 180), rgb(160, 220, 255), 114), true, true);
    const float top = -130.0f;
    st.part(BG6_SKY, [&](Mesh& m) {
        m.material = skyM;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
    });
    st.part(BG6_CLOUD_FLOOR, [&](Mesh& m) {
        m.material = cloudFloor;
        m.tile = 300;
        m.ground(-1450, -1450, 1450, 1450, -520, 10);
    });
    st.part(BG6_MAIN_ISLE, [&](Mesh& m) {
        m.material = grassM;
        m.tile = 50;
        m.disc({0, top, 80}, 0, 300, 20);
        m.material = rockM;
        m.tile = 60;
        m.prism({0, top - 330, 80}, 30, 300, 330, 20, false, false);
        rockBlob(m, {0, top - 380, 80}, {80, 90, 80}, 115);
    });
    st.part(BG6_TEMPLE, [&](Mesh& m) {
        m.tile = 30;
        m.material = marbleM;
        m.box({-120, top, 230}, {120, top + 12, 330});
        m.box({-110, top + 12, 240}, {110, top + 20, 320});
        for (int i = 0; i < 6; ++i) {
            column(m, {-95.0f + 38.0f * float(i), top + 20, 250}, 7, 90, marbleM);
            column(m, {-95.0f + 38.0f * float(i), top + 20, 310}, 7, 90, marbleM);
        }
        m.material = marbleM;
        m.box({-118, top + 110, 238}, {118, top + 124, 322});
        m.material = roofM;
        m.extrude({{-122, 234}, {122, 234}, {122, 326}, {-122, 326}}, top + 124, top + 128, false, false);
        m.prism({0, top + 124, 280}, 130, 0.0f, 50, 4, false, false, 45.0f);
        m.material = goldM;
        m.sphere({0, top + 190, 280}, 18, 10, 5);
    });
    st.part(BG6_COLUMNS, [&](Mesh& m) {
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) * 30.0f + 15.0f;
            if (a > 240 && a < 300) continue;  // the side the camera looks from
            const Vec3 b = add3(onRing(270, a, top), {0, 0, 80});
            column(m, b, 8, i % 3 == 1 ? 45.0f : 95.0f, marbleM);
        }
    });
    st.part(BG6_STAIRS, [&](Mesh& m) {
        m.material = marbleM;
        m.tile = 30;
        for (int k = 0; k < 6; ++k) m.box({-50, top - 4, 180 + 8 * float(k)}, {50, top + 3 * float(k), 190 + 8 * float(k)});
    });
    st.part(BG6_WATERFALL, [&](Mesh& m) {
        m.material = waterM;
        m.twoSided = true;
        m.quadUV({260, top, -20}, {290, top, 40}, {290, top - 600, 40}, {260, top - 600, -20}, {1, 0, 0}, {0, 0}, {1, 0}, {1, 4}, {0, 4});
        m.quadUV({-280, top, 140}, {-260, top, 200}, {-260, top - 600, 200}, {-280, top - 600, 140}, {-1, 0, 0}, {0, 0}, {1, 0}, {1, 4}, {0, 4});
    });
    st.part(BG6_TREES, [&](Mesh& m) {
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * 45.0f + 20.0f * hash01(i, 0, 116);
            if (a > 230 && a < 310) continue;
            roundTree(m, add3(onRing(180 + 60 * hash01(i, 1, 116), a, top), {0, 0, 80}), 50 + 20 * hash01(i, 2, 116), leafM, trunkM, 117 + i);
        }
    });
    st.part(BG6_ARCH, [&](Mesh& m) {
        m.material = marbleM;
        m.tile = 30;
        arch(m, 170, 250, top, 70, -40, 12, 18);
        arch(m, -250, -170, top, 70, -40, 12, 18);
    });
    // The inner ring: islets with a tree or a ruin each.
    for (int i = 0; i < 8; ++i) {
        st.part(BG6_ISLET1 + i, [&](Mesh& m) {
            const float a = float(i) * 45.0f + 10.0f;
            const Vec3 c = onRing(560 + 60 * hash01(i, 0, 118), a, -60 + 120 * hash01(i, 1, 118));
            const float r = 45 + 25 * hash01(i, 2, 118);
            m.material = grassM;
            m.disc(c, 0, r, 10);
            m.material = rockM;
            m.prism(add3(c, {0, -r * 2.2f, 0}), 0.0f, r, r * 2.2f, 10, false, false);
            if (i % 2)
                roundTree(m, c, 50, leafM, trunkM, 120 + i);
            else
                column(m, c, 6, 60, marbleM);
        });
    }
    for (int i = 0; i < 4; ++i) {
        st.part(BG6_ROCK1 + i, [&](Mesh& m) {
            m.material = rockM;
            rockBlob(m, onRing(900 + 80 * hash01(i, 0, 119), float(i) * 90.0f + 30.0f, -20 + 200 * hash01(i, 1, 119)), {60, 45, 55}, 125 + i);
        });
        st.part(BG6_OBELISK1 + i, [&](Mesh& m) {
            const Vec3 c = onRing(950, float(i) * 90.0f + 75.0f, 60 + 100 * hash01(i, 2, 119));
            m.material = goldM;
            m.prism(c, 18, 10, 140, 4, true, false, 45);
            m.prism(add3(c, {0, 140, 0}), 10, 0.0f, 30, 4, false, false, 45);
            m.material = rockM;
            rockBlob(m, add3(c, {0, -15, 0}), {40, 25, 40}, 130 + i);
        });
    }
    st.part(BG6_FAR_ISLES, [&](Mesh& m) {
        m.material = hazeM;
        for (int i = 0; i < 10; ++i) {
            const Vec3 c = onRing(1250, float(i) * 36.0f + 5.0f, -100 + 250 * hash01(i, 0, 121));
            const float r = 60 + 60 * hash01(i, 1, 121);
            m.disc(c, 0, r, 8);
            m.prism(add3(c, {0, -r * 2.0f, 0}), 0.0f, r, r * 2.0f, 8, false, false);
        }
    });
    st.part(BG6_HIGH_CLOUDS, [&](Mesh& m) {
        m.material = puffM;
        for (int i = 0; i < 12; ++i)
            glowQuad(m, onRing(500 + 700 * hash01(i, 0, 122), float(i) * 30.0f, 250 + 250 * hash01(i, 1, 122)), 360, 200, norm3({0, -0.2f, -1}));
    });
    st.part(BG6_STATUE, [&](Mesh& m) {
        m.material = marbleM;
        m.tile = 30;
        const Vec3 b = {0, top + 20, 380};
        m.box({b[0] - 25, b[1], b[2] - 20}, {b[0] + 25, b[1] + 30, b[2] + 20});
        m.prism(add3(b, {0, 30, 0}), 14, 10, 90, 8, false, false);
        m.sphere(add3(b, {0, 132, 0}), 13, 8, 5);
        m.material = goldM;
        m.twoSided = true;
        m.quad(add3(b, {10, 100, 0}), add3(b, {110, 170, 10}), add3(b, {90, 60, 10}), add3(b, {10, 70, 0}), {0, 0, -1});
        m.quad(add3(b, {-10, 100, 0}), add3(b, {-110, 170, 10}), add3(b, {-90, 60, 10}), add3(b, {-10, 70, 0}), {0, 0, -1});
    });
    st.part(BG6_BANNERS, [&](Mesh& m) {
        m.material = bannerM;
        m.twoSided = true;
        for (int i = 0; i < 6; ++i) {
            const float x = -95.0f + 38.0f * float(i);
            m.quadUV({x - 8, top + 105, 243}, {x + 8, top + 105, 243}, {x + 8, top + 45, 243}, {x - 8, top + 45, 243}, {0, 0, -1}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
        }
    });
    st.part(BG6_POOL, [&](Mesh& m) {
        m.material = poolM;
        m.tile = 40;
        m.disc({0, top + 1, 120}, 0, 70, 16);
    });
    return st.scene();
}

// ==== bg7: the lantern towers ========================================================================

const std::vector<bool> kBg7Alpha = {false, false};

Canvas bg7Frame(int, int f, int) {
    return windows(rgb(120, 50, 40), rgb(60, 25, 20), rgb(255, 170, 60), 0.55f, 4, 4, 131, f);
}

// A pagoda tower: storeys with flared roofs.
void pagoda(Mesh& m, const Vec3& base, float r, int storeys, float storeyH, int wallTex, int roofMat, int goldMat) {
    float y = base[1];
    for (int k = 0; k < storeys; ++k) {
        const float rr = r * (1.0f - 0.08f * float(k));
        m.texture = int16_t(wallTex);
        m.fixedBrightness = 1.0f;
        m.prism({base[0], y, base[2]}, rr, rr, storeyH, 8, false, false, 22.5f);
        m.texture = 0;
        m.fixedBrightness = -1.0f;
        m.material = roofMat;
        m.prism({base[0], y + storeyH, base[2]}, rr * 1.6f, rr * 0.8f, storeyH * 0.35f, 8, true, true, 22.5f);
        y += storeyH * 1.35f;
    }
    m.material = goldMat;
    m.prism({base[0], y, base[2]}, r * 0.15f, 0.0f, storeyH * 1.2f, 6);
}

Scene bg7Scene() {
    Stage st(BG7_PART_NUM, 1, {-0.4f, 0.8f, -0.4f}, 0.35f, 0.6f);
    placeAnimated(st, st7TaTable, bg7Frame, kBg7Alpha);
    SkyStyle skyStyle{rgb(70, 40, 80), rgb(25, 18, 55), rgb(4, 4, 16)};
    skyStyle.clouds = 0.25f;
    skyStyle.cloud = rgb(80, 60, 90);
    skyStyle.seed = 141;
    const int skyM = st.mat(sky(skyStyle, 256, 128), false, true);
    const int plaza = st.mat(stoneBlocks(rgb(90, 85, 80), rgb(40, 38, 36), 142));
    const int roofM = st.mat(roofTiles(rgb(40, 70, 60), 143));
    const int goldM = st.mat(metal(rgb(230, 180, 60), 144, false));
    const int woodM = st.mat(planks(rgb(110, 60, 35), 145));
    const int lanternM = st.mat(radialGlow(rgb(255, 220, 140), rgb(255, 80, 20), 0.9f, 32), true, true);
    const int wallM = st.mat(stoneBlocks(rgb(110, 100, 90), rgb(50, 45, 40), 146));
    const int mountainM = st.mat(rock(rgb(30, 30, 50), rgb(70, 70, 100), 147, 0.4f));
    const int waterM = st.mat(water(rgb(10, 20, 40), rgb(200, 140, 60), 148));
    const int houseM = st.mat(windows(rgb(150, 130, 110), rgb(70, 50, 40), rgb(255, 190, 90), 0.4f, 2, 4, 149));
    const int leafM = st.mat(rock(rgb(60, 20, 40), rgb(230, 130, 170), 150, 0.0f));
    const int moonM = st.mat(radialGlow(rgb(255, 250, 220), rgb(255, 200, 120), 0.5f), true, true);
    const int flagM = st.mat(fabric(rgb(200, 30, 30), rgb(250, 220, 90), 151));
    const float G = -180.0f;
    st.part(BG7_SKY, [&](Mesh& m) {
        m.material = skyM;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
        starSpecks(m, {0, 0, 0}, 1450, 280, 404, 8.0f);
    });
    st.part(BG7_GROUND, [&](Mesh& m) {
        m.material = plaza;
        m.tile = 80;
        m.ground(-1400, -1400, 1400, 1400, G, 10);
    });
    // The fight's view looks from before the arena toward a point 200 behind it,
    // so what stands behind the fighters lies round that line: the plaza, low
    // houses and trees, the gatehouse and the mountains far off. The lantern
    // towers stand in two groves to its left and right, an inner row at about
    // 0.8 of the half-width of the farthest shot's picture at their depth and
    // an outer one beyond it, so that they frame the fight at the picture's
    // sides; their bridges and lantern strings join towers of one grove only,
    // and nothing tall stands over the middle. The twelfth tower keeps its
    // place far before the arena to the right.
    const float towerPos[12][3] = {{-163, 140, 5}, {-271, 330, 6}, {-375, 230, 4}, {-390, 540, 7},
                                   {-490, 440, 5}, {-516, 760, 6}, {181, 170, 6},  {289, 360, 5},
                                   {397, 260, 4},  {413, 580, 7},  {516, 470, 5},  {400, -600, 4}};
    const Vec3 pagodaBase = {560, G, 800};
    for (int i = 0; i < 12; ++i)
        st.part(BG7_TOWER1 + i, [&](Mesh& m) {
            m.tile = 30;
            pagoda(m, {towerPos[i][0], G, towerPos[i][1]}, 34 + 6 * hash01(i, 0, 152), int(towerPos[i][2]), 46, 1, roofM, goldM);
        });
    // A bridge between towers i and j of one grove, at heights ya and yb.
    struct Bridge {
        int i, j;
        float ya, yb;
        int lanterns;
    };
    const Bridge bridges[] = {{0, 1, 80, 70, 8},   {1, 3, 150, 140, 9}, {2, 4, 20, 10, 8}, {3, 5, 190, 170, 10},
                              {6, 7, 90, 80, 8},   {7, 9, 110, 120, 9}, {8, 10, 30, 20, 8}};
    auto bridgeEnd = [&](int i, float y) { return Vec3{towerPos[i][0], y, towerPos[i][1]}; };
    st.part(BG7_BRIDGES, [&](Mesh& m) {
        m.material = woodM;
        for (const Bridge& b : bridges) beam(m, bridgeEnd(b.i, b.ya), bridgeEnd(b.j, b.yb), 5, 4);
    });
    st.part(BG7_LANTERNS, [&](Mesh& m) {
        m.material = lanternM;
        auto string = [&](Vec3 a, Vec3 b, int n) {
            for (int k = 1; k < n; ++k) {
                const float t = float(k) / float(n);
                const Vec3 p = add3(a, scale3(sub3(b, a), t));
                glowQuad(m, add3(p, {0, -6 - 14 * std::sin(t * kPi), 0}), 14, 14, {0, 0, -1});
            }
        };
        for (const Bridge& b : bridges) string(bridgeEnd(b.i, b.ya), bridgeEnd(b.j, b.yb), b.lanterns);
        for (int i = 0; i < 48; ++i) glowQuad(m, {-700 + 1400 * hash01(i, 0, 153), G + 30, 100 + 900 * hash01(i, 1, 153)}, 24, 24, {0, 0, -1});
    });
    st.part(BG7_WALL, [&](Mesh& m) {
        m.material = wallM;
        m.tile = 40;
        for (int i = 0; i < 36; ++i) {
            const float a0 = float(i) * 10.0f, a1 = a0 + 10.0f;
            const Vec3 p0 = onRing(1150, a0, G), p1 = onRing(1150, a1, G);
            m.quad(p0, p1, add3(p1, {0, 90, 0}), add3(p0, {0, 90, 0}), onRing(-1, (a0 + a1) / 2, 0));
            const Vec3 c = onRing(1140, a0 + 5, G + 90);
            m.box({c[0] - 10, c[1], c[2] - 10}, {c[0] + 10, c[1] + 16, c[2] + 10});
        }
    });
    st.part(BG7_GATEHOUSE, [&](Mesh& m) {
        m.tile = 30;
        building(m, 0, 1120, G, 200, 60, 160, wallM, roofM);
        m.material = roofM;
        m.prism({0, G + 160, 1120}, 150, 60, 50, 4, true, true, 45);
    });
    st.part(BG7_MOUNTAINS, [&](Mesh& m) {
        for (int i = 0; i < 12; ++i) mountain(m, onRing(1330, float(i) * 30.0f + 10.0f, G), 220, 380 + 300 * hash01(i, 0, 154), i + 5, mountainM, mountainM);
    });
    st.part(BG7_RIVER, [&](Mesh& m) {
        m.material = waterM;
        m.tile = 60;
        m.quad({-1400, G + 1, -250}, {1400, G + 1, -250}, {1400, G + 1, -130}, {-1400, G + 1, -130}, {0, 1, 0});
    });
    st.part(BG7_HOUSES, [&](Mesh& m) {
        m.tile = 24;
        for (int i = 0; i < 26; ++i) {
            const float x = -900 + 1800 * hash01(i, 0, 155), z = -100 + 1000 * hash01(i, 1, 155);
            if (std::fabs(x) < 200 && z < 300) continue;
            bool clear = std::hypot(x - pagodaBase[0], z - pagodaBase[2]) > 140;
            for (const auto& t : towerPos) clear = clear && std::hypot(x - t[0], z - t[1]) > 100;
            if (!clear) continue;
            building(m, x, z, G, 50, 40, 30, houseM, roofM);
            m.material = roofM;
            m.prism({x, G + 30, z}, 40, 10, 18, 4, false, true, 45);
        }
    });
    st.part(BG7_TREES, [&](Mesh& m) {
        for (int i = 0; i < 14; ++i)
            roundTree(m, {-800 + 1600 * hash01(i, 0, 156), G, -100 + 800 * hash01(i, 1, 156)}, 60, leafM, woodM, 157 + i);
    });
    st.part(BG7_MOON_GLOW, [&](Mesh& m) {
        m.material = moonM;
        glowQuad(m, {350, 700, 1100}, 300, 300, norm3({-0.3f, -0.5f, -1}));
    });
    st.part(BG7_BALLOONS, [&](Mesh& m) {
        m.material = lanternM;
        m.fixedBrightness = 1.0f;
        // Over the groves, never over the middle.
        for (int i = 0; i < 24; ++i) {
            const float z = 200 + 800 * hash01(i, 2, 158), side = (i & 1) ? 1.0f : -1.0f;
            m.sphere({side * (0.55f * z + 90 + 220 * hash01(i, 0, 158)), 100 + 500 * hash01(i, 1, 158), z}, 6, 6, 3);
        }
    });
    st.part(BG7_PAGODA, [&](Mesh& m) {
        m.tile = 40;
        pagoda(m, pagodaBase, 56, 9, 60, 1, roofM, goldM);
    });
    st.part(BG7_STAIRS, [&](Mesh& m) {
        m.material = wallM;
        m.tile = 30;
        // Up to the pagoda's door.
        const float x = pagodaBase[0], z = pagodaBase[2] - 56 - 80;
        for (int k = 0; k < 8; ++k) m.box({x - 60, G, z + 10 * float(k)}, {x + 60, G + 6 + 6 * float(k), z + 10 + 10 * float(k)});
    });
    st.part(BG7_BELL, [&](Mesh& m) {
        m.material = woodM;
        m.tile = 20;
        m.box({-330, G, -40}, {-320, G + 80, -30});
        m.box({-280, G, -40}, {-270, G + 80, -30});
        m.material = roofM;
        m.prism({-300, G + 80, -35}, 45, 10, 20, 4, true, true, 45);
        m.material = goldM;
        m.prism({-300, G + 30, -35}, 16, 10, 40, 10, true, true);
    });
    st.part(BG7_FLAGS, [&](Mesh& m) {
        m.material = flagM;
        m.twoSided = true;
        for (int i = 0; i < 6; ++i) {
            const Vec3 b = onRing(1150, 70.0f + float(i) * 8.0f, G + 106);
            m.quadUV(b, add3(b, {30, 0, 0}), add3(b, {30, 40, 0}), add3(b, {0, 40, 0}), {0, 0, -1}, {0, 1}, {1, 1}, {1, 0}, {0, 0});
        }
    });
    st.part(BG7_ROCKS, [&](Mesh& m) {
        m.material = mountainM;
        for (int i = 0; i < 8; ++i) rockBlob(m, {-900 + 1800 * hash01(i, 0, 159), G + 10, -300 - 300 * hash01(i, 1, 159)}, {40, 25, 40}, 160 + i);
    });
    return st.scene();
}

// ==== bg8: the colossus ruins ===================================================================

Scene bg8Scene() {
    Stage st(BG8_PART_NUM, 0, {0.58f, 0.58f, -0.58f}, 0.35f, 0.65f);
    SkyStyle skyStyle{rgb(90, 60, 60), rgb(30, 24, 50), rgb(3, 3, 12)};
    skyStyle.seed = 171;
    const int skyM = st.mat(sky(skyStyle, 256, 128), false, true);
    const int sandM = st.mat(sand(rgb(170, 130, 85), 172));
    const int stoneM = st.mat(stoneBlocks(rgb(185, 160, 120), rgb(90, 70, 50), 173));
    const int statueM = st.mat(rock(rgb(110, 90, 70), rgb(210, 180, 140), 174, 0.15f));
    const int goldM = st.mat(metal(rgb(230, 180, 70), 175, false));
    const int fireM = st.mat(flame(176), true, true);
    const int vineM = st.mat(rock(rgb(20, 60, 20), rgb(60, 130, 50), 177, 0.0f));
    const int waterM = st.mat(water(rgb(20, 40, 60), rgb(120, 160, 180), 178), true, true);
    const int bannerM = st.mat(fabric(rgb(30, 50, 140), rgb(230, 190, 60), 179));
    const int starM = st.mat(radialGlow(rgb(255, 255, 255), rgb(150, 180, 255), 2.0f, 32), true, true);
    const int moonM = st.mat(radialGlow(rgb(255, 255, 235), rgb(200, 200, 190), 0.4f), true, true);
    const int dustM = st.mat(smoke(rgb(200, 160, 110), 180), true, false);
    const int reliefM = st.mat(runes(rgb(170, 145, 110), rgb(255, 200, 90), 181, 0.6f));
    const int canopyM = st.mat(fabric(rgb(160, 40, 30), rgb(240, 200, 100), 182));
    const float G = -160.0f;
    st.part(BG8_SKY, [&](Mesh& m) {
        m.material = skyM;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
        starSpecks(m, {0, 0, 0}, 1450, 280, 405, 8.0f);
    });
    st.part(BG8_FLOOR, [&](Mesh& m) {
        m.material = sandM;
        m.tile = 90;
        m.ground(-1400, -1400, 1400, 1400, G, 12, [](float x, float z) {
            const float d = std::sqrt(x * x + z * z);
            return d > 500 ? (d - 500) * 0.08f * (0.5f + fractalNoise(x / 300, z / 300, 2, 9)) : 0.0f;
        });
        m.material = stoneM;
        m.tile = 40;
        m.box({-220, G - 5, -200}, {220, G + 2, 650});
    });
    auto colossus = [&](Mesh& m, float x) {
        m.material = statueM;
        m.tile = 40;
        const float z = 620;
        m.box({x - 90, G, z - 70}, {x + 90, G + 60, z + 90});        // throne base
        m.box({x - 60, G + 60, z}, {x + 60, G + 260, z + 70});       // torso
        m.box({x - 70, G + 60, z - 60}, {x - 25, G + 110, z + 10});   // knees
        m.box({x + 25, G + 60, z - 60}, {x + 70, G + 110, z + 10});
        m.box({x - 70, G, z - 70}, {x - 30, G + 70, z - 40});         // shins
        m.box({x + 30, G, z - 70}, {x + 70, G + 70, z - 40});
        m.box({x - 95, G + 120, z + 10}, {x - 62, G + 250, z + 50});  // arms
        m.box({x + 62, G + 120, z + 10}, {x + 95, G + 250, z + 50});
        m.box({x - 32, G + 260, z + 10}, {x + 32, G + 330, z + 60});  // head
        m.material = goldM;
        m.prism({x, G + 330, z + 35}, 34, 18, 40, 6);
    };
    st.part(BG8_COLOSSUS_L, [&](Mesh& m) { colossus(m, 300); });
    st.part(BG8_COLOSSUS_R, [&](Mesh& m) { colossus(m, -300); });
    st.part(BG8_HEAD, [&](Mesh& m) {
        m.material = statueM;
        m.tile = 40;
        m.boxTurned({420, G + 35, 120}, {45, 40, 50}, 30);
        m.material = goldM;
        m.boxTurned({420, G + 82, 120}, {30, 10, 35}, 30);
    });
    st.part(BG8_COLONNADE, [&](Mesh& m) {
        for (int k = 0; k < 7; ++k) {
            const float z = -120.0f + 100.0f * float(k);
            column(m, {-200, G, z}, 11, 160, stoneM);
            column(m, {200, G, z}, 11, 160, stoneM);
        }
        m.material = stoneM;
        m.box({215, G + 160, -140}, {185, G + 176, 500});
        m.box({-215, G + 160, -140}, {-185, G + 176, 500});
    });
    st.part(BG8_BROKEN, [&](Mesh& m) {
        m.material = stoneM;
        for (int i = 0; i < 8; ++i) {
            const Vec3 b = {-500 + 1000 * hash01(i, 0, 183), G, -200 + 900 * hash01(i, 1, 183)};
            if (std::fabs(b[0]) < 250) continue;
            column(m, b, 11, 40 + 60 * hash01(i, 2, 183), stoneM);
            beam(m, add3(b, {20, 8, 0}), add3(b, {80, 12, 30}), 10, 8);
        }
    });
    st.part(BG8_BRAZIERS, [&](Mesh& m) {
        m.material = goldM;
        for (int k = 0; k < 4; ++k)
            for (int sx : {-1, 1}) {
                const Vec3 b = {float(sx) * 160, G, -80.0f + 140.0f * float(k)};
                m.prism(b, 4, 4, 40, 6, false, false);
                m.prism(add3(b, {0, 40, 0}), 6, 16, 10, 8, true, true);
            }
    });
    st.part(BG8_FLAMES, [&](Mesh& m) {
        m.material = fireM;
        for (int k = 0; k < 4; ++k)
            for (int sx : {-1, 1}) crossed(m, {float(sx) * 160, G + 48, -80.0f + 140.0f * float(k)}, 30, 44);
    });
    st.part(BG8_STEPS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        for (int k = 0; k < 8; ++k) m.box({-160 + 8 * float(k), G, 420 + 14 * float(k)}, {160 - 8 * float(k), G + 10 + 10 * float(k), 440 + 14 * float(k)});
    });
    st.part(BG8_ALTAR, [&](Mesh& m) {
        m.material = stoneM;
        m.box({-40, G + 90, 540}, {40, G + 120, 580});
        m.material = goldM;
        m.sphere({0, G + 138, 560}, 18, 10, 5);
    });
    st.part(BG8_OBELISKS, [&](Mesh& m) {
        m.material = statueM;
        for (int sx : {-1, 1}) {
            m.prism({float(sx) * 120, G, 380}, 16, 9, 220, 4, true, false, 45);
            m.material = goldM;
            m.prism({float(sx) * 120, G + 220, 380}, 9, 0.0f, 24, 4, false, false, 45);
            m.material = statueM;
        }
    });
    st.part(BG8_WALLS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        for (int i = 0; i < 10; ++i) {
            const float a = 200.0f + float(i) * 14.0f;
            const Vec3 c = onRing(700, a, G);
            m.boxTurned(add3(c, {0, 40 + 30 * hash01(i, 0, 184), 0}), {50, 40 + 30 * hash01(i, 0, 184), 12}, -a + 90);
        }
    });
    st.part(BG8_ARCHES, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        arch(m, -80, 80, G, 140, 680, 25, 40);
    });
    st.part(BG8_VINES, [&](Mesh& m) {
        m.material = vineM;
        for (int k = 0; k < 10; ++k) {
            const float z = -120.0f + 70.0f * float(k);
            beam(m, {-200, G + 176, z}, {-190, G + 90, z + 8}, 2.5f, 4);
            beam(m, {200, G + 176, z + 30}, {195, G + 110, z + 35}, 2.5f, 4);
        }
    });
    st.part(BG8_DUNES, [&](Mesh& m) {
        m.material = sandM;
        for (int i = 0; i < 12; ++i) rockBlob(m, onRing(1000 + 250 * hash01(i, 0, 185), float(i) * 30.0f, G), {260, 70, 180}, 186 + i, 8, 4);
    });
    st.part(BG8_PYRAMID, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 60;
        m.prism({-700, G, 1150}, 320, 0.0f, 360, 4, false, false, 45);
        m.prism({200, G, 1300}, 220, 0.0f, 240, 4, false, false, 45);
    });
    st.part(BG8_SPHINX, [&](Mesh& m) {
        m.material = statueM;
        m.tile = 40;
        m.box({560, G, 300}, {640, G + 50, 480});
        m.box({570, G + 50, 420}, {630, G + 120, 470});
        m.box({560, G, 250}, {580, G + 20, 320});
        m.box({620, G, 250}, {640, G + 20, 320});
    });
    st.part(BG8_RUBBLE, [&](Mesh& m) {
        m.material = stoneM;
        for (int i = 0; i < 20; ++i) rockBlob(m, {-600 + 1200 * hash01(i, 0, 187), G + 5, -150 + 900 * hash01(i, 1, 187)}, {14, 10, 14}, 190 + i, 5, 3);
    });
    st.part(BG8_POOLS, [&](Mesh& m) {
        m.material = waterM;
        m.tile = 40;
        m.box({-120, G + 2, 40}, {-50, G + 3, 320});
        m.box({50, G + 2, 40}, {120, G + 3, 320});
    });
    st.part(BG8_BANNERS, [&](Mesh& m) {
        m.material = bannerM;
        m.twoSided = true;
        for (int k = 0; k < 6; ++k) {
            const float z = -70.0f + 100.0f * float(k);
            for (int sx : {-1, 1}) {
                const float x = float(sx) * 189.0f;
                m.quadUV({x, G + 160, z - 12}, {x, G + 160, z + 12}, {x, G + 90, z + 12}, {x, G + 90, z - 12}, {float(-sx), 0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
            }
        }
    });
    st.part(BG8_STARS, [&](Mesh& m) {
        m.material = starM;
        for (int i = 0; i < 40; ++i) {
            const float a = 360.0f * hash01(i, 0, 188), e = 20 + 60 * hash01(i, 1, 188);
            const Vec3 p = {1300 * std::cos(e * kRad) * std::cos(a * kRad), 1300 * std::sin(e * kRad), 1300 * std::cos(e * kRad) * std::sin(a * kRad)};
            glowQuad(m, p, 18, 18, scale3(norm3(p), -1));
        }
    });
    st.part(BG8_MOON, [&](Mesh& m) {
        m.material = moonM;
        glowQuad(m, {-500, 800, 1000}, 220, 220, norm3({0.5f, -0.6f, -1}));
    });
    st.part(BG8_DUST, [&](Mesh& m) {
        m.material = dustM;
        for (int i = 0; i < 8; ++i) glowQuad(m, {-600 + 1200 * hash01(i, 0, 189), G + 40, 600 + 400 * hash01(i, 1, 189)}, 400, 90, {0, 0, -1});
    });
    st.part(BG8_TORCHES, [&](Mesh& m) {
        for (int k = 0; k < 6; ++k) {
            const Vec3 b = onRing(700, 210.0f + 22.0f * float(k), G + 60);
            m.material = goldM;
            m.prism(add3(b, {0, -60, 0}), 3, 3, 70, 5, false, true);
            m.material = fireM;
            crossed(m, add3(b, {0, 10, 0}), 24, 34);
        }
    });
    st.part(BG8_RELIEFS, [&](Mesh& m) {
        m.material = reliefM;
        m.tile = 60;
        m.box({-260, G, 740}, {260, G + 180, 760});
    });
    st.part(BG8_GATE, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        m.prism({-140, G, -300}, 45, 30, 200, 4, false, true, 45);
        m.prism({140, G, -300}, 45, 30, 200, 4, false, true, 45);
        m.box({-160, G + 200, -320}, {160, G + 230, -280});
    });
    st.part(BG8_STATUES, [&](Mesh& m) {
        m.material = statueM;
        for (int k = 0; k < 4; ++k)
            for (int sx : {-1, 1}) {
                const Vec3 b = {float(sx) * 250, G, -80.0f + 140.0f * float(k)};
                m.box({b[0] - 14, b[1], b[2] - 14}, {b[0] + 14, b[1] + 20, b[2] + 14});
                m.prism(add3(b, {0, 20, 0}), 9, 7, 50, 6, false, false);
                m.sphere(add3(b, {0, 78, 0}), 9, 6, 4);
            }
    });
    st.part(BG8_CANOPY, [&](Mesh& m) {
        m.material = canopyM;
        m.twoSided = true;
        m.quad({-120, G + 100, -260}, {120, G + 100, -260}, {90, G + 120, -200}, {-90, G + 120, -200}, {0, -1, 0});
        m.material = goldM;
        m.twoSided = false;
        for (int sx : {-1, 1}) m.prism({float(sx) * 110, G, -255}, 3, 3, 100, 5, false, false);
    });
    return st.scene();
}

// ==== bg9: the crystal world and its great wheel =============================================

const std::vector<bool> kBg9Alpha = {false, false, true};

Canvas bg9Frame(int target, int f, int n) {
    const float t = float(f) / float(std::max(n - 1, 1));
    if (target == 1) return crystal(rgb(60, 10, 120), rgb(230, 140, 255), 201, t);
    return aurora(rgb(120, 255, 220), 202, 2 * kPi * float(f) / float(std::max(n, 1)));
}

Scene bg9Scene() {
    Stage st(BG9_PART_NUM, 2, {0.45f, 0.8f, -0.4f}, 0.35f, 0.62f);
    placeAnimated(st, st9TaTable, bg9Frame, kBg9Alpha);
    SkyStyle skyStyle{rgb(120, 40, 130), rgb(50, 15, 80), rgb(8, 3, 20)};
    skyStyle.clouds = 0.5f;
    skyStyle.cloud = rgb(150, 60, 170);
    skyStyle.seed = 203;
    const int skyM = st.mat(sky(skyStyle, 256, 128), false, true);
    const int groundM = st.mat(crystal(rgb(25, 10, 45), rgb(90, 40, 130), 204, 0.0f));
    const int rockM = st.mat(rock(rgb(30, 15, 45), rgb(100, 70, 130), 205, 0.5f));
    const int metalM = st.mat(metal(rgb(170, 160, 200), 206, true));
    const int goldM = st.mat(metal(rgb(240, 200, 120), 207, false));
    const int glowM = st.mat(radialGlow(rgb(255, 220, 255), rgb(160, 60, 255), 0.8f), true, true);
    const int poolM = st.mat(water(rgb(30, 10, 80), rgb(200, 120, 255), 208), true, true);
    const int moonA = st.mat(radialGlow(rgb(255, 230, 250), rgb(220, 120, 200), 0.3f), true, true);
    const int plantM = st.mat(rock(rgb(20, 80, 90), rgb(80, 220, 200), 209, 0.0f));
    const int petalM = st.mat(rock(rgb(180, 40, 120), rgb(255, 160, 220), 210, 0.0f));
    const int mistM = st.mat(smoke(rgb(180, 120, 220), 211), true, true);
    const float G = -170.0f;
    st.part(BG9_SKY, [&](Mesh& m) {
        m.material = skyM;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
        starSpecks(m, {0, 0, 0}, 1450, 280, 407, 8.0f);
    });
    st.part(BG9_GROUND, [&](Mesh& m) {
        m.material = groundM;
        m.tile = 90;
        m.ground(-1400, -1400, 1400, 1400, G, 12, [](float x, float z) {
            const float d = std::sqrt(x * x + z * z);
            return d > 400 ? (d - 400) * 0.1f * fractalNoise(x / 200, z / 200, 2, 11) : 0.0f;
        });
    });
    // The wheel: a ring in the y-z plane turning about x (item 2), on a stand (item 1).
    // Its hub stands far behind the arena, left of its middle: the wheel is sized
    // to stand beside the fight in its picture, not to fill the middle of it.
    constexpr float kWheel = 90.0f;
    st.part(BG9_WHEEL, [&](Mesh& m) {
        m.material = metalM;
        m.tile = 30;
        for (int i = 0; i < 24; ++i) {
            const float a0 = float(i) * 15.0f * kRad, a1 = float(i + 1) * 15.0f * kRad;
            beam(m, {0, kWheel * std::sin(a0), kWheel * std::cos(a0)}, {0, kWheel * std::sin(a1), kWheel * std::cos(a1)}, 5, 5, false);
        }
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * 45.0f * kRad;
            beam(m, {0, 0, 0}, {0, (kWheel - 2) * std::sin(a), (kWheel - 2) * std::cos(a)}, 2.0f, 4);
        }
        m.material = goldM;
        m.sphere({0, 0, 0}, 11, 8, 4);
    });
    st.part(BG9_WHEEL_STAND, [&](Mesh& m) {
        m.material = metalM;
        for (int sx : {-1, 1}) {
            beam(m, {float(sx) * 20, -189, -60}, {float(sx) * 16, 0, 0}, 5, 5);
            beam(m, {float(sx) * 20, -189, 60}, {float(sx) * 16, 0, 0}, 5, 5);
        }
        beam(m, {-24, 0, 0}, {24, 0, 0}, 5, 6);
    });
    for (int i = 0; i < 6; ++i)
        st.part(BG9_CRYSTALS1 + i, [&](Mesh& m) {
            m.texture = 1;
            m.fixedBrightness = 1.0f;
            const Vec3 c = onRing(260 + 300 * hash01(i, 0, 212), float(i) * 60.0f + 20.0f, G);
            for (int k = 0; k < 6; ++k) {
                const Vec3 b = add3(c, {40 * (hash01(i, k, 213) - 0.5f), 0, 40 * (hash01(i, k, 214) - 0.5f)});
                crag(m, b, 12 + 8 * hash01(i, k, 215), 60 + 90 * hash01(i, k, 216), i * 10 + k);
            }
        });
    st.part(BG9_SPIRES, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 8; ++i) crag(m, onRing(900 + 200 * hash01(i, 0, 217), float(i) * 45.0f, G), 60, 400 + 300 * hash01(i, 1, 217), 300 + i);
    });
    st.part(BG9_FLOATERS, [&](Mesh& m) {
        m.material = rockM;
        for (int i = 0; i < 10; ++i) {
            const Vec3 c = onRing(500 + 400 * hash01(i, 0, 218), float(i) * 36.0f, 100 + 250 * hash01(i, 1, 218));
            rockBlob(m, c, {35, 25, 35}, 320 + i);
            m.texture = 1;
            m.fixedBrightness = 1.0f;
            crag(m, add3(c, {0, 15, 0}), 10, 40, 330 + i);
            m.texture = 0;
            m.fixedBrightness = -1.0f;
        }
    });
    st.part(BG9_MOONS, [&](Mesh& m) {
        m.material = moonA;
        glowQuad(m, {-600, 800, 900}, 380, 380, norm3({0.5f, -0.6f, -0.8f}));
        glowQuad(m, {300, 600, 1200}, 160, 160, norm3({-0.2f, -0.4f, -1}));
    });
    st.part(BG9_ARCHES, [&](Mesh& m) {
        m.material = rockM;
        m.tile = 50;
        arch(m, 300, 480, G, 60, 500, 30, 40);
        arch(m, -520, -380, G, 40, 300, 25, 35);
    });
    st.part(BG9_POOL, [&](Mesh& m) {
        m.material = poolM;
        m.tile = 60;
        m.disc({-200, G + 1, 250}, 0, 110, 16);
    });
    st.part(BG9_GLOW, [&](Mesh& m) {
        m.material = glowM;
        glowQuad(m, {-200, G + 30, 250}, 240, 70, {0, 0, -1});
        for (int i = 0; i < 6; ++i) glowQuad(m, add3(onRing(260 + 300 * hash01(i, 0, 212), float(i) * 60.0f + 20.0f, G), {0, 60, 0}), 140, 140, {0, 0, -1});
    });
    st.part(BG9_RINGS, [&](Mesh& m) {
        m.material = rockM;
        m.ringBand({0, G + 30, 600}, 140, 16, 24, true);
        m.ringBand({0, G + 30, 600}, 180, 10, 24, true);
    });
    st.part(BG9_ROOTS, [&](Mesh& m) {
        m.material = plantM;
        for (int i = 0; i < 12; ++i) {
            const Vec3 a = onRing(300 + 500 * hash01(i, 0, 219), float(i) * 30.0f, G);
            beam(m, a, add3(a, {30 * (hash01(i, 1, 219) - 0.5f), 80 + 80 * hash01(i, 2, 219), 20}), 6, 5);
        }
    });
    st.part(BG9_SHARDS, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 16; ++i) crag(m, {-700 + 1400 * hash01(i, 0, 220), G, -300 + 600 * hash01(i, 1, 220)}, 6, 25, 340 + i);
    });
    st.part(BG9_MONOLITH, [&](Mesh& m) {
        m.material = rockM;
        m.boxTurned({380, G + 150, 200}, {30, 150, 12}, 20);
        m.material = glowM;
        glowQuad(m, {380, G + 200, 186}, 40, 120, {0, 0, -1});
    });
    st.part(BG9_MIST, [&](Mesh& m) {
        m.material = mistM;
        for (int i = 0; i < 10; ++i) glowQuad(m, onRing(400 + 600 * hash01(i, 0, 221), float(i) * 36.0f, G + 30), 400, 80, {0, 0, -1});
    });
    st.part(BG9_BRIDGE, [&](Mesh& m) {
        m.material = rockM;
        m.tile = 40;
        m.box({-500, G + 60, 450}, {-200, G + 75, 480});
        m.prism({-500, G, 465}, 20, 16, 60, 6);
        m.prism({-200, G, 465}, 20, 16, 60, 6);
    });
    st.part(BG9_DOME, [&](Mesh& m) {
        m.material = metalM;
        m.sphere({500, G, -400}, 120, 12, 5, 0.0f);
        m.material = glowM;
        glowQuad(m, {500, G + 40, -520}, 60, 80, {0, 0, -1});
    });
    st.part(BG9_PETALS, [&](Mesh& m) {
        m.material = petalM;
        m.twoSided = true;
        for (int k = 0; k < 6; ++k) {
            const float a = float(k) * 60.0f;
            const Vec3 c = {-420, G + 10, -150};
            m.quad(c, add3(c, onRing(50, a - 15, 40)), add3(c, onRing(90, a, 70)), add3(c, onRing(50, a + 15, 40)), {0, 1, 0});
        }
    });
    st.part(BG9_CLIFFS, [&](Mesh& m) {
        for (int i = 0; i < 12; ++i) mountain(m, onRing(1300, float(i) * 30.0f, G), 250, 300 + 250 * hash01(i, 0, 222), 400 + i, rockM, rockM);
    });
    st.part(BG9_GEMS, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 20; ++i) m.sphere({-800 + 1600 * hash01(i, 0, 223), G + 5, -200 + 900 * hash01(i, 1, 223)}, 5, 4, 2);
    });
    st.part(BG9_AURORA, [&](Mesh& m) {
        m.texture = 2;
        m.fixedBrightness = 1.0f;
        band(m, {0, 0, 0}, 1200, 300, 800, 20, 4);
    });
    st.part(BG9_WHEEL_GEMS, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 8; ++i) {
            const float a = (float(i) * 45.0f + 22.5f) * kRad;
            m.sphere({0, kWheel * std::sin(a), kWheel * std::cos(a)}, 8, 6, 3);
        }
    });
    st.part(BG9_STARS, [&](Mesh& m) {
        m.material = glowM;
        for (int i = 0; i < 30; ++i) {
            const float a = 360.0f * hash01(i, 0, 224), e = 25 + 60 * hash01(i, 1, 224);
            const Vec3 p = {1300 * std::cos(e * kRad) * std::cos(a * kRad), 1300 * std::sin(e * kRad), 1300 * std::cos(e * kRad) * std::sin(a * kRad)};
            glowQuad(m, p, 14, 14, scale3(norm3(p), -1));
        }
    });
    return st.scene();
}

// ==== bg10: the ironworks and the great fan ====================================================

const std::vector<bool> kBg10Alpha = {false, false, false};

Canvas bg10Frame(int target, int f, int n) {
    if (target == 1) {
        Canvas c = hazard(rgb(230, 180, 30), rgb(30, 30, 30));
        const bool on = f % 2 == 0;
        c.fillRect(20, 20, 24, 24, on ? rgb(255, 60, 30) : rgb(80, 20, 10));
        return c;
    }
    const float t = float(f) / float(std::max(n - 1, 1));
    return lava(231, t * 6.0f);
}

Scene bg10Scene() {
    Stage st(BG10_PART_NUM, 2, {0.4f, 0.82f, -0.4f}, 0.4f, 0.6f);
    placeAnimated(st, st10TaTable, bg10Frame, kBg10Alpha);
    SkyStyle skyStyle{rgb(150, 90, 40), rgb(50, 36, 30), rgb(10, 10, 14)};
    skyStyle.clouds = 0.7f;
    skyStyle.cloud = rgb(70, 55, 45);
    skyStyle.glowBand = 0.5f;
    skyStyle.glow = rgb(255, 150, 60);
    skyStyle.seed = 232;
    const int skyM = st.mat(sky(skyStyle, 256, 128), false, true);
    const int groundM = st.mat(concrete(rgb(90, 88, 85), 233));
    const int steelM = st.mat(metal(rgb(110, 115, 125), 234, true));
    const int rustM = st.mat(rust(235));
    const int shedM = st.mat(windows(rgb(80, 80, 90), rgb(40, 40, 45), rgb(255, 200, 110), 0.5f, 4, 6, 236));
    const int brickM = st.mat(bricks(rgb(110, 50, 40), rgb(50, 40, 35), 237));
    const int roofM = st.mat(metal(rgb(70, 70, 75), 238, false));
    const int glowM = st.mat(radialGlow(rgb(255, 220, 140), rgb(255, 100, 20), 0.9f), true, true);
    const int smokeM = st.mat(smoke(rgb(90, 85, 80), 239), true, false);
    const int lampM = st.mat(radialGlow(rgb(255, 240, 180), rgb(255, 170, 60), 1.0f, 32), false, true);
    const int hazeM = st.mat(verticalGlow(rgb(255, 140, 50), rgb(120, 60, 30), 0.6f, 0.0f, 240), true, true);
    const int farM = st.mat(windows(rgb(30, 28, 30), rgb(20, 20, 20), rgb(255, 170, 80), 0.2f, 8, 8, 241));
    const Rgba boxCols[4] = {rgb(170, 50, 40), rgb(40, 90, 160), rgb(200, 150, 40), rgb(60, 130, 70)};
    int boxM[4];
    for (int i = 0; i < 4; ++i) boxM[i] = st.mat(metal(boxCols[i], 242 + i, false));
    const float G = -200.0f;
    st.part(BG10_SKY, [&](Mesh& m) {
        m.material = skyM;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
    });
    st.part(BG10_GROUND, [&](Mesh& m) {
        m.material = groundM;
        m.tile = 80;
        m.ground(-1400, -1400, 1400, 1400, G, 10);
    });
    // The fan: a lattice tower (item 1, 320 below its head), a head that yaws
    // (item 2) and blades in the y-z plane that spin about x (item 3).
    st.part(BG10_FAN_TOWER, [&](Mesh& m) {
        m.material = steelM;
        const float h = -320.0f;
        for (int sx : {-1, 1})
            for (int sz : {-1, 1}) beam(m, {float(sx) * 40, h, float(sz) * 40}, {float(sx) * 10, -20, float(sz) * 10}, 4, 4);
        for (int k = 0; k < 6; ++k) {
            const float y = h + 50.0f * float(k), w = 40.0f - 5.0f * float(k);
            beam(m, {-w, y, -w}, {w, y + 50, w}, 2, 4);
            beam(m, {w, y, -w}, {-w, y + 50, w}, 2, 4);
        }
    });
    st.part(BG10_FAN_HEAD, [&](Mesh& m) {
        m.material = steelM;
        m.tile = 20;
        m.box({-50, -18, -16}, {20, 18, 16});
        m.material = rustM;
        beam(m, {20, 0, 0}, {36, 0, 0}, 10, 8);
    });
    st.part(BG10_FAN_BLADES, [&](Mesh& m) {
        m.material = roofM;
        m.twoSided = true;
        for (int k = 0; k < 4; ++k) {
            const float a = float(k) * 90.0f * kRad, b = a + 0.35f;
            m.quad({40, 0, 0}, {40, 120 * std::sin(a), 120 * std::cos(a)}, {40, 110 * std::sin(b), 110 * std::cos(b)}, {40, 10 * std::sin(b), 10 * std::cos(b)}, {1, 0, 0});
        }
        m.twoSided = false;
        m.material = rustM;
        m.sphere({40, 0, 0}, 12, 8, 4);
    });
    auto shed = [&](Mesh& m, float x, float z, float w, float d, float h) {
        m.tile = 30;
        building(m, x, z, G, w, d, h, shedM, roofM);
        m.material = roofM;
        for (int k = 0; k < 4; ++k) {
            const float x0 = x - w / 2 + w * float(k) / 4.0f;
            m.quad({x0, G + h, z - d / 2}, {x0, G + h + 20, z - d / 2}, {x0, G + h + 20, z + d / 2}, {x0, G + h, z + d / 2}, {-1, 0.3f, 0});
            m.quad({x0, G + h + 20, z - d / 2}, {x0 + w / 4, G + h, z - d / 2}, {x0 + w / 4, G + h, z + d / 2}, {x0, G + h + 20, z + d / 2}, {1, 1, 0});
        }
    };
    st.part(BG10_FACTORY1, [&](Mesh& m) { shed(m, -320, 420, 280, 160, 120); });
    st.part(BG10_FACTORY2, [&](Mesh& m) { shed(m, 100, 600, 220, 140, 150); });
    st.part(BG10_FACTORY3, [&](Mesh& m) { shed(m, -600, 50, 160, 260, 100); });
    st.part(BG10_CHIMNEYS, [&](Mesh& m) {
        for (int i = 0; i < 5; ++i) {
            const Vec3 b = {-450.0f + 160.0f * float(i), G, 700.0f + 60.0f * hash01(i, 0, 246)};
            m.material = brickM;
            m.tile = 30;
            m.prism(b, 22, 15, 380 + 80 * hash01(i, 1, 246), 10, false, true);
            m.material = lampM;
            m.ringBand(add3(b, {0, 300, 0}), 18, 5, 12);
        }
    });
    st.part(BG10_TANKS, [&](Mesh& m) {
        m.material = steelM;
        m.tile = 40;
        for (int i = 0; i < 3; ++i) {
            const Vec3 c = {-700.0f + 110.0f * float(i), G + 60, 380};
            m.sphere(c, 55, 12, 6);
            for (int sx : {-1, 1}) m.prism({c[0] + float(sx) * 35, G, c[2]}, 4, 4, 40, 4, false, false);
        }
    });
    st.part(BG10_PIPES, [&](Mesh& m) {
        m.material = rustM;
        beam(m, {-180, G + 60, 420}, {-20, G + 80, 580}, 10, 8);
        beam(m, {-600, G + 100, 380}, {-450, G + 100, 700}, 8, 8);
        beam(m, {-460, G + 100, 340}, {-180, G + 60, 340}, 8, 8);
        beam(m, {210, G + 40, 600}, {500, G + 40, 300}, 9, 8);
    });
    st.part(BG10_CRANE, [&](Mesh& m) {
        m.material = boxM[2];
        m.tile = 20;
        for (int sx : {-1, 1}) m.box({-420 + float(sx) * 150 - 8, G, 160}, {-420 + float(sx) * 150 + 8, G + 160, 176});
        m.box({-580, G + 160, 150}, {-260, G + 176, 186});
        m.material = steelM;
        beam(m, {-400, G + 160, 168}, {-400, G + 90, 168}, 1.5f, 4);
        m.box({-420, G + 70, 150}, {-380, G + 90, 186});
    });
    st.part(BG10_CATWALKS, [&](Mesh& m) {
        m.material = steelM;
        m.box({-200, G + 110, 330}, {300, G + 116, 350});
        for (int k = 0; k < 6; ++k) m.prism({-200.0f + 100.0f * float(k), G, 340}, 3, 3, 110, 4, false, false);
    });
    st.part(BG10_GLOW, [&](Mesh& m) {
        m.material = glowM;
        glowQuad(m, {420, G + 60, 260}, 260, 200, {0, 0, -1});
        glowQuad(m, {-320, G + 40, 338}, 120, 60, {0, 0, -1});
    });
    st.part(BG10_SMOKE, [&](Mesh& m) {
        m.material = smokeM;
        for (int i = 0; i < 5; ++i) crossed(m, {-450.0f + 160.0f * float(i), G + 420, 700.0f}, 160, 500);
    });
    st.part(BG10_LAMPS, [&](Mesh& m) {
        for (int i = 0; i < 10; ++i) {
            const Vec3 b = {-500.0f + 110.0f * float(i), G, 150};
            m.material = steelM;
            m.prism(b, 2, 2, 60, 4, false, false);
            m.material = lampM;
            m.sphere(add3(b, {0, 62, 0}), 5, 6, 3);
        }
    });
    st.part(BG10_SILOS, [&](Mesh& m) {
        m.material = roofM;
        m.tile = 40;
        for (int i = 0; i < 4; ++i) m.prism({550.0f + 70.0f * float(i % 2), G, 700.0f - 90.0f * float(i)}, 34, 34, 260, 12, false, true);
    });
    st.part(BG10_RAILS, [&](Mesh& m) {
        m.material = steelM;
        m.box({-1400, G + 1, -190}, {1400, G + 3, -186});
        m.box({-1400, G + 1, -214}, {1400, G + 3, -210});
        m.material = rustM;
        for (int k = -20; k <= 20; ++k) m.box({float(k) * 60 - 4, G, -220}, {float(k) * 60 + 4, G + 1, -180});
    });
    st.part(BG10_CONTAINERS, [&](Mesh& m) {
        m.tile = 30;
        for (int i = 0; i < 16; ++i) {
            m.material = boxM[i % 4];
            const float x = 250.0f + 50.0f * float(i % 4), z = -40.0f + 90.0f * float(i / 8), y = G + 26.0f * float((i / 4) % 2);
            m.box({x, y, z}, {x + 44, y + 26, z + 80});
        }
    });
    st.part(BG10_FURNACE, [&](Mesh& m) {
        m.material = brickM;
        m.tile = 40;
        m.prism({420, G, 300}, 90, 60, 220, 10, false, true);
        m.texture = 2;
        m.fixedBrightness = 1.0f;
        m.quad({380, G + 20, 215}, {460, G + 20, 215}, {460, G + 100, 215}, {380, G + 100, 215}, {0, 0, -1});
    });
    st.part(BG10_HAZE, [&](Mesh& m) {
        m.material = hazeM;
        band(m, {0, 0, 0}, 1300, G, 200, 20, 5);
    });
    st.part(BG10_FAR_WORKS, [&](Mesh& m) {
        m.tile = 60;
        for (int i = 0; i < 18; ++i) {
            const Vec3 c = onRing(1150, float(i) * 20.0f, G);
            building(m, c[0], c[2], G, 120, 100, 100 + 200 * hash01(i, 0, 247), farM, roofM);
        }
    });
    st.part(BG10_GRATE, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        m.tile = 40;
        m.box({-120, G, 150}, {120, G + 2, 190});
    });
    st.part(BG10_SIGNS, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        m.tile = 30;
        m.quad({-360, G + 130, 339}, {-280, G + 130, 339}, {-280, G + 160, 339}, {-360, G + 160, 339}, {0, 0, -1});
        m.quad({60, G + 160, 529}, {140, G + 160, 529}, {140, G + 190, 529}, {60, G + 190, 529}, {0, 0, -1});
    });
    st.part(BG10_CABLES, [&](Mesh& m) {
        m.material = steelM;
        for (int k = 0; k < 4; ++k) beam(m, {-450.0f + 160.0f * float(k), G + 300, 700}, {-290.0f + 160.0f * float(k), G + 300, 700}, 1.5f, 3);
    });
    return st.scene();
}

// ==== bg12: the snow shrine under the moon ===================================================

const std::vector<bool> kBg12Alpha = {false, true};

Canvas bg12Frame(int, int f, int n) { return aurora(rgb(90, 255, 170), 251, 2 * kPi * float(f) / float(std::max(n, 1))); }

Scene bg12Scene() {
    Stage st(BG12_PART_NUM, 1, {-0.4f, 0.8f, -0.45f}, 0.45f, 0.55f);
    placeAnimated(st, st12TaTable, bg12Frame, kBg12Alpha);
    SkyStyle skyStyle{rgb(60, 80, 130), rgb(20, 30, 70), rgb(3, 5, 20)};
    skyStyle.clouds = 0.2f;
    skyStyle.cloud = rgb(80, 90, 130);
    skyStyle.seed = 252;
    const int skyM = st.mat(sky(skyStyle, 256, 128), false, true);
    const int snowM = st.mat(snow(253));
    const int rockM = st.mat(rock(rgb(50, 55, 70), rgb(130, 135, 150), 254, 0.3f));
    const int redM = st.mat(planks(rgb(200, 40, 30), 255));
    const int darkRoof = st.mat(roofTiles(rgb(50, 55, 65), 256));
    const int stoneM = st.mat(stoneBlocks(rgb(150, 150, 155), rgb(70, 70, 75), 257));
    const int lampGlow = st.mat(radialGlow(rgb(255, 230, 160), rgb(255, 140, 40), 0.9f, 32), true, true);
    const int pineM = st.mat(rock(rgb(15, 40, 30), rgb(40, 90, 60), 258, 0.0f));
    const int trunkM = st.mat(planks(rgb(70, 45, 30), 259));
    const int iceM = st.mat(ice(260));
    const int cloudM = st.mat(puffCloud(rgb(200, 210, 240), rgb(90, 100, 140), 261), true, false);
    const int fallM = st.mat(verticalGlow(rgb(200, 230, 255), rgb(255, 255, 255), 0.8f, 0.9f, 262), true, true);
    const int woodM = st.mat(planks(rgb(110, 80, 55), 263));
    // Below the terrace: a moonlit sea of clouds and the mountains' feet going
    // down into it, with crags standing out of it (seen by the first opening fight).
    const int cloudSeaM = st.mat(cloudTops(rgb(30, 40, 80), rgb(150, 165, 205), 275), false, true);
    const int cliffM = st.mat(rock(rgb(35, 40, 55), rgb(95, 100, 120), 276, 0.5f));
    const float cloudSea = -400.0f;
    const float G = -100.0f;  // the terrace's ground (item 1 sits at y -70: the ground at -170)
    const Vec3 o = {-70, 0, 70};  // item 1's offset taken back, so the terrace centres on the arena
    auto at = [&](float x, float y, float z) { return Vec3{x + o[0], y, z + o[2]}; };
    // The shrine, its path of gates, lanterns and fence stand on the terrace to
    // the left of the arena as the fight view sees it (+x), so that the busy red
    // of the gates is beside the fighters in the picture, not behind them.
    constexpr float kShrineX = 330.0f;
    auto shrineAt = [&](float x, float y, float z) { return at(x + kShrineX, y, z); };
    st.part(BG12_SKY, [&](Mesh& m) {
        m.material = skyM;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
        starSpecks(m, {0, 0, 0}, 1450, 280, 406, 8.0f);
        m.material = cloudSeaM;
        m.tile = 240;
        m.ground(-1450, -1450, 1450, 1450, cloudSea, 10, [](float x, float z) { return 12.0f * fractalNoise(x / 300, z / 300, 2, 277); });
    });
    st.part(BG12_AURORA, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        band(m, {0, 0, 0}, 1250, 200, 700, 24, 5);
    });
    st.part(BG12_TERRACE, [&](Mesh& m) {
        m.material = snowM;
        m.tile = 80;
        m.ground(o[0] - 1400, o[2] - 1400, o[0] + 1400, o[2] + 1400, G, 12, [&](float x, float z) {
            const float dx = x - o[0], dz = z - o[2];
            const float d = std::sqrt(dx * dx + dz * dz);
            return d > 450 ? (d - 450) * 0.15f * fractalNoise(x / 250, z / 250, 2, 12) : 0.0f;
        });
    });
    st.part(BG12_MOUNTAINS, [&](Mesh& m) {
        for (int i = 0; i < 14; ++i) {
            const Vec3 base = onRing(1050 + 150 * hash01(i, 0, 264), float(i) * 26.0f, -170);
            mountain(m, base, 260, 400 + 250 * hash01(i, 1, 264), 500 + i, rockM, snowM);
            mountainFoot(m, base, 260, -170 - cloudSea + 20, 500 + i, cliffM);
        }
        m.tile = 60;
        for (int i = 0; i < 9; ++i)
            crag(m, onRing(520 + 380 * hash01(i, 0, 278), float(i) * 40.0f + 15.0f * hash01(i, 1, 278), cloudSea - 10), 60 + 40 * hash01(i, 2, 278),
                 110 + 90 * hash01(i, 3, 278), 560 + i);
    });
    st.part(BG12_PEAKS, [&](Mesh& m) {
        mountain(m, {-350, -170, 1250}, 380, 950, 520, rockM, snowM);
        mountain(m, {250, -170, 1300}, 320, 780, 521, rockM, snowM);
    });
    st.part(BG12_SHRINE, [&](Mesh& m) {
        m.tile = 30;
        m.material = stoneM;
        m.box(shrineAt(-110, G, 560), shrineAt(110, G + 15, 660));
        m.material = redM;
        for (int k = 0; k < 5; ++k)
            for (int r = 0; r < 2; ++r) m.prism(shrineAt(-90.0f + 45.0f * float(k), G + 15, 575 + 70 * float(r)), 5, 5, 70, 6, false, false);
        m.material = woodM;
        m.box(shrineAt(-95, G + 15, 580), shrineAt(95, G + 80, 640));
        m.material = darkRoof;
        m.prism(shrineAt(0, G + 85, 610), 160, 60, 50, 4, true, true, 45);
        m.prism(shrineAt(0, G + 135, 610), 70, 10, 30, 4, true, true, 45);
    });
    auto torii = [&](Mesh& m, float z, float s) {
        m.material = redM;
        m.tile = 20;
        for (int sx : {-1, 1}) m.prism(shrineAt(float(sx) * 40 * s, G, z), 4 * s, 4 * s, 80 * s, 8, false, false);
        m.box(shrineAt(-60 * s, G + 80 * s, z - 5 * s), shrineAt(60 * s, G + 88 * s, z + 5 * s));
        m.box(shrineAt(-48 * s, G + 64 * s, z - 3 * s), shrineAt(48 * s, G + 70 * s, z + 3 * s));
        m.material = darkRoof;
        m.box(shrineAt(-66 * s, G + 88 * s, z - 7 * s), shrineAt(66 * s, G + 92 * s, z + 7 * s));
    };
    st.part(BG12_TORII1, [&](Mesh& m) { torii(m, 300, 1.0f); });
    st.part(BG12_TORII2, [&](Mesh& m) { torii(m, 380, 0.9f); });
    st.part(BG12_TORII3, [&](Mesh& m) { torii(m, 460, 1.2f); });
    st.part(BG12_LANTERNS, [&](Mesh& m) {
        m.material = stoneM;
        for (int k = 0; k < 4; ++k)
            for (int sx : {-1, 1}) {
                const Vec3 b = shrineAt(float(sx) * 70, G, 300.0f + 60.0f * float(k));
                m.prism(b, 5, 3, 24, 6, true, false);
                m.box(add3(b, {-7, 24, -7}), add3(b, {7, 34, 7}));
                m.prism(add3(b, {0, 34, 0}), 11, 0.0f, 8, 4, true, false, 45);
            }
    });
    st.part(BG12_LANTERN_GLOW, [&](Mesh& m) {
        m.material = lampGlow;
        for (int k = 0; k < 4; ++k)
            for (int sx : {-1, 1}) glowQuad(m, shrineAt(float(sx) * 70, G + 29, 300.0f + 60.0f * float(k)), 26, 26, {0, 0, -1});
        glowQuad(m, shrineAt(0, G + 50, 572), 160, 60, {0, 0, -1});
    });
    auto pines = [&](Mesh& m, int seed, float x0, float x1, float z0, float z1, int n) {
        for (int i = 0; i < n; ++i) {
            const float x = x0 + (x1 - x0) * hash01(i, 0, seed), z = z0 + (z1 - z0) * hash01(i, 1, seed);
            pine(m, at(x, G, z), 60 + 50 * hash01(i, 2, seed), pineM, trunkM, snowM);
        }
    };
    st.part(BG12_PINES1, [&](Mesh& m) { pines(m, 265, -450, -150, 100, 500, 8); });
    st.part(BG12_PINES2, [&](Mesh& m) { pines(m, 266, 480, 760, 150, 650, 8); });
    st.part(BG12_PINES3, [&](Mesh& m) { pines(m, 267, -400, 400, 520, 800, 10); });
    st.part(BG12_STEPS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 30;
        for (int k = 0; k < 6; ++k) m.box(shrineAt(-40, G, 530 + 6 * float(k)), shrineAt(40, G + 3 * float(k + 1), 536 + 6 * float(k)));
    });
    st.part(BG12_BELL_TOWER, [&](Mesh& m) {
        m.material = woodM;
        m.tile = 20;
        for (int sx : {-1, 1})
            for (int sz : {-1, 1}) m.prism(at(-260 + float(sx) * 18, G, 300 + float(sz) * 18), 3, 3, 70, 5, false, false);
        m.material = darkRoof;
        m.prism(at(-260, G + 70, 300), 36, 8, 24, 4, true, true, 45);
        m.material = rockM;
        m.prism(at(-260, G + 30, 300), 8, 12, 26, 10, true, true);
    });
    st.part(BG12_ROCKS, [&](Mesh& m) {
        m.material = rockM;
        for (int i = 0; i < 10; ++i) rockBlob(m, at(-500 + 1000 * hash01(i, 0, 268), G + 6, -100 + 700 * hash01(i, 1, 268)), {24, 14, 20}, 530 + i);
    });
    st.part(BG12_FROZEN_LAKE, [&](Mesh& m) {
        m.material = iceM;
        m.tile = 80;
        m.disc({-520, -168, 620}, 0, 260, 20);
    });
    st.part(BG12_SNOW_DRIFTS, [&](Mesh& m) {
        m.material = snowM;
        for (int i = 0; i < 10; ++i) rockBlob(m, at(-600 + 1200 * hash01(i, 0, 269), G, -200 + 900 * hash01(i, 1, 269)), {60, 14, 40}, 540 + i, 8, 3);
    });
    st.part(BG12_PAGODA, [&](Mesh& m) {
        m.tile = 30;
        float y = -170.0f;
        for (int k = 0; k < 5; ++k) {
            const float r = 40.0f - 4.0f * float(k);
            m.material = redM;
            m.prism({500, y, 900}, r, r, 40, 8, false, false, 22.5f);
            m.material = darkRoof;
            m.prism({500, y + 40, 900}, r * 1.7f, r * 0.7f, 16, 8, true, true, 22.5f);
            y += 56.0f;
        }
    });
    st.part(BG12_BRIDGE, [&](Mesh& m) {
        m.material = redM;
        m.tile = 20;
        for (int k = 0; k < 8; ++k) {
            const float t0 = float(k) / 8.0f, t1 = float(k + 1) / 8.0f;
            const float y0 = G + 20 * std::sin(t0 * kPi), y1 = G + 20 * std::sin(t1 * kPi);
            m.quad(at(-300 + 120 * t0, y0, 560), at(-300 + 120 * t1, y1, 560), at(-300 + 120 * t1, y1, 590), at(-300 + 120 * t0, y0, 590), {0, 1, 0});
        }
    });
    st.part(BG12_FENCE, [&](Mesh& m) {
        m.material = woodM;
        for (int k = 0; k < 16; ++k) m.box(shrineAt(-160.0f + 20.0f * float(k), G, 390), shrineAt(-157.0f + 20.0f * float(k), G + 20, 393));
        m.box(shrineAt(-160, G + 14, 390), shrineAt(160, G + 17, 393));
    });
    st.part(BG12_CLOUDS, [&](Mesh& m) {
        m.material = cloudM;
        for (int i = 0; i < 14; ++i) glowQuad(m, onRing(900 + 300 * hash01(i, 0, 270), float(i) * 26.0f, 50 + 150 * hash01(i, 1, 270)), 420, 150, scale3(onRing(1, float(i) * 26.0f, 0), -1));
    });
    st.part(BG12_ICICLES, [&](Mesh& m) {
        m.material = iceM;
        for (int k = 0; k < 20; ++k) m.prism(shrineAt(-90.0f + 9.0f * float(k), G + 85, 528), 1.5f, 0.0f, -10.0f - 6.0f * hash01(k, 0, 271), 4, false, false);
    });
    st.part(BG12_STATUES, [&](Mesh& m) {
        m.material = stoneM;
        for (int sx : {-1, 1}) {
            const Vec3 b = shrineAt(float(sx) * 50, G, 545);
            m.box(add3(b, {-8, 0, -8}), add3(b, {8, 10, 8}));
            m.boxTurned(add3(b, {0, 20, 0}), {5, 10, 9}, 0);
            m.prism(add3(b, {0, 30, -5}), 4, 0.0f, 10, 4, false, false);
        }
    });
    st.part(BG12_FAR_PINES, [&](Mesh& m) {
        for (int i = 0; i < 30; ++i) {
            const Vec3 b = onRing(850 + 150 * hash01(i, 0, 272), float(i) * 12.0f, -170);
            pine(m, b, 90 + 60 * hash01(i, 1, 272), pineM, trunkM, snowM);
        }
    });
    st.part(BG12_CAIRNS, [&](Mesh& m) {
        m.material = rockM;
        for (int i = 0; i < 5; ++i) {
            const Vec3 b = at(-300 + 600 * hash01(i, 0, 273), G, 20 + 100 * hash01(i, 1, 273));
            for (int k = 0; k < 3; ++k) rockBlob(m, add3(b, {0, 5 + 9 * float(k), 0}), {8 - 2 * float(k), 5, 7 - 2 * float(k)}, 550 + i * 3 + k, 6, 3);
        }
    });
    st.part(BG12_MIST, [&](Mesh& m) {
        m.material = cloudM;
        for (int i = 0; i < 8; ++i) glowQuad(m, {-700 + 1400 * hash01(i, 0, 274), -150, 600 + 300 * hash01(i, 1, 274)}, 500, 80, {0, 0, -1});
    });
    st.part(BG12_FALLS, [&](Mesh& m) {
        m.material = fallM;
        m.twoSided = true;
        m.quadUV({-720, 200, 900}, {-640, 200, 900}, {-640, -170, 880}, {-720, -170, 880}, {0, 0, -1}, {0, 0}, {1, 0}, {1, 3}, {0, 3});
    });
    return st.scene();
}

// ==== bg13: the city at night ===================================================================

const std::vector<bool> kBg13Alpha = {false, false, false};

Canvas bg13Frame(int target, int f, int) {
    if (target == 1) return neon(f % 2 ? rgb(255, 60, 200) : rgb(60, 220, 255), 281, f);
    return billboard(f);
}

// The cars' courses (x, z in the arena's units; the game's car routine runs them).
constexpr int kCourse[4][10][2] = {
    {{-777, -40828}, {7927, -35196}, {13943, -22908}, {13047, -11388}, {8311, -1404}, {-649, 8452}, {-11785, 12676}, {-22281, 12676}, {-34825, 6148}, {-40969, -6396}},
    {{-640, -38396}, {6784, -33788}, {11904, -22524}, {11392, -12540}, {6528, -2684}, {-1920, 6404}, {-12288, 10628}, {-22272, 10628}, {-33536, 4100}, {-38912, -6908}},
    {{-36484, -9728}, {-30596, 896}, {-22276, 6016}, {-13700, 6400}, {-4228, 2560}, {3324, -5120}, {7804, -14336}, {7932, -22528}, {3068, -31104}, {-6276, -36608}},
    {{-32256, -7296}, {-29056, -768}, {-22400, 3968}, {-14208, 4224}, {-5376, 640}, {1664, -6272}, {6144, -15360}, {6144, -22400}, {1280, -30208}, {-6528, -34560}},
};

// A point of a course's quadratic B-spline (as the camera paths read it) at u
// (segment index and fraction), in part units.
Vec2 coursePoint(int c, float u) {
    const int n = 10;
    int i = int(std::floor(u)) % n;
    if (i < 0) i += n;
    const int j = (i + 1) % n, k = (i + 2) % n;
    const float f = u - std::floor(u);
    const float w0 = (1 - f) * (1 - f) / 2, w1 = (1 - f) * f + 0.5f, w2 = f * f / 2;
    const float x = w0 * float(kCourse[c][i][0]) + w1 * float(kCourse[c][j][0]) + w2 * float(kCourse[c][k][0]);
    const float z = w0 * float(kCourse[c][i][1]) + w1 * float(kCourse[c][j][1]) + w2 * float(kCourse[c][k][1]);
    return {x / 32.0f, z / 32.0f};
}

// A car facing +x: its body, roof and wheels.
void carBody(Mesh& m, int paint, int glass, int dark) {
    m.material = paint;
    m.tile = 20;
    m.box({-28, 2, -10}, {28, 10, 10});
    m.material = glass;
    m.box({-14, 10, -8}, {10, 17, 8});
    m.material = dark;
    for (int sx : {-1, 1})
        for (int sz : {-1, 1}) m.box({float(sx) * 18 - 4, 0, float(sz) * 10 - 2}, {float(sx) * 18 + 4, 6, float(sz) * 10 + 2});
}

Scene bg13Scene() {
    Stage st(BG13_PART_NUM, 2, {-0.7f, 0.7f, -0.17f}, 0.4f, 0.55f);
    placeAnimated(st, st13TaTable, bg13Frame, kBg13Alpha);
    SkyStyle skyStyle{rgb(120, 70, 60), rgb(30, 26, 60), rgb(6, 6, 26)};
    skyStyle.clouds = 0.35f;
    skyStyle.cloud = rgb(70, 50, 70);
    skyStyle.seed = 282;
    const int skyM = st.mat(sky(skyStyle, 256, 128), false, true);
    const int groundM = st.mat(concrete(rgb(60, 60, 66), 283));
    const int roadM = st.mat(asphalt(284, true));
    const Rgba wallCol[4] = {rgb(60, 70, 90), rgb(80, 80, 85), rgb(50, 55, 70), rgb(90, 75, 70)};
    int towerM[4];
    for (int i = 0; i < 4; ++i) towerM[i] = st.mat(windows(wallCol[i], scaleRgb(wallCol[i], 0.6f), rgb(255, 225, 150), 0.5f, 8, 6, 285 + i));
    const int roofM = st.mat(concrete(rgb(50, 50, 55), 289));
    const int lampM = st.mat(radialGlow(rgb(255, 240, 200), rgb(255, 180, 80), 1.0f, 32), false, true);
    const int steelM = st.mat(metal(rgb(100, 105, 115), 290, true));
    const int skylineM = st.mat(windows(rgb(25, 25, 40), rgb(20, 20, 30), rgb(255, 200, 120), 0.35f, 16, 8, 291));
    const int waterM = st.mat(water(rgb(8, 10, 25), rgb(160, 120, 80), 292));
    const int redM = st.mat(radialGlow(rgb(255, 80, 60), rgb(255, 0, 0), 1.2f, 32), false, true);
    const int haloM = st.mat(verticalGlow(rgb(255, 160, 80), rgb(80, 40, 80), 0.35f, 0.0f, 293), true, true);
    const int plazaM = st.mat(stoneBlocks(rgb(100, 95, 95), rgb(50, 48, 48), 294));
    const Rgba carCol[3] = {rgb(200, 30, 30), rgb(230, 200, 40), rgb(40, 90, 200)};
    int carM[3];
    for (int i = 0; i < 3; ++i) carM[i] = st.mat(metal(carCol[i], 295 + i, false));
    const int glassM = st.mat(windows(rgb(40, 60, 80), rgb(20, 30, 40), rgb(180, 220, 255), 0.0f, 1, 2, 298));
    const int tyreM = st.mat(metal(rgb(20, 20, 22), 299, false));
    const int headM = st.mat(radialGlow(rgb(255, 255, 230), rgb(255, 230, 150), 1.2f, 32), true, true);
    const int tailM = st.mat(radialGlow(rgb(255, 90, 70), rgb(255, 0, 0), 1.2f, 32), true, true);
    const float G = BG13_ROAD_Y;
    st.part(BG13_SKY, [&](Mesh& m) {
        m.material = skyM;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
        starSpecks(m, {0, 0, 0}, 1450, 120, 408, 25.0f);
    });
    st.part(BG13_GROUND, [&](Mesh& m) {
        m.material = groundM;
        m.tile = 100;
        m.ground(-1450, -1450, 1450, 1450, G - 1, 10);
    });
    st.part(BG13_ROADS, [&](Mesh& m) {
        m.material = roadM;
        for (int c = 0; c < 4; c += 2) {
            const int steps = 60;
            for (int k = 0; k < steps; ++k) {
                const float u0 = 10.0f * float(k) / float(steps), u1 = 10.0f * float(k + 1) / float(steps);
                const Vec2 p0 = coursePoint(c, u0), p1 = coursePoint(c, u1);
                const Vec2 d = {p1[0] - p0[0], p1[1] - p0[1]};
                const float len = std::sqrt(d[0] * d[0] + d[1] * d[1]);
                if (len <= 0) continue;
                const Vec2 nrm = {-d[1] / len * 34.0f, d[0] / len * 34.0f};
                const Vec3 a = {p0[0] + nrm[0], G - 0.5f, p0[1] + nrm[1]}, b = {p1[0] + nrm[0], G - 0.5f, p1[1] + nrm[1]};
                const Vec3 cc = {p1[0] - nrm[0], G - 0.5f, p1[1] - nrm[1]}, dd = {p0[0] - nrm[0], G - 0.5f, p0[1] - nrm[1]};
                m.quadUV(a, b, cc, dd, {0, 1, 0}, {0, float(k) * len / 64.0f}, {0, float(k + 1) * len / 64.0f}, {1, float(k + 1) * len / 64.0f}, {1, float(k) * len / 64.0f});
            }
        }
    });
    const float tower[8][5] = {{-480, -420, 90, 700, 0}, {-150, -700, 80, 520, 1}, {420, 300, 100, 820, 2}, {-350, 500, 90, 600, 3},
                               {700, -300, 110, 680, 0}, {100, 700, 80, 900, 1}, {-900, -100, 120, 560, 2}, {600, 800, 90, 640, 3}};
    for (int i = 0; i < 8; ++i)
        st.part(BG13_TOWER1 + i, [&](Mesh& m) {
            m.tile = 40;
            building(m, tower[i][0], tower[i][1], G, tower[i][2], tower[i][2] * 0.8f, tower[i][3], towerM[int(tower[i][4])], roofM, 2);
        });
    st.part(BG13_NEON, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        m.twoSided = true;
        for (int i = 0; i < 6; ++i) {
            const float x = tower[i][0], z = tower[i][1] - tower[i][2] * 0.4f - 2.0f, y = G + 60 + 40 * float(i % 3);
            m.quadUV({x - 30, y, z}, {x + 30, y, z}, {x + 30, y + 50, z}, {x - 30, y + 50, z}, {0, 0, -1}, {0, 1}, {1, 1}, {1, 0}, {0, 0});
        }
    });
    st.part(BG13_BILLBOARD, [&](Mesh& m) {
        m.texture = 2;
        m.fixedBrightness = 1.0f;
        m.quadUV({260, G + 380, 248}, {160, G + 380, 258}, {160, G + 480, 258}, {260, G + 480, 248}, {0, 0, -1}, {0, 1}, {1, 1}, {1, 0}, {0, 0});
        m.texture = 0;
        m.fixedBrightness = -1.0f;
        m.material = steelM;
        m.prism({210, G, 253}, 6, 6, 380, 6, false, false);
    });
    st.part(BG13_LAMPS, [&](Mesh& m) {
        for (int k = 0; k < 30; ++k) {
            const Vec2 p = coursePoint(k % 2 ? 0 : 2, float(k) / 3.0f);
            m.material = steelM;
            m.prism({p[0] + 40, G, p[1]}, 1.5f, 1.5f, 40, 4, false, false);
            m.material = lampM;
            m.sphere({p[0] + 40, G + 42, p[1]}, 4, 6, 3);
        }
    });
    st.part(BG13_SKYLINE, [&](Mesh& m) {
        m.tile = 80;
        for (int i = 0; i < 30; ++i) {
            const Vec3 c = onRing(1250, float(i) * 12.0f + 4.0f * hash01(i, 0, 300), G);
            building(m, c[0], c[2], G, 90 + 60 * hash01(i, 1, 300), 90, 250 + 450 * hash01(i, 2, 300), skylineM, roofM);
        }
    });
    st.part(BG13_BRIDGE, [&](Mesh& m) {
        m.material = steelM;
        m.tile = 40;
        m.box({-1300, G + 80, 960}, {1300, G + 95, 1000});
        for (int k = -6; k <= 6; ++k) m.box({float(k) * 200 - 8, G, 972}, {float(k) * 200 + 8, G + 80, 988});
        m.material = lampM;
        for (int k = -24; k <= 24; ++k) m.sphere({float(k) * 50, G + 98, 958}, 3, 4, 2);
    });
    st.part(BG13_RIVER, [&](Mesh& m) {
        m.material = waterM;
        m.tile = 120;
        m.box({-1450, G - 1, 900}, {1450, G, 1060});
    });
    st.part(BG13_ANTENNAS, [&](Mesh& m) {
        m.material = steelM;
        for (int i = 0; i < 8; ++i) {
            const float h = tower[i][3];
            m.prism({tower[i][0], G + h * 1.0f, tower[i][1]}, 2, 0.5f, 80, 4, false, false);
        }
    });
    st.part(BG13_BEACONS, [&](Mesh& m) {
        m.material = redM;
        for (int i = 0; i < 8; ++i) m.sphere({tower[i][0], G + tower[i][3] + 82, tower[i][1]}, 5, 6, 3);
    });
    st.part(BG13_PLAZA, [&](Mesh& m) {
        m.material = plazaM;
        m.tile = 40;
        m.box({-120, G - 0.8f, -120}, {120, G + 0.2f, 120});
    });
    st.part(BG13_HALO, [&](Mesh& m) {
        m.material = haloM;
        band(m, {0, 0, 0}, 1200, G, 300, 24, 6);
    });
    st.part(BG13_BLOCKS, [&](Mesh& m) {
        m.tile = 30;
        for (int i = 0; i < 30; ++i) {
            const float x = -1100 + 2200 * hash01(i, 0, 301), z = -1100 + 2200 * hash01(i, 1, 301);
            if (std::fabs(x + 400) < 700 && std::fabs(z + 400) < 700) continue;  // inside the roads' loop area
            building(m, x, z, G, 60, 60, 60 + 100 * hash01(i, 2, 301), towerM[i % 4], roofM);
        }
    });
    for (int c = 0; c < 3; ++c) {
        st.part(BG13_CAR_A + c, [&](Mesh& m) { carBody(m, carM[c], glassM, tyreM); });
        st.part(BG13_CAR_LIGHTS_A + c, [&](Mesh& m) {
            // Lamps that read across the city at night: wide halos at both
            // ends, and the headlights' pool on the road ahead, seen from above.
            m.material = headM;
            glowQuad(m, {29, 6, -7}, 18, 18, {1, 0, 0});
            glowQuad(m, {29, 6, 7}, 18, 18, {1, 0, 0});
            glowQuad(m, {100, 0.8f, 0}, 140, 60, {0, 1, 0});
            m.material = tailM;
            glowQuad(m, {-29, 6, -7}, 14, 14, {-1, 0, 0});
            glowQuad(m, {-29, 6, 7}, 14, 14, {-1, 0, 0});
        });
    }
    return st.scene();
}

// ==== bg14: the ship on the stormy sea ==========================================================

const std::vector<bool> kBg14Alpha = {false, false, false, false, false, true};

Canvas bg14Frame(int target, int f, int n) {
    const float phase = 2 * kPi * float(f) / float(std::max(n, 1));
    switch (target) {
    case 1:
        return water(rgb(8, 14, 30), rgb(60, 80, 110), 311, phase);
    case 2: {  // the storm sky: a flash of lightning now and then
        SkyStyle s{rgb(50, 45, 70), rgb(25, 22, 40), rgb(6, 5, 12)};
        s.clouds = 0.9f;
        s.cloud = rgb(70, 60, 90);
        s.seed = 312;
        Canvas c = sky(s, 128, 64);
        if (f == 3 || f == 9) {
            c = shaded(c, 2.2f);
            const float x0 = 20.0f + 80.0f * float(f % 5) / 5.0f;
            c.line(x0, 10, x0 + 6, 30, 1.5f, rgb(255, 255, 255));
            c.line(x0 + 6, 30, x0 - 2, 50, 1.5f, rgb(255, 255, 255));
        }
        return c;
    }
    case 3:  // the lighthouse lamp
        return radialGlow(rgb(255, 255, 220), scaleRgb(rgb(255, 230, 150), f % 2 ? 1.0f : 0.5f), 1.0f);
    case 4: {  // the ship's lights
        Canvas c = metal(rgb(60, 60, 70), 313, true);
        for (int k = 0; k < 6; ++k)
            c.fillRect(4 + k * 10, 28, 5, 8, (k + f) % 3 ? rgb(255, 220, 120) : rgb(60, 50, 30));
        return c;
    }
    case 5:  // the wave crests
        return verticalGlow(rgb(200, 220, 240), rgb(255, 255, 255), 0.9f, 0.0f, 314, float(f));
    }
    return Canvas(8, 8, rgb(64, 64, 64));
}

// The ship's superstructure by day (scene textures 0x7fa and 0x7fb) and at night
// (frames 0x81f and 0x80e of the animation file, put over them at the start).
Canvas shipPaint(bool night, bool upper) {
    return windows(upper ? rgb(200, 200, 190) : rgb(150, 40, 30), rgb(60, 60, 60), night ? rgb(255, 220, 140) : rgb(40, 50, 70),
                   night ? 0.6f : 1.0f, upper ? 6 : 3, 8, upper ? 321 : 322);
}

Scene bg14Scene() {
    Stage st(BG14_PART_NUM, BG14_TEXTURE_NUM, {0.62f, 0.62f, -0.31f}, 0.35f, 0.6f);
    placeAnimated(st, st14TaTable, bg14Frame, kBg14Alpha);
    st.bank.place(BG14_OVERWRITE_TEXTURE2 - 2000, shipPaint(false, true), false);
    st.bank.place(BG14_OVERWRITE_TEXTURE1 - 2000, shipPaint(false, false), false);
    const int hullM = st.mat(metal(rgb(40, 45, 55), 315, true));
    const int deckM = st.mat(metal(rgb(110, 60, 40), 316, false));
    const int steelM = st.mat(metal(rgb(150, 150, 155), 317, true));
    const int rockM = st.mat(rock(rgb(20, 22, 28), rgb(70, 75, 85), 318, 0.4f));
    const int lightM = st.mat(radialGlow(rgb(255, 240, 200), rgb(255, 180, 80), 1.0f, 32), true, true);
    const int redM = st.mat(radialGlow(rgb(255, 80, 60), rgb(255, 0, 0), 1.2f, 32), true, true);
    const int beamM = st.mat(verticalGlow(rgb(255, 250, 220), rgb(255, 250, 220), 0.5f, 0.0f, 319), true, true);
    const int stormM = st.mat(radialGlow(rgb(200, 200, 255), rgb(80, 60, 160), 0.7f), true, true);
    const int sprayM = st.mat(smoke(rgb(210, 220, 235), 320), true, true);
    const int cloudLight = st.mat(puffCloud(rgb(110, 100, 130), rgb(30, 28, 40), 323), true, false);
    const int whiteM = st.mat(stoneBlocks(rgb(220, 220, 215), rgb(120, 120, 120), 324));
    const float S = BG14_SEA_Y;
    st.part(BG14_SKY, [&](Mesh& m) {
        m.texture = 2;
        m.fixedBrightness = 1.0f;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
    });
    st.part(BG14_SEA, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        m.tile = 120;
        m.ground(-1450, -1450, 1450, 1450, S, 12);
    });
    // The tanker: along z from 250 to 650, centred at x -110.
    const float X = -110.0f, D = -120.0f;
    st.part(BG14_HULL, [&](Mesh& m) {
        m.material = hullM;
        m.tile = 60;
        m.extrude({{X - 40, 260}, {X + 40, 260}, {X + 40, 600}, {X + 20, 650}, {X - 20, 650}, {X - 40, 600}}, S - 20, D, false, false);
        m.texture = int16_t(BG14_OVERWRITE_TEXTURE1 - 2000);
        m.fixedBrightness = 1.0f;
        m.quad({X - 40.5f, D - 30, 270}, {X - 40.5f, D - 30, 590}, {X - 40.5f, D - 5, 590}, {X - 40.5f, D - 5, 270}, {-1, 0, 0});
        m.quad({X + 40.5f, D - 30, 270}, {X + 40.5f, D - 30, 590}, {X + 40.5f, D - 5, 590}, {X + 40.5f, D - 5, 270}, {1, 0, 0});
    });
    st.part(BG14_DECK, [&](Mesh& m) {
        m.material = deckM;
        m.tile = 40;
        m.extrude({{X - 40, 260}, {X + 40, 260}, {X + 40, 600}, {X + 20, 650}, {X - 20, 650}, {X - 40, 600}}, D, D + 2, true, false);
        m.material = steelM;
        for (int k = 0; k < 6; ++k) m.box({X - 30, D + 2, 340 + 40 * float(k)}, {X + 30, D + 10, 350 + 40 * float(k)});
        beam(m, {X - 20, D + 14, 300}, {X - 20, D + 14, 620}, 3, 6);
        beam(m, {X + 20, D + 14, 300}, {X + 20, D + 14, 620}, 3, 6);
    });
    st.part(BG14_BRIDGE, [&](Mesh& m) {
        m.texture = int16_t(BG14_OVERWRITE_TEXTURE2 - 2000);
        m.fixedBrightness = 1.0f;
        m.tile = 40;
        m.box({X - 36, D, 265}, {X + 36, D + 110, 320});
        m.texture = 0;
        m.fixedBrightness = -1.0f;
        m.material = steelM;
        m.box({X - 44, D + 110, 262}, {X + 44, D + 116, 324});
    });
    st.part(BG14_CRANE1, [&](Mesh& m) {
        // On item 1 (the stern mast's top): a turning radar bar.
        m.material = steelM;
        m.prism({0, -20, 0}, 2, 2, 22, 4, false, false);
        m.box({-22, 2, -3}, {22, 8, 3});
    });
    st.part(BG14_RADAR, [&](Mesh& m) {
        // On item 2 (mid-ship): a crane jib.
        m.material = deckM;
        m.prism({0, -75, 0}, 5, 4, 75, 6, false, false);
        beam(m, {0, 0, 0}, {30, 25, -40}, 3, 4);
        beam(m, {30, 25, -40}, {30, -30, -40}, 0.7f, 3, false);
    });
    st.part(BG14_CRANE2, [&](Mesh& m) {
        // On item 3 (the bow): a tall crane.
        m.material = deckM;
        m.prism({0, -168, 0}, 6, 5, 168, 6, false, false);
        beam(m, {0, 0, 0}, {60, -20, 30}, 3.5f, 4);
        beam(m, {60, -20, 30}, {60, -80, 30}, 0.7f, 3, false);
    });
    st.part(BG14_FUNNEL, [&](Mesh& m) {
        m.material = deckM;
        m.prism({X, D + 116, 300}, 14, 12, 50, 10, false, true);
        m.material = steelM;
        m.prism({X, D + 150, 300}, 14.5f, 14.5f, 8, 10, false, false);
    });
    st.part(BG14_SHIP_LIGHTS, [&](Mesh& m) {
        m.material = lightM;
        for (int k = 0; k < 10; ++k) glowQuad(m, {X - 42, D + 10, 280 + 36 * float(k)}, 10, 10, {-1, 0, 0});
        m.material = redM;
        glowQuad(m, {X - 42, D + 60, 640}, 14, 14, {-1, 0, 0});
        glowQuad(m, {-71, 20, 559}, 12, 12, {0, 0, -1});
    });
    st.part(BG14_LIGHTHOUSE, [&](Mesh& m) {
        m.material = rockM;
        rockBlob(m, {420, S, 760}, {110, 50, 90}, 325);
        m.material = whiteM;
        m.tile = 30;
        m.prism({420, S + 30, 760}, 22, 15, 220, 10, false, false);
        m.texture = 4;
        m.fixedBrightness = 1.0f;
        m.prism({420, S + 250, 760}, 16, 16, 24, 8, false, false);
        m.texture = 0;
        m.fixedBrightness = -1.0f;
        m.material = redM;
        m.prism({420, S + 274, 760}, 20, 0.0f, 20, 8, true, false);
    });
    st.part(BG14_BEAM, [&](Mesh& m) {
        m.texture = 3;
        m.fixedBrightness = 1.0f;
        glowQuad(m, {420, S + 262, 760}, 70, 70, {0, 0, -1});
        m.texture = 0;
        m.material = beamM;
        m.twoSided = true;
        m.quadUV({420, S + 256, 760}, {420, S + 268, 760}, {-200, S + 330, 560}, {-200, S + 200, 560}, {0.3f, 0, -1}, {0.5f, 0.99f}, {0.5f, 0.99f}, {1, 0.01f}, {0, 0.01f});
    });
    st.part(BG14_ROCKS, [&](Mesh& m) {
        m.material = rockM;
        for (int i = 0; i < 9; ++i) rockBlob(m, onRing(600 + 500 * hash01(i, 0, 326), 200.0f + float(i) * 18.0f, S), {50, 60, 40}, 327 + i);
    });
    st.part(BG14_BUOYS, [&](Mesh& m) {
        for (int i = 0; i < 6; ++i) {
            const Vec3 b = {-300 + 600 * hash01(i, 0, 328), S, 150 + 400 * hash01(i, 1, 328)};
            m.material = redM;
            m.material = deckM;
            m.prism(b, 6, 3, 16, 6, false, true);
        }
    });
    st.part(BG14_CRESTS, [&](Mesh& m) {
        m.texture = 5;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 30; ++i) {
            const Vec3 c = {-900 + 1800 * hash01(i, 0, 329), S + 6, -100 + 1200 * hash01(i, 1, 329)};
            glowQuad(m, c, 120, 14, {0, 0, -1});
        }
    });
    st.part(BG14_STORM_GLOW, [&](Mesh& m) {
        m.material = stormM;
        glowQuad(m, {-500, 500, 1100}, 700, 500, {0, 0, -1});
    });
    st.part(BG14_FAR_SHIP, [&](Mesh& m) {
        m.material = hullM;
        m.box({500, S - 5, 1150}, {700, S + 30, 1190});
        m.box({650, S + 30, 1150}, {690, S + 70, 1190});
        m.material = lightM;
        glowQuad(m, {600, S + 40, 1148}, 12, 12, {0, 0, -1});
    });
    st.part(BG14_CLIFFS, [&](Mesh& m) {
        for (int i = 0; i < 8; ++i) mountain(m, onRing(1250, 140.0f + float(i) * 12.0f, S), 200, 250 + 200 * hash01(i, 0, 330), 600 + i, rockM, rockM);
    });
    st.part(BG14_SPRAY, [&](Mesh& m) {
        m.material = sprayM;
        crossed(m, {X, S, 655}, 90, 60);
        crossed(m, {-6656.0f / 32.0f, S, 13248.0f / 32.0f}, 60, 40);
    });
    st.part(BG14_MASTS, [&](Mesh& m) {
        m.material = steelM;
        m.prism({-71, D + 116, 559}, 2.5f, 2, 18, 4, false, false);
        m.prism({X, D + 116, 290}, 2.5f, 1.5f, 100, 4, false, false);
        beam(m, {X - 20, D + 200, 290}, {X + 20, D + 200, 290}, 1, 3);
    });
    // The clouds: a bank high ahead, and a low wisp near the arena.
    const int cloudParts[3][2] = {{BG14_CLOUD_A, BG14_CLOUD_A_LOW}, {BG14_CLOUD_B, BG14_CLOUD_B_LOW}, {BG14_CLOUD_C, BG14_CLOUD_C_LOW}};
    for (int c = 0; c < 3; ++c) {
        st.part(cloudParts[c][0], [&](Mesh& m) {
            m.material = cloudLight;
            for (int k = 0; k < 6; ++k)
                glowQuad(m, {-300 + 600 * hash01(c, k, 331), 220 + 160 * hash01(c, k, 332), 500 + 600 * hash01(c, k, 333)}, 420, 200, norm3({0, -0.3f, -1}));
        });
        st.part(cloudParts[c][1], [&](Mesh& m) {
            m.material = cloudLight;
            glowQuad(m, {-100 + 200 * hash01(c, 0, 334), 30, 300}, 300, 60, {0, 0, -1});
        });
    }
    return st.scene(BG14_TEXTURE_NUM);
}

Canvas bg14Extra(int id, bool& alpha) {
    alpha = false;
    if (id == BG14_OVERWRITE_FRAME1) return shipPaint(true, false);
    if (id == BG14_OVERWRITE_FRAME2) return shipPaint(true, true);
    return Canvas(8, 8, rgb(64, 64, 64));
}

// ==== bg15: the rift ==============================================================================

const std::vector<bool> kBg15Alpha = {false, true, false, false, true, false, false};

Canvas bg15Frame(int target, int f, int n) {
    const float phase = 2 * kPi * float(f) / float(std::max(n, 1));
    const float t = float(f) / float(std::max(n - 1, 1));
    switch (target) {
    case 1: return vortex(rgb(255, 240, 255), rgb(120, 40, 255), 341, phase);
    case 2: return grid(rgb(10, 5, 30), rgb(180, 100, 255), 4, 0.5f + 0.5f * std::sin(phase));
    case 3: return runes(rgb(40, 35, 60), rgb(190, 120, 255), 342, t);
    case 4: return radialGlow(rgb(255, 255, 255), scaleRgb(rgb(170, 90, 255), 0.6f + 0.4f * t), 1.0f);
    case 5: {
        SkyStyle s{rgb(80, 20, 120), rgb(30, 10, 60), rgb(2, 2, 10)};
        s.clouds = 0.6f;
        s.cloud = rgb(140, 60, 200);
        s.aurora = 0.6f;
        s.auroraColour = rgb(255, 100, 220);
        s.seed = 343;
        return sky(s, 128, 64, phase);
    }
    case 6: return crystal(rgb(30, 10, 90), rgb(120, 220, 255), 344, t);
    }
    return Canvas(8, 8, rgb(64, 64, 64));
}

Scene bg15Scene() {
    Stage st(BG15_PART_NUM, 7, {-0.3f, 0.84f, -0.43f}, 0.45f, 0.55f);
    placeAnimated(st, st15TaTable, bg15Frame, kBg15Alpha);
    st.bank.place(BG15_ENV_TEXTURE - 2000, mirrorMap(rgb(170, 120, 255), rgb(40, 10, 80), rgb(255, 240, 255)), false);
    const int stoneM = st.mat(runes(rgb(60, 55, 80), rgb(150, 100, 220), 345, 0.2f));
    const int darkM = st.mat(rock(rgb(15, 10, 25), rgb(60, 45, 90), 346, 0.3f));
    const int arcM = st.mat(verticalGlow(rgb(200, 150, 255), rgb(255, 255, 255), 0.8f, 0.8f, 347), true, true);
    const int metalM = st.mat(metal(rgb(90, 80, 130), 348, true));
    st.part(BG15_SKY, [&](Mesh& m) {
        m.texture = 5;
        m.fixedBrightness = 1.0f;
        m.skyDome({0, 0, 0}, 1450, -90, 90, 24, 10, 4);
    });
    st.part(BG15_PLATFORM, [&](Mesh& m) {
        m.texture = 2;
        m.fixedBrightness = 1.0f;
        m.tile = 60;
        m.disc({0, -150, 0}, 0, 260, 6);
        m.texture = 0;
        m.fixedBrightness = -1.0f;
        m.material = darkM;
        m.prism({0, -420, 0}, 0.0f, 260, 270, 6, false, false);
    });
    st.part(BG15_MONOLITHS, [&](Mesh& m) {
        m.tile = 40;
        for (int k = 0; k < 8; ++k) {
            const Vec3 c = onRing(420, float(k) * 45.0f, 0);
            m.texture = 3;
            m.fixedBrightness = 1.0f;
            m.boxTurned(add3(c, {0, 40 * hash01(k, 0, 349), 0}), {22, 110, 10}, -float(k) * 45.0f + 90.0f);
        }
    });
    st.part(BG15_RING, [&](Mesh& m) {
        m.material = metalM;
        m.ringBand({0, 0, 0}, 650, 20, 48);
        m.ringBand({0, 0, 0}, 700, 8, 48);
    });
    st.part(BG15_SHARDS, [&](Mesh& m) {
        m.texture = 6;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 20; ++i) {
            const Vec3 c = {-900 + 1800 * hash01(i, 0, 350), -300 + 700 * hash01(i, 1, 350), -200 + 1200 * hash01(i, 2, 350)};
            if (std::fabs(c[0]) < 200 && std::fabs(c[1]) < 200 && std::fabs(c[2]) < 300) continue;
            crag(m, c, 15 + 20 * hash01(i, 3, 350), 60 + 80 * hash01(i, 4, 350), 700 + i);
        }
    });
    st.part(BG15_STAIRS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        for (int k = 0; k < 12; ++k) m.box({-40 + 30 * float(k), -150 + 25 * float(k), 300 + 30 * float(k)}, {40 + 30 * float(k), -140 + 25 * float(k), 330 + 30 * float(k)});
    });
    st.part(BG15_PRISMS, [&](Mesh& m) {
        m.texture = 6;
        m.fixedBrightness = 1.0f;
        for (int k = 0; k < 6; ++k) {
            const Vec3 c = onRing(560, float(k) * 60.0f + 30.0f, 120 * std::sin(float(k)));
            m.prism(add3(c, {0, -40, 0}), 0.0f, 30, 40, 3, false, false);
            m.prism(c, 30, 0.0f, 40, 3, false, false);
        }
    });
    st.part(BG15_VORTEX, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        glowQuad(m, {0, 200, 1100}, 900, 900, {0, 0, -1});
    });
    st.part(BG15_ARCS, [&](Mesh& m) {
        m.material = arcM;
        for (int k = 0; k < 8; ++k) {
            const Vec3 a = onRing(420, float(k) * 45.0f, 150), b = onRing(420, float(k + 1) * 45.0f, 150);
            const Vec3 mid = add3(scale3(add3(a, b), 0.5f), {0, 60, 0});
            glowQuad(m, mid, 330, 20, norm3(scale3(mid, -1)));
        }
    });
    st.part(BG15_FLOATERS, [&](Mesh& m) {
        m.material = darkM;
        for (int i = 0; i < 12; ++i) rockBlob(m, onRing(800 + 300 * hash01(i, 0, 351), float(i) * 30.0f, -200 + 500 * hash01(i, 1, 351)), {50, 40, 50}, 720 + i);
    });
    st.part(BG15_PILLARS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        for (int i = 0; i < 6; ++i) m.prism(onRing(900, float(i) * 60.0f + 15.0f, -600), 40, 30, 900, 6, false, true);
    });
    st.part(BG15_GRID, [&](Mesh& m) {
        m.texture = 2;
        m.fixedBrightness = 1.0f;
        m.tile = 100;
        m.ground(-1300, -1300, 1300, 1300, -700, 6);
    });
    st.part(BG15_ORB, [&](Mesh& m) {
        m.material = metalM;
        m.sphere({0, 180, 520}, 70, 16, 8);
    });
    st.part(BG15_HALO, [&](Mesh& m) {
        m.texture = 4;
        m.fixedBrightness = 1.0f;
        glowQuad(m, {0, 180, 540}, 260, 260, {0, 0, -1});
    });
    return st.scene();
}

// ==== bg16: the sunken city ===========================================================================

const std::vector<bool> kBg16Alpha = {false, false};

Canvas bg16Frame(int, int f, int n) {
    return caustics(rgb(150, 150, 120), rgb(230, 255, 240), 361, 2 * kPi * float(f) / float(std::max(n, 1)) * 2.0f);
}

Scene bg16Scene() {
    Stage st(BG16_PART_NUM, 1, {0.52f, 0.7f, -0.5f}, 0.45f, 0.55f);
    placeAnimated(st, st16TaTable, bg16Frame, kBg16Alpha);
    SkyStyle skyStyle{rgb(0, 40, 50), rgb(0, 90, 100), rgb(120, 220, 210)};
    skyStyle.clouds = 0.3f;
    skyStyle.cloud = rgb(150, 240, 230);
    skyStyle.seed = 362;
    const int skyM = st.mat(sky(skyStyle, 256, 128), false, true);
    const int stoneM = st.mat(stoneBlocks(rgb(110, 130, 120), rgb(50, 65, 60), 363));
    const int marbleM = st.mat(marble(rgb(170, 190, 180), rgb(90, 110, 100), 364));
    const int kelpM = st.mat(rock(rgb(20, 70, 30), rgb(80, 150, 60), 365, 0.0f));
    const Rgba coralCol[3] = {rgb(255, 110, 90), rgb(255, 180, 60), rgb(200, 80, 200)};
    int coralM[3];
    for (int i = 0; i < 3; ++i) coralM[i] = st.mat(rock(scaleRgb(coralCol[i], 0.5f), coralCol[i], 366 + i, 0.0f));
    const int shaftM = st.mat(verticalGlow(rgb(150, 255, 240), rgb(220, 255, 250), 0.0f, 0.45f, 369), true, true);
    const int rockM = st.mat(rock(rgb(30, 45, 45), rgb(90, 110, 100), 370, 0.3f));
    const int woodM = st.mat(planks(rgb(70, 60, 45), 371));
    const int bubbleM = st.mat(radialGlow(rgb(230, 255, 255), rgb(120, 220, 230), 3.0f, 32), true, true);
    const int fishM = st.mat(metal(rgb(200, 210, 230), 372, false));
    const int rayM = st.mat(rock(rgb(30, 40, 60), rgb(70, 90, 120), 373, 0.0f));
    const int glowM = st.mat(radialGlow(rgb(150, 255, 220), rgb(0, 150, 200), 0.8f), true, true);
    const int ironM = st.mat(rust(374));
    const int clayM = st.mat(rock(rgb(120, 60, 30), rgb(200, 120, 70), 375, 0.0f));
    const int ventM = st.mat(smoke(rgb(180, 230, 230), 376), true, true);
    const int surfaceM = st.mat(water(rgb(70, 180, 180), rgb(210, 255, 250), 502), false, true);
    const int hullM = st.mat(metal(rgb(40, 50, 55), 503, true));
    // The seabed lies deep (9600 below the arena's middle): the second opening
    // fight's camera skims it toward the temple from below the arena's floor.
    const float G = -300.0f;
    st.part(BG16_SKY, [&](Mesh& m) {
        m.material = skyM;
        m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
        // The surface far above, bright, seen from below, and a ship's dark hull
        // lying on it where the second opening fight's first shot looks up.
        constexpr float kSurface = 700.0f;
        m.material = surfaceM;
        m.tile = 420;
        for (int i = 0; i < 10; ++i)
            for (int k = 0; k < 10; ++k) {
                const float x0 = -1250 + 250 * float(i), z0 = -1250 + 250 * float(k);
                m.quad({x0, kSurface, z0}, {x0 + 250, kSurface, z0}, {x0 + 250, kSurface, z0 + 250}, {x0, kSurface, z0 + 250},
                       {0, -1, 0});
            }
        m.material = hullM;
        m.tile = 40;
        m.boxTurned({-410, kSurface - 16, 1000}, {120, 16, 30}, 15);                                // the hull
        m.boxTurned(add3({-410, kSurface - 12, 1000}, turnY({-140, 0, 0}, 15)), {20, 12, 18}, 15);  // the bow
        m.boxTurned(add3({-410, kSurface - 8, 1000}, turnY({-168, 0, 0}, 15)), {10, 8, 9}, 15);
        m.boxTurned({-410, kSurface - 38, 1000}, {105, 6, 8}, 15);                                  // the keel
    });
    st.part(BG16_SEABED, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        m.tile = 90;
        m.ground(-1400, -1400, 1400, 1400, G, 12, [](float x, float z) {
            const float d = std::sqrt(x * x + z * z);
            return d > 500 ? (d - 500) * 0.12f * fractalNoise(x / 250, z / 250, 2, 13) : 0.0f;
        });
    });
    st.part(BG16_TEMPLE, [&](Mesh& m) {
        m.material = marbleM;
        m.tile = 40;
        m.box({-150, G, 420}, {150, G + 20, 560});
        for (int k = 0; k < 6; ++k) column(m, {-125.0f + 50.0f * float(k), G + 20, 440}, 9, 110, marbleM);
        m.material = marbleM;
        m.box({-150, G + 130, 430}, {150, G + 145, 560});
        m.prism({0, G + 145, 495}, 170, 0.0f, 55, 4, false, false, 45);
    });
    st.part(BG16_DOME, [&](Mesh& m) {
        m.material = marbleM;
        m.sphere({-450, G, 700}, 150, 14, 6, 0.0f);
        m.material = stoneM;
        m.prism({-450, G, 700}, 155, 155, 30, 14, false, false);
    });
    st.part(BG16_COLUMNS, [&](Mesh& m) {
        for (int i = 0; i < 10; ++i) {
            const Vec3 b = {-500 + 1000 * hash01(i, 0, 377), G, 100 + 500 * hash01(i, 1, 377)};
            if (std::fabs(b[0]) < 180 && b[2] < 380) continue;
            column(m, b, 10, 60 + 100 * hash01(i, 2, 377), stoneM);
        }
    });
    st.part(BG16_ARCHES, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        arch(m, 250, 400, G, 80, 380, 25, 30);
        arch(m, -420, -300, G, 60, 250, 20, 30);
        // The city's great gate, far before the arena (beyond the fight camera's
        // reach and behind the second opening fight's fly-overs, which end some
        // 375 before the middle), on its foundations: what the logo lands before
        // at the end of that fight.
        m.box({-220, G, -460}, {220, G + 20, -400});
        arch(m, -150, 150, G + 20, 150, -430, 40, 50);
    });
    auto kelp = [&](Mesh& m, int seed) {
        m.material = kelpM;
        m.twoSided = true;
        for (int i = 0; i < 10; ++i) {
            const Vec3 b = {-700 + 1400 * hash01(i, 0, seed), G, -100 + 900 * hash01(i, 1, seed)};
            if (std::fabs(b[0]) < 150 && b[2] < 200) continue;
            float x = b[0], z = b[2];
            for (int k = 0; k < 6; ++k) {
                const float y0 = G + 30.0f * float(k), y1 = y0 + 30.0f;
                const float x1 = x + 6 * std::sin(float(k + i)), z1 = z + 4 * std::cos(float(k * 2 + i));
                m.quad({x - 5, y0, z}, {x + 5, y0, z}, {x1 + 5, y1, z1}, {x1 - 5, y1, z1}, {0, 0, -1});
                x = x1;
                z = z1;
            }
        }
        m.twoSided = false;
    };
    st.part(BG16_KELP1, [&](Mesh& m) { kelp(m, 378); });
    st.part(BG16_KELP2, [&](Mesh& m) { kelp(m, 379); });
    st.part(BG16_KELP3, [&](Mesh& m) { kelp(m, 380); });
    auto coral = [&](Mesh& m, int seed) {
        for (int i = 0; i < 12; ++i) {
            const Vec3 b = {-600 + 1200 * hash01(i, 0, seed), G, -50 + 700 * hash01(i, 1, seed)};
            m.material = coralM[i % 3];
            for (int k = 0; k < 4; ++k) beam(m, b, add3(b, {15 * (hash01(i, k, seed + 1) - 0.5f), 20 + 20 * hash01(i, k, seed + 2), 15 * (hash01(i, k, seed + 3) - 0.5f)}), 3, 4);
            rockBlob(m, add3(b, {0, 4, 0}), {10, 6, 10}, seed + i, 6, 3);
        }
    };
    st.part(BG16_CORAL1, [&](Mesh& m) { coral(m, 381); });
    st.part(BG16_CORAL2, [&](Mesh& m) { coral(m, 385); });
    st.part(BG16_SHAFTS, [&](Mesh& m) {
        m.material = shaftM;
        for (int i = 0; i < 8; ++i) {
            const Vec3 c = {-600 + 1200 * hash01(i, 0, 389), 100, 200 + 700 * hash01(i, 1, 389)};
            glowQuad(m, c, 60, 700, norm3({0.3f, 0, -1}));
        }
    });
    // The city's colossus, a robed figure raising a trident, stands beside the
    // arena on the fight's right (-x), from the seabed to above the arena's
    // middle: the second opening fight's camera rises along it.
    st.part(BG16_STATUE, [&](Mesh& m) {
        m.material = marbleM;
        m.tile = 30;
        const Vec3 b = {-135, G, 20};
        m.box(add3(b, {-45, 0, -45}), add3(b, {45, 40, 45}));
        m.prism(add3(b, {0, 40, 0}), 40, 26, 230, 10, false, false);  // the robe
        m.box(add3(b, {-44, 262, -16}), add3(b, {44, 280, 16}));      // the shoulders
        m.prism(add3(b, {0, 280, 0}), 11, 10, 12, 8, false, false);    // the neck
        m.sphere(add3(b, {0, 306, 0}), 22, 10, 6);                    // the head
        beam(m, add3(b, {40, 272, 0}), add3(b, {30, 180, -20}), 8, 6);  // the arm at its side
        beam(m, add3(b, {-40, 272, 0}), add3(b, {-60, 350, -6}), 8, 6); // the arm raised
        m.material = ironM;
        beam(m, add3(b, {-64, 230, -6}), add3(b, {-64, 420, -6}), 4, 6);  // the trident's shaft
        for (int k = -1; k <= 1; ++k) beam(m, add3(b, {-64 + 14.0f * float(k), 400, -6}), add3(b, {-64 + 16.0f * float(k), 445, -6}), 3, 4);
        beam(m, add3(b, {-80, 400, -6}), add3(b, {-48, 400, -6}), 3, 4);
    });
    st.part(BG16_WRECK, [&](Mesh& m) {
        m.material = woodM;
        m.tile = 30;
        m.boxTurned({600, G + 25, 250}, {40, 30, 140}, 35);
        m.prism({580, G + 50, 230}, 4, 3, 160, 5, false, false);
    });
    st.part(BG16_ROCKS, [&](Mesh& m) {
        m.material = rockM;
        for (int i = 0; i < 14; ++i) rockBlob(m, onRing(700 + 500 * hash01(i, 0, 390), float(i) * 26.0f, G), {70, 50, 60}, 740 + i);
    });
    st.part(BG16_BUBBLES, [&](Mesh& m) {
        m.material = bubbleM;
        specks(m, {-600, G, 100}, {600, 300, 900}, 80, 4, 391);
    });
    st.part(BG16_TOWERS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        for (int i = 0; i < 6; ++i) {
            const Vec3 b = onRing(900 + 200 * hash01(i, 0, 392), 30.0f + float(i) * 25.0f, G);
            m.prism(b, 40, 32, 200 + 200 * hash01(i, 1, 392), 8, false, true);
        }
    });
    st.part(BG16_STAIRS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 30;
        for (int k = 0; k < 6; ++k) m.box({-80, G, 380 + 7 * float(k)}, {80, G + 4 + 3 * float(k), 388 + 7 * float(k)});
    });
    st.part(BG16_WALLS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        for (int i = 0; i < 12; ++i) {
            const float a = 180.0f + float(i) * 15.0f;
            const Vec3 c = onRing(650, a, G);
            m.boxTurned(add3(c, {0, 30 + 20 * hash01(i, 0, 393), 0}), {45, 30 + 20 * hash01(i, 0, 393), 10}, -a + 90);
        }
    });
    st.part(BG16_FISH, [&](Mesh& m) {
        m.material = fishM;
        m.twoSided = true;
        for (int i = 0; i < 40; ++i) {
            const Vec3 c = {-200 + 400 * hash01(i, 0, 394), 50 + 150 * hash01(i, 1, 394), 300 + 300 * hash01(i, 2, 394)};
            m.tri(c, add3(c, {8, 2, 0}), add3(c, {8, -2, 0}), {0, 0, -1});
            m.tri(add3(c, {8, 0, 0}), add3(c, {11, 2, 0}), add3(c, {11, -2, 0}), {0, 0, -1});
        }
    });
    st.part(BG16_RAYS, [&](Mesh& m) {
        m.material = rayM;
        m.twoSided = true;
        for (int i = 0; i < 3; ++i) {
            const Vec3 c = {-400 + 400 * float(i), 150 + 60 * float(i), 700 - 100 * float(i)};
            m.quad(c, add3(c, {40, 3, 20}), add3(c, {0, 2, 50}), add3(c, {-40, 3, 20}), {0, 1, 0});
            m.tri(add3(c, {0, 2, 50}), add3(c, {2, 2, 90}), add3(c, {-2, 2, 90}), {0, 1, 0});
        }
    });
    st.part(BG16_SHELLS, [&](Mesh& m) {
        m.material = coralM[1];
        for (int i = 0; i < 16; ++i) rockBlob(m, {-500 + 1000 * hash01(i, 0, 395), G + 2, -100 + 600 * hash01(i, 1, 395)}, {6, 3, 5}, 760 + i, 6, 3);
    });
    st.part(BG16_ANCHOR, [&](Mesh& m) {
        m.material = ironM;
        const Vec3 b = {-250, G, 150};
        beam(m, add3(b, {0, 0, 0}), add3(b, {0, 60, 0}), 3, 5);
        beam(m, add3(b, {-25, 10, 0}), add3(b, {25, 10, 0}), 3, 5);
        m.ringBand(add3(b, {0, 66, 0}), 6, 2, 10, true);
    });
    st.part(BG16_AMPHORAE, [&](Mesh& m) {
        m.material = clayM;
        for (int i = 0; i < 8; ++i) {
            const Vec3 b = {-200 + 400 * hash01(i, 0, 396), G, 330 + 60 * hash01(i, 1, 396)};
            m.prism(b, 4, 8, 10, 8, true, false);
            m.prism(add3(b, {0, 10, 0}), 8, 3, 12, 8, false, true);
        }
    });
    st.part(BG16_TRENCH, [&](Mesh& m) {
        m.material = rockM;
        m.box({-1400, G - 150, -420}, {1400, G - 2, -380});
    });
    st.part(BG16_GLOW, [&](Mesh& m) {
        m.material = glowM;
        for (int i = 0; i < 12; ++i) glowQuad(m, {-600 + 1200 * hash01(i, 0, 397), G + 15, 0 + 800 * hash01(i, 1, 397)}, 50, 50, {0, 0, -1});
    });
    st.part(BG16_VENTS, [&](Mesh& m) {
        m.material = rockM;
        m.prism({-600, G, 450}, 30, 10, 50, 7, false, false);
        m.material = ventM;
        crossed(m, {-600, G + 50, 450}, 60, 250);
    });
    st.part(BG16_ROOTS, [&](Mesh& m) {
        m.material = woodM;
        for (int i = 0; i < 10; ++i) {
            const Vec3 a = onRing(500 + 200 * hash01(i, 0, 398), 200.0f + float(i) * 14.0f, G);
            beam(m, a, add3(a, {20 * (hash01(i, 1, 398) - 0.5f), 60 + 40 * hash01(i, 2, 398), 10}), 4, 5);
        }
    });
    st.part(BG16_FAR_RUINS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 60;
        for (int i = 0; i < 16; ++i) {
            const Vec3 c = onRing(1250, float(i) * 22.5f, G);
            building(m, c[0], c[2], G, 120, 100, 120 + 200 * hash01(i, 0, 399), stoneM, stoneM);
        }
    });
    return st.scene();
}

// ==== the table of stages ===========================================================================

const StageDef kStages[] = {
    {"bg2.bin", bg2Scene, bg2Frame, "bg2tx.bin", st2TaTable, nullptr, 0, &kBg2Alpha},
    {"bg3.bin", bg3Scene, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    {"bg5.bin", bg5Scene, bg5Frame, "bg5tx.bin", st5TaTable, nullptr, 0, &kBg5Alpha},
    {"bg6.bin", bg6Scene, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    {"bg7.bin", bg7Scene, bg7Frame, "bg7tx.bin", st7TaTable, nullptr, 0, &kBg7Alpha},
    {"bg8.bin", bg8Scene, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    {"bg9.bin", bg9Scene, bg9Frame, "bg9tx.bin", st9TaTable, nullptr, 0, &kBg9Alpha},
    {"bg10.bin", bg10Scene, bg10Frame, "bg10tx.bin", st10TaTable, nullptr, 0, &kBg10Alpha},
    {"bg12.bin", bg12Scene, bg12Frame, "bg12tx.bin", st12TaTable, nullptr, 0, &kBg12Alpha},
    {"bg13.bin", bg13Scene, bg13Frame, "bg13tx.bin", st13TaTable, nullptr, 0, &kBg13Alpha},
    {"bg14.bin", bg14Scene, bg14Frame, "bg14tx.bin", st14TaTable, bg14Extra, BG14_OVERWRITE_FRAME2 - 2000, &kBg14Alpha},
    {"bg15.bin", bg15Scene, bg15Frame, "bg15tx.bin", st15TaTable, nullptr, 0, &kBg15Alpha},
    {"bg16.bin", bg16Scene, bg16Frame, "bg16tx.bin", st16TaTable, nullptr, 0, &kBg16Alpha},
};

const StageDef* defOf(const std::string& name, bool texAnim) {
    for (const StageDef& d : kStages)
        if (name == (texAnim ? (d.texAnimFile ? d.texAnimFile : "") : d.file)) return &d;
    return nullptr;
}

}  // namespace

Scene stageScene(const std::string& fileName) {
    const StageDef* d = defOf(fileName, false);
    return d ? d->scene() : Scene{};
}

std::vector<SceneTexture> stageTexAnimFrames(const std::string& fileName) {
    const StageDef* d = defOf(fileName, true);
    if (!d || !d->scripts) return {};
    // Each frame id the scripts name, painted for its script's target.
    std::vector<SceneTexture> frames;
    std::vector<int> target(4096, 0), index(4096, 0), count(4096, 0);
    int last = d->frameMinimum;
    for (int k = 0; d->scripts[k]; ++k) {
        const std::vector<int> ids = scriptFrames(d->scripts[k]);
        for (size_t i = 0; i < ids.size(); ++i) {
            const int id = ids[i] - 2000;
            if (id <= 0 || id >= 4096) continue;
            target[size_t(id)] = d->scripts[k][0].value - 2000;
            index[size_t(id)] = int(i);
            count[size_t(id)] = int(ids.size());
            last = std::max(last, id);
        }
    }
    for (int id = 1; id <= last; ++id) {
        bool alpha = false;
        if (target[size_t(id)] > 0) {
            const int t = target[size_t(id)];
            const Canvas c = d->frame(t, index[size_t(id)], count[size_t(id)]);
            // The format follows the texture the frame is copied over.
            alpha = d->animAlpha && size_t(t) < d->animAlpha->size() && (*d->animAlpha)[size_t(t)];
            frames.push_back(toTexture(c, alpha));
        } else if (d->extraFrame) {
            const Canvas c = d->extraFrame(id + 2000, alpha);
            frames.push_back(toTexture(c, alpha));
        } else {
            frames.push_back(toTexture(Canvas(8, 8, rgb(64, 64, 64)), false));
        }
    }
    return frames;
}

std::vector<std::string> stageFileNames() {
    std::vector<std::string> out;
    for (const StageDef& d : kStages) {
        out.emplace_back(d.file);
        if (d.texAnimFile) out.emplace_back(d.texAnimFile);
    }
    return out;
}

bool writeStageContent(const std::string& dataDir, std::string& err) {
    const BinFolder bin(dataDir);
    if (!bin.make(err)) return false;
    for (const StageDef& d : kStages) {
        if (!bin.save(d.file, writeScene(d.scene(), Compression::Whole), err)) return false;
        if (d.texAnimFile &&
            !bin.save(d.texAnimFile, writeMultiTexture(stageTexAnimFrames(d.texAnimFile), Compression::Whole), err))
            return false;
    }
    return true;
}

}  // namespace content
