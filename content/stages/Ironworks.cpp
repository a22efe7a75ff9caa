// bg10.bin (stage 9): the ironworks at night and the great fan.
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

// Builds one stage's scenery in code and draws the frames of its two animated textures. bg10Scene
// first places the animated textures, then paints the materials, then fills one mesh per part
// through the small builders below, which share the material indices in IronMaterials and the
// ground level kIronGround. A builder sets the mesh's material, tile or texture before the shapes
// that should carry it, so the order of statements inside a builder matters. Positions are plain
// numbers repeated between builders: signs, pipes, smoke and cables line up with sheds and
// chimneys by matching coordinates, so moving one means moving its partners. bg10Stage hands the
// scene and frame functions on together.
const std::vector<bool> kBg10Alpha = {false, false, false};

// Target 1 is the hazard plate with its lamp; other targets get the lava of the furnace mouth,
// whose look depends on how far f is through the n frames.
Canvas bg10Frame(int target, int f, int n) {
    if (target == 1) {
        Canvas c = hazard(rgb(230, 180, 30), rgb(30, 30, 30));
        // Even frames show the bright lamp and odd ones the dim, so frame 0 starts lit.
        const bool on = f % 2 == 0;
        c.fillRect(20, 20, 24, 24, on ? rgb(255, 60, 30) : rgb(80, 20, 10));
        return c;
    }
    // t runs from 0 on the first frame to 1 on the last: with n = 8, f = 7 gives 1 and a lava
    // argument of 6. The max keeps a single-frame animation from dividing by zero.
    const float t = float(f) / float(std::max(n - 1, 1));
    return lava(231, t * 6.0f);
}

