// bg5.bin (stage 4): the canyon burning in the night, its eleven cliff segments
// following the track the stage flies.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "content/ContentShared.h"
#include "content/MeshKit.h"
#include "content/StagePaint.h"
#include "content/stages/StageKit.h"
#include "content/stages/Stages.h"
#include "stage/haikeiData.h"

namespace content::stagekit {

using namespace paint;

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

namespace {

// The canyon's centre line of a segment at z (part units, -306 its back end,
// +306 its front end): the track's quadratic B-spline through the axes of the
// segment behind (`back` to the side), this one and the one ahead (`ahead`).
float canyonX(float z, float back, float ahead) {
    const float u = std::clamp((z + 306.0f) / 612.0f, 0.0f, 1.0f);
    return -(1.0f - u) * (1.0f - u) / 2.0f * back + u * u / 2.0f * ahead;
}

// The canyon's floor level.
constexpr float kCanyonFloor = BG5_FLOOR_Y;

// The canyon's materials, added to the bank in this order: each cliff
// segment's rock in its own colour, then the rest.
struct CanyonMaterials {
    int sky, cliff[BG5_CLIFF_NUM], mesa, moon, smoke, cloud, floor, stone, fire, metal, crystal, boulder;
};

CanyonMaterials canyonMaterials(Stage& st) {
    CanyonMaterials k;
    k.sky = st.skyMat(glowingSky(rgb(120, 30, 20), rgb(30, 8, 12), rgb(4, 2, 6), 0.5f, rgb(50, 20, 20), 0.6f, rgb(255, 90, 30), 54));
    const Rgba styleDark[BG5_CLIFF_NUM] = {rgb(70, 35, 25), rgb(80, 40, 30), rgb(60, 35, 30), rgb(90, 50, 30),
                                           rgb(70, 30, 30), rgb(85, 45, 35), rgb(60, 30, 25), rgb(75, 40, 28),
                                           rgb(95, 55, 35), rgb(65, 35, 30), rgb(80, 35, 25)};
    for (int i = 0; i < BG5_CLIFF_NUM; ++i)
        k.cliff[i] = st.mat(rock(styleDark[i], scaleRgb(styleDark[i], 2.4f), 60 + i, 0.7f));
    k.mesa = st.mat(rock(rgb(50, 22, 18), rgb(120, 60, 40), 55, 0.8f));
    k.moon = st.mat(radialGlow(rgb(255, 200, 160), rgb(200, 40, 20), 0.6f), true, true);
    k.smoke = st.mat(smoke(rgb(60, 40, 40), 56), true, false);
    k.cloud = st.mat(puffCloud(rgb(90, 40, 35), rgb(30, 12, 14), 57), true, false);
    k.floor = st.mat(sand(rgb(70, 40, 30), 58));
    k.stone = st.mat(stoneBlocks(rgb(90, 70, 60), rgb(40, 30, 25), 59));
    k.fire = st.mat(flame(71), true, true);
    k.metal = st.mat(rust(72));
    k.crystal = st.mat(crystal(rgb(120, 0, 20), rgb(255, 80, 60), 73), false, true);
    k.boulder = st.mat(rock(rgb(50, 30, 25), rgb(130, 80, 60), 74, 0.0f));
    return k;
}

// ---- the land round the canyon ----------------------------------------------------------------

// The mesas standing far off all round.
void canyonMesas(Mesh& m, const CanyonMaterials& k) {
    constexpr float G = kCanyonFloor;
    m.tile = 90;
    for (int i = 0; i < 16; ++i) {
        const float a = float(i) * 22.5f + 8.0f * hash01(i, 0, 61);
        const Vec3 c = onRing(1100 + 150 * hash01(i, 1, 61), a, G - 10);
        m.material = k.mesa;
        m.prism(c, 170 + 90 * hash01(i, 2, 61), 120 + 70 * hash01(i, 2, 61), 180 + 240 * hash01(i, 3, 61), 7, false, true);
    }
}

// Columns of smoke rising from the burning land.
void canyonSmoke(Mesh& m, const CanyonMaterials& k) {
    constexpr float G = kCanyonFloor;
    m.material = k.smoke;
    for (int i = 0; i < 9; ++i) {
        const Vec3 b = onRing(700 + 400 * hash01(i, 0, 62), 20.0f + float(i) * 38.0f, G);
        crossed(m, b, 120, 520);
    }
}

// A burning fortress on a height far off: its block between two towers, aflame.
void canyonRuins(Mesh& m, const CanyonMaterials& k) {
    m.tile = 40;
    m.material = k.stone;
    const Vec3 c = {520, 150, 950};
    m.box({c[0] - 120, c[1] - 300, c[2] - 60}, {c[0] + 120, c[1] + 40, c[2] + 60});
    m.prism({c[0] - 140, c[1] - 300, c[2]}, 35, 30, 420, 8, false, true);
    m.prism({c[0] + 140, c[1] - 300, c[2]}, 35, 30, 330, 8, false, true);
    m.material = k.fire;
    crossed(m, {c[0], c[1] + 40, c[2]}, 160, 160);
    crossed(m, {c[0] - 140, c[1] + 120, c[2]}, 90, 120);
}

// ---- the cliff segments -----------------------------------------------------------------------

// A cliff segment in its style: the walls on both sides of the canyon's centre
// line, the floor between them with its glowing cracks. The canyon is a gorge
// below the arena's floor, under terraces from whose far edges the upper walls
// rise: wherever the track's bends take the canyon, no wall comes near the
// arena or the fight camera that trails 6000 behind it.
void canyonCliff(Mesh& m, const CanyonMaterials& k, int style) {
    constexpr float G = kCanyonFloor;
    const float back = bg5CliffShift[style], ahead = bg5CliffNext[style];
    const int slices = 8;
    m.tile = 70;
    for (int s = 0; s < slices; ++s) {
        const float z0 = -306.0f + 612.0f * float(s) / float(slices), z1 = -306.0f + 612.0f * float(s + 1) / float(slices);
        const float c0 = canyonX(z0, back, ahead), c1 = canyonX(z1, back, ahead);
        auto wiggle = [&](int i, float z) { return 25.0f * (hash01(i, int(z * 10), style) - 0.5f); };
        for (int side : {-1, 1}) {
            const float sx = float(side);
            // Profile: floor edge, the gorge's lip, the terrace's far edge, rim, plateau.
            const float px[5] = {190, 225, 345, 425, 650};
            const float py[5] = {G, G + 150, G + 155, 120 + 40 * hash01(style, s, 3), 130};
            for (int j = 0; j < 4; ++j) {
                const Vec3 a = {c0 + sx * (px[j] + wiggle(j, z0)), py[j], z0}, b = {c1 + sx * (px[j] + wiggle(j, z1)), py[j], z1};
                const Vec3 cc = {c1 + sx * (px[j + 1] + wiggle(j + 1, z1)), py[j + 1], z1}, d = {c0 + sx * (px[j + 1] + wiggle(j + 1, z0)), py[j + 1], z0};
                const Vec3 out = {-sx * (py[j + 1] - py[j]), px[j + 1] - px[j], 0};
                m.material = k.cliff[style];
                m.quad(a, b, cc, d, out);
            }
        }
        m.texture = 2;
        m.quad({c0 - 200, G, z0}, {c1 - 200, G, z1}, {c1 + 200, G, z1}, {c0 + 200, G, z0}, {0, 1, 0});
        m.texture = 0;
    }
}

// ---- the segments' own pieces -----------------------------------------------------------------

// The segments' own pieces stand along their axis (several styles share
// them): on the canyon's bed far below the arena, or on the plateaus above it.
// The point `dist` to the `side` of the axis at z.
Vec3 canyonAlong(float z, float side, float dist) { return Vec3{side * dist, 0, z}; }

// Boulders on the canyon's bed.
void canyonBoulders(Mesh& m, const CanyonMaterials& k) {
    constexpr float G = kCanyonFloor;
    m.material = k.boulder;
    for (int i = 0; i < 10; ++i) {
        const float z = -280.0f + 560.0f * hash01(i, 0, 81);
        rockBlob(m, add3(canyonAlong(z, i % 2 ? 1.0f : -1.0f, 60 + 80 * hash01(i, 1, 81)), {0, G + 10, 0}), {18 + 20 * hash01(i, 2, 81), 16, 20}, 80 + i);
    }
}

// Hoodoos on the plateaus, each capped by a rock of a cliff's colour.
void canyonHoodoos(Mesh& m, const CanyonMaterials& k) {
    for (int i = 0; i < 8; ++i) {
        const float z = -280.0f + 560.0f * hash01(i, 0, 82);
        const float side = i % 2 ? 1.0f : -1.0f;
        m.material = k.boulder;
        m.prism(add3(canyonAlong(z, side, 470 + 120 * hash01(i, 1, 82)), {0, 120, 0}), 22, 12, 120 + 80 * hash01(i, 2, 82), 6, false, false);
        m.material = k.cliff[(i * 3) % BG5_CLIFF_NUM];
        rockBlob(m, add3(canyonAlong(z, side, 470 + 120 * hash01(i, 1, 82)), {0, 250 + 80 * hash01(i, 2, 82), 0}), {30, 14, 30}, 90 + i);
    }
}

// A burning wreck on the canyon's bed.
void canyonWreck(Mesh& m, const CanyonMaterials& k) {
    constexpr float G = kCanyonFloor;
    m.material = k.metal;
    m.tile = 30;
    m.boxTurned({-70, G + 25, 40}, {80, 22, 26}, 25);
    m.prism({-10, G + 20, 60}, 14, 8, 60, 6, false, true);
    beam(m, {-120, G + 40, 10}, {-190, G + 110, -20}, 6, 5);
    m.material = k.fire;
    crossed(m, {-60, G + 45, 40}, 60, 70);
}

// Rusted pylons on the plateaus, three a side.
void canyonPylons(Mesh& m, const CanyonMaterials& k) {
    m.material = k.metal;
    for (int side : {-1, 1})
        for (int i = 0; i < 3; ++i) {
            const Vec3 b = canyonAlong(-200.0f + 200.0f * float(i), float(side), 470);
            m.prism(add3(b, {0, 120, 0}), 10, 4, 200, 4, false, true, 45);
            beam(m, add3(b, {-20, 300, 0}), add3(b, {20, 300, 0}), 3, 4);
        }
}

// Burning rocks on the canyon's bed.
void canyonBurning(Mesh& m, const CanyonMaterials& k) {
    constexpr float G = kCanyonFloor;
    for (int i = 0; i < 5; ++i) {
        const float z = -250.0f + 500.0f * hash01(i, 0, 83);
        const Vec3 b = add3(canyonAlong(z, i % 2 ? 1.0f : -1.0f, 30 + 90 * hash01(i, 1, 83)), {0, G, 0});
        m.material = k.boulder;
        rockBlob(m, add3(b, {0, 6, 0}), {22, 10, 22}, 95 + i);
        m.material = k.fire;
        crossed(m, add3(b, {0, 10, 0}), 46, 60);
    }
}

// Glowing crystals by the gorge's walls.
void canyonCrystals(Mesh& m, const CanyonMaterials& k) {
    constexpr float G = kCanyonFloor;
    m.material = k.crystal;
    for (int i = 0; i < 9; ++i) {
        const float z = -280.0f + 560.0f * hash01(i, 0, 84);
        const Vec3 b = add3(canyonAlong(z, i % 2 ? 1.0f : -1.0f, 150 + 20 * hash01(i, 1, 84)), {0, G + 30 + 60 * hash01(i, 2, 84), 0});
        crag(m, b, 10, 40 + 30 * hash01(i, 3, 84), 100 + i);
    }
}

}  // namespace

Scene bg5Scene() {
    Stage st(BG5_PART_NUM, 2, {0.0f, 0.9f, -0.45f}, 0.38f, 0.62f);
    placeAnimated(st, st5TaTable, bg5Frame, kBg5Alpha);
    const CanyonMaterials k = canyonMaterials(st);
    constexpr float G = kCanyonFloor;
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    skyPart(st, BG5_SKY, painted(k.sky), {.uRepeats = 4, .stars = 280, .starSeed = 403});
    st.part(BG5_MESAS, [&](Mesh& m) { canyonMesas(m, k); });
    bandPart(st, BG5_GLOW, animated(1), 1350, G, 250, 24, 6);
    st.part(BG5_MOON, [&](Mesh& m) {
        m.material = k.moon;
        glowQuad(m, {-420, 760, 1150}, 420, 420, norm3({0.35f, -0.5f, -1.0f}));
    });
    st.part(BG5_SMOKE, [&](Mesh& m) { canyonSmoke(m, k); });
    st.part(BG5_CLOUDS, [&](Mesh& m) {
        m.material = k.cloud;
        for (int i = 0; i < 14; ++i) glowQuad(m, onRing(600 + 500 * hash01(i, 0, 63), float(i) * 26.0f, 520 + 150 * hash01(i, 1, 63)), 500, 260, {0, -1, 0});
    });
    st.part(BG5_RUINS, [&](Mesh& m) { canyonRuins(m, k); });
    groundPart(st, BG5_FAR_FLOOR, painted(k.floor), 150, 1450, G - 2, 8);
    for (int style = 0; style < BG5_CLIFF_NUM; ++style) st.part(BG5_CLIFF_A + style, [&](Mesh& m) { canyonCliff(m, k, style); });
    st.part(BG5_BOULDERS, [&](Mesh& m) { canyonBoulders(m, k); });
    st.part(BG5_HOODOOS, [&](Mesh& m) { canyonHoodoos(m, k); });
    st.part(BG5_ARCH, [&](Mesh& m) {
        m.material = k.cliff[4];
        m.tile = 60;
        arch(m, -440, 440, 125, 10, 60, 60, 70);  // from rim to rim, high over the arena
    });
    st.part(BG5_WRECK, [&](Mesh& m) { canyonWreck(m, k); });
    st.part(BG5_PYLONS, [&](Mesh& m) { canyonPylons(m, k); });
    st.part(BG5_BURNING, [&](Mesh& m) { canyonBurning(m, k); });
    st.part(BG5_CRYSTALS, [&](Mesh& m) { canyonCrystals(m, k); });
    return st.scene();
}

StageDef bg5Stage() { return {"bg5.bin", bg5Scene, bg5Frame, "bg5tx.bin", st5TaTable, nullptr, 0, &kBg5Alpha}; }

}  // namespace content::stagekit
