// The CPU opponent's special-move performer (setSpecial2): its two global checks,
// its input methods and the fighters' own rules. Refusals and rules that do
// nothing return without spending a frame and are called directly; performed
// moves run in the kernel against the stand-in fighter process, the rand seeded.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ai/Think.h"
#include "moves/moves.h"
#include "player/damKind.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "state/actions/brondActions.h"
#include "state/actions/dorakActions.h"
#include "state/actions/fenroActions.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/lirelActions.h"
#include "state/actions/nessaActions.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/solenActions.h"
#include "state/actions/tamuronActions.h"
#include "state/actions/vorlashActions.h"
#include "state/actions/ylvaneActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"
#include "think_fixture.h"

namespace think_perform_test {

namespace {

using namespace aitest;


// Exercises setSpecial2 from two sides: which calls it turns down, and which action a launched
// move really requests. The fixture places the CPU at the origin with the enemy far off along +x,
// clears the world flags and hands launches to perform(), which runs them to their end. Tests then
// set a fighter and a condition and compare the answer with p.request or the recorded requests.
// Several tables call SetUp and TearDown around their rows, on top of the calls gtest makes
// itself, so both must tolerate running twice in a row.
class ThinkPerform : public ThinkKernel {
protected:
    void SetUp() override {
        ThinkKernel::SetUp();
        standin.hold = 5;
        p.posX = p.posY = 0.0f;
        e.posX = 2000.0f;
        e.posY = 0.0f;
        // The squared distance is kept in the record apart from the positions, so it has to agree
        // with them: 2000 units along x and none along y give 4,000,000.
        r.enemyDist2 = 2000 * 2000;
        // The rows below change globals such as timeSlow, darknessFlag and the fairy slot.
        // Clearing them here keeps one row's condition from deciding the next row's answer.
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
        // The lambda captures nothing and reads its arguments from these statics. They are
        // assigned on every call, because an initialiser on a static would run only the first
        // time.
        static int16_t a, m;
        a = action;
        m = method;
        start([](PL_DATA* q) { return setSpecial2(q, a, m); });
        // A negative frame count fails the test, so the result below is only meaningful when this
        // check passes.
        EXPECT_GE(run(), 0);
        return result;
    }
};

// Seven methods times four actions make 28 calls, which shows that the refusal depends on neither.
// The actions run from a plain shot up to ACT_SPECIAL20, the last number before the refused range.
TEST_F(ThinkPerform, AgainstSolenInHisEffectStateEveryCallReturnsZero) {
    e.fighter = FT_SOLEN;
    e.effectTimer = 1;
    for (int16_t method = 0; method <= 6; ++method)
        for (int16_t action : {int16_t(ACT_SHOOT_W), int16_t(RAVO_BURNING_TRAIL), int16_t(RAVO_BURST_END_GRIP),
                               int16_t(ACT_SPECIAL20)}) {
            EXPECT_EQ(setSpecial2(&p, action, method), 0) << action << " method " << method;
            EXPECT_EQ(p.request, ACT_NEUTRAL);
        }
}

// Neighbouring rows differ in as little as possible. Rows one and three differ only in the view,
// 36 against 37, and the answer turns from 0 to 1. The last three rows keep view 36 and kind 1,
// under which Vortex Stream would be refused, so their 1 can only come from the attract flag, the
// teach flag or gameFlag -1.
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
        {1, 0, 0, 36, 0, LIREL_VORTEX_STREAM, 0},          // computer match, not the close-up
        {1, 0, 0, 36, 0, LIREL_SUPER_DASH, 0},
        {1, 0, 0, 37, 0, LIREL_VORTEX_STREAM, 1},          // close-up, first kind: everything
        {1, 0, 0, 37, 1, ACT_SHOOT_W, 1},     // second kind: Lirel's 39, 53, 65 only
        {1, 0, 0, 37, 1, LIREL_SUPER_DASH, 1},
        {1, 0, 0, 37, 1, LIREL_VORTEX_STREAM, 0},
        {1, 0, 0, 37, 1, ACT_SHOOT_S0, 0},
        {1, 1, 0, 36, 1, LIREL_VORTEX_STREAM, 1},          // an opening fight
        {1, 0, 1, 36, 1, LIREL_VORTEX_STREAM, 1},          // the teaching demo
        {-1, 0, 0, 36, 1, LIREL_VORTEX_STREAM, 1},         // a game with players
    };
    p.fighter = FT_LIREL;
    for (const Case& c : cases) {
        // SetUp is not repeated between these rows, so each row must write all five gate inputs or
        // it would inherit the previous row's.
        gameFlag = c.game;
        attractDemoFlag = uint8_t(c.attract);
        teachFlag = uint8_t(c.teach);
        viewNumber = c.view;
        cameraDemoType = c.demoType;
        EXPECT_EQ(setSpecial2(&p, c.action, 3), c.want)
            << "game " << int(c.game) << " view " << c.view << " kind " << int(c.demoType) << " action " << c.action;
        // A result of 1 could also mean a launched move. The untouched request shows that it came
        // from a rule with nothing to do.
        EXPECT_EQ(p.request, ACT_NEUTRAL);
    }
}

