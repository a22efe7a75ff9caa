// The camera process: its start view, the round-start fly-in and cube build
// with startCameraFlag, the hand-over rules (the wall knock-out kept against a
// fight view, cut or glide into the next view) and the view numbers it refuses.
#include <iterator>
#include <string>

#include "camera_fixture.h"
#include "game/demo.h"
#include "program/mainx.h"
#include "stage/cameraStart.h"
#include "stage/cameraWork.h"
#include "state/world.h"

namespace process_test {

namespace {

using camtest::CameraTest;
using camtest::dist3;
using camtest::finite3;
using camtest::place;

TEST_F(CameraTest, AMatchOpensWithTheFlyInOfExactly92Frames) {
    startCamera();
    frame();
    EXPECT_EQ(viewNumber, CAM_VIEW_FLYIN);
    EXPECT_EQ(startCameraFlag, 1);
    EXPECT_EQ(stgViewNum, CAM_VIEW_FIGHT2);  // stage 0 fights in view 2
    // The eye stands at the fight view's start, in front of the arena.
    EXPECT_NEAR(cameraPosition[2], -1229.99f, 0.01f);
    // 92 frames placed by the fly-in (t = 180 to 16560); the flag falls as the
    // camera's next frame begins and the fight view takes over in that frame.
    frames(91);
    EXPECT_EQ(startCameraFlag, 1);
    EXPECT_EQ(viewNumber, CAM_VIEW_FLYIN);
    // The last look offset is straight ahead along the arena's centre line.
    EXPECT_NEAR(centerPosition[0] - cameraPosition[0], 0.0f, 0.5f);
    EXPECT_NEAR(centerPosition[2] - cameraPosition[2], 1229.0f, 1.5f);  // the integer spline's 1228
    frame();
    EXPECT_EQ(startCameraFlag, 0);
    EXPECT_EQ(viewNumber, stgViewNum);
    EXPECT_EQ(cameraChangeFlag, 1);
}

TEST_F(CameraTest, TheFlyInFirstLooksAwayFromTheArenaThenRoundItsLeft) {
    startCamera();
    frame();  // t = 180
    EXPECT_LT(centerPosition[2], cameraPosition[2] - 1000.0f) << "looking away, behind the eye";
    frames(21);  // t = 22 x 180 = 3960: near the offset (-350, 0, -500) of t = 4096
    EXPECT_NEAR(centerPosition[0] - cameraPosition[0], -327.0f, 1.0f);
    EXPECT_NEAR(centerPosition[2] - cameraPosition[2], -533.0f, 1.0f);
}

TEST_F(CameraTest, AStageOfViewType3StartsTheFlyInNearer) {
    stageNumber = 2;  // a view-3 stage
    startCamera();
    frames(92);
    EXPECT_EQ(cameraPosition[2], -1180.0f);
    EXPECT_EQ(demoCamData.point[7][2], 1180);
    EXPECT_EQ(demoCamData.point[3][2], 1180);
    frame();
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT3);
}

TEST_F(CameraTest, RequestsDuringTheFlyInAreOverwritten) {
    startCamera();
    frames(10);
    viewNumber = CAM_VIEW_ORBIT;
    frames(5);
    EXPECT_EQ(startCameraFlag, 1) << "the fly-in goes on";
    viewNumber = CAM_VIEW_WIN;
    cameraTargetPlayer = &pl2data;
    frames(80);
    EXPECT_EQ(startCameraFlag, 0);
    EXPECT_EQ(viewNumber, stgViewNum);
}

TEST_F(CameraTest, TheFirstMatchOpensWithTheCubeBuildRoundTheHumansFighter) {
    struct Case {
        const char* name;
        uint8_t cpu1, cpu2;
        uint16_t fighter1, fighter2;
        PL_DATA* featured;
        int frames;
        float firstX;  // x of the flight's first point: side 1 flies mirrored
    } cases[] = {
        {"human player 1 (Ravo)", 0, 1, FT_RAVO, FT_FENRO, &pl1data, 270, -440.0f},
        {"human player 2 (Lirel)", 1, 0, FT_RAVO, FT_LIREL, &pl2data, 290, 880.0f},
        {"human player 1 (Nessa)", 0, 1, FT_NESSA, FT_BROND, &pl1data, 290, -440.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSInit();
        pl1data.controller = c.cpu1;
        pl2data.controller = c.cpu2;
        pl1data.fighter = c.fighter1;
        pl2data.fighter = c.fighter2;
        cubeGrow = 1;
        viewNumber = 0;
        startCamera();
        frame();
        EXPECT_EQ(viewNumber, CAM_VIEW_CUBE_BUILD);
        EXPECT_EQ(cameraTargetPlayer, c.featured);
        EXPECT_EQ(startCameraFlag, 1);
        EXPECT_EQ(demoCameraDataP[c.featured->side]->step[0].point[0], c.firstX);
        frames(c.frames - 1);
        EXPECT_EQ(startCameraFlag, 1) << "the build's last frame";
        EXPECT_EQ(viewNumber, CAM_VIEW_CUBE_BUILD);
        frame();
        EXPECT_EQ(startCameraFlag, 0);
        EXPECT_EQ(cubeGrow, 0) << "the camera ends the build";
        EXPECT_EQ(viewNumber, stgViewNum);
        EXPECT_EQ(cameraReturnFlag, 0) << "the fight view glides in";
    }
}

TEST_F(CameraTest, TheCubeBuildFliesRoundBehindTheFightersAndBackToTheFront) {
    cubeGrow = 1;
    kekkaiAppearFlag = 0;
    startCamera();
    frames(90);
    kekkaiAppearFlag = 2;  // the cube grows
    float farthestZ = -1e9f;
    for (int i = 90; i < 270; ++i) {
        frame();
        ASSERT_TRUE(finite3(cameraPosition)) << "frame " << i;
        farthestZ = std::fmax(farthestZ, cameraPosition[2]);
    }
    EXPECT_GT(farthestZ, 700.0f) << "round behind the fighters";
    EXPECT_NEAR(cameraPosition[2], -1230.0f, 30.0f) << "settled in front";
    EXPECT_LT(std::fabs(cameraPosition[0]), 400.0f);
    EXPECT_EQ(demoCameraData1P.step[6].point[2], -1230.0f);
}

TEST_F(CameraTest, TheSettleStepHasNoSpeedAndStillConverges) {
    // The settle step's speed is 0: no frame counter is computed for it (it would
    // divide by zero); the eye closes in on its point, x more slowly on side 0.
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        fov = 63.0f;
        initCameraWork();
        kekkaiAppearFlag = 2;
        PL_DATA* pl = side ? &pl2data : &pl1data;
        CUBE_CAMERA_STEP* steps = demoCameraDataP[side]->step;
        KEKKAI_DEMO_WORK w{pl, {0, 0, 0}, &steps[5], &steps[7], 0, 0.0f};
        cameraPosition[0] = 900.0f, cameraPosition[1] = 300.0f, cameraPosition[2] = 600.0f;
        kekkaiDemoView(&w);  // the last flight's counter runs out: on to the settle step
        ASSERT_EQ(w.step, &steps[6]);
        EXPECT_EQ(w.counter, 0);
        for (int i = 0; i < 600; ++i) kekkaiDemoView(&w);
        EXPECT_NEAR(cameraPosition[0], steps[6].point[0], 5.0f);
        EXPECT_NEAR(cameraPosition[1], 0.0f, 1.0f);
        EXPECT_NEAR(cameraPosition[2], steps[6].point[2], 5.0f);
        EXPECT_TRUE(camtest::projectionFinite());
    }
}

// The cube build's close-up of each fighter: the head part, the eye it opens
// with and the eye it glides to (in the head's frame), and the build's length.
TEST(CubeBuildTables, EveryFightersCloseUpAndBuildLength) {
    const struct {
        int fighter;
        float eye[3], eye2[3];
        int32_t frames;
    } rows[] = {
        {FT_RAVO, {50, -10, 0}, {10, 0, 10}, 270},   {FT_SOLEN, {40, -20, 0}, {15, 0, 0}, 280},
        {FT_DORAK, {50, 0, 0}, {10, 0, 10}, 270},    {FT_TAMURON, {50, 0, 0}, {15, 0, 0}, 270},
        {FT_VORLASH, {50, 0, 0}, {-5, 0, 20}, 280},  {FT_LIREL, {50, -10, 0}, {12, -8, 0}, 290},
        {FT_ONDREI, {45, 0, 0}, {6, 8, 10}, 280},    {FT_ZHAL, {40, 15, 0}, {5, 5, 10}, 270},
        {FT_BROND, {50, 0, 0}, {15, 0, 0}, 280},     {FT_IKARUMI, {40, 15, 0}, {10, -2, 8}, 280},
        {FT_NESSA, {30, 20, 0}, {10, 5, 0}, 290},    {FT_FENRO, {30, -15, 0}, {15, 0, 0}, 290},
        {FT_YLVANE, {50, 0, 0}, {10, 0, 0}, 280},
    };
    ASSERT_EQ(std::size(rows), size_t(FIGHTER_NUM));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.fighter);
        const DEMO_POSE& p = demoData[r.fighter];
        EXPECT_EQ(p.part, 4) << "the head";
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(p.eye[k], r.eye[k]) << "opening eye, axis " << k;
            EXPECT_EQ(p.eye2[k], r.eye2[k]) << "glided-to eye, axis " << k;
        }
        EXPECT_EQ(kekkaiBuildTimer[r.fighter], r.frames);
    }
}

