// Lirel's effect models: what a gale tears loose, shaded by the painted light.
#include "content/models/LirelModels.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/MeshKit.h"
#include "content/StagePaint.h"

namespace content {

namespace {


using paint::mix;

// A 64 x 64 picture, each texel `at`(x, y, u, v), with u = x / 64, v = y / 64.
Canvas picture64(const std::function<Rgba(int x, int y, float u, float v)>& at) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) c.put(x, y, at(x, y, float(x) / 64.0f, float(y) / 64.0f));
    return c;
}

// Stone: mottled in broad patches, finely grained, crossed by hairline cracks,
// flecked with single pale and dark grains of mineral and, by `lichen` (0 to
// 1), spotted with pale grey-green lichen; `strata` lays faint bands along it
// (a slate's layers). `base` and `light` its two tones.
Canvas stonePicture(int seed, Rgba base, Rgba light, float lichen, float strata) {
    return picture64([&](int x, int y, float u, float v) {
        const float mottle = tiledNoise(u * 3.0f, v * 3.0f, 3, 4, seed);
        const float grain = hash01(x, y, seed + 5);
        const float bands = 0.5f + 0.5f * std::sin((v * 7.0f + tiledNoise(u * 2.0f, v * 2.0f, 2, 2, seed + 3)) * 2.0f * kPi);
        Rgba p = mix(base, light, std::clamp(mottle * 0.9f + grain * 0.14f - 0.07f + (bands - 0.5f) * strata, 0.0f, 1.0f));
        const float cells = tiledNoise(u * 3.0f, v * 3.0f, 3, 2, seed + 9);
        const float crack = std::pow(std::clamp(1.0f - std::fabs(cells - 0.5f) * 24.0f, 0.0f, 1.0f), 2.0f);
        p = mix(p, Rgba{70, 62, 56, 255}, crack * 0.45f);
        const float fleck = hash01(x, y, seed + 7);
        if (fleck > 0.985f) p = mix(p, Rgba{250, 246, 236, 255}, 0.35f);
        if (fleck < 0.012f) p = mix(p, Rgba{40, 36, 34, 255}, 0.3f);
        const float patch = tiledNoise(u * 5.0f, v * 5.0f, 5, 3, seed + 11);
        if (patch > 1.0f - 0.3f * lichen) p = mix(p, Rgba{176, 186, 140, 255}, 0.5f + 0.3f * hash01(x / 2, y / 2, seed + 13));
        return p;
    });
}

// Wood: grain running along u, with darker rings and knots.
Canvas woodPicture(int seed, Rgba base, Rgba dark) {
    return picture64([&](int x, int y, float u, float v) {
        const float warp = tiledNoise(u * 2.0f, v * 2.0f, 2, 2, seed) * 3.0f;
        const float rings = 0.5f + 0.5f * std::sin((v * 18.0f + warp) * kPi);
        const float fibre = hash01(x / 4, y, seed + 3) * 0.25f;
        return mix(base, dark, rings * 0.55f + fibre);
    });
}

// Grass: vertical blades, dark at the root, light at the tips.
Canvas grassPicture(int seed, Rgba root, Rgba tip) {
    return picture64([&](int x, int y, float, float) {
        const float blade = hash01(x / 2, 0, seed);
        const float t = 1.0f - float(y) / 63.0f;
        return mix(root, tip, std::clamp(t * 0.8f + blade * 0.4f, 0.0f, 1.0f));
    });
}

// Fired clay, weathered: a deep red-brown mottled lighter along the tile,
// dark soot streaks running down it and pale specks of lichen.
Canvas tilePicture(int seed) {
    return picture64([&](int x, int y, float u, float v) {
        const float n = tiledNoise(u * 3.0f, v * 8.0f, 8, 3, seed);
        Rgba p = mix(Rgba{140, 62, 40, 255}, Rgba{206, 116, 78, 255}, n);
        const float soot = tiledNoise(u * 12.0f, v * 1.5f, 2, 12, seed + 3);
        if (soot > 0.62f) p = mix(p, Rgba{58, 40, 34, 255}, std::min(1.0f, (soot - 0.62f) * 3.0f));
        if (hash01(x / 2, y / 2, seed + 9) > 0.96f) p = mix(p, Rgba{190, 200, 160, 255}, 0.7f);
        return p;
    });
}

