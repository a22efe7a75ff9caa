// The CPU opponent's launches of specials and its move routines, run in the
// kernel against the stand-in fighter process (which takes the launch and then
// holds the special's action, ignoring the button presses made while it runs),
// the rand seeded. Frames inside a launch are counted from the first frame of
// the running action ("loop frame" 1).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/Think.h"
#include "fighters/fighters.h"
#include "moves/fenro/fenroMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "state/actions/fenroActions.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"
#include "think_fixture.h"

namespace think_launch_test {

namespace {

using namespace aitest;

class ThinkLaunch : public ThinkKernel {
protected:
    void SetUp() override {
        ThinkKernel::SetUp();
        standin.busyIgnores = true;
        standin.hold = 300;
        p.posX = p.posY = 0.0f;
    }
    void enemyAt(float x, float y) {
        e.posX = x;
        e.posY = y;
        const float a[2] = {p.posX, p.posY}, b[2] = {x, y};
        r.enemyDist2 = getDist2(a, b);
    }
    // Watches the launch of `action`: the loop frames on which the request was
    // `button` (from the frame the action was taken on), and `each` every frame
    // with the loop frame (0 before the action runs).
    void watchLaunch(uint16_t action, uint16_t button, std::function<void(int)> each = {}) {
        taken = -1;
        presses.clear();
        standin.watch = [this, action, button, each] {
            if (taken < 0 && p.action == action) taken = frameNo;
            const int loop = taken < 0 ? 0 : frameNo - taken + 1;
            if (loop > 0 && p.request == button) presses.push_back(loop);
            if (each) each(loop);
        };
    }
    int taken = -1;
    std::vector<int> presses;
};

// ---- the launch heads ------------------------------------------------------------------------------

TEST_F(ThinkLaunch, ShotAliasesTestTheShotsGaugeAndRequestTheButton) {
    struct Case {
        int16_t action;
        int16_t gauge;
        uint8_t result;
        bool requested;
    } cases[] = {
        {ACT_ATTACK_W, 0, 1, true},     // SHOOT_W is free
        {ACT_ATTACK_S, 299, 2, false},  // SHOOT_S0 needs 300
        {ACT_ATTACK_S, 300, 1, true},
        {ACT_COMBO_C3, 1000, 0, false}, // no launch outside 39..69
        {ACT_WONS, 1000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        standin.hold = 5;
        p.gauge = c.gauge;
        bool requested = false;
        int16_t origin = -1;
        standin.watch = [&] {
            if (p.request == uint16_t(c.action)) requested = true, origin = p.originAction;
        };
        static int16_t action;
        action = c.action;
        start([](PL_DATA* q) { return setSpecialAttack(q, action); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(requested, c.requested);
        if (c.requested) {
            EXPECT_EQ(origin, c.action) << "the shot's originating button";
        }
        TearDown();
    }
}

TEST_F(ThinkLaunch, WithComboLinkEveryMemberQueuesTheMove) {
    using Launch = uint8_t (*)(PL_DATA*);
    const Launch members[] = {
        [](PL_DATA* q) { return setSpecialAttack(q, ACT_SPECIAL1); },
        [](PL_DATA* q) { return setSpecialAttackL(q, ACT_SPECIAL1, 0, 1); },
        [](PL_DATA* q) { return setSpecialAttackL2(q, ACT_SPECIAL1, 0); },
        [](PL_DATA* q) { return setSpecialAttackJ(q, ACT_SPECIAL1); },
        [](PL_DATA* q) { return setSpecialAttackB(q, ACT_SPECIAL1, 20, 0); },
    };
    for (Launch m : members) {
        SetUp();
        r.comboLink = 1;
        enemyAt(2000, 0);
        bool queued = false, requested = false;
        standin.watch = [&] {
            queued |= r.pendingAction == ACT_SPECIAL1;
            requested |= p.request == ACT_SPECIAL1;
        };
        static Launch member;
        member = m;
        start([](PL_DATA* q) { return member(q); });
        ASSERT_GE(run(), 0);
        EXPECT_TRUE(queued);
        EXPECT_FALSE(requested);
        TearDown();
    }
}

// ---- the members -------------------------------------------------------------------------------------

TEST_F(ThinkLaunch, LeverLaunchPressesAgainOnlyWithALever) {
    struct Case {
        int16_t action;
        std::vector<int> presses;
        uint16_t lever;
    } cases[] = {
        {RAVO_BURNING_TRAIL, {}, 0},       // no lever aims it
        {RAVO_SPARK_RAIN, {10}, 0x3000},   // 45 degrees off the facing on the 10th frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        standin.hold = 30;
        p.rotY = 0;
        enemyAt(-2000, 0);
        uint16_t lever = 0;
        watchLaunch(uint16_t(c.action), ACT_ATTACK_W, [&](int loop) {
            if (loop == 10) lever = p.padLevel;
        });
        static int16_t action;
        action = c.action;
        start([](PL_DATA* q) { return setSpecialAttackL(q, action, 0, 2); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(lever, c.lever);
        EXPECT_EQ(p.padLevel, 0);
        EXPECT_EQ(p.originAction, 0);
        TearDown();
    }
}

TEST_F(ThinkLaunch, PressedLaunchHoldsItsButtonUnlessTheEnemyIsNearOrBlocked) {
    struct Case {
        float dist;
        bool blocked;
        int lo, hi;
    } cases[] = {
        {2000, false, 120, 129},  // Ikarumi: 120 + 0..9
        {1000, false, 1, 1},      // within 1500: let go after one frame
        {2000, true, 1, 1},       // an enemy object on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        SetUp();
        p.fighter = FT_IKARUMI;
        enemyAt(c.dist, 0);
        if (c.blocked) {
            FA_DATA& s = fa2data[0];
            s.status = FA_ST_USED, s.cls = FA_CLS_SPECIAL, s.threat = 2, s.posX = 1000, s.posY = 0;
        }
        int held = 0;
        standin.watch = [&] { held += p.padLevel == PAD_WEAK ? 1 : 0; };
        start([](PL_DATA* q) { return setSpecialAttackP(q, IKARUMI_DAGGERS_SHADOW, PAD_WEAK, 0); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, 1);
        EXPECT_GE(held, c.lo);
        EXPECT_LE(held, c.hi);
        EXPECT_EQ(p.padLevel, 0);
        EXPECT_EQ(p.padOld, 0);
        TearDown();
    }
}

TEST_F(ThinkLaunch, HeldShotGivesUpWhenTheShotEndsBeforeItsBall) {
    p.fighter = FT_DORAK;
    standin.busyIgnores = false;
    standin.hold = 3;
    start([](PL_DATA* q) { return setSpecialAttackP2(q, ACT_SHOOT_S0, PAD_STRONG); });
    ASSERT_GE(run(), 0);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

TEST_F(ThinkLaunch, PushButtonAimsTenFramesInAndPressesWhenTheCountRunsOut) {
    struct Case {
        int16_t frames;
        std::vector<int> presses;
    } cases[] = {
        {45, {11, 12, 47}},  // the aiming press spends two frames
        {5, {6, 7}},         // no room for ten frames: aimed when the count is out, then pressed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        SetUp();
        standin.hold = 80;
        p.fighter = FT_FENRO;
        enemyAt(1000, 0);
        e.speedX = 30;  // moving: the lever leads it
        watchLaunch(ACT_SPECIAL1, ACT_ATTACK_S);
        static int16_t frames;
        frames = c.frames;
        start([](PL_DATA* q) { return setSpecialAttackB(q, ACT_SPECIAL1, frames, 0); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(presses, c.presses);
        TearDown();
    }
}

TEST_F(ThinkLaunch, SteeringLeversTowardsTheEnemy) {
    struct Case {
        float x;
        uint16_t lever;
    } cases[] = {
        {1000, 0xC000},  // exactly ahead: the f + 512 side
        {-1000, 0},      // exactly behind: no lever
        {0, 0x9000},     // to the left (+y): the f - 512 side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        standin.hold = 10;
        p.rotY = 2048;  // facing +x
        enemyAt(c.x, c.x == 0 ? 1000.0f : 0.0f);
        uint16_t lever = 0xFFFF;
        watchLaunch(ACT_SHOOT_W, 0xFFFF, [&](int loop) {
            if (loop == 3) lever = p.padLevel;
        });
        start([](PL_DATA* q) { return setSpecialAttackJ(q, ACT_SHOOT_W); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(lever, c.lever);
        EXPECT_EQ(p.padLevel, 0);
        TearDown();
    }
}

// ---- move routines -------------------------------------------------------------------------------------

TEST_F(ThinkLaunch, SwordLineFiresOnlyNearTheSavedLine) {
    struct Case {
        float along, beside;
        uint8_t result;
    } cases[] = {{500, 150, 1}, {1050, 150, 0}, {500, 250, 0}, {-50, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.along);
        SetUp();
        standin.hold = 5;
        p.fighter = FT_ZHAL;
        shudderPosX[0] = 0, shudderPosY[0] = 0, shudderVecY[0] = 0;  // the line runs towards -x
        enemyAt(-c.along, c.beside);
        bool fired = false;
        standin.watch = [&] { fired |= p.request == ZHAL_SHUDDER; };
        start([](PL_DATA* q) { return setSenrituNoFukusen(q); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(fired, c.result == 1);
        TearDown();
    }
}

// The CPU caught in Tamuron's binding spell, losing its roll: the phase words
// for phases 1..3 only, nothing from phase 4 on.
TEST_F(ThinkLaunch, BoundVictimFeedsOnlyTheFirstThreePhases) {
    gameLevel = 0;  // counterJubakuTable 0: the roll is lost
    e.fighter = FT_TAMURON;
    FA_DATA& spell = fa2data[2];
    spell.status = FA_ST_USED;
    spell.move = MV_JUBAKUSATSU;
    spell.priv[1] = 0;
    spell.serial = 7;
    ksSrand(5);
    const uint16_t* t = ((ksRand() * 2) >> 15) == 1 ? jyubakuCmd2A : jyubakuCmd1A;
    ksSrand(5);
    start([](PL_DATA* q) { return jyubakuCommand(q->opponent, q, 1); });
    frame();
    for (int phase = 1; phase <= 10; ++phase) {
        spell.priv[1] = phase;
        frame();
        EXPECT_EQ(p.padLevel, phase <= 3 ? t[phase - 1] : 0) << phase;
    }
    EXPECT_FALSE(finished);
    spell.priv[1] = 11;
    frame();
    EXPECT_TRUE(finished);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(p.padLevel, 0);
    // A spell's slot freed and handed to another move is not read as the spell.
    finished = false;
    spell.priv[1] = 1;
    start([](PL_DATA* q) { return jyubakuCommand(q->opponent, q, 1); });
    frame();
    spell.serial = 8;  // used again
    frame();
    frame();
    EXPECT_TRUE(finished);
}

// Fenro's jaws: ready (cue 2) from loop frame 12, the enemy at the given
// direction from them. Ahead or behind: W; at a side: S; in between: nothing,
// however long; beyond 1800: W or S at random from the 121st frame. Closed or
// not, the routine answers 0 once his action ends.
TEST_F(ThinkLaunch, JawsCloseByWhereTheEnemyIs) {
    struct Case {
        float x, y;
        int firstPress;  // loop frame, -1 none
        uint16_t button;
    } cases[] = {
        {-1000, 0, 12, ACT_ATTACK_W},  // d = 0
        {0, 1000, 12, ACT_ATTACK_S},   // d = 1024
        {-707, 707, -1, 0},            // d = 512: nothing
        {-2000, 0, 121, 0},            // beyond 1800
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        SetUp();
        standin.hold = 200;
        p.fighter = FT_FENRO;
        enemyAt(c.x, c.y);
        FA_DATA& jaws = fa1data[3];
        jaws.status = FA_ST_USED;
        jaws.move = MV_LIQUID_TEETH_PARENT;
        jaws.posX = jaws.posY = 0.0f;
        jaws.rotY = 0;  // facing -x
        jaws.cue = TEETH_CUE_GATHER;
        int first = -1;
        uint16_t button = 0;
        watchLaunch(FENRO_LIQUID_TEETH, 0xFFFF, [&](int loop) {
            if (loop == 11) jaws.cue = TEETH_CUE_FLING;
            if (loop > 9 && first < 0 && (p.request == ACT_ATTACK_W || p.request == ACT_ATTACK_S))
                first = loop, button = p.request;
        });
        start([](PL_DATA* q) { return setLiquidTeeth(q); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(first, c.firstPress);
        if (c.button) {
            EXPECT_EQ(button, c.button);
        }
        EXPECT_EQ(result, 0) << "no success to report";
        EXPECT_EQ(p.request, ACT_NEUTRAL);
        TearDown();
    }
}

TEST_F(ThinkLaunch, WarpFollowUpAfterItsDrawnCount) {
    // Seeds whose first draw gives the count 0 and 10.
    int seed0 = -1, seed10 = -1;
    for (int s = 1; s < 200 && (seed0 < 0 || seed10 < 0); ++s) {
        ksSrand(uint32_t(s));
        const int n = ((ksRand() * 10) >> 15) * 10;
        if (n == 0 && seed0 < 0) seed0 = s;
        if (n == 10 && seed10 < 0) seed10 = s;
    }
    ASSERT_GE(seed0, 0);
    ASSERT_GE(seed10, 0);
    for (auto [seed, followUp] : {std::pair{seed0, false}, {seed10, true}}) {
        SCOPED_TRACE(seed);
        SetUp();
        standin.hold = 60;
        p.fighter = FT_ZHAL;
        enemyAt(-1500, 0);
        bool seen = false;
        watchLaunch(ACT_SPECIAL1, 0xFFFF, [&](int) {
            seen |= (p.request == ACT_ATTACK_W || p.request == ACT_ATTACK_S) && p.keyHistory[0] == 0x8030;
        });
        ksSrand(uint32_t(seed));
        start([](PL_DATA* q) { return setDimensionWarp(q); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(seen, followUp);
        TearDown();
    }
}

TEST_F(ThinkLaunch, LancesComeFasterInAnOpeningFight) {
    for (auto [attract, at] : {std::pair{uint8_t(1), std::vector<int>{53, 63, 73}},
                               {uint8_t(0), std::vector<int>{53, 83, 113}}}) {
        SCOPED_TRACE(int(attract));
        SetUp();
        standin.hold = 150;
        attractDemoFlag = attract;
        p.fighter = FT_DORAK;
        enemyAt(-1500, 0);
        watchLaunch(ACT_SPECIAL1, ACT_ATTACK_W);
        start([](PL_DATA* q) { return setLightningLancer(q); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(presses, at);
        EXPECT_EQ(p.padLevel, PAD_RIGHT) << "the last lance's lever stays: towards -x";
        TearDown();
    }
}

}  // namespace

}  // namespace think_launch_test
