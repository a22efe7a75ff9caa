// bg3.bin (stage 2): the forge on a lava lake under a red sky, its crucible
// swinging.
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

namespace {

// The lava lake's level.
constexpr float kForgeLava = -260.0f;

// The forge's materials, added to the bank in this order.
struct ForgeMaterials {
    int sky, lava, basalt, glowRock, brick, iron, rust, molten, fall, ember, furnace, doorGlow, statue;
};

ForgeMaterials forgeMaterials(Stage& st) {
    ForgeMaterials k;
    k.sky = st.skyMat(glowingSky(rgb(255, 110, 30), rgb(150, 30, 20), rgb(30, 6, 8), 0.7f, rgb(60, 20, 20), 0.8f, rgb(255, 170, 60), 31));
    k.lava = st.mat(lava(32), false, true);
    k.basalt = st.mat(rock(rgb(25, 20, 22), rgb(80, 60, 55), 33, 0.3f));
    k.glowRock = st.mat(rock(rgb(60, 15, 8), rgb(200, 70, 20), 34, 0.2f), false, true);
    k.brick = st.mat(bricks(rgb(120, 55, 40), rgb(50, 35, 30), 35));
    k.iron = st.mat(metal(rgb(70, 66, 70), 36, true));
    k.rust = st.mat(rust(37));
    k.molten = st.mat(radialGlow(rgb(255, 250, 200), rgb(255, 120, 0), 0.7f), true, true);
    k.fall = st.mat(verticalGlow(rgb(255, 90, 0), rgb(255, 220, 120), 1.0f, 0.9f, 38), true, true);
    k.ember = st.mat(radialGlow(rgb(255, 230, 150), rgb(255, 80, 0), 1.5f, 32), true, true);
    k.furnace = st.mat(windows(rgb(60, 40, 36), rgb(30, 20, 20), rgb(255, 140, 40), 0.6f, 4, 8, 39));
    k.doorGlow = st.mat(verticalGlow(rgb(255, 200, 80), rgb(255, 80, 0), 1.0f, 0.2f, 40), true, true);
    k.statue = st.mat(rock(rgb(45, 40, 45), rgb(110, 100, 100), 41, 0.0f));
    return k;
}

// ---- the lava lake ----------------------------------------------------------------------------

// Crags standing out of the lake, some of them glowing.
void forgeCrags(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    m.tile = 60;
    for (int i = 0; i < 18; ++i) {
        const float a = float(i) * 20.0f + 9.0f * hash01(i, 0, 42);
        const float r = 380.0f + 500.0f * hash01(i, 1, 42);
        m.material = (i % 3) ? k.basalt : k.glowRock;
        crag(m, onRing(r, a, G - 5), 40.0f + 50.0f * hash01(i, 2, 42), 140.0f + 260.0f * hash01(i, 3, 42), i);
    }
}

// The volcano behind the forge, lava in its crater and running down its side.
void forgeVolcano(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    m.tile = 120;
    m.material = k.basalt;
    m.prism({250, G, 1250}, 420, 90, 560, 12, false, false);
    m.material = k.lava;
    m.disc({250, G + 555, 1250}, 0, 86, 12);
    m.material = k.glowRock;
    for (int i = 0; i < 4; ++i) {
        const float a = (200.0f + 35.0f * float(i)) * kRad;
        beam(m, {250 + 80 * std::cos(a), G + 540, 1250 + 80 * std::sin(a)},
             {250 + 400 * std::cos(a), G + 20, 1250 + 400 * std::sin(a)}, 12, 4, false);
    }
}

// The lava fall pouring from a basalt block on the left.
void forgeLavafall(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    m.material = k.basalt;
    m.box({-640, G, 380}, {-440, 120, 520});
    m.material = k.fall;
    m.twoSided = true;
    m.quadUV({-560, 120, 378}, {-480, 120, 378}, {-470, G, 378}, {-570, G, 378}, {0, 0, -1}, {0, 0}, {1, 0}, {1, 3}, {0, 3});
}

// The basalt pillars on either side.
void forgePillars(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    m.material = k.basalt;
    m.tile = 50;
    for (int sx : {-1, 1}) {
        m.prism({float(sx) * 230, G, 80}, 26, 20, 420, 6, false, true);
        m.prism({float(sx) * 300, G, 200}, 30, 24, 360, 6, false, true);
    }
}

// The ridge of mountains all round, their caps glowing.
void forgeRidge(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    for (int i = 0; i < 14; ++i) {
        const float a = float(i) * 25.7f;
        mountain(m, onRing(1250, a, G), 260, 280 + 220 * hash01(i, 0, 45), i, k.basalt, k.glowRock);
    }
}

// ---- the forge --------------------------------------------------------------------------------

// The forge hall with its lit windows, a brick chimney wall and an iron canopy.
void forgeHall(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    m.tile = 40;
    building(m, 300, 380, G, 220, 150, 230, k.furnace, k.iron, 1);
    m.material = k.brick;
    m.box({180, G, 300}, {220, G + 300, 340});
    m.material = k.iron;
    m.box({200, G + 200, 300}, {420, G + 215, 460});
}

// A brick stack at (x, z) narrowing from `base` to `top`, its iron cap `cap` wide.
void forgeStack(Mesh& m, const ForgeMaterials& k, float x, float z, float base, float top, float cap) {
    constexpr float G = kForgeLava;
    m.material = k.brick;
    m.tile = 30;
    m.prism({x, G, z}, base, top, 150, 10, false, false);
    m.material = k.iron;
    m.prism({x, -122, z}, cap, cap, 12, 10, false, true);
}

// The glow of the forge's doors and of the volcano's crater.
void forgeGlow(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    m.material = k.doorGlow;
    glowQuad(m, {250, G + 40, 304}, 70, 80, {0, 0, -1});
    glowQuad(m, {350, G + 40, 304}, 70, 80, {0, 0, -1});
    glowQuad(m, {250, G + 570, 1250}, 220, 100, {0, 0, -1});
}

// The pipes from the forge to the stacks and on over the lake.
void forgePipes(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    m.material = k.rust;
    beam(m, {200, G + 120, 320}, {27.5f, -150, 100}, 8, 8);
    beam(m, {190, G + 90, 330}, {-20, -160, 250}, 9, 8);
    beam(m, {-20, -160, 250}, {-300, G + 40, 600}, 9, 8);
}

// A great anvil and a hammer leaning on it, on a rock at the left.
void forgeAnvil(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    m.material = k.statue;
    m.tile = 40;
    rockBlob(m, {-420, G + 10, 520}, {140, 60, 110}, 44);
    m.box({-480, G + 60, 480}, {-360, G + 110, 560});
    m.box({-500, G + 110, 470}, {-340, G + 150, 570});
    m.material = k.iron;
    beam(m, {-390, G + 150, 520}, {-300, G + 340, 520}, 10, 6);
    m.box({-330, G + 320, 490}, {-270, G + 380, 550});
}

// ---- the gantry and its crucible --------------------------------------------------------------

// The gantry behind the arena, braced at both posts.
void forgeGantry(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    m.material = k.iron;
    m.tile = 30;
    m.box({-275, G, 160}, {-260, 70, 180});
    m.box({52, G, 160}, {67, 70, 180});
    m.box({-285, 62, 158}, {77, 74, 182});
    beam(m, {-267, 40, 170}, {-150, 68, 170}, 3, 4);
    beam(m, {60, 40, 170}, {-57, 68, 170}, 3, 4);
}

// The chain the crucible swings on: links turned alternately, and its two hooks.
void forgeChain(Mesh& m, const ForgeMaterials& k) {
    m.material = k.iron;
    for (int i = 0; i < 6; ++i) {
        const float y = -float(i) * 10.0f;
        if (i % 2)
            m.box({-1, y - 10, -4}, {1, y, 4});
        else
            m.box({-4, y - 10, -1}, {4, y, 1});
    }
    beam(m, {-3, -60, 0}, {-20, -68, 0}, 1.5f, 4);
    beam(m, {3, -60, 0}, {20, -68, 0}, 1.5f, 4);
}

// The iron bridge across the lake, on its trestles.
void forgeBridge(Mesh& m, const ForgeMaterials& k) {
    constexpr float G = kForgeLava;
    m.material = k.iron;
    m.tile = 30;
    m.box({-500, -205, 40}, {500, -195, 75});
    for (int i = -4; i <= 4; ++i) {
        const float x = float(i) * 110.0f;
        m.box({x - 6, G, 50}, {x + 6, -205, 65});
        beam(m, {x, -195, 40}, {x + 55, -150, 40}, 2, 4);
        beam(m, {x + 55, -150, 40}, {x + 110, -195, 40}, 2, 4);
    }
}

}  // namespace

