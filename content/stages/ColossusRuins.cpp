// bg8.bin (stage 7): the colossus ruins in the desert night, braziers burning.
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

Scene bg8Scene() {
    Stage st(BG8_PART_NUM, 0, {0.58f, 0.58f, -0.58f}, 0.35f, 0.65f);
    const int skyM = st.skyMat(skyStyle(rgb(90, 60, 60), rgb(30, 24, 50), rgb(3, 3, 12), 171), 256, 128);
    const int sandM = st.mat(sand(rgb(170, 130, 85), 172));
    const int stoneM = st.mat(stoneBlocks(rgb(185, 160, 120), rgb(90, 70, 50), 173));
    const int statueM = st.mat(rock(rgb(110, 90, 70), rgb(210, 180, 140), 174, 0.15f));
    const int goldM = st.mat(metal(rgb(230, 180, 70), 175, false));
    const int fireM = st.mat(flame(176), true, true);
    const int vineM = st.mat(rock(rgb(20, 60, 20), rgb(60, 130, 50), 177, 0.0f));
    const int waterM = st.mat(water(rgb(20, 40, 60), rgb(120, 160, 180), 178), true, true);
    const int bannerM = st.mat(fabric(rgb(30, 50, 140), rgb(230, 190, 60), 179));
    const int starM = st.mat(radialGlow(rgb(255, 255, 255), rgb(150, 180, 255), 2.0f, 32), true, true);
    const int moonM = st.mat(radialGlow(rgb(255, 255, 235), rgb(200, 200, 190), 0.4f), true, true);
    const int dustM = st.mat(smoke(rgb(200, 160, 110), 180), true, false);
    const int reliefM = st.mat(runes(rgb(170, 145, 110), rgb(255, 200, 90), 181, 0.6f));
    const int canopyM = st.mat(fabric(rgb(160, 40, 30), rgb(240, 200, 100), 182));
    const float G = -160.0f;
    skyPart(st, BG8_SKY, painted(skyM), {.stars = 280, .starSeed = 405});
    st.part(BG8_FLOOR, [&](Mesh& m) {
        m.material = sandM;
        m.tile = 90;
        m.ground(-1400, -1400, 1400, 1400, G, 12, risingRim(500, 0.08f, 300, 9, 0.5f));
        m.material = stoneM;
        m.tile = 40;
        m.box({-220, G - 5, -200}, {220, G + 2, 650});
    });
    auto colossus = [&](Mesh& m, float x) {
        m.material = statueM;
        m.tile = 40;
        const float z = 620;
        m.box({x - 90, G, z - 70}, {x + 90, G + 60, z + 90});        // throne base
        m.box({x - 60, G + 60, z}, {x + 60, G + 260, z + 70});       // torso
        m.box({x - 70, G + 60, z - 60}, {x - 25, G + 110, z + 10});   // knees
        m.box({x + 25, G + 60, z - 60}, {x + 70, G + 110, z + 10});
        m.box({x - 70, G, z - 70}, {x - 30, G + 70, z - 40});         // shins
        m.box({x + 30, G, z - 70}, {x + 70, G + 70, z - 40});
        m.box({x - 95, G + 120, z + 10}, {x - 62, G + 250, z + 50});  // arms
        m.box({x + 62, G + 120, z + 10}, {x + 95, G + 250, z + 50});
        m.box({x - 32, G + 260, z + 10}, {x + 32, G + 330, z + 60});  // head
        m.material = goldM;
        m.prism({x, G + 330, z + 35}, 34, 18, 40, 6);
    };
    st.part(BG8_COLOSSUS_L, [&](Mesh& m) { colossus(m, 300); });
    st.part(BG8_COLOSSUS_R, [&](Mesh& m) { colossus(m, -300); });
    st.part(BG8_HEAD, [&](Mesh& m) {
        m.material = statueM;
        m.tile = 40;
        m.boxTurned({420, G + 35, 120}, {45, 40, 50}, 30);
        m.material = goldM;
        m.boxTurned({420, G + 82, 120}, {30, 10, 35}, 30);
    });
    st.part(BG8_COLONNADE, [&](Mesh& m) {
        for (int k = 0; k < 7; ++k) {
            const float z = -120.0f + 100.0f * float(k);
            column(m, {-200, G, z}, 11, 160, stoneM);
            column(m, {200, G, z}, 11, 160, stoneM);
        }
        m.material = stoneM;
        m.box({215, G + 160, -140}, {185, G + 176, 500});
        m.box({-215, G + 160, -140}, {-185, G + 176, 500});
    });
    st.part(BG8_BROKEN, [&](Mesh& m) {
        m.material = stoneM;
        for (int i = 0; i < 8; ++i) {
            const Vec3 b = {-500 + 1000 * hash01(i, 0, 183), G, -200 + 900 * hash01(i, 1, 183)};
            if (std::fabs(b[0]) < 250) continue;
            column(m, b, 11, 40 + 60 * hash01(i, 2, 183), stoneM);
            beam(m, add3(b, {20, 8, 0}), add3(b, {80, 12, 30}), 10, 8);
        }
    });
    st.part(BG8_BRAZIERS, [&](Mesh& m) {
        m.material = goldM;
        for (int k = 0; k < 4; ++k)
            for (int sx : {-1, 1}) {
                const Vec3 b = {float(sx) * 160, G, -80.0f + 140.0f * float(k)};
                m.prism(b, 4, 4, 40, 6, false, false);
                m.prism(add3(b, {0, 40, 0}), 6, 16, 10, 8, true, true);
            }
    });
    st.part(BG8_FLAMES, [&](Mesh& m) {
        m.material = fireM;
        for (int k = 0; k < 4; ++k)
            for (int sx : {-1, 1}) crossed(m, {float(sx) * 160, G + 48, -80.0f + 140.0f * float(k)}, 30, 44);
    });
    st.part(BG8_STEPS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        for (int k = 0; k < 8; ++k) m.box({-160 + 8 * float(k), G, 420 + 14 * float(k)}, {160 - 8 * float(k), G + 10 + 10 * float(k), 440 + 14 * float(k)});
    });
    st.part(BG8_ALTAR, [&](Mesh& m) {
        m.material = stoneM;
        m.box({-40, G + 90, 540}, {40, G + 120, 580});
        m.material = goldM;
        m.sphere({0, G + 138, 560}, 18, 10, 5);
    });
    st.part(BG8_OBELISKS, [&](Mesh& m) {
        m.material = statueM;
        for (int sx : {-1, 1}) {
            m.prism({float(sx) * 120, G, 380}, 16, 9, 220, 4, true, false, 45);
            m.material = goldM;
            m.prism({float(sx) * 120, G + 220, 380}, 9, 0.0f, 24, 4, false, false, 45);
            m.material = statueM;
        }
    });
    ruinedWallPart(st, BG8_WALLS, stoneM, G,
                   {.r = 700, .fromDeg = 200.0f, .stepDeg = 14.0f, .count = 10, .halfW = 50, .halfD = 12, .baseH = 40, .varH = 30, .seed = 184});
    st.part(BG8_ARCHES, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        arch(m, -80, 80, G, 140, 680, 25, 40);
    });
    st.part(BG8_VINES, [&](Mesh& m) {
        m.material = vineM;
        for (int k = 0; k < 10; ++k) {
            const float z = -120.0f + 70.0f * float(k);
            beam(m, {-200, G + 176, z}, {-190, G + 90, z + 8}, 2.5f, 4);
            beam(m, {200, G + 176, z + 30}, {195, G + 110, z + 35}, 2.5f, 4);
        }
    });
    st.part(BG8_DUNES, [&](Mesh& m) {
        m.material = sandM;
        for (int i = 0; i < 12; ++i) rockBlob(m, onRing(1000 + 250 * hash01(i, 0, 185), float(i) * 30.0f, G), {260, 70, 180}, 186 + i, 8, 4);
    });
    st.part(BG8_PYRAMID, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 60;
        m.prism({-700, G, 1150}, 320, 0.0f, 360, 4, false, false, 45);
        m.prism({200, G, 1300}, 220, 0.0f, 240, 4, false, false, 45);
    });
    st.part(BG8_SPHINX, [&](Mesh& m) {
        m.material = statueM;
        m.tile = 40;
        m.box({560, G, 300}, {640, G + 50, 480});
        m.box({570, G + 50, 420}, {630, G + 120, 470});
        m.box({560, G, 250}, {580, G + 20, 320});
        m.box({620, G, 250}, {640, G + 20, 320});
    });
    st.part(BG8_RUBBLE, [&](Mesh& m) {
        m.material = stoneM;
        for (int i = 0; i < 20; ++i) rockBlob(m, {-600 + 1200 * hash01(i, 0, 187), G + 5, -150 + 900 * hash01(i, 1, 187)}, {14, 10, 14}, 190 + i, 5, 3);
    });
    st.part(BG8_POOLS, [&](Mesh& m) {
        m.material = waterM;
        m.tile = 40;
        m.box({-120, G + 2, 40}, {-50, G + 3, 320});
        m.box({50, G + 2, 40}, {120, G + 3, 320});
    });
    st.part(BG8_BANNERS, [&](Mesh& m) {
        m.material = bannerM;
        m.twoSided = true;
        for (int k = 0; k < 6; ++k) {
            const float z = -70.0f + 100.0f * float(k);
            for (int sx : {-1, 1}) {
                const float x = float(sx) * 189.0f;
                m.quadUV({x, G + 160, z - 12}, {x, G + 160, z + 12}, {x, G + 90, z + 12}, {x, G + 90, z - 12}, {float(-sx), 0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
            }
        }
    });
    starGlowPart(st, BG8_STARS, starM, 40, 20, 18, 188);
    st.part(BG8_MOON, [&](Mesh& m) {
        m.material = moonM;
        glowQuad(m, {-500, 800, 1000}, 220, 220, norm3({0.5f, -0.6f, -1}));
    });
    st.part(BG8_DUST, [&](Mesh& m) {
        m.material = dustM;
        for (int i = 0; i < 8; ++i) glowQuad(m, {-600 + 1200 * hash01(i, 0, 189), G + 40, 600 + 400 * hash01(i, 1, 189)}, 400, 90, {0, 0, -1});
    });
    st.part(BG8_TORCHES, [&](Mesh& m) {
        for (int k = 0; k < 6; ++k) {
            const Vec3 b = onRing(700, 210.0f + 22.0f * float(k), G + 60);
            m.material = goldM;
            m.prism(add3(b, {0, -60, 0}), 3, 3, 70, 5, false, true);
            m.material = fireM;
            crossed(m, add3(b, {0, 10, 0}), 24, 34);
        }
    });
    st.part(BG8_RELIEFS, [&](Mesh& m) {
        m.material = reliefM;
        m.tile = 60;
        m.box({-260, G, 740}, {260, G + 180, 760});
    });
    st.part(BG8_GATE, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        m.prism({-140, G, -300}, 45, 30, 200, 4, false, true, 45);
        m.prism({140, G, -300}, 45, 30, 200, 4, false, true, 45);
        m.box({-160, G + 200, -320}, {160, G + 230, -280});
    });
    st.part(BG8_STATUES, [&](Mesh& m) {
        m.material = statueM;
        for (int k = 0; k < 4; ++k)
            for (int sx : {-1, 1}) {
                const Vec3 b = {float(sx) * 250, G, -80.0f + 140.0f * float(k)};
                m.box({b[0] - 14, b[1], b[2] - 14}, {b[0] + 14, b[1] + 20, b[2] + 14});
                m.prism(add3(b, {0, 20, 0}), 9, 7, 50, 6, false, false);
                m.sphere(add3(b, {0, 78, 0}), 9, 6, 4);
            }
    });
    st.part(BG8_CANOPY, [&](Mesh& m) {
        m.material = canopyM;
        m.twoSided = true;
        m.quad({-120, G + 100, -260}, {120, G + 100, -260}, {90, G + 120, -200}, {-90, G + 120, -200}, {0, -1, 0});
        m.material = goldM;
        m.twoSided = false;
        for (int sx : {-1, 1}) m.prism({float(sx) * 110, G, -255}, 3, 3, 100, 5, false, false);
    });
    return st.scene();
}

StageDef bg8Stage() { return {"bg8.bin", bg8Scene, nullptr, nullptr, nullptr, nullptr, 0, nullptr}; }

}  // namespace content::stagekit
