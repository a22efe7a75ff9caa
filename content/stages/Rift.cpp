// bg15.bin (stage 14): the rift in space, its monoliths and mirror orb.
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

// Paints the rift's animated pictures and builds its scene part by part. bg15Frame draws one frame
// of a numbered picture; bg15Scene has those pictures placed in the bank, adds the still materials
// and fills each mesh; bg15Stage hands out both functions with the same tables. Parts name an
// animated picture by its target number, so the cases, this list and the m.texture values have to
// change together. The list marks 1 and 4, the two pictures laid on glow quads.
const std::vector<bool> kBg15Alpha = {false, true, false, false, true, false, false};

Canvas bg15Frame(int target, int f, int n) {
    // One full turn shared over n frames, the last stopping a step short so that it leads back
    // into the first: of 8 frames, frame 7 is at seven eighths.
    const float phase = 2 * kPi * float(f) / float(std::max(n, 1));
    // Reaches both 0 and 1, on the first and last frames; a single frame gets 0, as the divisor is
    // held at 1.
    const float t = float(f) / float(std::max(n - 1, 1));
    switch (target) {
    case 1: return vortex(rgb(255, 240, 255), rgb(120, 40, 255), 341, phase);
    case 2: return grid(rgb(10, 5, 30), rgb(180, 100, 255), 4, 0.5f + 0.5f * std::sin(phase));
    case 3: return runes(rgb(40, 35, 60), rgb(190, 120, 255), 342, t);
    case 4: return radialGlow(rgb(255, 255, 255), scaleRgb(rgb(170, 90, 255), 0.6f + 0.4f * t), 1.0f);
    case 5: {
        return sky(withAurora(cloudySky(rgb(80, 20, 120), rgb(30, 10, 60), rgb(2, 2, 10), 0.6f, rgb(140, 60, 200), 343), 0.6f, rgb(255, 100, 220)), 128, 64, phase);
    }
    case 6: return crystal(rgb(30, 10, 90), rgb(120, 220, 255), 344, t);
    }
    return Canvas(8, 8, rgb(64, 64, 64));
}

