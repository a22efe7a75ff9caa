// bg16.bin (stage 15): the sunken city under the sea.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "content/ContentShared.h"
#include "content/MeshKit.h"
#include "content/StagePaint.h"
#include "content/stages/StageKit.h"
#include "content/stages/Stages.h"
#include "stage/haikeiData.h"

namespace content::stagekit {

using namespace paint;

const std::vector<bool> kBg16Alpha = {false, false};

Canvas bg16Frame(int, int f, int n) {
    return caustics(rgb(150, 150, 120), rgb(230, 255, 240), 361, 2 * kPi * float(f) / float(std::max(n, 1)) * 2.0f);
}

namespace {

// The city's drowned spires: a plinth, three six-sided storeys narrowing upward
// with a balcony at each step (seen from below: no top), and a pointed roof in
// `roof` ending in a needle.
void drownedSpire(Mesh& m, const Vec3& base, float r, float h, int stone, int roof) {
    m.material = stone;
    m.box(add3(base, {-1.3f * r, 0, -1.3f * r}), add3(base, {1.3f * r, 0.12f * h, 1.3f * r}));
    float y = base[1] + 0.12f * h, rr = r;
    for (int k = 0; k < 3; ++k) {
        const float storey = h * (0.2f - 0.04f * float(k));
        m.material = stone;
        m.prism({base[0], y, base[2]}, rr, 0.9f * rr, storey, 6, false, false, 30.0f);
        y += storey;
        m.prism({base[0], y, base[2]}, 1.25f * rr, 1.25f * rr, 0.02f * h, 6, true, false, 30.0f);
        y += 0.02f * h;
        rr *= 0.72f;
    }
    const float roofH = base[1] + h - y;
    m.material = roof;
    m.prism({base[0], y, base[2]}, 1.3f * rr, 0.0f, 0.8f * roofH, 6, true, false, 30.0f);
    beam(m, {base[0], y + 0.7f * roofH, base[2]}, {base[0], base[1] + h, base[2]}, 0.12f * rr, 4);
}

// The light falling through the water: a glow fading downward and soft at
// both edges.
Canvas lightShaft() {
    Canvas c = verticalGlow(rgb(150, 255, 240), rgb(220, 255, 250), 0.0f, 0.45f, 369);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = c.at(x, y);
            const float e = std::sin(kPi * (float(x) + 0.5f) / float(c.width()));
            p.a = uint8_t(float(p.a) * e * e);
            c.put(x, y, p);
        }
    return c;
}

// A ship's hull lying on the surface, seen from below: stations along its
// length (local x, the bow toward -x) with the half beam at the waterline and
// the depth of the keel, turned by `deg` about the middle `at`.
void shipHull(Mesh& m, const Vec3& at, float deg) {
    struct Station {
        float x, beam, depth;
    };
    constexpr Station kStations[] = {{-178, 1, 8},   {-155, 14, 24}, {-120, 26, 33}, {-60, 31, 36},
                                     {40, 31, 36},   {110, 28, 33},  {150, 22, 27}};
    auto at3 = [&](float x, float y, float z) { return add3(at, turnY({x, y, z}, deg)); };
    constexpr int n = int(std::size(kStations));
    for (int i = 0; i + 1 < n; ++i) {
        const Station& a = kStations[i];
        const Station& b = kStations[i + 1];
        for (float s : {-1.0f, 1.0f}) {
            m.quad(at3(a.x, 0, s * a.beam), at3(b.x, 0, s * b.beam), at3(b.x, -b.depth, s * 0.3f * b.beam),
                   at3(a.x, -a.depth, s * 0.3f * a.beam), turnY({0, -0.3f, s}, deg));
        }
        m.quad(at3(a.x, -a.depth, 0.3f * a.beam), at3(b.x, -b.depth, 0.3f * b.beam),
               at3(b.x, -b.depth, -0.3f * b.beam), at3(a.x, -a.depth, -0.3f * a.beam), {0, -1, 0});
    }
    const Station& t = kStations[n - 1];
    m.quad(at3(t.x, 0, t.beam), at3(t.x, 0, -t.beam), at3(t.x, -t.depth, -0.3f * t.beam),
           at3(t.x, -t.depth, 0.3f * t.beam), turnY({1, 0, 0}, deg));
    m.boxTurned(at3(t.x - 6, -t.depth - 10, 0), {10, 12, 1.5f}, deg);  // the rudder
    m.boxTurned(at3(t.x - 22, -t.depth + 2, 0), {2, 14, 2}, deg);      // the propeller's blades
    m.boxTurned(at3(t.x - 22, -t.depth + 2, 0), {2, 2, 14}, deg);
}

// The seabed's height. It lies deep (9600 below the arena's middle): the second
// opening fight's camera skims it toward the temple from below the arena's
// floor.
constexpr float kSunkenFloor = -300.0f;

// The city's materials, added to the bank in this order.
struct SunkenMaterials {
    int sky, stone, marble, kelp, coral[3], shaft, rock, wood, bubble, fish, ray, glow, iron, clay, vent;
    int surface, hull;
    // The city's roofs of weathered copper, the gilt of its needles, the stone of
    // its far quarters half lost in the blue, and the light in its windows.
    int copper, gilt, farStone, window;
};

SunkenMaterials sunkenMaterials(Stage& st) {
    SunkenMaterials k;
    k.sky = st.skyMat(cloudySky(rgb(0, 40, 50), rgb(0, 90, 100), rgb(120, 220, 210), 0.3f, rgb(150, 240, 230), 362), 256, 128);
    k.stone = st.mat(stoneBlocks(rgb(110, 130, 120), rgb(50, 65, 60), 363));
    k.marble = st.mat(marble(rgb(170, 190, 180), rgb(90, 110, 100), 364));
    k.kelp = st.mat(rock(rgb(20, 70, 30), rgb(80, 150, 60), 365, 0.0f));
    const Rgba coralCol[3] = {rgb(255, 110, 90), rgb(255, 180, 60), rgb(200, 80, 200)};
    for (int i = 0; i < 3; ++i) k.coral[i] = st.mat(rock(scaleRgb(coralCol[i], 0.5f), coralCol[i], 366 + i, 0.0f));
    k.shaft = st.mat(lightShaft(), true, true);
    k.rock = st.mat(rock(rgb(30, 45, 45), rgb(90, 110, 100), 370, 0.3f));
    k.wood = st.mat(planks(rgb(70, 60, 45), 371));
    k.bubble = st.mat(radialGlow(rgb(230, 255, 255), rgb(120, 220, 230), 3.0f, 32), true, true);
    k.fish = st.mat(metal(rgb(200, 210, 230), 372, false));
    k.ray = st.mat(rock(rgb(30, 40, 60), rgb(70, 90, 120), 373, 0.0f));
    k.glow = st.mat(radialGlow(rgb(150, 255, 220), rgb(0, 150, 200), 0.8f), true, true);
    k.iron = st.mat(rust(374));
    k.clay = st.mat(rock(rgb(120, 60, 30), rgb(200, 120, 70), 375, 0.0f));
    k.vent = st.mat(smoke(rgb(180, 230, 230), 376), true, true);
    k.surface = st.mat(water(rgb(70, 180, 180), rgb(210, 255, 250), 502), false, true);
    k.hull = st.mat(metal(rgb(40, 50, 55), 503, true));
    k.copper = st.mat(metal(rgb(70, 150, 130), 504, false));
    k.gilt = st.mat(metal(rgb(215, 185, 100), 505, false));
    k.farStone = st.mat(stoneBlocks(rgb(70, 115, 115), rgb(35, 62, 66), 506));
    k.window = st.mat(windows(rgb(95, 120, 112), rgb(45, 60, 58), rgb(150, 255, 225), 0.55f, 3, 4, 507));
    return k;
}

// The sky's part: the dome of the water's blue, the surface far above, bright,
// seen from below, and a ship's dark hull lying on it where the second opening
// fight's first shot looks up, its anchor let down on its chain from the bow,
// hanging far over the city's spires.
void sunkenSurface(Mesh& m, const SunkenMaterials& k) {
    m.material = k.sky;
    m.skyDome({0, 0, 0}, 1450, -20, 90, 24, 8, 6);
    constexpr float kSurface = 700.0f;
    m.material = k.surface;
    m.tile = 420;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            const float x0 = -1250 + 250 * float(i), z0 = -1250 + 250 * float(j);
            m.quad({x0, kSurface, z0}, {x0 + 250, kSurface, z0}, {x0 + 250, kSurface, z0 + 250}, {x0, kSurface, z0 + 250},
                   {0, -1, 0});
        }
    m.material = k.hull;
    m.tile = 40;
    const Vec3 ship = {-410, kSurface, 1000};
    shipHull(m, ship, 15);
    const Vec3 hawse = add3(ship, turnY({-150, -22, 6}, 15));
    const Vec3 shank = add3(ship, turnY({-170, -390, 12}, 15));
    for (int j = 0; j < 16; ++j) {
        const float t0 = float(j) / 16.0f, t1 = float(j + 1) / 16.0f;
        const Vec3 a = add3(hawse, scale3(sub3(shank, hawse), t0)), b = add3(hawse, scale3(sub3(shank, hawse), t1));
        beam(m, a, b, j % 2 ? 1.6f : 2.6f, 4, false);
    }
    beam(m, shank, add3(shank, {0, -44, 0}), 3, 6);                         // the shank
    beam(m, add3(shank, {-18, -4, 0}), add3(shank, {18, -4, 0}), 2, 4);      // the stock
    for (float s : {-1.0f, 1.0f}) {
        const Vec3 crown = add3(shank, {0, -44, 0}), tip = add3(shank, {0, -24, s * 24});
        beam(m, crown, tip, 3, 5);                                          // an arm
        m.box(add3(tip, {-2, -6, -5}), add3(tip, {2, 6, 5}));                 // its fluke
    }
}

