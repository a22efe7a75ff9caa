// Every fighter as the CPU opponent in a whole game, the player never touching
// the pad and the CPU's gauge kept full, at a strong setting: each one launches its specials through
// the CPU's launch and move routines, and comes back from them.
//
// A long test: thirteen short starts of the whole game (the join, the first
// round's intro and the fighting frames up to the CPU's first finished special,
// a few hundred at most), logic only, nothing drawn. It is the one place where
// every fighter's own actions are seen taking the CPU's launches.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "ai/Think.h"
#include "runtime/sysram.h"
#include "state/records.h"
#include "state/world.h"
#include "support/match_session.h"

namespace cpu_specials_test {

namespace {

using CpuSpecials = kstest::MatchSession;

constexpr uint32_t kLimit = kstest::kFightStart + 900;  // fighting frames at most per fighter

bool special(uint16_t a) { return a >= ACT_SPECIAL1 && a <= ACT_SPECIAL20; }

TEST_F(CpuSpecials, EveryFighterLaunchesASpecialAndComesBack) {
    thinkTest.standStill = 0;
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        fighter[0] = FT_RAVO;
        fighter[1] = f;
        play("0 0 0\n");
        ASSERT_FALSE(HasFatalFailure());
        until(kstest::kFightStart);
        ASSERT_EQ(pl2data.fighter, f);
        ASSERT_EQ(pl2data.controller, 1) << "the CPU plays side 2";
        // A strong CPU: the weakest settings leave the specials to traps and
        // counters that a standing player never draws out.
        systemRam.difficulty = 7;
        episode = 5;
        setDifficult(&pl2data);
        std::set<uint16_t> launched;
        bool back = false;
        for (uint32_t n = kstest::kFightStart; n < kLimit && !back; ++n) {
            pl2data.gauge = pl2data.gaugeCap;
            until(n + 1);
            ASSERT_FALSE(HasFatalFailure());
            if (special(pl2data.action)) launched.insert(pl2data.action);
            back = !launched.empty() && !special(pl2data.action);
        }
        EXPECT_FALSE(launched.empty()) << "no special launched";
        EXPECT_TRUE(back) << "still in special " << (launched.empty() ? 0 : *launched.begin());
        shutdownGame();
    }
}

}  // namespace

}  // namespace cpu_specials_test
