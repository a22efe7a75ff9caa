// The master sequence and the match loop in the whole game, headless, driven by
// pad scripts: boot, the attract pass and its demo match, joining, the settings
// the flow reads, a lost match, sudden death between two people, and kill-all
// leaving no listed record on a freed stack.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ai/Think.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "game/Gamedisp.h"
#include "game/Plsel.h"
#include "game/demo.h"
#include "game/modelmes.h"
#include "game/mother.h"
#include "player/kekkai.h"
#include "player/player.h"
#include "program/mainx.h"
#include "runtime/PadScript.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/reg.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "support/game_session.h"
#include "support/game_state.h"
#include "support/select_screen.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace flow_test {

namespace {

// Whether the address sanitizer holds the memory poisoned (always so without it).
bool isPoisoned(const volatile void* p) {
#if defined(__SANITIZE_ADDRESS__)
    return __asan_address_is_poisoned(p) != 0;
#else
    return true;
#endif
}

class Flow : public kstest::GameSession {
protected:
    // Starts the game with both pads idle until the script says otherwise.
    void startGame(const std::string& script = "0 0 0\n") {
        ASSERT_TRUE(start());
        pads(script);
    }
    void pads(const std::string& script) {
        std::string err;
        ASSERT_TRUE(padScriptParse(script, "test", &err)) << err;
    }
    // Start pressed at `frame` by player 1, and by player 2 too when asked, then
    // the select screen gone through (the fighter under the cursor, NORMAL).
    static std::string joinAt(uint32_t frame, bool both = false) { return kstest::joinAndSelect(frame, both); }
    // Runs frame by frame until `done` holds (at most `limit` frames); true when it held.
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            runFrames(1);
        }
        return done();
    }
};

TEST_F(Flow, BootsIntoTheAttractAndStartBeginsAGameAgainstTheRoutesFirstOpponent) {
    startGame(joinAt(200));
    ASSERT_TRUE(runUntil([] { return gameFlag == 1 && episode == 1; }, 300));
    EXPECT_EQ(freePlayFlag, 1);
    EXPECT_EQ(csFlag, 1);
    EXPECT_EQ(TSCountActiveProcess(PROC_DEMO), 1) << "the attract sequencer runs";
    EXPECT_EQ(pl1data.condition, COND_NOTPLAYING);
    EXPECT_EQ(pl1data.controller, 1);
    ASSERT_TRUE(runUntil([] { return gameFlag == -1; }, 300));
    EXPECT_EQ(ksFrameNo, 201u) << "joined on the frame start was pressed";
    EXPECT_EQ(TSCountActiveProcess(PROC_DEMO), 0) << "the attract sequence is gone";
    EXPECT_EQ(pl1data.condition, COND_FIRSTSTART) << "the select screen takes the side";
    // READY and GO take 100 frames, then the fight.
    ASSERT_TRUE(runUntil([] { return playFlag == -1; }, 1000));
    EXPECT_EQ(pl1data.condition, COND_NOWPLAYING);
    EXPECT_EQ(pl1data.controller, 0);
    EXPECT_EQ(pl1data.fighter, FT_DORAK) << "the select cursor's start";
    EXPECT_EQ(pl2data.controller, 1);
    EXPECT_LT(enemyTableNumber, routeCount());
    EXPECT_EQ(pl2data.fighter, enemyPlayerTbl[FT_DORAK][enemyTableNumber][0]);
    EXPECT_EQ(stageNumber, enemyStageTbl[FT_DORAK][enemyTableNumber][0]);
    const uint32_t ready = ksFrameNo - 1;
    EXPECT_EQ(mmConnect.kind, MM_READY);
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 200));
    EXPECT_EQ(ksFrameNo - 1, ready + 100);
    EXPECT_EQ(maxWin, 2) << "the settings' rounds to win";
    EXPECT_EQ(vsFlag, 0);
}

