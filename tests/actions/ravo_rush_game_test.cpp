// The whole game, headless, from a pad script: Ravo's triangle heat and burning
// trail from their commands against a second person who does nothing. The
// lever's half turn with the strong button throws the triangle, which catches
// and holds him; the same command while it holds him sends the blow that
// ignites it. Forward twice with the weak button lights the trail; Ravo flies
// with it, its head clings to the opponent, he lands, and the head blows up
// when the opponent reaches the wall.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "moves/ravo/ravoMoves.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "state/actions/ravoActions.h"
#include "support/match_session.h"

namespace ravo_rush_game_test {

namespace {

using RavoRushGame = kstest::MatchSession;

constexpr uint16_t kTrail = RAVO_BURNING_TRAIL, kLanding = RAVO_TRAIL_LANDING, kHeat = RAVO_TRIANGLE_HEAT,
                   kHeatBlow = RAVO_TRIANGLE_SEND;

// The lever from down round the front to up (five steps), the last step with
// the button.
std::string halfTurn(int at, int button) {
    static const int kSteps[] = {0x4000, 0x6000, 0x2000, 0x3000};
    std::string out;
    char line[64];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(line, sizeof line, "%d %04x 0\n", at + i, kSteps[i]);
        out += line;
    }
    std::snprintf(line, sizeof line, "%d %04x 0\n%d 0 0\n", at + 4, 0x1000 | button, at + 5);
    return out + line;
}

const FA_DATA* liveSlot(int row) {
    for (const FA_DATA& fa : fa1data)
        if (fa.status && fa.move == row) return &fa;
    return nullptr;
}

TEST_F(RavoRushGame, TheTriangleHeatCatchesAndIgnitesAndTheTrailsHeadClings) {
    secondPerson = true;
    play("0 0 0\n" + halfTurn(100, 0x20) + halfTurn(175, 0x20) +
         "400 2000 0\n401 0 0\n403 2000 0\n404 2010 0\n405 0 0\n");
    until(100);
    const int16_t vital = pl2data.vital;
    bool cast = false, caught = false, blow = false, ignited = false;
    int16_t afterHold = 0;
    for (uint32_t f = 100; f < 390; ++f) {
        until(f);
        if (pl1data.action == kHeat) cast = true;
        const FA_DATA* tri = liveSlot(MV_TRIANGLE_HEAT);
        if (tri && tri->cue == 2 && !caught) {
            caught = true;
            afterHold = pl2data.vital;
            EXPECT_TRUE(pl2data.damKind == DAM_HEAT || pl2data.damKind == DAM_HEAT_BACK);
        }
        if (pl1data.action == kHeatBlow) blow = true;
        if (tri && tri->cue == 4) ignited = true;
    }
    EXPECT_TRUE(cast);
    EXPECT_TRUE(caught) << "the triangle holds him";
    EXPECT_EQ(afterHold, vital) << "the grab does no damage";
    EXPECT_TRUE(blow) << "the same command while it holds him";
    EXPECT_TRUE(ignited);
    EXPECT_LT(pl2data.vital, vital) << "the fire hurts";
    EXPECT_EQ(liveSlot(MV_TRIANGLE_HEAT), nullptr) << "and ends";

    const int16_t beforeTrail = pl2data.vital;
    bool flew = false, clung = false, landed = false, blown = false, ended = false;
    for (uint32_t f = 390; f < 800 && !ended; ++f) {
        until(f);
        const FA_DATA* trail = liveSlot(MV_BURNING_TRAIL);
        if (pl1data.action == kTrail && trail && trail->priv[0] == 2) flew = true;
        if (trail && trail->priv[1] == 1) clung = true;
        if (clung && pl1data.action == kLanding) landed = true;
        if (trail && trail->priv[0] == 4) blown = true;
        if (flew && !trail) ended = true;
    }
    EXPECT_TRUE(flew) << "he rides the trail";
    EXPECT_TRUE(clung) << "its head clings to the opponent";
    EXPECT_TRUE(landed);
    EXPECT_TRUE(blown) << "it blows up at the wall";
    EXPECT_TRUE(ended) << "the move ends and frees its slot";
    EXPECT_LT(pl2data.vital, beforeTrail) << "the blast at the wall hurts";
}

}  // namespace

}  // namespace ravo_rush_game_test
