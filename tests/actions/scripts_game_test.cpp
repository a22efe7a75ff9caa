// The whole game, headless, from pad scripts, with Nessa, Fenro or Ylvane as
// player 1 (against a second person who does nothing): their commands start
// their own actions, each of which comes to its end, and their throws; Nessa's
// fairy lives through every round of her match.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/mother.h"
#include "moves/nessa/nessaMoves.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "state/actions/fenroActions.h"
#include "state/actions/nessaActions.h"
#include "state/actions/ylvaneActions.h"
#include "state/world.h"
#include "support/match_session.h"

namespace scripts_game_test {

namespace {

// Pad-script lines of a command at `at`: 46 (back, forward and the button),
// 466 (back, forward, forward and the button) or 66 (forward twice and the button).
std::string command(int at, int pattern, uint16_t button) {
    char s[160];
    const unsigned b = 0x2000u | button;
    switch (pattern) {
    case 46: std::snprintf(s, sizeof s, "%d 8000 0\n%d 2000 0\n%d %04x 0\n%d 0 0\n", at, at + 2, at + 3, b, at + 4); break;
    case 466:
        std::snprintf(s, sizeof s, "%d 8000 0\n%d 2000 0\n%d 0 0\n%d 2000 0\n%d %04x 0\n%d 0 0\n", at, at + 2, at + 4,
                      at + 6, at + 7, b, at + 8);
        break;
    default: std::snprintf(s, sizeof s, "%d 2000 0\n%d 0 0\n%d 2000 0\n%d %04x 0\n%d 0 0\n", at, at + 1, at + 3, at + 4, b, at + 5); break;
    }
    return s;
}

struct Commands {
    int fighter;
    std::set<int> actions;  // the actions the commands below start
};

class OwnCommands : public kstest::MatchSession, public ::testing::WithParamInterface<Commands> {};

TEST_P(OwnCommands, EachStartsItsActionAndEveryActionComesToItsEnd) {
    const Commands& c = GetParam();
    fighter[0] = c.fighter;
    fighter[1] = FT_RAVO;
    secondPerson = true;
    const uint16_t w = 0x10, s = 0x20;
    const std::pair<int, uint16_t> order[] = {{46, w}, {466, w}, {66, w}, {46, s}, {466, s}, {66, s}};
    std::string script = "0 0 0\n";
    int at = 100;
    for (const auto& [pattern, button] : order) {
        script += command(at, pattern, button);
        at += 150;
    }
    // Then up to the opponent and the grab (guard and weak together); a walk
    // long enough to reach him at the wall, where a shot may have knocked him.
    char grab[96];
    std::snprintf(grab, sizeof grab, "%d 2000 0\n%d 0090 0\n%d 0 0\n", at, at + 100, at + 101);
    script += grab;
    play(script);
    std::set<int> seen;
    bool thrown = false;
    for (uint32_t f = 90; f < uint32_t(at + 300); ++f) {
        pl1data.gauge = pl1data.gaugeCap = 1000;  // every command affordable
        until(f);
        seen.insert(pl1data.action);
        if (pl1data.action == ACT_THROW0) thrown = true;
    }
    for (const int a : c.actions) EXPECT_TRUE(seen.count(a)) << "action " << a;
    EXPECT_TRUE(thrown);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL) << "nothing left waiting";
    EXPECT_EQ(pl1data.posZ, 0.0f);
    EXPECT_EQ(pl1data.status & PL_ST_NO_CLAMP, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, OwnCommands,
    ::testing::Values(Commands{FT_NESSA, {NESSA_PRELUDE_KEY, NESSA_BRUTAL_HARP, NESSA_HOLY_PURGE, NESSA_TYRANT_NOISE,
                                          NESSA_SAINT_REQUIEM, ACT_SHOOT_S0}},
                      Commands{FT_FENRO, {FENRO_AQUA_SPLASH, FENRO_BUBBLE_MINE, FENRO_HYDRO_BLADE, FENRO_SERPENT_PRESS,
                                          ACT_SHOOT_S0}},
                      Commands{FT_YLVANE, {YLVANE_SPARK_RAIN, YLVANE_FLAME_CHASER, YLVANE_FLARE_BLAST, YLVANE_ATOMIC_BURNER,
                                           ACT_SHOOT_S0}}),
    [](const ::testing::TestParamInfo<Commands>& i) {
        return std::string(i.param.fighter == FT_NESSA ? "Nessa" : i.param.fighter == FT_FENRO ? "Fenro" : "Ylvane");
    });

using NessaMatch = kstest::MatchSession;

// A round decided on time against the CPU: her fairy, made once for the match,
// is the same in the next round.
TEST_F(NessaMatch, HerFairyLivesThroughEveryRoundOfHerMatch) {
    fighter[0] = FT_NESSA;
    motherTest.roundFrames = 120;
    play("0 0 0\n");
    until(kstest::kFightStart + 5);
    const FA_DATA* bell = tinkerBellWork[0].optionFA.get();
    ASSERT_NE(bell, nullptr);
    const uint32_t serial = bell->serial;
    EXPECT_EQ(tinkerBellWork[1].optionFA.get(), nullptr) << "player 2 is not Nessa";
    bool over = false;
    uint32_t f = kstest::kFightStart + 5;
    for (; f < 3000 && !(over && playFlag == 1); ++f) {
        until(f);
        if (playFlag == 2) over = true;
        EXPECT_EQ(tinkerBellWork[0].optionFA.get(), bell) << f;
    }
    ASSERT_TRUE(over && playFlag == 1) << "the next round is fought";
    EXPECT_EQ(bell->serial, serial) << "the same use of its slot";
    EXPECT_EQ(bell->move, MV_TINKER_BELL);
}

}  // namespace

}  // namespace scripts_game_test
