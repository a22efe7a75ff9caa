// Solen's effect models: faceted, translucent ice, shaded by the painted light.
#include "content/models/SolenModels.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/MeshKit.h"
#include "content/StagePaint.h"

namespace content {

namespace {


using paint::mix;

// Clear ice: pale cyan, streaks of refraction along the grain, bright cracks,
// milky at the edges of the picture; mostly see-through.
Canvas icePicture(int seed, float milk) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 64.0f, v = float(y) / 64.0f;
            const float grain = tiledNoise(u * 2.0f, v * 14.0f, 8, 3, seed);
            const float cells = tiledNoise(u * 6.0f, v * 6.0f, 8, 2, seed + 7);
            const float crack = std::pow(std::clamp(1.0f - std::fabs(cells - 0.5f) * 14.0f, 0.0f, 1.0f), 2.0f);
            const float k = std::clamp(0.3f + 0.5f * grain + 0.6f * crack + milk * 0.3f, 0.0f, 1.0f);
            Rgba p = mix(Rgba{110, 185, 245, 255}, Rgba{240, 252, 255, 255}, k);
            p.a = uint8_t(std::clamp(165.0f + 60.0f * grain + 90.0f * crack + 40.0f * milk, 0.0f, 255.0f));
            c.put(x, y, p);
        }
    return c;
}

// Frost: white crystals over blue, denser than clear ice.
Canvas frostPicture(int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 64.0f, v = float(y) / 64.0f;
            const float n = tiledNoise(u * 8.0f, v * 8.0f, 8, 4, seed);
            const float sparkle = hash01(x, y, seed) > 0.93f ? 1.0f : 0.0f;
            Rgba p = mix(Rgba{120, 180, 240, 255}, Rgba{250, 253, 255, 255}, std::clamp(n * 1.3f + sparkle, 0.0f, 1.0f));
            p.a = uint8_t(std::clamp(150.0f + 100.0f * n + 80.0f * sparkle, 0.0f, 255.0f));
            c.put(x, y, p);
        }
    return c;
}

// A face of the prison's block, the picture spanning the face: pale clear
// ice, brightest toward its upper left where the light strikes it, a white
// edge all round with a line of deep blue inside it, a streak of light across
// and frost climbing from the foot; opaque, so that drawn half-transparent it
// still lights a dark stage.
Canvas iceFacePicture(int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (float(x) + 0.5f) / 64.0f, v = (float(y) + 0.5f) / 64.0f;  // v 0 the top
            const float border = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
            const float grain = tiledNoise(u * 2.0f, v * 10.0f, 8, 3, seed);
            const float frost = std::clamp((tiledNoise(u * 6.0f, v * 6.0f, 8, 4, seed + 5) - 0.45f) * 3.0f +
                                               (v - 0.6f) * 1.5f, 0.0f, 1.0f);
            const float streak = std::exp(-std::pow((u + v - 0.75f) * 7.0f, 2.0f));
            Rgba p = mix(Rgba{185, 222, 255, 255}, Rgba{235, 247, 255, 255}, std::clamp(0.8f - 0.5f * (u + v) + 0.4f * grain, 0.0f, 1.0f));
            p = mix(p, Rgba{250, 253, 255, 255}, std::clamp(0.8f * frost + 0.7f * streak, 0.0f, 1.0f));
            if (border < 0.1f) p = mix(Rgba{45, 100, 200, 255}, p, std::clamp((border - 0.07f) / 0.03f, 0.0f, 1.0f));
            if (border < 0.06f) p = Rgba{255, 255, 255, 255};
            p.a = 255;
            c.put(x, y, p);
        }
    return c;
}

// Light ice for the prison's crystals: pale blue to white along the grain, opaque.
Canvas lightIcePicture(int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 64.0f, v = float(y) / 64.0f;
            const float grain = tiledNoise(u * 2.0f, v * 14.0f, 8, 3, seed);
            Rgba p = mix(Rgba{175, 215, 255, 255}, Rgba{250, 253, 255, 255}, std::clamp(0.2f + grain, 0.0f, 1.0f));
            c.put(x, y, p);
        }
    return c;
}

// Two unit vectors across an axis.
void across(const Vec3& axis, Vec3& s, Vec3& t) {
    const Vec3 helper = std::fabs(axis[1]) < 0.9f ? v3(0, 1, 0) : v3(1, 0, 0);
    s = norm3(cross3(axis, helper));
    t = norm3(cross3(axis, s));
}

