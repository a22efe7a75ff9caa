// The booking of a decided match and what follows it: the beginner guard stock,
// the continue data, a loser ended at once when continues are off; the continue
// offer with its countdown (a start press continues, the countdown running out is
// game over, a draw between people shows the smaller count), the camera on the
// loser, and the all clear whose unlocks reach the store before the ending, in one
// write that either lands whole or is reported, and whose ending, staff roll and
// name entry the winner's button takes through.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/Attend.h"
#include "game/Gamedisp.h"
#include "game/modelmes.h"
#include "game/mother.h"
#include "platform/store.h"
#include "player/player.h"
#include "player/pldam.h"
#include "runtime/di.h"
#include "runtime/reg.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "support/effect_data.h"
#include "support/store_sandbox.h"

#include "caption_fixture.h"

namespace clear_test {

namespace {

struct ClearRun {
    int result;
    bool done;
};
ClearRun run;

class Clear : public kstest::CaptionTest {
protected:
    void SetUp() override {
        kstest::CaptionTest::SetUp();
        for (PL_DATA* pl : {&pl1data, &pl2data}) std::memset(pl, 0, sizeof *pl);
        pl1data.side = 0;
        pl2data.side = 1;
        pl1data.opponent = &pl2data;
        pl2data.opponent = &pl1data;
        std::memset(&systemRam, 0, sizeof systemRam);
        systemRam.region = 'J';
        systemRam.continueSet = 0x11;
        gameFlag = -1;
        freePlayFlag = 1;
        attentionFlag = 1;
        episode = 3;
        pads(0, 0);
    }
    void TearDown() override {
        pads(0, 0);
        std::memset(&systemRam, 0, sizeof systemRam);
        kstest::CaptionTest::TearDown();
    }
    static void pads(uint32_t p1New, uint32_t p2New) {
        p1CtrlTrg = p1New;
        p2CtrlTrg = p2New;
    }
    // A person on `pl` who has just lost to the CPU on the other side.
    static void personLost(PL_DATA* pl) {
        pl->controller = 0;
        pl->condition = COND_NOWPLAYING;
        pl->episodeReached = 3;
        lostPlayer(pl);
        PL_DATA* other = pl == &pl1data ? &pl2data : &pl1data;
        other->controller = 1;
    }
    static void startClear() {
        run = ClearRun{-1, false};
        ASSERT_NE(TSCreateProcess2(1, [](void*) {
                      TS_EVENT ev;
                      TSGetEvent(&ev);
                      TSThrowMyEvent();
                      TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
                      run.result = episodeClear();
                      run.done = true;
                      for (;;) TSNextProcess(1);
                  }, 16384, 0, nullptr),
                  nullptr);
        TSSortProcess();
    }
    template <class F>
    static int framesUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            frame();
        }
        return done() ? limit : -1;
    }
};

TEST_F(Clear, BookingKeepsTheGuardStockAtOneAtLeastAndTheContinueData) {
    cntAutoCount[0] = 5;
    playTimer = 1234;
    pl1data.ctrlMode = 1;
    const uint8_t want[] = {4, 3, 2, 1, 1, 1};
    for (uint8_t w : want) {
        savePlNumber(0, &pl1data, &pl2data);
        EXPECT_EQ(cntAutoCount[0], w);
        EXPECT_EQ(pl1data.barrierStock, w);
    }
    EXPECT_EQ(pl1data.savedPlayTime, 1234);
    EXPECT_EQ(judge, 0);
    EXPECT_EQ(winnerP, &pl1data);

    pl2data.fighter = FT_NESSA;
    pl2data.ctrlMode = 1;
    savePlNumber(1, &pl1data, &pl2data);
    EXPECT_EQ(cntPlNumber[1], FT_NESSA);
    EXPECT_EQ(cntAutoFlag[1], 1);
    EXPECT_EQ(pl2data.savedPlayTime, 1234);

    // A draw against the CPU: the person (player 2 here) is the loser.
    pl1data.controller = 1;
    pl2data.controller = 0;
    savePlNumber(2, nullptr, nullptr);
    EXPECT_EQ(loserP, &pl2data);
    EXPECT_EQ(winnerP, &pl1data);

    // A draw between people: player 1's record is the winner, both booked.
    pl1data.fighter = FT_ZHAL;
    savePlNumber(5, nullptr, nullptr);
    EXPECT_EQ(winnerP, &pl1data);
    EXPECT_EQ(loserP, &pl2data);
    EXPECT_EQ(cntPlNumber[0], FT_ZHAL);
    EXPECT_EQ(judge, 5);
}

