// bg7.bin (stage 6): the city of lantern-lit pagoda towers at night.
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

const std::vector<bool> kBg7Alpha = {false, false};

Canvas bg7Frame(int, int f, int) {
    return windows(rgb(120, 50, 40), rgb(60, 25, 20), rgb(255, 170, 60), 0.55f, 4, 4, 131, f);
}

namespace {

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

// The plaza's level.
constexpr float kLanternGround = -180.0f;

// The lantern city's materials, added to the bank in this order.
struct LanternMaterials {
    int sky, plaza, roof, gold, wood, lantern, wall, mountain, water, house, leaf, moon, flag;
};

LanternMaterials lanternMaterials(Stage& st) {
    LanternMaterials k;
    k.sky = st.skyMat(cloudySky(rgb(70, 40, 80), rgb(25, 18, 55), rgb(4, 4, 16), 0.25f, rgb(80, 60, 90), 141), 256, 128);
    k.plaza = st.mat(stoneBlocks(rgb(90, 85, 80), rgb(40, 38, 36), 142));
    k.roof = st.mat(roofTiles(rgb(40, 70, 60), 143));
    k.gold = st.mat(metal(rgb(230, 180, 60), 144, false));
    k.wood = st.mat(planks(rgb(110, 60, 35), 145));
    k.lantern = st.mat(radialGlow(rgb(255, 220, 140), rgb(255, 80, 20), 0.9f, 32), true, true);
    k.wall = st.mat(stoneBlocks(rgb(110, 100, 90), rgb(50, 45, 40), 146));
    k.mountain = st.mat(rock(rgb(30, 30, 50), rgb(70, 70, 100), 147, 0.4f));
    k.water = st.mat(water(rgb(10, 20, 40), rgb(200, 140, 60), 148));
    k.house = st.mat(windows(rgb(150, 130, 110), rgb(70, 50, 40), rgb(255, 190, 90), 0.4f, 2, 4, 149));
    k.leaf = st.mat(rock(rgb(60, 20, 40), rgb(230, 130, 170), 150, 0.0f));
    k.moon = st.mat(radialGlow(rgb(255, 250, 220), rgb(255, 200, 120), 0.5f), true, true);
    k.flag = st.mat(fabric(rgb(200, 30, 30), rgb(250, 220, 90), 151));
    return k;
}

// ---- the lantern towers -----------------------------------------------------------------------

// The fight's view looks from before the arena toward a point 200 behind it,
// so what stands behind the fighters lies round that line: the plaza, low
// houses and trees, the gatehouse and the mountains far off. The lantern
// towers stand in two groves to its left and right, an inner row at about
// 0.8 of the half-width of the farthest shot's picture at their depth and
// an outer one beyond it, so that they frame the fight at the picture's
// sides; their bridges and lantern strings join towers of one grove only,
// and nothing tall stands over the middle. The twelfth tower keeps its
// place far before the arena to the right.
// Each tower's x, z and storeys.
constexpr float kLanternTowers[12][3] = {{-163, 140, 5}, {-271, 330, 6}, {-375, 230, 4}, {-390, 540, 7},
                                         {-490, 440, 5}, {-516, 760, 6}, {181, 170, 6},  {289, 360, 5},
                                         {397, 260, 4},  {413, 580, 7},  {516, 470, 5},  {400, -600, 4}};
// The great pagoda's foot.
constexpr Vec3 kLanternPagodaBase = {560, kLanternGround, 800};

// A bridge between towers i and j of one grove, at heights ya and yb, with the
// lanterns of the string under it.
struct LanternBridge {
    int i, j;
    float ya, yb;
    int lanterns;
};
constexpr LanternBridge kLanternBridges[] = {{0, 1, 80, 70, 8},   {1, 3, 150, 140, 9}, {2, 4, 20, 10, 8},
                                             {3, 5, 190, 170, 10}, {6, 7, 90, 80, 8},   {7, 9, 110, 120, 9},
                                             {8, 10, 30, 20, 8}};
Vec3 lanternBridgeEnd(int i, float y) { return Vec3{kLanternTowers[i][0], y, kLanternTowers[i][1]}; }

void lanternTower(Mesh& m, const LanternMaterials& k, int i) {
    m.tile = 30;
    pagoda(m, {kLanternTowers[i][0], kLanternGround, kLanternTowers[i][1]}, 34 + 6 * hash01(i, 0, 152), int(kLanternTowers[i][2]), 46, 1,
           k.roof, k.gold);
}

// A string of lanterns sagging from a to b, n - 1 of them.
void lanternString(Mesh& m, Vec3 a, Vec3 b, int n) {
    for (int i = 1; i < n; ++i) {
        const float t = float(i) / float(n);
        const Vec3 p = add3(a, scale3(sub3(b, a), t));
        glowQuad(m, add3(p, {0, -6 - 14 * std::sin(t * kPi), 0}), 14, 14, {0, 0, -1});
    }
}

// The strings under the bridges, and lanterns standing about the plaza.
void lanternLanterns(Mesh& m, const LanternMaterials& k) {
    constexpr float G = kLanternGround;
    m.material = k.lantern;
    for (const LanternBridge& b : kLanternBridges) lanternString(m, lanternBridgeEnd(b.i, b.ya), lanternBridgeEnd(b.j, b.yb), b.lanterns);
    for (int i = 0; i < 48; ++i) glowQuad(m, {-700 + 1400 * hash01(i, 0, 153), G + 30, 100 + 900 * hash01(i, 1, 153)}, 24, 24, {0, 0, -1});
}

// Lit balloons over the groves, never over the middle.
void lanternBalloons(Mesh& m, const LanternMaterials& k) {
    m.material = k.lantern;
    m.fixedBrightness = 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float z = 200 + 800 * hash01(i, 2, 158), side = (i & 1) ? 1.0f : -1.0f;
        m.sphere({side * (0.55f * z + 90 + 220 * hash01(i, 0, 158)), 100 + 500 * hash01(i, 1, 158), z}, 6, 6, 3);
    }
}

