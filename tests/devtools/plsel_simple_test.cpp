// The debug select screen's pad rules, frame by frame on its state.
#include <gtest/gtest.h>

#include "game/Plsel.h"
#include "runtime/di.h"
#include "state/records.h"
#include "state/world.h"
#include "support/game_state.h"

namespace plsel_simple_test {

namespace {

// Each test starts at step 0 for both players with no button held, and works on the one selection
// state, the two player records and the pad words. frame() sends button presses through the input
// routine, and the tests then read the step, kind, costume or stage that results.
class SimpleSelect : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        p1Ctrl = p1CtrlOld = p2Ctrl = p2CtrlOld = 0;
        plselSimpleInit(&s);
        p1CtrlOld = 0;
    }
    void TearDown() override { p1Ctrl = p1CtrlOld = p2Ctrl = p2CtrlOld = 0; }
    // One frame with both words, then a frame with nothing held.
    void frame(uint32_t p1, uint32_t p2 = 0) {
        // The current words become the old ones before the new ones are set, so the first pass
        // sees a fresh press. The empty second pass lets the same button count again in the next
        // call: two frame(PAD_GUARD) calls are two presses.
        for (int held = 1; held >= 0; --held) {
            p1CtrlOld = p1Ctrl;
            p2CtrlOld = p2Ctrl;
            p1Ctrl = held ? p1 : 0;
            p2Ctrl = held ? p2 : 0;
            plselSimpleInput(&s);
        }
    }
    PLSEL_SIMPLE s{};
};

TEST_F(SimpleSelect, SetUpAndGuardHeldFromBefore) {
    plselSimpleInit(&s);
    EXPECT_EQ(pl2data.costume, 1);
    EXPECT_EQ(p1CtrlOld, PAD_GUARD);
    p1Ctrl = PAD_GUARD;  // still held: not newly pressed
    // Called directly because frame() would first copy the empty current word over the guard that
    // init left in the old word, and the held button would then count as a new press.
    plselSimpleInput(&s);
    EXPECT_EQ(s.step[0], 0);
}

TEST_F(SimpleSelect, GuardAndWeakTogetherReachTheStageWithCostumeOne) {
    // Both buttons count within one pass, so a single call takes player 1 from step 0 to step 2.
    frame(PAD_GUARD | PAD_WEAK);
    EXPECT_EQ(s.step[0], 2);
    EXPECT_EQ(pl1data.costume, 1);
    EXPECT_EQ(pl1data.condition, COND_NOWPLAYING);
}

TEST_F(SimpleSelect, OndreiGetsHisOwnCostumes) {
    struct Case {
        int fighter;
        uint32_t button;
        int costume;
    };
    // The same button gives another costume by fighter: strong gives 2 to fighter 6 but 0 to
    // fighter 2, and start gives 3 against 1.
    const Case cases[] = {{6, PAD_STRONG, 2}, {6, PAD_START, 3}, {2, PAD_STRONG, 0}, {2, PAD_START, 1}};
    for (const Case& c : cases) {
        plselSimpleInit(&s);
        p1CtrlOld = p2CtrlOld = 0;
        pl1data.fighter = pl2data.fighter = uint16_t(c.fighter);
        frame(c.button, c.button);
        EXPECT_EQ(pl1data.costume, c.costume) << c.fighter;
        EXPECT_EQ(pl2data.costume, c.costume) << c.fighter;
        EXPECT_EQ(s.step[0], 1);
        EXPECT_EQ(s.step[1], 1);
    }
}

TEST_F(SimpleSelect, FightersAndKindsWrap) {
    frame(PAD_UP, PAD_DOWN);
    EXPECT_EQ(pl1data.fighter, 12);
    EXPECT_EQ(pl2data.fighter, 1);
    frame(PAD_WEAK, PAD_WEAK);
    // The weak press moved both players on to step 1, where the lever turns the kind instead of
    // the fighter: up from 0 wraps to 2.
    frame(PAD_UP, PAD_UP);
    EXPECT_EQ(s.kind[0], 2);
    EXPECT_EQ(s.kind[1], 2);
}

TEST_F(SimpleSelect, BothSidesStageChangesAddUp) {
    frame(PAD_WEAK, PAD_WEAK);
    frame(PAD_GUARD, PAD_GUARD);
    ASSERT_EQ(s.step[0], 2);
    ASSERT_EQ(s.step[1], 2);
    frame(PAD_RIGHT, PAD_RIGHT);
    EXPECT_EQ(stageNumber, 2);
    // The two rights took the shared stage number from 0 to 2, so three lefts go 1, 0, 15.
    frame(PAD_LEFT, 0);
    frame(PAD_LEFT, 0);
    frame(PAD_LEFT, 0);
    EXPECT_EQ(stageNumber, 15);
}

TEST_F(SimpleSelect, PlayerOneCountingToEightFinishesPlayerTwo) {
    pl1data.fighter = 5;
    frame(PAD_WEAK);
    frame(PAD_DOWN);  // AUTO HUMAN
    frame(PAD_GUARD);
    frame(PAD_GUARD);
    ASSERT_EQ(s.step[0], 3);
    EXPECT_EQ(s.step[1], 0);
    // Five more guards from step 3 reach 8. Player 2, who pressed nothing, is then put at step 3
    // with player 1's fighter.
    for (int i = 0; i < 5; ++i) frame(PAD_GUARD);
    EXPECT_EQ(s.step[0], 8);
    EXPECT_EQ(s.step[1], 3);
    EXPECT_EQ(pl2data.fighter, 5);
    EXPECT_EQ(pl2data.condition, COND_NOWPLAYING);
    plselSimpleFinish(&s);
    for (const PL_DATA* pl : {&pl1data, &pl2data}) {
        EXPECT_EQ(pl->controller, 0);
        EXPECT_EQ(pl->ctrlMode, 1);
        EXPECT_EQ(pl->barrierStock, 5);
    }
}

TEST_F(SimpleSelect, PlayerTwoBacksOutOfStepThreeOnlyByWeak) {
    frame(0, PAD_WEAK);
    frame(0, PAD_GUARD);
    frame(0, PAD_GUARD);
    ASSERT_EQ(s.step[1], 3);
    frame(0, PAD_GUARD);
    EXPECT_EQ(s.step[1], 3);
    // Weak moves a player forward at step 0 but back from step 3 to 2, while guard at step 3
    // leaves player 2 where he is.
    frame(0, PAD_WEAK);
    EXPECT_EQ(s.step[1], 2);
    // The CPU kind gives the CPU's control byte.
    s.kind[1] = 2;
    plselSimpleFinish(&s);
    EXPECT_EQ(pl2data.controller, 1);
    EXPECT_EQ(pl2data.barrierStock, 0);
}

}  // namespace

}  // namespace plsel_simple_test
