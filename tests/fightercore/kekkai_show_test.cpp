// The barrier's show: the appearance driven by the entrance action's flags, the
// sweeps, the face flashes and the shattering wall.
// (Poly.h first: the system headers gtest pulls in define a LINE_WORK_MAX macro.)
#include "effect/Poly.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core_fixture.h"
#include "effect/Draw.h"
#include "runtime/tsTypes.h"

namespace kekkai_show_test {
using namespace fcore;
namespace {

struct Poly {
    uint32_t kind;
    int16_t alpha;
    int16_t flags;
    float bias;
    float v[4][3];
    float at[3];  // translation of its matrix
    uint8_t rgb[3];
    uint8_t vertexAlpha[4];
    int texture;
    float uv[4][2];
};

// The polygons made since the draw lists were last emptied, in pool order.
std::vector<Poly> polys() {
    std::vector<Poly> out;
    for (const POLY_WORK& p : polyWork) {
        if (!(p.head.kind & DRAW_IN_LIST)) continue;
        Poly q{};
        q.kind = p.head.kind & ~DRAW_LIST_BITS;
        q.alpha = p.alpha;
        q.flags = p.flags;
        q.bias = p.bias;
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k) q.v[i][k] = p.vertex[i][k];
        for (int k = 0; k < 3; ++k) q.at[k] = p.matrix[12 + k];
        for (int k = 0; k < 3; ++k) q.rgb[k] = p.color[0][k];
        for (int i = 0; i < 4; ++i) q.vertexAlpha[i] = p.color[i][3];
        q.texture = p.texture;
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 2; ++k) q.uv[i][k] = p.uv[i][k];
        out.push_back(q);
    }
    return out;
}

std::vector<Poly> polysWithFlags(int16_t flags) {
    std::vector<Poly> out;
    for (const Poly& p : polys())
        if (p.flags == flags) out.push_back(p);
    return out;
}

// The face a quad lies on: the axis all four corners share, and its sign.
int faceOf(const Poly& p) {
    for (int axis = 0; axis < 3; ++axis) {
        bool same = true;
        for (int i = 1; i < 4; ++i) same = same && p.v[i][axis] == p.v[0][axis];
        if (!same || p.v[0][axis] == 0.0f) continue;
        const bool plus = p.v[0][axis] > 0.0f;
        switch (axis) {
        case 0: return plus ? 3 : 1;
        case 1: return plus ? 4 : 5;
        default: return plus ? 2 : 0;
        }
    }
    return -1;
}

class KekkaiShow : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        cameraDistance = 3600.0f;
        setKekkaiData();
    }
    void TearDown() override {
        effectSceneID[2] = -1;  // a test that loads the common scene gives it back
        CoreTest::TearDown();
    }
    // One frame with empty draw lists before it, so what is listed afterwards was
    // made in this frame.
    static void step() {
        initDrawList();
        frame();
    }
    static void* arg(uintptr_t v) { return reinterpret_cast<void*>(v); }
};

// ---- tables -------------------------------------------------------------------------

// Each sweep row starts at a corner of its face and runs along the face's two
// edges leaving it; its second leg runs from the two corners reached to the
// corner opposite the start.
TEST_F(KekkaiShow, SweepRowsFollowTheEdgesOfTheirFace) {
    const float w = kekkaiWidth;
    auto same = [](const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; };
    for (int face = 0; face < 6; ++face) {
        int starts = 0;
        for (int i = 0; i < 4; ++i) {
            const int r = 4 * face + i;
            SCOPED_TRACE(::testing::Message() << "row " << r);
            const int32_t* row = kekkaiMoveLine[r];
            bool onFace = false;
            for (int c : kekkaiSurfaceData[face]) onFace = onFace || c == row[2];
            EXPECT_TRUE(onFace);
            starts |= 1 << row[2];
            float a[3], b[3], oppA[3], oppB[3];
            calcKekkaiFlush(row[2], row[0], a, w, w);
            calcKekkaiFlush(row[2], row[1], b, w, w);
            EXPECT_TRUE(same(a, kekkaiPoint[row[3]]));
            EXPECT_TRUE(same(b, kekkaiPoint[row[4]]));
            calcKekkaiFlush(row[3], row[1], oppA, w, w);
            calcKekkaiFlush(row[4], row[0], oppB, w, w);
            EXPECT_TRUE(same(oppA, oppB));
            bool oppOnFace = false;
            for (int c : kekkaiSurfaceData[face]) oppOnFace = oppOnFace || same(kekkaiPoint[c], oppA);
            EXPECT_TRUE(oppOnFace);
        }
        int faceCorners = 0;
        for (int c : kekkaiSurfaceData[face]) faceCorners |= 1 << c;
        EXPECT_EQ(starts, faceCorners) << face;  // the four rows start at the four corners
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b) EXPECT_EQ(kekkaiLineFlash[a][face][b], 4 * face + 2 * b + a);
    }
}