// Soil: dark brown mottled earth with round pale pebbles and pale root threads.
Canvas earthPicture(int seed) {
    return picture64([&](int x, int y, float u, float v) {
        const float mottle = tiledNoise(u * 5.0f, v * 5.0f, 5, 5, seed);
        Rgba p = mix(Rgba{84, 58, 38, 255}, Rgba{150, 112, 74, 255}, mottle * 0.8f + hash01(x, y, seed + 1) * 0.2f);
        // A pebble in some of the 8 x 8 cells, round, lit from above.
        const int cx = x / 8, cy = y / 8;
        if (hash01(cx, cy, seed + 2) > 0.6f) {
            const float px = float(cx * 8) + 2.0f + 4.0f * hash01(cx, cy, seed + 3);
            const float py = float(cy * 8) + 2.0f + 4.0f * hash01(cx, cy, seed + 5);
            const float r = 1.2f + 1.0f * hash01(cx, cy, seed + 6);
            const float dx = float(x) + 0.5f - px, dy = float(y) + 0.5f - py;
            if (dx * dx + dy * dy < r * r)
                p = mix(Rgba{150, 140, 122, 255}, Rgba{204, 196, 178, 255}, std::clamp(0.5f - dy / r * 0.5f, 0.0f, 1.0f));
        }
        const float root = tiledNoise(u * 2.0f + v * 6.0f, u * 6.0f, 6, 6, seed + 4);
        if (std::fabs(root - 0.5f) < 0.02f) p = mix(p, Rgba{214, 190, 146, 255}, 0.6f);
        return p;
    });
}

// A wind wisp: soft green bands.
Canvas wispPicture(int seed) {
    return picture64([&](int, int, float u, float v) {
        return mix(Rgba{60, 200, 110, 255}, Rgba{220, 255, 220, 255}, tiledNoise(u * 2.0f, v * 6.0f, 6, 3, seed));
    });
}

// A seeded unit direction.
Vec3 seededDirection(int seed, int k) {
    const float z = 2.0f * hash01(k, 1, seed) - 1.0f, a = 2.0f * kPi * hash01(k, 2, seed);
    const float rr = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return v3(rr * std::cos(a), z, rr * std::sin(a));
}

// A broken rock: a ball of n x mm facets whose radius swells in a few broad
// lumps, sliced flat by `cuts` planes where it split off, then stretched by
// `stretch` (x, y, z). Each break is one flat face in one light, the lumps
// between them rounded, so that it reads as broken stone, neither box nor ball.
void brokenRock(Mesh& m, const Vec3& stretch, int seed, int cuts, int n = 12, int mm = 8) {
    m.facetedBall(n, mm, stretch, [&](int i, int j) {
        const float lat = -kPi / 2.0f + kPi * float(j) / float(mm), lon = 2.0f * kPi * float(i) / float(n);
        const Vec3 d = v3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        float r = 0.9f;
        for (int k = 0; k < 4; ++k) {
            const float along = std::max(0.0f, dot3(d, seededDirection(seed, k)));
            r += (0.15f + 0.2f * hash01(k, 3, seed)) * along * along * along;
        }
        if (j > 0 && j < mm) r += 0.05f * (hash01(i, j, seed + 1) - 0.5f);  // the poles one point each
        for (int k = 0; k < cuts; ++k) {
            const Vec3 cut = seededDirection(seed + 17, k);
            const float towards = dot3(d, cut);
            if (towards > 0.05f) r = std::min(r, (0.58f + 0.16f * hash01(k, 4, seed)) / towards);
        }
        return r;
    });
}