TEST_F(CameraTest, TheCubeBuildHoldsItsCloseUpUntilTheCubeGrows) {
    // Before the last appearance stage the eye glides to the second close-up
    // offset and looks at the fighter; with the cube moving it follows the cube.
    cubeGrow = 1;
    kekkaiAppearFlag = 0;
    place(&pl1data, 300.0f, 100.0f);
    startCamera();
    frames(100);
    EXPECT_EQ(viewNumber, CAM_VIEW_CUBE_BUILD);
    EXPECT_NEAR(centerPosition[0], 300.0f, 1.0f);
    EXPECT_NEAR(centerPosition[1], 100.0f, 1.0f);
    cubeMoveFlag = 1;
    kekkaiPosition[0] = -200.0f;
    kekkaiPosition[1] = 40.0f;
    frames(120);
    EXPECT_NEAR(centerPosition[0], -200.0f, 1.0f);
    EXPECT_NEAR(centerPosition[1], 40.0f, 1.0f);
}

TEST_F(CameraTest, AttractDemosKeepTheirViewAndTheTeachingDemoTakesItsOwn) {
    startInView(CAM_VIEW_ORBIT, 3);
    EXPECT_EQ(viewNumber, CAM_VIEW_ORBIT);
    EXPECT_EQ(startCameraFlag, 0);
    TSInit();
    attractDemoFlag = 0;
    teachFlag = 1;
    cubeGrow = 1;
    startCamera();
    frames(3);
    EXPECT_EQ(viewNumber, CAM_VIEW_TEACH);
}