TEST_F(Flow, TheBootTakesEachStoredUnlockByteAsAFlag) {
    ASSERT_TRUE(start());
    // A settings block as a damaged store might leave it, before the master
    // sequence's first frame.
    systemRam.storyUnlocked = 7;
    systemRam.zhalUnlocked = 255;
    systemRam.solenUnlocked = 0;
    systemRam.ravoUnlocked = 2;
    pads(joinAt(200));
    ASSERT_TRUE(runUntil([] { return gameFlag == -1; }, 400));
    EXPECT_EQ(storyOkFlag, 1);
    EXPECT_EQ(selZhalFlag, 1);
    EXPECT_EQ(selSolenFlag, 0);
    EXPECT_EQ(selRavoFlag, 1);
    EXPECT_EQ(routeCount(), 4);
    EXPECT_GE(enemyTableNumber, 0);
    EXPECT_LT(enemyTableNumber, 4);
    ASSERT_TRUE(runUntil([] { return playFlag == -1; }, 1000));
    EXPECT_EQ(pl2data.fighter, enemyPlayerTbl[FT_DORAK][enemyTableNumber][0]);
}

TEST_F(Flow, RoundsToWinAreKeptToOneToFive) {
    struct Case {
        uint8_t vsCpu, vsHuman;
        bool both;
        uint8_t want;
    };
    const Case cases[] = {{0, 2, false, 1}, {9, 2, false, 5}, {3, 9, false, 3}, {2, 0, true, 1}, {2, 9, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.vsCpu) << " " << int(c.vsHuman) << " " << c.both);
        shutdownGame();
        kstest::resetGameState();
        motherTest.barrierShow = 0;
        ASSERT_TRUE(start());
        systemRam.vsCpu = c.vsCpu;
        systemRam.vsHuman = c.vsHuman;
        pads(joinAt(130, c.both));
        ASSERT_TRUE(runUntil([] { return playFlag == -1; }, 1000));
        EXPECT_EQ(vsFlag, c.both ? 1 : 0);
        EXPECT_EQ(maxWin, c.want);
    }
}

// A stored round time of 0 is loaded as it stands, without a word: its
// round-time index is then 255, which leaves the round's length as it was, the
// 100 seconds of the first round.
TEST_F(Flow, AStoredRoundTimeOfZeroKeepsTheFirstRoundsHundredSeconds) {
    ASSERT_EQ(regLoadSetting(), 0);
    GameSetting[SET_TIME_LIMIT] = 0;
    ASSERT_EQ(regSaveSetting(), 0);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(start());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("TimeLimit"), std::string::npos) << said;
    EXPECT_EQ(GameSetting[SET_TIME_LIMIT], 0);
    EXPECT_EQ(systemRam.roundTime, 255);
    pads(joinAt(130));
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 1200));
    EXPECT_EQ(gameTime, 100);
    EXPECT_GE(gameTimer, 100 * 60 - 1);
}

TEST_F(Flow, BothPlayersStartingOnOneFramePlayEachOther) {
    KS_OPTIONS opt;
    opt.fighters[0] = FT_LIREL;
    opt.fighters[1] = FT_NESSA;
    ASSERT_TRUE(start(opt));
    pads(joinAt(150, true));
    ASSERT_TRUE(runUntil([] { return gameFlag == -1 && playerSelectFlag == 0 && pl1data.fighter == FT_LIREL; }, 500));
    EXPECT_EQ(pl1data.condition, COND_NOWPLAYING);
    EXPECT_EQ(pl2data.condition, COND_NOWPLAYING);
    EXPECT_EQ(pl1data.fighter, FT_LIREL);
    EXPECT_EQ(pl2data.fighter, FT_NESSA);
    ASSERT_TRUE(runUntil([] { return playFlag == -1; }, 1000));
    EXPECT_EQ(vsFlag, 1);
    EXPECT_EQ(cubeGrow, 0) << "no barrier build between two people";
    EXPECT_TRUE(stageNumber != 0 && stageNumber != 3 && stageNumber != 10 && stageNumber != 14) << stageNumber;
}

