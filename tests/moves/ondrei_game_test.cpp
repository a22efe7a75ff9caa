// Ondrei's prisms and prism seal in a whole game, headless, from pad scripts
// against a second person who does nothing: only the game's own input,
// commands and launchers bring the commands to the moves. Each game starts
// from its first round (the match fixture) and checks the moves' states, no
// pictures. Two games: the chain of rays through his two prisms, and the seal
// from the throw to the explosion.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "moves/ondrei/ondreiMoves.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "runtime/di.h"
#include "state/actions/ondreiActions.h"
#include "support/match_session.h"

namespace ondrei_game_test {
namespace {

using enum kstest::PadCommand;
using kstest::padCommand;

class OndreiGame : public kstest::SpecialsGame {
protected:
    OndreiGame() : SpecialsGame(FT_ONDREI) {}
};

// Weak 46 sets a prism; Ondrei steps back and weak 66 sets the dash prism;
// weak 236's ray turns to the farthest, the prism reflecter, which fires one
// ray on (mode 2) into the dash prism, which fans nine: eleven rays in all.
// With prismNum at five, weak 46 is refused.
TEST_F(OndreiGame, ARayRelaysThroughBothPrismsAndAFullCountRefusesAnother) {
    play(padCommand(100, C46, PAD_WEAK) + padCommand(200, C66, PAD_WEAK) + padCommand(320, C236, PAD_WEAK) +
         padCommand(560, C46, PAD_WEAK));
    std::set<std::pair<const FA_DATA*, uint32_t>> rays;
    bool reflecterStruck = false, dashStruck = false, sawFive = false;
    for (uint32_t t = 90; t < 540; ++t) {
        fullGauge();
        if (t == 195) pl1data.posX += 400.0f;  // stepped back: the first prism is the farther
        until(t);
        if (t == 190) {
            EXPECT_EQ(prismReflecterWork[0].prismNum, 1) << "the prism settled";
        }
        if (t == 300) {
            EXPECT_EQ(reflecterDashWork[0].reflecterDashFlag, 1) << "the dash prism settled";
        }
        for (const FA_DATA& fa : fa1data) {
            if (!fa.status) continue;
            if (fa.move == MV_SEEKER_RAY) rays.insert({&fa, fa.serial});
            if (fa.move == MV_PRISM_REFLECTER && fa.cue >= 5) reflecterStruck = true;
            if (fa.move == MV_REFLECTER_DASH && fa.cue >= 5) dashStruck = true;
        }
    }
    EXPECT_TRUE(reflecterStruck);
    EXPECT_TRUE(dashStruck);
    EXPECT_EQ(rays.size(), 11u);
    EXPECT_EQ(prismReflecterWork[0].prismNum, 0) << "both broke after firing";
    EXPECT_EQ(slotOf(MV_PRISM_REFLECTER), nullptr);
    for (uint32_t t = 540; t < 600; ++t) {
        fullGauge();
        prismReflecterWork[0].prismNum = 5;
        until(t);
        sawFive = sawFive || pl1data.action == ONDREI_PRISM_REFLECTER;
    }
    prismReflecterWork[0].prismNum = 0;
    EXPECT_FALSE(sawFive) << "five settled: no sixth";
}

// Strong 236 throws the seal into Ravo; the catch brings the follow-up, whose
// cue detonates it: the explosion 49 counted frames later strikes him.
TEST_F(OndreiGame, TheSealCatchesRavoAndItsFollowUpBlowsItApart) {
    play(padCommand(100, C236, PAD_STRONG));
    int held = -1, detonated = -1, exploded = -1;
    int16_t vital = 0;
    for (uint32_t t = 90; t < 260 && exploded < 0; ++t) {
        fullGauge();
        if (t == 95) {
            pl2data.posX = pl1data.posX - 1200.0f;  // within the throw's reach
            pl2data.posY = pl1data.posY;
        }
        until(t);
        const FA_DATA* s = slotOf(MV_PRISM_SEAL_MOTHER);
        if (!s) continue;
        if (held < 0 && s->priv[0] == SEAL_SEALED) held = int(t), vital = pl2data.vital;
        if (detonated < 0 && s->priv[0] == SEAL_DETONATING) detonated = int(t);
        if (exploded < 0 && s->priv[0] == SEAL_EXPLODED) exploded = int(t);
    }
    ASSERT_GT(held, 0) << "Ravo sealed";
    ASSERT_GT(detonated, held) << "the follow-up's cue";
    EXPECT_EQ(exploded - detonated, 49);
    until(uint32_t(exploded + 3));
    EXPECT_LT(pl2data.vital, vital) << "the explosion struck him";
    until(uint32_t(exploded + 120));
    EXPECT_EQ(slotOf(MV_PRISM_SEAL_MOTHER), nullptr);
    EXPECT_EQ(slotOf(MV_PRISM_SEAL_CHIELD), nullptr);
}

}  // namespace
}  // namespace ondrei_game_test
