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

// A pane of the coffin's dark mirror: deep violet glass holding a dim band of
// reflected sky, crossed by a pair of sharp white glints; it repeats in both
// directions, and each pane shows it turned and shifted its own way, so the
// closed coffin reads as many mirrors, some catching the light and some dark.
Canvas paneMirrorPicture(int seed) {
    constexpr float kTwoPi = 6.2831853f;
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 64.0f, v = float(y) / 64.0f;
            const float band = 0.5f + 0.5f * std::sin(kTwoPi * (v + 0.15f * std::sin(kTwoPi * u)));
            float d = u + v - 0.3f;
            d -= std::floor(d);  // along the diagonal, one glint pair a repeat
            const float glint = std::exp(-std::pow((d - 0.5f) / 0.035f, 2.0f)) +
                                0.7f * std::exp(-std::pow((d - 0.6f) / 0.014f, 2.0f));
            const float n = tiledNoise(u * 4.0f, v * 4.0f, 4, 2, seed);
            const float sky = std::clamp(0.8f * band * band + 0.2f * n, 0.0f, 1.0f);
            Rgba p = paint::mix(Rgba{34, 16, 62, 255}, Rgba{118, 82, 176, 255}, sky);
            p = paint::mix(p, Rgba{250, 246, 255, 255}, std::clamp(glint, 0.0f, 1.0f));
            p.a = uint8_t(std::clamp(228.0f + 27.0f * glint, 0.0f, 255.0f));
            c.put(x, y, p);
        }
    return c;
}

// Silver: polished metal with a violet tint and a running sheen, for the
// coffin's frame, leading and edge, which must stand out from the glass.
Canvas silverPicture(int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = float(x) / 64.0f, v = float(y) / 64.0f;
            const float sheen = 0.5f + 0.5f * std::sin((u * 2.0f + v) * 12.0f);
            const float n = tiledNoise(u * 3.0f, v * 3.0f, 3, 3, seed);
            Rgba p = paint::mix(Rgba{120, 104, 156, 255}, Rgba{255, 250, 255, 255}, 0.55f * sheen + 0.4f * n);
            c.put(x, y, p);
        }
    return c;
}

// The coffin's face: the twelve mirror shards it breaks into when struck, each
// the triangle of its two outer corners and the centre, counter-clockwise from
// the right shoulder (arena units on a half of unit size: the move's own
// corners, which it scales by the coffin's size as the halves are scaled). The
// shards leave a narrow wedge between each and the next; the closed coffin's
// outline runs round all twenty-four corners, so the white of its flash fills
// the face up to its rim.
constexpr float kCoffinShard[12][2][2] = {
    {{168, 156}, {132, 232}},  {{124, 238}, {90, 314}},    {{82, 314}, {4, 314}},
    {{-4, 314}, {-82, 314}},   {{-90, 314}, {-124, 238}},  {{-132, 232}, {-168, 156}},
    {{-186, 148}, {-132, -80}}, {{-124, -88}, {-90, -314}}, {{-82, -314}, {-4, -314}},
    {{4, -314}, {82, -314}},   {{90, -314}, {124, -88}},   {{132, -80}, {168, 148}},
};
// Arena units to model units (the effect models' part scale).
constexpr float kCoffinPartScale = 32.0f;

// The slab of a half, in model units along z (its size's z, 1.5, makes one
// 48 arena units): the outline's edge from -kCoffinEdge to +kCoffinEdge, the
// bevel of the frame rising to kCoffinBevelZ at kCoffinBevel of the way out,
// each face a low pyramid of panes whose apex, the centre where the shards
// meet, stands at kCoffinApexZ.
constexpr float kCoffinEdge = 0.22f, kCoffinBevel = 0.88f, kCoffinBevelZ = 0.5f, kCoffinApexZ = 1.3f;
// Model units a repeat of a pane's mirror spans (about a pane), and the turn
// (radians, the golden angle) from one pane's glints to the next one's, so that
// no two neighbours catch the light alike.
constexpr float kCoffinPaneTile = 9.0f, kCoffinPaneTurn = 2.39996f;

}  // namespace

