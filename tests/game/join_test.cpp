// The master sequence's rules that need no running game: joining, free play, the
// story bit, the end of a side's play, the route count and the settings block's
// unlock bytes.
#include <gtest/gtest.h>

#include "game/mother.h"
#include "player/player.h"
#include "runtime/di.h"
#include "support/game_state.h"

namespace join_test {

namespace {

// Calls the join and end-of-play functions directly on global state, with no frame loop. Each test
// sets the sides' conditions, the game flags and the pad words, makes a call and reads the same
// globals back. The fixture starts from a free-play attract at episode 1 with both sides free and
// the story unlocked, so a test writes only what differs. Calls change the conditions in place, so
// a later call in one test sees what an earlier one left.
class Join : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        pl1data.side = 0;
        pl2data.side = 1;
        pl1data.condition = pl2data.condition = COND_NOTPLAYING;
        freePlayFlag = 1;
        episode = 1;
        gameFlag = 1;
        storyOkFlag = 1;
        pads(0, 0, 0, 0);
    }
    // The globals outlive the fixture, so pads and state are put back here too, or a press left
    // set could reach the next test.
    void TearDown() override {
        pads(0, 0, 0, 0);
        kstest::resetGameState();
    }
    // This frame's pad words and newly pressed bits.
    static void pads(uint32_t p1, uint32_t p1New, uint32_t p2, uint32_t p2New) {
        // Nothing polls the pads in these tests, so a press stays new until pads is called again.
        p1Ctrl = p1;
        p1CtrlTrg = p1New;
        p2Ctrl = p2;
        p2CtrlTrg = p2New;
    }
};

TEST_F(Join, BothPlayersPressingStartOnOneAttractFrameBothJoin) {
    pads(PAD_START, PAD_START, PAD_START, PAD_START);
    EXPECT_EQ(checkFreePlay(), 1);
    EXPECT_EQ(pl1data.condition, COND_FIRSTSTART);
    EXPECT_EQ(pl2data.condition, COND_FIRSTSTART);
    // The same frame once more: both have joined already.
    EXPECT_EQ(checkFreePlay(), 0);
}

TEST_F(Join, InAMatchWaitOnlyOneSideJoinsPerCallAndPlayerOneFirst) {
    gameFlag = -1;
    // Both sides are in the countdown and both press, so only the order of testing decides who
    // joins.
    pl1data.condition = pl2data.condition = COND_CONTINUE;
    pads(PAD_START, PAD_START, PAD_START, PAD_START);
    EXPECT_EQ(bargeInBreath(30), 1) << "returns at once, before any wait";
    EXPECT_EQ(bargeInPlayer, 1);
    EXPECT_EQ(pl1data.condition, COND_CONTSTART);
    EXPECT_EQ(pl2data.condition, COND_CONTINUE) << "player 2 is not tested once player 1 joined";
}

TEST_F(Join, OnlyANewStartPressJoins) {
    pads(PAD_START, 0, 0, 0);  // held from an earlier frame
    EXPECT_EQ(checkFreePlay(), 0);
    // Start is in the held word but only weak is newly pressed, so a press of another button must
    // not make a held start count.
    pads(PAD_START | PAD_WEAK, PAD_WEAK, 0, 0);
    EXPECT_EQ(checkFreePlay(), 0);
    // While wolfFlag is set bit 0x800 stands in for start.
    wolfFlag = 1;
    // The ordinary start bit no longer joins now: the other bit replaces it rather than adding to
    // it.
    pads(PAD_START, PAD_START, 0, 0);
    EXPECT_EQ(checkFreePlay(), 0);
    pads(PAD_WOLF_START, PAD_WOLF_START, 0, 0);
    EXPECT_EQ(checkFreePlay(), 1);
}

TEST_F(Join, TheStoryBitComesOnlyFromButtonsHeldAtAJoinFromTheAttract) {
    // The held buttons go into the pad word only, never into the new bits; wantStory is 0 or 1
    // before the shift by side.
    struct Case {
        const char* name;
        int8_t game;
        uint8_t storyOk;
        uint8_t event;
        uint32_t held;
        uint8_t wantStory;
    };
    const Case cases[] = {
        {"guard held in the attract", 1, 1, 0, PAD_GUARD, 1},
        {"weak held", 1, 1, 0, PAD_WEAK, 1},
        {"strong held", 1, 1, 0, PAD_STRONG, 1},
        {"nothing held", 1, 1, 0, 0, 0},
        {"the lever held", 1, 1, 0, PAD_UP, 0},
        {"story mode locked", 1, 0, 0, PAD_GUARD, 0},
        {"event mode", 1, 1, 1, PAD_GUARD, 0},
        {"during a game", -1, 1, 0, PAD_GUARD, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int side = 0; side < 2; ++side) {
            // The pass before left a side joined and perhaps its story bit set; a joined side
            // would be refused.
            pl1data.condition = pl2data.condition = COND_NOTPLAYING;
            storyFlag = 0;
            gameFlag = c.game;
            storyOkFlag = c.storyOk;
            eventMode = c.event;
            if (side == 0)
                pads(PAD_START | c.held, PAD_START, 0, 0);
            else
                pads(0, 0, PAD_START | c.held, PAD_START);
            // The join succeeds in every row, so a locked story or event mode withholds only the
            // bit.
            EXPECT_EQ(checkBargeIn(side ? &pl2data : &pl1data), 1);
            // Each side has its own bit: a wanted 1 is 1 for side 0 and 2 for side 1.
            EXPECT_EQ(storyFlag, c.wantStory << side) << "side " << side;
        }
    }
}