TEST_F(Flow, ADrawnMatchAgainstTheCpuIsLostAndTheAttractComesBack) {
    thinkTest.standStill = 1;  // nobody moves: the round is drawn
    motherTest.roundsToWin = 1;
    motherTest.roundFrames = 120;
    startGame(joinAt(130));
    // READY and GO in 3D letters, then the fight.
    ASSERT_TRUE(runUntil([] { return mmConnect.kind == MM_READY && emNonAlphaP[0] != nullptr; }, 1000));
    EXPECT_EQ(emPartNumber(emNonAlphaP[0]), mmLetterPart('R', false));
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 200));
    // Nobody moves: time over with equal vitals.
    ASSERT_TRUE(runUntil([] { return playFlag == 2; }, 200));
    EXPECT_EQ(gameTimer, -1);
    EXPECT_EQ(koFlag, 0);
    ASSERT_TRUE(runUntil([] { return mmConnect.kind == MM_RESULT; }, 400));
    EXPECT_EQ(mmConnect.result, MM_DRAW_GAME);
    EXPECT_EQ(pl1data.roundsWon, 1);
    EXPECT_EQ(pl2data.roundsWon, 1);
    EXPECT_EQ(pl1data.condition, COND_CONTINUE) << "the person lost";
    // The continue offer: the orbit, the caption counting down, then GAME OVER.
    ASSERT_TRUE(runUntil([] { return mmConnect.kind == MM_CONTINUE && mmConnect.state == 1; }, 400));
    EXPECT_EQ(viewNumber, CAM_VIEW_ORBIT);
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    runFrames(100);
    EXPECT_EQ(cntCount, pl1data.continueCount + 1) << "the caption shows the side's count";
    EXPECT_LT(cntCount, 810);
    ASSERT_TRUE(runUntil([] { return mmConnect.kind == MM_GAME_OVER; }, 900));
    EXPECT_EQ(pl1data.condition, COND_NOTPLAYING);
    ASSERT_TRUE(runUntil([] { return gameFlag == 1; }, 400));
    EXPECT_EQ(judge, 2);
    EXPECT_EQ(loserP, &pl1data);
    EXPECT_EQ(pl1data.condition, COND_NOTPLAYING);
    EXPECT_EQ(episode, 1);
    runFrames(2);
    EXPECT_EQ(TSCountActiveProcess(PROC_DEMO), 1) << "the attract sequence again";
    EXPECT_EQ(TSCountActiveProcess(PROC_PLAYER1), 0) << "the match's processes are gone";
}

TEST_F(Flow, SuddenDeathBetweenTwoPeopleShrinksTheArenaAndTheNextTieIsADraw) {
    motherTest.roundsToWin = 1;
    motherTest.roundFrames = 90;
    startGame(joinAt(130, true));
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 1000));
    EXPECT_EQ(kekkaiWidth, 4000.0f);
    ASSERT_TRUE(runUntil([] { return suddendeath == 1; }, 300));
    EXPECT_EQ(pl1data.roundsWon + pl2data.roundsWon, 0) << "the round that ran out counts for nobody";
    ASSERT_TRUE(runUntil([] { return mmConnect.kind == MM_SUDDEN_DEATH; }, 400));
    EXPECT_EQ(kekkaiWidth, 2000.0f);
    EXPECT_EQ(pl1data.posX, 400.0f);
    EXPECT_EQ(pl2data.posX, -400.0f);
    for (const PL_DATA* pl : {&pl1data, &pl2data}) {
        EXPECT_EQ(pl->vital, 0);
        EXPECT_EQ(pl->gauge, 2000);
        EXPECT_EQ(pl->gaugeCap, 2000);
    }
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 300));
    EXPECT_EQ(gameTimer, 599) << "ten seconds";
    ASSERT_TRUE(runUntil([] { return playFlag == 2; }, 700));
    EXPECT_EQ(suddendeath, 0) << "no second sudden death";
    ASSERT_TRUE(runUntil([] { return mmConnect.kind == MM_RESULT; }, 400));
    EXPECT_EQ(kekkaiWidth, 3200.0f) << "grown back";
    EXPECT_EQ(mmConnect.result, MM_DRAW_GAME);
    EXPECT_EQ(pl1data.roundsWon, 1);
    EXPECT_EQ(pl2data.roundsWon, 1);
    // Both lost: the continue offer shows the smaller of the two countdowns,
    // then GAME OVER, then the attract.
    ASSERT_TRUE(runUntil([] { return mmConnect.kind == MM_CONTINUE && mmConnect.state == 1; }, 600));
    EXPECT_EQ(judge, 5);
    EXPECT_EQ(pl1data.condition, COND_CONTINUE);
    EXPECT_EQ(pl2data.condition, COND_CONTINUE);
    ASSERT_TRUE(runUntil([] { return judge == 5 && gameFlag == 1; }, 1400));
}

