// bg2.bin (stages 1, 3 and 10): the citadel floating above a moonlit sea of clouds,
// the gates of the flight and the launch gate with its deck and stars.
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

const std::vector<bool> kBg2Alpha = {false, false, false, true, false};

Canvas bg2Frame(int target, int f, int n) {
    const float phase = 2 * kPi * float(f) / float(std::max(n, 1));
    switch (target) {
    case 1: {  // the night sky with its aurora
        return sky(withAurora(skyStyle(rgb(30, 40, 80), rgb(10, 14, 40), rgb(2, 2, 10), 21), 0.8f, rgb(90, 255, 170)), 128, 128, phase);
    }
    case 2: {  // the ring's running lights
        Canvas c = metal(rgb(70, 80, 110), 22, true);
        for (int i = 0; i < 4; ++i) {
            const bool on = (i == f % 4);
            c.fillRect(i * 16 + 4, 26, 8, 12, on ? rgb(120, 220, 255) : rgb(30, 50, 80));
        }
        return c;
    }
    case 3:  // the halo round the spire
        return radialGlow(rgb(255, 255, 255), scaleRgb(rgb(120, 180, 255), 0.6f + 0.4f * float(f) / float(std::max(n - 1, 1))), 1.2f);
    case 4:  // the moonlit cloud sea
        return cloudTops(rgb(40, 50, 90), rgb(170, 185, 220), 24, float(f));
    }
    return Canvas(8, 8, rgb(96, 96, 96));
}