Scene bg15Scene() {
    Stage st(BG15_PART_NUM, 7, {-0.3f, 0.84f, -0.43f}, 0.45f, 0.55f);
    placeAnimated(st, st15TaTable, bg15Frame, kBg15Alpha);
    st.bank.place(BG15_ENV_TEXTURE - 2000, mirrorMap(rgb(170, 120, 255), rgb(40, 10, 80), rgb(255, 240, 255)), false);
    const int stoneM = st.mat(runes(rgb(60, 55, 80), rgb(150, 100, 220), 345, 0.2f));
    const int darkM = st.mat(rock(rgb(15, 10, 25), rgb(60, 45, 90), 346, 0.3f));
    const int arcM = st.mat(verticalGlow(rgb(200, 150, 255), rgb(255, 255, 255), 0.8f, 0.8f, 347), true, true);
    const int metalM = st.mat(metal(rgb(90, 80, 130), 348, true));
    skyPart(st, BG15_SKY, animated(5), {.lowLat = -90, .rings = 10, .uRepeats = 4});
    st.part(BG15_PLATFORM, [&](Mesh& m) {
        m.texture = 2;
        m.fixedBrightness = 1.0f;
        m.tile = 60;
        m.disc({0, -150, 0}, 0, 260, 6);
        // The mesh keeps its settings from shape to shape, so the grid picture and its fixed
        // brightness are taken back before the underside uses a material.
        m.texture = 0;
        m.fixedBrightness = -1.0f;
        m.material = darkM;
        m.prism({0, -420, 0}, 0.0f, 260, 270, 6, false, false);
    });
    st.part(BG15_MONOLITHS, [&](Mesh& m) {
        m.tile = 40;
        for (int k = 0; k < 8; ++k) {
            const Vec3 c = onRing(420, float(k) * 45.0f, 0);
            m.texture = 3;
            m.fixedBrightness = 1.0f;
            // The turn undoes the ring's 45 degrees a step, which keeps each slab's broad face to
            // the middle: k = 2 stands at 90 degrees and needs no turn.
            m.boxTurned(add3(c, {0, 40 * hash01(k, 0, 349), 0}), {22, 110, 10}, -float(k) * 45.0f + 90.0f);
        }
    });
    st.part(BG15_RING, [&](Mesh& m) {
        m.material = metalM;
        m.ringBand({0, 0, 0}, 650, 20, 48);
        m.ringBand({0, 0, 0}, 700, 8, 48);
    });
    st.part(BG15_SHARDS, [&](Mesh& m) {
        m.texture = 6;
        m.fixedBrightness = 1.0f;
        for (int i = 0; i < 20; ++i) {
            const Vec3 c = {-900 + 1800 * hash01(i, 0, 350), -300 + 700 * hash01(i, 1, 350), -200 + 1200 * hash01(i, 2, 350)};
            // Keeps the middle clear, so fewer than 20 shards may be built. The others stay as
            // they are, since each draws its numbers from its own i.
            if (std::fabs(c[0]) < 200 && std::fabs(c[1]) < 200 && std::fabs(c[2]) < 300) continue;
            crag(m, c, 15 + 20 * hash01(i, 3, 350), 60 + 80 * hash01(i, 4, 350), 700 + i);
        }
    });
    st.part(BG15_STAIRS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        for (int k = 0; k < 12; ++k) m.box({-40 + 30 * float(k), -150 + 25 * float(k), 300 + 30 * float(k)}, {40 + 30 * float(k), -140 + 25 * float(k), 330 + 30 * float(k)});
    });
    st.part(BG15_PRISMS, [&](Mesh& m) {
        m.texture = 6;
        m.fixedBrightness = 1.0f;
        for (int k = 0; k < 6; ++k) {
            const Vec3 c = onRing(560, float(k) * 60.0f + 30.0f, 120 * std::sin(float(k)));
            // Two open cones meet at c with their wide ends, 30 across the radius, which makes a
            // closed crystal 80 high without caps.
            m.prism(add3(c, {0, -40, 0}), 0.0f, 30, 40, 3, false, false);
            m.prism(c, 30, 0.0f, 40, 3, false, false);
        }
    });
    st.part(BG15_VORTEX, [&](Mesh& m) {
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        glowQuad(m, {0, 200, 1100}, 900, 900, {0, 0, -1});
    });
    st.part(BG15_ARCS, [&](Mesh& m) {
        m.material = arcM;
        for (int k = 0; k < 8; ++k) {
            const Vec3 a = onRing(420, float(k) * 45.0f, 150), b = onRing(420, float(k + 1) * 45.0f, 150);
            // Each arc spans two neighbouring monolith angles. The chord is about 321 long, so a
            // width of 330 laps the joins a little, and k = 7 ends at 360 degrees, back at the
            // first.
            const Vec3 mid = add3(scale3(add3(a, b), 0.5f), {0, 60, 0});
            glowQuad(m, mid, 330, 20, norm3(scale3(mid, -1)));
        }
    });
    st.part(BG15_FLOATERS, [&](Mesh& m) {
        m.material = darkM;
        for (int i = 0; i < 12; ++i) rockBlob(m, onRing(800 + 300 * hash01(i, 0, 351), float(i) * 30.0f, -200 + 500 * hash01(i, 1, 351)), {50, 40, 50}, 720 + i);
    });
    st.part(BG15_PILLARS, [&](Mesh& m) {
        m.material = stoneM;
        m.tile = 40;
        for (int i = 0; i < 6; ++i) m.prism(onRing(900, float(i) * 60.0f + 15.0f, -600), 40, 30, 900, 6, false, true);
    });
    groundPart(st, BG15_GRID, animated(2), 100, 1300, -700, 6);
    st.part(BG15_ORB, [&](Mesh& m) {
        m.material = metalM;
        m.sphere({0, 180, 520}, 70, 16, 8);
    });
    st.part(BG15_HALO, [&](Mesh& m) {
        m.texture = 4;
        m.fixedBrightness = 1.0f;
        // Set 20 behind the orb's centre and wider than its 140, so that the glow shows round its
        // rim.
        glowQuad(m, {0, 180, 540}, 260, 260, {0, 0, -1});
    });
    return st.scene();
}

StageDef bg15Stage() { return {"bg15.bin", bg15Scene, bg15Frame, "bg15tx.bin", st15TaTable, nullptr, 0, &kBg15Alpha}; }

}  // namespace content::stagekit