// Which of the match flow's camera routines ran, in order.
std::string ranRoutines;
void spyAttract1() { ranRoutines += "attract1 "; }
void spyAttract2() { ranRoutines += "attract2 "; }
void spyInitTeach() { ranRoutines += "initTeach "; }
void spyTeach() { ranRoutines += "teach "; }

// The opening fights' and the teaching demo's rows run the attract screens' own
// routines, which the match flow hands down; the empty row 34 keeps routines
// that do nothing.
TEST(CameraRows, TheAttractRowsRunTheAttractScreensRoutines) {
    EXPECT_EQ(cameraRoutines[CAM_VIEW_OPENING1].init, &init32Sub);
    EXPECT_EQ(cameraRoutines[CAM_VIEW_OPENING1 + 1].init, &init32Sub);
    EXPECT_EQ(cameraRoutines[CAM_VIEW_EMPTY].view, &view32Sub);
    ranRoutines.clear();
    worldSetMatchHooks({nullptr, nullptr, spyAttract1, spyAttract2, spyInitTeach, spyTeach});
    cameraRoutines[CAM_VIEW_OPENING1].view();
    cameraRoutines[CAM_VIEW_OPENING1 + 1].view();
    cameraRoutines[CAM_VIEW_TEACH].init();
    cameraRoutines[CAM_VIEW_TEACH].reinit();
    cameraRoutines[CAM_VIEW_TEACH].view();
    ksInstallServices();
    EXPECT_EQ(ranRoutines, "attract1 attract2 initTeach initTeach teach ");
}

TEST_F(CameraTest, TheWallKnockOutIsNotReplacedByAFightView) {
    startInView(CAM_VIEW_FIGHT2, 2);
    cameraTargetPlayer = &pl1data;
    viewNumber = CAM_VIEW_WALL_KO;
    frames(2);
    ASSERT_EQ(viewNumber, CAM_VIEW_WALL_KO);
    for (int32_t fight : {CAM_VIEW_FIGHT2, CAM_VIEW_FIGHT3}) {
        viewNumber = fight;
        frame();
        EXPECT_EQ(viewNumber, CAM_VIEW_WALL_KO) << fight;
        EXPECT_EQ(cameraChangeFlag, 0);
    }
    viewNumber = CAM_VIEW_WIN;
    frame();
    EXPECT_EQ(viewNumber, CAM_VIEW_WIN);
    EXPECT_EQ(cameraChangeFlag, 0) << "no change mark when leaving view 9";
}