TEST_F(Clear, WithContinuesOffTheLoserOfTwoPeopleEndsAtOnce) {
    systemRam.continueSet = 0x01;
    pl1data.condition = pl2data.condition = COND_NOWPLAYING;
    lostPlayer(&pl2data);
    savePlNumber(3, &pl1data, &pl2data);
    EXPECT_EQ(pl2data.condition, COND_NOTPLAYING);
    EXPECT_EQ(attentionWork.gameOverTime[1], 180);
    // With continues on the loser keeps its countdown.
    systemRam.continueSet = 0x11;
    pl1data.condition = COND_NOWPLAYING;
    lostPlayer(&pl1data);
    savePlNumber(4, &pl2data, &pl1data);
    EXPECT_EQ(pl1data.condition, COND_CONTINUE);
}

TEST_F(Clear, AWonMatchGoesOnToTheNextOpponent) {
    pl1data.condition = COND_NOWPLAYING;
    pl2data.controller = 1;
    cntStoryFlag[0] = 1;
    cntStart[0] = 1;
    savePlNumber(0, &pl1data, &pl2data);
    startClear();
    frame();
    ASSERT_TRUE(run.done);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(storyFlag, 1);
    EXPECT_EQ(cntStart[0], 0);
    EXPECT_EQ(cntCount, -1);
}

TEST_F(Clear, StartDuringTheContinueOfferContinues) {
    personLost(&pl1data);
    pl1data.vital = -5;  // knocked out, not into the wall
    savePlNumber(1, &pl2data, &pl1data);
    startClear();
    ASSERT_GE(framesUntil([] { return mmConnect.kind == MM_CONTINUE && mmConnect.state == 1; }, 200), 0);
    EXPECT_EQ(viewNumber, CAM_VIEW_CLEAR_LOSER);
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    frames(100);
    EXPECT_LT(cntCount, 899);
    EXPECT_EQ(cntCount, pl1data.continueCount + 1) << "the overlay counted on after the copy";
    // A weak press drops the count to the end of the shown digit.
    pads(PAD_WEAK, 0);
    frame();
    pads(0, 0);
    frame();
    EXPECT_EQ(cntCount % 90, 0);
    EXPECT_FALSE(run.done);
    pads(PAD_START, 0);
    frame();
    pads(0, 0);
    ASSERT_GE(framesUntil([] { return run.done; }, 100), 0);
    EXPECT_EQ(run.result, 2);
    EXPECT_EQ(pl1data.condition, COND_CONTSTART);
    EXPECT_EQ(episode, 3) << "the continuing side resumes at its opponent";
    EXPECT_EQ(cntCount, -1);
}

TEST_F(Clear, ACountdownThatRunsOutIsGameOver) {
    personLost(&pl1data);
    pl1data.vital = 100;  // the round timed out: the orbit round the winner
    savePlNumber(1, &pl2data, &pl1data);
    startClear();
    ASSERT_GE(framesUntil([] { return mmConnect.state == 1; }, 200), 0);
    EXPECT_EQ(viewNumber, CAM_VIEW_CLEAR_WINNER);
    // Weak presses every other frame run the digits down fast.
    int gameOverSeen = 0;
    for (int i = 0; i < 4000 && !run.done; ++i) {
        pads(i % 2 ? uint32_t{PAD_WEAK} : 0u, 0);
        frame();
        if (mmConnect.kind == MM_GAME_OVER) ++gameOverSeen;
    }
    ASSERT_TRUE(run.done);
    EXPECT_EQ(run.result, 1);
    EXPECT_GE(gameOverSeen, 180) << "GAME OVER was shown whole";
    EXPECT_EQ(pl1data.condition, COND_NOTPLAYING);
    EXPECT_EQ(attentionFlag, 1);
    EXPECT_EQ(itemsTaken(), 0);
}

