// bg13.bin (stage 12): the city of towers at night, its roads and cars.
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

// Builds a night city from code, together with its two animated textures, the neon and the
// billboard. Two tables drive most of the layout: towers, neon, antennas and beacons read
// kCityTowers, while roads and street lamps sample kCourse through coursePoint, so the streets
// follow the paths of the cars. bg13Scene places the animated textures, creates the materials and
// then fills the parts, whose builders need the finished CityMaterials. The cars are modelled
// round their own origin and facing +x, unlike the rest of the city, which is laid out in place
// from the level kCityRoad.
const std::vector<bool> kBg13Alpha = {false, false, false};

// Target 1 is the neon, pink on odd frames and cyan on even ones; other targets get the billboard.
// The frame count is not needed.
Canvas bg13Frame(int target, int f, int) {
    if (target == 1) return neon(f % 2 ? rgb(255, 60, 200) : rgb(60, 220, 255), 281, f);
    return billboard(f);
}

namespace {

// The cars' courses (x, z in the arena's units; the game's car routine runs them).
constexpr int kCourse[4][10][2] = {
    {{-777, -40828}, {7927, -35196}, {13943, -22908}, {13047, -11388}, {8311, -1404}, {-649, 8452}, {-11785, 12676}, {-22281, 12676}, {-34825, 6148}, {-40969, -6396}},
    {{-640, -38396}, {6784, -33788}, {11904, -22524}, {11392, -12540}, {6528, -2684}, {-1920, 6404}, {-12288, 10628}, {-22272, 10628}, {-33536, 4100}, {-38912, -6908}},
    {{-36484, -9728}, {-30596, 896}, {-22276, 6016}, {-13700, 6400}, {-4228, 2560}, {3324, -5120}, {7804, -14336}, {7932, -22528}, {3068, -31104}, {-6276, -36608}},
    {{-32256, -7296}, {-29056, -768}, {-22400, 3968}, {-14208, 4224}, {-5376, 640}, {1664, -6272}, {6144, -15360}, {6144, -22400}, {1280, -30208}, {-6528, -34560}},
};

// A point of a course's quadratic B-spline (as the camera paths read it) at u
// (segment index and fraction), in part units.
Vec2 coursePoint(int c, float u) {
    // Ten control points form a closed loop of ten segments, so u from 0 to 10 is one lap and u =
    // 10 is the same point as u = 0.
    const int n = 10;
    int i = int(std::floor(u)) % n;
    // In C++ the remainder of a negative number is negative, so a u below 0 needs n added: u =
    // -0.5 gives floor -1, then i = 9 with f = 0.5.
    if (i < 0) i += n;
    const int j = (i + 1) % n, k = (i + 2) % n;
    const float f = u - std::floor(u);
    // The three weights add up to 1. At f = 0 they are 0.5, 0.5 and 0, so a segment starts midway
    // between points i and j; at f = 0.5 they are 0.125, 0.75 and 0.125. The curve is pulled
    // toward its control points and does not in general pass through them.
    const float w0 = (1 - f) * (1 - f) / 2, w1 = (1 - f) * f + 0.5f, w2 = f * f / 2;
    const float x = w0 * float(kCourse[c][i][0]) + w1 * float(kCourse[c][j][0]) + w2 * float(kCourse[c][k][0]);
    const float z = w0 * float(kCourse[c][i][1]) + w1 * float(kCourse[c][j][1]) + w2 * float(kCourse[c][k][1]);
    // One part unit is 32 arena units, so a table x of -40969 becomes about -1280.
    return {x / 32.0f, z / 32.0f};
}

// A car facing +x: its body, roof and wheels.
void carBody(Mesh& m, int paint, int glass, int dark) {
    m.material = paint;
    m.tile = 20;
    // The body floats 2 above the origin's level, and the wheels below start at 0, so the origin
    // is the point on the road under the car's middle.
    m.box({-28, 2, -10}, {28, 10, 10});
    m.material = glass;
    m.box({-14, 10, -8}, {10, 17, 8});
    m.material = dark;
    // The wheels are centred on the body's sides at z = 10 and -10, so they stick out 2 beyond
    // them.
    for (int sx : {-1, 1})
        for (int sz : {-1, 1}) m.box({float(sx) * 18 - 4, 0, float(sz) * 10 - 2}, {float(sx) * 18 + 4, 6, float(sz) * 10 + 2});
}

// The roads' level.
constexpr float kCityRoad = BG13_ROAD_Y;

// The city's materials, added to the bank in this order: the towers' walls in
// four colours, the cars' paint in three.
struct CityMaterials {
    int sky, ground, road, tower[4], roof, lamp, steel, skyline, water, red, halo, plaza, car[3], glass, tyre, head, tail;
};

// The bank numbers materials in the order of these calls, and the loops keep the towers' and cars'
// colours in table order, which kCityTowers and the car parts index into.
CityMaterials cityMaterials(Stage& st) {
    CityMaterials k;
    k.sky = st.skyMat(cloudySky(rgb(120, 70, 60), rgb(30, 26, 60), rgb(6, 6, 26), 0.35f, rgb(70, 50, 70), 282), 256, 128);
    k.ground = st.mat(concrete(rgb(60, 60, 66), 283));
    k.road = st.mat(asphalt(284, true));
    const Rgba wallCol[4] = {rgb(60, 70, 90), rgb(80, 80, 85), rgb(50, 55, 70), rgb(90, 75, 70)};
    for (int i = 0; i < 4; ++i) k.tower[i] = st.mat(windows(wallCol[i], scaleRgb(wallCol[i], 0.6f), rgb(255, 225, 150), 0.5f, 8, 6, 285 + i));
    k.roof = st.mat(concrete(rgb(50, 50, 55), 289));
    k.lamp = st.mat(radialGlow(rgb(255, 240, 200), rgb(255, 180, 80), 1.0f, 32), false, true);
    k.steel = st.mat(metal(rgb(100, 105, 115), 290, true));
    k.skyline = st.mat(windows(rgb(25, 25, 40), rgb(20, 20, 30), rgb(255, 200, 120), 0.35f, 16, 8, 291));
    k.water = st.mat(water(rgb(8, 10, 25), rgb(160, 120, 80), 292));
    k.red = st.mat(radialGlow(rgb(255, 80, 60), rgb(255, 0, 0), 1.2f, 32), false, true);
    k.halo = st.mat(verticalGlow(rgb(255, 160, 80), rgb(80, 40, 80), 0.35f, 0.0f, 293), true, true);
    k.plaza = st.mat(stoneBlocks(rgb(100, 95, 95), rgb(50, 48, 48), 294));
    const Rgba carCol[3] = {rgb(200, 30, 30), rgb(230, 200, 40), rgb(40, 90, 200)};
    for (int i = 0; i < 3; ++i) k.car[i] = st.mat(metal(carCol[i], 295 + i, false));
    k.glass = st.mat(windows(rgb(40, 60, 80), rgb(20, 30, 40), rgb(180, 220, 255), 0.0f, 1, 2, 298));
    k.tyre = st.mat(metal(rgb(20, 20, 22), 299, false));
    k.head = st.mat(radialGlow(rgb(255, 255, 230), rgb(255, 230, 150), 1.2f, 32), true, true);
    k.tail = st.mat(radialGlow(rgb(255, 90, 70), rgb(255, 0, 0), 1.2f, 32), true, true);
    return k;
}

// ---- the towers -------------------------------------------------------------------------------------

// The towers: x, z, width, height and wall colour.
constexpr float kCityTowers[8][5] = {{-480, -420, 90, 700, 0}, {-150, -700, 80, 520, 1}, {420, 300, 100, 820, 2}, {-350, 500, 90, 600, 3},
                                     {700, -300, 110, 680, 0}, {100, 700, 80, 900, 1}, {-900, -100, 120, 560, 2}, {600, 800, 90, 640, 3}};

void cityTower(Mesh& m, const CityMaterials& k, int i) {
    // A row holds x, z, width, height and the wall index, kept as a float and cast back below. The
    // depth is not stored: it is 0.8 of the width, and cityNeon depends on that ratio.
    const float(&t)[5] = kCityTowers[i];
    m.tile = 40;
    building(m, t[0], t[1], kCityRoad, t[2], t[2] * 0.8f, t[3], k.tower[int(t[4])], k.roof, 2);
}

// The neon signs (animated texture 1) on the first six towers' fronts.
void cityNeon(Mesh& m) {
    m.texture = 1;
    m.fixedBrightness = 1.0f;
    m.twoSided = true;
    for (int i = 0; i < 6; ++i) {
        // Half of the 0.8 depth ratio is 0.4, so z is the tower's front less 2 units. Tower 0, at
        // z = -420 and 90 wide, has its front at -456 and its sign at -458. The heights repeat as
        // 60, 100 and 140.
        const float x = kCityTowers[i][0], z = kCityTowers[i][1] - kCityTowers[i][2] * 0.4f - 2.0f, y = kCityRoad + 60 + 40 * float(i % 3);
        // v is 1 at the bottom and 0 at the top, since the picture's rows run downward.
        m.quadUV({x - 30, y, z}, {x + 30, y, z}, {x + 30, y + 50, z}, {x - 30, y + 50, z}, {0, 0, -1}, {0, 1}, {1, 1}, {1, 0}, {0, 0});
    }
}

// The antennas on the towers' roofs.
void cityAntennas(Mesh& m, const CityMaterials& k) {
    m.material = k.steel;
    for (int i = 0; i < 8; ++i) {
        const float h = kCityTowers[i][3];
        // The mast stands on the roof and is 80 high; the beacon in bg13Scene is centred 82 above
        // the same roof, so its radius of 5 covers the tip.
        m.prism({kCityTowers[i][0], kCityRoad + h * 1.0f, kCityTowers[i][1]}, 2, 0.5f, 80, 4, false, false);
    }
}

// ---- the streets ------------------------------------------------------------------------------------

// The roads along the cars' outer courses.
void cityRoads(Mesh& m, const CityMaterials& k) {
    constexpr float G = kCityRoad;
    m.material = k.road;
    // The step of 2 picks courses 0 and 2, the outer of each pair; courses 1 and 3 get no road of
    // their own.
    for (int c = 0; c < 4; c += 2) {
        const int steps = 60;
        for (int s = 0; s < steps; ++s) {
            // Sixty steps over ten segments make six quads per segment. The last step ends at u =
            // 10, which coursePoint wraps to the start, so the loop closes.
            const float u0 = 10.0f * float(s) / float(steps), u1 = 10.0f * float(s + 1) / float(steps);
            const Vec2 p0 = coursePoint(c, u0), p1 = coursePoint(c, u1);
            const Vec2 d = {p1[0] - p0[0], p1[1] - p0[1]};
            const float len = std::sqrt(d[0] * d[0] + d[1] * d[1]);
            // Two equal points would give a zero length and a division by zero in the normal.
            if (len <= 0) continue;
            // The direction turned by a quarter circle and scaled to 34 gives the edges on either
            // side, so the road is 68 wide.
            const Vec2 nrm = {-d[1] / len * 34.0f, d[0] / len * 34.0f};
            // The level G - 0.5 lies between the ground at G - 1 and the plaza's top at G + 0.2,
            // which keeps these flat surfaces from sharing a plane.
            const Vec3 a = {p0[0] + nrm[0], G - 0.5f, p0[1] + nrm[1]}, b = {p1[0] + nrm[0], G - 0.5f, p1[1] + nrm[1]};
            const Vec3 cc = {p1[0] - nrm[0], G - 0.5f, p1[1] - nrm[1]}, dd = {p0[0] - nrm[0], G - 0.5f, p0[1] - nrm[1]};
            m.quadUV(a, b, cc, dd, {0, 1, 0}, {0, float(s) * len / 64.0f}, {0, float(s + 1) * len / 64.0f}, {1, float(s + 1) * len / 64.0f}, {1, float(s) * len / 64.0f});
        }
    }
}

// The billboard (animated texture 2) on its post.
void cityBillboard(Mesh& m, const CityMaterials& k) {
    constexpr float G = kCityRoad;
    m.texture = 2;
    m.fixedBrightness = 1.0f;
    // The board is turned slightly, from z = 248 to 258 across its width. Its middle is at x = 210
    // and z = 253, where the post stands, and its lower edge is at the post's height of 380.
    m.quadUV({260, G + 380, 248}, {160, G + 380, 258}, {160, G + 480, 258}, {260, G + 480, 248}, {0, 0, -1}, {0, 1}, {1, 1}, {1, 0}, {0, 0});
    // The animated texture and fixed brightness must be undone before the post, or it would carry
    // the billboard's picture instead of shaded steel.
    m.texture = 0;
    m.fixedBrightness = -1.0f;
    m.material = k.steel;
    m.prism({210, G, 253}, 6, 6, 380, 6, false, false);
}

// The street lamps along the roads.
void cityLamps(Mesh& m, const CityMaterials& k) {
    constexpr float G = kCityRoad;
    for (int i = 0; i < 30; ++i) {
        // Odd lamps go to course 0 and even ones to course 2, and i / 3 spreads them over one lap:
        // lamp 7 stands by course 0 at u = 2.33, and the last lamp by the same course at 9.67.
        const Vec2 p = coursePoint(i % 2 ? 0 : 2, float(i) / 3.0f);
        m.material = k.steel;
        m.prism({p[0] + 40, G, p[1]}, 1.5f, 1.5f, 40, 4, false, false);
        m.material = k.lamp;
        m.sphere({p[0] + 40, G + 42, p[1]}, 4, 6, 3);
    }
}

// Low blocks about the city, outside the roads' loop.
void cityBlocks(Mesh& m, const CityMaterials& k) {
    constexpr float G = kCityRoad;
    m.tile = 30;
    for (int i = 0; i < 30; ++i) {
        const float x = -1100 + 2200 * hash01(i, 0, 301), z = -1100 + 2200 * hash01(i, 1, 301);
        // Spots with both x and z between -1100 and 300 are dropped, so fewer than 30 blocks can
        // appear. The random values depend on i, so a dropped block does not shift the later ones.
        if (std::fabs(x + 400) < 700 && std::fabs(z + 400) < 700) continue;  // inside the roads' loop area
        building(m, x, z, G, 60, 60, 60 + 100 * hash01(i, 2, 301), k.tower[i % 4], k.roof);
    }
}

// A car's lamps that read across the city at night: wide halos at both ends,
// and the headlights' pool on the road ahead, seen from above.
void cityCarLights(Mesh& m, const CityMaterials& k) {
    m.material = k.head;
    // The lamps sit at x = 29 and -29, 1 unit beyond the body's ends at 28 and -28, so the
    // bodywork does not hide them.
    glowQuad(m, {29, 6, -7}, 18, 18, {1, 0, 0});
    glowQuad(m, {29, 6, 7}, 18, 18, {1, 0, 0});
    // The pool faces up and is centred 100 ahead, lifted 0.8 so that it does not lie in the road's
    // own plane.
    glowQuad(m, {100, 0.8f, 0}, 140, 60, {0, 1, 0});
    m.material = k.tail;
    glowQuad(m, {-29, 6, -7}, 14, 14, {-1, 0, 0});
    glowQuad(m, {-29, 6, 7}, 14, 14, {-1, 0, 0});
}

// ---- round the city ---------------------------------------------------------------------------------

// The skyline all round.
void citySkyline(Mesh& m, const CityMaterials& k) {
    constexpr float G = kCityRoad;
    m.tile = 80;
    for (int i = 0; i < 30; ++i) {
        // Steps of 12 degrees with a shift of up to 4 leave at least 8 degrees between neighbours,
        // about 174 units at this radius, against widths of up to 150.
        const Vec3 c = onRing(1250, float(i) * 12.0f + 4.0f * hash01(i, 0, 300), G);
        building(m, c[0], c[2], G, 90 + 60 * hash01(i, 1, 300), 90, 250 + 450 * hash01(i, 2, 300), k.skyline, k.roof);
    }
}

// The bridge over the river behind the city, lamps along it.
void cityBridge(Mesh& m, const CityMaterials& k) {
    constexpr float G = kCityRoad;
    m.material = k.steel;
    m.tile = 40;
    m.box({-1300, G + 80, 960}, {1300, G + 95, 1000});
    // The piers stop at G + 80, the underside of the deck, and are narrower than it in z.
    for (int i = -6; i <= 6; ++i) m.box({float(i) * 200 - 8, G, 972}, {float(i) * 200 + 8, G + 80, 988});
    m.material = k.lamp;
    // With a radius of 3 at G + 98, the lamps rest at the level of the deck's top, G + 95, and sit
    // 2 outside its near edge.
    for (int i = -24; i <= 24; ++i) m.sphere({float(i) * 50, G + 98, 958}, 3, 4, 2);
}

}  // namespace