// A faceted crystal from a to b: n sides, radius r at its shoulders (the
// fraction `shoulder` of the length from each end), pointed at both ends (a
// blunt end when `bluntA`).
void crystal(Mesh& m, const Vec3& a, const Vec3& b, float r, int n, float shoulder = 0.22f, bool bluntA = false,
             float twist = 0.0f) {
    const Vec3 d = sub3(b, a);
    const Vec3 axis = norm3(d);
    Vec3 s, t;
    across(axis, s, t);
    const Vec3 p0 = add3(a, scale3(d, shoulder)), p1 = add3(a, scale3(d, 1.0f - shoulder));
    auto ring = [&](const Vec3& c, int i, float rr, float extra) {
        const float ang = (float(i) + extra) * 2.0f * kPi / float(n);
        return add3(c, add3(scale3(s, rr * std::cos(ang)), scale3(t, rr * std::sin(ang))));
    };
    for (int i = 0; i < n; ++i) {
        const Vec3 q0 = ring(p0, i, r, 0.0f), q1 = ring(p0, i + 1, r, 0.0f);
        const Vec3 w0 = ring(p1, i, r * 0.92f, twist), w1 = ring(p1, i + 1, r * 0.92f, twist);
        const Vec3 mid = scale3(add3(add3(q0, q1), add3(w0, w1)), 0.25f);
        const Vec3 out = sub3(mid, add3(a, scale3(d, 0.5f)));
        m.quad(q0, q1, w1, w0, out);
        if (bluntA) {
            const Vec3 c0 = ring(a, i, r * 0.7f, 0.0f), c1 = ring(a, i + 1, r * 0.7f, 0.0f);
            m.quad(c0, c1, q1, q0, sub3(scale3(add3(c0, q1), 0.5f), add3(a, scale3(d, 0.5f))));
            m.tri(a, c1, c0, scale3(axis, -1.0f));
        } else {
            m.tri(a, q1, q0, sub3(scale3(add3(add3(a, q0), q1), 1.0f / 3.0f), add3(a, scale3(d, 0.5f))));
        }
        m.tri(b, w0, w1, sub3(scale3(add3(add3(b, w0), w1), 1.0f / 3.0f), add3(a, scale3(d, 0.5f))));
    }
}

// A faceted tube along +x from x0 to x1 whose radius runs r0 to r1 (an n-gon
// section), capped at both ends.
void tube(Mesh& m, float x0, float x1, float r0, float r1, int n, float yScale = 1.0f) {
    auto at = [&](float x, float r, int i) {
        const float a = (float(i) + 0.5f) * 2.0f * kPi / float(n);
        return v3(x, r * yScale * std::sin(a), r * std::cos(a));
    };
    for (int i = 0; i < n; ++i) {
        const Vec3 a = at(x0, r0, i), b = at(x0, r0, i + 1), c = at(x1, r1, i + 1), d = at(x1, r1, i);
        const float am = (float(i) + 1.0f) * 2.0f * kPi / float(n);
        m.quad(a, b, c, d, v3(0, std::sin(am), std::cos(am)));
        if (r0 > 0.0f) m.tri(v3(x0, 0, 0), b, a, v3(-1, 0, 0));
        if (r1 > 0.0f) m.tri(v3(x1, 0, 0), d, c, v3(1, 0, 0));
    }
}

// A smooth body of revolution along -x from x0 (its butt) to x1 (its point):
// n sides and `rings` steps, its radius at fraction t of the way `radiusAt`(t),
// a little flattened across y by `yScale`; enough sides that its light runs
// round it in soft steps rather than in facets.
void lathe(Mesh& m, float x0, float x1, int n, int rings, const std::function<float(float)>& radiusAt,
           float yScale = 1.0f) {
    auto at = [&](int j, int i) {
        const float t = float(j) / float(rings);
        const float a = (float(i) + 0.5f * float(j & 1)) * 2.0f * kPi / float(n);
        const float r = radiusAt(t);
        return v3(x0 + (x1 - x0) * t, r * yScale * std::sin(a), r * std::cos(a));
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < n; ++i) {
            const Vec3 a = at(j, i), b = at(j, i + 1), c = at(j + 1, i + 1), d = at(j + 1, i);
            const Vec3 mid = scale3(add3(add3(a, b), add3(c, d)), 0.25f);
            m.quad(a, b, c, d, v3(0, mid[1], mid[2]));
        }
}

}  // namespace