// ---- the appearance point -------------------------------------------------------------

TEST_F(KekkaiShow, AppearancePointByFighter) {
    static MT_DATA mt;
    // Part 11 and part 8 in the model's scale (32) at two places.
    auto place = [](int part, float x, float y, float z) {
        float* m = mt.matrix[part];
        for (int i = 0; i < 16; ++i) m[i] = 0.0f;
        m[0] = m[5] = m[10] = 32.0f;
        m[15] = 1.0f;
        m[12] = x, m[13] = y, m[14] = z;
    };
    place(11, 100, 200, 300);
    place(8, -100, 0, 50);
    const struct {
        uint16_t fighter;
        int side;
        float x, y, z;
    } cases[] = {
        {FT_SOLEN, 0, 100, 210.24f, 320.48f},  // mode 1: part 11
        {FT_LIREL, 0, -100, 10.24f, 29.52f},   // mode 2: part 8
        {FT_VORLASH, 1, 0, 110.24f, 175.0f},   // mode 3: between them
        {FT_RAVO, 0, 250, 0, 0},               // mode 4, side 0: 150 toward -x
        {FT_ZHAL, 1, 550, 0, 0},               // mode 4, side 1: 150 toward +x
    };
    for (const auto& c : cases) {
        PL_DATA pl{};
        pl.fighter = c.fighter;
        pl.side = uint16_t(c.side);
        pl.posX = 400.0f;
        pl.posY = 900.0f;  // the height does not count for mode 4
        pl.posZ = 70.0f;
        pl.motion = &mt;
        float p[3];
        getKekkaiPosition(&pl, p);
        EXPECT_NEAR(p[0], c.x, 1e-3) << c.fighter;
        EXPECT_NEAR(p[1], c.y, 1e-3) << c.fighter;
        EXPECT_NEAR(p[2], c.z, 1e-3) << c.fighter;
    }
    EXPECT_EQ(kekkaiStageData[FT_RAVO], 4);
    EXPECT_EQ(kekkaiStageData[FT_BROND], 3);
}

// ---- the appearance -------------------------------------------------------------------

class Appearance : public KekkaiShow {
protected:
    void SetUp() override {
        KekkaiShow::SetUp();
        pl1data.controller = 0;  // the human fighter is followed
        pl1data.fighter = FT_RAVO;  // forms 150 units to its -x side
        pl1data.posX = 400.0f;
        cubeGrow = 1;
        ASSERT_NE(TSCreateProcess(PROC_KEKKAI_MAIN, 4096, 0, nullptr), nullptr);
        TSSortProcess();
    }
    static int lines() { return drawListCount(1) - int(polys().size()); }
};

