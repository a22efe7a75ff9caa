// The win and lose shots: each shot's length, when the pose starts and what the
// camera is asked for; the pose choice from the match situation (rivals, straight
// and close wins, clear defeats, Ondrei's forms); a person's start press; the
// defeat shot outside region 'J'. The shot runs in a process of its own on the
// kernel, with both fighters without models.
#include <gtest/gtest.h>

#include <cstring>

#include "game/modelmes.h"
#include "game/mother.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "stage/camera.h"
#include "support/game_state.h"

namespace shot_test {

namespace {

struct ShotRun {
    int view;
    PL_DATA* pl;
    int joinTest;
    int result;
    bool done;
    int frames;  // frames the shot waited
};
ShotRun run;

class Shot : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        TSInit();
        for (PL_DATA* pl : {&pl1data, &pl2data}) std::memset(pl, 0, sizeof *pl);
        pl1data.side = 0;
        pl2data.side = 1;
        pl1data.opponent = &pl2data;
        pl2data.opponent = &pl1data;
        pl1data.controller = 0;
        pl2data.controller = 1;
        pl1data.vital = pl2data.vital = 600;
        maxWin = 2;
        systemRam.region = 'J';
        gameFlag = -1;
        episode = 2;
        pads(0, 0);
    }
    void TearDown() override {
        TSInit();
        pads(0, 0);
        kstest::resetGameState();
        std::memset(&systemRam, 0, sizeof systemRam);
    }
    static void pads(uint32_t p1New, uint32_t p2New) {
        p1CtrlTrg = p1New;
        p2CtrlTrg = p2New;
    }
    // The shot in a process; the first frame runs it up to its first wait.
    static void startShot(int view, PL_DATA* pl, int joinTest = 1) {
        run = ShotRun{view, pl, joinTest, -1, false, 0};
        ASSERT_NE(TSCreateProcess2(1, [](void*) {
                      TS_EVENT ev;
                      TSGetEvent(&ev);
                      TSThrowMyEvent();
                      TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
                      run.result = waitCameraTime(run.view, run.pl, run.joinTest);
                      run.done = true;
                      for (;;) TSNextProcess(1);
                  }, 8192, 0, nullptr),
                  nullptr);
        TSSortProcess();
        frame();
    }
    static void frame() {
        TSServeProcess();
        TSSortProcess();
        if (!run.done) ++run.frames;
    }
    // Frames until the shot returns (at most `limit`).
    static void finish(int limit = 2000) {
        for (int i = 0; i < limit && !run.done; ++i) frame();
    }
};

TEST_F(Shot, ARoundWonWithRoundsToGoIs200FramesWithoutAPose) {
    pl1data.fighter = FT_TAMURON;
    pl1data.roundsWon = 1;
    pl1data.request = ACT_WON1;  // whatever was asked before
    startShot(5, &pl1data);
    EXPECT_EQ(viewNumber, CAM_VIEW_WIN);
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    EXPECT_EQ(cameraStoryFlag, 0);
    EXPECT_EQ(autoRotateFlag, 0);
    finish();
    EXPECT_EQ(run.frames, 200);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(pl1data.request, ACT_NEUTRAL) << "released at the end";
}

TEST_F(Shot, TheMatchShotPosesFrom220AndEndsAtThePosesLength) {
    // Tamuron, not straight, not close: WON1, 490 frames.
    pl1data.fighter = FT_TAMURON;
    pl1data.roundsWon = 2;
    pl2data.roundsWon = 1;
    pl2data.fighter = FT_RAVO;
    startShot(5, &pl1data);
    EXPECT_EQ(cameraStoryFlag, 2);
    // Frame n of the shot ends its wait n - 1: the pose comes once 221 waits
    // (0..220) have passed.
    while (run.frames < 221) {
        EXPECT_EQ(pl1data.request, ACT_NEUTRAL) << "no pose before frame 220";
        frame();
    }
    EXPECT_EQ(pl1data.request, ACT_NEUTRAL);
    frame();
    EXPECT_EQ(pl1data.request, ACT_WON1);
    finish();
    EXPECT_EQ(run.frames, 490);
    EXPECT_EQ(pl1data.request, ACT_WON1) << "the match shot leaves the pose";
}

