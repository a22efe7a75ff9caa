// The round clock of the in-match display: the round's length from the settings,
// the countdown while the fight runs, the clear time, the switches that freeze
// the clock, sudden death, and the clear time's penalty bit.
#include <gtest/gtest.h>

#include <cmath>

#include "display/display_fixture.h"
#include "game/Gamedisp.h"
#include "game/mother.h"
#include "player/Hitcheck.h"
#include "player/player.h"
#include "runtime/sysram.h"
#include "state/world.h"

namespace clock_test {

namespace {

using disptest::DisplayTest;
using Clock = DisplayTest;

TEST_F(Clock, TimeIndexOneGives3600FramesAndTheClearTimeCountsOnlyWhileTheClockRuns) {
    build();
    playFlag = -1;  // the intro sets the clock up
    frame();
    EXPECT_EQ(gameTime, 60);
    EXPECT_EQ(gameTimer, 3600);
    EXPECT_EQ(playTimer, 0u);

    playFlag = 1;
    for (int i = 0; i < 3600; ++i) frame();
    EXPECT_EQ(gameTimer, 0);
    EXPECT_EQ(playTimer, 3600u);
    frame();  // frame 3601: time over
    EXPECT_EQ(gameTimer, -1);
    EXPECT_EQ(playTimer, 3600u) << "the frame that ran the clock out does not count";
    frames(50);
    EXPECT_EQ(gameTimer, -1) << "the clock stops at time over";
    EXPECT_EQ(playTimer, 3600u);
}

TEST_F(Clock, TheRoundLengthFollowsTheSettingsIndex) {
    struct Case {
        uint8_t index;
        int16_t seconds;
    };
    // An index outside the table keeps the length the clock had (100 at start).
    const Case cases[] = {{0, 45}, {1, 60}, {2, 80}, {3, 99}, {4, 100}, {255, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.index));
        gameTime = 100;
        systemRam.roundTime = c.index;
        build();
        playFlag = 0;
        frame();
        EXPECT_EQ(gameTime, c.seconds);
        EXPECT_EQ(gameTimer, c.seconds * 60);
    }
}

TEST_F(Clock, TheDebugSwitchesFreezeTheClockWhileTheClearTimeCounts) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "debugFlag" : "ndFlag");
        build();
        playFlag = 0;
        frame();
        playTimer = 0;
        debugFlag = uint8_t(which == 0);
        ndFlag = uint8_t(which == 1);
        playFlag = 1;
        frames(120);
        EXPECT_EQ(gameTimer, 3600);
        EXPECT_EQ(playTimer, 120u);
        debugFlag = ndFlag = 0;
    }
}

TEST_F(Clock, TheTeachingDemoNeverCountsAndEndsEveryFrameInSetUp) {
    build();
    teachFlag = 1;
    playFlag = 0;
    frame();
    for (int i = 0; i < 30; ++i) {
        playFlag = 1;  // the demo's script fights
        frame();
        EXPECT_EQ(playFlag, 0) << "the display puts the round back to set-up";
    }
    EXPECT_EQ(gameTimer, 3600);
}

TEST_F(Clock, SuddenDeathRuns600FramesShownFrom10) {
    build();
    suddendeath = 1;
    playFlag = 0;
    frame();
    EXPECT_EQ(gameTime, 100);
    EXPECT_EQ(gameTimer, 600);
    playFlag = 1;
    int frames = 0;
    while (gameTimer >= 0 && frames < 1000) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 601);
}

TEST_F(Clock, TheSetUpTakesTheClearTimeFromTheHumanBeforeTheFirstRoundIsWon) {
    struct Case {
        const char* name;
        int human;      // side of the person, the other the computer
        int roundsWon;  // of player 1
        uint32_t want;
    };
    const Case cases[] = {
        {"player 1 plays", 0, 0, 5000},
        {"player 2 plays", 1, 0, 7000},
        {"a round is won", 0, 1, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pl1data.controller = uint8_t(c.human == 0 ? 0 : 1);
        pl2data.controller = uint8_t(c.human == 1 ? 0 : 1);
        pl1data.condition = c.human == 0 ? COND_NOWPLAYING : COND_NOTPLAYING;
        pl2data.condition = c.human == 1 ? COND_NOWPLAYING : COND_NOTPLAYING;
        pl1data.savedPlayTime = 5000;
        pl2data.savedPlayTime = 7000;
        pl1data.roundsWon = uint8_t(c.roundsWon);
        build();
        playTimer = 123;
        playFlag = -1;
        frame();
        EXPECT_EQ(playTimer, c.want);
    }
}

// The penalty: the computer's last hit taken landed farther from its body than
// half its radius; cleared again when the round ran out of time.
TEST_F(Clock, TheClearTimePenaltyFollowsWhereTheComputerWasLastHit) {
    build();
    playFlag = 0;
    frame();
    playFlag = 1;
    frame();
    // A hit on the computer (player 2 at x 400) from a circle to its left.
    const uint16_t target = setTarget(&pl2data, 1, 0, pl2data.posX, pl2data.posY, 200.0f);
    setAttack(&pl1data, 1, 0, pl2data.posX - 300.0f, pl2data.posY, 150.0f);
    hitCheckPass();
    const DAMAGE_INFO* info = getDamInfo(int16_t(target));
    ASSERT_NE(info, nullptr);
    const float apart = std::hypot(info->x - pl2data.posX, info->y - pl2data.posY);
    ASSERT_GT(apart, 10.0f);
    pl2data.targetId = int16_t(target);
    pl2data.status |= PL_ST_HIT;
    frame();
    pl2data.status &= ~PL_ST_HIT;
    EXPECT_FLOAT_EQ(w.side[1].col.hitDistance, apart);
    pl2data.bodyRadius = int16_t(apart * 2.0f - 4.0f);  // half the radius just short of it

    playFlag = 2;
    frame();
    EXPECT_TRUE(playTimer & PLAY_TIMER_PENALTY);
    pl2data.bodyRadius = int16_t(apart * 2.0f + 4.0f);
    frame();
    EXPECT_FALSE(playTimer & PLAY_TIMER_PENALTY);
    pl2data.bodyRadius = int16_t(apart * 2.0f - 4.0f);
    frame();
    ASSERT_TRUE(playTimer & PLAY_TIMER_PENALTY);
    gameTimer = -1;
    frame();
    EXPECT_FALSE(playTimer & PLAY_TIMER_PENALTY) << "no penalty for a round that ran out";
    hitBuffClear();
}

}  // namespace

}  // namespace clock_test