TEST_F(CameraTest, AfterAShotTheNextViewCutsAfterAThrowItGlides) {
    struct Case {
        int32_t shot;
        bool cut;
    } cases[] = {{CAM_VIEW_WIN, true}, {CAM_VIEW_LOSE, true}, {27, false}, {13, false}, {CAM_VIEW_ORBIT, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        TSInit();
        place(&pl1data, 400.0f, 0.0f);
        place(&pl2data, -400.0f, 0.0f);
        startInView(CAM_VIEW_FIGHT2, 60);
        cameraTargetPlayer = &pl1data;
        viewNumber = c.shot;
        frames(3);
        // The fighters jump far away; the fight view then takes the eye over.
        place(&pl1data, 1800.0f, 1500.0f);
        place(&pl2data, 1400.0f, 1500.0f);
        const float before[3] = {centerPosition[0], centerPosition[1], centerPosition[2]};
        viewNumber = CAM_VIEW_FIGHT2;
        frame();
        ASSERT_EQ(viewNumber, CAM_VIEW_FIGHT2);
        const float jump = dist3(before, centerPosition);
        if (c.cut)
            EXPECT_GT(jump, 1500.0f) << "the look-at point cuts to the fighters";
        else
            EXPECT_LT(jump, 500.0f) << "the look-at point glides";
    }
}

TEST_F(CameraTest, ViewNumbersOutsideTheTableAndTheEmptyRowReadAsTheFightView) {
    startInView(CAM_VIEW_FIGHT2, 5);
    for (int32_t bad : {int32_t(CAMERA_VIEW_NUM), int32_t(-1), int32_t(1000), int32_t(CAM_VIEW_EMPTY)}) {
        SCOPED_TRACE(bad);
        viewNumber = CAM_VIEW_ORBIT;
        frames(2);
        ASSERT_EQ(viewNumber, CAM_VIEW_ORBIT);
        viewNumber = bad;
        const uint32_t before = tsSysTime;
        frames(3);  // returns: the camera waits for its frames
        EXPECT_EQ(tsSysTime, before + 3);
        EXPECT_EQ(viewNumber, stgViewNum);
    }
}

TEST_F(CameraTest, AStartViewOutsideTheTableIsTheFightView) {
    startInView(77, 3);
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    TSInit();
    startInView(CAM_VIEW_EMPTY, 3);
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
}

TEST_F(CameraTest, TheLateRowsKeepTheFightSideInTheirFirstFrames) {
    startInView(CAM_VIEW_FIGHT2, 30);
    // The one-fighter shots, the first opening fight (before its script starts)
    // and the teaching demo; view 33 has its own tests (opening2_test.cpp).
    for (int32_t view : {8, 32, 35, 39}) {
        SCOPED_TRACE(view);
        cameraTargetPlayer = &pl2data;
        viewNumber = view;
        frames(20);
        EXPECT_EQ(viewNumber, view);
        EXPECT_EQ(cameraPosTarget[2] < -600.0f, true) << "the eye keeps the fight view's side";
    }
}

TEST_F(CameraTest, TheTalkShotStandInHandsBackOnceNoStorySceneRuns) {
    storyDemoTime = 1;
    startInView(CAM_VIEW_FIGHT2, 5);
    viewNumber = CAM_VIEW_TALK;
    frames(40);
    EXPECT_EQ(viewNumber, CAM_VIEW_TALK);
    viewNumber = CAM_VIEW_ORBIT;  // ignored while the talk runs
    frames(2);
    storyDemoTime = 0;
    frames(2);
    EXPECT_EQ(viewNumber, stgViewNum);
}

TEST_F(CameraTest, TheChangeFlagMarksTheFirstFrameOfANewView) {
    startInView(CAM_VIEW_FIGHT2, 5);
    EXPECT_EQ(cameraChangeFlag, 0);
    viewNumber = CAM_VIEW_ORBIT;
    frame();
    EXPECT_EQ(cameraChangeFlag, 1);
    frame();
    EXPECT_EQ(cameraChangeFlag, 0);
    EXPECT_EQ(viewNumOld, CAM_VIEW_ORBIT);
}

}  // namespace

}  // namespace process_test
