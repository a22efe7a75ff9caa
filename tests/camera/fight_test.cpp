// The fight views: the framing distances of views 2 and 3 (with Brond's wider
// bound), view 3's eye kept inside the barrier square, the wall knock-out's
// pull-in, the orbit and the fixed view, and the attract close-ups with the
// moves that forbid them.
#include "camera_fixture.h"

namespace fight_test {

namespace {

using camtest::CameraTest;
using camtest::place;

class FightViewTest : public CameraTest {
protected:
    // The framing of the views' targets for the fighters where they stand, with
    // the look-at point already on its target.
    void frame2() {
        init2SubCam();
        sub2Sub();
        for (int k = 0; k < 3; ++k) centerPosition[k] = centerPosTarget[k];
        sub2Sub();
    }
    void frame3() {
        init3Sub0();
        sub3Sub();
        for (int k = 0; k < 3; ++k) centerPosition[k] = centerPosTarget[k];
        sub3Sub();
    }
    float eyeDistance() const { return camtest::dist3(cameraPosTarget, centerPosition); }
};

TEST_F(FightViewTest, TheFightViewsFrameBySeparationWithinTheirBounds) {
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        uint16_t fighter2;
        float view2, view3;  // view 3: the distance before its 300 extra depth
    } cases[] = {
        {"at one point", 100, 100, 100, 100, FT_FENRO, 600, 400},
        {"at one point with Brond", 100, 100, 100, 100, FT_BROND, 700, 600},
        {"5000 apart", 2500, 0, -2500, 0, FT_FENRO, 5850, 5500},
        {"800 apart", 400, 0, -400, 0, FT_FENRO, 1230, 880},
        {"far apart in height", 0, 1500, 0, -1500, FT_FENRO, 4750.0f, 4400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(&pl1data, c.x1, c.y1);
        place(&pl2data, c.x2, c.y2);
        pl2data.fighter = c.fighter2;
        frame2();
        EXPECT_NEAR(eyeDistance(), c.view2, 0.5f);
        EXPECT_LT(cameraPosTarget[2], centerPosition[2]) << "in front of the fighters";
        frame3();
        // View 3 continues the line from its far point through the fighters, then
        // stands 300 further out.
        const float u2 = (centerPosition[2] - 6400.0f) / std::hypot(centerPosition[1] - 50.0f, centerPosition[2] - 6400.0f,
                                                                    centerPosition[0]);
        EXPECT_NEAR(cameraPosTarget[2], centerPosition[2] + u2 * c.view3 - 300.0f, 0.5f);
    }
}

TEST_F(FightViewTest, TheView3EyeStaysInsideTheBarrierSquare) {
    ksSrand(7);
    const float limit = kekkaiWidth / 2.0f - 180.0f;
    for (int i = 0; i < 500; ++i) {
        place(&pl1data, float(ksRand() % 4001 - 2000), float(ksRand() % 4001 - 2000));
        place(&pl2data, float(ksRand() % 4001 - 2000), float(ksRand() % 4001 - 2000));
        frame3();
        ASSERT_LE(std::fabs(cameraPosTarget[0]), limit) << i;
        ASSERT_LE(std::fabs(cameraPosTarget[1]), limit) << i;
    }
}

TEST_F(FightViewTest, TheFightViewFollowsTheFightersFromThePlayersSide) {
    startInView(CAM_VIEW_FIGHT2, 1);
    frames(120);
    EXPECT_NEAR(centerPosition[0], 0.0f, 1.0f);
    EXPECT_NEAR(centerPosition[1], 50.0f, 1.0f);
    EXPECT_NEAR(cameraPosition[2], -1230.0f, 5.0f);
    // Both fighters fly up and to one side: the camera follows within a second.
    place(&pl1data, 1400.0f, 900.0f);
    place(&pl2data, 600.0f, 900.0f);
    frames(60);
    EXPECT_NEAR(centerPosition[0], 1000.0f, 10.0f);
    EXPECT_NEAR(centerPosition[1], 950.0f, 10.0f);
    EXPECT_LT(cameraPosition[2], -1000.0f);
    EXPECT_TRUE(camtest::projectionFinite());
}

TEST_F(FightViewTest, TheWallKnockOutPullsAFarEyeInAndTurnsToTheFallingFighter) {
    struct Case {
        float eyeZ, settled;
    } cases[] = {{-5000.0f, -3000.0f}, {-2000.0f, -2000.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eyeZ);
        TSInit();
        startInView(CAM_VIEW_FIXED, 2);
        cameraPosition[0] = cameraPosition[1] = 0.0f;
        cameraPosition[2] = c.eyeZ;
        place(&pl2data, -1900.0f, -300.0f);
        cameraTargetPlayer = &pl1data;  // the winner; its opponent hit the wall
        viewNumber = CAM_VIEW_WALL_KO;
        frames(80);
        EXPECT_NEAR(cameraPosition[2], c.settled, 1.0f);
        EXPECT_NEAR(centerPosition[0], -1900.0f, 2.0f);
        EXPECT_NEAR(centerPosition[1], -300.0f, 2.0f);
    }
}

TEST_F(FightViewTest, TheOrbitLapsTheArenaLookingAtTheFighters) {
    startInView(CAM_VIEW_ORBIT, 1);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int i = 0; i < 1639; ++i) {
        frame();
        minX = std::fmin(minX, cameraPosition[0]), maxX = std::fmax(maxX, cameraPosition[0]);
        minZ = std::fmin(minZ, cameraPosition[2]), maxZ = std::fmax(maxZ, cameraPosition[2]);
    }
    EXPECT_NEAR(maxX, 3000.0f, 10.0f);
    EXPECT_NEAR(minX, -3000.0f, 10.0f);
    EXPECT_NEAR(maxZ, 2000.0f, 10.0f);
    EXPECT_NEAR(minZ, -2000.0f, 10.0f);
    EXPECT_EQ(count, 1640 * 10);
    EXPECT_NEAR(_dop[0] * (0.0f - _cop[0]) + _dop[2] * (0.0f - _cop[2]),
                std::hypot(_cop[0], _cop[2]), 1.0f) << "looking at the fighters' midpoint";
}

TEST_F(FightViewTest, TheFixedViewStandsInFrontOfTheArena) {
    startInView(CAM_VIEW_FIXED, 3);
    EXPECT_EQ(_cop[2], -6400.0f);
    EXPECT_EQ(_dop[2], 1.0f);
}

TEST_F(FightViewTest, TheFreeFollowFramesFromTheFartherFighter) {
    startInView(CAM_VIEW_FREE, 200);
    EXPECT_NEAR(centerPosition[0], 0.0f, 1.0f);
    EXPECT_LT(cameraPosition[2], -1000.0f);
    EXPECT_TRUE(camtest::projectionFinite());
}

// ---- the attract close-up ---------------------------------------------------------------

TEST_F(FightViewTest, InDemoPlayTheFightViewCutsToACloseUpFromItsFrame241On) {
    gameFlag = 1;
    startInView(CAM_VIEW_FIGHT2, 0);
    const int frames = framesUntil([] { return viewNumber == CAM_VIEW_CLOSEUP; }, 400);
    EXPECT_EQ(frames, 242);  // the process's first frame, then 241 frames of the view
    EXPECT_TRUE(cameraTargetPlayer == &pl1data || cameraTargetPlayer == &pl2data);
}

TEST_F(FightViewTest, AGameWithPlayersHasNoCloseUps) {
    startInView(CAM_VIEW_FIGHT3, 600);
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT3);
}

