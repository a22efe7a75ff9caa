// The stage viewer's commands: the last listed input wins, the stages wrap.
#include <gtest/gtest.h>

#include "runtime/di.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "support/game_state.h"
#include "tools/Haikeivw.h"

namespace stage_viewer_test {

namespace {

class StageViewer : public ::testing::Test {
protected:
    // Eye and target are globals that the viewer moves in place, so each test puts them at home
    // first; the expected positions are offsets from there.
    void SetUp() override {
        kstest::resetGameState();
        for (int k = 0; k < 3; ++k) {
            cameraPosition[k] = HV_EYE_HOME[k];
            targetPosition[k] = 0.0f;
        }
    }
    void TearDown() override { set(0, 0, 0, 0); }
    // Held and newly pressed words are set separately, so a test can hold a button without its
    // press, as the moves do, or give a press alone, as the home bits do.
    static void set(uint32_t p1, uint32_t p1trg, uint32_t p2, uint32_t p2trg) {
        p1Ctrl = p1;
        p1CtrlTrg = p1trg;
        p2Ctrl = p2;
        p2CtrlTrg = p2trg;
    }
};

TEST_F(StageViewer, StagesWrapByTheirLowBits) {
    EXPECT_EQ(haikeiStageStep(15, 1), 0);
    EXPECT_EQ(haikeiStageStep(0, -1), 15);
    set(PAD_GUARD, PAD_GUARD, 0, 0);
    // Apply returns the stage change: player 1's guard asks for the next stage, player 2's for the
    // one before.
    EXPECT_EQ(haikeiViewerApply(haikeiViewerCommand()), 1);
    set(0, 0, PAD_GUARD, PAD_GUARD);
    EXPECT_EQ(haikeiViewerApply(haikeiViewerCommand()), -1);
}

TEST_F(StageViewer, DownAndStrongMoveTheEyeAlongZOnly) {
    set(PAD_DOWN | PAD_STRONG, PAD_DOWN | PAD_STRONG, 0, 0);
    EXPECT_EQ(haikeiViewerApply(haikeiViewerCommand()), 0);
    EXPECT_EQ(cameraPosition[0], 0.0f);
    EXPECT_EQ(cameraPosition[1], 0.0f);
    // The eye starts at z -7000 and one call moves it by 32, to -6968.
    EXPECT_EQ(cameraPosition[2], -7000.0f + 32.0f);
}

TEST_F(StageViewer, PlayerTwoWinsOverPlayerOne) {
    set(PAD_LEFT, 0, PAD_UP, 0);
    // Only player 2's up acts: the target rises by 32 and player 1's left does not move the eye.
    haikeiViewerApply(haikeiViewerCommand());
    EXPECT_EQ(cameraPosition[0], 0.0f);
    EXPECT_EQ(targetPosition[1], 32.0f);
    // Player 1's guard loses to a held move; start switches the reversed view.
    set(PAD_GUARD, PAD_GUARD, PAD_WEAK, 0);
    EXPECT_EQ(haikeiViewerApply(haikeiViewerCommand()), 0);
    EXPECT_EQ(targetPosition[2], -32.0f);
    set(0, 0, PAD_START, PAD_START);
    haikeiViewerApply(haikeiViewerCommand());
    EXPECT_EQ(reverseFlag, 1);
    // The home bits put eye and target back.
    set(0, 0, 0, HV_PAD_EYE_HOME);
    // No input in this test has moved the eye along x, so it is displaced by hand to give the home
    // bit something to undo.
    cameraPosition[0] = 100.0f;
    haikeiViewerApply(haikeiViewerCommand());
    EXPECT_EQ(cameraPosition[0], 0.0f);
    set(0, 0, 0, HV_PAD_TARGET_HOME);
    // The target's y is still 32 from the first input, as positions carry over between the calls,
    // so reaching 0 shows that the home bit worked.
    haikeiViewerApply(haikeiViewerCommand());
    EXPECT_EQ(targetPosition[1], 0.0f);
}

}  // namespace

}  // namespace stage_viewer_test
