// The whole game, headless, from pad scripts: every fighter's throw damages the
// other fighter (Ravo's with his blaze core burning), and Ravo's nova stance,
// its fireball and the spark volley come from their commands.
#include <gtest/gtest.h>

#include <string>

#include "moves/ravo/ravoMoves.h"
#include "player/famain.h"
#include "player/player.h"
#include "state/actions/ravoActions.h"
#include "support/match_session.h"

namespace throw_game_test {

namespace {

class ThrowDamages : public kstest::MatchSession, public ::testing::WithParamInterface<int> {};

// Player 1 walks up to the other fighter (a second person who does nothing)
// and grabs (guard and weak together).
TEST_P(ThrowDamages, TheGrabThrowsAndTheThrowDamages) {
    fighter[0] = GetParam();
    fighter[1] = GetParam() == FT_FENRO ? FT_RAVO : FT_FENRO;
    secondPerson = true;
    play("60 2000 0\n130 0090 0\n131 0 0\n");
    until(129);
    const int16_t vital = pl2data.vital;
    bool thrown = false, blaze = false;
    for (uint32_t f = 130; f < 360; ++f) {
        until(f);
        if (pl1data.action == ACT_THROW0) thrown = true;
        for (const FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_BLAZE_CORE) blaze = true;
    }
    EXPECT_TRUE(thrown) << "the grab held";
    EXPECT_LT(pl2data.vital, vital) << "the throw damages";
    EXPECT_NE(pl1data.action, ACT_THROW0) << "and is over";
    EXPECT_EQ(pl1data.attackMask, 0x802a02u) << "the close-attack mask back";
    EXPECT_EQ(blaze, GetParam() == FT_RAVO) << "Ravo's blaze core";
}

INSTANTIATE_TEST_SUITE_P(Fighters, ThrowDamages, ::testing::Range(0, FIGHTER_NUM));

using RavoCommands = kstest::MatchSession;

// Back, forward, forward and weak: the nova stance; forward, forward and strong
// in it: the fireball, which flies; back, forward and weak: the spark volley.
TEST_F(RavoCommands, TheNovaStanceItsFireballAndTheSparkVolley) {
    secondPerson = true;
    play("0 0 0\n"
         "100 8000 0\n102 2000 0\n104 0 0\n106 2000 0\n107 2010 0\n108 0 0\n"
         "180 2000 0\n181 0 0\n183 2000 0\n184 2020 0\n185 0 0\n"
         "280 8000 0\n282 2000 0\n283 2010 0\n284 0 0\n");
    bool stance = false, lit = false, fireball = false, flew = false, volley = false;
    int sparks = 0;
    const FA_DATA* seen[FA_SLOT_NUM] = {};
    for (uint32_t f = 100; f < 380; ++f) {
        until(f);
        if (pl1data.action == RAVO_NOVA_STANCE) stance = true;
        if (novaFlareWork[0].novaFlareFlag) lit = true;
        if (pl1data.action == RAVO_NOVA_SHOT) fireball = true;
        if (pl1data.action == RAVO_SPARK_RAIN) volley = true;
        for (int i = 0; i < FA_SLOT_NUM; ++i) {
            const FA_DATA& fa = fa1data[i];
            if (!fa.status) {
                seen[i] = nullptr;
                continue;
            }
            if (fa.move == MV_NOVA_FLARE_SHOT && fa.cue == NOVA_SHOT_FLIGHT && fa.threat == 1) flew = true;
            if (fa.move == MV_SPARK_RAIN && !seen[i]) {
                seen[i] = &fa;
                ++sparks;
            }
        }
    }
    EXPECT_TRUE(stance);
    EXPECT_TRUE(lit) << "the flame alight, the stance held";
    EXPECT_TRUE(fireball) << "the fire shot's command in the stance";
    EXPECT_TRUE(flew);
    EXPECT_TRUE(volley);
    EXPECT_EQ(sparks, 6);
}

}  // namespace

}  // namespace throw_game_test