// The entrance action drives the phases: nothing before it lets the cube show;
// the box follows the fighter (0), shrinks to 40 units with its line burst
// following (1), drifts on and slows (3), then grows to full size in 93 frames
// (2), when the appearance is complete.
TEST_F(Appearance, PhasesFollowTheEntranceFlags) {
    step();
    EXPECT_EQ(cubeFirstFlag, 1);
    EXPECT_FLOAT_EQ(kekkaiPosition[0], 250.0f);
    for (int i = 0; i < 10; ++i) {
        step();
        EXPECT_EQ(drawListCount(1), 0) << "nothing shows before the entrance action";
    }

    // Phase 0: follows the fighter.
    cubeMoveFlag = 1;
    for (int i = 0; i < 5; ++i) {
        pl1data.posX += 30.0f;
        step();
        EXPECT_FLOAT_EQ(kekkaiPosition[0], pl1data.posX - 150.0f);
        EXPECT_EQ(kekkaiWidth2, 0.0f);
        EXPECT_EQ(lines(), 24);  // twelve edges, two halves each
        EXPECT_EQ(polysWithFlags(3).size(), 6u);  // the faces
        EXPECT_EQ(kekkaiLineStatus & 0x3a, 0x3a);
    }
    for (const Poly& p : polysWithFlags(3)) {
        EXPECT_EQ(p.alpha, 192);
        EXPECT_EQ(p.bias, 1000.0f);
        EXPECT_EQ(p.rgb[2], kekkaiSurfaceColor[0][2]);
    }

    // Phase 1: follows and shrinks toward 40.
    kekkaiAppearFlag = 1;
    float width = 0.0f;
    for (int i = 0; i < 30; ++i) {
        pl1data.posX += 30.0f;
        step();
        width += (40.0f - width) / 16.0f;
        EXPECT_FLOAT_EQ(kekkaiWidth2, width);
        EXPECT_FLOAT_EQ(kekkaiPosition[0], pl1data.posX - 150.0f);
    }

    // Phase 3: drifts on by the last step (30), slowing by 1/32 a frame.
    kekkaiAppearFlag = 3;
    float x = kekkaiPosition[0], d = 30.0f;
    for (int i = 0; i < 10; ++i) {
        step();
        x += d;
        d *= 0.96875f;
        EXPECT_NEAR(kekkaiPosition[0], x, 1e-2);
    }

    // Phase 2: grows.
    kekkaiAppearFlag = 2;
    int frames = 0, first3200 = 0;
    std::vector<int> flashFrames;
    while (cubeGrow && frames < 200) {
        const int before = TSCountActiveProcess(PROC_KEKKAI_SURFACE);
        step();
        ++frames;
        if (frames == 1) {
            EXPECT_FLOAT_EQ(kekkaiWidth2, 40.0f);
        }
        if (!first3200 && kekkaiWidth2 >= 3200.0f) first3200 = frames;
        if (TSCountActiveProcess(PROC_KEKKAI_SURFACE) > before) flashFrames.push_back(frames);
        if (frames == 32) {
            EXPECT_EQ(polysWithFlags(3).size(), 0u) << "the faces have faded out";
        }
    }
    EXPECT_EQ(frames, 93);
    EXPECT_EQ(first3200, 90);
    EXPECT_EQ(flashFrames, (std::vector<int>{90, 91, 92, 93}));
    EXPECT_EQ(kekkaiWidth2, 4000.0f);
    // The cube has glided back toward the centre.
    EXPECT_LT(std::fabs(kekkaiPosition[0]), 60.0f);
}

// The growth's face flashes go to faces n mod 6 (0, 1, 2, 3 on growth frames 90
// to 93); when the cube is complete faces 1 to 5 flash and sweeps cross faces 5
// to 1; face 0 gets no final flash.
TEST_F(Appearance, FlashesAndSweepsInOrder) {
    step();
    cubeMoveFlag = 1;
    kekkaiAppearFlag = 2;
    std::vector<int> growthFaces;
    int frames = 0;
    while (cubeGrow && frames < 200) {
        step();
        ++frames;
        for (const Poly& p : polysWithFlags(2))
            if (p.alpha == 192) growthFaces.push_back(faceOf(p));
    }
    // The flash of growth frame 93 draws while the appearance ends; the final
    // flashes and sweeps draw from the frame after (with them starts the
    // barrier's own first random sweep, the sixth).
    step();
    for (const Poly& p : polysWithFlags(2))
        if (p.alpha == 192) growthFaces.push_back(faceOf(p));
    EXPECT_EQ(polysWithFlags(6).size(), 0u);
    step();
    std::vector<int> sweeps, flashes;
    for (const Poly& p : polys())
        if (p.flags == 2 && p.alpha == 192) flashes.push_back(faceOf(p));
    // A sweep's band has width from its third frame on.
    step();
    step();
    const std::vector<Poly> bands = polysWithFlags(6);
    ASSERT_EQ(bands.size(), 6u);  // one quad a band
    for (const Poly& band : bands) sweeps.push_back(faceOf(band));
    sweeps.pop_back();
    EXPECT_EQ(growthFaces, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(sweeps, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(flashes, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(cubeGrow, 0);
    EXPECT_EQ(cubeFirstFlag, 1);
}

// With the camera close, the appearance makes no face flash; the sweeps still run.
TEST_F(Appearance, NoFaceFlashesWithTheCameraClose) {
    cameraDistance = 799.0f;
    step();
    cubeMoveFlag = 1;
    kekkaiAppearFlag = 2;
    for (int i = 0; i < 95; ++i) step();
    EXPECT_EQ(cubeGrow, 0);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_SURFACE), 0);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_FLUSH), 6);  // five and the barrier's own first sweep
}