namespace {

// The citadel's materials, added to the bank in this order.
struct CitadelMaterials {
    int stone, wall, roof, rock, grass, gold, lamp, blade, deck, hull;
};

CitadelMaterials citadelMaterials(Stage& st) {
    CitadelMaterials k;
    k.stone = st.mat(stoneBlocks(rgb(150, 150, 170), rgb(60, 60, 80), 1));
    k.wall = st.mat(windows(rgb(140, 140, 160), rgb(80, 80, 100), rgb(255, 200, 110), 0.35f, 4, 8, 2));
    k.roof = st.mat(roofTiles(rgb(50, 70, 140), 3));
    k.rock = st.mat(rock(rgb(40, 40, 55), rgb(110, 105, 120), 4, 0.4f));
    k.grass = st.mat(grass(rgb(60, 100, 70), 5));
    k.gold = st.mat(metal(rgb(220, 180, 80), 6, false));
    k.lamp = st.mat(radialGlow(rgb(255, 250, 220), rgb(255, 200, 80), 0.8f), false, true);
    k.blade = st.mat(verticalGlow(rgb(180, 230, 255), rgb(255, 255, 255), 1.0f, 1.0f, 7), false, true);
    k.deck = st.mat(grid(rgb(30, 34, 50), rgb(90, 200, 255), 4), false, false);
    k.hull = st.mat(metal(rgb(90, 95, 120), 9, true));
    return k;
}

// ---- the citadel ------------------------------------------------------------------------------

// The floating island: a grassy top over a rock cone, boulders drifting round it.
void citadelIsland(Mesh& m, const CitadelMaterials& k) {
    m.material = k.grass;
    m.tile = 40;
    m.disc({0, -40, 0}, 0, 165, 16);
    m.material = k.rock;
    m.prism({0, -330, 0}, 0.0f, 165, 290, 16, false, false);
    for (int i = 0; i < 7; ++i) {
        const Vec3 c = onRing(260.0f + 60.0f * hash01(i, 0, 11), float(i) * 51.0f + 10, -80.0f - 90.0f * hash01(i, 1, 11));
        rockBlob(m, c, {26, 34, 26}, 30 + i);
    }
}

// The keep: an eight-sided battlemented ring wall round a lit hall under its roof.
void citadelKeep(Mesh& m, const CitadelMaterials& k) {
    m.tile = 36;
    for (int i = 0; i < 8; ++i) {
        const float a0 = float(i) * 45.0f + 22.5f, a1 = a0 + 45.0f;
        const Vec3 p0 = onRing(108, a0, -40), p1 = onRing(108, a1, -40);
        const Vec3 q0 = onRing(96, a0, -40), q1 = onRing(96, a1, -40);
        const Vec3 out = onRing(1, (a0 + a1) / 2, 0);
        m.material = k.stone;
        m.quad(p0, p1, add3(p1, {0, 46, 0}), add3(p0, {0, 46, 0}), out);
        m.quad(q0, q1, add3(q1, {0, 46, 0}), add3(q0, {0, 46, 0}), scale3(out, -1));
        m.quad(add3(p0, {0, 46, 0}), add3(p1, {0, 46, 0}), add3(q1, {0, 46, 0}), add3(q0, {0, 46, 0}), {0, 1, 0});
        for (int b = 0; b < 4; ++b) {
            const Vec3 c = onRing(102, a0 + 5.0f + 11.5f * float(b), 6);
            m.box({c[0] - 4, 6, c[2] - 4}, {c[0] + 4, 13, c[2] + 4});
        }
    }
    m.material = k.wall;
    m.tile = 60;
    m.prism({0, -40, 0}, 58, 54, 130, 8, false, false, 22.5f);
    m.material = k.roof;
    m.prism({0, 90, 0}, 66, 30, 28, 8, true, true, 22.5f);
}

// The spire over the keep, its gold collar and point.
void citadelSpire(Mesh& m, const CitadelMaterials& k) {
    m.tile = 40;
    m.material = k.wall;
    m.prism({0, 118, 0}, 26, 12, 210, 8, false, false, 22.5f);
    m.material = k.gold;
    m.prism({0, 200, 0}, 20, 20, 12, 8, true, true, 22.5f);
    m.prism({0, 328, 0}, 16, 0.0f, 60, 8, true, false, 22.5f);
}

// The ring round the keep with its running lights, eight posts standing on it
// and four spokes to the keep.
void citadelRing(Mesh& m, const CitadelMaterials& k) {
    m.texture = 2;
    m.fixedBrightness = 1.0f;
    m.tile = 30;
    m.ringBand({0, 80, 0}, 190, 12, 32);
    m.texture = 0;
    m.fixedBrightness = -1.0f;
    m.material = k.hull;
    for (int i = 0; i < 8; ++i) {
        const Vec3 c = onRing(190, float(i) * 45.0f, 80);
        m.box({c[0] - 6, 80, c[2] - 6}, {c[0] + 6, 108, c[2] + 6});
    }
    for (int i = 0; i < 4; ++i) beam(m, onRing(40, float(i) * 90.0f + 45, 84), onRing(184, float(i) * 90.0f + 45, 84), 3);
}

// Four roofed towers, each buttressed to the keep.
void citadelTowers(Mesh& m, const CitadelMaterials& k) {
    m.tile = 40;
    for (int i = 0; i < 4; ++i) {
        const Vec3 b = onRing(150, float(i) * 90.0f + 45.0f, -40);
        m.material = k.stone;
        m.prism(b, 15, 13, 150, 8, false, false);
        m.material = k.roof;
        m.prism(add3(b, {0, 150, 0}), 20, 0.0f, 50, 8, true, false);
        m.material = k.stone;
        beam(m, add3(b, {0, 30, 0}), onRing(100, float(i) * 90.0f + 45.0f, -10), 5, 4);
    }
}

// The halo round the spire and the glow over the keep.
void citadelHalo(Mesh& m) {
    m.texture = 3;
    m.fixedBrightness = 1.0f;
    glowQuad(m, {0, 300, 0}, 200, 200, {0, 0, -1});
    glowQuad(m, {0, 300, 0}, 200, 200, {1, 0, 0});
    glowQuad(m, {0, 60, 0}, 150, 90, {0, 0, -1});
}

// A red light on the ring at `deg`.
void citadelRingLight(Mesh& m, float deg) {
    m.colour = {255, 30, 20};
    m.fixedBrightness = 1.0f;
    const Vec3 c = onRing(190, deg, 108);
    m.prism(c, 7, 0.0f, 10, 6, true, false);
    m.prism(c, 7, 0.0f, -8, 6, false, false);
}

// The beacon on the spire's point: two crossed blades of light and its lamp.
void citadelBeacon(Mesh& m, const CitadelMaterials& k) {
    m.material = k.blade;
    m.twoSided = true;
    m.quad({-130, 392, -3}, {130, 392, -3}, {130, 398, 3}, {-130, 398, 3}, {0, 1, -1});
    m.quad({-3, 392, -130}, {3, 392, -130}, {3, 398, 130}, {-3, 398, 130}, {-1, 1, 0});
    m.twoSided = false;
    m.material = k.lamp;
    m.sphere({0, 395, 0}, 9, 8, 4);
}

// The landing bridge reaches from the dock to the barrier's back wall (its tip
// 100 behind it once the citadel has arrived), not into the arena.
void citadelBridge(Mesh& m, const CitadelMaterials& k) {
    m.material = k.deck;
    m.tile = 30;
    m.box({-16, -46, -208}, {16, -38, -100});
    m.material = k.lamp;
    for (int i = 0; i < 5; ++i) {
        const float z = -110.0f - 22.0f * float(i);
        m.sphere({-18, -34, z}, 3, 6, 3);
        m.sphere({18, -34, z}, 3, 6, 3);
    }
}

// ---- the gates of the flight ------------------------------------------------------------------

// The gates: a frame round an opening of +-180, doors of 180 x 360. The door
// halves rest slid aside into the frame (open, 192 out from the middle) and
// close by sliding in: a gate of the flight shuts its doors far behind the
// arena and opens them again before it sweeps past the fighters and the
// camera.
void citadelGateFrame(Mesh& m, float z, int mat, const CitadelMaterials& k) {
    m.material = mat;
    m.tile = 60;
    m.box({-280, 180, z - 24}, {280, 280, z + 24});
    m.box({-280, -280, z - 24}, {280, -180, z + 24});
    m.box({-280, -180, z - 24}, {-180, 180, z + 24});
    m.box({180, -180, z - 24}, {280, 180, z + 24});
    m.material = k.lamp;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) m.sphere({float(sx) * 230, float(sy) * 230, z - 26}, 12, 8, 4);
}