TEST_F(FightViewTest, AMoveThatForbidsTheCloseUpHoldsItOff) {
    gameFlag = 1;
    fa2data[7].status = FA_ST_USED;
    fa2data[7].move = 59;  // a row marked 0
    startInView(CAM_VIEW_FIGHT2, 400);
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    fa2data[7].move = 58;  // allowed
    frames(2);
    EXPECT_EQ(viewNumber, CAM_VIEW_CLOSEUP);
}

TEST_F(FightViewTest, TheMovesThatForbidTheCloseUp) {
    const int forbidden[] = {1, 2, 3, 5, 18, 23, 24, 25, 33, 35, 38, 59, 60, 61, 62, 63, 64, 68, 74, 76, 77,
                             78, 79, 86, 87, 88, 95, 96, 97, 104, 118, 119, 124, 125, 126, 127, 138, 139, 143};
    int zeros = 0;
    for (uint8_t b : view37CheckTable) zeros += b == 0;
    EXPECT_EQ(zeros, 37 + 5);
    for (int row : forbidden) EXPECT_EQ(view37CheckTable[row], 0) << row;
    EXPECT_EQ(checkDemoFA(), 0);
    struct Case {
        FA_DATA* slot;
        uint16_t move;
        uint32_t status;
        int result;
    } cases[] = {
        {&fa1data[0], 5, FA_ST_USED, 1}, {&fa2data[19], 138, FA_ST_USED, 1}, {&fa1data[3], 0, FA_ST_USED, 0},
        {&fa1data[3], 5, 0, 0},  // a free slot does not count
        {&fa2data[2], 500, FA_ST_USED, 1},  // a row beyond the table forbids it
    };
    for (const Case& c : cases) {
        *c.slot = FA_DATA{};
        c.slot->move = c.move;
        c.slot->status = c.status;
        EXPECT_EQ(checkDemoFA(), c.result) << c.move;
        *c.slot = FA_DATA{};
    }
}