// The temple before the arena: a colonnade on its platform under a
// pyramidal roof.
void sunkenTemple(Mesh& m, const SunkenMaterials& k) {
    constexpr float G = kSunkenFloor;
    m.material = k.marble;
    m.tile = 40;
    m.box({-150, G, 420}, {150, G + 20, 560});
    for (int i = 0; i < 6; ++i) column(m, {-125.0f + 50.0f * float(i), G + 20, 440}, 9, 110, k.marble);
    m.material = k.marble;
    m.box({-150, G + 130, 430}, {150, G + 145, 560});
    m.prism({0, G + 145, 495}, 170, 0.0f, 55, 4, false, false, 45);
}

// The city's great gate, far before the arena (beyond the fight camera's reach
// and behind the second opening fight's fly-overs, which end some 375 before
// the middle), on its foundations between two pylons crowned by lamps: what
// the logo lands before at the end of that fight, the palace behind it.
void sunkenGate(Mesh& m, const SunkenMaterials& k) {
    constexpr float G = kSunkenFloor;
    m.material = k.stone;
    m.tile = 40;
    m.box({-280, G, -470}, {280, G + 20, -390});
    arch(m, -150, 150, G + 20, 150, -430, 40, 50);
    for (float s : {-1.0f, 1.0f}) {
        m.material = k.stone;
        m.box({s * 230 - 35, G + 20, -465}, {s * 230 + 35, G + 320, -395});
        m.box({s * 230 - 42, G + 320, -472}, {s * 230 + 42, G + 335, -388});
        m.material = k.copper;
        m.prism({s * 230, G + 335, -430}, 50, 0.0f, 45, 4, false, false, 45);
    }
}