// ---- the city ---------------------------------------------------------------------------------

// The city wall all round, battlemented.
void lanternWall(Mesh& m, const LanternMaterials& k) {
    constexpr float G = kLanternGround;
    m.material = k.wall;
    m.tile = 40;
    for (int i = 0; i < 36; ++i) {
        const float a0 = float(i) * 10.0f, a1 = a0 + 10.0f;
        const Vec3 p0 = onRing(1150, a0, G), p1 = onRing(1150, a1, G);
        m.quad(p0, p1, add3(p1, {0, 90, 0}), add3(p0, {0, 90, 0}), onRing(-1, (a0 + a1) / 2, 0));
        const Vec3 c = onRing(1140, a0 + 5, G + 90);
        m.box({c[0] - 10, c[1], c[2] - 10}, {c[0] + 10, c[1] + 16, c[2] + 10});
    }
}

// The gatehouse in the wall behind the arena.
void lanternGatehouse(Mesh& m, const LanternMaterials& k) {
    constexpr float G = kLanternGround;
    m.tile = 30;
    building(m, 0, 1120, G, 200, 60, 160, k.wall, k.roof);
    m.material = k.roof;
    m.prism({0, G + 160, 1120}, 150, 60, 50, 4, true, true, 45);
}

// Low houses scattered over the city, clear of the arena, the towers and the
// pagoda.
void lanternHouses(Mesh& m, const LanternMaterials& k) {
    constexpr float G = kLanternGround;
    m.tile = 24;
    for (int i = 0; i < 26; ++i) {
        const float x = -900 + 1800 * hash01(i, 0, 155), z = -100 + 1000 * hash01(i, 1, 155);
        if (std::fabs(x) < 200 && z < 300) continue;
        bool clear = std::hypot(x - kLanternPagodaBase[0], z - kLanternPagodaBase[2]) > 140;
        for (const auto& t : kLanternTowers) clear = clear && std::hypot(x - t[0], z - t[1]) > 100;
        if (!clear) continue;
        building(m, x, z, G, 50, 40, 30, k.house, k.roof);
        m.material = k.roof;
        m.prism({x, G + 30, z}, 40, 10, 18, 4, false, true, 45);
    }
}

// The stairs up to the pagoda's door.
void lanternStairs(Mesh& m, const LanternMaterials& k) {
    constexpr float G = kLanternGround;
    m.material = k.wall;
    m.tile = 30;
    const float x = kLanternPagodaBase[0], z = kLanternPagodaBase[2] - 56 - 80;
    for (int i = 0; i < 8; ++i) m.box({x - 60, G, z + 10 * float(i)}, {x + 60, G + 6 + 6 * float(i), z + 10 + 10 * float(i)});
}

// The bell under its roof on two posts.
void lanternBell(Mesh& m, const LanternMaterials& k) {
    constexpr float G = kLanternGround;
    m.material = k.wood;
    m.tile = 20;
    m.box({-330, G, -40}, {-320, G + 80, -30});
    m.box({-280, G, -40}, {-270, G + 80, -30});
    m.material = k.roof;
    m.prism({-300, G + 80, -35}, 45, 10, 20, 4, true, true, 45);
    m.material = k.gold;
    m.prism({-300, G + 30, -35}, 16, 10, 40, 10, true, true);
}

