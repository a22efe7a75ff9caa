// The fighter select screen in the whole game, headless and driven by pad
// scripts from the attract pass: the select and mode clocks with their time-outs,
// two people and the costume they pressed, a second player joining while the
// first chooses and during the mode phase (the challenger announcement and the
// restart), and what the screen leaves for the match. No frame is drawn.
//
// The time-out cases run the screen's whole 899 + 599 frames on purpose: the
// clocks are what they check (about 1700 logic-only frames each).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/Plsel.h"
#include "game/mother.h"
#include "game/plselWork.h"
#include "state/world.h"
#include "runtime/PadScript.h"
#include "program/mainx.h"
#include "runtime/sound.h"
#include "platform/headless/headless.h"
#include "support/game_session.h"
#include "support/golden_bmp.h"
#include "support/select_screen.h"

namespace select_flow_test {

namespace {

constexpr uint32_t kJoin = 130;

class SelectFlow : public kstest::GameSession {
protected:
    void pads(const std::string& script) {
        std::string err;
        ASSERT_TRUE(padScriptParse(script, "test", &err)) << err;
    }
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            runFrames(1);
        }
        return done();
    }
    // The screen takes input: its choose state with player `s`'s portrait arrived.
    static bool choosing(int s) { return playerSelectFlag && faceZ[s] == 0.0f && plselSelectTimer < 899; }
    // Two digits of a clock as the screen shows them.
    static int shown(int frames) { return (frames / 600) % 10 * 10 + (frames / 60) % 10; }
    static std::string line(uint32_t frame, unsigned p1, unsigned p2) {
        char s[48];
        std::snprintf(s, sizeof s, "%u %04x %04x\n", frame, p1, p2);
        return s;
    }
};

TEST_F(SelectFlow, OnePersonWhoNeverPressesIsDecidedForByBothClocks) {
    ASSERT_TRUE(start());
    pads(line(0, 0, 0) + line(kJoin, 0x40, 0) + line(kJoin + 1, 0, 0));
    ASSERT_TRUE(runUntil([] { return playerSelectFlag == 1; }, 400));
    // The select clock stands at full while the portrait arrives, then shows 14.
    ASSERT_TRUE(runUntil([] { return choosing(0); }, 100));
    EXPECT_EQ(plselSelectTimer, 898);
    EXPECT_EQ(shown(899), 14);
    EXPECT_EQ(pl1data.condition, COND_FIRSTSTART);
    const uint32_t first = ksFrameNo;
    ASSERT_TRUE(runUntil([] { return decidePlayer[0] == 1; }, 1000));
    EXPECT_EQ(ksFrameNo - first, 899u) << "the clock ran out";
    EXPECT_EQ(pl1data.fighter, FT_DORAK) << "the cursor's fighter";
    EXPECT_EQ(pl1data.costume, 0);
    EXPECT_EQ(pl1data.condition, COND_NOWPLAYING);
    // The mode phase follows at once (it starts after the frame's wait, so it
    // has counted its first frame when the next one ends).
    runFrames(1);
    EXPECT_EQ(modeSelFlag, 2);
    // The mode clock shows 09 and counts only after 25 frames of the mode phase.
    EXPECT_EQ(shown(plselModeTimer), 9);
    ASSERT_TRUE(runUntil([] { return plselModeTimer < 599; }, 40));
    EXPECT_EQ(modeSelFlag, 26);
    EXPECT_EQ(plselModeTimer, 598);
    ASSERT_TRUE(runUntil([] { return playerSelectFlag == 0; }, 700));
    EXPECT_EQ(decidePlayer[0], 2);
    EXPECT_EQ(pl1data.ctrlMode, 0);
    EXPECT_EQ(pl1data.barrierStock, 0);
    EXPECT_EQ(pl1data.controller, 0);
    EXPECT_EQ(pl2data.controller, 1);
    EXPECT_EQ(cntStart[0], 0);
    EXPECT_EQ(cntPlNumber[0], FT_DORAK);
}

TEST_F(SelectFlow, TwoPeopleDecidedByTheClockKeepTheCostumeTheyPressedAndLeaveStoryOff) {
    KS_OPTIONS opt;
    opt.fighters[0] = FT_LIREL;
    opt.fighters[1] = FT_LIREL;
    ASSERT_TRUE(start(opt));
    pads(line(0, 0, 0) + line(kJoin, 0x40, 0x40) + line(kJoin + 1, 0, 0));
    ASSERT_TRUE(runUntil([] { return choosing(0) && choosing(1); }, 500));
    EXPECT_EQ(selX[0], selX[1]);
    EXPECT_EQ(selY[0], selY[1]) << "one cell, both cursors";
    storyFlag = 3;  // as a story game would leave it
    // Player 1 presses start (costume 1) and waits; player 2 never presses.
    pads(line(ksFrameNo, 0x40, 0) + line(ksFrameNo + 1, 0, 0));
    runFrames(2);
    ASSERT_EQ(decidePlayer[0], 1);
    EXPECT_EQ(pl1data.costume, 1);
    EXPECT_EQ(cntColor[0], 1);
    EXPECT_GT(plselSelectTimer, 0) << "still running for player 2";
    ASSERT_TRUE(runUntil([] { return decidePlayer[1] == 1; }, 1000));
    // Player 1 first: decided again in costume 0; player 2 on the same fighter then 1.
    EXPECT_EQ(pl1data.fighter, FT_LIREL);
    EXPECT_EQ(pl1data.costume, 0);
    EXPECT_EQ(pl2data.fighter, FT_LIREL);
    EXPECT_EQ(pl2data.costume, 1);
    EXPECT_EQ(cntColor[0], 1) << "the costume it pressed";
    ASSERT_TRUE(runUntil([] { return playerSelectFlag == 0; }, 700));
    EXPECT_EQ(storyFlag, 0);
    EXPECT_EQ(pl1data.controller, 0);
    EXPECT_EQ(pl2data.controller, 0);
}