// The palace on its terrace, facing the gate: a hall with lit windows behind a
// colonnade under a gable, a dome on a drum over its middle, and spires at its
// wings and behind.
void sunkenPalace(Mesh& m, const SunkenMaterials& k) {
    constexpr float G = kSunkenFloor;
    m.material = k.stone;
    m.tile = 40;
    m.box({-430, G, -930}, {430, G + 30, -600});
    m.box({-220, G, -600}, {220, G + 15, -572});
    m.material = k.window;
    m.tile = 60;
    m.box({-300, G + 30, -840}, {300, G + 190, -660});
    for (int i = 0; i < 10; ++i) column(m, {-270.0f + 60.0f * float(i), G + 30, -635}, 10, 165, k.marble);
    m.material = k.marble;
    m.tile = 40;
    m.box({-305, G + 195, -655}, {305, G + 212, -615});
    const float eave = G + 212, ridge = G + 272;
    m.tri({-305, eave, -615}, {305, eave, -615}, {0, ridge, -615}, {0, 0, 1});
    m.tri({-305, eave, -840}, {305, eave, -840}, {0, ridge, -840}, {0, 0, -1});
    m.material = k.copper;
    for (float s : {-1.0f, 1.0f})
        m.quad({s * 305, eave, -615}, {0, ridge, -615}, {0, ridge, -840}, {s * 305, eave, -840}, {s * 60, 305, 0});
    m.material = k.stone;
    m.prism({0, G + 190, -760}, 100, 100, 100, 16, false, false);
    m.material = k.copper;
    m.sphere({0, G + 290, -760}, 104, 16, 5, 0.0f);
    m.material = k.marble;
    m.prism({0, G + 392, -760}, 14, 14, 28, 8, false, true);
    m.material = k.gilt;
    m.prism({0, G + 420, -760}, 18, 0.0f, 50, 8, true, false);
    beam(m, {0, G + 460, -760}, {0, G + 500, -760}, 2, 4);
    for (float s : {-1.0f, 1.0f}) {
        drownedSpire(m, {s * 360, G + 30, -760}, 36, 660, k.stone, k.copper);
        drownedSpire(m, {s * 190, G + 30, -885}, 26, 500, k.stone, k.copper);
    }
}

