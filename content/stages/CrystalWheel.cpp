// bg9.bin (stage 8): the violet crystal world and its great turning wheel.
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

const std::vector<bool> kBg9Alpha = {false, false, true};

namespace {

// The fight view looks from before the arena (its eye at most 6000, here 190,
// before it and within the barrier's walls) through the fighters toward a point
// far behind it, and sees about 40 degrees to either side; the fighters keep
// to the middle 35. A prop standing behind the arena inside that wedge stands
// round the fighters in the picture: the wedge is kept to the ground, the far
// cliffs and the sky (and the wheel, whose place is the stage's), the props
// stand at the picture's edges and all round the arena.
bool inFightWedge(float x, float z) { return z > -20.0f && std::fabs(x) < 0.75f * (z + 190.0f) + 60.0f; }
bool inFightWedge(const Vec3& p) { return inFightWedge(p[0], p[2]); }

}  // namespace

Canvas bg9Frame(int target, int f, int n) {
    const float t = float(f) / float(std::max(n - 1, 1));
    if (target == 1) return crystal(rgb(60, 10, 120), rgb(230, 140, 255), 201, t);
    return aurora(rgb(120, 255, 220), 202, 2 * kPi * float(f) / float(std::max(n, 1)));
}

namespace {

// The ground's level.
constexpr float kCrystalGround = -170.0f;
// The wheel's radius.
constexpr float kCrystalWheel = 34.0f;

// The crystal world's materials, added to the bank in this order.
struct CrystalMaterials {
    int sky, ground, rock, metal, gold, glow, pool, moon, plant, petal, mist;
};

CrystalMaterials crystalMaterials(Stage& st) {
    CrystalMaterials k;
    k.sky = st.skyMat(cloudySky(rgb(120, 40, 130), rgb(50, 15, 80), rgb(8, 3, 20), 0.5f, rgb(150, 60, 170), 203), 256, 128);
    // The ground behind the fighters: dark and calm, so that they stand out on it.
    k.ground = st.mat(rock(rgb(26, 11, 44), rgb(64, 34, 96), 204, 0.3f));
    k.rock = st.mat(rock(rgb(30, 15, 45), rgb(100, 70, 130), 205, 0.5f));
    k.metal = st.mat(metal(rgb(170, 160, 200), 206, true));
    k.gold = st.mat(metal(rgb(240, 200, 120), 207, false));
    k.glow = st.mat(radialGlow(rgb(255, 220, 255), rgb(160, 60, 255), 0.8f), true, true);
    k.pool = st.mat(water(rgb(30, 10, 80), rgb(200, 120, 255), 208), true, true);
    k.moon = st.mat(radialGlow(rgb(255, 230, 250), rgb(220, 120, 200), 0.3f), true, true);
    k.plant = st.mat(rock(rgb(20, 80, 90), rgb(80, 220, 200), 209, 0.0f));
    k.petal = st.mat(rock(rgb(180, 40, 120), rgb(255, 160, 220), 210, 0.0f));
    k.mist = st.mat(smoke(rgb(180, 120, 220), 211), true, true);
    return k;
}

// The crystals' look: the glowing animated texture 1.
void wearCrystal(Mesh& m) { wear(m, animated(1)); }

// ---- the wheel --------------------------------------------------------------------------------

// The wheel: a ring in the y-z plane turning about x (item 2) on its hub
// (item 1). The hub floats far behind the arena, right of the fight view's
// middle, at the fighters' height: the fighters, apart, stand round the
// picture's middle farther out than the wheel reaches, and it has no legs to
// reach down among them.
void crystalWheelRing(Mesh& m, const CrystalMaterials& k) {
    m.material = k.metal;
    m.tile = 30;
    for (int i = 0; i < 24; ++i) {
        const float a0 = float(i) * 15.0f * kRad, a1 = float(i + 1) * 15.0f * kRad;
        beam(m, {0, kCrystalWheel * std::sin(a0), kCrystalWheel * std::cos(a0)}, {0, kCrystalWheel * std::sin(a1), kCrystalWheel * std::cos(a1)}, 2.2f, 5, false);
    }
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 45.0f * kRad;
        beam(m, {0, 0, 0}, {0, (kCrystalWheel - 1) * std::sin(a), (kCrystalWheel - 1) * std::cos(a)}, 0.9f, 4);
    }
    m.material = k.gold;
    m.sphere({0, 0, 0}, 5, 8, 4);
}

// The hub that holds it: a short gold axle through the wheel, a collar at
// each end, and crystal points standing out from the collars.
void crystalWheelHub(Mesh& m, const CrystalMaterials& k) {
    m.material = k.gold;
    beam(m, {-9, 0, 0}, {9, 0, 0}, 2.0f, 8);
    for (int sx : {-1, 1}) beam(m, {float(sx) * 6.5f, 0, 0}, {float(sx) * 9, 0, 0}, 4.5f, 10);
    wearCrystal(m);
    for (int sx : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            const float a = (float(i) * 90.0f + 45.0f) * kRad;
            beam(m, {float(sx) * 9, 3 * std::sin(a), 3 * std::cos(a)}, {float(sx) * 12, 8 * std::sin(a), 8 * std::cos(a)}, 1.0f, 4);
        }
}