Scene bg13Scene() {
    Stage st(BG13_PART_NUM, 2, {-0.7f, 0.7f, -0.17f}, 0.4f, 0.55f);
    placeAnimated(st, st13TaTable, bg13Frame, kBg13Alpha);
    const CityMaterials k = cityMaterials(st);
    constexpr float G = kCityRoad;
    // Built in this order: the scene's textures are numbered as the parts first
    // use each material's brightness steps.
    skyPart(st, BG13_SKY, painted(k.sky), {.stars = 120, .starSeed = 408, .starMinLat = 25.0f});
    // The ground lies 1 below the road level to leave room for the roads and the river's box above
    // it.
    groundPart(st, BG13_GROUND, painted(k.ground), 100, 1450, G - 1, 10);
    st.part(BG13_ROADS, [&](Mesh& m) { cityRoads(m, k); });
    // Adding i to the first id requires the eight tower ids to be consecutive and in the order of
    // kCityTowers.
    for (int i = 0; i < 8; ++i) st.part(BG13_TOWER1 + i, [&](Mesh& m) { cityTower(m, k, i); });
    st.part(BG13_NEON, [&](Mesh& m) { cityNeon(m); });
    st.part(BG13_BILLBOARD, [&](Mesh& m) { cityBillboard(m, k); });
    st.part(BG13_LAMPS, [&](Mesh& m) { cityLamps(m, k); });
    st.part(BG13_SKYLINE, [&](Mesh& m) { citySkyline(m, k); });
    st.part(BG13_BRIDGE, [&](Mesh& m) { cityBridge(m, k); });
    st.part(BG13_RIVER, [&](Mesh& m) {
        m.material = k.water;
        m.tile = 120;
        m.box({-1450, G - 1, 900}, {1450, G, 1060});
    });
    st.part(BG13_ANTENNAS, [&](Mesh& m) { cityAntennas(m, k); });
    st.part(BG13_BEACONS, [&](Mesh& m) {
        m.material = k.red;
        for (int i = 0; i < 8; ++i) m.sphere({kCityTowers[i][0], G + kCityTowers[i][3] + 82, kCityTowers[i][1]}, 5, 6, 3);
    });
    st.part(BG13_PLAZA, [&](Mesh& m) {
        m.material = k.plaza;
        m.tile = 40;
        // The plaza rises 0.2 above the road level, and its lower face stays above the ground.
        m.box({-120, G - 0.8f, -120}, {120, G + 0.2f, 120});
    });
    bandPart(st, BG13_HALO, painted(k.halo), 1200, G, 300, 24, 6);
    st.part(BG13_BLOCKS, [&](Mesh& m) { cityBlocks(m, k); });
    for (int c = 0; c < 3; ++c) {
        // The three cars share one shape, glass and tyres and differ in paint. The ids count up
        // from CAR_A and CAR_LIGHTS_A, and the lamps are a part apart from the body, so both must
        // be posed alike.
        st.part(BG13_CAR_A + c, [&](Mesh& m) { carBody(m, k.car[c], k.glass, k.tyre); });
        st.part(BG13_CAR_LIGHTS_A + c, [&](Mesh& m) { cityCarLights(m, k); });
    }
    return st.scene();
}

// The two functions are passed without being called, and the alpha flags by address, which is
// valid because the vector has static lifetime.
StageDef bg13Stage() { return {"bg13.bin", bg13Scene, bg13Frame, "bg13tx.bin", st13TaTable, nullptr, 0, &kBg13Alpha}; }

}  // namespace content::stagekit
