// Vorlash's belt, field and hammer in a whole game, headless, from pad scripts
// against a second person who does nothing: only the game's own input,
// commands and launchers bring the commands to the moves. Each game starts
// from its first round (the match fixture) and checks the moves' states, no
// pictures; two games, because the belt takes some 300 fighting frames to rise
// and be thrown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "moves/vorlash/vorlashMoves.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "runtime/di.h"
#include "support/match_session.h"

namespace vorlash_game_test {

namespace {

using enum kstest::PadCommand;
using kstest::padCommand;

class VorlashGame : public kstest::SpecialsGame {
protected:
    VorlashGame() : SpecialsGame(FT_VORLASH) {}
};

// Strong 236 raises the belt; strong 236 again throws exactly one rock; both
// buttons throw the rest.
TEST_F(VorlashGame, TheBeltRisesThenThrowsOneRockThenAll) {
    play(padCommand(100, C236, PAD_STRONG) + padCommand(400, C236, PAD_STRONG) +
         padCommand(470, C236, uint16_t(PAD_STRONG | PAD_WEAK)));
    int risen = -1;
    for (uint32_t t = 90; t < 400; ++t) {
        fullGauge();
        until(t);
        const FA_DATA* b = asteroidMotherWork[0].asteroidFA.get();
        if (risen < 0 && b && b->priv[1] == 1) risen = int(t);
    }
    ASSERT_GT(risen, 0) << "the belt rose";
    const FA_DATA* b = asteroidMotherWork[0].asteroidFA.get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->priv[0], 5);
    until(460);
    ASSERT_NE(asteroidMotherWork[0].asteroidFA.get(), nullptr);
    EXPECT_EQ(asteroidMotherWork[0].asteroidFA->priv[0], 4) << "one rock thrown";
    until(540);
    EXPECT_EQ(asteroidMotherWork[0].asteroidFA.get(), nullptr) << "all thrown: the belt is gone";
}

// Strong 466 throws the field: it pulls Ravo toward it and collapses after
// 300 frames; weak 46 then swings the hammer, which ends.
TEST_F(VorlashGame, TheFieldPullsAndCollapsesAndTheHammerEnds) {
    play(padCommand(100, C466, PAD_STRONG) + padCommand(520, C46, PAD_WEAK));
    int thrown = -1;
    float before = 0.0f, during = 1e9f;
    for (uint32_t t = 90; t < 200; ++t) {
        fullGauge();
        until(t);
        const FA_DATA* f = gravityMotherWork[0].gravityFA.get();
        if (thrown < 0 && f && f->priv[1] == 1) {
            thrown = int(t);
            before = std::hypot(pl2data.posX - f->posX, pl2data.posY - f->posY);
        }
    }
    ASSERT_GT(thrown, 0) << "thrown";
    const FA_DATA* f = gravityMotherWork[0].gravityFA.get();
    ASSERT_NE(f, nullptr);
    until(uint32_t(thrown + 80));
    during = std::hypot(pl2data.posX - f->posX, pl2data.posY - f->posY);
    if (before < 3500.0f) {
        EXPECT_LT(during, before) << "Ravo drawn in";
    }
    EXPECT_EQ(count(MV_GRAVITY_INFINITY), 10);
    until(uint32_t(thrown + 310));
    ASSERT_NE(gravityMotherWork[0].gravityFA.get(), nullptr);
    EXPECT_EQ(gravityMotherWork[0].gravityFA->priv[1], 2) << "collapsing";
    until(510);
    EXPECT_EQ(gravityMotherWork[0].gravityFA.get(), nullptr);
    fullGauge();
    bool hammer = false;
    for (uint32_t t = 515; t < 560; ++t) {
        fullGauge();
        until(t);
        hammer = hammer || count(MV_METEO_HAMMER) > 0;
    }
    EXPECT_TRUE(hammer) << "weak 46 swung the hammer";
    until(760);
    EXPECT_EQ(count(MV_METEO_HAMMER), 0) << "and it ended";
}

}  // namespace

}  // namespace vorlash_game_test
