// The whole game, headless, from pad scripts: Vorlash, Lirel and Brond as
// player 1 against a second person who stands still, each running his or her
// specials from their commands one after the other; every action starts, every
// move it launches ends and frees its slot, and the fighter is back in neutral
// after each.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "player/famain.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "state/actions/brondActions.h"
#include "state/actions/lirelActions.h"
#include "state/actions/vorlashActions.h"
#include "state/records.h"
#include "support/match_session.h"

namespace script_game_test {

namespace {

// Lever words. The commands are read whatever the fighter's facing: a double
// tap, a reversal, back-forward-forward, and a half circle of the lever.
constexpr const char* kRight = "2000";
constexpr const char* kLeft = "8000";
constexpr const char* kDown = "4000";
constexpr const char* kDownLeft = "c000";
constexpr const char* kDownRight = "6000";

// One command: the lever words, one every two frames, then the button with
// the last of them, then the pad at rest.
struct Command {
    std::vector<const char*> lever;
    const char* button;  // "10" weak, "20" strong
};
const Command k66W{{kLeft, "0", kLeft}, "10"};
const Command k66S{{kLeft, "0", kLeft}, "20"};
const Command k236W{{kLeft, kDownLeft, kDown, kDownRight, kRight}, "10"};
const Command k236S{{kLeft, kDownLeft, kDown, kDownRight, kRight}, "20"};
const Command k236WS{{kLeft, kDownLeft, kDown, kDownRight, kRight}, "30"};
const Command k46W{{kRight, kLeft}, "10"};
const Command k466W{{kRight, kLeft, "0", kLeft}, "10"};
const Command kW{{}, "10"};

// The script: player 2's own lines first (before player 1's first command),
// then each command at its fight-time frame.
std::string script(const char* opponent, const std::vector<std::pair<int, Command>>& plan) {
    std::string s = std::string("0 0 0\n") + opponent;
    for (const auto& [at, c] : plan) {
        int f = at;
        for (const char* w : c.lever) {
            s += std::to_string(f) + " " + w + " 0\n";
            f += 2;
        }
        const std::string last = c.lever.empty() ? "0" : c.lever.back();
        const unsigned word = unsigned(std::stoul(last, nullptr, 16)) | unsigned(std::stoul(c.button, nullptr, 16));
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04x", word);
        s += std::to_string(f) + " " + hex + " 0\n";
        s += std::to_string(f + 1) + " 0 0\n";
    }
    return s;
}

struct Plan {
    int fighter;
    const char* opponent;  // player 2's own lines, before player 1's first command
    std::vector<std::pair<int, Command>> plan;
    std::set<int> actions;  // actions player 1 must have run
    std::set<int> rows;     // move rows his or her slots must have run
};

class ScriptGame : public kstest::MatchSession, public ::testing::WithParamInterface<int> {};

TEST_P(ScriptGame, EverySpecialStartsAndEnds) {
    const Plan plans[] = {
        // Meteor, bullet, rock ring, one rock, the rest, the wall grab's dash.
        {FT_VORLASH, "",
         {{100, k46W}, {250, k66S}, {420, k236S}, {600, k236S}, {700, k236WS}, {850, k466W}},
         {VORLASH_METEO_HAMMER, ACT_SHOOT_S0, VORLASH_ASTEROID_FIELD, VORLASH_SEND_ROCK, VORLASH_SEND_ROCKS, VORLASH_WALL_GRAB},
         {MV_METEO_HAMMER, MV_GRAVITY_BULLET, MV_ASTEROID_MOTHER}},
        // Crescent, slash, vortex (held, let go), super dash, triple crescent and its
        // second stage (while the blades are still out: they end once each has
        // struck).
        {FT_LIREL, "",
         {{100, k66S}, {250, k46W}, {500, k66W}, {800, k236W}, {1000, k236S}, {1050, k236S}},
         {LIREL_AIR_CRESCENT, LIREL_SYLPHEED_SLASH, LIREL_VORTEX_STREAM, LIREL_VORTEX_POSE, LIREL_VORTEX_POSE_END, LIREL_SUPER_DASH,
          LIREL_TRI_CRESCENT, LIREL_TRI_CRESCENT2},
         {MV_AIR_CRESCENT, MV_SYLPHEED_SLASH, MV_VORTEX_STREAM, MV_TRI_CRESCENT}},
        // Machine gun (the opponent first moves away: a weak press from afar is the
        // shot), cracker, fan, cannon (held while it lives), towed missile, rocket
        // fist and its catch.
        {FT_BROND, "60 0 2000\n90 0 0\n",
         {{110, kW}, {200, k66W}, {350, k46W}, {550, k236W}, {800, k66S}, {1000, k236S}},
         {ACT_SHOOT_W, BROND_CRACKER, BROND_STAN_CHOREDER, BROND_PLASMA_CANNON, ACT_SHOOT_S0, BROND_BOOST_ARM},
         {MV_NORMAL_SHOT, MV_CRACKER_PARENT, MV_STAN_CHOREDER, MV_PLASMA_CANNON, MV_TOW_MISSILE,
          MV_BOOST_ARM_MOTHER}},
    };
    const Plan& run = plans[GetParam()];
    fighter[0] = run.fighter;
    fighter[1] = FT_RAVO;
    secondPerson = true;
    play(script(run.opponent, run.plan));
    std::set<int> actions, rows;
    for (uint32_t f = 60; f < 1500; ++f) {
        until(f);
        actions.insert(pl1data.action);
        for (const FA_DATA& fa : fa1data)
            if (fa.status) rows.insert(fa.move);
    }
    for (int a : run.actions) EXPECT_TRUE(actions.count(a)) << "action " << a;
    for (int r : run.rows) EXPECT_TRUE(rows.count(r)) << "row " << r;
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL) << "back in neutral";
    for (const FA_DATA& fa : fa1data) EXPECT_EQ(fa.status, 0u) << "row " << fa.move << " still out";
}

INSTANTIATE_TEST_SUITE_P(VorlashLirelBrond, ScriptGame, ::testing::Range(0, 3));

}  // namespace

}  // namespace script_game_test