namespace {

// The yard's level.
constexpr float kIronGround = -200.0f;

// The ironworks' materials, added to the bank in this order; the containers
// in four colours.
struct IronMaterials {
    int sky, ground, steel, rust, shed, brick, roof, glow, smoke, lamp, haze, farWorks, box[4];
};

// Each call adds to the stage's bank and returns the index kept in k, so reordering these lines
// renumbers the materials.
IronMaterials ironMaterials(Stage& st) {
    IronMaterials k;
    k.sky = st.skyMat(glowingSky(rgb(150, 90, 40), rgb(50, 36, 30), rgb(10, 10, 14), 0.7f, rgb(70, 55, 45), 0.5f, rgb(255, 150, 60), 232), 256, 128);
    k.ground = st.mat(concrete(rgb(90, 88, 85), 233));
    k.steel = st.mat(metal(rgb(110, 115, 125), 234, true));
    k.rust = st.mat(rust(235));
    k.shed = st.mat(windows(rgb(80, 80, 90), rgb(40, 40, 45), rgb(255, 200, 110), 0.5f, 4, 6, 236));
    k.brick = st.mat(bricks(rgb(110, 50, 40), rgb(50, 40, 35), 237));
    k.roof = st.mat(metal(rgb(70, 70, 75), 238, false));
    k.glow = st.mat(radialGlow(rgb(255, 220, 140), rgb(255, 100, 20), 0.9f), true, true);
    k.smoke = st.mat(smoke(rgb(90, 85, 80), 239), true, false);
    k.lamp = st.mat(radialGlow(rgb(255, 240, 180), rgb(255, 170, 60), 1.0f, 32), false, true);
    k.haze = st.mat(verticalGlow(rgb(255, 140, 50), rgb(120, 60, 30), 0.6f, 0.0f, 240), true, true);
    k.farWorks = st.mat(windows(rgb(30, 28, 30), rgb(20, 20, 20), rgb(255, 170, 80), 0.2f, 8, 8, 241));
    const Rgba boxCols[4] = {rgb(170, 50, 40), rgb(40, 90, 160), rgb(200, 150, 40), rgb(60, 130, 70)};
    for (int i = 0; i < 4; ++i) k.box[i] = st.mat(metal(boxCols[i], 242 + i, false));
    return k;
}

// ---- the great fan ----------------------------------------------------------------------------

// The fan: a lattice tower (item 1, 320 below its head), a head that yaws
// (item 2) and blades in the y-z plane that spin about x (item 3).
void ironFanTower(Mesh& m, const IronMaterials& k) {
    m.material = k.steel;
    // The tower is modelled downward from its own origin, where the head sits, and not from the
    // yard's level.
    const float h = -320.0f;
    for (int sx : {-1, 1})
        for (int sz : {-1, 1}) beam(m, {float(sx) * 40, h, float(sz) * 40}, {float(sx) * 10, -20, float(sz) * 10}, 4, 4);
    // The legs narrow from 40 to 10 over 300 units, or 5 for each 50 of height. w follows the same
    // slope, so the lower ends of the crossed braces lie on the legs: at i = 5, y is -70 and w is
    // 15.
    for (int i = 0; i < 6; ++i) {
        const float y = h + 50.0f * float(i), w = 40.0f - 5.0f * float(i);
        beam(m, {-w, y, -w}, {w, y + 50, w}, 2, 4);
        beam(m, {w, y, -w}, {-w, y + 50, w}, 2, 4);
    }
}

void ironFanHead(Mesh& m, const IronMaterials& k) {
    m.material = k.steel;
    m.tile = 20;
    m.box({-50, -18, -16}, {20, 18, 16});
    m.material = k.rust;
    // The shaft ends at x = 36, inside the hub sphere of ironFanBlades, which reaches from 28 to
    // 52, so no gap shows between the two parts.
    beam(m, {20, 0, 0}, {36, 0, 0}, 10, 8);
}

void ironFanBlades(Mesh& m, const IronMaterials& k) {
    m.material = k.roof;
    // The blades are flat quads at x = 40, so they need both sides drawn to be seen from behind;
    // the flag is cleared again before the closed hub.
    m.twoSided = true;
    for (int i = 0; i < 4; ++i) {
        // Blade i starts at i quarter turns and is 0.35 radians wide, about 20 degrees. Angle 0
        // points along +z and a quarter turn along +y. The hub must stay on the x axis, since the
        // part spins about it.
        const float a = float(i) * 90.0f * kRad, b = a + 0.35f;
        m.quad({40, 0, 0}, {40, 120 * std::sin(a), 120 * std::cos(a)}, {40, 110 * std::sin(b), 110 * std::cos(b)}, {40, 10 * std::sin(b), 10 * std::cos(b)}, {1, 0, 0});
    }
    m.twoSided = false;
    m.material = k.rust;
    m.sphere({40, 0, 0}, 12, 8, 4);
}

// ---- the works --------------------------------------------------------------------------------

// A shed at (x, z), w by d and h high, under a saw-tooth roof.
void ironShed(Mesh& m, const IronMaterials& k, float x, float z, float w, float d, float h) {
    constexpr float G = kIronGround;
    m.tile = 30;
    building(m, x, z, G, w, d, h, k.shed, k.roof);
    m.material = k.roof;
    for (int i = 0; i < 4; ++i) {
        // Each of the four teeth has an upright face 20 high at x0 and a slope falling to the next
        // tooth's x0. For the shed at x = -320 with w = 280, the teeth begin at -460, -390, -320
        // and -250.
        const float x0 = x - w / 2 + w * float(i) / 4.0f;
        m.quad({x0, G + h, z - d / 2}, {x0, G + h + 20, z - d / 2}, {x0, G + h + 20, z + d / 2}, {x0, G + h, z + d / 2}, {-1, 0.3f, 0});
        m.quad({x0, G + h + 20, z - d / 2}, {x0 + w / 4, G + h, z - d / 2}, {x0 + w / 4, G + h, z + d / 2}, {x0, G + h + 20, z + d / 2}, {1, 1, 0});
    }
}

// The brick chimneys behind the sheds, each with a lit band.
void ironChimneys(Mesh& m, const IronMaterials& k) {
    constexpr float G = kIronGround;
    for (int i = 0; i < 5; ++i) {
        // The x positions, -450 to 190 in steps of 160, are repeated by the smoke and cable parts
        // in bg10Scene; change the three together.
        const Vec3 b = {-450.0f + 160.0f * float(i), G, 700.0f + 60.0f * hash01(i, 0, 246)};
        m.material = k.brick;
        m.tile = 30;
        m.prism(b, 22, 15, 380 + 80 * hash01(i, 1, 246), 10, false, true);
        m.material = k.lamp;
        // The shaft tapers from 22 to 15, so at 300 up its radius is roughly 16.5 to 17.4
        // depending on its height. A band of 18 stays just outside the brick.
        m.ringBand(add3(b, {0, 300, 0}), 18, 5, 12);
    }
}

// Three spherical tanks on their legs.
void ironTanks(Mesh& m, const IronMaterials& k) {
    constexpr float G = kIronGround;
    m.material = k.steel;
    m.tile = 40;
    for (int i = 0; i < 3; ++i) {
        const Vec3 c = {-700.0f + 110.0f * float(i), G + 60, 380};
        m.sphere(c, 55, 12, 6);
        // At 35 from the centre the sphere's underside is about 18 above the ground, so legs 40
        // high end inside the tank and leave no gap.
        for (int sx : {-1, 1}) m.prism({c[0] + float(sx) * 35, G, c[2]}, 4, 4, 40, 4, false, false);
    }
}

// The pipes between the sheds and the tanks.
void ironPipes(Mesh& m, const IronMaterials& k) {
    constexpr float G = kIronGround;
    m.material = k.rust;
    // The ends are fixed numbers taken from the neighbours. This pipe starts at x = -180, the
    // first shed's right wall; the third runs along that shed's front at z = 340, and the last
    // leaves the second shed's right wall at x = 210 for the furnace.
    beam(m, {-180, G + 60, 420}, {-20, G + 80, 580}, 10, 8);
    beam(m, {-600, G + 100, 380}, {-450, G + 100, 700}, 8, 8);
    beam(m, {-460, G + 100, 340}, {-180, G + 60, 340}, 8, 8);
    beam(m, {210, G + 40, 600}, {500, G + 40, 300}, 9, 8);
}

// The gantry crane with its hook block.
void ironCrane(Mesh& m, const IronMaterials& k) {
    constexpr float G = kIronGround;
    m.material = k.box[2];
    m.tile = 20;
    // The legs stand 150 either side of x = -420 and stop at G + 160, where the girder begins. The
    // cable hangs from that level to G + 90, the top of the hook block.
    for (int sx : {-1, 1}) m.box({-420 + float(sx) * 150 - 8, G, 160}, {-420 + float(sx) * 150 + 8, G + 160, 176});
    m.box({-580, G + 160, 150}, {-260, G + 176, 186});
    m.material = k.steel;
    beam(m, {-400, G + 160, 168}, {-400, G + 90, 168}, 1.5f, 4);
    m.box({-420, G + 70, 150}, {-380, G + 90, 186});
}

// The catwalk on its posts before the sheds.
void ironCatwalks(Mesh& m, const IronMaterials& k) {
    constexpr float G = kIronGround;
    m.material = k.steel;
    m.box({-200, G + 110, 330}, {300, G + 116, 350});
    // Six posts at x = -200 to 300 reach both ends of the deck, and their height of 110 meets its
    // underside.
    for (int i = 0; i < 6; ++i) m.prism({-200.0f + 100.0f * float(i), G, 340}, 3, 3, 110, 4, false, false);
}

// The lamp posts along the yard's front.
void ironLamps(Mesh& m, const IronMaterials& k) {
    constexpr float G = kIronGround;
    for (int i = 0; i < 10; ++i) {
        const Vec3 b = {-500.0f + 110.0f * float(i), G, 150};
        m.material = k.steel;
        m.prism(b, 2, 2, 60, 4, false, false);
        m.material = k.lamp;
        // The globe's centre is 2 above the post's top and its radius is 5, so the post ends
        // inside it.
        m.sphere(add3(b, {0, 62, 0}), 5, 6, 3);
    }
}

// The rails across the yard before the arena, on their sleepers.
void ironRails(Mesh& m, const IronMaterials& k) {
    constexpr float G = kIronGround;
    m.material = k.steel;
    // The rails start at G + 1 because the sleepers below fill the first unit of height.
    m.box({-1400, G + 1, -190}, {1400, G + 3, -186});
    m.box({-1400, G + 1, -214}, {1400, G + 3, -210});
    m.material = k.rust;
    for (int i = -20; i <= 20; ++i) m.box({float(i) * 60 - 4, G, -220}, {float(i) * 60 + 4, G + 1, -180});
}

// Containers stacked two high, in their four colours.
void ironContainers(Mesh& m, const IronMaterials& k) {
    constexpr float G = kIronGround;
    m.tile = 30;
    for (int i = 0; i < 16; ++i) {
        m.material = k.box[i % 4];
        // i % 4 picks the column and the colour, i / 8 the row and (i / 4) % 2 the level. For i =
        // 13 that is x = 300, z = 50, the upper level and box[1]. The 50 and 90 steps leave gaps
        // of 6 and 10 between boxes.
        const float x = 250.0f + 50.0f * float(i % 4), z = -40.0f + 90.0f * float(i / 8), y = G + 26.0f * float((i / 4) % 2);
        m.box({x, y, z}, {x + 44, y + 26, z + 80});
    }
}

// The furnace and its glowing mouth (animated texture 2).
void ironFurnace(Mesh& m, const IronMaterials& k) {
    constexpr float G = kIronGround;
    m.material = k.brick;
    m.tile = 40;
    m.prism({420, G, 300}, 90, 60, 220, 10, false, true);
    // Texture 2 takes the place of a material here, and it is set after the brick body so that
    // just the mouth is animated. The fixed brightness keeps the mouth glowing instead of shaded.
    m.texture = 2;
    m.fixedBrightness = 1.0f;
    m.quad({380, G + 20, 215}, {460, G + 20, 215}, {460, G + 100, 215}, {380, G + 100, 215}, {0, 0, -1});
}

// The works far off all round.
void ironFarWorks(Mesh& m, const IronMaterials& k) {
    constexpr float G = kIronGround;
    m.tile = 60;
    for (int i = 0; i < 18; ++i) {
        // Eighteen steps of 20 degrees close the ring.
        const Vec3 c = onRing(1150, float(i) * 20.0f, G);
        building(m, c[0], c[2], G, 120, 100, 100 + 200 * hash01(i, 0, 247), k.farWorks, k.roof);
    }
}

// The hazard signs with their blinking lamps (animated texture 1).
void ironSigns(Mesh& m) {
    constexpr float G = kIronGround;
    m.texture = 1;
    m.fixedBrightness = 1.0f;
    m.tile = 30;
    // Each sign hangs 1 unit before a shed's front, 339 against 340 here and 529 against 530
    // below, so the surfaces do not share a plane and flicker.
    m.quad({-360, G + 130, 339}, {-280, G + 130, 339}, {-280, G + 160, 339}, {-360, G + 160, 339}, {0, 0, -1});
    m.quad({60, G + 160, 529}, {140, G + 160, 529}, {140, G + 190, 529}, {60, G + 190, 529}, {0, 0, -1});
}

}  // namespace

