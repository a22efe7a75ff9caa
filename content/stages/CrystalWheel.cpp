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

Canvas bg9Frame(int target, int f, int n) {
    const float t = float(f) / float(std::max(n - 1, 1));
    if (target == 1) return crystal(rgb(60, 10, 120), rgb(230, 140, 255), 201, t);
    return aurora(rgb(120, 255, 220), 202, 2 * kPi * float(f) / float(std::max(n, 1)));
}

Scene bg9Scene() {
    Stage st(BG9_PART_NUM, 2, {0.45f, 0.8f, -0.4f}, 0.35f, 0.62f);
    placeAnimated(st, st9TaTable, bg9Frame, kBg9Alpha);
    const int skyM = st.skyMat(cloudySky(rgb(120, 40, 130), rgb(50, 15, 80), rgb(8, 3, 20), 0.5f, rgb(150, 60, 170), 203), 256, 128);
    const int groundM = st.mat(crystal(rgb(25, 10, 45), rgb(90, 40, 130), 204, 0.0f));
    const int rockM = st.mat(rock(rgb(30, 15, 45), rgb(100, 70, 130), 205, 0.5f));
    const int metalM = st.mat(metal(rgb(170, 160, 200), 206, true));
    const int goldM = st.mat(metal(rgb(240, 200, 120), 207, false));
    const int glowM = st.mat(radialGlow(rgb(255, 220, 255), rgb(160, 60, 255), 0.8f), true, true);
    const int poolM = st.mat(water(rgb(30, 10, 80), rgb(200, 120, 255), 208), true, true);
    const int moonA = st.mat(radialGlow(rgb(255, 230, 250), rgb(220, 120, 200), 0.3f), true, true);
    const int plantM = st.mat(rock(rgb(20, 80, 90), rgb(80, 220, 200), 209, 0.0f));
    const int petalM = st.mat(rock(rgb(180, 40, 120), rgb(255, 160, 220), 210, 0.0f));
    const int mistM = st.mat(smoke(rgb(180, 120, 220), 211), true, true);
    const float G = -170.0f;
    skyPart(st, BG9_SKY, painted(skyM), {.stars = 280, .starSeed = 407});
    groundPart(st, BG9_GROUND, painted(groundM), 90, 1400, G, 12, risingRim(400, 0.1f, 200, 11));
    // The wheel: a ring in the y-z plane turning about x (item 2), on a stand (item 1).
    // Its hub stands far behind the arena, left of its middle: the wheel is sized
    // to stand beside the fight in its picture, not to fill the middle of it.
    constexpr float kWheel = 90.0f;
    st.part(BG9_WHEEL, [&](Mesh& m) {
        m.material = metalM;
        m.tile = 30;
        for (int i = 0; i < 24; ++i) {
            const float a0 = float(i) * 15.0f * kRad, a1 = float(i + 1) * 15.0f * kRad;
            beam(m, {0, kWheel * std::sin(a0), kWheel * std::cos(a0)}, {0, kWheel * std::sin(a1), kWheel * std::cos(a1)}, 5, 5, false);
        }
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * 45.0f * kRad;
            beam(m, {0, 0, 0}, {0, (kWheel - 2) * std::sin(a), (kWheel - 2) * std::cos(a)}, 2.0f, 4);
        }
        m.material = goldM;
        m.sphere({0, 0, 0}, 11, 8, 4);
    });
    st.part(BG9_WHEEL_STAND, [&](Mesh& m) {
        m.material = metalM;
        for (int sx : {-1, 1}) {
            beam(m, {float(sx) * 20, -189, -60}, {float(sx) * 16, 0, 0}, 5, 5);
            beam(m, {float(sx) * 20, -189, 60}, {float(sx) * 16, 0, 0}, 5, 5);
        }
        beam(m, {-24, 0, 0}, {24, 0, 0}, 5, 6);
    });
    for (int i = 0; i < 6; ++i)
        st.part(BG9_CRYSTALS1 + i, [&](Mesh& m) {
            m.texture = 1;
            m.fixedBrightness = 1.0f;
            const Vec3 c = onRing(260 + 300 * hash01(i, 0, 212), float(i) * 60.0f + 20.0f, G);
            for (int k = 0; k < 6; ++k) {
                const Vec3 b = add3(c, {40 * (hash01(i, k, 213) - 0.5f), 0, 40 * (hash01(i, k, 214) - 0.5f)});
                crag(m, b, 12 + 8 * hash01(i, k, 215), 60 + 90 * hash01(i, k, 216), i * 10 + k);
            }
        });
    st.part(BG9_SPIRES, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 8; ++i) crag(m, onRing(900 + 200 * hash01(i, 0, 217), float(i) * 45.0f, G), 60, 400 + 300 * hash01(i, 1, 217), 300 + i);
    });
    st.part(BG9_FLOATERS, [&](Mesh& m) {
        m.material = rockM;
        for (int i = 0; i < 10; ++i) {
            const Vec3 c = onRing(500 + 400 * hash01(i, 0, 218), float(i) * 36.0f, 100 + 250 * hash01(i, 1, 218));
            rockBlob(m, c, {35, 25, 35}, 320 + i);
            m.texture = 1;
            m.fixedBrightness = 1.0f;
            crag(m, add3(c, {0, 15, 0}), 10, 40, 330 + i);
            m.texture = 0;
            m.fixedBrightness = -1.0f;
        }
    });
    st.part(BG9_MOONS, [&](Mesh& m) {
        m.material = moonA;
        glowQuad(m, {-600, 800, 900}, 380, 380, norm3({0.5f, -0.6f, -0.8f}));
        glowQuad(m, {300, 600, 1200}, 160, 160, norm3({-0.2f, -0.4f, -1}));
    });
    st.part(BG9_ARCHES, [&](Mesh& m) {
        m.material = rockM;
        m.tile = 50;
        arch(m, 300, 480, G, 60, 500, 30, 40);
        arch(m, -520, -380, G, 40, 300, 25, 35);
    });
    st.part(BG9_POOL, [&](Mesh& m) {
        m.material = poolM;
        m.tile = 60;
        m.disc({-200, G + 1, 250}, 0, 110, 16);
    });
    st.part(BG9_GLOW, [&](Mesh& m) {
        m.material = glowM;
        glowQuad(m, {-200, G + 30, 250}, 240, 70, {0, 0, -1});
        for (int i = 0; i < 6; ++i) glowQuad(m, add3(onRing(260 + 300 * hash01(i, 0, 212), float(i) * 60.0f + 20.0f, G), {0, 60, 0}), 140, 140, {0, 0, -1});
    });
    st.part(BG9_RINGS, [&](Mesh& m) {
        m.material = rockM;
        m.ringBand({0, G + 30, 600}, 140, 16, 24, true);
        m.ringBand({0, G + 30, 600}, 180, 10, 24, true);
    });
    st.part(BG9_ROOTS, [&](Mesh& m) {
        m.material = plantM;
        for (int i = 0; i < 12; ++i) {
            const Vec3 a = onRing(300 + 500 * hash01(i, 0, 219), float(i) * 30.0f, G);
            beam(m, a, add3(a, {30 * (hash01(i, 1, 219) - 0.5f), 80 + 80 * hash01(i, 2, 219), 20}), 6, 5);
        }
    });
    st.part(BG9_SHARDS, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 16; ++i) crag(m, {-700 + 1400 * hash01(i, 0, 220), G, -300 + 600 * hash01(i, 1, 220)}, 6, 25, 340 + i);
    });
    st.part(BG9_MONOLITH, [&](Mesh& m) {
        m.material = rockM;
        m.boxTurned({380, G + 150, 200}, {30, 150, 12}, 20);
        m.material = glowM;
        glowQuad(m, {380, G + 200, 186}, 40, 120, {0, 0, -1});
    });
    st.part(BG9_MIST, [&](Mesh& m) {
        m.material = mistM;
        for (int i = 0; i < 10; ++i) glowQuad(m, onRing(400 + 600 * hash01(i, 0, 221), float(i) * 36.0f, G + 30), 400, 80, {0, 0, -1});
    });
    st.part(BG9_BRIDGE, [&](Mesh& m) {
        m.material = rockM;
        m.tile = 40;
        m.box({-500, G + 60, 450}, {-200, G + 75, 480});
        m.prism({-500, G, 465}, 20, 16, 60, 6);
        m.prism({-200, G, 465}, 20, 16, 60, 6);
    });
    st.part(BG9_DOME, [&](Mesh& m) {
        m.material = metalM;
        m.sphere({500, G, -400}, 120, 12, 5, 0.0f);
        m.material = glowM;
        glowQuad(m, {500, G + 40, -520}, 60, 80, {0, 0, -1});
    });
    st.part(BG9_PETALS, [&](Mesh& m) {
        m.material = petalM;
        m.twoSided = true;
        for (int k = 0; k < 6; ++k) {
            const float a = float(k) * 60.0f;
            const Vec3 c = {-420, G + 10, -150};
            m.quad(c, add3(c, onRing(50, a - 15, 40)), add3(c, onRing(90, a, 70)), add3(c, onRing(50, a + 15, 40)), {0, 1, 0});
        }
    });
    st.part(BG9_CLIFFS, [&](Mesh& m) {
        for (int i = 0; i < 12; ++i) mountain(m, onRing(1300, float(i) * 30.0f, G), 250, 300 + 250 * hash01(i, 0, 222), 400 + i, rockM, rockM);
    });
    st.part(BG9_GEMS, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 20; ++i) m.sphere({-800 + 1600 * hash01(i, 0, 223), G + 5, -200 + 900 * hash01(i, 1, 223)}, 5, 4, 2);
    });
    bandPart(st, BG9_AURORA, animated(2), 1200, 300, 800, 20, 4);
    st.part(BG9_WHEEL_GEMS, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 8; ++i) {
            const float a = (float(i) * 45.0f + 22.5f) * kRad;
            m.sphere({0, kWheel * std::sin(a), kWheel * std::cos(a)}, 8, 6, 3);
        }
    });
    starGlowPart(st, BG9_STARS, glowM, 30, 25, 14, 224);
    return st.scene();
}

StageDef bg9Stage() { return {"bg9.bin", bg9Scene, bg9Frame, "bg9tx.bin", st9TaTable, nullptr, 0, &kBg9Alpha}; }

}  // namespace content::stagekit
