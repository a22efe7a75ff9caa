// The barrier cube: geometry, clamps, runners, lit walls and the match process.
#include "core_fixture.h"
#include "effect/Draw.h"
#include "runtime/tsTypes.h"

namespace kekkai_test {
using namespace fcore;
namespace {

class Kekkai : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        setKekkaiData();
    }
    int runnersInUse() const {
        int n = 0;
        for (const KEKKAI_WORK& w : kekkaiWorkRam) n += w.use ? 1 : 0;
        return n;
    }
    // The scenery limits of a stage as the barrier process sets them at its start.
    static void sceneryOf(int stage) {
        stageNumber = stage;
        kekkaiUpperLimit = kekkaiHitPos[stage][0];
        kekkaiUnderLimit = kekkaiHitPos[stage][1];
        kekkaiLeftLimit[0] = kekkaiHitPos[stage][2];
        kekkaiLeftLimit[1] = kekkaiHitPos[stage][1];
        kekkaiRightLimit[0] = kekkaiHitPos[stage][3];
        kekkaiRightLimit[1] = kekkaiHitPos[stage][1];
    }
};

TEST_F(Kekkai, CornersSpanTheCubeCentredOnTheOrigin) {
    kekkaiWidth = 4000.0f;
    setKekkaiData();
    const float want[8][3] = {{-2000, -2000, -2000}, {2000, -2000, -2000}, {2000, -2000, 2000},
                              {-2000, -2000, 2000},  {-2000, 2000, -2000}, {2000, 2000, -2000},
                              {2000, 2000, 2000},    {-2000, 2000, 2000}};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(kekkaiPoint[i][k], want[i][k]) << i << "," << k;
    // Every face's four corners share the coordinate of its plane.
    const struct {
        int axis;
        float value;
    } planes[6] = {{2, -2000}, {0, -2000}, {2, 2000}, {0, 2000}, {1, 2000}, {1, -2000}};
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(kekkaiPoint[kekkaiSurfaceData[f][c]][planes[f].axis], planes[f].value) << f;
}

TEST_F(Kekkai, EdgePointsAlongEachDirection) {
    const struct {
        int corner, direction;
        float t;
        float x, y, z;
    } cases[] = {
        {0, 0, 100, 0, -2000, -2000},      // +x
        {0, 1, 50, -2000, -2000, -1000},   // +z
        {1, 2, 200, -2000, -2000, -2000},  // -x all the way
        {2, 3, 100, 2000, -2000, 0},       // -z
        {0, 4, 100, -2000, 0, -2000},      // +y
        {5, 5, 100, 2000, 0, -2000},       // -y
        {0, 9, 100, -2000, -2000, -2000},  // unknown direction: the corner
        {12, 4, 0, -2000, 2000, 2000},     // corner limited to 7
        {-3, 0, 0, -2000, -2000, -2000},   // and to 0
    };
    for (const auto& c : cases) {
        float p[3];
        calcKekkaiFlush(c.corner, c.direction, p, c.t, 200.0f);
        EXPECT_EQ(p[0], c.x) << c.corner << " " << c.direction;
        EXPECT_EQ(p[1], c.y) << c.corner << " " << c.direction;
        EXPECT_EQ(p[2], c.z) << c.corner << " " << c.direction;
    }
}

// The cube clamp compares truncated positions with truncated bounds.
TEST_F(Kekkai, CubeClampTruncates) {
    const struct {
        float width;
        int margin;
        float x, y;
        float wantX, wantY;
        int result;
    } cases[] = {
        {4000, 200, 1800.7f, 0, 1800, 0, 1},
        {4000, 200, -1799.5f, 0, -1799.5f, 0, 0},
        {4000, 200, -1800.9f, 0, -1800, 0, 1},
        {4000, 200, 1799.9f, 0, 1799.9f, 0, 0},
        {4000, 200, 0, 1800.0f, 0, 1800, 2},
        {4000, 200, 0, -2500, 0, -1800, 2},
        {4000, 200, 5000, -5000, 1800, -1800, 3},
        {4000, 400, 1700, 0, 1600, 0, 1},  // twice the radius of a knocked-out fighter
        {2001, 0, 1000.9f, 0, 1000, 0, 1}, // (int)(1000.5 - 0) = 1000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " w" << c.width << " m" << c.margin);
        kekkaiWidth = c.width;
        pl1data.posX = c.x;
        pl1data.posY = c.y;
        EXPECT_EQ(playerAreaCheck(&pl1data, c.margin), c.result);
        EXPECT_EQ(pl1data.posX, c.wantX);
        EXPECT_EQ(pl1data.posY, c.wantY);
    }
}