TEST_F(Flow, TheAttractOpensWithTheOpeningFightThenPlaysADemoMatchUntilAPlayerStarts) {
    startGame();
    // The first pass: Dorak against Ondrei on stage 11, in view 32, walls far
    // away, nobody able to lose.
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 400));
    EXPECT_EQ(gameFlag, 1);
    EXPECT_EQ(attractDemoFlag, 1);
    EXPECT_EQ(pl1data.fighter, FT_DORAK);
    EXPECT_EQ(pl2data.fighter, FT_ONDREI);
    EXPECT_EQ(stageNumber, 11);
    EXPECT_EQ(viewNumber, 32);
    EXPECT_EQ(kekkaiWidth, 50000.0f);
    const uint32_t fightFrom = ksFrameNo - 1;
    pl1data.vital = 10;
    runFrames(1);
    EXPECT_EQ(pl1data.vital, 1000);
    ASSERT_TRUE(runUntil([] { return TSCountActiveProcess(PROC_PLAYER1) == 0; }, 1800));
    EXPECT_EQ(ksFrameNo - 1 - fightFrom, 1681u) << "its frames, then everything it started is gone";
    EXPECT_EQ(demoTimer, 1680);

    // After the title a demo match of two CPU fighters (the teaching lesson
    // between them has its own tests: teach_demo_test.cpp).
    attractSteps.teach = [] {};
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 1000));
    EXPECT_EQ(gameFlag, 1);
    EXPECT_EQ(pl1data.controller, 1);
    EXPECT_EQ(pl2data.controller, 1);
    EXPECT_NE(pl1data.fighter, pl2data.fighter);
    EXPECT_EQ(demoLastP1Number, pl1data.fighter);
    EXPECT_EQ(demoTimer, 1199);
    EXPECT_EQ(TSCountActiveProcess(PROC_PL_CTRL), 0);
    // A start press ends it where it stands.
    pads(joinAt(ksFrameNo + 5));
    ASSERT_TRUE(runUntil([] { return gameFlag == -1; }, 10));
    EXPECT_EQ(pl1data.condition, COND_FIRSTSTART) << "the select screen takes the side";
    EXPECT_EQ(TSCountActiveProcess(PROC_DEMO), 0);
    EXPECT_EQ(drawListCount(0) + drawListCount(1), 0);
    ASSERT_TRUE(runUntil([] { return playFlag == -1; }, 1000));
    EXPECT_EQ(pl1data.controller, 0);
}

// ---- kill-all and the draw lists -----------------------------------------------------------

// An effect row with one looping frame.
const EFFECT_COORD kFrame{0, 0, 0, 0, 16, 16, 1, 2001};
const uint8_t kLoop[] = {0, 0x80};
const uint8_t kEnd[] = {0, 0x81};
const EFFECT_INFO kRow{&kFrame, {kLoop}, {kEnd}, 1, "TEST"};

struct Held {
    EFF_WORK* owned = nullptr;  // listed for its process
    DRAW_LIST* bare = nullptr;  // listed directly, not through effectSet
};
Held held;

// Holds two listed records on its own stack until it is killed.
void holderTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    EFF_WORK rec;
    std::memset(&rec, 0, sizeof rec);
    EFF_WORK bare;
    std::memset(&bare, 0, sizeof bare);
    held.owned = effectSet(&rec, &kRow, 2, 0);
    held.bare = insertDrawList(&bare.head, DRAW_KIND_EFFECT, 1) ? &bare.head : nullptr;
    for (;;) TSNextProcess(1);
}

