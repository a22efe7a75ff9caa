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

namespace {

// The main isle's top.
constexpr float kTempleTop = -130.0f;

// The sky temple's materials, added to the bank in this order.
struct TempleMaterials {
    // Bank numbers as returned by st.skyMat and st.mat. They mean something only for the Stage
    // they came from, and hold no value until templeMaterials has filled them.
    int sky, cloudFloor, grass, rock, marble, gold, roof, water, leaf, trunk, haze, puff, banner, pool;
};

// Paints each picture once and returns only the numbers, so the part builders can share a material
// without painting it again. It has to run before the first part that uses one.
TempleMaterials templeMaterials(Stage& st) {
    TempleMaterials k;
    k.sky = st.skyMat(cloudySky(rgb(200, 225, 250), rgb(90, 150, 230), rgb(0, 74, 206), 0.35f, rgb(255, 255, 255), 101), 256, 128);
    k.cloudFloor = st.mat(cloudTops(rgb(170, 190, 225), rgb(255, 255, 255), 102), false, true);
    k.grass = st.mat(grass(rgb(80, 150, 60), 103));
    k.rock = st.mat(rock(rgb(90, 80, 70), rgb(190, 170, 140), 104, 0.5f));
    k.marble = st.mat(marble(rgb(245, 240, 230), rgb(170, 160, 150), 105));
    k.gold = st.mat(metal(rgb(235, 190, 70), 106, false));
    k.roof = st.mat(roofTiles(rgb(60, 110, 170), 107));
    k.water = st.mat(verticalGlow(rgb(150, 210, 255), rgb(230, 250, 255), 0.9f, 0.6f, 108), true, true);
    k.leaf = st.mat(rock(rgb(30, 90, 30), rgb(90, 170, 70), 109, 0.0f));
    k.trunk = st.mat(planks(rgb(100, 70, 45), 110));
    k.haze = st.mat(rock(rgb(120, 150, 200), rgb(170, 195, 230), 111, 0.3f), false, true);
    k.puff = st.mat(puffCloud(rgb(255, 255, 255), rgb(200, 210, 235), 112), true, true);
    k.banner = st.mat(fabric(rgb(180, 30, 40), rgb(240, 200, 80), 113));
    k.pool = st.mat(water(rgb(40, 110, 180), rgb(160, 220, 255), 114), true, true);
    return k;
}

// ---- the main isle ----------------------------------------------------------------------------------

// The isle the arena stands on: its grassy top over a rock cone.
void templeMainIsle(Mesh& m, const TempleMaterials& k) {
    constexpr float top = kTempleTop;
    m.material = k.grass;
    m.tile = 50;
    m.disc({0, top, 80}, 0, 300, 20);
    m.material = k.rock;
    m.tile = 60;
    // Widens from 30 at the bottom to 300 at the grass, where it meets the disc's rim. Neither end
    // is capped: the disc closes the top, and the boulder below, reaching up to top - 290,
    // swallows the narrow end at top - 330.
    m.prism({0, top - 330, 80}, 30, 300, 330, 20, false, false);
    rockBlob(m, {0, top - 380, 80}, {80, 90, 80}, 115);
}

// The temple: its stepped base, two rows of columns, the entablature, the roof
// and its gold finial.
void templeHall(Mesh& m, const TempleMaterials& k) {
    constexpr float top = kTempleTop;
    m.tile = 30;
    m.material = k.marble;
    m.box({-120, top, 230}, {120, top + 12, 330});
    // The second step is drawn in by 10 all round and ends at top + 20, the height the columns
    // stand on.
    m.box({-110, top + 12, 240}, {110, top + 20, 320});
    for (int i = 0; i < 6; ++i) {
        // The six columns run from x -95 to 95. At 90 high they end at top + 110, just where the
        // entablature begins, so the three heights have to change together.
        column(m, {-95.0f + 38.0f * float(i), top + 20, 250}, 7, 90, k.marble);
        column(m, {-95.0f + 38.0f * float(i), top + 20, 310}, 7, 90, k.marble);
    }
    // The columns were given their material as an argument, so it is set afresh here for the box.
    m.material = k.marble;
    m.box({-118, top + 110, 238}, {118, top + 124, 322});
    m.material = k.roof;
    m.extrude({{-122, 234}, {122, 234}, {122, 326}, {-122, 326}}, top + 124, top + 128, false, false);
    // Four sides closing to a radius of 0 make a pyramid, and the 45 degree turn lays its edges
    // along the hall's walls instead of pointing its corners at them. The tip is at top + 174; the
    // finial's ball reaches down to top + 172 and so sits on it.
    m.prism({0, top + 124, 280}, 130, 0.0f, 50, 4, false, false, 45.0f);
    m.material = k.gold;
    m.sphere({0, top + 190, 280}, 18, 10, 5);
}

// The ring of columns round the isle's edge, some of them broken.
void templeColumns(Mesh& m, const TempleMaterials& k) {
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 30.0f + 15.0f;
        // Leaves out i = 8 and 9, at 255 and 285 degrees, so ten columns stand.
        if (a > 240 && a < 300) continue;  // the side the camera looks from
        // The ring is made about the origin, then moved by 80 in z because the isle's disc is
        // centred there.
        const Vec3 b = add3(onRing(270, a, kTempleTop), {0, 0, 80});
        // Columns 1, 4, 7 and 10 are the broken ones, 45 high against 95.
        column(m, b, 8, i % 3 == 1 ? 45.0f : 95.0f, k.marble);
    }
}

