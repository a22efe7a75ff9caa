// The CPU opponent's hand-made combo plans (choicePlayersCombo): the opening
// combos against an enemy Zhal or Tamuron, each fighter's plans with their gauge
// thresholds and wall tests. The plan step's draws are steered by choosing the
// seed; answers given without a combo are called directly, combos run in the
// kernel against the stand-in fighter process whose hits connect.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ai/Think.h"
#include "player/kekkai.h"
#include "runtime/krand.h"
#include "runtime/sysram.h"
#include "state/actions/ravoActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "think_fixture.h"

namespace think_players_combo_test {
namespace {

using namespace aitest;

// A seed whose first draw of rand()*10 >> 15 passes `first`.
uint32_t seedWhere(const std::function<bool(int)>& first) {
    for (uint32_t seed = 1; seed < 1000; ++seed) {
        ksSrand(seed);
        if (first((ksRand() * 10) >> 15)) return seed;
    }
    ADD_FAILURE() << "no such seed";
    return 1;
}

bool low(int d) { return d < 5; }
bool high(int d) { return d >= 5; }
bool any(int) { return true; }

class ThinkPlayersCombo : public ThinkKernel {
protected:
    void SetUp() override {
        ThinkKernel::SetUp();
        standin.hold = 8;
        kekkaiWidth = 4000.0f;
        systemRam.difficulty = 0;  // the finisher rolls of method 0 fail
        episodeTemp = 0;
        clearOfWalls();
    }
    // 300 units apart in the middle of the arena: no blow reaches a wall.
    void clearOfWalls() {
        p.posX = p.posY = e.posY = 0.0f;
        e.posX = 300.0f;
        r.enemyDist2 = 300 * 300;
    }
    // 300 units apart, the enemy 500 units from the -x wall beyond it.
    void atTheWall() {
        p.posX = -1200.0f;
        e.posX = -1500.0f;
        p.posY = e.posY = 0.0f;
        r.enemyDist2 = 300 * 300;
    }
    // Every close attack the stand-in takes connects and leaves the enemy being
    // hit; the requests (and the finisher queued for the cancel point) are kept.
    void watch() {
        seen.clear();
        standin.watch = [this] {
            const bool attacking = p.action >= ACT_ATTACK_W && p.action <= ACT_COMBO_C3;
            if (attacking) {
                p.status |= PL_ST_CONNECTED;
                e.status |= PL_ST_BEING_HIT;
            } else {
                p.status &= ~uint32_t(PL_ST_CONNECTED);
            }
            for (uint16_t a : {uint16_t(p.request), r.pendingAction})
                if (a != ACT_NEUTRAL && (seen.empty() || seen.back() != a)) seen.push_back(a);
        };
    }
    std::vector<uint16_t> seen;
};

TEST_F(ThinkPlayersCombo, PlansThatStartNoCombo) {
    struct Case {
        const char* what;
        int fighter, enemy;
        int16_t gauge, enemyGauge;
        bool wall;
        bool (*draw)(int);
        uint8_t want;
    } cases[] = {
        {"Ravo at 1350 on r 0..4", FT_RAVO, FT_RAVO, 1350, 1000, false, low, 2},
        {"Ravo at 1350 on r 5..9", FT_RAVO, FT_RAVO, 1350, 1000, false, high, 1},
        {"Dorak at the wall", FT_DORAK, FT_RAVO, 1000, 1000, true, low, 1},
        {"Dorak at the wall, an enemy Zhal", FT_DORAK, FT_ZHAL, 1000, 400, true, low, 1},
        {"Vorlash", FT_VORLASH, FT_RAVO, 1000, 1000, false, any, 1},
        {"Nessa", FT_NESSA, FT_RAVO, 1000, 1000, false, any, 1},
        {"Ylvane", FT_YLVANE, FT_RAVO, 1000, 1000, false, any, 1},
        {"Fenro clear of the walls", FT_FENRO, FT_RAVO, 1000, 1000, false, low, 1},
        {"Zhal at 999 skips the opening on Tamuron", FT_ZHAL, FT_TAMURON, 999, 700,
         false, [](int d) { return d >= 3 && d <= 5; }, 2},
        {"Tamuron at 699 is no reason to open", FT_DORAK, FT_TAMURON, 1000, 699, false, high, 1},
        {"Lirel on r 0..4", FT_LIREL, FT_RAVO, 1000, 1000, false, low, 1},
        {"Lirel at 500 on r 5..9", FT_LIREL, FT_RAVO, 500, 1000, false, high, 2},
        {"Brond at 750 on r 3..5", FT_BROND, FT_RAVO, 750, 1000, false, [](int d) { return d >= 3 && d <= 5; }, 2},
        {"beyond the roster", 13, FT_RAVO, 1000, 1000, false, low, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        p.fighter = uint8_t(c.fighter);
        e.fighter = uint8_t(c.enemy);
        p.gauge = c.gauge;
        e.gauge = c.enemyGauge;
        if (c.wall) atTheWall();
        ksSrand(seedWhere(c.draw));
        EXPECT_EQ(choicePlayersCombo(&p), c.want);
        EXPECT_EQ(p.request, ACT_NEUTRAL) << "no combo started";
        TearDown();
    }
}

TEST_F(ThinkPlayersCombo, PlansThatRunTheirCombos) {
    struct Case {
        const char* what;
        int fighter, enemy;
        int16_t gauge, enemyGauge;
        bool wall;
        bool (*draw)(int);
        uint8_t want;
        std::vector<uint16_t> seen;  // requests and queued finishers, in order
    } cases[] = {
        // M2 with the 56 finisher, then 58 clear of the walls (52 at one).
        {"Ravo at 1351", FT_RAVO, FT_RAVO, 1351, 1000, false, low, 1,
         {ACT_ATTACK_W, ACT_ATTACK_S, RAVO_TRIANGLE_HEAT, RAVO_GOD_PHOENIX}},
        {"Ravo at 1351 at the wall", FT_RAVO, FT_RAVO, 1351, 1000, true, low, 1,
         {ACT_ATTACK_W, ACT_ATTACK_S, RAVO_TRIANGLE_HEAT, RAVO_BURST_END}},
        // Against Zhal with 400 gauge, clear of the walls: the opening L2, its 64
        // finisher left to the roll (which fails at the lowest difficulty).
        {"Lirel opens on Zhal", FT_LIREL, FT_ZHAL, 1000, 400, false, low, 0,
         {ACT_ATTACK_W, ACT_ATTACK_S}},
        // Against Tamuron with his own 1000: M2 finished by his time move.
        {"Zhal opens on Tamuron", FT_ZHAL, FT_TAMURON, 1000, 700, false, low, 0,
         {ACT_ATTACK_W, ACT_ATTACK_S, ZHAL_TIME_STOP}},
        // L2 finished by the orb, which is not home: the chain breaks.
        {"Tamuron without his orb", FT_TAMURON, FT_RAVO, 1000, 1000, false, low, 0,
         {ACT_ATTACK_W, ACT_ATTACK_S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        p.fighter = uint8_t(c.fighter);
        e.fighter = uint8_t(c.enemy);
        p.gauge = c.gauge;
        e.gauge = c.enemyGauge;
        if (c.wall) atTheWall();
        watch();
        ksSrand(seedWhere(c.draw));
        start(choicePlayersCombo);
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, c.want);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(r.comboLink, 0);
        TearDown();
    }
}

}  // namespace
}  // namespace think_players_combo_test
