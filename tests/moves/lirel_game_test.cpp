// Lirel's tri crescent and sylpheed slash in a whole game, headless, from a pad
// script against a second person (Ravo) who does nothing: only the game's own
// input, commands and launchers bring the cues to the moves. One game from its
// first round (the match fixture), checking the moves' states, no pictures.
#include <gtest/gtest.h>

#include <string>

#include "moves/lirel/lirelMoves.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "runtime/di.h"
#include "support/match_session.h"

namespace lirel_game_test {
namespace {

using enum kstest::PadCommand;
using kstest::padCommand;

class LirelGame : public kstest::SpecialsGame {
protected:
    LirelGame() : SpecialsGame(FT_LIREL) {}
    static int flung() {
        int n = 0;
        for (const FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_TRI_CRESCENT2 && fa.cue == TRI_CUE_FLING) ++n;
        return n;
    }
};

// Strong 236 raises three circling blades and the flag; strong 236 again flings
// them; weak 46 then swings the slash's two blades.
TEST_F(LirelGame, TheCrescentsRiseAndAreFlungThenTheSlashSwings) {
    play(padCommand(100, C236, PAD_STRONG) + padCommand(150, C236, PAD_STRONG) + padCommand(330, C46, PAD_WEAK));
    int raised = -1, most = 0;
    for (uint32_t t = 90; t < 150; ++t) {
        fullGauge();
        until(t);
        if (raised < 0 && triCrescentWork[0].triCrescentCtrlFlag) raised = int(t);
        most = std::max(most, count(MV_TRI_CRESCENT2));
    }
    ASSERT_GT(raised, 0) << "the flag is up";
    EXPECT_EQ(most, 3) << "three blades";
    int wasFlung = 0;
    for (uint32_t t = 150; t < 230; ++t) {
        fullGauge();
        until(t);
        wasFlung = std::max(wasFlung, flung());
    }
    EXPECT_GT(wasFlung, 0) << "the follow-up flung the fresh blades";
    until(320);
    EXPECT_EQ(triCrescentWork[0].triCrescentCtrlFlag, 0);
    EXPECT_EQ(count(MV_TRI_CRESCENT2), 0) << "every blade has ended";
    int slash = 0;
    for (uint32_t t = 320; t < 380; ++t) {
        fullGauge();
        until(t);
        slash = std::max(slash, count(MV_SYLPHEED_SLASH2));
    }
    EXPECT_EQ(slash, 2) << "weak 46: the slash's two blades";
}

}  // namespace
}  // namespace lirel_game_test
