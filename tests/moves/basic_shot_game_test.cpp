// The basic shots in a whole game, headless, from pad scripts with each fighter
// as player 1 against a second person who does nothing: forward, forward and
// the strong button start the shot. Each game starts from its first round (the
// match fixture) and checks the shots' states, no pictures: a short game per
// fighter, because only the game's own input, commands and launchers bring
// the pad words to the moves.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "player/moveRows.h"
#include "player/player.h"
#include "state/world.h"
#include "support/match_session.h"

namespace basic_shot_game_test {

namespace {

// 66 with the strong button at `at`, the button held `hold` frames.
std::string shot(int at, int hold) {
    char s[160];
    std::snprintf(s, sizeof s, "%d 2000 0\n%d 0 0\n%d 2000 0\n%d 2020 0\n%d 0020 0\n%d 0 0\n", at, at + 1, at + 3,
                  at + 4, at + 5, at + 5 + hold);
    return s;
}

struct Seen {
    int cueMask = 0;       // bit n: some slot of the row showed cue n
    int children = 0;      // the most blaze children at once
    bool hangingTarget = false;
};

class BasicShotGame : public kstest::MatchSession {
protected:
    static constexpr int kSecond = 250;
    // Two shots: the button let go at once (at 100), then held `hold` frames
    // (at 250); what player 1's slots of `row` showed until `end`.
    Seen run(int f, int row, int hold, int end) {
        fighter[0] = f;
        fighter[1] = FT_RAVO;
        secondPerson = true;
        play("0 0 0\n" + shot(100, 1) + (end > kSecond ? shot(kSecond, hold) : std::string()));
        Seen s;
        for (uint32_t t = 90; t < uint32_t(end); ++t) {
            pl1data.gauge = pl1data.gaugeCap = 1000;
            until(t);
            int children = 0;
            for (const FA_DATA& fa : fa1data) {
                if (!fa.status) continue;
                if (fa.move == row && fa.cue < 16) s.cueMask |= 1 << fa.cue;
                if (fa.move == row && fa.cue == 2 && fa.targetType == 0x4) s.hangingTarget = true;
                if (fa.move == MV_BLAZE_SHOT_CHILD) ++children;
            }
            s.children = std::max(s.children, children);
            firstChildren = t < uint32_t(kSecond) ? s.children : firstChildren;
        }
        return s;
    }
    int firstChildren = 0;  // children before the second shot
};

TEST_F(BasicShotGame, VorlashsBallFliesWhenLetGoAndHangsWhenHeld) {
    const Seen s = run(FT_VORLASH, MV_GRAVITY_BULLET, 70, 340);
    EXPECT_TRUE(s.cueMask & 2) << "flew";
    EXPECT_TRUE(s.cueMask & 4) << "hung";
    EXPECT_TRUE(s.hangingTarget);
}

TEST_F(BasicShotGame, OndreisArrowSticksAndBursts) {
    const Seen s = run(FT_ONDREI, MV_SHINING_ARROW, 1, 240);
    EXPECT_TRUE(s.cueMask & (1 << 2)) << "loosed";
    EXPECT_TRUE(s.cueMask & (1 << 3)) << "stuck";
    EXPECT_TRUE(s.cueMask & (1 << 5)) << "burst";
}

TEST_F(BasicShotGame, BrondsMissileFliesAndBlowsUp) {
    const Seen s = run(FT_BROND, MV_TOW_MISSILE, 1, 240);
    EXPECT_TRUE(s.cueMask & 2) << "launched";
    for (const FA_DATA& fa : fa1data) EXPECT_FALSE(fa.status && fa.move == MV_TOW_MISSILE) << "over";
}

// Held into her motion's bursting key (its frames 21 to 40), before the ball
// reaches Ravo, and let go there.
TEST_F(BasicShotGame, YlvanesBallBurstsOnlyWhenLetGoAtItsKey) {
    const Seen s = run(FT_YLVANE, MV_BLAZE_SHOT_MOTHER, 24, 330);
    EXPECT_EQ(firstChildren, 0) << "let go at once: a plain ball";
    EXPECT_EQ(s.children, 5);
}

}  // namespace

}  // namespace basic_shot_game_test