Scene bg3Scene() {
    Stage st(BG3_PART_NUM, 0, {0.0f, 0.7f, -0.7f}, 0.42f, 0.62f);
    const ForgeMaterials k = forgeMaterials(st);
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    skyPart(st, BG3_SKY, painted(k.sky), {.uRepeats = 4});
    groundPart(st, BG3_LAVA, painted(k.lava), 140, 1450, kForgeLava, 12);
    st.part(BG3_CRAGS, [&](Mesh& m) { forgeCrags(m, k); });
    st.part(BG3_VOLCANO, [&](Mesh& m) { forgeVolcano(m, k); });
    st.part(BG3_FORGE, [&](Mesh& m) { forgeHall(m, k); });
    st.part(BG3_STACK1, [&](Mesh& m) { forgeStack(m, k, 27.5f, 100, 22, 14, 17); });
    st.part(BG3_STACK2, [&](Mesh& m) { forgeStack(m, k, -20, 250, 26, 16, 19); });
    st.part(BG3_GANTRY, [&](Mesh& m) { forgeGantry(m, k); });
    st.part(BG3_CHAIN, [&](Mesh& m) { forgeChain(m, k); });
    // The crucible hanging from the chain, and the molten iron in it.
    st.part(BG3_CRUCIBLE, [&](Mesh& m) {
        m.material = k.rust;
        m.tile = 20;
        m.prism({0, -105, 0}, 14, 24, 40, 12, true, false);
        m.material = k.iron;
        m.ringBand({0, -66, 0}, 24, 4, 16);
    });
    st.part(BG3_MOLTEN, [&](Mesh& m) {
        m.material = k.molten;
        glowQuad(m, {0, -68, 0}, 44, 44, {0, 1, 0});
        glowQuad(m, {0, -60, 0}, 60, 30, {0, 0, -1});
    });
    st.part(BG3_LAVAFALL, [&](Mesh& m) { forgeLavafall(m, k); });
    st.part(BG3_PILLARS, [&](Mesh& m) { forgePillars(m, k); });
    st.part(BG3_BRIDGE, [&](Mesh& m) { forgeBridge(m, k); });
    st.part(BG3_EMBERS, [&](Mesh& m) {
        m.material = k.ember;
        specks(m, {-600, -250, -200}, {600, 300, 900}, 90, 5, 43);
    });
    st.part(BG3_FORGE_GLOW, [&](Mesh& m) { forgeGlow(m, k); });
    st.part(BG3_PIPES, [&](Mesh& m) { forgePipes(m, k); });
    st.part(BG3_STATUES, [&](Mesh& m) { forgeAnvil(m, k); });
    st.part(BG3_RIDGE, [&](Mesh& m) { forgeRidge(m, k); });
    return st.scene();
}

StageDef bg3Stage() { return {"bg3.bin", bg3Scene, nullptr, nullptr, nullptr, nullptr, 0, nullptr}; }

}  // namespace content::stagekit