TEST_F(Clear, ADrawBetweenTwoPeopleShowsTheSmallerCountdown) {
    pl1data.condition = pl2data.condition = COND_NOWPLAYING;
    lostPlayer(&pl1data);
    lostPlayer(&pl2data);
    pl1data.controller = pl2data.controller = 0;
    savePlNumber(5, nullptr, nullptr);
    startClear();
    ASSERT_GE(framesUntil([] { return mmConnect.state == 1; }, 200), 0);
    EXPECT_EQ(viewNumber, CAM_VIEW_ORBIT);
    frames(10);
    // With two people the overlay is off and counts neither side down; a side's
    // countdown that is lower (as a payment or a press would leave it) is the one
    // shown, and written back to both.
    pl2data.continueCount = 500;
    frame();
    frame();
    EXPECT_EQ(pl1data.continueCount, pl2data.continueCount) << "written back to both";
    EXPECT_EQ(cntCount, 500) << "player 2's smaller count";
    // Either side may continue.
    pads(0, PAD_START);
    frame();
    pads(0, 0);
    ASSERT_GE(framesUntil([] { return run.done; }, 100), 0);
    EXPECT_EQ(run.result, 2);
}

TEST_F(Clear, AllClearSavesTheUnlocksBeforeTheEnding) {
    kstest::StoreSandbox store;
    // The ending, staff roll and name entry read their files: the effect data and
    // the screens' files in one folder.
    kstest::TempDir data;
    ASSERT_TRUE(kstest::copyEffectData(data.path()));
    ASSERT_TRUE(kstest::copyDisplayData(data.path()));
    plat::shutdown();
    ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
    ASSERT_EQ(regLoadSetting(), 0);
    pl1data.condition = COND_NOWPLAYING;
    pl2data.controller = 1;
    episode = EPISODE_NUM + 1;
    savePlNumber(0, &pl1data, &pl2data);
    startClear();
    frames(10);  // the ending runs
    ASSERT_FALSE(run.done);
    EXPECT_EQ(attentionFlag, 1) << "still in the ending";
    plat::storeReload();
    int32_t flags[SPFLAG_COUNT] = {0, 0, 0, 0};
    ASSERT_EQ(regLoadSpFlags(flags), 0);
    for (int32_t f : flags) EXPECT_EQ(f, 1);
    EXPECT_EQ(systemRam.zhalUnlocked, 1);
    // The winner taps the weak button every other frame: the ending and the staff
    // roll are skipped, name entry takes "AAA" and ends.
    ASSERT_GE(framesUntil(
                  [] {
                      static uint32_t n = 0;
                      p1CtrlOld = p1Ctrl;
                      p1Ctrl = (++n & 1) ? uint32_t(PAD_WEAK) : 0u;
                      p1CtrlTrg = p1Ctrl & ~p1CtrlOld;
                      return mmConnect.kind == MM_GAME_OVER;
                  },
                  1000),
              0);
    pads(0, 0);
    p1Ctrl = p1CtrlOld = 0;
    EXPECT_STREQ(rankData.entry[pl1data.fighter][0].name, "AAA");
    EXPECT_EQ(attentionFlag, 0);
    ASSERT_GE(framesUntil([] { return run.done; }, 400), 0);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(pl1data.condition, COND_NOTPLAYING);
}

TEST_F(Clear, UnlocksThatCannotBeWrittenAreReportedAndNoneIsHalfSaved) {
    kstest::StoreSandbox store;
    ASSERT_EQ(regLoadSetting(), 0);
    const std::string before = store.readFile();
    plat::storeFailNext(plat::StoreOp::Write);
    EXPECT_NE(unlockAll(), 0);
    plat::storeClearFailures();
    EXPECT_EQ(store.readFile(), before) << "nothing of the unlocks reached the disk";
    plat::storeReload();
    plat::StoreKey key;
    ASSERT_EQ(plat::storeOpenKey(REG_KEY_SETTING, &key), plat::STORE_OK);
    uint32_t spflag = 0;
    EXPECT_NE(plat::storeQueryDword(key, "spflag", &spflag), plat::STORE_OK);
    plat::storeCloseKey(&key);
    // The next try writes them all.
    EXPECT_EQ(unlockAll(), 0);
    plat::storeReload();
    int32_t flags[SPFLAG_COUNT] = {0, 0, 0, 0};
    ASSERT_EQ(regLoadSpFlags(flags), 0);
    for (int32_t f : flags) EXPECT_EQ(f, 1);
}

}  // namespace

}  // namespace clear_test
