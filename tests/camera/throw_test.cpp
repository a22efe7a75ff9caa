// The throw and special-move views, each run on its own in a process of the
// test's (entry, then the view routine until it returns): Brond's widening, view
// 16's side and above placements and its phases, view 19's dolly and phases, view
// 30's four phases and its hand-over, view 23's seven cuts, view 22's end when
// the throw connects.
#include "camera_fixture.h"
#include "player/anim/mtctrl.h"
#include "player/moveRows.h"
#include "stage/cameraThrow.h"
#include "state/actions/vorlashActions.h"

namespace throw_test {

namespace {

using camtest::CameraTest;
using camtest::place;

class ThrowViewTest : public CameraTest {
protected:
    // Runs row `view`'s entry and view routine in a process of its own from the
    // next frame, with `thrower` featured; `ended` once the routine returned.
    void run(int32_t view, PL_DATA* thrower = &pl1data) {
        cameraTargetPlayer = thrower;
        view_ = view;
        ended_ = false;
        fov = 63.0f;
        initCameraWork();
        stgViewNum = CAM_VIEW_FIGHT2;
        ASSERT_NE(TSCreateProcess2(PROC_CAMERA_MAIN, entry, 4096, 0, nullptr), nullptr);
        TSSortProcess();
    }
    static bool ended() { return ended_; }

private:
    static void entry(void*) {
        TS_EVENT ev{};
        TSGetEvent(&ev);
        TSThrowMyEvent();
        TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
        viewNumber = viewNumOld = view_;
        cameraRoutines[view_].init();
        cameraRoutines[view_].view();
        ended_ = true;
    }
    static inline int32_t view_ = 0;
    static inline bool ended_ = false;
};

// ---- Brond -------------------------------------------------------------------------------

TEST_F(ThrowViewTest, ABrondMatchWidensTheThrowViews) {
    struct Case {
        int32_t view;
        float depth;  // how far before the fight plane the eye (target) stands
        float brond;  // the factor in a match with Brond
    };
    const Case cases[] = {{11, 384, 1.2f}, {12, 384, 1.2f}, {14, 512, 1.2f},
                          {15, 320, 1.2f}, {20, 480, 1.5f}, {21, 480, 1.2f}};
    for (const Case& c : cases) {
        for (uint16_t opponent : {FT_FENRO, FT_BROND}) {
            SCOPED_TRACE(testing::Message() << "view " << c.view << " opponent " << opponent);
            SetUp();
            pl2data.fighter = opponent;
            pl1data.action = VORLASH_BUTCHER_CLIMB;  // view 14 frames the move itself
            run(c.view);
            frames(2);
            const float want = c.depth * (opponent == FT_BROND ? c.brond : 1.0f);
            EXPECT_NEAR(-cameraPosTarget[2], want, 0.01f);
            TSInit();
        }
    }
}

// ---- view 16 -----------------------------------------------------------------------------

TEST_F(ThrowViewTest, View16PlacesTheEyeBeyondAnOpponentAtTheSideAndBehindAThrowerBelow) {
    struct Case {
        const char* where;
        float ox, oy;      // the opponent, the thrower at the origin
        float ex, ey, ez;  // the eye target
    };
    const float r = 640.0f * 0.70710678f;
    const Case cases[] = {
        {"right", 400, 0, 848, 0, -448},
        {"left", -400, 0, -848, 0, -448},
        {"above", 0, 400, -r, -r, -320},  // heading 1024 + 512: behind and below the thrower
        {"below", 0, -400, 0, -848, -448},  // view 16 counts straight below as the side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SetUp();
        place(&pl1data, 0, 0);
        place(&pl2data, c.ox, c.oy);
        run(16);
        frame();
        // (Headings are whole 4096ths, truncated: within a unit.)
        EXPECT_NEAR(cameraPosTarget[0], c.ex, 1.0f);
        EXPECT_NEAR(cameraPosTarget[1], c.ey, 1.0f);
        EXPECT_NEAR(cameraPosTarget[2], c.ez, 0.05f);
        EXPECT_NEAR(centerPosTarget[0], c.ox / 2.0f, 0.01f) << "the midpoint";
        TSInit();
    }
}

TEST_F(ThrowViewTest, View16ClosesInThreeFramesAfterTheOpponentIsHit) {
    place(&pl1data, 0, 0);
    place(&pl2data, 400, 0);
    run(16);
    frames(5);
    EXPECT_NEAR(cameraPosTarget[2], -448.0f, 0.01f);
    pl2data.status |= PL_ST_HIT;
    frame();  // the first of three frames as it was
    pl2data.status &= ~PL_ST_HIT;
    frames(2);
    EXPECT_NEAR(cameraPosTarget[2], -448.0f, 0.01f) << "three frames as it was";
    frame();
    EXPECT_NEAR(cameraPosTarget[2], -256.0f, 0.01f) << "then nearer";
}

// ---- view 19 -----------------------------------------------------------------------------

TEST_F(ThrowViewTest, View19DolliesThirtyAFrameToWithin1000ThenFollowsTheMovesObject) {
    pl1data.fighter = FT_YLVANE;
    place(&pl1data, 0, 0);
    place(&pl2data, 400, 0);  // to the side
    FA_DATA& burner = fa1data[3];
    burner.status = FA_ST_USED;
    burner.move = MV_ATOMIC_BURNER;
    burner.posX = 100.0f, burner.posY = 300.0f, burner.posZ = 0.0f;
    const float eye0[3] = {0.0f, 0.0f, -3000.0f}, look0[3] = {0.0f, 0.0f, 0.0f};
    for (int k = 0; k < 3; ++k) cameraPosition[k] = eye0[k], centerPosition[k] = look0[k];
    run(19);
    int dolly = 0;
    float last = cameraPosition[2];
    for (int i = 0; i < 200; ++i) {
        frame();
        if (std::fabs(cameraPosition[2] - last - 30.0f) > 0.01f) break;
        EXPECT_EQ(cameraPosition[0], 0.0f);
        EXPECT_EQ(centerPosition[2], 0.0f) << "the look-at point waits";
        last = cameraPosition[2];
        ++dolly;
    }
    EXPECT_EQ(dolly, 67) << "from 3000 to 990";
    EXPECT_NEAR(last, -990.0f, 0.01f);
    // Phase 1: looking at the move's object, the eye beside the thrower on the
    // line from the object to the opponent.
    EXPECT_NEAR(centerPosTarget[0], 100.0f, 0.01f);
    EXPECT_NEAR(centerPosTarget[1], 300.0f, 0.01f);
    EXPECT_NEAR(cameraPosTarget[2], -320.0f, 0.01f);
    cameraControlFlag = 1;
    frame();
    EXPECT_EQ(cameraControlFlag, 0) << "the signal is consumed";
    frame();
    EXPECT_NEAR(centerPosTarget[0], 200.0f, 0.01f) << "phase 2: the midpoint";
    EXPECT_NEAR(cameraPosTarget[0], 1040.0f, 0.05f) << "beyond the opponent";
    EXPECT_NEAR(cameraPosTarget[2], -800.0f, 0.01f);
}

TEST_F(ThrowViewTest, View19WithoutItsObjectFollowsTheThrower) {
    place(&pl1data, 300, -200);
    place(&pl2data, -400, 0);
    cameraPosition[2] = -500.0f;  // already near: no dolly
    run(19);
    frames(2);
    EXPECT_NEAR(centerPosTarget[0], 300.0f, 0.01f);
    EXPECT_NEAR(centerPosTarget[1], -200.0f, 0.01f);
    EXPECT_TRUE(camtest::projectionFinite());
}

// ---- view 30 -----------------------------------------------------------------------------

TEST_F(ThrowViewTest, View30StepsThroughFourSignalsThenHandsBackToTheFightView) {
    pl1data.fighter = FT_VORLASH;
    place(&pl1data, 1500, 800);  // quadrant 0: the eye on the far side in x
    place(&pl2data, 0, 0);
    run(30);
    frames(3);
    EXPECT_NEAR(cameraPosTarget[0], -1700.0f, 0.01f);
    EXPECT_NEAR(cameraPosTarget[2], -350.0f, 0.01f);
    EXPECT_LE(std::fabs(cameraPosTarget[1] - 800.0f), 350.01f);
    cameraControlFlag = 1;  // phase 1: the eye jumps, looking at the thrower
    frames(2);
    EXPECT_EQ(cameraControlFlag, 0);
    EXPECT_NEAR(cameraPosition[0], -1700.0f, 0.01f);
    EXPECT_NEAR(centerPosition[0], 1500.0f, 0.01f);
    cameraControlFlag = 1;  // phase 2
    frames(2);
    cameraControlFlag = 1;  // phase 3: beyond the barrier on the other side in y
    frames(2);
    EXPECT_NEAR(cameraPosition[1], -2100.0f, 0.01f);
    EXPECT_FALSE(ended());
    cameraControlFlag = 1;
    frame();
    EXPECT_TRUE(ended());
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    EXPECT_EQ(cameraChangeFlag, 1);
}

TEST_F(ThrowViewTest, View30ReplacesAViewAskedForMeanwhile) {
    place(&pl1data, -1500, -800);
    run(30);
    frames(4);
    cameraTargetPlayer = &pl2data;
    viewNumber = CAM_VIEW_WALL_KO;  // a deciding knock-out against the wall
    frame();
    EXPECT_TRUE(ended());
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
}

// ---- views 22 and 23 ---------------------------------------------------------------------

TEST_F(ThrowViewTest, View22EndsWhenTheThrowConnectsNotOnTheGrabsConnection) {
    pl1data.fighter = FT_ZHAL;
    pl1data.status |= PL_ST_CONNECTED;  // left by the grab
    run(22);
    frames(10);
    EXPECT_FALSE(ended());
    pl1data.status &= ~PL_ST_CONNECTED;  // the throw begins
    frames(5);
    EXPECT_FALSE(ended());
    pl1data.status |= PL_ST_CONNECTED;  // its blow lands
    frame();
    EXPECT_TRUE(ended());
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
}

class View23Test : public ThrowViewTest {
protected:
    void SetUp() override {
        ThrowViewTest::SetUp();
        animReset();
        pl1data.fighter = FT_ZHAL;
        pl1data.motion = &mt1data;
        mt1data.objectNum = 18;
        mt1data.firstKey = mt1data.nowKey = keys;
        place(&pl1data, 400, 0);
        place(&pl2data, -400, 0);
        partAt(0.0f);
    }
    void TearDown() override {
        pl1data.motion = nullptr;
        animReset();
        ThrowViewTest::TearDown();
    }
    // Part 1 of the thrower unturned at its position, z as given.
    void partAt(float z) {
        float* m = mt1data.matrix[VIEW23_PART];
        for (int k = 0; k < 16; ++k) m[k] = (k % 5 == 0) ? 1.0f : 0.0f;
        m[12] = 400.0f, m[13] = 100.0f, m[14] = z;
    }
    void key(int k) { mt1data.nowKey = &keys[k]; }
    MOT_ANIM keys[60] = {};
};

TEST_F(View23Test, SevenCutsOnTheThrowersKeysTheLastInFrontOfTheFightPlane) {
    run(23);
    frames(2);
    key(5);  // not a cut
    frame();
    EXPECT_GT(std::fabs(cameraPosition[0] - 430.0f), 1.0f) << "no cut";
    int cut = 0;
    for (int k : {1, 13, 21, 29, 36, 44}) {
        SCOPED_TRACE(k);
        if (k == 36) partAt(200.0f);  // the body behind the fight plane from the fifth cut on
        key(k);
        frame();
        EXPECT_NEAR(cameraPosition[0], 400.0f + view23CameraPosOffset[cut][0], 0.01f);
        EXPECT_NEAR(cameraPosition[1], 100.0f + view23CameraPosOffset[cut][1], 0.01f);
        EXPECT_EQ(camtest::dist3(cameraPosition, cameraPosTarget), 0.0f) << "a cut";
        frame();  // the key stays: no new cut
        ++cut;
    }
    EXPECT_FALSE(ended());
    EXPECT_NEAR(cameraPosition[2], 200.0f, 0.01f) << "the sixth cut's eye behind the plane";
    key(49);
    frame();
    EXPECT_TRUE(ended());
    EXPECT_NEAR(cameraPosition[0], 430.0f, 0.01f);
    EXPECT_NEAR(cameraPosition[2], -200.0f, 0.01f) << "the seventh cut comes to the front";
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    EXPECT_NEAR(centerPosition[0], 0.0f, 0.01f) << "looking at the midpoint";
}

TEST_F(View23Test, ASeventhCutFromInFrontKeepsItsSide) {
    partAt(-150.0f);
    run(23);
    frame();
    for (int k : {1, 13, 21, 29, 36, 44, 49}) {
        key(k);
        frame();
    }
    EXPECT_TRUE(ended());
    EXPECT_NEAR(cameraPosition[2], -150.0f, 0.01f);
}

TEST_F(View23Test, AViewAskedForEndsItWithoutTheFightView) {
    run(23);
    frames(3);
    viewNumber = 5;
    frame();
    EXPECT_TRUE(ended());
    EXPECT_EQ(viewNumber, 5);
}

// ---- the rest ----------------------------------------------------------------------------

TEST_F(ThrowViewTest, View21HoldsItsEyeAfterTheSignal) {
    // A seed whose second draw (after the heading's) picks variant 0, the eye
    // beside the thrower.
    uint32_t seed = 1;
    for (;; ++seed) {
        ksSrand(seed);
        ksRand();
        if ((ksRand() >> 14) == 0) break;
    }
    run(21);
    ksSrand(seed);
    frame();
    const float eye[3] = {cameraPosition[0], cameraPosition[1], cameraPosition[2]};
    EXPECT_NEAR(eye[2], -480.0f, 0.01f);
    EXPECT_LE(std::hypot(eye[0] - pl1data.posX, eye[1] - pl1data.posY), 480.01f) << "beside the thrower";
    cameraControlFlag = 1;
    frame();
    EXPECT_EQ(cameraControlFlag, 0);
    place(&pl1data, -1500, 1500);
    frames(5);
    EXPECT_EQ(camtest::dist3(cameraPosition, eye), 0.0f) << "the eye stays";
    EXPECT_EQ(camtest::dist3(cameraPosTarget, eye), 0.0f);
    EXPECT_NEAR(centerPosTarget[0], (-1500.0f - 400.0f) / 2.0f, 0.01f) << "the look-at point follows";
}

TEST_F(ThrowViewTest, View10CirclesTheThrowerUntilTheOpponentIsHitThenFramesTheFight) {
    place(&pl1data, 300, 200);
    run(10);
    frames(2);
    EXPECT_NEAR(centerPosTarget[0], 300.0f, 0.01f);
    EXPECT_NEAR(cameraPosTarget[2], -800.0f, 0.01f);
    pl2data.status |= PL_ST_HIT;
    frame();
    pl2data.status &= ~PL_ST_HIT;
    frame();
    EXPECT_EQ(cameraRateZnear, 6.0f) << "the fight view's rates";
    EXPECT_LT(cameraPosTarget[2], -900.0f);
}

TEST_F(ThrowViewTest, EveryThrowViewKeepsTheMatricesFiniteWithBothFightersOnOnePoint) {
    for (int32_t view : {10, 11, 12, 14, 15, 16, 17, 19, 20, 21, 22, 25, 30}) {
        SCOPED_TRACE(view);
        SetUp();
        place(&pl1data, 0, 0);
        place(&pl2data, 0, 0);
        for (int k = 0; k < 3; ++k) cameraPosition[k] = centerPosition[k] = 0.0f;
        run(view);
        for (int i = 0; i < 20; ++i) {
            if (i == 5) pl2data.status |= PL_ST_HIT;
            if (i == 6) pl2data.status &= ~PL_ST_HIT;
            if (i % 4 == 3) cameraControlFlag = 1;
            frame();
            ASSERT_TRUE(camtest::projectionFinite()) << i;
            ASSERT_TRUE(camtest::finite3(cameraPosition));
        }
        TSInit();
    }
}

}  // namespace

}  // namespace throw_test