TEST_F(Join, NobodyJoinsOnceTheGameIsClearedOrWhileJoiningIsRefused) {
    pads(PAD_START, PAD_START, PAD_START, PAD_START);
    episode = 9;
    EXPECT_EQ(checkFreePlay(), 0);
    pl1data.condition = COND_CONTINUE;
    gameFlag = -1;
    EXPECT_EQ(checkBargeIn(&pl1data), 0) << "no continue either";
    // Episode 8 still allows a continue, so the refusal below comes from canNotStart alone.
    episode = 8;
    canNotStart = 1;
    EXPECT_EQ(checkBargeIn(&pl1data), 0);
    canNotStart = 0;
    EXPECT_EQ(checkBargeIn(&pl1data), 1);
    EXPECT_EQ(pl1data.condition, COND_CONTSTART);
}

TEST_F(Join, OnlyFreeSidesAndContinuingSidesJoin) {
    gameFlag = -1;
    for (uint8_t c : {COND_FIRSTSTART, COND_NOWPLAYING, COND_CONTSTART}) {
        pl1data.condition = c;
        pads(PAD_START, PAD_START, 0, 0);
        EXPECT_EQ(checkBargeIn(&pl1data), 0) << int(c);
        EXPECT_EQ(pl1data.condition, c);
    }
}

TEST_F(Join, TheEndOfASidesPlay) {
    // Only a side that plays goes to the continue countdown, played by the CPU.
    pl1data.condition = COND_NOWPLAYING;
    pl1data.controller = 0;
    lostPlayer(&pl1data);
    EXPECT_EQ(pl1data.condition, COND_CONTINUE);
    EXPECT_EQ(pl1data.continueCount, 899);
    EXPECT_EQ(pl1data.controller, 1);
    pl2data.condition = COND_NOTPLAYING;
    // An arbitrary count that would show if lostPlayer restarted the countdown of a side that was
    // not playing.
    pl2data.continueCount = 5;
    lostPlayer(&pl2data);
    EXPECT_EQ(pl2data.condition, COND_NOTPLAYING);
    EXPECT_EQ(pl2data.continueCount, 5);

    // A side whose countdown runs ends; another is left alone ...
    pl1data.episodeReached = 4;
    pl1data.winStreak = 3;
    // Player 1 is still in COND_CONTINUE from lostPlayer above, which is the state deadPlayer
    // ends.
    deadPlayer(&pl1data);
    EXPECT_EQ(pl1data.condition, COND_NOTPLAYING);
    EXPECT_EQ(pl1data.episodeReached, 1);
    EXPECT_EQ(pl1data.winStreak, 0);
    pl2data.condition = COND_NOWPLAYING;
    deadPlayer(&pl2data);
    EXPECT_EQ(pl2data.condition, COND_NOWPLAYING);
    // ... unless the game is cleared: then every side ends.
    episode = 9;
    deadPlayer(&pl2data);
    EXPECT_EQ(pl2data.condition, COND_NOTPLAYING);
}

TEST_F(Join, TheRouteCountFollowsTheUnlocksEachCountedOnce) {
    struct Case {
        uint8_t story, zhal, solen, ravo;
        int routes;
    };
    // One route is there without unlocks and each nonzero byte adds one, whatever its size: 2, 3,
    // 4, 5 gives 1 + 4 = 5, not 15.
    const Case cases[] = {
        {0, 0, 0, 0, 1}, {1, 0, 0, 0, 2}, {1, 1, 0, 0, 3}, {1, 1, 1, 0, 4}, {1, 1, 1, 1, 5},
        {0, 0, 0, 1, 2}, {7, 0, 0, 0, 2}, {0, 7, 0, 0, 2}, {255, 255, 255, 255, 5}, {2, 3, 4, 5, 5},
    };
    for (const Case& c : cases) {
        storyOkFlag = c.story;
        // The cast turns 255 into -1, which must still count as unlocked.
        selZhalFlag = int8_t(c.zhal);
        selSolenFlag = int8_t(c.solen);
        selRavoFlag = int8_t(c.ravo);
        EXPECT_EQ(routeCount(), c.routes) << int(c.story) << " " << int(c.zhal) << " " << int(c.solen) << " "
                                          << int(c.ravo);
    }
}

}  // namespace

}  // namespace join_test