// The crystal gems set in the wheel's rim between its spokes.
void crystalWheelGems(Mesh& m) {
    wearCrystal(m);
    for (int i = 0; i < 8; ++i) {
        const float a = (float(i) * 45.0f + 22.5f) * kRad;
        m.sphere({0, kCrystalWheel * std::sin(a), kCrystalWheel * std::cos(a)}, 3.5f, 6, 3);
    }
}

// ---- the crystals -----------------------------------------------------------------------------

// The crystal clusters stand round the arena, out of the fight view's wedge.
constexpr float kCrystalClusterDeg[6] = {33.0f, 147.0f, 215.0f, 265.0f, 310.0f, 0.0f};
Vec3 crystalClusterAt(int i) { return onRing(480 + 120 * hash01(i, 0, 212), kCrystalClusterDeg[i], kCrystalGround); }

void crystalCluster(Mesh& m, int i) {
    wearCrystal(m);
    const Vec3 c = crystalClusterAt(i);
    for (int j = 0; j < 6; ++j) {
        const Vec3 b = add3(c, {40 * (hash01(i, j, 213) - 0.5f), 0, 40 * (hash01(i, j, 214) - 0.5f)});
        crag(m, b, 12 + 8 * hash01(i, j, 215), 60 + 90 * hash01(i, j, 216), i * 10 + j);
    }
}

// Tall crystal spires far off, out of the fight view's wedge.
void crystalSpires(Mesh& m) {
    wearCrystal(m);
    for (int i = 0; i < 8; ++i) {
        const Vec3 at = onRing(900 + 200 * hash01(i, 0, 217), float(i) * 45.0f, kCrystalGround);
        if (!inFightWedge(at)) crag(m, at, 60, 400 + 300 * hash01(i, 1, 217), 300 + i);
    }
}

// Floating rocks, each with its crystal.
void crystalFloaters(Mesh& m, const CrystalMaterials& k) {
    m.material = k.rock;
    for (int i = 0; i < 10; ++i) {
        const Vec3 c = onRing(500 + 400 * hash01(i, 0, 218), float(i) * 36.0f, 100 + 250 * hash01(i, 1, 218));
        if (inFightWedge(c)) continue;
        rockBlob(m, c, {35, 25, 35}, 320 + i);
        wearCrystal(m);
        crag(m, add3(c, {0, 15, 0}), 10, 40, 330 + i);
        m.texture = 0;
        m.fixedBrightness = -1.0f;
    }
}

// Small shards scattered on the ground.
void crystalShards(Mesh& m) {
    wearCrystal(m);
    for (int i = 0; i < 16; ++i) {
        const Vec3 at = {-700 + 1400 * hash01(i, 0, 220), kCrystalGround, -300 + 600 * hash01(i, 1, 220)};
        if (!inFightWedge(at)) crag(m, at, 6, 25, 340 + i);
    }
}

// Gems lying on the ground.
void crystalGems(Mesh& m) {
    wearCrystal(m);
    for (int i = 0; i < 20; ++i) {
        const Vec3 at = {-800 + 1600 * hash01(i, 0, 223), kCrystalGround + 5, -200 + 900 * hash01(i, 1, 223)};
        if (!inFightWedge(at)) m.sphere(at, 5, 4, 2);
    }
}

// ---- the land ---------------------------------------------------------------------------------

// The glow over the pool and over each crystal cluster.
void crystalGlow(Mesh& m, const CrystalMaterials& k) {
    constexpr float G = kCrystalGround;
    m.material = k.glow;
    glowQuad(m, {-560, G + 30, 150}, 240, 70, {0, 0, -1});
    for (int i = 0; i < 6; ++i) glowQuad(m, add3(crystalClusterAt(i), {0, 60, 0}), 140, 140, {0, 0, -1});
}

// Roots rising out of the ground round the arena.
void crystalRoots(Mesh& m, const CrystalMaterials& k) {
    m.material = k.plant;
    for (int i = 0; i < 12; ++i) {
        const Vec3 a = onRing(300 + 500 * hash01(i, 0, 219), float(i) * 30.0f, kCrystalGround);
        if (inFightWedge(a)) continue;
        beam(m, a, add3(a, {30 * (hash01(i, 1, 219) - 0.5f), 80 + 80 * hash01(i, 2, 219), 20}), 6, 5);
    }
}

// Mist over the ground, out of the fight view's wedge.
void crystalMist(Mesh& m, const CrystalMaterials& k) {
    m.material = k.mist;
    for (int i = 0; i < 10; ++i) {
        const Vec3 at = onRing(400 + 600 * hash01(i, 0, 221), float(i) * 36.0f, kCrystalGround + 30);
        if (!inFightWedge(at)) glowQuad(m, at, 400, 80, {0, 0, -1});
    }
}

