// Brond's salvo, cannon, field and cracker in a whole game, headless, from pad
// scripts against a second person who does nothing: only the game's own input,
// commands and launchers bring the commands to the moves (his pods opened by
// his accessory machine, the cues from his motions' keys), and his cannon
// cancelled in its first frames ending in its start-up guard. No pictures. Four
// games: the salvo lives some 200 fighting frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moves/brond/brondMoves.h"
#include "player/anim/mtctrl.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "runtime/di.h"
#include "state/actions/brondActions.h"
#include "support/match_session.h"

namespace brond_game_test {
namespace {

using enum kstest::PadCommand;
using kstest::padCommand;

class BrondGame : public kstest::SpecialsGame {
protected:
    BrondGame() : SpecialsGame(FT_BROND) {}
};

// Strong 466 fires twelve missiles four frames apart from his pods; the same
// command while they live is refused; they all burst and the flag clears.
TEST_F(BrondGame, TheSalvoFiresTwelveFromHisPodsAndRefusesASecondWhileTheyLive) {
    play(padCommand(100, C466, PAD_STRONG) + padCommand(200, C466, PAD_STRONG));
    std::vector<int> left;
    int salvos = 0, was = 0;
    bool wasParent = false;
    for (uint32_t t = 100; t < 520; ++t) {
        fullGauge();
        until(t);
        const bool parent = count(MV_ALL_RANGE_MISSILE) > 0;
        if (parent && !wasParent) ++salvos;
        wasParent = parent;
        const int now = count(MV_ALL_RANGE_MISSILE2);
        for (int i = was; i < now; ++i) {
            left.push_back(int(t));
            ASSERT_NE(pl1data.motion, nullptr);
            EXPECT_NE(pl1data.motion->matrix[i % 2 ? 32 : 49][15], 0.0f) << "his pods are out to launch from";
        }
        if (now > was) was = now;
        EXPECT_LE(allRangeMissileWork[0].allRangeCtrlFlag, now) << "an ended child's slot is held a while";
        if (now > 0 && t < 200) {
            EXPECT_GT(allRangeMissileWork[0].allRangeCtrlFlag, 0);
        }
    }
    EXPECT_EQ(salvos, 1) << "the second command refused";
    ASSERT_EQ(left.size(), 12u);
    for (size_t k = 1; k < left.size(); ++k) EXPECT_EQ(left[k] - left[k - 1], 4);
    EXPECT_EQ(allRangeMissileWork[0].allRangeCtrlFlag, 0) << "all burst";
}

// Weak 236 charges and fires the cannon, weak 46 opens the field, weak 66
// throws the cracker: each runs through and gives its slots back (whether it
// met Ravo or not).
TEST_F(BrondGame, TheCannonTheFieldAndTheCrackerRunThroughFromTheirCommands) {
    play(padCommand(100, C236, PAD_WEAK) + padCommand(400, C46, PAD_WEAK) + padCommand(600, C66, PAD_WEAK));
    struct Seen {
        int row;
        uint32_t from, to;
        bool live = false, gone = false;
    };
    Seen seen[] = {{MV_PLASMA_CANNON, 100, 400}, {MV_STAN_CHOREDER, 400, 600}, {MV_CRACKER_PARENT, 600, 900}};
    bool released = false;
    for (uint32_t t = 100; t < 900; ++t) {
        fullGauge();
        until(t);
        for (Seen& s : seen) {
            if (t < s.from || t >= s.to) continue;
            const bool live = count(s.row) > 0;
            if (live) s.live = true;
            if (s.live && !live) s.gone = true;
        }
        for (const FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_PLASMA_CANNON && fa.cue == 1) released = true;
    }
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.row);
        EXPECT_TRUE(s.live);
        EXPECT_TRUE(s.gone);
    }
    EXPECT_TRUE(released) << "his motion's key fires the cannon";
    EXPECT_EQ(plasmaCannonWork[0].plasmaCannonFlag, 0);
    EXPECT_EQ(count(MV_CRACKER_CHILD), 0) << "the bomb's children too";
}

// His cannon's action can be cancelled only in its first four frames (weak and
// strong together make a dash there), which its start-up guard watches: a
// cancel on the first of them and one on the last both end the cannon before
// its flag is set, and the next command charges and fires it as ever.
TEST_F(BrondGame, ACancelOfHisCannonEndsItInItsGuard) {
    std::string first = padCommand(100, C236, PAD_WEAK), second = padCommand(160, C236, PAD_WEAK);
    first.erase(first.rfind("106 0 0\n"));
    second.erase(second.rfind("166 0 0\n"));
    const std::string strongAfterWeak = "106 0020 0\n107 0 0\n";        // with the command's weak of 105
    const std::string bothOnTheLast = "166 0 0\n169 0030 0\n170 0 0\n";  // the cancel's last frame, 170
    play(first + strongAfterWeak + second + bothOnTheLast + padCommand(220, C236, PAD_WEAK));
    int launched = 0;
    bool was = false, flagged = false, released = false;
    for (uint32_t t = 100; t < 420; ++t) {
        fullGauge();
        until(t);
        const bool live = count(MV_PLASMA_CANNON) > 0;
        if (live && !was) ++launched;
        was = live;
        if (t < 220) {
            ASSERT_EQ(plasmaCannonWork[0].plasmaCannonFlag, 0) << "frame " << t;
            if (t == 115 || t == 175) {
                EXPECT_FALSE(live) << "frame " << t << ": the cancelled cannon ended in its guard";
                EXPECT_LT(pl1data.action, ACT_SPECIAL1) << "frame " << t;
            }
        } else {
            flagged = flagged || plasmaCannonWork[0].plasmaCannonFlag;
            if (const FA_DATA* fa = slotOf(MV_PLASMA_CANNON); fa && fa->cue == 1) released = true;
        }
    }
    EXPECT_EQ(launched, 3);
    EXPECT_TRUE(flagged);
    EXPECT_TRUE(released) << "the third charged and fired";
    EXPECT_EQ(plasmaCannonWork[0].plasmaCannonFlag, 0);
    EXPECT_EQ(count(MV_PLASMA_CANNON), 0);
}

// Strong 236 fires his right forearm: his motion's key launches the fist (cue
// 1), which flies out of his model, comes back, docks and is relinked; he
// catches it (action 52) and both slots are given back.
TEST_F(BrondGame, TheRocketFistFliesFromHisCommandAndDocks) {
    play(padCommand(100, C236, PAD_STRONG));
    bool flew = false, unlinked = false, caught = false;
    uint32_t t = 100;
    for (; t < 400; ++t) {
        fullGauge();
        until(t);
        if (count(MV_BOOST_ARM_CHIELD) > 0) flew = true;
        const MT_DATA* mt = pl1data.motion;
        if (mt && !(mt->mtd[mt->change[10]].flag & MT_LINK)) unlinked = true;
        if (pl1data.action == BROND_BOOST_CATCH) caught = true;
        if (flew && count(MV_BOOST_ARM_MOTHER) == 0 && count(MV_BOOST_ARM_CHIELD) == 0) break;
    }
    EXPECT_TRUE(flew);
    EXPECT_TRUE(unlinked) << "the forearm left his animation";
    EXPECT_TRUE(caught) << "he caught it again";
    EXPECT_LT(t, 400u) << "both slots given back";
    ASSERT_NE(pl1data.motion, nullptr);
    EXPECT_TRUE(pl1data.motion->mtd[pl1data.motion->change[10]].flag & MT_LINK) << "relinked";
}

}  // namespace
}  // namespace brond_game_test
