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

Scene bg3Scene() {
    Stage st(BG3_PART_NUM, 0, {0.0f, 0.7f, -0.7f}, 0.42f, 0.62f);
    const int skyM = st.skyMat(glowingSky(rgb(255, 110, 30), rgb(150, 30, 20), rgb(30, 6, 8), 0.7f, rgb(60, 20, 20), 0.8f, rgb(255, 170, 60), 31));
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
    skyPart(st, BG3_SKY, painted(skyM), {.uRepeats = 4});
    groundPart(st, BG3_LAVA, painted(lavaM), 140, 1450, G, 12);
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

StageDef bg3Stage() { return {"bg3.bin", bg3Scene, nullptr, nullptr, nullptr, nullptr, 0, nullptr}; }

}  // namespace content::stagekit