Scene ikarumiModelScene() {
    TextureBank bank;
    PaintLight light;
    light.ambient = 0.55f;
    light.diffuse = 0.6f;
    const int mirror = bank.addMaterial({mirrorPicture(901, 0.0f), true, false});
    const int silver = bank.addMaterial({silverPicture(902), false, false});
    const int pane = bank.addMaterial({paneMirrorPicture(903), true, false});
    Scene s;
    auto part = [&](int mat, const std::function<void(Mesh&)>& build) {
        Mesh m(&bank, light);
        m.material = mat;
        m.tile = 4.0f;
        build(m);
        s.parts.push_back(m.finish());
    };
    // 1: a coffin half, the closed coffin's face as the shards' lines cut it: the
    // outline of the shards' outer corners, a silver frame bevelled up from its
    // edge, inside it twelve panes of dark mirror rising to the centre where
    // the shards meet (each showing its glints at its own angle), and
    // between them the narrow wedges the shards leave as silver leading; the
    // back the same, the edge a silver band.
    part(pane, [&](Mesh& m) {
        // The outline's corners in order, each shard's two then the next's.
        Vec3 outline[24];
        for (int i = 0; i < 12; ++i)
            for (int k = 0; k < 2; ++k)
                outline[2 * i + k] =
                    v3(kCoffinShard[i][k][0] / kCoffinPartScale, kCoffinShard[i][k][1] / kCoffinPartScale, 0.0f);
        for (int side = 0; side < 2; ++side) {
            const float sz = side == 0 ? 1.0f : -1.0f;
            const Vec3 out = v3(0, 0, sz);
            const Vec3 apex = v3(0, 0, kCoffinApexZ * sz);
            auto edge = [&](int j) { return v3(outline[j][0], outline[j][1], kCoffinEdge * sz); };
            auto bevel = [&](int j) {
                return v3(outline[j][0] * kCoffinBevel, outline[j][1] * kCoffinBevel, kCoffinBevelZ * sz);
            };
            for (int j = 0; j < 24; ++j) {
                const int n = (j + 1) % 24;
                const bool shard = (j & 1) == 0;  // a shard's outer edge; else the wedge to the next shard
                // The frame's bevel, facing out from the outline and up.
                const Vec3 mid = v3(outline[j][0] + outline[n][0], outline[j][1] + outline[n][1], 0.0f);
                m.material = silver;
                m.quad(edge(j), edge(n), bevel(n), bevel(j), add3(norm3(mid), scale3(out, 1.5f)));
                if (!shard) {
                    m.tri(bevel(j), bevel(n), apex, out);
                    continue;
                }
                // A pane: the glints turned and shifted its own way (the back's
                // turned again, unlike the front's behind them).
                m.material = pane;
                const float turn = float(j / 2) * kCoffinPaneTurn + (side ? 1.1f : 0.0f);
                const float c = std::cos(turn), sn = std::sin(turn);
                auto uv = [&](const Vec3& p) {
                    const float u = p[0] / kCoffinPaneTile, v = -p[1] / kCoffinPaneTile;
                    return Vec2{c * u - sn * v + 0.37f * float(j / 2), sn * u + c * v + 0.61f * float(j / 2)};
                };
                const Vec3 a = bevel(j), b = bevel(n);
                m.triUV(a, b, apex, out, uv(a), uv(b), uv(apex));
            }
        }
        // The edge: a silver band round the outline between the two faces.
        m.material = silver;
        for (int j = 0; j < 24; ++j) {
            const int n = (j + 1) % 24;
            const Vec3 mid = v3(outline[j][0] + outline[n][0], outline[j][1] + outline[n][1], 0.0f);
            m.quad(v3(outline[j][0], outline[j][1], kCoffinEdge), v3(outline[n][0], outline[n][1], kCoffinEdge),
                   v3(outline[n][0], outline[n][1], -kCoffinEdge), v3(outline[j][0], outline[j][1], -kCoffinEdge), mid);
        }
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
