// The CPU opponent's movement, dash, guard, barrier, charging and positioning
// routines: the wall tests as tables, the rest run in the kernel against the
// stand-in fighter process, the rand seeded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/Think.h"
#include "player/kekkai.h"
#include "runtime/di.h"
#include "state/actions/dorakActions.h"
#include "state/actions/vorlashActions.h"
#include "state/records.h"
#include "think_fixture.h"

namespace think_move_test {

namespace {

using namespace aitest;

class ThinkMove : public ThinkKernel {
protected:
    void SetUp() override {
        ThinkKernel::SetUp();
        kekkaiWidth = 4000.0f;
        p.posX = p.posY = 0.0f;
    }
    // The enemy at (x, y), the distance already measured.
    void enemyAt(float x, float y) {
        e.posX = x;
        e.posY = y;
        const float a[2] = {p.posX, p.posY}, b[2] = {x, y};
        r.enemyDist2 = getDist2(a, b);
    }
};

// ---- walls -----------------------------------------------------------------------------------

TEST_F(ThinkMove, WallsRefuseTheOctantsThatPushIntoThem) {
    struct Case {
        uint32_t wall;
        float x, y;
        int16_t dir;
        uint8_t ok;
    } cases[] = {
        {PL_ST_WALL_X, -2000, 0, 0, 0},    {PL_ST_WALL_X, -2000, 0, 512, 0},  {PL_ST_WALL_X, -2000, 0, 3584, 0},
        {PL_ST_WALL_X, -2000, 0, 1024, 1}, {PL_ST_WALL_X, -2000, 0, 3072, 1}, {PL_ST_WALL_X, -2000, 0, 2048, 1},
        {PL_ST_WALL_X, 2000, 0, 2048, 0},  {PL_ST_WALL_X, 2000, 0, 0, 1},
        {PL_ST_WALL_Y, 0, 2000, 1024, 0},  {PL_ST_WALL_Y, 0, 2000, 3072, 1},
        {PL_ST_WALL_Y, 0, -2000, 3072, 0}, {0, -2000, 0, 0, 1},
        {PL_ST_WALL_X, -2000, 0, -4096, 0},  // any angle: its octant
        {PL_ST_WALL_X, -2000, 0, 8192 - 1, 0},
    };
    for (const Case& c : cases) {
        p.status = c.wall;
        p.posX = c.x, p.posY = c.y;
        EXPECT_EQ(checkDirectionMove(&p, c.dir), c.ok) << c.x << "," << c.y << " dir " << c.dir;
    }
    p.status = 0;
    struct Dash {
        float x, y;
        int16_t dir;
        uint8_t inside;
    } dashes[] = {
        {-500, 0, 0, 1},        // ends exactly on the wall: inside
        {-501, 0, 0, 0},        // beyond it
        {0, 935, 512, 1},       // 1065 up and across
        {0, 936, 512, 0},
        {0, -500, 3072, 1},     // straight down onto the wall
        {2000, 0, 0, 1},        // from the far wall across
    };
    for (const Dash& c : dashes) {
        p.posX = c.x, p.posY = c.y;
        EXPECT_EQ(checkDash2Kekkai(&p, c.dir), c.inside) << c.x << "," << c.y << " dir " << c.dir;
    }
}

// ---- dashes ----------------------------------------------------------------------------------

TEST_F(ThinkMove, NormalDashRefusedByAPlacedTalismanOnItsWay) {
    for (bool talisman : {true, false}) {
        SCOPED_TRACE(talisman ? "talisman on the way" : "open way");
        SetUp();
        FA_DATA& t = fa2data[4];
        t = FA_DATA{};
        if (talisman) {
            t.status = FA_ST_USED, t.cls = FA_CLS_SPECIAL, t.move = 27, t.threat = 2;
            t.posX = -1500, t.posY = 350;  // beside the 1950-unit way towards -x
        }
        enemyAt(2000, 0);
        uint16_t dashLever = 0;
        standin.watch = [&] {
            if (p.request == ACT_DASH && !dashLever) dashLever = p.padLevel;
        };
        start([](PL_DATA* q) { return setNormalDash(q, 0); });
        const int n = run();
        EXPECT_EQ(result, talisman ? 0 : 1);
        EXPECT_EQ(dashLever, talisman ? 0 : int(PAD_RIGHT)) << "octant 0's lever";
        if (talisman) {
            EXPECT_EQ(n, 0) << "refused without a frame";
        }
        TearDown();
    }
}

TEST_F(ThinkMove, QuickDashAttackAnswersAFacingBarrierWithin700) {
    for (auto [dist, answers] : {std::pair{600.0f, true}, {800.0f, false}}) {
        SCOPED_TRACE(dist);
        SetUp();
        systemRam.difficulty = 7;
        episodeTemp = 7;  // the sure mode 0
        standin.hold = 20;
        p.rotY = 2048;  // facing +x, the enemy
        e.rotY = 0;     // and the enemy facing the CPU
        e.status = PL_ST_BARRIER;
        enemyAt(dist, 0);
        bool antiBarrier = false;
        standin.watch = [&] {
            if (p.request == ACT_ATTACK_S && p.padLevel == PAD_UP) antiBarrier = true;
        };
        start([](PL_DATA* q) { return setQuickDashAttack(q); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, answers ? 1 : 0);
        EXPECT_EQ(antiBarrier, answers);
        EXPECT_EQ(std::string(r.label), answers ? "ANTI BARRIER ATTACK" : "1 QUICK DASH ATTACK");
        TearDown();
    }
}

TEST_F(ThinkMove, DashSideEnemy2TurnsByTheReferenceAngle) {
    for (auto [ref, lever] : {std::pair{int16_t(0), uint16_t(0x6000)}, {int16_t(300), uint16_t(0x1000)}}) {
        SCOPED_TRACE(ref);
        SetUp();
        p.rotY = 0;
        enemyAt(-1000, 0);
        uint16_t seen = 0;
        standin.watch = [&] {
            if (p.request == ACT_DASH && !seen) seen = p.padLevel;
        };
        start([ref](PL_DATA* q) { return dashSideEnemy2(q, ref, 0); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(seen, lever) << "facing - 768 when the reference is the facing, + 768 otherwise";
        EXPECT_EQ(std::string(r.label), "NORMAL DASH");
        TearDown();
    }
}

// ---- guards and barriers -----------------------------------------------------------------------

// The enemy's combo connects on the guard every frame; after two connections the
// guard goes on only while the enemy's action can still continue the combo. A
// close attack or combo step counts one connection each; a special without a
// column in the table ends the series at its first. A series that goes on is
// guarded for as long as it lasts: the guard has no time limit of its own.
TEST_F(ThinkMove, ComboGuardLetsGoWhenTheSeriesCannotGoOn) {
    struct Case {
        uint16_t fighter, action;
        int letsGoAfter;  // frames, -1 never
    } cases[] = {
        {FT_VORLASH, ACT_COMBO_A2, 2},      // his combos do not go on from A2: after the second connection
        {FT_DORAK, ACT_COMBO_A2, -1},       // Dorak's do
        {FT_VORLASH, ACT_ATTACK_W, -1},     // his do from a plain attack
        {FT_DORAK, DORAK_LANCER_LANDING, 1},   // SPECIAL14: after the first
        {FT_VORLASH, VORLASH_SEND_ROCKS, 2},   // his SPECIAL2 counts one connection by the table
        {FT_VORLASH, VORLASH_SEND_ROCK, 1},    // his SPECIAL1 ends the series by the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fighter) + "/" + std::to_string(c.action));
        SetUp();
        e.fighter = c.fighter;
        e.action = c.action;
        e.status = PL_ST_CONNECTED;
        e.rotY = 0;  // facing -x, the CPU
        enemyAt(300, 0);
        start([](PL_DATA* q) { return setNormalGuardC(q); });
        EXPECT_EQ(run(300), c.letsGoAfter);
        if (c.letsGoAfter >= 0) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(p.request, ACT_NEUTRAL) << "released";
        }
        TearDown();
    }
}

// An enemy pinning the guard with a new close attack every 10 frames, each
// connecting on it, for 600 frames, in which the guard neither loses vital nor
// moves (close attacks take nothing off a guard; at the wall the push-back is
// gone). Every new attack starts the series afresh, so the guard holds for as
// long as he keeps on and ends only by one of its exits: his attacks stop
// (released, 1), he turns away (1, the guard or, after a failed roll, the
// barrier still requested) or the guard is struck through (3).
TEST_F(ThinkMove, ComboGuardHoldsAnEndlessSeriesUntilOneOfItsExits) {
    enum End { STOPS, TURNS_AWAY, STRUCK };
    struct Case {
        const char* name;
        End end;
        uint8_t result;
        bool released;
    } cases[] = {
        {"his attacks stop", STOPS, 1, true},
        {"he turns away", TURNS_AWAY, 1, false},
        {"the guard struck through", STRUCK, 3, true},
    };
    constexpr int kSeries = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        e.fighter = FT_DORAK;  // his combos go on from every close attack
        e.action = ACT_ATTACK_W;
        e.status = PL_ST_CONNECTED;
        e.rotY = 0;  // facing -x, the CPU
        p.vital = 500;
        enemyAt(300, 0);
        static End end;
        end = c.end;
        standin.watch = [this] {
            if (frameNo < kSeries) {
                if (frameNo % 10 == 0) e.action = e.action == ACT_ATTACK_W ? ACT_ATTACK_S : ACT_ATTACK_W;
            } else if (frameNo == kSeries) {
                if (end == STOPS) e.action = ACT_NEUTRAL, e.status = 0;
                if (end == TURNS_AWAY) e.rotY = 2048;
                if (end == STRUCK) p.status |= PL_ST_BEING_HIT;
            }
        };
        start([](PL_DATA* q) { return setNormalGuardC(q); });
        EXPECT_EQ(run(kSeries + 100), kSeries);
        EXPECT_EQ(result, c.result);
        if (c.released)
            EXPECT_EQ(p.request, ACT_NEUTRAL);
        else
            EXPECT_TRUE(p.request == ACT_GUARD || p.request == ACT_BGUARD) << p.request;
        EXPECT_EQ(p.vital, 500);
        TearDown();
    }
}

TEST_F(ThinkMove, BarrierGuardsLastTheirFramesAndThirtyInTheAttract) {
    using Guard = uint8_t (*)(PL_DATA*, int16_t);
    struct Case {
        const char* name;
        Guard guard;
        int8_t game;
        int16_t asked;
        int frames;
    } cases[] = {
        {"W attract", setBarrierGuardW, 1, 100, 30},
        {"TP attract", setBarrierGuardTP, 1, 100, 30},
        {"WP attract", setBarrierGuardWP, 1, 5, 30},
        {"W", setBarrierGuardW, -1, 5, 5},
        {"T 0 frames", setBarrierGuardT, -1, 0, 1},  // fewer than one frame: one
        {"WP 0 frames", setBarrierGuardWP, -1, 0, 1},
        {"guard T 0 frames", setNormalGuardT, -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        gameFlag = c.game;
        standin.hold = 200;
        int guarded = 0;
        standin.watch = [&] { guarded += p.request == ACT_GUARD ? 1 : 0; };
        static Guard guard;
        static int16_t asked;
        guard = c.guard;
        asked = c.asked;
        start([](PL_DATA* q) { return guard(q, asked); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(guarded, c.frames);
        TearDown();
    }
    SetUp();
    p.gauge = 49;
    start([](PL_DATA* q) { return setBarrierGuardT(q, 10); });
    ASSERT_GE(run(), 0);
    EXPECT_EQ(result, 2) << "below 50 gauge";
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

// ---- charging ----------------------------------------------------------------------------------

TEST_F(ThinkMove, NormalChargeFromAfarAtMostFramesPlusOne) {
    struct Case {
        float dist;
        int comesNearAt;  // frame the enemy comes within 700, 0 never
        int charged;
        bool stillRequested;
    } cases[] = {
        {2000, 0, 121, false},
        {900, 0, 0, false},   // within 1000: no charge
        {2000, 10, 11, true},  // the enemy comes within 800: stops with the charge requested
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        SetUp();
        p.gauge = 0;
        p.gaugeCap = 3000;
        enemyAt(c.dist, 0);
        int charged = 0;
        standin.watch = [&] {
            charged += p.request == ACT_NCHARGE ? 1 : 0;
            if (c.comesNearAt && frameNo == c.comesNearAt) e.posX = 700;
        };
        start([](PL_DATA* q) { return setKirelaCharge(q, 9999, 120); });
        ASSERT_GE(run(), 0);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(charged, c.charged);
        EXPECT_EQ(p.request == ACT_NCHARGE, c.stillRequested);
        TearDown();
    }
}

TEST_F(ThinkMove, HyperChargeOncePerRound) {
    gameLevel = 11;  // 45 percent
    p.gauge = p.gaugeCap = 1000;
    enemyAt(3000, 0);
    int hyper = 0;
    uint16_t last = 0;
    standin.watch = [&] {
        if (p.request == ACT_HCHARGE && last != ACT_HCHARGE) ++hyper;
        last = p.request;
    };
    auto thirtyCharges = [](PL_DATA* q) {
        for (int i = 0; i < 30; ++i) setKirelaCharge(q, 9999, 120);
        return uint8_t(1);
    };
    start(thirtyCharges);
    ASSERT_GE(run(2000), 0);
    EXPECT_EQ(hyper, 1);
    EXPECT_EQ(r.hyperCharged, 1);
    // The next round's record may charge once again.
    thinkInitialize(&p);
    r.enemyDist2 = 3000 * 3000;
    finished = false;
    start(thirtyCharges);
    ASSERT_GE(run(2000), 0);
    EXPECT_EQ(hyper, 2);
}

// ---- walking -------------------------------------------------------------------------------------

TEST_F(ThinkMove, WalkTowardsReaimsWhenThirtyFramesAreLeft) {
    enemyAt(2000, 0);  // straight along +x: octant 4
    std::vector<uint16_t> requests;
    standin.watch = [&] {
        requests.push_back(p.request);
        if (frameNo == 5) e.posX = 0, e.posY = 2000;  // now along +y: octant 2
    };
    start([](PL_DATA* q) { return moveNearEnemy(q, 45, 100, 1); });
    ASSERT_GE(run(), 0);
    EXPECT_EQ(result, 1);
    ASSERT_GE(requests.size(), 45u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(requests[size_t(i)], ACT_MOVE_L) << i;
    for (int i = 15; i < 45; ++i) EXPECT_EQ(requests[size_t(i)], ACT_MOVE_U) << i;
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

TEST_F(ThinkMove, WalkAwayAlreadyFarEndsAtOnce) {
    enemyAt(2000, 0);
    start([](PL_DATA* q) { return moveFarEnemy(q, 30, 1500, 1); });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(p.request, ACT_NEUTRAL) << "no step taken";
    EXPECT_EQ(std::string(r.label), "MOVE FAR ENEMY");
}

}  // namespace

}  // namespace think_move_test