// The waterfalls pouring off the isle's two sides.
void templeWaterfalls(Mesh& m, const TempleMaterials& k) {
    constexpr float top = kTempleTop;
    m.material = k.water;
    m.twoSided = true;
    // The picture repeats four times down the 600 drop, once every 150. The foot, at y -730, lies
    // well below the cloud floor at -520, which hides where the water ends.
    m.quadUV({260, top, -20}, {290, top, 40}, {290, top - 600, 40}, {260, top - 600, -20}, {1, 0, 0}, {0, 0}, {1, 0}, {1, 4}, {0, 4});
    m.quadUV({-280, top, 140}, {-260, top, 200}, {-260, top - 600, 200}, {-280, top - 600, 140}, {-1, 0, 0}, {0, 0}, {1, 0}, {1, 4}, {0, 4});
}

// Trees round the isle, none on the side the camera looks from.
void templeTrees(Mesh& m, const TempleMaterials& k) {
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 45.0f + 20.0f * hash01(i, 0, 116);
        // The angle includes the random shift, so tree 6 (270 to 290) is always left out, while
        // tree 5 (225 to 245) stays only if its shift is 5 degrees or less.
        if (a > 230 && a < 310) continue;
        roundTree(m, add3(onRing(180 + 60 * hash01(i, 1, 116), a, kTempleTop), {0, 0, 80}), 50 + 20 * hash01(i, 2, 116), k.leaf, k.trunk, 117 + i);
    }
}

// The statue before the temple, its gold wings spread.
void templeStatue(Mesh& m, const TempleMaterials& k) {
    m.material = k.marble;
    m.tile = 30;
    const Vec3 b = {0, kTempleTop + 20, 380};
    m.box({b[0] - 25, b[1], b[2] - 20}, {b[0] + 25, b[1] + 30, b[2] + 20});
    m.prism(add3(b, {0, 30, 0}), 14, 10, 90, 8, false, false);
    // The body ends 120 above b and the head's ball starts at 119, so the two overlap and show no
    // gap.
    m.sphere(add3(b, {0, 132, 0}), 13, 8, 5);
    m.material = k.gold;
    m.twoSided = true;
    m.quad(add3(b, {10, 100, 0}), add3(b, {110, 170, 10}), add3(b, {90, 60, 10}), add3(b, {10, 70, 0}), {0, 0, -1});
    // The first wing with x negated, which also reverses the order of its corners. Drawing both
    // sides lets it show whichever way they run.
    m.quad(add3(b, {-10, 100, 0}), add3(b, {-110, 170, 10}), add3(b, {-90, 60, 10}), add3(b, {-10, 70, 0}), {0, 0, -1});
}

// The banners hanging between the temple's front columns.
void templeBanners(Mesh& m, const TempleMaterials& k) {
    constexpr float top = kTempleTop;
    m.material = k.banner;
    m.twoSided = true;
    for (int i = 0; i < 6; ++i) {
        // The same x as column i in templeHall. At z 243 the cloth touches the column's front, 7
        // before its axis at 250, so moving the columns means moving these too.
        const float x = -95.0f + 38.0f * float(i);
        m.quadUV({x - 8, top + 105, 243}, {x + 8, top + 105, 243}, {x + 8, top + 45, 243}, {x - 8, top + 45, 243}, {0, 0, -1}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    }
}

// ---- the islands round it ---------------------------------------------------------------------------

// The inner ring: islet i with a tree or a ruin.
void templeIslet(Mesh& m, const TempleMaterials& k, int i) {
    const float a = float(i) * 45.0f + 10.0f;
    const Vec3 c = onRing(560 + 60 * hash01(i, 0, 118), a, -60 + 120 * hash01(i, 1, 118));
    const float r = 45 + 25 * hash01(i, 2, 118);
    m.material = k.grass;
    m.disc(c, 0, r, 10);
    m.material = k.rock;
    // The depth follows the radius, so large and small islets keep one shape: a radius of 50 gives
    // a cone 110 deep, its wide end meeting the grass.
    m.prism(add3(c, {0, -r * 2.2f, 0}), 0.0f, r, r * 2.2f, 10, false, false);
    if (i % 2)
        roundTree(m, c, 50, k.leaf, k.trunk, 120 + i);
    else
        column(m, c, 6, 60, k.marble);
}

// Gold obelisk i of the outer ring on its rock.
void templeObelisk(Mesh& m, const TempleMaterials& k, int i) {
    // At 75, 165, 255 and 345 degrees, each midway between two of the rocks placed from 30
    // degrees. The rocks draw numbers 0 and 1 of seed 119, so this takes number 2 to vary
    // independently.
    const Vec3 c = onRing(950, float(i) * 90.0f + 75.0f, 60 + 100 * hash01(i, 2, 119));
    m.material = k.gold;
    m.prism(c, 18, 10, 140, 4, true, false, 45);
    m.prism(add3(c, {0, 140, 0}), 10, 0.0f, 30, 4, false, false, 45);
    m.material = k.rock;
    // The boulder's top comes 10 above the obelisk's foot, so the gold stands sunk in the rock.
    rockBlob(m, add3(c, {0, -15, 0}), {40, 25, 40}, 130 + i);
}

// The isles far off, half lost in the haze.
void templeFarIsles(Mesh& m, const TempleMaterials& k) {
    m.material = k.haze;
    for (int i = 0; i < 10; ++i) {
        const Vec3 c = onRing(1250, float(i) * 36.0f + 5.0f, -100 + 250 * hash01(i, 0, 121));
        const float r = 60 + 60 * hash01(i, 1, 121);
        m.disc(c, 0, r, 8);
        // Top and cone share the one haze material, so an isle reads as a single pale shape.
        m.prism(add3(c, {0, -r * 2.0f, 0}), 0.0f, r, r * 2.0f, 8, false, false);
    }
}

}  // namespace