TEST_F(Kekkai, SceneryClampWithObstacleGrids) {
    const struct {
        const char* name;
        int stage, margin;
        float x, y;
        float wantX, wantY;
        int result;
    } cases[] = {
        // Stage 2: the left grid's only cell is centred at (11140, 1320), half 5000.
        {"stage 2 inside the left cell", 2, 0, 6500, 0, 6140, 0, 1},
        {"stage 2 on the cell's border", 2, 0, 6140, 0, 6140, 0, 1},
        {"stage 2 clear of the cells", 2, 0, 0, 0, 0, 0, 0},
        {"stage 2 floor", 2, 100, 0, -5000, 0, -3580, 2},
        // Empty grids: only y is clamped, the margin added at both ends.
        {"stage 1 floor", 1, 200, 0, -40000, 0, -29800, 2},
        {"stage 1 ceiling", 1, 200, 0, 40000, 0, 30200, 2},
        {"stage 12 ceiling", 12, 200, 0, 4700, 0, 4600, 2},
        {"stage 0 free", 0, 200, 50000, 50000, 50000, 50000, 0},
        {"stage 11 between the cells", 11, 0, 17700, -9000, 18400, -9000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sceneryOf(c.stage);
        pl1data.posX = c.x;
        pl1data.posY = c.y;
        EXPECT_EQ(playerAreaCheck2(&pl1data, c.margin), c.result);
        EXPECT_FLOAT_EQ(pl1data.posX, c.wantX);
        EXPECT_FLOAT_EQ(pl1data.posY, c.wantY);
    }
}

TEST_F(Kekkai, GridPushDirectionsBySector) {
    // One cell centred at (0, 5000) with half size 5000 (stage 2's grid shape).
    static const uint8_t solid[1] = {1};
    const STAGE_HIT_GRID g{1, 1, 10000.0f, 5000.0f, solid};
    const float anchor[3] = {0, 0, 0};
    const struct {
        float x, y;
        float wantX, wantY;
        int result;
    } cases[] = {
        {-4000, 5000, -5000, 5000, 1},  // direction 0: out through -x
        {0, 9000, 0, 10000, 2},         // 1024: out through the top
        {4000, 5000, 5000, 5000, 1},    // 2048: out through +x
        {0, 1000, 0, 0, 2},             // 3072: out through the bottom
    };
    for (const auto& c : cases) {
        pl1data.posX = c.x;
        pl1data.posY = c.y;
        EXPECT_EQ(checkHitCircles(&pl1data, anchor, &g, 0), c.result) << c.x << "," << c.y;
        EXPECT_EQ(pl1data.posX, c.wantX);
        EXPECT_EQ(pl1data.posY, c.wantY);
    }
}

// A push out through +x skips the rest of that row: with overlapping cells the
// next cell of the row would push the fighter on again.
TEST_F(Kekkai, APushThroughPlusXEndsTheRow) {
    static const uint8_t row[4] = {1, 1, 1, 1};
    const STAGE_HIT_GRID g{2, 2, 1000.0f, 1000.0f, row};  // centres x 1000, 2000; y 1000, 2000
    const float anchor[3] = {0, 0, 0};
    pl1data.posX = 1500;
    pl1data.posY = 1000;
    EXPECT_EQ(checkHitCircles(&pl1data, anchor, &g, 0), 1);
    // Row 0: out of cell (0, 0) to x 2000; cell (0, 1), centred right there, is
    // skipped (it would push on to 3000). Row 1: the fighter is on the corner of
    // its first cell and goes out through +x again, to the same place.
    EXPECT_EQ(pl1data.posX, 2000.0f);
    EXPECT_EQ(pl1data.posY, 1000.0f);
}

// A stage number outside the tables reads stage 0's row instead of memory past
// the per-stage tables.
TEST_F(Kekkai, StageNumbersOutsideTheTablesAreBounded) {
    for (int32_t s : {16, 255, -1, 1 << 30}) {
        stageNumber = s;
        EXPECT_EQ(kekkaiStage(), 0) << s;
        pl1data.posX = 6500;
        pl1data.posY = 0;
        kekkaiUnderLimit = -99999;
        kekkaiUpperLimit = 99999;
        EXPECT_EQ(playerAreaCheck2(&pl1data, 0), 0);
        setSurfaceLine(3, 100);
        EXPECT_EQ(kekkaiAlphaColor[0][2], kekkaiColorN[0][2][2]);
    }
    stageNumber = 15;
    EXPECT_EQ(kekkaiStage(), 15);
}

// The runner tables pass -1 for "no second face": it must add nothing (a shift by
// -1 is undefined).
TEST_F(Kekkai, RunnerMaskIgnoresTheMissingFace) {
    const struct {
        int a, b;
        uint8_t mask;
    } cases[] = {{3, -1, 0x08}, {4, 3, 0x18}, {5, 1, 0x22}, {-1, -1, 0}, {1, 9, 0x02}};
    for (const auto& c : cases) {
        initKekkaiWork();
        ASSERT_EQ(setKekkaiWork(0, 0, c.a, c.b, 0), 1);
        EXPECT_EQ(kekkaiWorkRam[0].faceMask, c.mask) << c.a << " " << c.b;
        EXPECT_EQ(kekkaiWorkRam[0].head, -280.0f);
    }
}

TEST_F(Kekkai, SixtyFourRunnersAtMost) {
    for (int i = 0; i < KEKKAI_WORK_MAX; ++i) ASSERT_EQ(setKekkaiWork(i & 7, i % 6, 3, -1, 3), 1);
    EXPECT_EQ(setKekkaiWork(0, 0, 3, -1, 3), 0);
    EXPECT_EQ(runnersInUse(), KEKKAI_WORK_MAX);
    initKekkaiWork();
    EXPECT_EQ(runnersInUse(), 0);
}

TEST_F(Kekkai, ARunnerLivesNinetySevenFrames) {
    setKekkaiWork(5, 5, 3, -1, 3);
    int frames = 0;
    while (runnersInUse() > 0 && frames < 200) {
        kekkaiLineStatus = 0;
        drawKekkaiWork();
        ++frames;
        initDrawList();
    }
    EXPECT_EQ(frames, 97);
}

TEST_F(Kekkai, ARunnerDrawsTwoLinesAndVanishesWhenAFaceOfItsMaskLights) {
    setKekkaiWork(5, 1, 4, 3, 3);  // the right wall's top edge
    drawKekkaiWork();
    EXPECT_EQ(drawListCount(1), 2);
    initDrawList();
    for (int face : {4, 3}) {
        initKekkaiWork();
        setKekkaiWork(5, 1, 4, 3, 3);
        kekkaiLineStatus = 0;
        setSurfaceLine(face, 100);
        initDrawList();
        drawKekkaiWork();
        EXPECT_EQ(runnersInUse(), 0) << face;
        EXPECT_EQ(drawListCount(1), 0);
    }
    // A face outside its mask leaves it running.
    initKekkaiWork();
    setKekkaiWork(5, 1, 4, 3, 3);
    kekkaiLineStatus = 1u << 1;
    drawKekkaiWork();
    EXPECT_EQ(runnersInUse(), 1);
}

TEST_F(Kekkai, LitOutlineIsEightHalfEdgesFadingOverTheLastSixtyFrames) {
    stageNumber = 12;
    const struct {
        int timer;
        uint8_t alpha;
    } cases[] = {{99999, 255}, {61, 255}, {60, 255}, {30, 127}, {1, 4}};
    for (const auto& c : cases) {
        initDrawList();
        kekkaiLineStatus = 0;
        setSurfaceLine(3, c.timer);
        EXPECT_EQ(kekkaiLineStatus, 1u << 3);
        EXPECT_EQ(drawListCount(1), 8);
        EXPECT_EQ(kekkaiAlphaColor[0][3], c.alpha) << c.timer;
        EXPECT_EQ(kekkaiAlphaColor[1][3], c.alpha) << c.timer;
        // Colour 0 at the corners is the group's colour 2 (= colour 1).
        EXPECT_EQ(kekkaiAlphaColor[0][0], 255);
        EXPECT_EQ(kekkaiAlphaColor[0][2], 127);
    }
}

// The match process with both fighters in the middle of the arena.
class KekkaiProcess : public Kekkai {
protected:
    void start() {
        ASSERT_NE(TSCreateProcess(PROC_KEKKAI_MAIN, 0, 0, nullptr), nullptr);
        TSSortProcess();
    }
    // One frame of the barrier alone (nothing else draws); the lit faces.
    uint8_t step() {
        initDrawList();
        frame();
        return kekkaiLineStatus;
    }
};

TEST_F(KekkaiProcess, OutlinesLitAtTheStartFadeOnlyOnceTheFightRuns) {
    playFlag = -1;
    start();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(step(), 0x3a) << i;  // faces 1, 3, 4, 5
    EXPECT_EQ(kekkaiAlphaColor[0][3], 255);
    playFlag = 1;
    int lastLit = 0;
    for (int i = 1; i <= 200; ++i) {
        if (step() != 0) lastLit = i;
        if (i == 120) {
            EXPECT_EQ(kekkaiAlphaColor[0][3], 255);  // timer 61
        }
        if (i == 151) {
            EXPECT_EQ(kekkaiAlphaColor[0][3], 127);  // timer 30
        }
    }
    EXPECT_EQ(lastLit, 180);
}

TEST_F(KekkaiProcess, TheTeachingDemoKeepsTheWallsLit) {
    teachFlag = 1;
    start();
    for (int i = 0; i < 400; ++i) step();
    EXPECT_EQ(step(), 0x3a);
    EXPECT_EQ(kekkaiAlphaColor[0][3], 255);
}

TEST_F(KekkaiProcess, AFighterNearAWallLightsItStrictlyBeyondTheThreshold) {
    start();
    for (int i = 0; i < 181; ++i) step();
    ASSERT_EQ(step(), 0);
    const struct {
        float x, y;
        uint8_t faces;
    } cases[] = {
        {1461, 0, 1u << 3}, {1460, 0, 0}, {-1461, 0, 1u << 1}, {0, 1461, 1u << 4}, {0, -1461, 1u << 5},
        {1461, 1461, (1u << 3) | (1u << 4)},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 70; ++i) step();  // what an earlier case lit has faded
        pl2data.posX = c.x;
        pl2data.posY = c.y;
        EXPECT_EQ(step(), c.faces) << c.x << "," << c.y;
        pl2data.posX = -400;
        pl2data.posY = 0;
    }
}