// A chip of stone flung along with a rock: a small jagged splinter about `at`
// of radius r, six corners (one out along each axis each way, at lengths and
// off-axis shifts of their own) joined in eight faces.
void chip(Mesh& m, const Vec3& at, float r, int seed) {
    constexpr float kAxisReach[3] = {1.4f, 0.5f, 0.9f};  // long, thin and flat
    Vec3 p[6];
    for (int k = 0; k < 6; ++k) {
        const float reach = (0.5f + hash01(k, 5, seed)) * kAxisReach[k % 3] * r;
        Vec3 q = v3(0, 0, 0);
        q[k % 3] = k < 3 ? reach : -reach;
        for (int c = 0; c < 3; ++c)
            if (c != k % 3) q[c] += 0.8f * r * (hash01(k, 6 + c, seed) - 0.5f);
        p[k] = add3(at, q);
    }
    for (int f = 0; f < 8; ++f) {
        const Vec3& a = p[(f & 1) ? 0 : 3];
        const Vec3& b = p[(f & 2) ? 1 : 4];
        const Vec3& c = p[(f & 4) ? 2 : 5];
        m.tri(a, b, c, sub3(scale3(add3(add3(a, b), c), 1.0f / 3.0f), at));
    }
}

// A stick from a to b of radius r (six sides, capped).
void stick(Mesh& m, const Vec3& a, const Vec3& b, float r) {
    const Vec3 d = norm3(sub3(b, a));
    const Vec3 helper = std::fabs(d[1]) < 0.9f ? v3(0, 1, 0) : v3(1, 0, 0);
    const Vec3 s = norm3(cross3(d, helper)), t = norm3(cross3(d, s));
    constexpr int n = 6;
    for (int i = 0; i < n; ++i) {
        const float a0 = 2.0f * kPi * float(i) / n, a1 = 2.0f * kPi * float(i + 1) / n;
        const Vec3 o0 = add3(scale3(s, r * std::cos(a0)), scale3(t, r * std::sin(a0)));
        const Vec3 o1 = add3(scale3(s, r * std::cos(a1)), scale3(t, r * std::sin(a1)));
        m.quad(add3(a, o0), add3(a, o1), add3(b, o1), add3(b, o0), scale3(add3(o0, o1), 0.5f));
        m.tri(a, add3(a, o1), add3(a, o0), scale3(d, -1.0f));
        m.tri(b, add3(b, o0), add3(b, o1), d);
    }
}

// A leaf: a flat diamond at p spanning `along`, both sides.
void leaf(Mesh& m, const Vec3& p, const Vec3& along) {
    const Vec3 side = v3(-along[2] * 0.35f, 0.1f, along[0] * 0.35f);
    m.quad(p, add3(add3(p, scale3(along, 0.5f)), side), add3(p, along), sub3(add3(p, scale3(along, 0.5f)), side),
           v3(0, 1, 0));
}

// A tuft: `n` blades of height h fanning out from the root, both sides.
void tuft(Mesh& m, int n, float h, int seed, const Vec3& root = v3(0, 0, 0)) {
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * (float(i) + hash01(i, 1, seed) * 0.5f) / float(n);
        const float lean = 0.3f + 0.5f * hash01(i, 2, seed);
        const Vec3 dir = v3(std::cos(a), 0, std::sin(a));
        const Vec3 across = v3(-dir[2] * 0.12f, 0, dir[0] * 0.12f);
        const Vec3 tip = add3(v3(0, h * (0.7f + 0.3f * hash01(i, 3, seed)), 0), scale3(dir, lean * h));
        m.tri(sub3(root, across), add3(root, across), add3(root, tip), dir);
    }
}

// A curved tile: a half-cylinder shell of length len, radius r, over `arc` of a half turn.
void tile(Mesh& m, float len, float r, float arc) {
    constexpr int n = 6;
    for (int i = 0; i < n; ++i) {
        const float a0 = kPi * arc * float(i) / n, a1 = kPi * arc * float(i + 1) / n;
        const Vec3 p0 = v3(r * std::cos(a0), r * std::sin(a0), 0), p1 = v3(r * std::cos(a1), r * std::sin(a1), 0);
        const Vec3 out = scale3(add3(p0, p1), 0.5f);
        m.quad(add3(p0, v3(0, 0, -len / 2)), add3(p1, v3(0, 0, -len / 2)), add3(p1, v3(0, 0, len / 2)),
               add3(p0, v3(0, 0, len / 2)), out);
    }
}