// The part builders take k and the loop counters by reference, so each has to run inside its
// st.part call, before the counter moves on or this function returns.
Scene bg6Scene() {
    Stage st(BG6_PART_NUM, 0, {-0.7f, 0.7f, -0.2f}, 0.5f, 0.55f);
    const TempleMaterials k = templeMaterials(st);
    constexpr float top = kTempleTop;
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    skyPart(st, BG6_SKY, painted(k.sky), {});
    // At y -520 the clouds cover the foot of the main isle, whose lowest boulder reaches down to
    // -600.
    groundPart(st, BG6_CLOUD_FLOOR, painted(k.cloudFloor), 300, 1450, -520, 10);
    st.part(BG6_MAIN_ISLE, [&](Mesh& m) { templeMainIsle(m, k); });
    st.part(BG6_TEMPLE, [&](Mesh& m) { templeHall(m, k); });
    st.part(BG6_COLUMNS, [&](Mesh& m) { templeColumns(m, k); });
    st.part(BG6_STAIRS, [&](Mesh& m) {
        m.material = k.marble;
        m.tile = 30;
        // Each step starts 8 further back and rises 3 more than the one before, overlapping it by
        // 2. The last ends at z 230, against the hall's base.
        for (int i = 0; i < 6; ++i) m.box({-50, top - 4, 180 + 8 * float(i)}, {50, top + 3 * float(i), 190 + 8 * float(i)});
    });
    st.part(BG6_WATERFALL, [&](Mesh& m) { templeWaterfalls(m, k); });
    st.part(BG6_TREES, [&](Mesh& m) { templeTrees(m, k); });
    st.part(BG6_ARCH, [&](Mesh& m) {
        m.material = k.marble;
        m.tile = 30;
        arch(m, 170, 250, top, 70, -40, 12, 18);
        arch(m, -250, -170, top, 70, -40, 12, 18);
    });
    // The part numbers are counted up from the first, so the eight islet constants have to stay
    // consecutive; the same goes for the four rocks and four obelisks below.
    for (int i = 0; i < 8; ++i) st.part(BG6_ISLET1 + i, [&](Mesh& m) { templeIslet(m, k, i); });
    for (int i = 0; i < 4; ++i) {
        st.part(BG6_ROCK1 + i, [&](Mesh& m) {
            m.material = k.rock;
            rockBlob(m, onRing(900 + 80 * hash01(i, 0, 119), float(i) * 90.0f + 30.0f, -20 + 200 * hash01(i, 1, 119)), {60, 45, 55}, 125 + i);
        });
        st.part(BG6_OBELISK1 + i, [&](Mesh& m) { templeObelisk(m, k, i); });
    }
    st.part(BG6_FAR_ISLES, [&](Mesh& m) { templeFarIsles(m, k); });
    st.part(BG6_HIGH_CLOUDS, [&](Mesh& m) {
        m.material = k.puff;
        // All the clouds face the same way, towards -z and slightly down, rather than turning to
        // the centre.
        for (int i = 0; i < 12; ++i)
            glowQuad(m, onRing(500 + 700 * hash01(i, 0, 122), float(i) * 30.0f, 250 + 250 * hash01(i, 1, 122)), 360, 200, norm3({0, -0.2f, -1}));
    });
    st.part(BG6_STATUE, [&](Mesh& m) { templeStatue(m, k); });
    st.part(BG6_BANNERS, [&](Mesh& m) { templeBanners(m, k); });
    st.part(BG6_POOL, [&](Mesh& m) {
        m.material = k.pool;
        m.tile = 40;
        // Raised 1 above the grass, as two surfaces in the same plane would flicker through each
        // other.
        m.disc({0, top + 1, 120}, 0, 70, 16);
    });
    return st.scene();
}

// Has no animated pictures, so the places for the frame painter, texture file, table and alpha
// list stay null.
StageDef bg6Stage() { return {"bg6.bin", bg6Scene, nullptr, nullptr, nullptr, nullptr, 0, nullptr}; }

}  // namespace content::stagekit