TEST_F(Shot, TheStoryShotOfAPersonIs200FramesOfKindFive) {
    storyFlag = 1;
    pl1data.fighter = FT_SOLEN;
    pl1data.roundsWon = 2;
    startShot(5, &pl1data);
    EXPECT_EQ(cameraStoryFlag, 5);
    finish();
    EXPECT_EQ(run.frames, 200);
}

// A story match won in its one round takes the story shot (the story scene
// follows) only when its rounds to win are 1: taken as 0, the same win is the
// match shot and the story scene is skipped. So the match flow plays a stored
// 0 as 1 (flow_test's RoundsToWinAreKeptToOneToFive).
TEST_F(Shot, AStoryMatchOfOneRoundTakesTheStoryShotOnlyAtOneRoundToWin) {
    const struct {
        uint8_t max;
        bool story;
    } cases[] = {{1, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.max));
        TSInit();
        cameraStoryFlag = 0;
        storyFlag = 1;
        maxWin = c.max;
        pl1data.fighter = FT_SOLEN;
        pl1data.roundsWon = 1;
        pl2data.roundsWon = 0;
        pl2data.fighter = FT_RAVO;
        startShot(5, &pl1data);
        if (c.story) {
            EXPECT_EQ(cameraStoryFlag, 5);
        }
        finish();
        EXPECT_EQ(run.frames == 200, c.story) << run.frames << " frames: the story shot's 200, or the match shot";
    }
}

TEST_F(Shot, StartFromAPersonEndsTheShotTheCaptionAndThePose) {
    pl2data.fighter = FT_BROND;
    pl2data.roundsWon = 1;
    pl1data.fighter = FT_RAVO;
    startShot(6, &pl2data);  // a defeat shot of the CPU side: it poses at once
    EXPECT_NE(pl2data.request, ACT_NEUTRAL);
    mmConnect = MM_CONNECT{MM_RESULT, 0, MM_WON, 0};
    for (int i = 0; i < 10; ++i) frame();
    pads(PAD_START, 0);
    frame();
    pads(0, 0);
    EXPECT_EQ(mmConnect.state, -1) << "the result caption is cancelled at once";
    EXPECT_FALSE(run.done) << "one more frame passes";
    frame();
    EXPECT_TRUE(run.done);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(pl2data.request, ACT_NEUTRAL);
}

TEST_F(Shot, StartFromTheComputersPadDoesNotSkip) {
    pl1data.roundsWon = 1;
    startShot(5, &pl1data);
    pads(0, PAD_START);  // player 2 is the CPU
    frame();
    pads(0, 0);
    finish();
    EXPECT_EQ(run.frames, 200);
}

TEST_F(Shot, AJoinDuringTheShotReturnsOneOnlyWithTheJoinTest) {
    pl1data.roundsWon = 1;
    pl2data.condition = COND_NOTPLAYING;
    freePlayFlag = 1;
    startShot(5, &pl1data, 1);
    for (int i = 0; i < 5; ++i) frame();
    pads(0, PAD_START);
    frame();
    pads(0, 0);
    finish(5);
    EXPECT_TRUE(run.done);
    EXPECT_EQ(run.result, 1);
}

TEST_F(Shot, NoDefeatShotOutsideRegionJ) {
    systemRam.region = 'A';
    pl2data.roundsWon = 0;
    viewNumber = CAM_VIEW_FIGHT2;
    startShot(6, &pl2data);
    EXPECT_TRUE(run.done);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    // A match shot outside 'J' ends at frame 220 without a pose.
    pl1data.roundsWon = 2;
    startShot(5, &pl1data);
    finish();
    EXPECT_EQ(run.frames, 221);
    EXPECT_EQ(pl1data.request, ACT_NEUTRAL);
}