// The half that rests on the `side` of the opening (+1: +x; its node slides
// toward -x as the doors close), with the gold edge that meets the other's.
void citadelGateDoor(Mesh& m, float side, int mat, const CitadelMaterials& k) {
    constexpr float kOpen = 192.0f;
    m.material = mat;
    m.tile = 60;
    m.box({side < 0 ? -kOpen - 180.0f : kOpen, -180, -8}, {side < 0 ? -kOpen : kOpen + 180.0f, 180, 8});
    m.material = k.gold;
    m.box({side < 0 ? -kOpen - 12.0f : kOpen, -170, -12}, {side < 0 ? -kOpen : kOpen + 12.0f, 170, 12});
}

// Every gate of the flight brings stars round it, so the black of the flight
// holds stars all the way, whichever gates are on their way past.
void citadelGateStars(Mesh& m, float z, int seed) { starSpecks(m, {0, 0, z}, 1300, 160, seed, -90.0f); }

// The second gate: a gold ring with eight spikes.
void citadelRingGate(Mesh& m, const CitadelMaterials& k) {
    m.material = k.gold;
    m.ringBand({0, 0, 539}, 240, 50, 24, true);
    m.material = k.hull;
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 45.0f * kRad;
        beam(m, {265 * std::cos(a), 265 * std::sin(a), 539}, {330 * std::cos(a), 330 * std::sin(a), 539}, 14, 5);
    }
    citadelGateStars(m, 539, 404);
}

// The third gate: two stone pillars under a lintel, a lamp on each.
void citadelPillarGate(Mesh& m, const CitadelMaterials& k) {
    m.material = k.stone;
    m.tile = 60;
    m.box({-300, -320, 515}, {-190, 260, 563});
    m.box({190, -320, 515}, {300, 260, 563});
    m.material = k.roof;
    m.box({-340, 190, 505}, {340, 250, 573});
    m.material = k.lamp;
    m.sphere({-245, 275, 539}, 16, 8, 4);
    m.sphere({245, 275, 539}, 16, 8, 4);
    citadelGateStars(m, 539, 405);
}

// The fourth gate: a triangle of beams, a lamp at its top.
void citadelTriangleGate(Mesh& m, const CitadelMaterials& k) {
    m.material = k.hull;
    const Vec3 a = {0, 330, 539}, b = {-320, -220, 539}, c = {320, -220, 539};
    beam(m, a, b, 24, 6);
    beam(m, b, c, 24, 6);
    beam(m, c, a, 24, 6);
    m.material = k.lamp;
    m.sphere(a, 20, 8, 4);
    citadelGateStars(m, 539, 406);
}

// The fifth gate: a hexagon of beams, lamps at its corners and gold bars at
// the top and the bottom.
void citadelHexGate(Mesh& m, const CitadelMaterials& k) {
    m.material = k.hull;
    for (int i = 0; i < 6; ++i) {
        const float a0 = float(i) * 60.0f + 30.0f, a1 = a0 + 60.0f;
        const Vec3 p0 = {300 * std::cos(a0 * kRad), 300 * std::sin(a0 * kRad), 539};
        const Vec3 p1 = {300 * std::cos(a1 * kRad), 300 * std::sin(a1 * kRad), 539};
        beam(m, p0, p1, 30, 6);
        m.material = k.lamp;
        m.sphere(p0, 22, 8, 4);
        m.material = k.hull;
    }
    m.material = k.gold;
    m.box({-20, 180, 520}, {20, 300, 558});
    m.box({-20, -300, 520}, {20, -180, 558});
}

// ---- the launch gate --------------------------------------------------------------------------

// The deck below the arena and ahead of it (the node sits 556 behind the
// arena) on its piers, lamps along its edges, over the moonlit cloud sea.
void citadelLaunchDeck(Mesh& m, const CitadelMaterials& k) {
    m.material = k.deck;
    m.tile = 60;
    m.box({-130, -230, 200}, {130, -210, 1500});
    m.material = k.hull;
    for (int i = 0; i < 6; ++i) {
        const float z = 300.0f + 220.0f * float(i);
        m.box({-150, -420, z - 20}, {-120, -210, z + 20});
        m.box({120, -420, z - 20}, {150, -210, z + 20});
    }
    m.material = k.lamp;
    for (int i = 0; i < 14; ++i) {
        const float z = 220.0f + 90.0f * float(i);
        m.sphere({-132, -206, z}, 5, 6, 3);
        m.sphere({132, -206, z}, 5, 6, 3);
    }
    m.texture = 4;
    m.fixedBrightness = 1.0f;
    m.tile = 260;
    m.ground(-1300, -744, 1300, 1856, -380, 10);
}

}  // namespace