// After the appearance the barrier's own frame runs in the same process.
TEST_F(Appearance, TheBarrierRunsOnOnceTheCubeIsComplete) {
    step();
    cubeMoveFlag = 1;
    kekkaiAppearFlag = 2;
    for (int i = 0; i < 94; ++i) step();
    ASSERT_EQ(cubeGrow, 0);
    playFlag = -1;
    step();
    EXPECT_EQ(kekkaiLineStatus & 0x3a, 0x3a);  // the walls' outlines at the start
    EXPECT_EQ(kekkaiPoint[6][0], 2000.0f);     // the cube of the match
}

// ---- the cube's edges and faces ---------------------------------------------------------

TEST_F(KekkaiShow, EdgesInTheStageColoursOrWhite) {
    stageNumber = 12;
    kekkaiPosition[0] = 100.0f;
    setKekkaiData();
    const float none[3] = {0, 0, 0};
    drawKekkaiData(none, 0);
    EXPECT_EQ(drawListCount(1), 24);
    EXPECT_EQ(kekkaiLineStatus, 0x3a);
    initDrawList();
    // A quarter turn about y maps the cube onto itself: corner 0 lands where
    // corner 1 or corner 3 was.
    const float turn[3] = {0, 90, 0};
    drawKekkaiData(turn, 1);
    EXPECT_EQ(drawListCount(1), 24);
    const bool to1 = std::fabs(kekkaiPoint[0][0] - 2000.0f) < 0.5f && std::fabs(kekkaiPoint[0][2] + 2000.0f) < 0.5f;
    const bool to3 = std::fabs(kekkaiPoint[0][0] + 2000.0f) < 0.5f && std::fabs(kekkaiPoint[0][2] - 2000.0f) < 0.5f;
    EXPECT_TRUE(to1 || to3) << kekkaiPoint[0][0] << "," << kekkaiPoint[0][2];
    EXPECT_NEAR(kekkaiPoint[0][1], -2000.0f, 0.5f);
    kekkaiPosition[0] = 0.0f;
}

// ---- the flash sweep ------------------------------------------------------------------

// A sweep: a band 20/200 of an edge wide runs over the face in two legs, its
// alpha rising 0..180 and falling 200..0; 21 frames. One white untextured quad a
// frame, two in the frame where the lead has turned the corner and the trail
// not; every vertex white with alpha 255, whatever effect scenes are loaded.
TEST_F(KekkaiShow, SweepRunsTwentyOneFramesAcrossItsFace) {
    effectSceneID[2] = 0x20000;  // the common scene loaded: the sweep takes no picture of it
    // Face 3, row 12: from corner 2 along +y and -z.
    ASSERT_NE(TSCreateProcess(PROC_KEKKAI_FLUSH, 4096, 0, arg(3 + 12 * 65536)), nullptr);
    TSSortProcess();
    std::vector<int> alphas, counts;
    for (int f = 1; f <= 23; ++f) {
        step();
        const auto q = polysWithFlags(6);
        counts.push_back(int(q.size()));
        alphas.push_back(q.empty() ? -1 : q.front().alpha);
        for (const Poly& p : q) {
            EXPECT_EQ(faceOf(p), 3) << f;
            EXPECT_EQ(p.texture, -1) << f;
            EXPECT_EQ(p.rgb[0] & p.rgb[1] & p.rgb[2], 255) << f;
            for (int i = 0; i < 4; ++i) EXPECT_EQ(p.vertexAlpha[i], 255) << f << " " << i;
        }
        if (f == 5) {
            // Lead at 80/200, trail at 60/200 of the first leg.
            ASSERT_EQ(q.size(), 1u);
            EXPECT_FLOAT_EQ(q[0].v[0][1], -2000.0f + 1600.0f);  // A_L: +y from corner 2
            EXPECT_FLOAT_EQ(q[0].v[1][2], 2000.0f - 1600.0f);   // B_L: -z from corner 2
            EXPECT_FLOAT_EQ(q[0].v[2][2], 2000.0f - 1200.0f);   // B_T
            EXPECT_FLOAT_EQ(q[0].v[3][1], -2000.0f + 1200.0f);  // A_T
        }
        if (f == 11) {
            // The lead on the second leg, the trail at the end of the first: a
            // quad from the lead to the corner line, one from there to the trail.
            ASSERT_EQ(q.size(), 2u);
            EXPECT_FLOAT_EQ(q[0].v[3][1], 2000.0f);             // A_L(0): the corner reached along +y
            EXPECT_FLOAT_EQ(q[0].v[2][2], -2000.0f);            // B_L(0): the corner reached along -z
            EXPECT_FLOAT_EQ(q[1].v[3][1], -2000.0f + 3600.0f);  // A_T at 180/200 of leg 1
        }
    }
    const std::vector<int> wantAlpha = {0,   20,  40, 60, 80, 100, 120, 140, 160, 180, 200, 180,
                                        160, 140, 120, 100, 80, 60, 40,  20,  0,   -1,  -1};
    std::vector<int> wantCount(23, 1);
    wantCount[10] = 2;  // a quad on each leg while the lead has turned the corner and the trail not
    wantCount[21] = wantCount[22] = 0;
    EXPECT_EQ(alphas, wantAlpha);
    EXPECT_EQ(counts, wantCount);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_FLUSH), 0);
}

