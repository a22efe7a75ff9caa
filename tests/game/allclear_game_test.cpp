// A one-player game cleared in the whole game, headless and driven by a pad
// script: the ending and the staff roll skipped by the winner's button, three
// initials entered on the name entry, and the next run of the game, on the same
// settings store, finding them in its ranking.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/Ranking.h"
#include "game/modelmes.h"
#include "game/mother.h"
#include "player/player.h"
#include "program/mainx.h"
#include "runtime/PadScript.h"
#include "runtime/di.h"
#include "runtime/reg.h"
#include "support/game_session.h"
#include "support/select_screen.h"

namespace allclear_game_test {
namespace {

class AllClearGame : public kstest::GameSession {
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
    // Player 1's word `word` pressed on `frame` and released on the next.
    static std::string tap(uint32_t frame, uint32_t word) {
        char line[64];
        std::snprintf(line, sizeof line, "%u %04X 0\n%u 0 0\n", frame, word, frame + 1);
        return line;
    }
};

// Long by nature (about 1300 frames): the select screen, one round, the result
// shots, the ending, the staff roll, name entry and the game-over caption run
// as the game runs them; the ending and staff roll are skipped as a player
// would skip them.
TEST_F(AllClearGame, InitialsEnteredAfterTheLastOpponentAreKeptForTheNextRun) {
    motherTest.roundsToWin = 1;
    motherTest.roundFrames = 60;
    motherTest.barrierShow = 0;
    ASSERT_TRUE(start());
    pads(kstest::joinAndSelect(130));
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 1000));
    episode = EPISODE_NUM;  // the last opponent of the route
    pl2data.vital = 500;    // the CPU loses the round on vital
    const int fighter = pl1data.fighter;

    // The weak button every other frame: the shots, the ending and the staff
    // roll give way to it. Name entry has begun when the fighter's first place
    // is cleared for the new initials.
    std::string script = "0 0 0\n";
    for (uint32_t f = ksFrameNo + 1; f < ksFrameNo + 3000; f += 2) script += tap(f, PAD_WEAK);
    pads(script);
    ASSERT_TRUE(runUntil([&] { return rankData.entry[fighter][0].name[0] == '\0'; }, 3000));
    EXPECT_STREQ(rankData.entry[fighter][1].name, "QUE") << "the old best moved down";

    // After the 30-frame fade-in: right 10 times (K), take it; right 8 (S), take
    // it; left 17 (B), take it; then end.
    script = "0 0 0\n";
    uint32_t f = ksFrameNo + 32;
    auto taps = [&](int n, uint32_t word) {
        for (int i = 0; i < n; ++i, f += 2) script += tap(f, word);
    };
    taps(10, PAD_RIGHT);
    taps(1, PAD_WEAK);
    taps(8, PAD_RIGHT);
    taps(1, PAD_WEAK);
    taps(17, PAD_LEFT);
    taps(1, PAD_WEAK);
    taps(1, PAD_WEAK);  // the cursor is on end now
    pads(script);
    ASSERT_TRUE(runUntil([] { return mmConnect.kind == MM_GAME_OVER; }, 600));
    EXPECT_STREQ(rankData.entry[fighter][0].name, "KSB");
    EXPECT_LT(rankData.entry[fighter][0].time & RANK_TIME_FRAMES, 36000u);

    // The next run on the same store loads them.
    shutdownGame();
    regSetDefaultRanking();
    ASSERT_TRUE(start());
    runFrames(2);
    EXPECT_STREQ(rankData.entry[fighter][0].name, "KSB");
    EXPECT_STREQ(rankData.entry[fighter][2].name, "LTC");
    EXPECT_EQ(rankGroup, 0);
}

}  // namespace
}  // namespace allclear_game_test
