// The CPU opponent's special-move performer (setSpecial2): its two global checks,
// its input methods and the fighters' own rules. Refusals and rules that do
// nothing return without spending a frame and are called directly; performed
// moves run in the kernel against the stand-in fighter process, the rand seeded.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ai/Think.h"
#include "game/state/world.h"
#include "moves/moves.h"
#include "player/damKind.h"
#include "player/state/records.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "think_fixture.h"

namespace think_perform_test {

namespace {

using namespace aitest;

constexpr int16_t S1 = ACT_SPECIAL1;

class ThinkPerform : public ThinkKernel {
protected:
    void SetUp() override {
        ThinkKernel::SetUp();
        standin.hold = 5;
        p.posX = p.posY = 0.0f;
        e.posX = 2000.0f;
        e.posY = 0.0f;
        r.enemyDist2 = 2000 * 2000;
        timeStop = timeSlow = 0;
        darknessFlag = 0;
        viewNumber = 0;
        cameraDemoType = 0;
        attractDemoFlag = teachFlag = 0;
        fairySlot = FA_DATA{};
    }
    // Runs setSpecial2(p, action, method) in the kernel: its result and every
    // action requested while it ran.
    uint8_t perform(int16_t action, int16_t method) {
        recordRequests();
        static int16_t a, m;
        a = action;
        m = method;
        start([](PL_DATA* q) { return setSpecial2(q, a, m); });
        EXPECT_GE(run(), 0);
        return result;
    }
};

TEST_F(ThinkPerform, AgainstSolenInHisEffectStateEveryCallReturnsZero) {
    e.fighter = FT_SOLEN;
    e.effectTimer = 1;
    for (int16_t method = 0; method <= 6; ++method)
        for (int16_t action : {int16_t(ACT_SHOOT_W), S1, int16_t(S1 + 3), int16_t(S1 + 19)}) {
            EXPECT_EQ(setSpecial2(&p, action, method), 0) << action << " method " << method;
            EXPECT_EQ(p.request, ACT_NEUTRAL);
        }
}

TEST_F(ThinkPerform, DemoMatchGateLetsThroughOnlyTheCloseUpAndItsMoves) {
    // Lirel's 39, 54 and 65 are rules that do nothing (result 1 without a
    // request), so a 1 says the gate let the move through.
    struct Case {
        int8_t game, attract, teach;
        int32_t view;
        uint8_t demoType;
        int16_t action;
        uint8_t want;
    } cases[] = {
        {1, 0, 0, 36, 0, S1 + 4, 0},          // computer match, not the close-up
        {1, 0, 0, 36, 0, S1 + 15, 0},
        {1, 0, 0, 37, 0, S1 + 4, 1},          // close-up, first kind: everything
        {1, 0, 0, 37, 1, ACT_SHOOT_W, 1},     // second kind: Lirel's 39, 53, 65 only
        {1, 0, 0, 37, 1, S1 + 15, 1},
        {1, 0, 0, 37, 1, S1 + 4, 0},
        {1, 0, 0, 37, 1, ACT_SHOOT_S0, 0},
        {1, 1, 0, 36, 1, S1 + 4, 1},          // an opening fight
        {1, 0, 1, 36, 1, S1 + 4, 1},          // the teaching demo
        {-1, 0, 0, 36, 1, S1 + 4, 1},         // a game with players
    };
    p.fighter = FT_LIREL;
    for (const Case& c : cases) {
        gameFlag = c.game;
        attractDemoFlag = uint8_t(c.attract);
        teachFlag = uint8_t(c.teach);
        viewNumber = c.view;
        cameraDemoType = c.demoType;
        EXPECT_EQ(setSpecial2(&p, c.action, 3), c.want)
            << "game " << int(c.game) << " view " << c.view << " kind " << int(c.demoType) << " action " << c.action;
        EXPECT_EQ(p.request, ACT_NEUTRAL);
    }
}

TEST_F(ThinkPerform, UnknownMethodsActionsAndFightersAreBounded) {
    EXPECT_EQ(setSpecial2(&p, S1, 7), 0);
    EXPECT_EQ(setSpecial2(&p, S1, -1), 0);
    EXPECT_EQ(setSpecial2(&p, 45, 0), 0) << "no special between the shots and SPECIAL1";
    EXPECT_EQ(setSpecial2(&p, S1 + 20, 3), 0);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
    // A fighter beyond the roster: the rule does nothing; in the demo match's
    // second close-up kind its moves are not allowed.
    p.fighter = 13;
    EXPECT_EQ(setSpecial2(&p, S1, 3), 1);
    gameFlag = 1;
    viewNumber = 37;
    cameraDemoType = 1;
    EXPECT_EQ(setSpecial2(&p, S1, 3), 0);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

TEST_F(ThinkPerform, ShortGaugeIsReportedAsNotPerformed) {
    p.gauge = 0;
    EXPECT_EQ(setSpecial2(&p, S1, 0), 0);  // the launch answered 2
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

TEST_F(ThinkPerform, RulesThatRefuseOrDoNothingRequestNothing) {
    struct Case {
        int fighter;
        int16_t action;
        std::function<void()> set;
        uint8_t want;
    } cases[] = {
        {FT_RAVO, S1 + 6, [this] { e.damKind = DAM_HEAT_BACK; }, 0},
        {FT_RAVO, S1 + 7, [this] { e.damKind = DAM_BURST_END; }, 0},
        {FT_RAVO, S1 + 9, [] { novaFlareWork[0].novaFlareFlag = 1; }, 0},
        {FT_RAVO, S1 + 3, [] {}, 1},  // not a rule of his
        {FT_SOLEN, S1 + 1, [] { freezitShellWork[0].shellFlag = 1; }, 0},
        {FT_SOLEN, S1 + 3, [this] { e.damKind = DAM_SPEAR2; }, 0},
        {FT_DORAK, S1 + 11, [this] { p.effectTimer = 1; }, 0},
        {FT_TAMURON, S1, [] { renenfuWork[0].renenfuNum = 5; }, 0},
        {FT_TAMURON, S1 + 1, [] { renenfuWork[0].renenfuNum2 = 0; }, 0},
        {FT_TAMURON, S1 + 2, [] { kouraijyuWork[0].jyuzuFA = nullptr; }, 0},
        {FT_TAMURON, S1 + 3, [] {}, 1},
        {FT_VORLASH, S1, [] { asteroidMotherWork[0].asteroidFA = nullptr; }, 0},
        {FT_VORLASH, S1 + 7, [] {}, 1},
        {FT_LIREL, S1 + 8, [] { triCrescentWork[0].triCrescentCtrlFlag = 3; }, 0},
        {FT_LIREL, S1 + 9, [] { triCrescentWork[0].triCrescentCtrlFlag = 0; }, 0},
        {FT_ONDREI, S1, [] { prismReflecterWork[0].prismNum = 2; }, 0},
        {FT_ONDREI, S1 + 3, [] { prismReflecterWork[0].prismNum = 5; }, 0},
        {FT_ZHAL, S1 + 7, [this] { e.fighter = FT_ZHAL; }, 0},
        {FT_ZHAL, S1 + 8, [this] { e.fighter = FT_ZHAL; }, 0},
        {FT_ZHAL, S1 + 8, [] { timeSlow = 2; }, 0},
        {FT_BROND, S1 + 8, [] { allRangeMissileWork[0].allRangeCtrlFlag = 2; }, 0},
        {FT_IKARUMI, S1 + 10, [this] { e.action = S1 + 10; }, 0},
        {FT_IKARUMI, S1 + 10, [] { darknessFlag = 1; }, 0},
        {FT_NESSA, S1, [] { preludeKeyWork[0].preludeNum = 9; }, 0},
        {FT_NESSA, S1, [] {}, 1},  // no fairy: nothing to do
        {FT_NESSA, S1, [this] { fairy(4); }, 1},  // the fairy dashes
        {FT_NESSA, S1 + 2, [] {}, 0},
        {FT_NESSA, S1 + 2, [this] { fairy(2); }, 0},
        {FT_NESSA, S1 + 8, [this] { fairy(1); }, 0},
        {FT_NESSA, S1 + 2, [this] { fairy(1), fairySlot.status = 0; }, 0},  // freed
        {FT_NESSA, S1 + 3, [] { preludeKeyWork[0].preludeNum = 0; }, 0},
        {FT_FENRO, S1 + 10, [] { bubbleMineWork[0].bubbleMineFlag = 1; }, 0},
        {FT_YLVANE, S1 + 5, [] { flameChaserWork[0].flameChaserFlag = 1; }, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        SetUp();
        p.fighter = uint8_t(c.fighter);
        c.set();
        EXPECT_EQ(setSpecial2(&p, c.action, 3), c.want);
        EXPECT_EQ(p.request, ACT_NEUTRAL);
        TearDown();
    }
}

TEST_F(ThinkPerform, RulesThatAllowLaunchTheirMove) {
    struct Case {
        int fighter;
        int16_t action;
        std::function<void()> set;
        uint16_t launched;
    } cases[] = {
        {FT_RAVO, S1 + 7, [this] { e.damKind = DAM_HEAT; }, S1 + 7},
        {FT_RAVO, S1 + 9, [] {}, S1 + 9},
        {FT_LIREL, S1 + 9, [] { triCrescentWork[0].triCrescentCtrlFlag = 1; }, S1 + 9},
        {FT_ONDREI, S1 + 1, [this] { p.costume = 2; }, S1 + 7},
        {FT_ONDREI, S1 + 1, [this] { p.costume = 1; }, S1 + 1},
        {FT_ZHAL, S1 + 8, [] {}, S1 + 8},
        {FT_NESSA, S1 + 2, [this] { fairy(1); }, S1 + 2},
        {FT_NESSA, S1 + 8, [this] { fairy(2); }, S1 + 8},
        {FT_NESSA, S1, [this] { fairy(1); }, S1},
        {FT_IKARUMI, S1 + 2, [] {}, S1 + 2},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        SetUp();
        p.fighter = uint8_t(c.fighter);
        c.set();
        EXPECT_EQ(perform(c.action, 3), 1);
        EXPECT_TRUE(requestedAny(c.launched));
        if (c.launched != uint16_t(c.action)) {
            EXPECT_FALSE(requestedAny(uint16_t(c.action)));
        }
        TearDown();
    }
}

TEST_F(ThinkPerform, BrondsArmFollowUpsAreChosenBeforeTheLaunch) {
    struct Case {
        int16_t action;
        int8_t followUp;
    } cases[] = {{S1 + 3, 2}, {S1 + 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        p.fighter = FT_BROND;
        EXPECT_EQ(perform(c.action, 3), 1);
        EXPECT_TRUE(requestedAny(S1 + 1)) << "the rocket fist";
        EXPECT_EQ(r.followUp, c.followUp);
        TearDown();
    }
}

TEST_F(ThinkPerform, PlainMethodLaunchesAndReportsOne) {
    p.fighter = FT_RAVO;
    EXPECT_EQ(perform(S1, 0), 1);
    EXPECT_TRUE(requestedAny(S1));
}

}  // namespace

}  // namespace think_perform_test