TEST_F(KekkaiShow, SweepEndsTheFrameAfterItsFaceShatters) {
    ASSERT_NE(TSCreateProcess(PROC_KEKKAI_FLUSH, 4096, 0, arg(3 + 13 * 65536)), nullptr);
    TSSortProcess();
    for (int f = 0; f < 3; ++f) step();
    setFlashSurface2(3, 0);
    TSSortProcess();
    step();  // the shatter marks the face after the sweep has drawn
    EXPECT_EQ(polysWithFlags(6).size(), 99u);  // the sweep's band and the 98 shards
    EXPECT_EQ(kekkaiStatus, 1u << 3);
    step();
    EXPECT_EQ(polysWithFlags(6).size(), 98u);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_FLUSH), 0);
}

TEST_F(KekkaiShow, FacesOutsideTheCubeStartNothing) {
    for (int face : {-1, 6, 99}) {
        setFlashLine(face);
        setFlashSurface(face, 0);
        setFlashSurface2(face, 0);
    }
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_FLUSH) + TSCountActiveProcess(PROC_KEKKAI_SURFACE) +
                  TSCountActiveProcess(PROC_KEKKAI_SURFACE2),
              0);
    setFlashLine(2);
    setFlashSurface(2, 1);
    setFlashSurface2(2, 1);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_FLUSH), 1);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_SURFACE), 1);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_SURFACE2), 1);
    // The camera close: no face flash, the rest as before.
    cameraDistance = 500.0f;
    setFlashLine(2);
    setFlashSurface(2, 1);
    setFlashSurface2(2, 1);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_FLUSH), 2);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_SURFACE), 1);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_SURFACE2), 2);
}

// ---- the face flash -------------------------------------------------------------------

TEST_F(KekkaiShow, FaceFlashFadesOverThirteenFrames) {
    effectSceneID[2] = 0x20000;  // the common scene loaded: the flash takes no picture of it
    setFlashSurface(4, 0);
    TSSortProcess();
    std::vector<int> alphas;
    for (int f = 0; f < 15; ++f) {
        step();
        for (const Poly& p : polysWithFlags(2)) {
            alphas.push_back(p.alpha);
            EXPECT_EQ(p.bias, 1000.0f);
            // Untextured white, vertex alpha 255.
            EXPECT_EQ(p.texture, -1);
            EXPECT_EQ(p.rgb[0] & p.rgb[1] & p.rgb[2], 255);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(p.v[i][1], 2001.0f);  // one unit outside the ceiling
                EXPECT_EQ(std::fabs(p.v[i][0]), 2001.0f);
                EXPECT_EQ(std::fabs(p.v[i][2]), 2001.0f);
                EXPECT_EQ(p.vertexAlpha[i], 255);
            }
        }
    }
    EXPECT_EQ(alphas, (std::vector<int>{192, 165, 140, 117, 96, 77, 60, 45, 32, 21, 12, 5, 0}));
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_SURFACE), 0);
}

// ---- the shattering wall --------------------------------------------------------------

