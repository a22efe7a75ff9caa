// bg12.bin (stage 11): the snowy mountain shrine under the full moon, over a sea
// of clouds.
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

const std::vector<bool> kBg12Alpha = {false, true};

Canvas bg12Frame(int, int f, int n) { return aurora(rgb(90, 255, 170), 251, 2 * kPi * float(f) / float(std::max(n, 1))); }

namespace {

// Below the terrace: a moonlit sea of clouds and the mountains' feet going
// down into it, with crags standing out of it (seen by the first opening fight).
constexpr float kSnowCloudSea = -400.0f;
// The terrace's ground (item 1 sits at y -70: the ground at -170).
constexpr float kSnowTerrace = -100.0f;
// Item 1's offset taken back, so that the terrace centres on the arena.
constexpr Vec3 kSnowItemOffset = {-70, 0, 70};
Vec3 snowAt(float x, float y, float z) { return Vec3{x + kSnowItemOffset[0], y, z + kSnowItemOffset[2]}; }
// The shrine, its path of gates, lanterns and fence stand on the terrace to
// the left of the arena as the fight view sees it (+x), so that the busy red
// of the gates is beside the fighters in the picture, not behind them.
constexpr float kShrineX = 330.0f;
Vec3 shrineAt(float x, float y, float z) { return snowAt(x + kShrineX, y, z); }

// The shrine's materials, added to the bank in this order.
struct SnowMaterials {
    int sky, snow, rock, red, darkRoof, stone, lampGlow, pine, trunk, ice, cloud, fall, wood, cloudSea, cliff;
};

SnowMaterials snowMaterials(Stage& st) {
    SnowMaterials k;
    k.sky = st.skyMat(cloudySky(rgb(60, 80, 130), rgb(20, 30, 70), rgb(3, 5, 20), 0.2f, rgb(80, 90, 130), 252), 256, 128);
    k.snow = st.mat(snow(253));
    k.rock = st.mat(rock(rgb(50, 55, 70), rgb(130, 135, 150), 254, 0.3f));
    k.red = st.mat(planks(rgb(200, 40, 30), 255));
    k.darkRoof = st.mat(roofTiles(rgb(50, 55, 65), 256));
    k.stone = st.mat(stoneBlocks(rgb(150, 150, 155), rgb(70, 70, 75), 257));
    k.lampGlow = st.mat(radialGlow(rgb(255, 230, 160), rgb(255, 140, 40), 0.9f, 32), true, true);
    k.pine = st.mat(rock(rgb(15, 40, 30), rgb(40, 90, 60), 258, 0.0f));
    k.trunk = st.mat(planks(rgb(70, 45, 30), 259));
    k.ice = st.mat(ice(260));
    k.cloud = st.mat(puffCloud(rgb(200, 210, 240), rgb(90, 100, 140), 261), true, false);
    k.fall = st.mat(verticalGlow(rgb(200, 230, 255), rgb(255, 255, 255), 0.8f, 0.9f, 262), true, true);
    k.wood = st.mat(planks(rgb(110, 80, 55), 263));
    k.cloudSea = st.mat(cloudTops(rgb(30, 40, 80), rgb(150, 165, 205), 275), false, true);
    k.cliff = st.mat(rock(rgb(35, 40, 55), rgb(95, 100, 120), 276, 0.5f));
    return k;
}

// ---- the sky and the mountains ----------------------------------------------------------------

// The night sky with its stars, and the sea of clouds far below.
void snowSky(Mesh& m, const SnowMaterials& k) {
    m.material = k.sky;
    m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
    starSpecks(m, {0, 0, 0}, 1450, 280, 406, 8.0f);
    m.material = k.cloudSea;
    m.tile = 240;
    m.ground(-1450, -1450, 1450, 1450, kSnowCloudSea, 10, [](float x, float z) { return 12.0f * fractalNoise(x / 300, z / 300, 2, 277); });
}

// The terrace's snow, flat round the arena and rising beyond.
void snowTerrace(Mesh& m, const SnowMaterials& k) {
    constexpr Vec3 o = kSnowItemOffset;
    m.material = k.snow;
    m.tile = 80;
    m.ground(o[0] - 1400, o[2] - 1400, o[0] + 1400, o[2] + 1400, kSnowTerrace, 12, [&](float x, float z) {
        const float dx = x - o[0], dz = z - o[2];
        const float d = std::sqrt(dx * dx + dz * dz);
        return d > 450 ? (d - 450) * 0.15f * fractalNoise(x / 250, z / 250, 2, 12) : 0.0f;
    });
}

// The ring of mountains on their rock feet going down into the clouds, and
// the crags standing out of them.
void snowMountains(Mesh& m, const SnowMaterials& k) {
    for (int i = 0; i < 14; ++i) {
        const Vec3 base = onRing(1050 + 150 * hash01(i, 0, 264), float(i) * 26.0f, -170);
        mountain(m, base, 260, 400 + 250 * hash01(i, 1, 264), 500 + i, k.rock, k.snow);
        mountainFoot(m, base, 260, -170 - kSnowCloudSea + 20, 500 + i, k.cliff);
    }
    m.tile = 60;
    for (int i = 0; i < 9; ++i)
        crag(m, onRing(520 + 380 * hash01(i, 0, 278), float(i) * 40.0f + 15.0f * hash01(i, 1, 278), kSnowCloudSea - 10), 60 + 40 * hash01(i, 2, 278),
             110 + 90 * hash01(i, 3, 278), 560 + i);
}

// ---- the shrine -------------------------------------------------------------------------------

// The shrine hall on its plinth, red posts round it under a double roof.
void snowShrineHall(Mesh& m, const SnowMaterials& k) {
    constexpr float G = kSnowTerrace;
    m.tile = 30;
    m.material = k.stone;
    m.box(shrineAt(-110, G, 560), shrineAt(110, G + 15, 660));
    m.material = k.red;
    for (int i = 0; i < 5; ++i)
        for (int r = 0; r < 2; ++r) m.prism(shrineAt(-90.0f + 45.0f * float(i), G + 15, 575 + 70 * float(r)), 5, 5, 70, 6, false, false);
    m.material = k.wood;
    m.box(shrineAt(-95, G + 15, 580), shrineAt(95, G + 80, 640));
    m.material = k.darkRoof;
    m.prism(shrineAt(0, G + 85, 610), 160, 60, 50, 4, true, true, 45);
    m.prism(shrineAt(0, G + 135, 610), 70, 10, 30, 4, true, true, 45);
}

// A gate of the path at z, scaled by s.
void snowTorii(Mesh& m, const SnowMaterials& k, float z, float s) {
    constexpr float G = kSnowTerrace;
    m.material = k.red;
    m.tile = 20;
    for (int sx : {-1, 1}) m.prism(shrineAt(float(sx) * 40 * s, G, z), 4 * s, 4 * s, 80 * s, 8, false, false);
    m.box(shrineAt(-60 * s, G + 80 * s, z - 5 * s), shrineAt(60 * s, G + 88 * s, z + 5 * s));
    m.box(shrineAt(-48 * s, G + 64 * s, z - 3 * s), shrineAt(48 * s, G + 70 * s, z + 3 * s));
    m.material = k.darkRoof;
    m.box(shrineAt(-66 * s, G + 88 * s, z - 7 * s), shrineAt(66 * s, G + 92 * s, z + 7 * s));
}

// The stone lanterns along the path.
void snowLanterns(Mesh& m, const SnowMaterials& k) {
    constexpr float G = kSnowTerrace;
    m.material = k.stone;
    for (int i = 0; i < 4; ++i)
        for (int sx : {-1, 1}) {
            const Vec3 b = shrineAt(float(sx) * 70, G, 300.0f + 60.0f * float(i));
            m.prism(b, 5, 3, 24, 6, true, false);
            m.box(add3(b, {-7, 24, -7}), add3(b, {7, 34, 7}));
            m.prism(add3(b, {0, 34, 0}), 11, 0.0f, 8, 4, true, false, 45);
        }
}

// The lanterns' light and the shrine's lit front.
void snowLanternGlow(Mesh& m, const SnowMaterials& k) {
    constexpr float G = kSnowTerrace;
    m.material = k.lampGlow;
    for (int i = 0; i < 4; ++i)
        for (int sx : {-1, 1}) glowQuad(m, shrineAt(float(sx) * 70, G + 29, 300.0f + 60.0f * float(i)), 26, 26, {0, 0, -1});
    glowQuad(m, shrineAt(0, G + 50, 572), 160, 60, {0, 0, -1});
}

// The fence before the shrine.
void snowFence(Mesh& m, const SnowMaterials& k) {
    constexpr float G = kSnowTerrace;
    m.material = k.wood;
    for (int i = 0; i < 16; ++i) m.box(shrineAt(-160.0f + 20.0f * float(i), G, 390), shrineAt(-157.0f + 20.0f * float(i), G + 20, 393));
    m.box(shrineAt(-160, G + 14, 390), shrineAt(160, G + 17, 393));
}

// Two guardian statues beside the steps.
void snowStatues(Mesh& m, const SnowMaterials& k) {
    constexpr float G = kSnowTerrace;
    m.material = k.stone;
    for (int sx : {-1, 1}) {
        const Vec3 b = shrineAt(float(sx) * 50, G, 545);
        m.box(add3(b, {-8, 0, -8}), add3(b, {8, 10, 8}));
        m.boxTurned(add3(b, {0, 20, 0}), {5, 10, 9}, 0);
        m.prism(add3(b, {0, 30, -5}), 4, 0.0f, 10, 4, false, false);
    }
}

// ---- the terrace ------------------------------------------------------------------------------

// A grove of n snowy pines in the box x0..x1, z0..z1 (by seed).
void snowPines(Mesh& m, const SnowMaterials& k, int seed, float x0, float x1, float z0, float z1, int n) {
    constexpr float G = kSnowTerrace;
    for (int i = 0; i < n; ++i) {
        const float x = x0 + (x1 - x0) * hash01(i, 0, seed), z = z0 + (z1 - z0) * hash01(i, 1, seed);
        pine(m, snowAt(x, G, z), 60 + 50 * hash01(i, 2, seed), k.pine, k.trunk, k.snow);
    }
}

// The bell tower: four posts under a roof, the bell hanging between them.
void snowBellTower(Mesh& m, const SnowMaterials& k) {
    constexpr float G = kSnowTerrace;
    m.material = k.wood;
    m.tile = 20;
    for (int sx : {-1, 1})
        for (int sz : {-1, 1}) m.prism(snowAt(-260 + float(sx) * 18, G, 300 + float(sz) * 18), 3, 3, 70, 5, false, false);
    m.material = k.darkRoof;
    m.prism(snowAt(-260, G + 70, 300), 36, 8, 24, 4, true, true, 45);
    m.material = k.rock;
    m.prism(snowAt(-260, G + 30, 300), 8, 12, 26, 10, true, true);
}

// The five-storeyed pagoda far behind the arena.
void snowPagoda(Mesh& m, const SnowMaterials& k) {
    m.tile = 30;
    float y = -170.0f;
    for (int i = 0; i < 5; ++i) {
        const float r = 40.0f - 4.0f * float(i);
        m.material = k.red;
        m.prism({500, y, 900}, r, r, 40, 8, false, false, 22.5f);
        m.material = k.darkRoof;
        m.prism({500, y + 40, 900}, r * 1.7f, r * 0.7f, 16, 8, true, true, 22.5f);
        y += 56.0f;
    }
}

// The arched red bridge.
void snowBridge(Mesh& m, const SnowMaterials& k) {
    constexpr float G = kSnowTerrace;
    m.material = k.red;
    m.tile = 20;
    for (int i = 0; i < 8; ++i) {
        const float t0 = float(i) / 8.0f, t1 = float(i + 1) / 8.0f;
        const float y0 = G + 20 * std::sin(t0 * kPi), y1 = G + 20 * std::sin(t1 * kPi);
        m.quad(snowAt(-300 + 120 * t0, y0, 560), snowAt(-300 + 120 * t1, y1, 560), snowAt(-300 + 120 * t1, y1, 590), snowAt(-300 + 120 * t0, y0, 590), {0, 1, 0});
    }
}

// Cairns of three stones.
void snowCairns(Mesh& m, const SnowMaterials& k) {
    constexpr float G = kSnowTerrace;
    m.material = k.rock;
    for (int i = 0; i < 5; ++i) {
        const Vec3 b = snowAt(-300 + 600 * hash01(i, 0, 273), G, 20 + 100 * hash01(i, 1, 273));
        for (int j = 0; j < 3; ++j) rockBlob(m, add3(b, {0, 5 + 9 * float(j), 0}), {8 - 2 * float(j), 5, 7 - 2 * float(j)}, 550 + i * 3 + j, 6, 3);
    }
}

// The far pines round the terrace.
void snowFarPines(Mesh& m, const SnowMaterials& k) {
    for (int i = 0; i < 30; ++i) {
        const Vec3 b = onRing(850 + 150 * hash01(i, 0, 272), float(i) * 12.0f, -170);
        pine(m, b, 90 + 60 * hash01(i, 1, 272), k.pine, k.trunk, k.snow);
    }
}

}  // namespace