TEST_F(KekkaiProcess, AnUntargetableFighterLightsEveryWallFullStrength) {
    start();
    for (int i = 0; i < 200; ++i) step();
    pl1data.status |= PL_ST_UNTARGET;
    EXPECT_EQ(step(), 0x3a);
    pl1data.status &= ~PL_ST_UNTARGET;
    for (int i = 1; i < 60; ++i) step();
    EXPECT_EQ(kekkaiAlphaColor[0][3], 255);  // 60 more frames at full strength
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(step(), 0);
}

TEST_F(KekkaiProcess, RunnersStartOnTheWallsFightersApproach) {
    start();
    // Frame 0: the countdowns start at 240; the first runners start after it.
    for (int i = 0; i < 240; ++i) step();
    EXPECT_EQ(runnersInUse(), 0);
    step();
    // The walls are dark by now, so all four walls' runners run.
    EXPECT_EQ(runnersInUse(), 16);
    // While time stands still no runner starts.
    initKekkaiWork();
    timeStop = 1;
    for (int i = 0; i < 300; ++i) step();
    EXPECT_EQ(runnersInUse(), 0);
}

TEST_F(KekkaiProcess, TheProcessSetsTheArenaForItsStage) {
    stageNumber = 7;
    kekkaiWidth = 50000.0f;
    kekkaiStatus = 0xff;
    start();
    step();
    EXPECT_EQ(kekkaiWidth, 4000.0f);
    EXPECT_EQ(kekkaiStatus, 0);
    EXPECT_EQ(kekkaiUpperLimit, 15000.0f);
    EXPECT_EQ(kekkaiUnderLimit, -6200.0f);
    EXPECT_EQ(kekkaiLeftLimit[0], 11500.0f);
    EXPECT_EQ(kekkaiLeftLimit[1], -6200.0f);
    EXPECT_EQ(kekkaiRightLimit[0], -10100.0f);
    EXPECT_EQ(kekkaiPoint[6][0], 2000.0f);
}

}  // namespace
}  // namespace kekkai_test
