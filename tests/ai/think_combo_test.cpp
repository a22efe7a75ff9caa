// The CPU opponent's combos: hits requested one after another as they connect,
// the finisher queued for the last hit's cancel point, the table choices and
// the wall test, run in the kernel against the stand-in fighter process (whose
// attacks connect when the test says so), the rand seeded.
#include <gtest/gtest.h>

#include <vector>

#include "ai/Think.h"
#include "player/kekkai.h"
#include "runtime/sysram.h"
#include "state/actions/dorakActions.h"
#include "state/actions/ravoActions.h"
#include "state/records.h"
#include "think_fixture.h"

namespace think_combo_test {

namespace {

using namespace aitest;


class ThinkCombo : public ThinkKernel {
protected:
    void SetUp() override {
        ThinkKernel::SetUp();
        standin.hold = 8;
        p.posX = p.posY = 0.0f;
        e.posX = 300.0f;
        e.posY = 0.0f;
        r.enemyDist2 = 300 * 300;
        kekkaiWidth = 4000.0f;
    }
    // Every close attack the stand-in takes connects (or none does), the
    // follow-up queued in its status word is recorded, and each request seen.
    void watch(bool connects, int untargetAfter = 0) {
        actions.clear();
        specials.clear();
        standin.watch = [this, connects, untargetAfter] {
            const bool attacking = p.action >= ACT_ATTACK_W && p.action <= ACT_COMBO_C3;
            if (attacking && (actions.empty() || actions.back() != p.action)) actions.push_back(p.action);
            if (connects && attacking)
                p.status |= PL_ST_CONNECTED;
            else
                p.status &= ~uint32_t(PL_ST_CONNECTED);
            if (untargetAfter && int(actions.size()) >= untargetAfter) e.status |= PL_ST_UNTARGET;
            const uint16_t queued = r.pendingAction ? r.pendingAction : p.request >= ACT_SHOOT_W ? p.request : 0;
            if (queued && (specials.empty() || specials.back() != queued)) specials.push_back(queued);
        };
    }
    // Whether the finisher roll always fails (0) or always passes (100).
    static void trueCheck(bool passes) {
        systemRam.difficulty = passes ? 3 : 0;
        episodeTemp = passes ? 7 : 0;
    }
    std::vector<uint16_t> actions;
    std::vector<uint16_t> specials;
};

TEST_F(ThinkCombo, ABlockedFirstHitEndsTheComboAfterNeutral) {
    watch(false);
    trueCheck(true);
    start([](PL_DATA* q) { return setComboL2(q, RAVO_BURNING_TRAIL, 3); });
    ASSERT_GE(run(), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(p.action, ACT_NEUTRAL) << "waited for NEUTRAL";
    EXPECT_TRUE(specials.empty()) << "no finisher";
    EXPECT_EQ(r.comboLink, 0);
}

TEST_F(ThinkCombo, AnUntargetableEnemyEndsTheCombo) {
    watch(true, 1);
    trueCheck(true);
    start([](PL_DATA* q) { return setComboL3(q, RAVO_BURNING_TRAIL, 3); });
    ASSERT_GE(run(), 0);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(specials.empty());
}

TEST_F(ThinkCombo, TwoHitsWithoutAFinisherWhenTheRollFails) {
    watch(true);
    trueCheck(false);
    start([](PL_DATA* q) { return setComboL2(q, 0, 0); });
    ASSERT_GE(run(), 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(actions, (std::vector<uint16_t>{ACT_ATTACK_W, ACT_ATTACK_S}));
    EXPECT_TRUE(specials.empty());
    EXPECT_EQ(r.comboLink, 0);
}

TEST_F(ThinkCombo, AConnectedComboQueuesItsFinisher) {
    watch(true);
    trueCheck(true);
    p.fighter = FT_DORAK;
    start([](PL_DATA* q) { return setComboM2(q, DORAK_MAGNET_ANCHOR, 0); });
    ASSERT_GE(run(), 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(actions, (std::vector<uint16_t>{ACT_ATTACK_W, ACT_ATTACK_S}));
    EXPECT_EQ(specials, (std::vector<uint16_t>{DORAK_MAGNET_ANCHOR})) << "queued for the cancel point";
    EXPECT_EQ(r.comboLink, 0);
}

TEST_F(ThinkCombo, DefaultFinisherTakesTheWallEntriesFromTwoThousandOut) {
    // Dorak: 54 or the strong shot near a wall, 55 or 58 in the middle.
    struct Case {
        float x;
        std::vector<uint16_t> allowed;
    } cases[] = {{1999.0f, {DORAK_MAGNET_ANCHOR, DORAK_EXECUTION}}, {2000.0f, {DORAK_LIGHTNING_SWORD, ACT_SHOOT_S0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        p.fighter = FT_DORAK;
        e.posX = c.x;
        r.enemyDist2 = int32_t(c.x * c.x);
        watch(false);
        ksSrand(3);
        start(choiceComboSpecial);
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, 1);
        ASSERT_EQ(specials.size(), 1u);
        EXPECT_TRUE(specials[0] == c.allowed[0] || specials[0] == c.allowed[1]) << specials[0];
        TearDown();
    }
}

TEST_F(ThinkCombo, WithNoGaugeTheFailComboRunsAndTheChoiceReportsOne) {
    watch(false);
    trueCheck(true);
    p.gauge = 0;
    start(choiceComboAttack2);
    ASSERT_GE(run(), 0);
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(r.label, "RETURN TO NEUTRAL");
    EXPECT_EQ(actions.front(), ACT_ATTACK_W) << "Ravo's fail combo M3 started";
    EXPECT_TRUE(specials.empty());
}

TEST_F(ThinkCombo, BlowDirectionTellsWhetherTheEnemyMeetsTheWall) {
    struct Case {
        float x, y;
        int16_t angle;
        uint8_t want;
    } cases[] = {
        {-1200, 0, 0, 1},      // towards -x: the 1000 point at -2200
        {-500, 0, 0, 0},       // -900 and -1500 stay inside
        {-1200, 0, 2048, 0},   // towards +x
        {1700, 0, 2048, 1},    // the 400 point at 2100
        {0, 1200, 1024, 1},    // towards +y
        {0, -1200, 3072, 1},   // towards -y
        {0, -1200, 1024, 0},
    };
    for (const Case& c : cases) {
        e.posX = c.x;
        e.posY = c.y;
        EXPECT_EQ(checkBlowDir(&p, c.angle), c.want) << c.x << "," << c.y << " angle " << c.angle;
    }
}

TEST_F(ThinkCombo, CloseAttackChoiceByLevelAndDistance) {
    struct Case {
        int16_t level;
        float dist;
        const char* label;     // the routine it ran last (null: none)
        bool shot;             // a shot was requested
    } cases[] = {
        {0, 300, "NORMAL ATTACK(WAIT)", false},  // no combos at level 0: a single hit
        {7, 300, "RETURN TO NEUTRAL", false},    // a table combo, its first hit blocked
        {0, 800, nullptr, false},                // out of reach, no shots at level 0
        {31, 800, nullptr, true},                // out of reach: a shot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 10000 + int(c.dist));
        SetUp();
        trueCheck(false);  // no throw
        gameLevel = c.level;
        e.posX = c.dist;
        r.enemyDist2 = int32_t(c.dist * c.dist);
        r.label = nullptr;
        watch(false);
        start(choiceNormalAttack);
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, 1);
        if (c.label) {
            ASSERT_NE(r.label, nullptr);
            EXPECT_STREQ(r.label, c.label);
        }
        bool shot = false;
        for (uint16_t a : specials) shot |= a == ACT_SHOOT_W || a == ACT_SHOOT_S0;
        EXPECT_EQ(shot, c.shot);
        if (c.dist > 700) {
            EXPECT_TRUE(actions.empty());
        }
        TearDown();
    }
}

}  // namespace

}  // namespace think_combo_test