TEST_F(FightViewTest, ACloseUpLasts181Or421FramesAndLirelGetsTheFirstKind) {
    struct Case {
        uint16_t fighter;
        uint32_t seed;
    } cases[] = {{FT_RAVO, 1}, {FT_RAVO, 2}, {FT_RAVO, 3}, {FT_RAVO, 4}, {FT_LIREL, 1}, {FT_LIREL, 2}, {FT_LIREL, 3}};
    bool sawKind[2] = {false, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        TSInit();
        pl1data.fighter = c.fighter;
        cameraTargetPlayer = &pl1data;
        startInView(CAM_VIEW_FIGHT2, 3);
        ksSrand(c.seed);
        viewNumber = CAM_VIEW_CLOSEUP;
        frame();  // the fight view sees the request; the close-up's first frame
        ASSERT_EQ(viewNumber, CAM_VIEW_CLOSEUP);
        const int kind = cameraDemoType;
        sawKind[kind] = true;
        if (c.fighter == FT_LIREL) {
            EXPECT_EQ(kind, 0);
        }
        const int more = framesUntil([] { return viewNumber != CAM_VIEW_CLOSEUP; }, 600);
        EXPECT_EQ(1 + more, kind == 0 ? 181 + 1 : 421 + 1) << "kind " << kind;
        EXPECT_EQ(viewNumber, stgViewNum);
        EXPECT_EQ(cameraChangeFlag, 1);
    }
    EXPECT_TRUE(sawKind[0] && sawKind[1]);
}

TEST_F(FightViewTest, TheSecondCloseUpKindWatchesFromBehindEachFighterInTurn) {
    // Find a seed that draws the second kind.
    uint32_t seed = 1;
    for (;; ++seed) {
        ksSrand(seed);
        if ((ksRand() >> 14) & 1) break;
    }
    startInView(CAM_VIEW_FIGHT2, 3);
    cameraTargetPlayer = &pl1data;
    ksSrand(seed);
    viewNumber = CAM_VIEW_CLOSEUP;
    frame();
    ASSERT_EQ(cameraDemoType, 1);
    // Frame 0 aims behind player 1 (at x +400), then player 2 until frame 180.
    EXPECT_GT(cameraPosTarget[0], 400.0f);
    frames(100);
    EXPECT_LT(cameraPosTarget[0], -400.0f);
    EXPECT_NEAR(cameraPosTarget[2], -600.0f, 1e-3f);
    frames(100);  // past 180: player 1 again
    EXPECT_GT(cameraPosTarget[0], 400.0f);
}

}  // namespace

}  // namespace fight_test
