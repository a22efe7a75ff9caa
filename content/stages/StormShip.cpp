// bg14.bin (stage 13): the tanker on a stormy night sea, a lighthouse, clouds,
// and the ship's night paint.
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

const std::vector<bool> kBg14Alpha = {false, false, false, false, false, true};

Canvas bg14Frame(int target, int f, int n) {
    const float phase = 2 * kPi * float(f) / float(std::max(n, 1));
    switch (target) {
    case 1:
        return water(rgb(8, 14, 30), rgb(60, 80, 110), 311, phase);
    case 2: {  // the storm sky: a flash of lightning now and then
        Canvas c = sky(cloudySky(rgb(50, 45, 70), rgb(25, 22, 40), rgb(6, 5, 12), 0.9f, rgb(70, 60, 90), 312), 128, 64);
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

namespace {

// The ship's superstructure by day (scene textures 0x7fa and 0x7fb) and at night
// (frames 0x81f and 0x80e of the animation file, put over them at the start).
Canvas shipPaint(bool night, bool upper) {
    return windows(upper ? rgb(200, 200, 190) : rgb(150, 40, 30), rgb(60, 60, 60), night ? rgb(255, 220, 140) : rgb(40, 50, 70),
                   night ? 0.6f : 1.0f, upper ? 6 : 3, 8, upper ? 321 : 322);
}

// The sea's level.
constexpr float kStormSea = BG14_SEA_Y;
// The tanker: along z from 250 to 650, centred at x -110, its deck at -120.
constexpr float kStormShipX = -110.0f, kStormDeck = -120.0f;

// The ship's materials, added to the bank in this order.
struct StormMaterials {
    int hull, deck, steel, rock, light, red, beam, storm, spray, cloudLight, white;
};

StormMaterials stormMaterials(Stage& st) {
    StormMaterials k;
    k.hull = st.mat(metal(rgb(40, 45, 55), 315, true));
    k.deck = st.mat(metal(rgb(110, 60, 40), 316, false));
    k.steel = st.mat(metal(rgb(150, 150, 155), 317, true));
    k.rock = st.mat(rock(rgb(20, 22, 28), rgb(70, 75, 85), 318, 0.4f));
    k.light = st.mat(radialGlow(rgb(255, 240, 200), rgb(255, 180, 80), 1.0f, 32), true, true);
    k.red = st.mat(radialGlow(rgb(255, 80, 60), rgb(255, 0, 0), 1.2f, 32), true, true);
    k.beam = st.mat(verticalGlow(rgb(255, 250, 220), rgb(255, 250, 220), 0.5f, 0.0f, 319), true, true);
    k.storm = st.mat(radialGlow(rgb(200, 200, 255), rgb(80, 60, 160), 0.7f), true, true);
    k.spray = st.mat(smoke(rgb(210, 220, 235), 320), true, true);
    k.cloudLight = st.mat(puffCloud(rgb(110, 100, 130), rgb(30, 28, 40), 323), true, false);
    k.white = st.mat(stoneBlocks(rgb(220, 220, 215), rgb(120, 120, 120), 324));
    return k;
}

// ---- the tanker -------------------------------------------------------------------------------

// The hull below the deck, a band of the ship's paint along each side.
void stormHull(Mesh& m, const StormMaterials& k) {
    constexpr float S = kStormSea, X = kStormShipX, D = kStormDeck;
    m.material = k.hull;
    m.tile = 60;
    m.extrude({{X - 40, 260}, {X + 40, 260}, {X + 40, 600}, {X + 20, 650}, {X - 20, 650}, {X - 40, 600}}, S - 20, D, false, false);
    m.texture = int16_t(BG14_OVERWRITE_TEXTURE1 - 2000);
    m.fixedBrightness = 1.0f;
    m.quad({X - 40.5f, D - 30, 270}, {X - 40.5f, D - 30, 590}, {X - 40.5f, D - 5, 590}, {X - 40.5f, D - 5, 270}, {-1, 0, 0});
    m.quad({X + 40.5f, D - 30, 270}, {X + 40.5f, D - 30, 590}, {X + 40.5f, D - 5, 590}, {X + 40.5f, D - 5, 270}, {1, 0, 0});
}

// The deck with its hatches and the two pipelines along it.
void stormDeck(Mesh& m, const StormMaterials& k) {
    constexpr float X = kStormShipX, D = kStormDeck;
    m.material = k.deck;
    m.tile = 40;
    m.extrude({{X - 40, 260}, {X + 40, 260}, {X + 40, 600}, {X + 20, 650}, {X - 20, 650}, {X - 40, 600}}, D, D + 2, true, false);
    m.material = k.steel;
    for (int i = 0; i < 6; ++i) m.box({X - 30, D + 2, 340 + 40 * float(i)}, {X + 30, D + 10, 350 + 40 * float(i)});
    beam(m, {X - 20, D + 14, 300}, {X - 20, D + 14, 620}, 3, 6);
    beam(m, {X + 20, D + 14, 300}, {X + 20, D + 14, 620}, 3, 6);
}

// The bridge house in the upper paint, its steel roof.
void stormBridge(Mesh& m, const StormMaterials& k) {
    constexpr float X = kStormShipX, D = kStormDeck;
    m.texture = int16_t(BG14_OVERWRITE_TEXTURE2 - 2000);
    m.fixedBrightness = 1.0f;
    m.tile = 40;
    m.box({X - 36, D, 265}, {X + 36, D + 110, 320});
    m.texture = 0;
    m.fixedBrightness = -1.0f;
    m.material = k.steel;
    m.box({X - 44, D + 110, 262}, {X + 44, D + 116, 324});
}

// On item 2 (mid-ship): a crane jib.
void stormJib(Mesh& m, const StormMaterials& k) {
    m.material = k.deck;
    m.prism({0, -75, 0}, 5, 4, 75, 6, false, false);
    beam(m, {0, 0, 0}, {30, 25, -40}, 3, 4);
    beam(m, {30, 25, -40}, {30, -30, -40}, 0.7f, 3, false);
}

// On item 3 (the bow): a tall crane.
void stormCrane(Mesh& m, const StormMaterials& k) {
    m.material = k.deck;
    m.prism({0, -168, 0}, 6, 5, 168, 6, false, false);
    beam(m, {0, 0, 0}, {60, -20, 30}, 3.5f, 4);
    beam(m, {60, -20, 30}, {60, -80, 30}, 0.7f, 3, false);
}

// The lights along the ship's side and its red lamps.
void stormShipLights(Mesh& m, const StormMaterials& k) {
    constexpr float X = kStormShipX, D = kStormDeck;
    m.material = k.light;
    for (int i = 0; i < 10; ++i) glowQuad(m, {X - 42, D + 10, 280 + 36 * float(i)}, 10, 10, {-1, 0, 0});
    m.material = k.red;
    glowQuad(m, {X - 42, D + 60, 640}, 14, 14, {-1, 0, 0});
    glowQuad(m, {-71, 20, 559}, 12, 12, {0, 0, -1});
}

// The masts: the stern mast's and the bridge's with its yard.
void stormMasts(Mesh& m, const StormMaterials& k) {
    constexpr float X = kStormShipX, D = kStormDeck;
    m.material = k.steel;
    m.prism({-71, D + 116, 559}, 2.5f, 2, 18, 4, false, false);
    m.prism({X, D + 116, 290}, 2.5f, 1.5f, 100, 4, false, false);
    beam(m, {X - 20, D + 200, 290}, {X + 20, D + 200, 290}, 1, 3);
}

// ---- the lighthouse ---------------------------------------------------------------------------

// The lighthouse on its rock, its lit lantern (animated texture 4) and red cap.
void stormLighthouse(Mesh& m, const StormMaterials& k) {
    constexpr float S = kStormSea;
    m.material = k.rock;
    rockBlob(m, {420, S, 760}, {110, 50, 90}, 325);
    m.material = k.white;
    m.tile = 30;
    m.prism({420, S + 30, 760}, 22, 15, 220, 10, false, false);
    m.texture = 4;
    m.fixedBrightness = 1.0f;
    m.prism({420, S + 250, 760}, 16, 16, 24, 8, false, false);
    m.texture = 0;
    m.fixedBrightness = -1.0f;
    m.material = k.red;
    m.prism({420, S + 274, 760}, 20, 0.0f, 20, 8, true, false);
}

// The lamp's glow (animated texture 3) and its beam sweeping toward the ship.
void stormBeam(Mesh& m, const StormMaterials& k) {
    constexpr float S = kStormSea;
    m.texture = 3;
    m.fixedBrightness = 1.0f;
    glowQuad(m, {420, S + 262, 760}, 70, 70, {0, 0, -1});
    m.texture = 0;
    m.material = k.beam;
    m.twoSided = true;
    m.quadUV({420, S + 256, 760}, {420, S + 268, 760}, {-200, S + 330, 560}, {-200, S + 200, 560}, {0.3f, 0, -1}, {0.5f, 0.99f}, {0.5f, 0.99f}, {1, 0.01f}, {0, 0.01f});
}

// ---- the sea ----------------------------------------------------------------------------------

// Buoys about the ship.
void stormBuoys(Mesh& m, const StormMaterials& k) {
    constexpr float S = kStormSea;
    for (int i = 0; i < 6; ++i) {
        const Vec3 b = {-300 + 600 * hash01(i, 0, 328), S, 150 + 400 * hash01(i, 1, 328)};
        m.material = k.red;
        m.material = k.deck;
        m.prism(b, 6, 3, 16, 6, false, true);
    }
}

// The wave crests (animated texture 5).
void stormCrests(Mesh& m) {
    constexpr float S = kStormSea;
    m.texture = 5;
    m.fixedBrightness = 1.0f;
    for (int i = 0; i < 30; ++i) {
        const Vec3 c = {-900 + 1800 * hash01(i, 0, 329), S + 6, -100 + 1200 * hash01(i, 1, 329)};
        glowQuad(m, c, 120, 14, {0, 0, -1});
    }
}

// A ship far off, one light on it.
void stormFarShip(Mesh& m, const StormMaterials& k) {
    constexpr float S = kStormSea;
    m.material = k.hull;
    m.box({500, S - 5, 1150}, {700, S + 30, 1190});
    m.box({650, S + 30, 1150}, {690, S + 70, 1190});
    m.material = k.light;
    glowQuad(m, {600, S + 40, 1148}, 12, 12, {0, 0, -1});
}

// The clouds: cloud c's bank high ahead, and its low wisp near the arena.
void stormCloudBank(Mesh& m, const StormMaterials& k, int c) {
    m.material = k.cloudLight;
    for (int i = 0; i < 6; ++i)
        glowQuad(m, {-300 + 600 * hash01(c, i, 331), 220 + 160 * hash01(c, i, 332), 500 + 600 * hash01(c, i, 333)}, 420, 200, norm3({0, -0.3f, -1}));
}

void stormCloudWisp(Mesh& m, const StormMaterials& k, int c) {
    m.material = k.cloudLight;
    glowQuad(m, {-100 + 200 * hash01(c, 0, 334), 30, 300}, 300, 60, {0, 0, -1});
}

}  // namespace

Scene bg14Scene() {
    Stage st(BG14_PART_NUM, BG14_TEXTURE_NUM, {0.62f, 0.62f, -0.31f}, 0.35f, 0.6f);
    placeAnimated(st, st14TaTable, bg14Frame, kBg14Alpha);
    st.bank.place(BG14_OVERWRITE_TEXTURE2 - 2000, shipPaint(false, true), false);
    st.bank.place(BG14_OVERWRITE_TEXTURE1 - 2000, shipPaint(false, false), false);
    const StormMaterials k = stormMaterials(st);
    constexpr float S = kStormSea, X = kStormShipX, D = kStormDeck;
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    skyPart(st, BG14_SKY, animated(2), {});
    groundPart(st, BG14_SEA, animated(1), 120, 1450, S, 12);
    st.part(BG14_HULL, [&](Mesh& m) { stormHull(m, k); });
    st.part(BG14_DECK, [&](Mesh& m) { stormDeck(m, k); });
    st.part(BG14_BRIDGE, [&](Mesh& m) { stormBridge(m, k); });
    st.part(BG14_CRANE1, [&](Mesh& m) {
        // On item 1 (the stern mast's top): a turning radar bar.
        m.material = k.steel;
        m.prism({0, -20, 0}, 2, 2, 22, 4, false, false);
        m.box({-22, 2, -3}, {22, 8, 3});
    });
    st.part(BG14_RADAR, [&](Mesh& m) { stormJib(m, k); });
    st.part(BG14_CRANE2, [&](Mesh& m) { stormCrane(m, k); });
    st.part(BG14_FUNNEL, [&](Mesh& m) {
        m.material = k.deck;
        m.prism({X, D + 116, 300}, 14, 12, 50, 10, false, true);
        m.material = k.steel;
        m.prism({X, D + 150, 300}, 14.5f, 14.5f, 8, 10, false, false);
    });
    st.part(BG14_SHIP_LIGHTS, [&](Mesh& m) { stormShipLights(m, k); });
    st.part(BG14_LIGHTHOUSE, [&](Mesh& m) { stormLighthouse(m, k); });
    st.part(BG14_BEAM, [&](Mesh& m) { stormBeam(m, k); });
    st.part(BG14_ROCKS, [&](Mesh& m) {
        m.material = k.rock;
        for (int i = 0; i < 9; ++i) rockBlob(m, onRing(600 + 500 * hash01(i, 0, 326), 200.0f + float(i) * 18.0f, S), {50, 60, 40}, 327 + i);
    });
    st.part(BG14_BUOYS, [&](Mesh& m) { stormBuoys(m, k); });
    st.part(BG14_CRESTS, [&](Mesh& m) { stormCrests(m); });
    st.part(BG14_STORM_GLOW, [&](Mesh& m) {
        m.material = k.storm;
        glowQuad(m, {-500, 500, 1100}, 700, 500, {0, 0, -1});
    });
    st.part(BG14_FAR_SHIP, [&](Mesh& m) { stormFarShip(m, k); });
    st.part(BG14_CLIFFS, [&](Mesh& m) {
        for (int i = 0; i < 8; ++i) mountain(m, onRing(1250, 140.0f + float(i) * 12.0f, S), 200, 250 + 200 * hash01(i, 0, 330), 600 + i, k.rock, k.rock);
    });
    st.part(BG14_SPRAY, [&](Mesh& m) {
        m.material = k.spray;
        crossed(m, {X, S, 655}, 90, 60);
        crossed(m, {-6656.0f / 32.0f, S, 13248.0f / 32.0f}, 60, 40);
    });
    st.part(BG14_MASTS, [&](Mesh& m) { stormMasts(m, k); });
    const int cloudParts[3][2] = {{BG14_CLOUD_A, BG14_CLOUD_A_LOW}, {BG14_CLOUD_B, BG14_CLOUD_B_LOW}, {BG14_CLOUD_C, BG14_CLOUD_C_LOW}};
    for (int c = 0; c < 3; ++c) {
        st.part(cloudParts[c][0], [&](Mesh& m) { stormCloudBank(m, k, c); });
        st.part(cloudParts[c][1], [&](Mesh& m) { stormCloudWisp(m, k, c); });
    }
    return st.scene(BG14_TEXTURE_NUM);
}

Canvas bg14Extra(int id, bool& alpha) {
    alpha = false;
    if (id == BG14_OVERWRITE_FRAME1) return shipPaint(true, false);
    if (id == BG14_OVERWRITE_FRAME2) return shipPaint(true, true);
    return Canvas(8, 8, rgb(64, 64, 64));
}

StageDef bg14Stage() {
    return {"bg14.bin", bg14Scene, bg14Frame, "bg14tx.bin", st14TaTable, bg14Extra, BG14_OVERWRITE_FRAME2 - 2000, &kBg14Alpha};
}

}  // namespace content::stagekit
