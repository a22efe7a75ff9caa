// The developer tilt menu: the cursor, the keys, and what each choice writes,
// with the time processes run on the kernel frame by frame.
#include <gtest/gtest.h>

#include "effect/Draw.h"
#include "game/Attend.h"
#include "game/mother.h"
#include "state/world.h"
#include "player/Hitcheck.h"
#include "state/records.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "runtime/di.h"
#include "support/game_state.h"
#include "support/library_state.h"
#include "tools/Tiltmenu.h"

namespace tilt_menu_test {

namespace {

class Tilt : public kstest::RecordingLibraryTest {
protected:
    void SetUp() override {
        RecordingLibraryTest::SetUp();
        kstest::resetGameState();
        TSInit();
        p1Ctrl = p1CtrlOld = 0;
    }
    void TearDown() override {
        TSInit();
        p1Ctrl = p1CtrlOld = 0;
        RecordingLibraryTest::TearDown();
    }
    // One pass of the open menu with player 1's word (the previous one kept).
    void step(uint32_t pad) {
        p1CtrlOld = p1Ctrl;
        p1Ctrl = pad;
        tiltMenuStep();
    }
    // One frame of the kernel.
    static void frame() {
        TSServeProcess();
        TSSortProcess();
    }
    // Chooses `item` with `buttons` held.
    static void choose(int item, uint32_t buttons) {
        p1Ctrl = buttons;
        choiceTiltMenu(item);
        p1Ctrl = 0;
    }
};

TEST_F(Tilt, CursorWrapsBothWaysAndTheLeverBeatsTheButtons) {
    tiltMenu();
    EXPECT_EQ(tiltMenuWork.count, TILT_ITEMS);
    EXPECT_EQ(tiltMenuWork.longest, 22);
    step(PAD_UP);
    EXPECT_EQ(tiltMenuWork.cursor, TILT_STAGE_CLEAR);
    step(0);
    step(PAD_DOWN);
    EXPECT_EQ(tiltMenuWork.cursor, TILT_CANCEL);
    step(0);
    // Lever and button together: the cursor moves, nothing is chosen.
    step(PAD_DOWN | PAD_WEAK);
    EXPECT_EQ(tiltMenuWork.cursor, TILT_NO_DEATH);
    EXPECT_TRUE(tiltMenuRunning());
    EXPECT_EQ(ndFlag, 0);
    step(0);
    step(PAD_WEAK);
    EXPECT_FALSE(tiltMenuRunning());
    EXPECT_EQ(ndFlag, 1);
    // Each opening starts on "CANCEL".
    tiltMenu();
    EXPECT_EQ(tiltMenuWork.cursor, TILT_CANCEL);
}

TEST_F(Tilt, NoDeathCarriesComboCountingAndHitCircles) {
    choose(TILT_NO_DEATH, PAD_WEAK);
    EXPECT_EQ(ndFlag, 1);
    EXPECT_EQ(csFlag, 1);
    EXPECT_EQ(hitFlag, 1);
    choose(TILT_NO_DEATH, PAD_WEAK);
    EXPECT_EQ(ndFlag, 0);
    EXPECT_EQ(csFlag, 0);
    EXPECT_EQ(hitFlag, 0);
}

TEST_F(Tilt, TimeStopTwiceEndsItAndStopEndsSlowMotion) {
    choose(TILT_TIME, PAD_WEAK);
    TSSortProcess();
    frame();
    frame();
    frame();
    EXPECT_NE(timeSlow, 0);
    EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 1);
    // Guard while slow motion runs: slow motion off at once, time stop from the next frame.
    choose(TILT_TIME, PAD_GUARD);
    EXPECT_EQ(timeSlow, 0);
    TSSortProcess();
    frame();
    EXPECT_EQ(timeStop, 1);
    EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 1);  // the slow process has ended
    // Guard again: the second process ends time stop on the next frame, and the
    // first ends when it finds it off.
    choose(TILT_TIME, PAD_GUARD);
    TSSortProcess();
    frame();
    EXPECT_EQ(timeStop, 0);
    frame();
    EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 0);
    // Strong: time over.
    gameTimer = 500;
    choose(TILT_TIME, PAD_STRONG);
    EXPECT_EQ(gameTimer, -1);
}

TEST_F(Tilt, SlowMotionRunsOddOnEverySecondFrame) {
    choose(TILT_TIME, PAD_WEAK);
    TSSortProcess();
    int seen[4] = {};
    for (int i = 0; i < 4; ++i) {
        frame();
        seen[i] = timeSlow;
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 1);
    EXPECT_EQ(seen[3], 2);
}

TEST_F(Tilt, DrawLabelsSwapAndVitalsEndFull) {
    drawzBufferFlag = 1;
    choose(TILT_DRAW, PAD_GUARD);
    EXPECT_EQ(drawPosFlag, 1);
    EXPECT_EQ(drawzBufferFlag, 0);
    EXPECT_EQ(drawWorkFlag, 0);

    ndFlag = 1;
    pl1data.vital = 300;
    choose(TILT_P1_VITAL, PAD_GUARD | PAD_WEAK);
    EXPECT_EQ(ndFlag, 0);
    EXPECT_EQ(pl1data.vital, 1000);
    EXPECT_EQ(pl1data.gauge, 1000);
    EXPECT_EQ(pl1data.gaugeCap, 1000);
    choose(TILT_P2_VITAL, PAD_STRONG);
    EXPECT_TRUE(pl2data.status & PL_ST_UNTARGET);
    choose(TILT_P2_VITAL, PAD_STRONG);
    EXPECT_FALSE(pl2data.status & PL_ST_UNTARGET);

    // Stage clear by guard: player 2 at zero and the round over by time.
    choose(TILT_STAGE_CLEAR, PAD_GUARD);
    EXPECT_EQ(pl2data.vital, 0);
    EXPECT_EQ(pl2data.gauge, 2000);
    EXPECT_EQ(gameTimer, -1);
    // Past the list nothing happens.
    choose(TILT_ITEMS, PAD_GUARD);
}

TEST_F(Tilt, TheOtherSwitchesToggle) {
    struct Case {
        int item;
        int (*read)();
    };
    const Case cases[] = {
        {TILT_TASK_STATUS, [] { return int(tsFlag); }},      {TILT_HIT_DISP, [] { return int(hitFlag); }},
        {TILT_STATUS_DISP, [] { return int(statusFlag); }},  {TILT_SOUND_DEBUG, [] { return int(ssFlag); }},
        {TILT_FA_STATUS, [] { return int(faFlag); }},        {TILT_PROCESS_METER, [] { return int(pmFlag); }},
        {TILT_PIXEL_INFO, [] { return int(piFlag); }},
        {TILT_CONDITION_DISP, [] { return int(attentionWork.conditionFlag); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(), 0) << c.item;
        choose(c.item, PAD_WEAK);
        EXPECT_EQ(c.read(), 1) << c.item;
        choose(c.item, PAD_WEAK);
        EXPECT_EQ(c.read(), 0) << c.item;
    }
}

}  // namespace

}  // namespace tilt_menu_test