// The bad values sit right at the edges: methods -1 and 7 around the range 0 to 6, action 45 in
// the gap below SPECIAL1, and the number after SPECIAL20.
TEST_F(ThinkPerform, UnknownMethodsActionsAndFightersAreBounded) {
    EXPECT_EQ(setSpecial2(&p, int16_t(ACT_SPECIAL1), 7), 0);
    EXPECT_EQ(setSpecial2(&p, int16_t(ACT_SPECIAL1), -1), 0);
    EXPECT_EQ(setSpecial2(&p, 45, 0), 0) << "no special between the shots and SPECIAL1";
    EXPECT_EQ(setSpecial2(&p, int16_t(ACT_SPECIAL20 + 1), 3), 0);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
    // A fighter beyond the roster: the rule does nothing; in the demo match's
    // second close-up kind its moves are not allowed.
    p.fighter = 13;
    EXPECT_EQ(setSpecial2(&p, int16_t(ACT_SPECIAL1), 3), 1);
    // The call below repeats the one above with only the gate changed, so the drop from 1 to 0
    // belongs to the gate and not to the fighter's rule.
    gameFlag = 1;
    viewNumber = 37;
    cameraDemoType = 1;
    EXPECT_EQ(setSpecial2(&p, int16_t(ACT_SPECIAL1), 3), 0);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

TEST_F(ThinkPerform, ShortGaugeIsReportedAsNotPerformed) {
    // Only the empty gauge stands in the way: PlainMethodLaunchesAndReportsOne uses the same
    // action and method without emptying it and gets 1.
    p.gauge = 0;
    EXPECT_EQ(setSpecial2(&p, RAVO_BURNING_TRAIL, 0), 0);  // the launch answered 2
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

// The two answers mean different things. 0 is a refusal, while 1 means the rule had nothing to do
// and is content. Nessa's Prelude Key shows both: nine keys out give 0, no fairy gives 1, and
// neither requests a move.
TEST_F(ThinkPerform, RulesThatRefuseOrDoNothingRequestNothing) {
    struct Case {
        int fighter;
        int16_t action;
        // Runs after SetUp, so it overrides the fixture's defaults. An empty one tests the rule
        // against the plain fixture state.
        std::function<void()> set;
        uint8_t want;
    } cases[] = {
        {FT_RAVO, RAVO_TRIANGLE_HEAT, [this] { e.damKind = DAM_HEAT_BACK; }, 0},
        {FT_RAVO, RAVO_TRIANGLE_SEND, [this] { e.damKind = DAM_BURST_END; }, 0},
        {FT_RAVO, RAVO_NOVA_STANCE, [] { novaFlareWork[0].novaFlareFlag = 1; }, 0},
        {FT_RAVO, RAVO_BURST_END_GRIP, [] {}, 1},  // not a rule of his
        {FT_SOLEN, SOLEN_FREEZIT_SHELL, [] { freezitShellWork[0].shellFlag = 1; }, 0},
        {FT_SOLEN, SOLEN_FREEZIT_SPEAR, [this] { e.damKind = DAM_SPEAR2; }, 0},
        {FT_DORAK, DORAK_THUNDER_BREAK, [this] { p.effectTimer = 1; }, 0},
        {FT_TAMURON, TAMURON_RENENFU, [] { renenfuWork[0].renenfuNum = 5; }, 0},
        {FT_TAMURON, TAMURON_GOHOUJIN, [] { renenfuWork[0].renenfuNum2 = 0; }, 0},
        {FT_TAMURON, TAMURON_KOURAIJYU, [] { kouraijyuWork[0].jyuzuFA = nullptr; }, 0},
        {FT_TAMURON, TAMURON_KOURAIJYU_ORDER, [] {}, 1},
        {FT_VORLASH, VORLASH_SEND_ROCK, [] { asteroidMotherWork[0].asteroidFA = nullptr; }, 0},
        {FT_VORLASH, VORLASH_WALL_GRAB, [] {}, 1},
        {FT_LIREL, LIREL_TRI_CRESCENT, [] { triCrescentWork[0].triCrescentCtrlFlag = 3; }, 0},
        {FT_LIREL, LIREL_TRI_CRESCENT2, [] { triCrescentWork[0].triCrescentCtrlFlag = 0; }, 0},
        {FT_ONDREI, ONDREI_TRINITY, [] { prismReflecterWork[0].prismNum = 2; }, 0},
        {FT_ONDREI, ONDREI_PRISM_REFLECTER, [] { prismReflecterWork[0].prismNum = 5; }, 0},
        {FT_ZHAL, ZHAL_TIME_STOP, [this] { e.fighter = FT_ZHAL; }, 0},
        {FT_ZHAL, ZHAL_TWILIGHT, [this] { e.fighter = FT_ZHAL; }, 0},
        {FT_ZHAL, ZHAL_TWILIGHT, [] { timeSlow = 2; }, 0},
        {FT_BROND, BROND_ALL_RANGE_MISSILE, [] { allRangeMissileWork[0].allRangeCtrlFlag = 2; }, 0},
        {FT_IKARUMI, IKARUMI_DARKNESS, [this] { e.action = IKARUMI_DARKNESS; }, 0},
        {FT_IKARUMI, IKARUMI_DARKNESS, [] { darknessFlag = 1; }, 0},
        {FT_NESSA, NESSA_PRELUDE_KEY, [] { preludeKeyWork[0].preludeNum = 9; }, 0},
        {FT_NESSA, NESSA_PRELUDE_KEY, [] {}, 1},  // no fairy: nothing to do
        {FT_NESSA, NESSA_PRELUDE_KEY, [this] { fairy(BELL_DASH); }, 1},  // the fairy dashes
        {FT_NESSA, NESSA_BELL_RING, [] {}, 0},
        {FT_NESSA, NESSA_BELL_RING, [this] { fairy(BELL_OUT); }, 0},
        {FT_NESSA, NESSA_BELL_FOLLOW, [this] { fairy(BELL_ORBIT); }, 0},
        {FT_NESSA, NESSA_BELL_RING, [this] { fairy(BELL_ORBIT), fairySlot.status = 0; }, 0},  // freed
        {FT_NESSA, NESSA_BRUTAL_HARP, [] { preludeKeyWork[0].preludeNum = 0; }, 0},
        {FT_FENRO, FENRO_BUBBLE_MINE, [] { bubbleMineWork[0].bubbleMineFlag = 1; }, 0},
        {FT_YLVANE, YLVANE_FLAME_CHASER, [] { flameChaserWork[0].flameChaserFlag = 1; }, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The table has no names, so on a failure this index, counted from 0, is what identifies
        // the row.
        SCOPED_TRACE(i++);
        SetUp();
        p.fighter = uint8_t(c.fighter);
        c.set();
        EXPECT_EQ(setSpecial2(&p, c.action, 3), c.want);
        EXPECT_EQ(p.request, ACT_NEUTRAL);
        TearDown();
    }
}

// Several rows are the counterpart of a refusal above. Tri Crescent 2 is refused with its control
// flag at 0 and launched with it at 1, and the Bell Ring needs the fairy in orbit.
TEST_F(ThinkPerform, RulesThatAllowLaunchTheirMove) {
    struct Case {
        int fighter;
        int16_t action;
        std::function<void()> set;
        // May differ from the action asked for: Ondrei's SEAL_FORM3 turns into ONDREI_SEAL in
        // costume 2 but stays itself in costume 1.
        uint16_t launched;
    } cases[] = {
        {FT_RAVO, RAVO_TRIANGLE_SEND, [this] { e.damKind = DAM_HEAT; }, RAVO_TRIANGLE_SEND},
        {FT_RAVO, RAVO_NOVA_STANCE, [] {}, RAVO_NOVA_STANCE},
        {FT_LIREL, LIREL_TRI_CRESCENT2, [] { triCrescentWork[0].triCrescentCtrlFlag = 1; }, LIREL_TRI_CRESCENT2},
        {FT_ONDREI, ONDREI_SEAL_FORM3, [this] { p.costume = 2; }, ONDREI_SEAL},
        {FT_ONDREI, ONDREI_SEAL_FORM3, [this] { p.costume = 1; }, ONDREI_SEAL_FORM3},
        {FT_ZHAL, ZHAL_TWILIGHT, [] {}, ZHAL_TWILIGHT},
        {FT_NESSA, NESSA_BELL_RING, [this] { fairy(BELL_ORBIT); }, NESSA_BELL_RING},
        {FT_NESSA, NESSA_BELL_FOLLOW, [this] { fairy(BELL_OUT); }, NESSA_BELL_FOLLOW},
        {FT_NESSA, NESSA_PRELUDE_KEY, [this] { fairy(BELL_ORBIT); }, NESSA_PRELUDE_KEY},
        {FT_IKARUMI, IKARUMI_SHADY_CLOUD, [] {}, IKARUMI_SHADY_CLOUD},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        SetUp();
        p.fighter = uint8_t(c.fighter);
        c.set();
        EXPECT_EQ(perform(c.action, 3), 1);
        EXPECT_TRUE(requestedAny(c.launched));
        // When a rule swaps the move, finding the replacement is not enough. The action originally
        // asked for must not have been requested at any time either.
        if (c.launched != uint16_t(c.action)) {
            EXPECT_FALSE(requestedAny(uint16_t(c.action)));
        }
        TearDown();
    }
}

// Both actions launch the same BROND_BOOST_ARM, so the request cannot tell them apart. The
// difference is left in r.followUp, 2 for the pull and 1 for the boost.
TEST_F(ThinkPerform, BrondsArmFollowUpsAreChosenBeforeTheLaunch) {
    struct Case {
        int16_t action;
        int8_t followUp;
    } cases[] = {{BROND_PILE_PULL, 2}, {BROND_WIRE_BOOST, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        p.fighter = FT_BROND;
        EXPECT_EQ(perform(c.action, 3), 1);
        EXPECT_TRUE(requestedAny(BROND_BOOST_ARM)) << "the rocket fist";
        EXPECT_EQ(r.followUp, c.followUp);
        TearDown();
    }
}

TEST_F(ThinkPerform, PlainMethodLaunchesAndReportsOne) {
    p.fighter = FT_RAVO;
    EXPECT_EQ(perform(RAVO_BURNING_TRAIL, 0), 1);
    EXPECT_TRUE(requestedAny(RAVO_BURNING_TRAIL));
}

}  // namespace

}  // namespace think_perform_test