TEST_F(Shot, OndreiAgainstHimself) {
    // The last story match of Ondrei: his second form against his third.
    pl1data.fighter = pl2data.fighter = FT_ONDREI;
    pl1data.costume = 3;
    pl2data.costume = 2;
    EXPECT_EQ(choiseWonMotion(&pl1data), ACT_ONDREI3_WONS);
    EXPECT_EQ(cameraStoryFlag, 13);
    EXPECT_EQ(cameraPoseLength(&pl1data, ACT_ONDREI3_WONS), 390);
    EXPECT_EQ(choiseLostMotion(&pl1data), ACT_ONDREI3_LOSTS);
    EXPECT_EQ(cameraStoryFlag, 9);
    EXPECT_EQ(cameraPoseLength(&pl1data, ACT_ONDREI3_LOSTS), 240);
    // A third-form defeat shot: the pose at once, 240 frames.
    startShot(6, &pl1data);
    EXPECT_EQ(pl1data.request, ACT_ONDREI3_LOSTS);
    finish();
    EXPECT_EQ(run.frames, 240);
}

TEST_F(Shot, PoseChoiceByMatchSituation) {
    struct Case {
        const char* name;
        uint16_t fighter, costume, opponent, opponentCostume;
        uint8_t won, opponentWon;
        int16_t vital, opponentVital;
        bool winner;
        uint16_t pose;
        int8_t flag;
        int length;
    };
    const Case cases[] = {
        {"rival", FT_RAVO, 0, FT_SOLEN, 0, 2, 1, 600, 600, true, ACT_WONS, 4, 380},
        {"straight", FT_TAMURON, 0, FT_RAVO, 0, 2, 0, 600, 600, true, ACT_WON0, 1, 420},
        {"straight, Solen", FT_SOLEN, 0, FT_DORAK, 0, 2, 0, 600, 600, true, ACT_WON1, 2, 430},
        {"close", FT_TAMURON, 0, FT_RAVO, 0, 2, 1, 200, 600, true, ACT_WON2, 3, 490},
        {"plain, Vorlash", FT_VORLASH, 0, FT_RAVO, 0, 3, 1, 200, 600, true, ACT_WON0, 1, 460},
        {"second form vs Lirel", FT_ONDREI, 2, FT_LIREL, 0, 2, 1, 600, 600, true, ACT_ONDREI2_WONS, 9, 380},
        {"second form straight", FT_ONDREI, 2, FT_DORAK, 0, 2, 0, 600, 600, true, ACT_ONDREI2_WON0, 6, 375},
        {"second form close", FT_ONDREI, 2, FT_DORAK, 0, 2, 1, 100, 600, true, ACT_ONDREI2_WON2, 8, 390},
        {"third form straight", FT_ONDREI, 3, FT_DORAK, 0, 2, 0, 600, 600, true, ACT_WON0, 10, 450},
        {"lost to a rival", FT_DORAK, 0, FT_NESSA, 0, 1, 2, 0, 900, false, ACT_LOSTS, 3, 250},
        {"clear defeat", FT_DORAK, 0, FT_RAVO, 0, 1, 2, 0, 900, false, ACT_LOST1, 2, 230},
        {"clear defeat, Vorlash", FT_VORLASH, 0, FT_RAVO, 0, 1, 2, 0, 900, false, ACT_LOST0, 1, 240},
        {"close defeat", FT_DORAK, 0, FT_RAVO, 0, 1, 2, 0, 400, false, ACT_LOST0, 1, 180},
        {"second form lost to Ravo", FT_ONDREI, 2, FT_RAVO, 0, 1, 2, 0, 400, false, ACT_ONDREI2_LOSTS, 6, 150},
        {"second form clear defeat", FT_ONDREI, 2, FT_DORAK, 0, 1, 2, 0, 900, false, ACT_ONDREI2_LOST1, 5, 170},
        {"third form clear defeat", FT_ONDREI, 3, FT_DORAK, 0, 1, 2, 0, 900, false, ACT_LOST1, 8, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pl1data.fighter = c.fighter;
        pl1data.costume = uint8_t(c.costume);
        pl2data.fighter = c.opponent;
        pl2data.costume = uint8_t(c.opponentCostume);
        pl1data.roundsWon = c.won;
        pl2data.roundsWon = c.opponentWon;
        pl1data.vital = c.vital;
        pl2data.vital = c.opponentVital;
        const uint16_t pose = c.winner ? choiseWonMotion(&pl1data) : choiseLostMotion(&pl1data);
        EXPECT_EQ(pose, c.pose);
        EXPECT_EQ(cameraStoryFlag, c.flag);
        EXPECT_EQ(cameraPoseLength(&pl1data, pose), c.length);
    }
}

}  // namespace

}  // namespace shot_test