// The arches' part: two broken arches among the ruins, the gate and the palace.
void sunkenArches(Mesh& m, const SunkenMaterials& k) {
    constexpr float G = kSunkenFloor;
    m.material = k.stone;
    m.tile = 40;
    arch(m, 250, 400, G, 80, 380, 25, 30);
    arch(m, -420, -300, G, 60, 250, 20, 30);
    sunkenGate(m, k);
    sunkenPalace(m, k);
}

// A bed of kelp: ten swaying fronds by seed, clear of the arena's front.
void sunkenKelp(Mesh& m, int kelpMat, int seed) {
    constexpr float G = kSunkenFloor;
    m.material = kelpMat;
    m.twoSided = true;
    for (int i = 0; i < 10; ++i) {
        const Vec3 b = {-700 + 1400 * hash01(i, 0, seed), G, -100 + 900 * hash01(i, 1, seed)};
        if (std::fabs(b[0]) < 150 && b[2] < 200) continue;
        float x = b[0], z = b[2];
        for (int k = 0; k < 6; ++k) {
            const float y0 = G + 30.0f * float(k), y1 = y0 + 30.0f;
            const float x1 = x + 6 * std::sin(float(k + i)), z1 = z + 4 * std::cos(float(k * 2 + i));
            m.quad({x - 5, y0, z}, {x + 5, y0, z}, {x1 + 5, y1, z1}, {x1 - 5, y1, z1}, {0, 0, -1});
            x = x1;
            z = z1;
        }
    }
    m.twoSided = false;
}

// A reef: twelve branching corals in the three colours by seed, each on its
// rock.
void sunkenCoral(Mesh& m, const int (&coralMat)[3], int seed) {
    constexpr float G = kSunkenFloor;
    for (int i = 0; i < 12; ++i) {
        const Vec3 b = {-600 + 1200 * hash01(i, 0, seed), G, -50 + 700 * hash01(i, 1, seed)};
        m.material = coralMat[i % 3];
        for (int k = 0; k < 4; ++k) beam(m, b, add3(b, {15 * (hash01(i, k, seed + 1) - 0.5f), 20 + 20 * hash01(i, k, seed + 2), 15 * (hash01(i, k, seed + 3) - 0.5f)}), 3, 4);
        rockBlob(m, add3(b, {0, 4, 0}), {10, 6, 10}, seed + i, 6, 3);
    }
}