// A curl of wind wrapped round a piece of debris: a twisted ribbon of glowing
// green looping once and a half round it (radius r about its middle), so that
// each piece the gale drives carries the wind with it, bright on a day stage.
void windCurl(Mesh& m, int material, float r, int seed) {
    const int saved = m.material;
    const bool sides = m.twoSided;
    const float keep = m.fixedBrightness;
    m.material = material;
    m.twoSided = true;
    m.fixedBrightness = 1.0f;
    constexpr int kSteps = 18;
    const float tilt = 0.5f + 0.6f * hash01(seed, 1, 77);
    const auto at = [&](int i, float off) {
        const float t = float(i) / float(kSteps);
        const float a = t * 3.0f * kPi;
        const float rr = r * (1.0f - 0.25f * t) + off;
        return v3(rr * std::cos(a), (t - 0.5f) * r * tilt + 0.25f * off, rr * std::sin(a));
    };
    for (int i = 0; i < kSteps; ++i) {
        const float w0 = 0.16f * r * std::sin(kPi * float(i) / float(kSteps)) + 0.02f;
        const float w1 = 0.16f * r * std::sin(kPi * float(i + 1) / float(kSteps)) + 0.02f;
        const Vec3 a0 = at(i, -w0), a1 = at(i + 1, -w1), b1 = at(i + 1, w1), b0 = at(i, w0);
        m.quad(a0, a1, b1, b0, cross3(sub3(a1, a0), sub3(b0, a0)));
    }
    m.material = saved;
    m.twoSided = sides;
    m.fixedBrightness = keep;
}

// The debris' size against their modelled size: a piece torn loose must read
// at the fight camera's distance, far larger than the thing it stands for.
constexpr float kDebrisGrowth = 3.2f;

}  // namespace

