// bg6.bin (stage 5): the marble temple on sky islands in the sun.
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

Scene bg6Scene() {
    Stage st(BG6_PART_NUM, 0, {-0.7f, 0.7f, -0.2f}, 0.5f, 0.55f);
    const int skyM = st.skyMat(cloudySky(rgb(200, 225, 250), rgb(90, 150, 230), rgb(0, 74, 206), 0.35f, rgb(255, 255, 255), 101), 256, 128);
    const int cloudFloor = st.mat(cloudTops(rgb(170, 190, 225), rgb(255, 255, 255), 102), false, true);
    const int grassM = st.mat(grass(rgb(80, 150, 60), 103));
    const int rockM = st.mat(rock(rgb(90, 80, 70), rgb(190, 170, 140), 104, 0.5f));
    const int marbleM = st.mat(marble(rgb(245, 240, 230), rgb(170, 160, 150), 105));
    const int goldM = st.mat(metal(rgb(235, 190, 70), 106, false));
    const int roofM = st.mat(roofTiles(rgb(60, 110, 170), 107));
    const int waterM = st.mat(verticalGlow(rgb(150, 210, 255), rgb(230, 250, 255), 0.9f, 0.6f, 108), true, true);
    const int leafM = st.mat(rock(rgb(30, 90, 30), rgb(90, 170, 70), 109, 0.0f));
    const int trunkM = st.mat(planks(rgb(100, 70, 45), 110));
    const int hazeM = st.mat(rock(rgb(120, 150, 200), rgb(170, 195, 230), 111, 0.3f), false, true);
    const int puffM = st.mat(puffCloud(rgb(255, 255, 255), rgb(200, 210, 235), 112), true, true);
    const int bannerM = st.mat(fabric(rgb(180, 30, 40), rgb(240, 200, 80), 113));
    const int poolM = st.mat(water(rgb(40, 110, 180), rgb(160, 220, 255), 114), true, true);
    const float top = -130.0f;
    skyPart(st, BG6_SKY, painted(skyM), {});
    groundPart(st, BG6_CLOUD_FLOOR, painted(cloudFloor), 300, 1450, -520, 10);
    st.part(BG6_MAIN_ISLE, [&](Mesh& m) {
        m.material = grassM;
        m.tile = 50;
        m.disc({0, top, 80}, 0, 300, 20);
        m.material = rockM;
        m.tile = 60;
        m.prism({0, top - 330, 80}, 30, 300, 330, 20, false, false);
        rockBlob(m, {0, top - 380, 80}, {80, 90, 80}, 115);
    });
    st.part(BG6_TEMPLE, [&](Mesh& m) {
        m.tile = 30;
        m.material = marbleM;
        m.box({-120, top, 230}, {120, top + 12, 330});
        m.box({-110, top + 12, 240}, {110, top + 20, 320});
        for (int i = 0; i < 6; ++i) {
            column(m, {-95.0f + 38.0f * float(i), top + 20, 250}, 7, 90, marbleM);
            column(m, {-95.0f + 38.0f * float(i), top + 20, 310}, 7, 90, marbleM);
        }
        m.material = marbleM;
        m.box({-118, top + 110, 238}, {118, top + 124, 322});
        m.material = roofM;
        m.extrude({{-122, 234}, {122, 234}, {122, 326}, {-122, 326}}, top + 124, top + 128, false, false);
        m.prism({0, top + 124, 280}, 130, 0.0f, 50, 4, false, false, 45.0f);
        m.material = goldM;
        m.sphere({0, top + 190, 280}, 18, 10, 5);
    });
    st.part(BG6_COLUMNS, [&](Mesh& m) {
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) * 30.0f + 15.0f;
            if (a > 240 && a < 300) continue;  // the side the camera looks from
            const Vec3 b = add3(onRing(270, a, top), {0, 0, 80});
            column(m, b, 8, i % 3 == 1 ? 45.0f : 95.0f, marbleM);
        }
    });
    st.part(BG6_STAIRS, [&](Mesh& m) {
        m.material = marbleM;
        m.tile = 30;
        for (int k = 0; k < 6; ++k) m.box({-50, top - 4, 180 + 8 * float(k)}, {50, top + 3 * float(k), 190 + 8 * float(k)});
    });
    st.part(BG6_WATERFALL, [&](Mesh& m) {
        m.material = waterM;
        m.twoSided = true;
        m.quadUV({260, top, -20}, {290, top, 40}, {290, top - 600, 40}, {260, top - 600, -20}, {1, 0, 0}, {0, 0}, {1, 0}, {1, 4}, {0, 4});
        m.quadUV({-280, top, 140}, {-260, top, 200}, {-260, top - 600, 200}, {-280, top - 600, 140}, {-1, 0, 0}, {0, 0}, {1, 0}, {1, 4}, {0, 4});
    });
    st.part(BG6_TREES, [&](Mesh& m) {
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * 45.0f + 20.0f * hash01(i, 0, 116);
            if (a > 230 && a < 310) continue;
            roundTree(m, add3(onRing(180 + 60 * hash01(i, 1, 116), a, top), {0, 0, 80}), 50 + 20 * hash01(i, 2, 116), leafM, trunkM, 117 + i);
        }
    });
    st.part(BG6_ARCH, [&](Mesh& m) {
        m.material = marbleM;
        m.tile = 30;
        arch(m, 170, 250, top, 70, -40, 12, 18);
        arch(m, -250, -170, top, 70, -40, 12, 18);
    });
    // The inner ring: islets with a tree or a ruin each.
    for (int i = 0; i < 8; ++i) {
        st.part(BG6_ISLET1 + i, [&](Mesh& m) {
            const float a = float(i) * 45.0f + 10.0f;
            const Vec3 c = onRing(560 + 60 * hash01(i, 0, 118), a, -60 + 120 * hash01(i, 1, 118));
            const float r = 45 + 25 * hash01(i, 2, 118);
            m.material = grassM;
            m.disc(c, 0, r, 10);
            m.material = rockM;
            m.prism(add3(c, {0, -r * 2.2f, 0}), 0.0f, r, r * 2.2f, 10, false, false);
            if (i % 2)
                roundTree(m, c, 50, leafM, trunkM, 120 + i);
            else
                column(m, c, 6, 60, marbleM);
        });
    }
    for (int i = 0; i < 4; ++i) {
        st.part(BG6_ROCK1 + i, [&](Mesh& m) {
            m.material = rockM;
            rockBlob(m, onRing(900 + 80 * hash01(i, 0, 119), float(i) * 90.0f + 30.0f, -20 + 200 * hash01(i, 1, 119)), {60, 45, 55}, 125 + i);
        });
        st.part(BG6_OBELISK1 + i, [&](Mesh& m) {
            const Vec3 c = onRing(950, float(i) * 90.0f + 75.0f, 60 + 100 * hash01(i, 2, 119));
            m.material = goldM;
            m.prism(c, 18, 10, 140, 4, true, false, 45);
            m.prism(add3(c, {0, 140, 0}), 10, 0.0f, 30, 4, false, false, 45);
            m.material = rockM;
            rockBlob(m, add3(c, {0, -15, 0}), {40, 25, 40}, 130 + i);
        });
    }
    st.part(BG6_FAR_ISLES, [&](Mesh& m) {
        m.material = hazeM;
        for (int i = 0; i < 10; ++i) {
            const Vec3 c = onRing(1250, float(i) * 36.0f + 5.0f, -100 + 250 * hash01(i, 0, 121));
            const float r = 60 + 60 * hash01(i, 1, 121);
            m.disc(c, 0, r, 8);
            m.prism(add3(c, {0, -r * 2.0f, 0}), 0.0f, r, r * 2.0f, 8, false, false);
        }
    });
    st.part(BG6_HIGH_CLOUDS, [&](Mesh& m) {
        m.material = puffM;
        for (int i = 0; i < 12; ++i)
            glowQuad(m, onRing(500 + 700 * hash01(i, 0, 122), float(i) * 30.0f, 250 + 250 * hash01(i, 1, 122)), 360, 200, norm3({0, -0.2f, -1}));
    });
    st.part(BG6_STATUE, [&](Mesh& m) {
        m.material = marbleM;
        m.tile = 30;
        const Vec3 b = {0, top + 20, 380};
        m.box({b[0] - 25, b[1], b[2] - 20}, {b[0] + 25, b[1] + 30, b[2] + 20});
        m.prism(add3(b, {0, 30, 0}), 14, 10, 90, 8, false, false);
        m.sphere(add3(b, {0, 132, 0}), 13, 8, 5);
        m.material = goldM;
        m.twoSided = true;
        m.quad(add3(b, {10, 100, 0}), add3(b, {110, 170, 10}), add3(b, {90, 60, 10}), add3(b, {10, 70, 0}), {0, 0, -1});
        m.quad(add3(b, {-10, 100, 0}), add3(b, {-110, 170, 10}), add3(b, {-90, 60, 10}), add3(b, {-10, 70, 0}), {0, 0, -1});
    });
    st.part(BG6_BANNERS, [&](Mesh& m) {
        m.material = bannerM;
        m.twoSided = true;
        for (int i = 0; i < 6; ++i) {
            const float x = -95.0f + 38.0f * float(i);
            m.quadUV({x - 8, top + 105, 243}, {x + 8, top + 105, 243}, {x + 8, top + 45, 243}, {x - 8, top + 45, 243}, {0, 0, -1}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
        }
    });
    st.part(BG6_POOL, [&](Mesh& m) {
        m.material = poolM;
        m.tile = 40;
        m.disc({0, top + 1, 120}, 0, 70, 16);
    });
    return st.scene();
}

StageDef bg6Stage() { return {"bg6.bin", bg6Scene, nullptr, nullptr, nullptr, nullptr, 0, nullptr}; }

}  // namespace content::stagekit