// The city's colossus, a robed figure raising a trident, stands beside the
// arena on the fight's right (-x), from the seabed to above the arena's
// middle: the second opening fight's camera rises along it.
void sunkenColossus(Mesh& m, const SunkenMaterials& k) {
    constexpr float G = kSunkenFloor;
    m.material = k.marble;
    m.tile = 30;
    const Vec3 b = {-135, G, 20};
    m.box(add3(b, {-52, 0, -52}), add3(b, {52, 14, 52}));
    m.box(add3(b, {-45, 14, -45}), add3(b, {45, 40, 45}));
    m.prism(add3(b, {0, 40, 0}), 40, 26, 230, 12, false, false);  // the robe
    m.prism(add3(b, {0, 215, 0}), 31, 36, 47, 12, false, false);   // the breastplate
    m.box(add3(b, {-44, 262, -16}), add3(b, {44, 280, 16}));      // the shoulders
    m.prism(add3(b, {0, 280, 0}), 11, 10, 12, 8, false, false);    // the neck
    m.sphere(add3(b, {0, 306, 0}), 22, 10, 6);                    // the head
    m.prism(add3(b, {0, 276, -10}), 3, 16, 24, 8, false, true);    // the beard
    m.material = k.gilt;
    m.prism(add3(b, {0, 150, 0}), 35, 34, 10, 12, false, false);   // the belt
    for (float s : {-1.0f, 1.0f}) m.sphere(add3(b, {s * 42, 268, 0}), 15, 8, 4, 0.0f);  // the pauldrons
    m.prism(add3(b, {0, 318, 0}), 20, 23, 10, 10, false, false);   // the crown
    for (int i = 0; i < 8; ++i) {
        const Vec3 at = add3(b, onRing(21, 22.5f + 45.0f * float(i), 326));
        beam(m, at, add3(at, {0, 14, 0}), 2.5f, 4);
    }
    m.material = k.marble;
    beam(m, add3(b, {40, 272, 0}), add3(b, {30, 180, -20}), 8, 6);  // the arm at its side
    beam(m, add3(b, {-40, 272, 0}), add3(b, {-60, 350, -6}), 8, 6); // the arm raised
    m.material = k.iron;
    beam(m, add3(b, {-64, 230, -6}), add3(b, {-64, 420, -6}), 4, 6);  // the trident's shaft
    for (int i = -1; i <= 1; ++i) beam(m, add3(b, {-64 + 14.0f * float(i), 400, -6}), add3(b, {-64 + 16.0f * float(i), 445, -6}), 3, 4);
    beam(m, add3(b, {-80, 400, -6}), add3(b, {-48, 400, -6}), 3, 4);
}

// The spires of the city's heart behind the arena, most of them on the
// fight's right, rising to near the surface, where the second opening fight's
// first shot looks up from; in the far stone's blue, so that behind the fight
// they stay quieter than the fighters.
void sunkenHeartSpires(Mesh& m, const SunkenMaterials& k) {
    m.tile = 40;
    struct Spire {
        float x, z, r, h;
    };
    constexpr Spire kSpires[] = {{-320, 990, 60, 980}, {-230, 850, 40, 920}, {-600, 880, 38, 880},
                                 {-160, 1050, 42, 950}, {-760, 1020, 36, 720}, {-380, 1120, 36, 760},
                                 {380, 1000, 36, 650},  {240, 1120, 34, 800}, {-820, 620, 34, 600},
                                 {520, 820, 32, 560}};
    for (const Spire& s : kSpires) drownedSpire(m, {s.x, kSunkenFloor, s.z}, s.r, s.h, k.farStone, k.copper);
}

// A shoal of small fish before the arena.
void sunkenFish(Mesh& m, const SunkenMaterials& k) {
    m.material = k.fish;
    m.twoSided = true;
    for (int i = 0; i < 40; ++i) {
        const Vec3 c = {-200 + 400 * hash01(i, 0, 394), 50 + 150 * hash01(i, 1, 394), 300 + 300 * hash01(i, 2, 394)};
        m.tri(c, add3(c, {8, 2, 0}), add3(c, {8, -2, 0}), {0, 0, -1});
        m.tri(add3(c, {8, 0, 0}), add3(c, {11, 2, 0}), add3(c, {11, -2, 0}), {0, 0, -1});
    }
}

// Three rays gliding above the city.
void sunkenRays(Mesh& m, const SunkenMaterials& k) {
    m.material = k.ray;
    m.twoSided = true;
    for (int i = 0; i < 3; ++i) {
        const Vec3 c = {-400 + 400 * float(i), 150 + 60 * float(i), 700 - 100 * float(i)};
        m.quad(c, add3(c, {40, 3, 20}), add3(c, {0, 2, 50}), add3(c, {-40, 3, 20}), {0, 1, 0});
        m.tri(add3(c, {0, 2, 50}), add3(c, {2, 2, 90}), add3(c, {-2, 2, 90}), {0, 1, 0});
    }
}

