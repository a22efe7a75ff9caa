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

namespace {

// The sand's level.
constexpr float kRuinsGround = -160.0f;

// The ruins' materials, added to the bank in this order.
struct RuinsMaterials {
    // Each number is what the Stage returned for one painted texture. A part selects it by setting
    // m.material before it draws, and the choice holds for the shapes that follow until it is set
    // again.
    int sky, sand, stone, statue, gold, fire, vine, water, banner, star, moon, dust, relief, canopy;
};

RuinsMaterials ruinsMaterials(Stage& st) {
    // The fields start out uninitialised, so a material added to the struct needs its own line
    // below, or the parts that use it read an indeterminate number.
    RuinsMaterials k;
    k.sky = st.skyMat(skyStyle(rgb(90, 60, 60), rgb(30, 24, 50), rgb(3, 3, 12), 171), 256, 128);
    k.sand = st.mat(sand(rgb(170, 130, 85), 172));
    k.stone = st.mat(stoneBlocks(rgb(185, 160, 120), rgb(90, 70, 50), 173));
    k.statue = st.mat(rock(rgb(110, 90, 70), rgb(210, 180, 140), 174, 0.15f));
    k.gold = st.mat(metal(rgb(230, 180, 70), 175, false));
    k.fire = st.mat(flame(176), true, true);
    k.vine = st.mat(rock(rgb(20, 60, 20), rgb(60, 130, 50), 177, 0.0f));
    k.water = st.mat(water(rgb(20, 40, 60), rgb(120, 160, 180), 178), true, true);
    k.banner = st.mat(fabric(rgb(30, 50, 140), rgb(230, 190, 60), 179));
    k.star = st.mat(radialGlow(rgb(255, 255, 255), rgb(150, 180, 255), 2.0f, 32), true, true);
    k.moon = st.mat(radialGlow(rgb(255, 255, 235), rgb(200, 200, 190), 0.4f), true, true);
    k.dust = st.mat(smoke(rgb(200, 160, 110), 180), true, false);
    k.relief = st.mat(runes(rgb(170, 145, 110), rgb(255, 200, 90), 181, 0.6f));
    k.canopy = st.mat(fabric(rgb(160, 40, 30), rgb(240, 200, 100), 182));
    return k;
}

// ---- the temple court -------------------------------------------------------------------------

// The sand rising beyond the court, and the court's paving.
void ruinsFloor(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.sand;
    m.tile = 90;
    m.ground(-1400, -1400, 1400, 1400, G, 12, risingRim(500, 0.08f, 300, 9, 0.5f));
    m.material = k.stone;
    m.tile = 40;
    // The paving's top lies 2 above the level sand, so the two surfaces never share a plane and
    // flicker. Its bottom is sunk 5 below the sand, which leaves no gap under the edge.
    m.box({-220, G - 5, -200}, {220, G + 2, 650});
}

// A seated colossus at x behind the court, crowned in gold.
void ruinsColossus(Mesh& m, const RuinsMaterials& k, float x) {
    constexpr float G = kRuinsGround;
    m.material = k.statue;
    m.tile = 40;
    // The depth is fixed, and only x differs between the two figures. Each piece is mirrored about
    // x, so one builder serves both sides. The figure faces -z, toward the court: the shins start
    // at z - 70 while the torso starts at z. Heights stack from G: the base ends at 60, the torso
    // at 260 and the head at 330, where the crown sits.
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
    m.material = k.gold;
    m.prism({x, G + 330, z + 35}, 34, 18, 40, 6);
}

// A fallen head in the sand, its crown beside it.
void ruinsFallenHead(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.statue;
    m.tile = 40;
    m.boxTurned({420, G + 35, 120}, {45, 40, 50}, 30);
    m.material = k.gold;
    // The crown repeats the head's x, z and turn of 30 and differs only in height, by 47, so
    // moving or turning the head means changing both calls.
    m.boxTurned({420, G + 82, 120}, {30, 10, 35}, 30);
}

// The colonnades along both sides of the court under their architraves.
void ruinsColonnade(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    for (int i = 0; i < 7; ++i) {
        // Seven columns a side stand at z -120, -20 and so on to 480. The architraves run from
        // -140 to 500, which is 20 past the end columns, and begin at G + 160, where the columns'
        // height of 160 ends. The banners and vines repeat these numbers, so a change here has to
        // be carried over to them.
        const float z = -120.0f + 100.0f * float(i);
        column(m, {-200, G, z}, 11, 160, k.stone);
        column(m, {200, G, z}, 11, 160, k.stone);
    }
    m.material = k.stone;
    m.box({215, G + 160, -140}, {185, G + 176, 500});
    m.box({-215, G + 160, -140}, {-185, G + 176, 500});
}

// Broken columns beyond the colonnades, their drums fallen beside them.
void ruinsBroken(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.stone;
    for (int i = 0; i < 8; ++i) {
        // The position comes from hashes of i alone, so the ruins look the same each time they are
        // built, and skipping one column does not move the others.
        const Vec3 b = {-500 + 1000 * hash01(i, 0, 183), G, -200 + 900 * hash01(i, 1, 183)};
        // Anything nearer the axis than 250 is dropped, which keeps the broken columns off the
        // paving (220 to a side) and out of the colonnades at 200. Eight is therefore the upper
        // limit, not the count that is built.
        if (std::fabs(b[0]) < 250) continue;
        column(m, b, 11, 40 + 60 * hash01(i, 2, 183), k.stone);
        beam(m, add3(b, {20, 8, 0}), add3(b, {80, 12, 30}), 10, 8);
    }
}

// The braziers along the court, four a side.
void ruinsBraziers(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.gold;
    for (int i = 0; i < 4; ++i)
        for (int sx : {-1, 1}) {
            // The braziers stand at z -80, 60, 200 and 340 on both sides. The flames are a
            // separate part that works out the same positions again, so both loops must be changed
            // together.
            const Vec3 b = {float(sx) * 160, G, -80.0f + 140.0f * float(i)};
            m.prism(b, 4, 4, 40, 6, false, false);
            // The bowl starts where the pole ends, at 40, and widens from 6 to 16 over its height
            // of 10, which puts its rim at G + 50.
            m.prism(add3(b, {0, 40, 0}), 6, 16, 10, 8, true, true);
        }
}

// The braziers' flames.
void ruinsFlames(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.fire;
    // The flames start at G + 48, 2 below the bowls' rim at G + 50, so their lower edge is hidden
    // inside the bowl.
    for (int i = 0; i < 4; ++i)
        for (int sx : {-1, 1}) crossed(m, {float(sx) * 160, G + 48, -80.0f + 140.0f * float(i)}, 30, 44);
}

// Two obelisks before the steps, gold-tipped.
void ruinsObelisks(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.statue;
    for (int sx : {-1, 1}) {
        m.prism({float(sx) * 120, G, 380}, 16, 9, 220, 4, true, false, 45);
        m.material = k.gold;
        // The tip starts at the shaft's top, 220 up, with the shaft's upper radius of 9, so the
        // two meet without a ledge before the gold narrows to a point.
        m.prism({float(sx) * 120, G + 220, 380}, 9, 0.0f, 24, 4, false, false, 45);
        // Without this the second obelisk's shaft would be drawn in the gold left over from the
        // first one's tip.
        m.material = k.statue;
    }
}

// Vines hanging from the architraves.
void ruinsVines(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.vine;
    for (int i = 0; i < 10; ++i) {
        const float z = -120.0f + 70.0f * float(i);
        beam(m, {-200, G + 176, z}, {-190, G + 90, z + 8}, 2.5f, 4);
        // The vines on this side are shifted 30 along z and hang 66 instead of 86, so the two rows
        // do not mirror each other. Both start at G + 176, the top of the architraves.
        beam(m, {200, G + 176, z + 30}, {195, G + 110, z + 35}, 2.5f, 4);
    }
}

// The banners hanging between the columns.
void ruinsBanners(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.banner;
    // A banner is a single flat sheet whose normal points at the court, so it must be two-sided to
    // be seen from outside the colonnade as well.
    m.twoSided = true;
    for (int i = 0; i < 6; ++i) {
        // This gives z -70, 30 and so on to 430, the middle of each of the six gaps between
        // columns that stand 100 apart from -120.
        const float z = -70.0f + 100.0f * float(i);
        for (int sx : {-1, 1}) {
            const float x = float(sx) * 189.0f;
            // The top edge is at G + 160, the underside of the architrave, and x = 189 lies within
            // its width of 185 to 215, so the cloth hangs from the stone. The texture's v runs
            // from 0 at the top to 1 at the lower hem, 70 below.
            m.quadUV({x, G + 160, z - 12}, {x, G + 160, z + 12}, {x, G + 90, z + 12}, {x, G + 90, z - 12}, {float(-sx), 0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
        }
    }
}

// Small statues on their plinths outside the colonnades.
void ruinsStatues(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.statue;
    for (int i = 0; i < 4; ++i)
        for (int sx : {-1, 1}) {
            const Vec3 b = {float(sx) * 250, G, -80.0f + 140.0f * float(i)};
            m.box({b[0] - 14, b[1], b[2] - 14}, {b[0] + 14, b[1] + 20, b[2] + 14});
            m.prism(add3(b, {0, 20, 0}), 9, 7, 50, 6, false, false);
            // The head's centre at 78 less its radius of 9 gives 69, just under the body's top at
            // 20 + 50 = 70, so the two overlap by 1 and show no gap.
            m.sphere(add3(b, {0, 78, 0}), 9, 6, 4);
        }
}

// ---- before the court -------------------------------------------------------------------------

// The gate before the court: two pylons under a lintel.
void ruinsGate(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.stone;
    m.tile = 40;
    m.prism({-140, G, -300}, 45, 30, 200, 4, false, true, 45);
    m.prism({140, G, -300}, 45, 30, 200, 4, false, true, 45);
    // The lintel's underside is at G + 200, exactly the pylons' height, so a change to one needs
    // the same change to the other.
    m.box({-160, G + 200, -320}, {160, G + 230, -280});
}

// A canopy on two gold poles inside the gate.
void ruinsCanopy(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.canopy;
    m.twoSided = true;
    m.quad({-120, G + 100, -260}, {120, G + 100, -260}, {90, G + 120, -200}, {-90, G + 120, -200}, {0, -1, 0});
    m.material = k.gold;
    m.twoSided = false;
    // The poles are 100 high at z -255. The cloth rises from G + 100 at z -260 to G + 120 at z
    // -200, so it is about 1.7 above the poles' tops there and they do not poke through.
    for (int sx : {-1, 1}) m.prism({float(sx) * 110, G, -255}, 3, 3, 100, 5, false, false);
}

// ---- the desert -------------------------------------------------------------------------------

// A sphinx lying beside the court.
void ruinsSphinx(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    m.material = k.statue;
    m.tile = 40;
    m.box({560, G, 300}, {640, G + 50, 480});
    m.box({570, G + 50, 420}, {630, G + 120, 470});
    // The paws reach from z 250 to 320 and the body begins at 300, so they run 20 into it and
    // leave no seam.
    m.box({560, G, 250}, {580, G + 20, 320});
    m.box({620, G, 250}, {640, G + 20, 320});
}

// Torches on the ruined wall's arc.
void ruinsTorches(Mesh& m, const RuinsMaterials& k) {
    constexpr float G = kRuinsGround;
    for (int i = 0; i < 6; ++i) {
        // The angles go from 210 to 320 degrees in steps of 22, inside the wall's arc of 200 to
        // 326 at the same radius of 700. The point is 60 above the sand: the pole is dropped by 60
        // to stand on the ground, and the flame starts at its top, 10 above the point.
        const Vec3 b = onRing(700, 210.0f + 22.0f * float(i), G + 60);
        m.material = k.gold;
        m.prism(add3(b, {0, -60, 0}), 3, 3, 70, 5, false, true);
        m.material = k.fire;
        crossed(m, add3(b, {0, 10, 0}), 24, 34);
    }
}

}  // namespace

Scene bg8Scene() {
    // The 0 is the number of animated textures, where the canyon passes 2 and the citadel 4. This
    // scene has no placeAnimated call and paints all its materials once.
    Stage st(BG8_PART_NUM, 0, {0.58f, 0.58f, -0.58f}, 0.35f, 0.65f);
    const RuinsMaterials k = ruinsMaterials(st);
    constexpr float G = kRuinsGround;
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    skyPart(st, BG8_SKY, painted(k.sky), {.stars = 280, .starSeed = 405});
    st.part(BG8_FLOOR, [&](Mesh& m) { ruinsFloor(m, k); });
    // The L part is the one at +x and the R part the one at -x.
    st.part(BG8_COLOSSUS_L, [&](Mesh& m) { ruinsColossus(m, k, 300); });
    st.part(BG8_COLOSSUS_R, [&](Mesh& m) { ruinsColossus(m, k, -300); });
    st.part(BG8_HEAD, [&](Mesh& m) { ruinsFallenHead(m, k); });
    st.part(BG8_COLONNADE, [&](Mesh& m) { ruinsColonnade(m, k); });
    st.part(BG8_BROKEN, [&](Mesh& m) { ruinsBroken(m, k); });
    st.part(BG8_BRAZIERS, [&](Mesh& m) { ruinsBraziers(m, k); });
    st.part(BG8_FLAMES, [&](Mesh& m) { ruinsFlames(m, k); });
    st.part(BG8_STEPS, [&](Mesh& m) {
        m.material = k.stone;
        m.tile = 40;
        // Each step is 10 higher and 8 narrower on each side than the one before. It is 20 deep
        // but starts only 14 further back, so neighbours overlap by 6. The last one, i = 7, spans
        // x -104 to 104 and z 518 to 538, with its top at G + 80.
        for (int i = 0; i < 8; ++i) m.box({-160 + 8 * float(i), G, 420 + 14 * float(i)}, {160 - 8 * float(i), G + 10 + 10 * float(i), 440 + 14 * float(i)});
    });
    st.part(BG8_ALTAR, [&](Mesh& m) {
        m.material = k.stone;
        m.box({-40, G + 90, 540}, {40, G + 120, 580});
        m.material = k.gold;
        // The ball's centre is its radius of 18 above the altar's top at G + 120, so it just rests
        // on the stone.
        m.sphere({0, G + 138, 560}, 18, 10, 5);
    });
    st.part(BG8_OBELISKS, [&](Mesh& m) { ruinsObelisks(m, k); });
    ruinedWallPart(st, BG8_WALLS, k.stone, G,
                   {.r = 700, .fromDeg = 200.0f, .stepDeg = 14.0f, .count = 10, .halfW = 50, .halfD = 12, .baseH = 40, .varH = 30, .seed = 184});
    st.part(BG8_ARCHES, [&](Mesh& m) {
        m.material = k.stone;
        m.tile = 40;
        arch(m, -80, 80, G, 140, 680, 25, 40);
    });
    st.part(BG8_VINES, [&](Mesh& m) { ruinsVines(m, k); });
    st.part(BG8_DUNES, [&](Mesh& m) {
        m.material = k.sand;
        // Twelve dunes 30 degrees apart close the full circle, 1000 to 1250 out. They are centred
        // on the sand's level, so only their upper halves can show.
        for (int i = 0; i < 12; ++i) rockBlob(m, onRing(1000 + 250 * hash01(i, 0, 185), float(i) * 30.0f, G), {260, 70, 180}, 186 + i, 8, 4);
    });
    st.part(BG8_PYRAMID, [&](Mesh& m) {
        m.material = k.stone;
        m.tile = 60;
        m.prism({-700, G, 1150}, 320, 0.0f, 360, 4, false, false, 45);
        m.prism({200, G, 1300}, 220, 0.0f, 240, 4, false, false, 45);
    });
    st.part(BG8_SPHINX, [&](Mesh& m) { ruinsSphinx(m, k); });
    st.part(BG8_RUBBLE, [&](Mesh& m) {
        m.material = k.stone;
        // Unlike the broken columns, the rubble has no limit near the axis, so stones may also lie
        // on the paving.
        for (int i = 0; i < 20; ++i) rockBlob(m, {-600 + 1200 * hash01(i, 0, 187), G + 5, -150 + 900 * hash01(i, 1, 187)}, {14, 10, 14}, 190 + i, 5, 3);
    });
    st.part(BG8_POOLS, [&](Mesh& m) {
        m.material = k.water;
        m.tile = 40;
        // The water starts at the paving's top, G + 2, and its surface is 1 higher. Level with the
        // paving, the two would flicker.
        m.box({-120, G + 2, 40}, {-50, G + 3, 320});
        m.box({50, G + 2, 40}, {120, G + 3, 320});
    });
    st.part(BG8_BANNERS, [&](Mesh& m) { ruinsBanners(m, k); });
    starGlowPart(st, BG8_STARS, k.star, 40, 20, 18, 188);
    st.part(BG8_MOON, [&](Mesh& m) {
        m.material = k.moon;
        // The direction runs roughly opposite to the moon's position, so the flat disc faces back
        // toward the arena.
        glowQuad(m, {-500, 800, 1000}, 220, 220, norm3({0.5f, -0.6f, -1}));
    });
    st.part(BG8_DUST, [&](Mesh& m) {
        m.material = k.dust;
        for (int i = 0; i < 8; ++i) glowQuad(m, {-600 + 1200 * hash01(i, 0, 189), G + 40, 600 + 400 * hash01(i, 1, 189)}, 400, 90, {0, 0, -1});
    });
    st.part(BG8_TORCHES, [&](Mesh& m) { ruinsTorches(m, k); });
    st.part(BG8_RELIEFS, [&](Mesh& m) {
        m.material = k.relief;
        m.tile = 60;
        // The relief wall stands behind the colossi, whose bases end at z 710, and so closes the
        // view between them.
        m.box({-260, G, 740}, {260, G + 180, 760});
    });
    st.part(BG8_GATE, [&](Mesh& m) { ruinsGate(m, k); });
    st.part(BG8_STATUES, [&](Mesh& m) { ruinsStatues(m, k); });
    st.part(BG8_CANOPY, [&](Mesh& m) { ruinsCanopy(m, k); });
    return st.scene();
}

// With no animated textures, the frame function, texture file, table and alpha flags that the
// canyon and the citadel supply are all null here.
StageDef bg8Stage() { return {"bg8.bin", bg8Scene, nullptr, nullptr, nullptr, nullptr, 0, nullptr}; }

}  // namespace content::stagekit
