// The CPU's decision loop, its shot defence and near guard, its counter watch and
// the per-fighter extra plans: routines that refuse or answer at once are called
// directly, the blocking ones run in the kernel against the stand-in fighter
// process, the rand seeded.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ai/Think.h"
#include "fighters/fighters.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/krand.h"
#include "runtime/sysram.h"
#include "state/actions/dorakActions.h"
#include "state/actions/lirelActions.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/tamuronActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"
#include "think_fixture.h"

namespace think_main_test {

namespace {

using namespace aitest;

class ThinkMain : public ThinkKernel {
protected:
    void SetUp() override {
        ThinkKernel::SetUp();
        p.posX = p.posY = 0.0f;
        p.bodyRadius = e.bodyRadius = 100;
        placeEnemy(2000.0f);
        timeStop = timeSlow = 0;
        // The strongest column: the barrier, counter and guard rolls mostly pass.
        systemRam.difficulty = 7;
        episode = 8;
        episodeTemp = 7;
        gameLevel = 31;
    }
    void placeEnemy(float x) {
        e.posX = x;
        e.posY = 0.0f;
        e.rotY = 2048;  // facing +x, away from p at the origin
        r.enemyDist2 = int32_t(x * x);
    }
    void faceCpu() { e.rotY = 0; }  // the enemy on +x faces -x, towards p
    // An enemy shot at x travelling along x at vx a frame, 0 radius.
    FA_DATA& enemyShot(float x, float vx, uint16_t cls = 2) {
        FA_DATA& s = e.slots[0];
        s = FA_DATA{};
        s.status = 1;
        s.cls = cls;
        s.threat = 1;
        s.posX = x;
        s.velX = vx;
        s.radius = 0.0f;
        return s;
    }
    uint8_t runIn(std::function<uint8_t(PL_DATA*)> f, int limit = 400) {
        recordRequests();
        start(std::move(f));
        EXPECT_GE(run(limit), 0);
        return result;
    }
    // The kernel afresh: the stand-in fighter alone, no routine.
    void restartKernel() {
        TSInit();
        standin = Standin{};
        finished = false;
        frameNo = 0;
        result = 0xFF;
        ASSERT_NE(TSCreateProcess2(kTestType, standinTask, 4096, 32, nullptr), nullptr);
    }
    bool rolled(int slot) const { return r.rollLog[slot].roll != 127; }
    void clearLog() {
        for (auto& l : r.rollLog) l = TH_ROLL{127, 127};
    }
};

// ---- decision loop --------------------------------------------------------------------------

TEST_F(ThinkMain, AgainstAWakingEnemyThePassMakesNoAttackRolls) {
    for (uint16_t wake : {uint16_t(ACT_REVERSAL0), uint16_t(ACT_REVERSAL1)}) {
        SCOPED_TRACE(wake);
        clearLog();
        e.action = wake;
        start([](PL_DATA* q) {
            thinkMain(q);
            return uint8_t(0);
        });
        for (int i = 0; i < 60; ++i) frame();
        EXPECT_FALSE(rolled(ROLL_ATTACK_EXECUTE));
        EXPECT_FALSE(rolled(ROLL_USE_NORMAL_ATTACK));
        EXPECT_FALSE(rolled(ROLL_USE_TRUE_CHECK));
        EXPECT_FALSE(rolled(ROLL_USE_NORMAL_SHOT));
        restartKernel();
    }
}

TEST_F(ThinkMain, TheLoopRunsItsRollsAgainstAStandingEnemy) {
    start([](PL_DATA* q) {
        thinkMain(q);
        return uint8_t(0);
    });
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_TRUE(rolled(ROLL_ATTACK_EXECUTE));
    EXPECT_TRUE(rolled(ROLL_USE_NORMAL_SHOT));
}

TEST_F(ThinkMain, MovementLevelsIdleByTheirWeights) {
    // Idle is what the five weights leave of 100.
    const int idle[9] = {0, 0, 0, 0, 10, 15, 20, 25, 30};
    for (int lv = 0; lv < 9; ++lv) {
        int sum = 0;
        for (int row = 0; row < 5; ++row) sum += thinkRate[row][lv];
        EXPECT_EQ(100 - sum, idle[lv]) << "level " << lv + 1;
    }
    EXPECT_EQ(thinkRate[2][0], 50) << "level 1 charges or lays a trap half of the time";
}

TEST_F(ThinkMain, LongRangeShotIsRefusedWithAnObjectBetween) {
    placeEnemy(3000.0f);
    FA_DATA& rock = e.slots[1];
    rock.status = 1;
    rock.cls = 3;
    rock.threat = 2;
    rock.posX = 1500.0f;
    EXPECT_EQ(selectNormalShotW(&p), 0);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
    rock.status = 0;
    runIn([](PL_DATA* q) { return selectNormalShotW(q); });
    EXPECT_TRUE(requestedAny(ACT_ATTACK_W)) << "the weak shot is the weak attack's button from afar";
}

// A CPU knocked into the wall: the reversal by distance, the mashing beyond, and
// none with 250 gauge. Each case runs over seeds (the reversal is a roll) and
// must see its answer at least once and never another.
TEST_F(ThinkMain, WallImpactReversalByDistanceAndGauge) {
    struct Case {
        float dist;
        int16_t gauge;
        uint16_t want;  // the reversal requested; 0 none (mashing or nothing)
        bool mash;
    } cases[] = {
        {850.0f, 1000, ACT_REVERSAL0, false},
        {1350.0f, 1000, ACT_REVERSAL1, false},
        {1450.0f, 1000, 0, true},
        {850.0f, 250, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        bool seen = false, mashed = false, wrong = false;
        for (int seed = 1; seed <= 12; ++seed) {
            restartKernel();
            ksSrand(seed);
            thinkInitialize(&p);
            gameLevel = 20;  // reversals half the time, the pad pressed every other frame
            placeEnemy(c.dist);
            p.gauge = c.gauge;
            p.action = ACT_NEUTRAL;
            p.status = PL_ST_BEING_HIT;
            p.damKind = DAM_FLINCH1;  // no evasion is tried against a flinch
            recordRequests();
            standin.watch = [&] {
                if (frameNo == 2) p.damKind = DAM_WALL_BOUNCE;
                if (frameNo == 30) p.status = 0;
                if (p.padLevel == 0xF0F0) mashed = true;
                if (p.request == ACT_REVERSAL0 || p.request == ACT_REVERSAL1) {
                    if (p.request == c.want) seen = true;
                    else wrong = true;
                }
            };
            start([](PL_DATA* q) { return damageCheck(q); });
            ASSERT_GE(run(), 0);
            EXPECT_EQ(result, 0);
        }
        EXPECT_FALSE(wrong);
        EXPECT_EQ(seen, c.want != 0);
        EXPECT_EQ(mashed, c.mash);
    }
}

TEST_F(ThinkMain, WaitingForAKnockedDownEnemyHoldsTheRequestAtZero) {
    e.status = PL_ST_BEING_HIT | PL_ST_UNTARGET;
    e.action = ACT_NEUTRAL;
    p.request = ACT_GUARD;
    bool held = true;
    standin.watch = [&] {
        if (frameNo < 20 && p.request != ACT_NEUTRAL) held = false;
        if (frameNo == 20) e.status = 0;
    };
    start([](PL_DATA* q) { return checkEnemyDamage(q); });
    ASSERT_GE(run(), 0);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(held);
}

// ---- shot defence and near guard ----------------------------------------------------------

TEST_F(ThinkMain, SolenInHisEffectStateAndZhalInTimeStopNeverGuardShots) {
    enemyShot(500.0f, -50.0f);
    p.fighter = FT_SOLEN;
    p.effectTimer = 10;
    EXPECT_EQ(checkNearFa(&p), 1);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
    p.fighter = FT_ZHAL;
    p.effectTimer = 0;
    timeStop = 1;
    EXPECT_EQ(checkNearFa(&p), 1);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

TEST_F(ThinkMain, AShotTwentyOneFramesAwayIsIgnoredAndAnsweredAtTwenty) {
    // At 64 units a frame the frames to the closest approach come out whole.
    enemyShot(21 * 64.0f, -64.0f);
    EXPECT_EQ(checkNearFa(&p), 1);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
    enemyShot(20 * 64.0f, -64.0f);
    runIn([](PL_DATA* q) { return checkNearFa(q); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(requestedAny(ACT_GUARD) || requestedAny(ACT_QDASH));
}

TEST_F(ThinkMain, NearGuardAnswersOneCloseAttackOnce) {
    placeEnemy(300.0f);
    faceCpu();
    e.action = ACT_ATTACK_S;
    r.nearHandled = 1;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(checkNear(&p, r.enemyDist2), 0);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
    EXPECT_EQ(r.nearHandled, 1);
    // No close attack: forgotten (once the guard roll lets the check look).
    e.action = ACT_NEUTRAL;
    for (int i = 0; i < 20 && r.nearHandled; ++i) checkNear(&p, r.enemyDist2);
    EXPECT_EQ(r.nearHandled, 0);
}

TEST_F(ThinkMain, AnEnemyTurnedAwayIsNotGuarded) {
    placeEnemy(300.0f);
    e.rotY = 1024;  // a quarter turn off
    e.action = ACT_ATTACK_S;
    for (int i = 0; i < 20; ++i) {
        r.nearHandled = 0;
        EXPECT_EQ(checkNear(&p, r.enemyDist2), 0);
    }
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

TEST_F(ThinkMain, FacingEnemyCloseAttackIsGuarded) {
    placeEnemy(300.0f);
    faceCpu();
    e.action = ACT_ATTACK_S;
    standin.watch = [&] {
        if (frameNo == 8) e.action = ACT_NEUTRAL;
        if (p.request != ACT_NEUTRAL && (requested.empty() || requested.back() != p.request))
            requested.push_back(p.request);
    };
    start([](PL_DATA* q) {
        for (int i = 0; i < 10; ++i)
            if (checkNear(q, q->think->enemyDist2) == 1) return uint8_t(1);
        return uint8_t(0);
    });
    ASSERT_GE(run(), 0);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(requestedAny(ACT_GUARD));
}

TEST_F(ThinkMain, NessasDiscAnywhereRefusesQuickDashes) {
    e.fighter = FT_NESSA;
    FA_DATA& disc = e.slots[2];
    disc.status = 1;
    disc.cls = 3;
    disc.move = MV_DISCODE;
    disc.posX = 0.0f;
    disc.posY = 3000.0f;  // far from both
    disc.radius = 50.0f;
    for (int i = 0; i < 20 && !r.dashBlocked; ++i) {
        r.guardTimer = 0;
        checkNearFa(&p);
    }
    EXPECT_EQ(r.dashBlocked, 1);
    EXPECT_EQ(setQuickDashAttack(&p), 0);
    EXPECT_EQ(setQuickDash(&p), 0);
}

// ---- counters ---------------------------------------------------------------------------------------

TEST_F(ThinkMain, WhileTheCounterTimerRunsOnlyTheNearGuardActs) {
    placeEnemy(1000.0f);
    e.action = ACT_GUARD;
    r.counterTimer = 30;
    clearLog();
    EXPECT_EQ(checkCounter(&p), 0);
    EXPECT_FALSE(rolled(ROLL_USE_COUNTER));
    EXPECT_EQ(r.counterTimer, 30);
}

TEST_F(ThinkMain, AFailedCounterRollSetsNoTimer) {
    systemRam.difficulty = 0;
    episodeTemp = 0;  // useCounterTable 0: every roll fails
    placeEnemy(1000.0f);
    e.action = ACT_GUARD;
    EXPECT_EQ(checkCounter(&p), 1);
    EXPECT_EQ(r.counterTimer, 0);
}

TEST_F(ThinkMain, AGuardBeyond400GetsNoAnswerButTimerAndCharge) {
    gameLevel = 0;  // a 60-frame counter timer
    placeEnemy(1000.0f);
    e.action = ACT_GUARD;
    p.gauge = 0;
    p.gaugeCap = 1000;
    standin.hold = 200;
    // The timer as the charge starts (it runs down while the CPU charges).
    int timerAtCharge = -1;
    recordRequests();
    auto record = standin.watch;
    standin.watch = [&, record] {
        if (p.request == ACT_NCHARGE && timerAtCharge < 0) timerAtCharge = r.counterTimer;
        record();
    };
    start([](PL_DATA* q) { return checkCounter(q); });
    ASSERT_GE(run(200), 0);
    EXPECT_EQ(result, 1);
    EXPECT_GE(timerAtCharge, counterWaitTable[0] - 2);
    EXPECT_TRUE(requestedAny(ACT_NCHARGE));
    EXPECT_FALSE(requestedAny(ACT_THROW0));
    EXPECT_FALSE(requestedAny(ACT_DASH));
}

TEST_F(ThinkMain, ZhalInTimeStopNeitherCountersNorCharges) {
    p.fighter = FT_ZHAL;
    timeStop = 1;
    placeEnemy(1000.0f);
    e.action = ACT_GUARD;
    EXPECT_EQ(checkCounter(&p), 0);
    EXPECT_EQ(r.counterTimer, 0);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

// The counter watch answers the enemy's specials SPECIAL1..SPECIAL12, each as
// it names the enemy's fighter. A special past the last, or a fighter its
// answer does not name, gets no answer: the watch goes straight to its timer
// and charge. 2000 units off, the answers here are the strong shot.
TEST_F(ThinkMain, TheCounterAnswersTheSpecialsItNamesUpToTheLast) {
    struct Case {
        uint16_t fighter, action;
        bool shot;
    } const cases[] = {
        {FT_DORAK, DORAK_THUNDER_BREAK, true},         // SPECIAL12, the last answered
        {FT_DORAK, DORAK_LANCER_LANDING_ALT, false},   // SPECIAL13
        {FT_RAVO, RAVO_NOVA_STANCE, true},             // SPECIAL10
        {FT_TAMURON, TAMURON_KONGOURIN, true},         // SPECIAL10, beyond his barrier's reach
        {FT_LIREL, LIREL_TRI_CRESCENT2, false},        // SPECIAL10, not hers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fighter) + "/" + std::to_string(c.action));
        SetUp();
        placeEnemy(2000.0f);
        e.fighter = c.fighter;
        e.action = c.action;
        p.gauge = 500;  // the strong shot paid, and room for the charge
        p.gaugeCap = 1000;
        standin.hold = 20;
        recordRequests();
        start([](PL_DATA* q) { return checkCounter(q); });
        ASSERT_GE(run(300), 0);
        EXPECT_EQ(result, 1);
        const std::vector<uint16_t> shotThenCharge = {ACT_SHOOT_S0, ACT_NCHARGE}, chargeOnly = {ACT_NCHARGE};
        EXPECT_EQ(requested, c.shot ? shotThenCharge : chargeOnly);
        TearDown();
    }
}

TEST_F(ThinkMain, AnObjectInTheWayUsesBothQuickDashTriesAndSetsTheTimer) {
    placeEnemy(1500.0f);
    FA_DATA& rock = e.slots[1];
    rock.status = 1;
    rock.cls = 3;
    rock.threat = 2;
    rock.posX = 700.0f;
    gameLevel = 0;
    // Seeds until the counter roll and both tries pass: both logged.
    for (int seed = 1; seed < 200; ++seed) {
        clearLog();
        ksSrand(seed);
        r.quickDashTimer = 0;
        EXPECT_EQ(quickDashAttackSub(&p), 0);
        EXPECT_EQ(r.quickDashTimer, 60);
        EXPECT_EQ(p.request, ACT_NEUTRAL);
        if (rolled(ROLL_USE_QUICK_DASH_ATTACK2) && r.rollLog[ROLL_USE_QUICK_DASH_ATTACK2].roll <
                                                      r.rollLog[ROLL_USE_QUICK_DASH_ATTACK2].threshold)
            return;
    }
    ADD_FAILURE() << "no seed passed both tries";
}

// ---- the per-fighter extra plans ------------------------------------------------------------------

TEST_F(ThinkMain, OndreiPlansKeepTheirBoundsInclusive) {
    p.fighter = FT_ONDREI;
    FA_DATA& prism = e.slots[3];
    prism.status = 1;
    prism.move = MV_PRISM_REFLECTER;
    prism.posX = 5000.0f;
    for (float d : {999.0f, 1501.0f}) {
        placeEnemy(d);
        EXPECT_EQ(ondreiExtraAction1(&p), 0) << d;
    }
    // At 1000 and 1500 the distance passes: the seeker rays are launched.
    for (float d : {1000.0f, 1500.0f}) {
        placeEnemy(d);
        p.gauge = 1000;
        runIn([](PL_DATA* q) { return ondreiExtraAction1(q); });
        EXPECT_TRUE(requestedAny(ONDREI_SEEKER_RAY)) << d;
        restartKernel();
    }
}

TEST_F(ThinkMain, OndreiKeepsHisPrismWithin1000) {
    p.fighter = FT_ONDREI;
    placeEnemy(2000.0f);
    FA_DATA& prism = p.slots[0];
    prism.status = 1;
    prism.move = MV_PRISM_REFLECTER;
    prism.posX = 0.0f;
    prism.posY = 1000.0f;
    EXPECT_EQ(ondreiExtraAction2(&p), 1);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
    prism.posY = 1001.0f;
    runIn([](PL_DATA* q) { return ondreiExtraAction2(q); });
    EXPECT_TRUE(requestedAny(ONDREI_PRISM_REFLECTER));
}

TEST_F(ThinkMain, ZhalLocksOnAcrossTheSeam) {
    p.fighter = FT_ZHAL;
    shudderPosX[0] = 0.0f;
    shudderPosY[0] = 0.0f;
    shudderVecY[0] = 4090;
    // The enemy in direction 2 (d = 8): fires. Direction d is the angle
    // 180 - d * 360 / 4096 degrees.
    auto place = [&](int dir) {
        const double rad = (180.0 - dir * 0.087890625) * 3.14159265358979323846 / 180.0;
        e.posX = float(3000.0 * std::cos(rad));
        e.posY = float(3000.0 * std::sin(rad));
    };
    place(2);
    runIn([](PL_DATA* q) { return zhalExtraAction1(q); });
    EXPECT_TRUE(requestedAny(ZHAL_SHUDDER));
    restartKernel();
    place(4080);
    p.request = ACT_NEUTRAL;
    EXPECT_EQ(zhalExtraAction1(&p), 1);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

TEST_F(ThinkMain, TeachingPlanAnswersZeroAfterItsBarrier) {
    episode = 4;
    runIn([](PL_DATA* q) { return teachExtraAction1(q); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(requestedAny(ACT_BGUARD));
}

}  // namespace

}  // namespace think_main_test