// Flags on the wall.
void lanternFlags(Mesh& m, const LanternMaterials& k) {
    constexpr float G = kLanternGround;
    m.material = k.flag;
    m.twoSided = true;
    for (int i = 0; i < 6; ++i) {
        const Vec3 b = onRing(1150, 70.0f + float(i) * 8.0f, G + 106);
        m.quadUV(b, add3(b, {30, 0, 0}), add3(b, {30, 40, 0}), add3(b, {0, 40, 0}), {0, 0, -1}, {0, 1}, {1, 1}, {1, 0}, {0, 0});
    }
}

}  // namespace

Scene bg7Scene() {
    Stage st(BG7_PART_NUM, 1, {-0.4f, 0.8f, -0.4f}, 0.35f, 0.6f);
    placeAnimated(st, st7TaTable, bg7Frame, kBg7Alpha);
    const LanternMaterials k = lanternMaterials(st);
    constexpr float G = kLanternGround;
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    skyPart(st, BG7_SKY, painted(k.sky), {.stars = 280, .starSeed = 404});
    groundPart(st, BG7_GROUND, painted(k.plaza), 80, 1400, G, 10);
    for (int i = 0; i < 12; ++i) st.part(BG7_TOWER1 + i, [&](Mesh& m) { lanternTower(m, k, i); });
    st.part(BG7_BRIDGES, [&](Mesh& m) {
        m.material = k.wood;
        for (const LanternBridge& b : kLanternBridges) beam(m, lanternBridgeEnd(b.i, b.ya), lanternBridgeEnd(b.j, b.yb), 5, 4);
    });
    st.part(BG7_LANTERNS, [&](Mesh& m) { lanternLanterns(m, k); });
    st.part(BG7_WALL, [&](Mesh& m) { lanternWall(m, k); });
    st.part(BG7_GATEHOUSE, [&](Mesh& m) { lanternGatehouse(m, k); });
    st.part(BG7_MOUNTAINS, [&](Mesh& m) {
        for (int i = 0; i < 12; ++i) mountain(m, onRing(1330, float(i) * 30.0f + 10.0f, G), 220, 380 + 300 * hash01(i, 0, 154), i + 5, k.mountain, k.mountain);
    });
    st.part(BG7_RIVER, [&](Mesh& m) {
        m.material = k.water;
        m.tile = 60;
        m.quad({-1400, G + 1, -250}, {1400, G + 1, -250}, {1400, G + 1, -130}, {-1400, G + 1, -130}, {0, 1, 0});
    });
    st.part(BG7_HOUSES, [&](Mesh& m) { lanternHouses(m, k); });
    st.part(BG7_TREES, [&](Mesh& m) {
        for (int i = 0; i < 14; ++i)
            roundTree(m, {-800 + 1600 * hash01(i, 0, 156), G, -100 + 800 * hash01(i, 1, 156)}, 60, k.leaf, k.wood, 157 + i);
    });
    st.part(BG7_MOON_GLOW, [&](Mesh& m) {
        m.material = k.moon;
        glowQuad(m, {350, 700, 1100}, 300, 300, norm3({-0.3f, -0.5f, -1}));
    });
    st.part(BG7_BALLOONS, [&](Mesh& m) { lanternBalloons(m, k); });
    st.part(BG7_PAGODA, [&](Mesh& m) {
        m.tile = 40;
        pagoda(m, kLanternPagodaBase, 56, 9, 60, 1, k.roof, k.gold);
    });
    st.part(BG7_STAIRS, [&](Mesh& m) { lanternStairs(m, k); });
    st.part(BG7_BELL, [&](Mesh& m) { lanternBell(m, k); });
    st.part(BG7_FLAGS, [&](Mesh& m) { lanternFlags(m, k); });
    st.part(BG7_ROCKS, [&](Mesh& m) {
        m.material = k.mountain;
        for (int i = 0; i < 8; ++i) rockBlob(m, {-900 + 1800 * hash01(i, 0, 159), G + 10, -300 - 300 * hash01(i, 1, 159)}, {40, 25, 40}, 160 + i);
    });
    return st.scene();
}

StageDef bg7Stage() { return {"bg7.bin", bg7Scene, bg7Frame, "bg7tx.bin", st7TaTable, nullptr, 0, &kBg7Alpha}; }

}  // namespace content::stagekit