Scene solenModelScene() {
    TextureBank bank;
    PaintLight light;
    light.ambient = 0.7f;
    light.diffuse = 0.45f;
    const int ice = bank.addMaterial({icePicture(201, 0.0f), true, false});
    const int milky = bank.addMaterial({icePicture(202, 1.0f), true, false});
    const int frost = bank.addMaterial({frostPicture(203), true, false});
    const int block = bank.addMaterial({iceFacePicture(204), true, false});
    const int lightIce = bank.addMaterial({lightIcePicture(205), true, false});
    Scene s;
    auto part = [&](int mat, const std::function<void(Mesh&)>& build) {
        Mesh m(&bank, light);
        m.material = mat;
        m.tile = 2.0f;
        build(m);
        s.parts.push_back(m.finish());
    };

    // 1: a frost ring: a thin band in the x-z plane bristling with outward spikes.
    part(frost, [](Mesh& m) {
        m.ringBand({0, 0, 0}, 1.0f, 0.12f, 24);
        for (int i = 0; i < 12; ++i) {
            const float a = (float(i) + 0.5f) * 2.0f * kPi / 12.0f;
            const Vec3 root = v3(std::cos(a), 0, std::sin(a));
            crystal(m, scale3(root, 0.9f), scale3(root, 1.35f + 0.12f * float(i % 3)), 0.07f, 4);
        }
    });
    // 2: a crown of ice spines: long spikes radiating all round a core, longest
    // about the waist, so that the crown reaches about five units out.
    part(ice, [](Mesh& m) {
        crystal(m, {0, -0.9f, 0}, {0, 0.9f, 0}, 0.5f, 6, 0.35f);
        for (int ring = 0; ring < 3; ++ring) {
            const float lat = (float(ring) - 1.0f) * 32.0f * kPi / 180.0f;
            const int count = ring == 1 ? 10 : 7;
            for (int i = 0; i < count; ++i) {
                const float a = (float(i) + 0.5f * float(ring)) * 2.0f * kPi / float(count);
                const Vec3 dir = v3(std::cos(a) * std::cos(lat), std::sin(lat), std::sin(a) * std::cos(lat));
                const float len = ring == 1 ? 5.2f : 3.6f + 0.5f * float(i % 2);
                crystal(m, scale3(dir, 0.3f), scale3(dir, len), ring == 1 ? 0.32f : 0.24f, 5, 0.18f, true);
            }
        }
    });
    // 3: the prison: a block of clear ice round the held fighter (body units,
    // about +-0.95 by +-1.35), six faces a little twisted, each edged white;
    // crystals grow from its rims. Lit nearly evenly, so that every face reads
    // as ice on a dark stage.
    {
        PaintLight clear;
        clear.ambient = 0.95f;
        clear.diffuse = 0.2f;
        Mesh m(&bank, clear);
        m.material = block;
        m.tile = 2.0f;
        constexpr int kFaces = 6;
        constexpr float kFoot = -1.3f, kHead = 1.35f, kTwist = 0.12f;
        const auto corner = [&](int i, float y, float r, float twist) {
            const float a = (float(i) + 0.5f) * 2.0f * kPi / float(kFaces) + twist;
            return v3(r * std::cos(a), y, r * std::sin(a));
        };
        for (int i = 0; i < kFaces; ++i) {
            const Vec3 b0 = corner(i, kFoot, 0.98f, 0.0f), b1 = corner(i + 1, kFoot, 0.98f, 0.0f);
            const Vec3 t0 = corner(i, kHead, 0.92f, kTwist), t1 = corner(i + 1, kHead, 0.92f, kTwist);
            const Vec3 out = scale3(add3(add3(b0, b1), add3(t0, t1)), 0.25f);
            m.quadUV(b0, b1, t1, t0, v3(out[0], 0, out[2]), {0, 1}, {1, 1}, {1, 0}, {0, 0});
            m.triUV(v3(0, kHead + 0.08f, 0), t0, t1, v3(0, 1, 0), {0.5f, 0.5f}, {0, 0}, {1, 0});
            m.triUV(v3(0, kFoot - 0.05f, 0), b0, b1, v3(0, -1, 0), {0.5f, 0.5f}, {0, 1}, {1, 1});
        }
        m.material = lightIce;
        for (int i = 0; i < kFaces; ++i) {
            const Vec3 top = corner(i, kHead, 0.92f, kTwist), foot = corner(i, kFoot, 0.98f, 0.0f);
            crystal(m, top, add3(top, v3(0.3f * top[0], 0.45f + 0.12f * float(i % 2), 0.3f * top[2])), 0.12f, 4);
            if (i % 2 == 0) crystal(m, foot, add3(foot, v3(0.3f * foot[0], -0.35f, 0.3f * foot[2])), 0.1f, 4);
        }
        s.parts.push_back(m.finish());
    }
    // 4: the ice lance: a long twisted crystal, its point at -x, with a collar of
    // shards behind the head.
    part(ice, [](Mesh& m) {
        crystal(m, {7.0f, 0, 0}, {-8.0f, 0, 0}, 0.55f, 6, 0.12f, true, 0.5f);
        crystal(m, {-3.0f, 0, 0}, {-8.6f, 0, 0}, 0.9f, 4, 0.25f);
        for (int i = 0; i < 4; ++i) {
            const float a = (float(i) + 0.5f) * kPi / 2.0f;
            crystal(m, {-2.6f, 0.5f * std::sin(a), 0.5f * std::cos(a)},
                    {-0.8f, 1.3f * std::sin(a), 1.3f * std::cos(a)}, 0.18f, 4);
        }
    });
    // 5: the serpent's head, snout toward -x: a long skull, open jaws with fangs,
    // brow ridges, swept-back horns and a crest of spines along the neck.
    part(ice, [](Mesh& m) {
        tube(m, -1.9f, 1.1f, 0.35f, 0.8f, 6, 0.85f);      // the upper skull
        tube(m, 1.1f, 2.1f, 0.8f, 0.6f, 6, 0.85f);        // the back of the head
        // The lower jaw, dropped open.
        m.quad({-1.8f, -0.55f, -0.32f}, {-1.8f, -0.55f, 0.32f}, {0.6f, -0.25f, 0.55f}, {0.6f, -0.25f, -0.55f}, {0, -1, 0});
        m.quad({-1.8f, -0.4f, -0.3f}, {0.6f, -0.1f, -0.5f}, {0.6f, -0.1f, 0.5f}, {-1.8f, -0.4f, 0.3f}, {0, 1, 0});
        m.quad({-1.8f, -0.55f, -0.32f}, {0.6f, -0.25f, -0.55f}, {0.6f, -0.1f, -0.5f}, {-1.8f, -0.4f, -0.3f}, {0, 0, -1});
        m.quad({-1.8f, -0.55f, 0.32f}, {-1.8f, -0.4f, 0.3f}, {0.6f, -0.1f, 0.5f}, {0.6f, -0.25f, 0.55f}, {0, 0, 1});
        // Fangs, upper pointing down and lower pointing up.
        for (int side = -1; side <= 1; side += 2) {
            crystal(m, {-1.6f, -0.15f, 0.22f * float(side)}, {-1.55f, -0.75f, 0.2f * float(side)}, 0.07f, 4, 0.2f, true);
            crystal(m, {-0.9f, -0.2f, 0.34f * float(side)}, {-0.9f, -0.62f, 0.32f * float(side)}, 0.05f, 4, 0.2f, true);
            crystal(m, {-1.2f, -0.42f, 0.25f * float(side)}, {-1.25f, 0.0f, 0.24f * float(side)}, 0.05f, 4, 0.2f, true);
            // Brow ridge and the eye's glint of frost.
            crystal(m, {-0.9f, 0.42f, 0.32f * float(side)}, {0.5f, 0.6f, 0.5f * float(side)}, 0.12f, 4);
            // Horns swept back.
            crystal(m, {0.4f, 0.55f, 0.35f * float(side)}, {2.6f, 1.5f, 0.75f * float(side)}, 0.16f, 5, 0.15f, true);
            crystal(m, {1.0f, 0.2f, 0.6f * float(side)}, {2.5f, 0.4f, 1.2f * float(side)}, 0.12f, 4, 0.15f, true);
        }
        for (int i = 0; i < 3; ++i)
            crystal(m, {-0.2f + 0.7f * float(i), 0.6f, 0}, {0.5f + 0.7f * float(i), 1.3f - 0.15f * float(i), 0}, 0.12f, 4,
                    0.2f, true);
    });
    // 6: a body segment along +x: a faceted scaled coil, thicker in its middle,
    // with a spine on its back and smaller ones along its flanks.
    part(ice, [](Mesh& m) {
        tube(m, 0.0f, 1.9f, 0.55f, 0.68f, 8, 0.9f);
        tube(m, 1.9f, 3.83f, 0.68f, 0.55f, 8, 0.9f);
        crystal(m, {0.8f, 0.5f, 0}, {2.4f, 1.35f, 0}, 0.16f, 4, 0.2f, true);
        for (int side = -1; side <= 1; side += 2)
            crystal(m, {1.6f, 0.1f, 0.55f * float(side)}, {2.7f, 0.35f, 1.0f * float(side)}, 0.1f, 4, 0.2f, true);
    });
    // 7: the tail segment: the coil tapering to a point, finned with ice blades.
    part(ice, [](Mesh& m) {
        tube(m, 0.0f, 1.6f, 0.55f, 0.45f, 8, 0.9f);
        tube(m, 1.6f, 3.83f, 0.45f, 0.0f, 8, 0.9f);
        crystal(m, {1.2f, 0.35f, 0}, {3.6f, 1.2f, 0}, 0.12f, 4, 0.2f, true);
        crystal(m, {2.4f, 0.0f, 0}, {4.6f, -0.5f, 0}, 0.1f, 4, 0.2f);
    });
    // 8: the ice case: an uneven block of milky ice around a held fighter, with
    // crystals growing out of its faces (body units, about +-0.75 by +-1.25).
    part(milky, [](Mesh& m) {
        crystal(m, {0, -1.45f, 0}, {0, 1.45f, 0}, 0.95f, 6, 0.18f, false, 0.35f);
        const float spots[6][3] = {{0.7f, 0.8f, 0.3f}, {-0.7f, 0.4f, -0.3f}, {0.3f, -0.7f, 0.7f},
                                   {-0.4f, -0.9f, -0.6f}, {0.2f, 1.1f, -0.6f}, {-0.6f, 1.0f, 0.5f}};
        for (const auto& p : spots) {
            const Vec3 root = v3(p[0] * 0.6f, p[1] * 0.8f, p[2] * 0.6f);
            crystal(m, root, add3(root, v3(p[0] * 0.9f, p[1] * 0.5f, p[2] * 0.9f)), 0.16f, 5, 0.2f, true);
        }
    });
    // 9: a frost disc, both sides.
    part(frost, [](Mesh& m) {
        m.twoSided = true;
        m.disc({0, 0, 0}, 0.0f, 1.0f, 16);
    });
    // 10: the ice spear, its point at -x: a long leaf of a head swelling from
    // its socket and drawn out to a fine point, a ridge of light down it, a
    // collar of four swept barbs, a shaft behind; rounded, so that its light
    // runs smoothly along and round it.
    part(milky, [](Mesh& m) {
        lathe(m, 0.0f, -7.6f, 10, 9, [](float t) {
            return 0.2f + 0.7f * std::sin(kPi * std::min(1.0f, std::pow(t, 0.55f))) * (1.0f - t) + 0.02f * (1.0f - t);
        }, 0.55f);
        lathe(m, 2.4f, 0.0f, 8, 2, [](float t) { return 0.22f + 0.08f * t; });
        for (int i = 0; i < 4; ++i) {
            const float a = (float(i) + 0.5f) * kPi / 2.0f;
            crystal(m, {-1.0f, 0.45f * std::sin(a), 0.45f * std::cos(a)},
                    {0.9f, 1.2f * std::sin(a), 1.2f * std::cos(a)}, 0.13f, 6);
        }
    });
    // 11: the needle, its point at -x.
    part(ice, [](Mesh& m) { crystal(m, {2.0f, 0, 0}, {-2.2f, 0, 0}, 0.16f, 5, 0.1f, true); });
    // 12: a shard: a broken, pointed splinter.
    part(ice, [](Mesh& m) {
        crystal(m, {-0.6f, -0.2f, 0}, {0.9f, 0.25f, 0.1f}, 0.3f, 4, 0.3f, true, 0.4f);
        crystal(m, {-0.3f, -0.1f, 0.1f}, {0.2f, 0.6f, -0.2f}, 0.16f, 3, 0.3f, true);
    });
    s.textures = bank.textures();
    return s;
}

}  // namespace content
