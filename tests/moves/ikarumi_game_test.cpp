// Ikarumi's daggers shadow in a whole game, headless, from a pad script against
// a second person (Ravo) who does nothing: weak 236 with the button let go at
// once gives a single dagger loosed at 75. One game from its first round (the
// match fixture), checking the slots only, no pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "moves/ikarumi/ikarumiMoves.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "runtime/di.h"
#include "support/match_session.h"

namespace ikarumi_game_test {
namespace {

using enum kstest::PadCommand;
using kstest::padCommand;

class IkarumiGame : public kstest::SpecialsGame {
protected:
    IkarumiGame() : SpecialsGame(FT_IKARUMI) {}
};

TEST_F(IkarumiGame, WeakDaggersLetGoAtOnceLooseOneDaggerAtSeventyFive) {
    play(padCommand(100, C236, PAD_WEAK));
    int most = 0;
    float speed = 0.0f;
    for (uint32_t t = 95; t < 200; ++t) {
        fullGauge();
        until(t);
        most = std::max(most, count(MV_DAGGERS_SHADOW_CHILD));
        if (const FA_DATA* d = slotOf(MV_DAGGERS_SHADOW_CHILD); d && d->threat == 1)
            speed = std::hypot(d->velX, d->velY);
    }
    EXPECT_EQ(most, 1) << "level 1: one dagger";
    EXPECT_NEAR(speed, 75.0f, 0.01f);
    EXPECT_EQ(count(MV_DAGGERS_SHADOW_PARENT), 0) << "the parent has ended";
}

}  // namespace
}  // namespace ikarumi_game_test
