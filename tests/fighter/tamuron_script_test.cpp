// Tamuron's script: the chanting contest of his binding spell (its windows, the
// table his first pattern chooses, the verdict), and the talisman volley's
// escape (paid at once, untouchable and out of sight, 300 further away).
#include <cmath>
#include <cstring>
#include <vector>

#include "fighter_fixture.h"
#include "fighters/launcher.h"
#include "fighters/tamuron/tamuronScript.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "state/actions/tamuronActions.h"

namespace tamuron_script_test {

namespace {

class TamuronScript : public ftest::FightData {
protected:
    void start() {
        pl1data.fighter = FT_TAMURON;
        pl2data.fighter = FT_RAVO;
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        steps(3);
        pl1data.posX = 600.0f;
        pl2data.posX = -600.0f;
        step();
    }
    // The contest begun over a bound opponent: the spell's slot, as the cast
    // hands it over (its program stands aside), held for the contest.
    static FA_DATA* beginContest() {
        FA_DATA* spell = searchFA(fa1data);
        if (!spell) return nullptr;
        spell->status = FA_ST_USED;
        spell->move = MV_JUBAKUSATSU;
        holdSlot(&pl1data, spell);
        pl2data.damKind = DAM_BIND;
        pl1data.request = TAMURON_JUBAKU_CONTEST;
        step();
        pl1data.request = ACT_NEUTRAL;
        return spell;
    }
};

// ---- the chanting contest ---------------------------------------------------------

// What each side enters in each of the nine windows: 1 or 2 the pattern of that
// table, 0 nothing.
struct Chant {
    const char* name;
    int mine[JYUBAKU_WINDOWS];
    int victim[JYUBAKU_WINDOWS];
    int32_t result;   // the spell's private word 1 at the end
    int endsAt;       // the window whose close ends the contest early, or -1
};

uint16_t pattern(int table, int w) {
    return table == 1 ? jyubakuCmd1[w] : table == 2 ? jyubakuCmd2[w] : 0;
}

TEST_F(TamuronScript, TheContestsWindowsAndVerdict) {
    const Chant cases[] = {
        {"sealed with the first table", {1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, JYUBAKU_SEALED, -1},
        {"sealed with the second table", {2, 2, 2, 2, 2, 2, 2, 2, 2}, {}, JYUBAKU_SEALED, -1},
        {"a missed window fails at its close", {1, 1, 1, 1, 0, 1, 1, 1, 1}, {}, JYUBAKU_FAILED, 4},
        {"the first pattern chooses the table", {1, 2, 2, 2, 2, 2, 2, 2, 2}, {}, JYUBAKU_FAILED, 1},
        {"the victim matching every window breaks free",
         {1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1, 1, 1}, JYUBAKU_ESCAPED, -1},
        {"a victim who misses one window stays bound",
         {2, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 2, 2, 2, 2, 0, 2, 2, 2}, JYUBAKU_SEALED, -1},
        {"the victim must keep to his table", {2, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 1, 1, 1, 1, 1, 1, 1, 1}, JYUBAKU_SEALED, -1},
    };
    for (const Chant& c : cases) {
        start();
        FA_DATA* spell = beginContest();
        ASSERT_NE(spell, nullptr);
        ASSERT_EQ(pl1data.action, TAMURON_JUBAKU_CONTEST) << c.name;
        EXPECT_EQ(spell->priv[1], JYUBAKU_FIRST_WINDOW) << c.name;
        std::vector<int32_t> seen;
        int f = 0;
        for (; f < 240; ++f) {
            const int w = f / 24;
            const bool open = f < 216 && f % 24 < 12;
            pl1data.padLevel = open ? pattern(c.mine[w], w) : 0;
            pl2data.padLevel = open ? pattern(c.victim[w], w) : 0;
            pl2data.damKind = DAM_BIND;  // held for the whole contest
            step();
            if (seen.empty() || seen.back() != spell->priv[1]) seen.push_back(spell->priv[1]);
            if (spell->priv[1] < 0 || spell->priv[1] == JYUBAKU_SEALED) break;
        }
        EXPECT_EQ(spell->priv[1], c.result) << c.name;
        if (c.endsAt >= 0) {
            EXPECT_EQ(f, c.endsAt * 24 + 12) << c.name << ": at the first frame after the window";
            EXPECT_NE(pl1data.action, TAMURON_JUBAKU_CONTEST) << c.name;
        } else {
            EXPECT_EQ(f, 225) << c.name << ": the verdict key";
            // The count runs 1 to 9, one step at each window from the second on.
            const std::vector<int32_t> counts = {1, 2, 3, 4, 5, 6, 7, 8, 9, c.result};
            EXPECT_EQ(seen, counts) << c.name;
        }
        pl1data.padLevel = pl2data.padLevel = 0;
        spell->status = 0;
        TearDown();
        SetUp();
    }
}

TEST_F(TamuronScript, TheContestEndsWhenTheVictimIsFreedOtherwise) {
    start();
    FA_DATA* spell = beginContest();
    ASSERT_NE(spell, nullptr);
    pl1data.padLevel = jyubakuCmd1[0];
    steps(3);
    pl2data.damKind = DAM_BLOW2;
    steps(2);
    EXPECT_NE(pl1data.action, TAMURON_JUBAKU_CONTEST);
    EXPECT_EQ(spell->priv[1], JYUBAKU_FIRST_WINDOW) << "no verdict";
    pl1data.padLevel = 0;
    spell->status = 0;
}

// ---- the talisman volley's escape ------------------------------------------------

TEST_F(TamuronScript, TheVolleyPaysAtOnceHidesHimAndPutsHim300Away) {
    start();
    const float x0 = pl1data.posX;
    pl1data.gauge = 1000;
    pl1data.request = TAMURON_FUGOJUTSU;
    step();
    pl1data.request = ACT_NEUTRAL;
    ASSERT_EQ(pl1data.action, TAMURON_FUGOJUTSU);
    EXPECT_EQ(pl1data.gauge, 300) << "700 on its first frame";
    EXPECT_TRUE(pl1data.status & PL_ST_UNTARGET);
    EXPECT_EQ(autoRotateFlag, 0);
    int hiddenFrom = -1, hiddenTo = -1, backAt = -1;
    for (int f = 1; f <= 70; ++f) {
        step();
        const bool hidden = pl1data.status & PL_ST_HIDDEN;
        if (hidden && hiddenFrom < 0) hiddenFrom = f;
        if (!hidden && hiddenFrom >= 0 && hiddenTo < 0) hiddenTo = f;
        if (backAt < 0 && !(pl1data.status & PL_ST_UNTARGET)) backAt = f;
        if (f == 41) {
            EXPECT_NEAR(pl1data.posX - x0, 300.0f, 1.0f) << "away from the opponent";
        }
    }
    EXPECT_EQ(hiddenFrom, 20);
    EXPECT_EQ(hiddenTo, 60);
    EXPECT_EQ(backAt, 60) << "untouchable until frame 60";
    EXPECT_EQ(autoRotateFlag, 1);
}

}  // namespace

}  // namespace tamuron_script_test