Scene lirelModelScene() {
    TextureBank bank;
    PaintLight light;
    light.ambient = 0.7f;
    light.diffuse = 0.6f;
    const int field =
        bank.addMaterial({stonePicture(601, Rgba{150, 138, 116, 255}, Rgba{236, 226, 204, 255}, 1.0f, 0.0f), false, false});
    const int slate =
        bank.addMaterial({stonePicture(602, Rgba{140, 148, 158, 255}, Rgba{228, 234, 240, 255}, 0.3f, 0.18f), false, false});
    const int bark = bank.addMaterial({woodPicture(603, Rgba{176, 128, 84, 255}, Rgba{112, 78, 48, 255}), false, false});
    const int plank = bank.addMaterial({woodPicture(604, Rgba{240, 206, 156, 255}, Rgba{176, 134, 88, 255}), false, false});
    const int green = bank.addMaterial({grassPicture(605, Rgba{64, 136, 44, 255}, Rgba{196, 252, 124, 255}), false, false});
    const int dry = bank.addMaterial({grassPicture(606, Rgba{164, 144, 84, 255}, Rgba{252, 238, 176, 255}), false, false});
    const int clay = bank.addMaterial({tilePicture(607), false, false});
    const int soil = bank.addMaterial({earthPicture(609), false, false});
    const int wisp = bank.addMaterial({wispPicture(608), false, true});
    bank.texture(wisp, 1.0f);
    Scene s;
    // The field stone, drawn unlit, in a harder light of its own, so that its
    // breaks stand apart.
    PaintLight rockLight = light;
    rockLight.ambient = 0.64f;
    auto part = [&](int mat, const std::function<void(Mesh&)>& build, float growth = kDebrisGrowth,
                    const PaintLight* lightOf = nullptr) {
        Mesh m(&bank, lightOf ? *lightOf : light);
        m.material = mat;
        m.tile = 1.5f;
        build(m);
        s.parts.push_back(m.finish());
        Mesh::grow(s.parts.back(), growth);
    };
    // 1: a broken field stone with two chips flying with it.
    part(field, [&](Mesh& m) {
        brokenRock(m, v3(1.15f, 0.85f, 0.95f), 21, 5);
        chip(m, v3(1.3f, 0.35f, 0.45f), 0.24f, 1);
        chip(m, v3(-0.95f, -0.5f, -0.95f), 0.18f, 2);
        windCurl(m, wisp, 1.5f, 1);
    }, kDebrisGrowth, &rockLight);
    // 2: a forked branch with a few leaves.
    part(bark, [&](Mesh& m) {
        stick(m, v3(-1.4f, 0, 0), v3(1.4f, 0.1f, 0), 0.12f);
        stick(m, v3(0.2f, 0.05f, 0), v3(1.1f, 0.3f, 0.7f), 0.08f);
        stick(m, v3(-0.5f, 0.0f, 0), v3(-1.0f, 0.2f, -0.6f), 0.07f);
        m.material = green;
        m.twoSided = true;
        leaf(m, v3(1.1f, 0.3f, 0.7f), v3(0.5f, 0.05f, 0.3f));
        leaf(m, v3(1.4f, 0.1f, 0), v3(0.5f, 0.05f, -0.2f));
        leaf(m, v3(-1.0f, 0.2f, -0.6f), v3(-0.3f, 0.05f, -0.4f));
        windCurl(m, wisp, 1.6f, 2);
    });
    // 3: a broken plank, splintered at one end.
    part(plank, [&](Mesh& m) {
        windCurl(m, wisp, 1.7f, 3);
        m.box(v3(-1.5f, -0.08f, -0.35f), v3(0.9f, 0.08f, 0.35f));
        for (int i = 0; i < 4; ++i) {
            const float z = -0.35f + 0.175f * float(i);
            const float len = 0.2f + 0.5f * hash01(i, 0, 31);
            m.box(v3(0.9f, -0.07f, z), v3(0.9f + len, 0.07f, z + 0.15f));
        }
    });
    // 4: a tuft of grass.
    part(green, [](Mesh& m) {
        m.twoSided = true;
        tuft(m, 9, 1.4f, 41);
    });
    // 5: a clod of earth torn up with its grass, roots hanging under it.
    part(soil, [&](Mesh& m) {
        brokenRock(m, v3(1.0f, 0.62f, 0.85f), 23, 2, 12, 6);
        m.material = bark;
        stick(m, v3(0.2f, -0.4f, 0.1f), v3(0.45f, -1.05f, 0.3f), 0.045f);
        stick(m, v3(-0.3f, -0.35f, -0.2f), v3(-0.6f, -0.9f, -0.35f), 0.04f);
        m.material = green;
        m.twoSided = true;
        tuft(m, 11, 1.1f, 43, v3(0.0f, 0.4f, 0.0f));
        tuft(m, 6, 0.8f, 44, v3(0.45f, 0.3f, -0.2f));
        windCurl(m, wisp, 1.4f, 5);
    });
    // 6: a twisted wind wisp.
    part(wisp, [](Mesh& m) {
        m.twoSided = true;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 10; ++i) {
            const float a0 = float(i) * 0.6f, a1 = float(i + 1) * 0.6f;
            const float r0 = 1.2f - 0.1f * float(i), r1 = 1.2f - 0.1f * float(i + 1);
            const Vec3 p0 = v3(r0 * std::cos(a0), 0.15f * float(i), r0 * std::sin(a0));
            const Vec3 p1 = v3(r1 * std::cos(a1), 0.15f * float(i + 1), r1 * std::sin(a1));
            m.quad(p0, p1, add3(p1, v3(0, 0.25f, 0)), add3(p0, v3(0, 0.25f, 0)), add3(p0, p1));
        }
    }, 1.8f);
    // 7: a flat grey stone split along its layers, a chip with it.
    part(slate, [&](Mesh& m) {
        brokenRock(m, v3(1.2f, 0.55f, 1.0f), 22, 5, 10, 6);
        chip(m, v3(-1.25f, 0.3f, 0.5f), 0.2f, 3);
        windCurl(m, wisp, 1.5f, 7);
    });
    // 8: a tuft of dry grass.
    part(dry, [](Mesh& m) {
        m.twoSided = true;
        tuft(m, 7, 1.1f, 42);
    });
    // 9: the broken half of a roof tile.
    part(clay, [&](Mesh& m) {
        windCurl(m, wisp, 1.3f, 9);
        m.twoSided = true;
        tile(m, 1.1f, 0.6f, 0.6f);
    });
    s.textures = bank.textures();
    return s;
}

}  // namespace content