class KillAll : public Flow {
protected:
    void hold() {
        held = Held{};
        ASSERT_NE(TSCreateProcess2(PROC_FREE, holderTask, 4096, 80, nullptr), nullptr);
        runFrames(2);
        ASSERT_NE(held.owned, nullptr);
        ASSERT_NE(held.bare, nullptr);
        ASSERT_TRUE(isDrawListed(&held.owned->head));
        ASSERT_TRUE(isDrawListed(held.bare));
    }
    // Neither record is listed, and with the address sanitizer their memory is
    // known to be freed, so any read of them would have been reported.
    void gone() {
        EXPECT_FALSE(isDrawListed(&held.owned->head));
        EXPECT_FALSE(isDrawListed(held.bare));
        EXPECT_TRUE(isPoisoned(held.owned));
        EXPECT_TRUE(isPoisoned(held.bare));
    }
};

TEST_F(KillAll, NoListedRecordOutlivesItsProcessAtTheJoinOrAtTheEndOfAMatch) {
    // In the attract sequence: the join kills everything.
    startGame();
    ASSERT_TRUE(runUntil([] { return gameFlag == 1 && TSCountActiveProcess(PROC_DEMO) == 1; }, 300));
    hold();
    pads(joinAt(ksFrameNo + 2));
    ASSERT_TRUE(runUntil([] { return gameFlag == -1; }, 10));
    runFrames(1);  // the next sort frees the stacks
    gone();

    // In a match: the abort chord ends it and every game process with it.
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 1000));
    hold();
    const uint32_t f = ksFrameNo + 2;
    pads("0 0 0\n" + std::to_string(f) + " 00b0 00b0\n" + std::to_string(f + 1) + " 0 0\n");
    ASSERT_TRUE(runUntil([] { return gameFlag == 1 && playFlag == 0; }, 200));
    runFrames(1);
    gone();
    EXPECT_EQ(drawListCount(0) + drawListCount(1), 0);

    // The lists are walked again by the next match's drawing.
    pads(joinAt(ksFrameNo + 2));
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 1000));
    runFrames(30);
}

TEST_F(KillAll, AWonMatchEndsWithEveryRecordOfItsProcessesUnlisted) {
    motherTest.roundsToWin = 1;
    motherTest.roundFrames = 60;
    motherTest.barrierShow = 0;
    startGame(joinAt(130));
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 1000));
    hold();
    // The CPU loses its round on vital.
    pl2data.vital = 500;
    ASSERT_TRUE(runUntil([] { return episode == 2; }, 400));
    // The match's result: "DORAK WON" (the select cursor's fighter) in 3D letters over the winner's victory
    // shot, the loser kept out of it; the pose comes 220 frames in.
    runFrames(60);
    EXPECT_EQ(mmConnect.kind, MM_RESULT);
    EXPECT_EQ(mmConnect.result, MM_WON);
    ASSERT_NE(emNonAlphaP[0], nullptr);
    EXPECT_EQ(emPartNumber(emNonAlphaP[0]), mmLetterPart('W', false));
    EXPECT_EQ(emPartNumber(emNonAlphaP[3]), mmLetterPart('D', false));
    EXPECT_EQ(viewNumber, CAM_VIEW_WIN);
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    EXPECT_NE(pl2data.status & PL_ST_HIDDEN, 0u);
    EXPECT_EQ(pl1data.request, ACT_NEUTRAL);
    runFrames(200);
    const uint16_t pose = pl1data.request;
    EXPECT_TRUE(pose == ACT_WON0 || pose == ACT_WON1 || pose == ACT_WON2 || pose == ACT_WONS) << pose;
    EXPECT_GE(cameraStoryFlag, 1);
    EXPECT_LE(cameraStoryFlag, 4);
    ASSERT_TRUE(runUntil([] { return TSCountActiveProcess(PROC_PLAYER1) == 0; }, 1000));
    runFrames(1);
    gone();
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 1000));
    runFrames(30);
}

}  // namespace

}  // namespace flow_test
