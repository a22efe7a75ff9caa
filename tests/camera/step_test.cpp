// The scripted step cameras: the block a view picks by the thrower's facing and
// chance, the steps' end tests (the hit with its two quiet frames, the frame
// count), the mirrored eye offset that holds for the step, and a view change
// seen during the hit test's quiet frames.
#include <set>

#include "camera_fixture.h"
#include "stage/cameraStep.h"

namespace step_test {

namespace {

using camtest::CameraTest;
using camtest::place;

// The blocks a view picks for a facing over many random draws.
std::set<int> blocksPicked(int32_t view, uint16_t facing, const CAM_BLOCK* table) {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        ksSrand(seed);
        seen.insert(int(chooseCameraScript(view, facing) - table));
    }
    return seen;
}

TEST(CameraScripts, TheBlockFollowsTheThrowersFacingSector) {
    struct Case {
        int32_t view;
        const CAM_BLOCK* table;
        uint16_t facing;
        std::set<int> blocks;
    };
    const std::set<int> all{0, 1, 2, 3}, low{0, 1}, high{2, 3};
    const Case cases[] = {
        // Ravo's throw: along x either side, turned one way the thrower's blocks,
        // the other way the opponent's.
        {27, camRavoThrowTable, 0, all},      // sector 0
        {27, camRavoThrowTable, 1024, high},  // sector 2
        {27, camRavoThrowTable, 3072, low},   // sector 6
        {27, camRavoThrowTable, 2048, all},   // sector 4
        {27, camRavoThrowTable, 255, all},    // still sector 0
        {27, camRavoThrowTable, 256, high},   // sector 1
        {27, camRavoThrowTable, 3839, low},   // sector 7
        {27, camRavoThrowTable, 3840, all},   // sector 0 again
        {13, camYlvaneThrowTable, 1024, high},
        {13, camYlvaneThrowTable, 3072, low},
        {18, camDorakExecutionTable2, 0, high},
        {18, camDorakExecutionTable2, 2048, high},
        {18, camDorakExecutionTable2, 3072, low},
        {24, camFenroSplashTable, 1024, low},
        {29, camSolenThrowTable, 1024, all},
        {31, camIkarumiMirrorsTable1, 0, low},
        {26, camDorakThrowTable, 3072, all},
        {28, camDorakThrowTable, 1024, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " facing " << c.facing);
        EXPECT_EQ(blocksPicked(c.view, c.facing, c.table), c.blocks);
    }
}

TEST(CameraScripts, EveryBlockHoldsItsLastStepAndEveryStepLooksAtItsAnchorUnmoved) {
    const CAM_BLOCK* tables[] = {camRavoThrowTable,   camSolenThrowTable,      camDorakThrowTable,
                                 camDorakExecutionTable2, camFenroSplashTable, camYlvaneThrowTable,
                                 camKekkaiBreakTable};
    for (const CAM_BLOCK* t : tables)
        for (int b = 0; b < 4; ++b) {
            ASSERT_GE(t[b].count, 1);
            EXPECT_EQ(t[b].step[t[b].count - 1].endTest, &view28Func0) << "the last step holds";
            for (int i = 0; i < t[b].count; ++i) {
                EXPECT_EQ(t[b].step[i].eyePart, 4);
                EXPECT_EQ(t[b].step[i].centerPart, 4);
                EXPECT_EQ(t[b].step[i].centerOffset[0], 0.0f);
            }
        }
    EXPECT_EQ(camIkarumiMirrorsTable1[0].count, 3);
    EXPECT_EQ(camFenroSplashTable[0].step[0].stepFrames, 5);
}

// The scripts through the camera process: player 1 (at x +400) throws player 2
// (at x -400); the fight view runs first.
class ScriptTest : public CameraTest {
protected:
    void startScript(int32_t view, uint32_t seed = 1) {
        startInView(CAM_VIEW_FIGHT2, 10);
        cameraTargetPlayer = &pl1data;
        viewNumber = view;
        ksSrand(seed);
        frame();  // the script's first frame
        ASSERT_EQ(viewNumber, view);
    }
    // A seed whose first draw picks a block of `want` from a table of four.
    static uint32_t seedFor(std::initializer_list<int> want) {
        for (uint32_t s = 1;; ++s) {
            ksSrand(s);
            const int b = ksRand() >> 13;
            for (int w : want)
                if (b == w) return s;
        }
    }
};

TEST_F(ScriptTest, AfterTheHitTwoFramesPassWithoutPlacementBeforeTheNextStep) {
    startScript(27);
    frames(3);
    ASSERT_EQ(centerRate, 10.0f) << "the first step";
    const float before[3] = {centerPosition[0], centerPosition[1], centerPosition[2]};
    pl2data.status |= PL_ST_HIT;  // the opponent is hit this frame
    frame();
    pl2data.status &= ~PL_ST_HIT;
    for (int quiet = 0; quiet < 2; ++quiet) {
        SCOPED_TRACE(quiet);
        EXPECT_EQ(camtest::dist3(centerPosition, before), 0.0f) << "no placement";
        EXPECT_EQ(centerRate, 10.0f);
        if (quiet == 0) frame();
    }
    frame();
    EXPECT_TRUE(centerRate == 3.0f || centerRate == 4.0f) << centerRate << ": the second step";
    EXPECT_GT(camtest::dist3(centerPosition, before), 0.0f);
    frames(60);
    EXPECT_EQ(viewNumber, 27) << "the last step holds";
}

TEST_F(ScriptTest, AStepWithTheCountTestAndFiveFramesLastsSix) {
    startScript(24);  // the splash: a count of 5, then the hit test
    // Eye on the opponent (x -400): (-600, +-300, 600), mirrored to the viewer's side.
    int first = 1;
    for (int i = 0; i < 10; ++i) {
        frame();
        if (std::fabs(cameraPosTarget[0] - (-1000.0f)) < 0.01f && std::fabs(cameraPosTarget[2] + 600.0f) < 0.01f)
            ++first;
    }
    EXPECT_EQ(first, 6);
    EXPECT_NEAR(cameraPosTarget[0], -700.0f, 0.01f) << "the second step's offset (-300, 150, 300), mirrored";
    EXPECT_NEAR(cameraPosTarget[2], -300.0f, 0.01f);
}

TEST_F(ScriptTest, AnEyeBehindTheFightPlaneIsMirroredForTheRestOfTheStep) {
    // Solen's throw, a block with the eye offset's z at +300 (0 on the opponent,
    // 2 on the thrower); no easing.
    startScript(29, seedFor({0, 2}));
    const bool onThrower = std::fabs(cameraPosTarget[0] - 900.0f) < 0.01f;
    const float anchorX = onThrower ? 400.0f : -400.0f;
    const float sx = onThrower ? 1.0f : -1.0f;
    EXPECT_NEAR(cameraPosTarget[0], anchorX + 500.0f * sx, 0.01f);
    EXPECT_NEAR(cameraPosTarget[1], -300.0f, 0.01f) << "(x, -y, -z)";
    EXPECT_NEAR(cameraPosTarget[2], -300.0f, 0.01f);
    EXPECT_NEAR(cameraPosition[2], -300.0f, 0.01f) << "cut, not eased";
    // The thrower turns about y by half a turn: the plain offset would now stand
    // in front (z -300), the mirrored one goes behind, and stays.
    pl1data.rotY = 2048;
    frames(3);
    EXPECT_NEAR(cameraPosTarget[0], anchorX - 500.0f * sx, 0.05f);
    EXPECT_NEAR(cameraPosTarget[1], -300.0f, 0.05f);
    EXPECT_NEAR(cameraPosTarget[2], 300.0f, 0.05f) << "still mirrored";
}

TEST_F(ScriptTest, AnUnmirroredOffsetInFrontStaysAsItIs) {
    startScript(29, seedFor({1, 3}));  // z -300
    EXPECT_NEAR(cameraPosTarget[1], 300.0f, 0.01f);
    EXPECT_NEAR(cameraPosTarget[2], -300.0f, 0.01f);
}

TEST_F(ScriptTest, AViewAskedForDuringTheQuietFramesEndsTheScript) {
    startScript(27);
    frames(2);
    pl2data.status |= PL_ST_HIT;
    frame();
    pl2data.status &= ~PL_ST_HIT;
    viewNumber = CAM_VIEW_FIGHT2;  // the throw ends between the two quiet frames
    frames(3);
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    EXPECT_EQ(cameraRateZnear, 6.0f) << "the fight view runs, not the script's second step";
    frames(30);
    EXPECT_EQ(cameraRateZnear, 6.0f);
    EXPECT_EQ(upperRotation[2], 0.0f);
}

TEST_F(ScriptTest, TheSignalEndsAStepAndIsConsumed) {
    // Ikarumi's mirrors: the first step waits for the move's signal.
    startScript(31);
    frames(5);
    EXPECT_EQ(centerRate, 15.0f);
    cameraControlFlag = 1;
    frame();
    EXPECT_EQ(cameraControlFlag, 0);
    EXPECT_EQ(centerRate, 10.0f) << "the second step";
    // Its eye on the opponent (x -400), looking at the opponent.
    EXPECT_NEAR(centerPosTarget[0], -400.0f, 0.01f);
}

TEST_F(ScriptTest, TheRollFlagTurnsTheUpVectorWithTheFighterAndLeavingResetsIt) {
    pl1data.rotZ = 1024;  // a quarter turn about z
    startScript(18);      // Dorak's execution: steps rolled with the thrower
    EXPECT_NEAR(upperRotation[2], 90.0f, 0.001f);
    EXPECT_NEAR(std::fabs(upperDirection[0]), 1.0f, 0.001f) << "up lies along x";
    viewNumber = CAM_VIEW_FIGHT2;
    frame();
    EXPECT_EQ(upperRotation[2], 0.0f);
}

}  // namespace

}  // namespace step_test