Scene bg12Scene() {
    Stage st(BG12_PART_NUM, 1, {-0.4f, 0.8f, -0.45f}, 0.45f, 0.55f);
    placeAnimated(st, st12TaTable, bg12Frame, kBg12Alpha);
    const SnowMaterials k = snowMaterials(st);
    constexpr float G = kSnowTerrace;
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    st.part(BG12_SKY, [&](Mesh& m) { snowSky(m, k); });
    bandPart(st, BG12_AURORA, animated(1), 1250, 200, 700, 24, 5);
    st.part(BG12_TERRACE, [&](Mesh& m) { snowTerrace(m, k); });
    st.part(BG12_MOUNTAINS, [&](Mesh& m) { snowMountains(m, k); });
    st.part(BG12_PEAKS, [&](Mesh& m) {
        mountain(m, {-350, -170, 1250}, 380, 950, 520, k.rock, k.snow);
        mountain(m, {250, -170, 1300}, 320, 780, 521, k.rock, k.snow);
    });
    st.part(BG12_SHRINE, [&](Mesh& m) { snowShrineHall(m, k); });
    st.part(BG12_TORII1, [&](Mesh& m) { snowTorii(m, k, 300, 1.0f); });
    st.part(BG12_TORII2, [&](Mesh& m) { snowTorii(m, k, 380, 0.9f); });
    st.part(BG12_TORII3, [&](Mesh& m) { snowTorii(m, k, 460, 1.2f); });
    st.part(BG12_LANTERNS, [&](Mesh& m) { snowLanterns(m, k); });
    st.part(BG12_LANTERN_GLOW, [&](Mesh& m) { snowLanternGlow(m, k); });
    st.part(BG12_PINES1, [&](Mesh& m) { snowPines(m, k, 265, -450, -150, 100, 500, 8); });
    st.part(BG12_PINES2, [&](Mesh& m) { snowPines(m, k, 266, 480, 760, 150, 650, 8); });
    st.part(BG12_PINES3, [&](Mesh& m) { snowPines(m, k, 267, -400, 400, 520, 800, 10); });
    st.part(BG12_STEPS, [&](Mesh& m) {
        m.material = k.stone;
        m.tile = 30;
        for (int i = 0; i < 6; ++i) m.box(shrineAt(-40, G, 530 + 6 * float(i)), shrineAt(40, G + 3 * float(i + 1), 536 + 6 * float(i)));
    });
    st.part(BG12_BELL_TOWER, [&](Mesh& m) { snowBellTower(m, k); });
    st.part(BG12_ROCKS, [&](Mesh& m) {
        m.material = k.rock;
        for (int i = 0; i < 10; ++i) rockBlob(m, snowAt(-500 + 1000 * hash01(i, 0, 268), G + 6, -100 + 700 * hash01(i, 1, 268)), {24, 14, 20}, 530 + i);
    });
    st.part(BG12_FROZEN_LAKE, [&](Mesh& m) {
        m.material = k.ice;
        m.tile = 80;
        m.disc({-520, -168, 620}, 0, 260, 20);
    });
    st.part(BG12_SNOW_DRIFTS, [&](Mesh& m) {
        m.material = k.snow;
        for (int i = 0; i < 10; ++i) rockBlob(m, snowAt(-600 + 1200 * hash01(i, 0, 269), G, -200 + 900 * hash01(i, 1, 269)), {60, 14, 40}, 540 + i, 8, 3);
    });
    st.part(BG12_PAGODA, [&](Mesh& m) { snowPagoda(m, k); });
    st.part(BG12_BRIDGE, [&](Mesh& m) { snowBridge(m, k); });
    st.part(BG12_FENCE, [&](Mesh& m) { snowFence(m, k); });
    st.part(BG12_CLOUDS, [&](Mesh& m) {
        m.material = k.cloud;
        for (int i = 0; i < 14; ++i) glowQuad(m, onRing(900 + 300 * hash01(i, 0, 270), float(i) * 26.0f, 50 + 150 * hash01(i, 1, 270)), 420, 150, scale3(onRing(1, float(i) * 26.0f, 0), -1));
    });
    st.part(BG12_ICICLES, [&](Mesh& m) {
        m.material = k.ice;
        for (int i = 0; i < 20; ++i) m.prism(shrineAt(-90.0f + 9.0f * float(i), G + 85, 528), 1.5f, 0.0f, -10.0f - 6.0f * hash01(i, 0, 271), 4, false, false);
    });
    st.part(BG12_STATUES, [&](Mesh& m) { snowStatues(m, k); });
    st.part(BG12_FAR_PINES, [&](Mesh& m) { snowFarPines(m, k); });
    st.part(BG12_CAIRNS, [&](Mesh& m) { snowCairns(m, k); });
    st.part(BG12_MIST, [&](Mesh& m) {
        m.material = k.cloud;
        for (int i = 0; i < 8; ++i) glowQuad(m, {-700 + 1400 * hash01(i, 0, 274), -150, 600 + 300 * hash01(i, 1, 274)}, 500, 80, {0, 0, -1});
    });
    st.part(BG12_FALLS, [&](Mesh& m) {
        m.material = k.fall;
        m.twoSided = true;
        m.quadUV({-720, 200, 900}, {-640, 200, 900}, {-640, -170, 880}, {-720, -170, 880}, {0, 0, -1}, {0, 0}, {1, 0}, {1, 3}, {0, 3});
    });
    return st.scene();
}

StageDef bg12Stage() { return {"bg12.bin", bg12Scene, bg12Frame, "bg12tx.bin", st12TaTable, nullptr, 0, &kBg12Alpha}; }

}  // namespace content::stagekit