TEST_F(KekkaiShow, ShardDelayTakesTheDistanceWithinSixteenBits) {
    const struct {
        float d;
        int delay;
    } cases[] = {{0, 0}, {255.9f, 0}, {256, 1}, {1001, 3}, {32767, 127}, {32768, 127},
                 {49001, 127}, {1e9f, 127}, {-5, 0}, {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(kekkaiShardDelay(c.d), c.delay) << c.d;
}

class Shatter : public KekkaiShow {
protected:
    // The 98 shards' drawn positions this frame.
    static std::vector<std::array<float, 3>> shards() {
        std::vector<std::array<float, 3>> out;
        for (const Poly& p : polys())
            if (p.kind == DRAW_KIND_POLY3) out.push_back({p.at[0], p.at[1], p.at[2]});
        return out;
    }
    static int alpha() {
        for (const Poly& p : polys())
            if (p.kind == DRAW_KIND_POLY3) return p.alpha;
        return -1;
    }
};

// The shards nearest the breaker start first, about one frame later per 256
// units of distance, each flying straight away from the breaker at 24 a frame.
TEST_F(Shatter, ShardsFlyAwayFromTheBreakerNearestFirst) {
    pl1data.posX = 1000.0f;
    pl1data.posY = 0.0f;
    pl1data.posZ = 0.0f;
    setFlashSurface2(3, 0);
    TSSortProcess();
    step();
    EXPECT_EQ(kekkaiStatus, 1u << 3);
    const auto start = shards();
    ASSERT_EQ(start.size(), 98u);
    EXPECT_EQ(alpha(), 192);
    std::vector<int> firstMove(98, 0);
    std::vector<std::array<float, 3>> last = start;
    for (int f = 2; f <= 20; ++f) {
        step();
        const auto now = shards();
        ASSERT_EQ(now.size(), 98u);
        for (int n = 0; n < 98; ++n)
            if (!firstMove[n] && now[n] != last[n]) firstMove[n] = f;
        last = now;
    }
    int earliest = 99;
    for (int n = 0; n < 98; ++n) {
        const auto& c = start[n];
        EXPECT_FLOAT_EQ(c[0], 2001.0f);  // on the right wall, one unit out
        const float dx = c[0] - 1000.0f, dy = c[1], dz = c[2];
        const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
        EXPECT_EQ(firstMove[n], kekkaiShardDelay(dist) + 2) << n;
        earliest = std::min(earliest, firstMove[n]);
    }
    EXPECT_EQ(earliest, 5);  // the nearest shards are 1001 units away: 3 frames
}

// A time stop: the shards move but do not fade; a slowed frame: neither. (What a
// frame draws shows the previous frames' steps.)
TEST_F(Shatter, TimeStopAndSlowMotion) {
    pl2data.posX = 2000.0f;  // the breaker against the wall: the centre shards fly at once
    pl2data.posY = 0.0f;
    setFlashSurface2(3, 1);
    TSSortProcess();
    step();
    timeStop = 1;
    step();
    const int a = alpha();
    const auto before = shards();
    step();
    EXPECT_EQ(alpha(), a) << "no fading in a time stop";
    EXPECT_NE(shards(), before) << "but the shards fly";
    timeStop = 0;
    timeSlow = 1;  // odd: a held frame
    step();
    const auto held = shards();
    const int heldAlpha = alpha();
    step();
    EXPECT_EQ(shards(), held);
    EXPECT_EQ(alpha(), heldAlpha);
    timeSlow = 0;
    step();
    step();
    EXPECT_LT(alpha(), heldAlpha);
    EXPECT_NE(shards(), held);
}

// On the opening's wide barrier the distances exceed 16 bits: the far shards
// wait their longest delay instead of wrapping round to fly at once.
TEST_F(Shatter, FarShardsOfAWideBarrierWait) {
    kekkaiWidth = 50000.0f;
    setKekkaiData();
    pl1data.posX = -24000.0f;
    setFlashSurface2(3, 0);
    TSSortProcess();
    step();
    const auto start = shards();
    ASSERT_EQ(start.size(), 98u);
    for (int f = 0; f < 30; ++f) step();
    EXPECT_EQ(shards(), start);
}

// The shatter fades out and ends by itself.
TEST_F(Shatter, EndsWhenFadedOut) {
    setFlashSurface2(5, 0);
    TSSortProcess();
    std::vector<int> alphas;
    for (int f = 0; f < 200 && TSCountActiveProcess(PROC_KEKKAI_SURFACE2) > 0; ++f) {
        step();
        if (alpha() >= 0) alphas.push_back(alpha());
    }
    // 192 down by 24, 22, .. 2, then by 1 to 0.
    ASSERT_EQ(alphas.size(), 49u);
    EXPECT_EQ(alphas[0], 192);
    EXPECT_EQ(alphas[11], 38);
    EXPECT_EQ(alphas[12], 36);
    EXPECT_EQ(alphas.back(), 0);
    EXPECT_EQ(TSCountActiveProcess(PROC_KEKKAI_SURFACE2), 0);
    EXPECT_EQ(kekkaiStatus, 1u << 5);
}

}  // namespace
}  // namespace kekkai_show_test