TEST_F(SelectFlow, ASecondPlayerJoiningWhileTheFirstChoosesGetsACursorWithoutAnnouncement) {
    ASSERT_TRUE(start());
    pads(line(0, 0, 0) + line(kJoin, 0x40, 0) + line(kJoin + 1, 0, 0));
    ASSERT_TRUE(runUntil([] { return choosing(0); }, 500));
    runFrames(40);
    EXPECT_LT(plselSelectTimer, 899 - 40);
    const uint32_t join = ksFrameNo;
    pads(line(join, 0, 0x40) + line(join + 1, 0, 0));
    ASSERT_TRUE(runUntil([] { return pl2data.condition == COND_FIRSTSTART; }, 3));
    EXPECT_EQ(bargeInFlag, 0) << "no announcement while fighters are chosen";
    EXPECT_EQ(pl2data.controller, 0);
    EXPECT_EQ(plselCursorFighter(1), FT_NESSA);
    ASSERT_TRUE(runUntil([] { return faceZ[1] == 0.0f; }, 30));
    EXPECT_EQ(ksFrameNo - join, 23u) << "the portrait arrives in 23 frames";
    EXPECT_EQ(plselSelectTimer, 898) << "the clock stood at full until then";
    runFrames(1);
    EXPECT_EQ(plselSelectTimer, 897);
    EXPECT_EQ(bargeInFlag, 0);
}

TEST_F(SelectFlow, AChallengerInTheModePhaseIsAnnouncedAndTheScreenStartsAgain) {
    ASSERT_TRUE(start());
    pads(kstest::joinAndSelect(kJoin));
    ASSERT_TRUE(runUntil([] { return modeSelFlag > 0; }, 500));
    EXPECT_EQ(decidePlayer[0], 1);
    EXPECT_EQ(plselSelectTimer, -1) << "stopped: the other side does not play";
    const uint16_t fighter = pl1data.fighter;
    // Player 2 presses start in the mode phase.
    const uint32_t join = ksFrameNo;
    pads(line(join, 0, 0x40) + line(join + 1, 0, 0));
    ASSERT_TRUE(runUntil([] { return bargeInFlag > 0; }, 3));
    EXPECT_EQ(pl2data.condition, COND_FIRSTSTART);
    ASSERT_TRUE(runUntil([] { return bargeInFlag == 100; }, 120));
    const uint32_t announced = ksFrameNo;
    ASSERT_TRUE(runUntil([] { return bargeInFlag == 0; }, 40));
    EXPECT_EQ(ksFrameNo - announced, 21u) << "120 frames in all";
    EXPECT_EQ(modeSelFlag, 0) << "the screen starts again";
    EXPECT_EQ(decidePlayer[0], 1) << "player 1's fighter stays chosen";
    EXPECT_EQ(pl1data.fighter, fighter);
    // The newcomer chooses, then both confirm their modes.
    pads(kstest::selectPresses(ksFrameNo, true, true));
    ASSERT_TRUE(runUntil([] { return playerSelectFlag == 0; }, 400));
    EXPECT_EQ(decidePlayer[0], 2);
    EXPECT_EQ(decidePlayer[1], 2);
    EXPECT_EQ(pl2data.fighter, FT_NESSA);
    EXPECT_EQ(pl2data.condition, COND_NOWPLAYING);
    EXPECT_EQ(storyFlag, 0);
}

// The two phases as a player sees them: the grid with the cursor on Dorak and his
// portrait, name and profile; then the mode cards after the panels flew off. Two
// frames drawn.
TEST_F(SelectFlow, BothPhasesLookAsDesigned) {
    ASSERT_TRUE(start());
    pads(line(0, 0, 0) + line(kJoin, 0x40, 0) + line(kJoin + 1, 0, 0));
    ASSERT_TRUE(runUntil([] { return choosing(0); }, 500));
    runFramesToLook(12);
    int w = 0, h = 0;
    const std::vector<uint16_t>& choose = plat::headless::presentedFrame(&w, &h);
    ASSERT_EQ(size_t(w) * size_t(h), choose.size());
    const kstest::GoldenCheck a = kstest::checkGoldenFrame("tests/game/golden_select_choose.bmp", choose.data(), w, h);
    if (a.result != kstest::GoldenResult::Written) {
        EXPECT_EQ(a.result, kstest::GoldenResult::Same) << a.message;
    }
    // Weak: Dorak in his first costume; the cards as the panels fly off.
    pads(line(ksFrameNo, 0x10, 0) + line(ksFrameNo + 1, 0, 0));
    ASSERT_TRUE(runUntil([] { return modeSelFlag > 0; }, 20));
    runFramesToLook(14);
    EXPECT_EQ(decidePlayer[0], 1);
    const std::vector<uint16_t>& mode = plat::headless::presentedFrame(&w, &h);
    const kstest::GoldenCheck b = kstest::checkGoldenFrame("tests/game/golden_select_mode.bmp", mode.data(), w, h);
    if (b.result == kstest::GoldenResult::Written || a.result == kstest::GoldenResult::Written)
        GTEST_SKIP() << a.message << "; " << b.message;
    EXPECT_EQ(b.result, kstest::GoldenResult::Same) << b.message;
}

}  // namespace

}  // namespace select_flow_test