// The glows on the seabed, and the light of the colossus's trident, the gate's
// lamps, the palace's door and the lantern over its dome.
void sunkenGlows(Mesh& m, const SunkenMaterials& k) {
    constexpr float G = kSunkenFloor;
    m.material = k.glow;
    for (int i = 0; i < 12; ++i) glowQuad(m, {-600 + 1200 * hash01(i, 0, 397), G + 15, 0 + 800 * hash01(i, 1, 397)}, 50, 50, {0, 0, -1});
    glowQuad(m, {-199, G + 430, 14}, 60, 60, norm3({0.5f, 0, -1}));
    for (float s : {-1.0f, 1.0f}) glowQuad(m, {s * 230, G + 395, -430}, 80, 80, {0, 0, 1});
    glowQuad(m, {0, G + 95, -652}, 90, 130, {0, 0, 1});
    glowQuad(m, {0, G + 410, -760}, 70, 70, {0, 0, 1});
}

// The city's far quarters all round, half lost in the blue: stepped halls,
// some crowned by a dome or a spire.
void sunkenFarQuarters(Mesh& m, const SunkenMaterials& k) {
    constexpr float G = kSunkenFloor;
    m.tile = 60;
    for (int i = 0; i < 16; ++i) {
        const Vec3 c = onRing(1280, float(i) * 22.5f + 8.0f * (hash01(i, 3, 399) - 0.5f), G);
        const float h = 220 + 300 * hash01(i, 0, 399);
        building(m, c[0], c[2], G, 120, 100, h, k.farStone, k.farStone, 2);
        if (i % 3 == 0) {
            m.material = k.copper;
            m.sphere({c[0], G + h, c[2]}, 28, 8, 3, 0.0f);
        } else if (i % 3 == 1) {
            drownedSpire(m, {c[0], G + h, c[2]}, 14, 160, k.farStone, k.copper);
        }
    }
}

}  // namespace