Scene bg2Scene() {
    Stage st(BG2_PART_NUM, 4, {0.0f, 0.9f, -0.45f}, 0.4f, 0.65f);
    placeAnimated(st, st2TaTable, bg2Frame, kBg2Alpha);
    const CitadelMaterials k = citadelMaterials(st);
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    skyPart(st, BG2_SKY, animated(1), {.r = 1300, .lowLat = -15, .uRepeats = 4, .stars = 260, .starSeed = 401});
    groundPart(st, BG2_CLOUDS, animated(4), 260, 1300, -420, 10);
    // The citadel.
    st.part(BG2_ISLAND, [&](Mesh& m) { citadelIsland(m, k); });
    st.part(BG2_KEEP, [&](Mesh& m) { citadelKeep(m, k); });
    st.part(BG2_SPIRE, [&](Mesh& m) { citadelSpire(m, k); });
    st.part(BG2_RING, [&](Mesh& m) { citadelRing(m, k); });
    st.part(BG2_TOWERS, [&](Mesh& m) { citadelTowers(m, k); });
    st.part(BG2_HALO, [&](Mesh& m) { citadelHalo(m); });
    st.part(BG2_LIGHT1, [&](Mesh& m) { citadelRingLight(m, 0.0f); });
    st.part(BG2_LIGHT2, [&](Mesh& m) { citadelRingLight(m, 120.0f); });
    st.part(BG2_LIGHT3, [&](Mesh& m) { citadelRingLight(m, 240.0f); });
    st.part(BG2_BEACON, [&](Mesh& m) { citadelBeacon(m, k); });
    st.part(BG2_BRIDGE, [&](Mesh& m) { citadelBridge(m, k); });
    // The gates of the flight, each with its two door halves.
    st.part(BG2_GATE_A, [&](Mesh& m) {
        citadelGateFrame(m, 0, k.hull, k);
        citadelGateStars(m, 0, 403);
    });
    st.part(BG2_DOOR_A_L, [&](Mesh& m) { citadelGateDoor(m, 1, k.deck, k); });
    st.part(BG2_DOOR_A_R, [&](Mesh& m) { citadelGateDoor(m, -1, k.deck, k); });
    st.part(BG2_GATE_B, [&](Mesh& m) { citadelRingGate(m, k); });
    st.part(BG2_DOOR_B_L, [&](Mesh& m) { citadelGateDoor(m, 1, k.hull, k); });
    st.part(BG2_DOOR_B_R, [&](Mesh& m) { citadelGateDoor(m, -1, k.hull, k); });
    st.part(BG2_GATE_C, [&](Mesh& m) { citadelPillarGate(m, k); });
    st.part(BG2_DOOR_C_L, [&](Mesh& m) { citadelGateDoor(m, 1, k.wall, k); });
    st.part(BG2_DOOR_C_R, [&](Mesh& m) { citadelGateDoor(m, -1, k.wall, k); });
    st.part(BG2_GATE_D, [&](Mesh& m) { citadelTriangleGate(m, k); });
    st.part(BG2_DOOR_D_L, [&](Mesh& m) { citadelGateDoor(m, 1, k.gold, k); });
    st.part(BG2_DOOR_D_R, [&](Mesh& m) { citadelGateDoor(m, -1, k.gold, k); });
    st.part(BG2_GATE_E, [&](Mesh& m) { citadelHexGate(m, k); });
    st.part(BG2_DOOR_E_L, [&](Mesh& m) { citadelGateDoor(m, 1, k.hull, k); });
    st.part(BG2_DOOR_E_R, [&](Mesh& m) { citadelGateDoor(m, -1, k.hull, k); });
    // The launch gate: its deck, and stars only, on black: the launch gate
    // flies off with them, and a painted sky leaving with it would cut the sky
    // in two.
    st.part(BG2_LAUNCH_DECK, [&](Mesh& m) { citadelLaunchDeck(m, k); });
    st.part(BG2_STAR_VEIL, [&](Mesh& m) { starSpecks(m, {0, 0, 556}, 1300, 320, 402, -90.0f); });
    return st.scene();
}

StageDef bg2Stage() { return {"bg2.bin", bg2Scene, bg2Frame, "bg2tx.bin", st2TaTable, nullptr, 0, &kBg2Alpha}; }

}  // namespace content::stagekit