Scene bg10Scene() {
    // The 2 matches the two animated textures that the builders select as texture 1 and 2.
    Stage st(BG10_PART_NUM, 2, {0.4f, 0.82f, -0.4f}, 0.4f, 0.6f);
    placeAnimated(st, st10TaTable, bg10Frame, kBg10Alpha);
    const IronMaterials k = ironMaterials(st);
    constexpr float G = kIronGround;
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    skyPart(st, BG10_SKY, painted(k.sky), {});
    groundPart(st, BG10_GROUND, painted(k.ground), 80, 1400, G, 10);
    st.part(BG10_FAN_TOWER, [&](Mesh& m) { ironFanTower(m, k); });
    st.part(BG10_FAN_HEAD, [&](Mesh& m) { ironFanHead(m, k); });
    st.part(BG10_FAN_BLADES, [&](Mesh& m) { ironFanBlades(m, k); });
    // The numbers are x, z, width, depth and height. This shed covers x from -460 to -180 and z
    // from 340 to 500, which the pipes, a sign and a glow rely on.
    st.part(BG10_FACTORY1, [&](Mesh& m) { ironShed(m, k, -320, 420, 280, 160, 120); });
    st.part(BG10_FACTORY2, [&](Mesh& m) { ironShed(m, k, 100, 600, 220, 140, 150); });
    st.part(BG10_FACTORY3, [&](Mesh& m) { ironShed(m, k, -600, 50, 160, 260, 100); });
    st.part(BG10_CHIMNEYS, [&](Mesh& m) { ironChimneys(m, k); });
    st.part(BG10_TANKS, [&](Mesh& m) { ironTanks(m, k); });
    st.part(BG10_PIPES, [&](Mesh& m) { ironPipes(m, k); });
    st.part(BG10_CRANE, [&](Mesh& m) { ironCrane(m, k); });
    st.part(BG10_CATWALKS, [&](Mesh& m) { ironCatwalks(m, k); });
    st.part(BG10_GLOW, [&](Mesh& m) {
        m.material = k.glow;
        glowQuad(m, {420, G + 60, 260}, 260, 200, {0, 0, -1});
        // This glow stands 2 before the first shed's front at z = 340, and so also 1 before the
        // sign there.
        glowQuad(m, {-320, G + 40, 338}, 120, 60, {0, 0, -1});
    });
    st.part(BG10_SMOKE, [&](Mesh& m) {
        m.material = k.smoke;
        // The puffs use the chimneys' x positions, and G + 420 falls within the range of their
        // tops, G + 380 to G + 460.
        for (int i = 0; i < 5; ++i) crossed(m, {-450.0f + 160.0f * float(i), G + 420, 700.0f}, 160, 500);
    });
    st.part(BG10_LAMPS, [&](Mesh& m) { ironLamps(m, k); });
    st.part(BG10_SILOS, [&](Mesh& m) {
        m.material = k.roof;
        m.tile = 40;
        // The silos zigzag between x = 550 and 620 while stepping 90 in z, which keeps neighbours
        // of radius 34 apart.
        for (int i = 0; i < 4; ++i) m.prism({550.0f + 70.0f * float(i % 2), G, 700.0f - 90.0f * float(i)}, 34, 34, 260, 12, false, true);
    });
    st.part(BG10_RAILS, [&](Mesh& m) { ironRails(m, k); });
    st.part(BG10_CONTAINERS, [&](Mesh& m) { ironContainers(m, k); });
    st.part(BG10_FURNACE, [&](Mesh& m) { ironFurnace(m, k); });
    bandPart(st, BG10_HAZE, painted(k.haze), 1300, G, 200, 20, 5);
    st.part(BG10_FAR_WORKS, [&](Mesh& m) { ironFarWorks(m, k); });
    st.part(BG10_GRATE, [&](Mesh& m) {
        // The grate reuses the hazard plate's texture, so its lamps blink in step with the signs.
        m.texture = 1;
        m.fixedBrightness = 1.0f;
        m.tile = 40;
        m.box({-120, G, 150}, {120, G + 2, 190});
    });
    st.part(BG10_SIGNS, [&](Mesh& m) { ironSigns(m); });
    st.part(BG10_CABLES, [&](Mesh& m) {
        m.material = k.steel;
        // Cable i spans from chimney i's x to that of chimney i + 1: for i = 3, from 30 to 190.
        // Five chimneys therefore need four cables, at the height of the lit bands.
        for (int i = 0; i < 4; ++i) beam(m, {-450.0f + 160.0f * float(i), G + 300, 700}, {-290.0f + 160.0f * float(i), G + 300, 700}, 1.5f, 3);
    });
    return st.scene();
}

// The alpha flags are passed by address, so the vector must live as long as the definition; at
// namespace scope it does.
StageDef bg10Stage() { return {"bg10.bin", bg10Scene, bg10Frame, "bg10tx.bin", st10TaTable, nullptr, 0, &kBg10Alpha}; }

}  // namespace content::stagekit