Scene bg16Scene() {
    Stage st(BG16_PART_NUM, 1, {0.52f, 0.7f, -0.5f}, 0.45f, 0.55f);
    placeAnimated(st, st16TaTable, bg16Frame, kBg16Alpha);
    const SunkenMaterials k = sunkenMaterials(st);
    constexpr float G = kSunkenFloor;
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    st.part(BG16_SKY, [&](Mesh& m) { sunkenSurface(m, k); });
    groundPart(st, BG16_SEABED, animated(1), 90, 1400, G, 12, risingRim(500, 0.12f, 250, 13));
    st.part(BG16_TEMPLE, [&](Mesh& m) { sunkenTemple(m, k); });
    st.part(BG16_DOME, [&](Mesh& m) {
        m.material = k.marble;
        m.sphere({-450, G, 700}, 150, 14, 6, 0.0f);
        m.material = k.stone;
        m.prism({-450, G, 700}, 155, 155, 30, 14, false, false);
    });
    st.part(BG16_COLUMNS, [&](Mesh& m) {
        for (int i = 0; i < 10; ++i) {
            const Vec3 b = {-500 + 1000 * hash01(i, 0, 377), G, 100 + 500 * hash01(i, 1, 377)};
            if (std::fabs(b[0]) < 180 && b[2] < 380) continue;
            column(m, b, 10, 60 + 100 * hash01(i, 2, 377), k.stone);
        }
    });
    st.part(BG16_ARCHES, [&](Mesh& m) { sunkenArches(m, k); });
    st.part(BG16_KELP1, [&](Mesh& m) { sunkenKelp(m, k.kelp, 378); });
    st.part(BG16_KELP2, [&](Mesh& m) { sunkenKelp(m, k.kelp, 379); });
    st.part(BG16_KELP3, [&](Mesh& m) { sunkenKelp(m, k.kelp, 380); });
    st.part(BG16_CORAL1, [&](Mesh& m) { sunkenCoral(m, k.coral, 381); });
    st.part(BG16_CORAL2, [&](Mesh& m) { sunkenCoral(m, k.coral, 385); });
    st.part(BG16_SHAFTS, [&](Mesh& m) {
        m.material = k.shaft;
        for (int i = 0; i < 8; ++i) {
            const Vec3 c = {-600 + 1200 * hash01(i, 0, 389), 100, 200 + 700 * hash01(i, 1, 389)};
            glowQuad(m, c, 60, 700, norm3({0.3f, 0, -1}));
        }
    });
    st.part(BG16_STATUE, [&](Mesh& m) { sunkenColossus(m, k); });
    st.part(BG16_WRECK, [&](Mesh& m) {
        m.material = k.wood;
        m.tile = 30;
        m.boxTurned({600, G + 25, 250}, {40, 30, 140}, 35);
        m.prism({580, G + 50, 230}, 4, 3, 160, 5, false, false);
    });
    st.part(BG16_ROCKS, [&](Mesh& m) {
        m.material = k.rock;
        for (int i = 0; i < 14; ++i) rockBlob(m, onRing(700 + 500 * hash01(i, 0, 390), float(i) * 26.0f, G), {70, 50, 60}, 740 + i);
    });
    st.part(BG16_BUBBLES, [&](Mesh& m) {
        m.material = k.bubble;
        specks(m, {-600, G, 100}, {600, 300, 900}, 80, 4, 391);
    });
    st.part(BG16_TOWERS, [&](Mesh& m) { sunkenHeartSpires(m, k); });
    st.part(BG16_STAIRS, [&](Mesh& m) {
        m.material = k.stone;
        m.tile = 30;
        for (int i = 0; i < 6; ++i) m.box({-80, G, 380 + 7 * float(i)}, {80, G + 4 + 3 * float(i), 388 + 7 * float(i)});
    });
    ruinedWallPart(st, BG16_WALLS, k.stone, G,
                   {.r = 650, .fromDeg = 180.0f, .stepDeg = 15.0f, .count = 12, .halfW = 45, .halfD = 10, .baseH = 30, .varH = 20, .seed = 393});
    st.part(BG16_FISH, [&](Mesh& m) { sunkenFish(m, k); });
    st.part(BG16_RAYS, [&](Mesh& m) { sunkenRays(m, k); });
    st.part(BG16_SHELLS, [&](Mesh& m) {
        m.material = k.coral[1];
        for (int i = 0; i < 16; ++i) rockBlob(m, {-500 + 1000 * hash01(i, 0, 395), G + 2, -100 + 600 * hash01(i, 1, 395)}, {6, 3, 5}, 760 + i, 6, 3);
    });
    st.part(BG16_ANCHOR, [&](Mesh& m) {
        m.material = k.iron;
        const Vec3 b = {-250, G, 150};
        beam(m, add3(b, {0, 0, 0}), add3(b, {0, 60, 0}), 3, 5);
        beam(m, add3(b, {-25, 10, 0}), add3(b, {25, 10, 0}), 3, 5);
        m.ringBand(add3(b, {0, 66, 0}), 6, 2, 10, true);
    });
    st.part(BG16_AMPHORAE, [&](Mesh& m) {
        m.material = k.clay;
        for (int i = 0; i < 8; ++i) {
            const Vec3 b = {-200 + 400 * hash01(i, 0, 396), G, 330 + 60 * hash01(i, 1, 396)};
            m.prism(b, 4, 8, 10, 8, true, false);
            m.prism(add3(b, {0, 10, 0}), 8, 3, 12, 8, false, true);
        }
    });
    st.part(BG16_TRENCH, [&](Mesh& m) {
        m.material = k.rock;
        m.box({-1400, G - 150, -420}, {1400, G - 2, -380});
    });
    st.part(BG16_GLOW, [&](Mesh& m) { sunkenGlows(m, k); });
    st.part(BG16_VENTS, [&](Mesh& m) {
        m.material = k.rock;
        m.prism({-600, G, 450}, 30, 10, 50, 7, false, false);
        m.material = k.vent;
        crossed(m, {-600, G + 50, 450}, 60, 250);
    });
    st.part(BG16_ROOTS, [&](Mesh& m) {
        m.material = k.wood;
        for (int i = 0; i < 10; ++i) {
            const Vec3 a = onRing(500 + 200 * hash01(i, 0, 398), 200.0f + float(i) * 14.0f, G);
            beam(m, a, add3(a, {20 * (hash01(i, 1, 398) - 0.5f), 60 + 40 * hash01(i, 2, 398), 10}), 4, 5);
        }
    });
    st.part(BG16_FAR_RUINS, [&](Mesh& m) { sunkenFarQuarters(m, k); });
    return st.scene();
}

StageDef bg16Stage() { return {"bg16.bin", bg16Scene, bg16Frame, "bg16tx.bin", st16TaTable, nullptr, 0, &kBg16Alpha}; }

}  // namespace content::stagekit