// A rock bridge on two piers, far to the right.
void crystalBridge(Mesh& m, const CrystalMaterials& k) {
    constexpr float G = kCrystalGround;
    m.material = k.rock;
    m.tile = 40;
    m.box({-1000, G + 60, 430}, {-720, G + 75, 460});
    m.prism({-1000, G, 445}, 20, 16, 60, 6);
    m.prism({-720, G, 445}, 20, 16, 60, 6);
}

// A great flower of six petals on the ground.
void crystalPetals(Mesh& m, const CrystalMaterials& k) {
    constexpr float G = kCrystalGround;
    m.material = k.petal;
    m.twoSided = true;
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 60.0f;
        const Vec3 c = {-420, G + 10, -150};
        m.quad(c, add3(c, onRing(50, a - 15, 40)), add3(c, onRing(90, a, 70)), add3(c, onRing(50, a + 15, 40)), {0, 1, 0});
    }
}

}  // namespace

Scene bg9Scene() {
    Stage st(BG9_PART_NUM, 2, {0.45f, 0.8f, -0.4f}, 0.35f, 0.62f);
    placeAnimated(st, st9TaTable, bg9Frame, kBg9Alpha);
    const CrystalMaterials k = crystalMaterials(st);
    constexpr float G = kCrystalGround;
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    skyPart(st, BG9_SKY, painted(k.sky), {.stars = 280, .starSeed = 407});
    groundPart(st, BG9_GROUND, painted(k.ground), 240, 1400, G, 12, risingRim(400, 0.1f, 200, 11));
    st.part(BG9_WHEEL, [&](Mesh& m) { crystalWheelRing(m, k); });
    st.part(BG9_WHEEL_STAND, [&](Mesh& m) { crystalWheelHub(m, k); });
    for (int i = 0; i < 6; ++i) st.part(BG9_CRYSTALS1 + i, [&](Mesh& m) { crystalCluster(m, i); });
    st.part(BG9_SPIRES, [&](Mesh& m) { crystalSpires(m); });
    st.part(BG9_FLOATERS, [&](Mesh& m) { crystalFloaters(m, k); });
    st.part(BG9_MOONS, [&](Mesh& m) {
        m.material = k.moon;
        glowQuad(m, {-600, 800, 900}, 380, 380, norm3({0.5f, -0.6f, -0.8f}));
        glowQuad(m, {300, 600, 1200}, 160, 160, norm3({-0.2f, -0.4f, -1}));
    });
    st.part(BG9_ARCHES, [&](Mesh& m) {
        m.material = k.rock;
        m.tile = 50;
        arch(m, 620, 800, G, 60, 420, 30, 40);
        arch(m, -520, -380, G, 40, 300, 25, 35);
    });
    st.part(BG9_POOL, [&](Mesh& m) {
        m.material = k.pool;
        m.tile = 60;
        m.disc({-560, G + 1, 150}, 0, 110, 16);
    });
    st.part(BG9_GLOW, [&](Mesh& m) { crystalGlow(m, k); });
    st.part(BG9_RINGS, [&](Mesh& m) {
        m.material = k.rock;
        m.ringBand({0, G + 30, -700}, 140, 16, 24, true);
        m.ringBand({0, G + 30, -700}, 180, 10, 24, true);
    });
    st.part(BG9_ROOTS, [&](Mesh& m) { crystalRoots(m, k); });
    st.part(BG9_SHARDS, [&](Mesh& m) { crystalShards(m); });
    st.part(BG9_MONOLITH, [&](Mesh& m) {
        m.material = k.rock;
        m.boxTurned({560, G + 150, 200}, {30, 150, 12}, 20);
        m.material = k.glow;
        glowQuad(m, {560, G + 200, 186}, 40, 120, {0, 0, -1});
    });
    st.part(BG9_MIST, [&](Mesh& m) { crystalMist(m, k); });
    st.part(BG9_BRIDGE, [&](Mesh& m) { crystalBridge(m, k); });
    st.part(BG9_DOME, [&](Mesh& m) {
        m.material = k.metal;
        m.sphere({500, G, -400}, 120, 12, 5, 0.0f);
        m.material = k.glow;
        glowQuad(m, {500, G + 40, -520}, 60, 80, {0, 0, -1});
    });
    st.part(BG9_PETALS, [&](Mesh& m) { crystalPetals(m, k); });
    st.part(BG9_CLIFFS, [&](Mesh& m) {
        for (int i = 0; i < 12; ++i) mountain(m, onRing(1300, float(i) * 30.0f, G), 250, 300 + 250 * hash01(i, 0, 222), 400 + i, k.rock, k.rock);
    });
    st.part(BG9_GEMS, [&](Mesh& m) { crystalGems(m); });
    bandPart(st, BG9_AURORA, animated(2), 1200, 300, 800, 20, 4);
    st.part(BG9_WHEEL_GEMS, [&](Mesh& m) { crystalWheelGems(m); });
    starGlowPart(st, BG9_STARS, k.glow, 30, 25, 14, 224);
    return st.scene();
}

StageDef bg9Stage() { return {"bg9.bin", bg9Scene, bg9Frame, "bg9tx.bin", st9TaTable, nullptr, 0, &kBg9Alpha}; }

}  // namespace content::stagekit
