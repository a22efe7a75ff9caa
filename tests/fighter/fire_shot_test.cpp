// Ravo's fire shot end to end: the launcher's refusals, its payment after the
// cancel window, its release cue, and the shot's flight, homing, strike, clash,
// lifetime and fade; with the move frame's helpers (homing step, reading one
// frame after the registration) and the held slot's check.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "fighter_fixture.h"
#include "fighters/launcher.h"
#include "effect/eraseeff.h"
#include "game/mother.h"
#include "moves/common/moveFrame.h"
#include "moves/moves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/kekkai.h"
#include "player/plctrl.h"
#include "player/famain.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "support/game_state.h"

namespace fire_shot_test {

namespace {

using ftest::FighterData;

class FireShot : public ftest::FightData {
protected:
    static void start(int f1 = FT_RAVO, int f2 = FT_FENRO) { fight(f1, f2); }
    // Player 1 at x, player 2 at -x (facing each other along x).
    static void apart(float d) {
        pl1data.posX = d / 2;
        pl2data.posX = -d / 2;
        pl1data.posY = pl2data.posY = 0.0f;
        step();
    }
    static FA_DATA* shotOf(FA_DATA* slots) {
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (slots[i].status && slots[i].move == MV_FLAME_SHOOT) return &slots[i];
        return nullptr;
    }
    // Runs until the slot's cue is `cue` (at most `limit` frames); the frames run.
    static int untilCue(const FA_DATA* fa, uint16_t cue, int limit = 200) {
        int n = 0;
        while (fa->cue != cue && n < limit) {
            step();
            ++n;
        }
        return n;
    }
};

// (The gauge's cap keeps its growth out of the counts.)
TEST_F(FireShot, ShortOfGaugeTheNormalShotRunsAndFullGaugeIsPaidOnTheFourthFrame) {
    start();
    apart(2400);
    pl1data.gaugeCap = 299;
    pl1data.gauge = 299;
    press(pl1data, ACT_SHOOT_S0);
    EXPECT_EQ(pl1data.action, ACT_SHOOT_W) << "the normal shot instead";
    EXPECT_EQ(shotOf(fa1data), nullptr);
    EXPECT_EQ(pl1data.gauge, 299);
    steps(60);

    pl1data.gaugeCap = 300;
    pl1data.gauge = 300;
    press(pl1data, ACT_SHOOT_S0);
    ASSERT_EQ(pl1data.action, ACT_SHOOT_S0);
    FA_DATA* fa = shotOf(fa1data);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->atkKind, DAM_BLOW4);
    EXPECT_EQ(fa->power, 180);
    EXPECT_EQ(fa->targetType, 0x10u);
    EXPECT_EQ(fa->attackMask, 0xa222au);
    EXPECT_EQ(pl1data.attackPart, 8);
    // The cancel window: the first four frames in which the check runs.
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_EQ(pl1data.gauge, 300) << i;
    }
    step();
    EXPECT_LE(pl1data.gauge, 1) << "paid once the window has passed";
    EXPECT_EQ(fa->cls, FA_CLS_SPECIAL);
    EXPECT_EQ(fa->cue, 0) << "no release before its key";
    EXPECT_LT(untilCue(fa, 1, 60), 60);
}

TEST_F(FireShot, AnActionOpenedWithItsWindowClosedPaysOnItsFirstFrame) {
    start();
    apart(2400);
    pl1data.status |= PL_ST_NO_CANCEL;
    press(pl1data, ACT_SHOOT_S1);
    ASSERT_EQ(pl1data.action, ACT_SHOOT_S1);
    step();
    EXPECT_EQ(pl1data.gauge, 700);
    // The strong special throws the same shot: it survives its start-up.
    FA_DATA* fa = shotOf(fa1data);
    ASSERT_NE(fa, nullptr);
    EXPECT_LT(untilCue(fa, 1, 60), 60);
    step();
    EXPECT_EQ(fa->threat, 1);
}

TEST_F(FireShot, ACancelOnTheThirdFrameCostsNothingAndShowsNoShot) {
    start();
    apart(2400);
    press(pl1data, ACT_SHOOT_S0);
    FA_DATA* fa = shotOf(fa1data);
    ASSERT_NE(fa, nullptr);
    step();
    pl1data.padLevel = PAD_GUARD | PAD_WEAK | PAD_STRONG;
    step();
    EXPECT_NE(pl1data.action, ACT_SHOOT_S0);
    pl1data.padLevel = 0;
    steps(5);
    EXPECT_EQ(pl1data.gauge, 1000);
    EXPECT_EQ(fa->status, 0u) << "the shot ended in its start-up and freed its slot";
    EXPECT_EQ(fa->priv[0], 0) << "never released";
}

TEST_F(FireShot, RefusalsWithoutASlotOrInTheNovaStance) {
    start();
    apart(2400);
    for (FA_DATA& fa : fa1data) fa.status = 1;
    pl1data.originAction = ACT_ATTACK_S;
    press(pl1data, ACT_SHOOT_S0);
    EXPECT_EQ(pl1data.action, ACT_ATTACK_S);
    EXPECT_EQ(pl1data.gauge, 1000);
    for (FA_DATA& fa : fa1data) fa.status = 0;
    steps(60);

    novaFlareWork[0].novaFlareFlag = 1;
    pl1data.param[0] = 7;
    pl1data.request = ACT_SHOOT_S0;
    step();
    EXPECT_EQ(pl1data.param[0], 0);
    EXPECT_EQ(shotOf(fa1data), nullptr);
    EXPECT_EQ(pl1data.gauge, 1000);
    novaFlareWork[0].novaFlareFlag = 0;
}

TEST_F(FireShot, TheShotFliesHomesStrikesAndFreesItsSlot) {
    start();
    apart(3000);
    pl2data.posY = 300.0f;  // off the line: the shot must turn toward him
    step();
    const int16_t vital = pl2data.vital;
    press(pl1data, ACT_SHOOT_S0);
    FA_DATA* fa = shotOf(fa1data);
    ASSERT_NE(fa, nullptr);
    untilCue(fa, 1, 60);
    ASSERT_EQ(fa->cue, 1);
    step();
    EXPECT_EQ(fa->priv[0], 1);
    EXPECT_EQ(fa->priv[1], 1) << "in flight";
    EXPECT_EQ(fa->threat, 1);
    EXPECT_FLOAT_EQ(fa->radius, 160.0f);
    EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 70.0f, 0.01f);
    const float x0 = fa->posX;
    const uint16_t dir0 = fa->rotY;
    pl2data.posY = 600.0f;  // he rises further off the shot's line
    step();
    EXPECT_NEAR(x0 - fa->posX, 70.0f, 5.0f) << "70 a moving frame toward -x";
    steps(3);
    EXPECT_NE(fa->rotY, dir0) << "homing turned it";
    // It strikes player 2 and fades.
    int n = 0;
    while (fa->cue < 4 && n < 80) {
        step();
        ++n;
    }
    EXPECT_EQ(fa->cue, 4);
    EXPECT_EQ(fa->threat, 0);
    EXPECT_LT(pl2data.vital, vital);
    steps(12);
    EXPECT_EQ(fa->status, 0u) << "faded and freed";
}

TEST_F(FireShot, TwoFireShotsClashAndBothEnd) {
    start(FT_RAVO, FT_RAVO);
    apart(3000);
    const int16_t v1 = pl1data.vital, v2 = pl2data.vital;
    pl1data.request = ACT_SHOOT_S0;
    pl2data.request = ACT_SHOOT_S0;
    step();
    pl1data.request = pl2data.request = ACT_NEUTRAL;
    FA_DATA* a = shotOf(fa1data);
    FA_DATA* b = shotOf(fa2data);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    int n = 0;
    while ((a->cue < 4 || b->cue < 4) && n < 100) {
        step();
        ++n;
    }
    EXPECT_GE(a->cue, 4);
    EXPECT_GE(b->cue, 4);
    EXPECT_LT(std::fabs(a->posX), 600.0f) << "met in the middle";
    steps(15);
    EXPECT_EQ(a->status, 0u);
    EXPECT_EQ(b->status, 0u);
    EXPECT_EQ(pl1data.vital, v1);
    EXPECT_EQ(pl2data.vital, v2);
}

// A shot that strikes a guarding fighter shows the vanish effect and ends,
// without the being-hit state (nothing is set on fire).
TEST_F(FireShot, AShotMeetingAGuardVanishes) {
    start();
    apart(2400);
    initEraseEffWork();
    pl2data.request = ACT_GUARD;
    step();
    press(pl1data, ACT_SHOOT_S0);
    FA_DATA* fa = shotOf(fa1data);
    ASSERT_NE(fa, nullptr);
    int vanish = 0, n = 0;
    bool hit = false;
    while (fa->cue < 4 && n < 150) {
        pl2data.request = ACT_GUARD;
        step();
        ++n;
        vanish = std::max(vanish, TSCountActiveProcess(PROC_ERASE_EFF));
        hit = hit || (pl2data.status & PL_ST_BEING_HIT);
    }
    EXPECT_EQ(fa->cue, 4);
    for (int i = 0; i < 3; ++i) {
        pl2data.request = ACT_GUARD;
        step();
        vanish = std::max(vanish, TSCountActiveProcess(PROC_ERASE_EFF));
    }
    EXPECT_GE(vanish, 1) << "the vanish effect";
    EXPECT_FALSE(hit);
}

TEST_F(FireShot, ItsLifetimeCountsTheFramesInTheHand) {
    start();
    apart(2400);
    autoRotateFlag = 0;
    pl1data.rotY = 1024;  // facing +y: the shot never meets player 2
    press(pl1data, ACT_SHOOT_S0);
    FA_DATA* fa = shotOf(fa1data);
    ASSERT_NE(fa, nullptr);
    pl1data.rotY = 1024;
    const int released = untilCue(fa, 1, 60);
    const int toFade = untilCue(fa, 4, 200);
    EXPECT_NEAR(released + toFade, 101, 2);
    const int toEnd = untilCue(fa, 5, 30);
    EXPECT_NEAR(toEnd, 9, 1);
    steps(3);
    EXPECT_EQ(fa->status, 0u);
}

// ---- the move frame's helpers ----------------------------------------------------

TEST(MoveFrame, HomingTurnsByTheErrorOverKTruncated) {
    struct Case {
        uint16_t dir;
        float x, y;  // target seen from the origin
        int k;
        uint16_t want;
    };
    // Direction 0 points along -x, 1024 along +y.
    const Case cases[] = {
        {0, -100, 0, 20, 0},              // already on it
        {0, 0, 100, 20, 1024 / 20},       // a quarter turn left: 51
        {0, 0, -100, 20, 4096 - 51},      // a quarter turn right: -51
        {0, 100, 0.01f, 20, 102},         // behind: 2047 / 20 at most
        {1024, 0, 100, 20, 1024},
        {4090, -100, 0, 4, 4091},         // -6 / 4 truncates toward zero: 1 unit (wraps)
    };
    for (const Case& c : cases) {
        FA_DATA fa{};
        fa.rotY = c.dir;
        faHomeToward(&fa, c.x, c.y, c.k);
        EXPECT_NEAR(int(fa.rotY), int(c.want), 1) << c.dir << " " << c.x << "," << c.y;
    }
}

TEST(MoveFrame, BoundsAreStrictlyBeyondOneAndAHalfArenaWidths) {
    const float w = kekkaiWidth;
    FA_DATA fa{};
    fa.posX = 1.5f * w;
    EXPECT_FALSE(faOutOfBounds(&fa));
    fa.posX = 1.5f * w + 1.0f;
    EXPECT_TRUE(faOutOfBounds(&fa));
    fa.posX = 0;
    fa.posY = -1.5f * w - 1.0f;
    EXPECT_TRUE(faOutOfBounds(&fa));
}

// A move registers its circles in its frame and reads what they met after its
// next yield (the hit check runs between); a frame without registration reads
// nothing.
TEST_F(FireShot, RegistrationIsReadTheFrameAfter) {
    start();
    apart(2000);
    static FA_DATA* slot;
    static FA_READ reads[2];
    static bool done;
    done = false;
    slot = searchFA(fa1data);
    ASSERT_NE(slot, nullptr);
    slot->status = FA_ST_USED;
    slot->targetType = launchTargetType(0);
    slot->attackMask = launchAttackMask(0);
    slot->ownerTag = PROC_P1_SHOT;
    ASSERT_NE(TSCreateProcess2(56, [](void*) {
        FA_DATA* fa = slot;
        faSetUp(fa);
        fa->posX = pl2data.posX;
        fa->posY = pl2data.posY;
        faRegister(fa, 100.0f);
        TSNextProcess(1);
        reads[0] = faRead(fa);
        faUnregister(fa);
        TSNextProcess(1);
        reads[1] = faRead(fa);
        done = true;
        fa->status = 0;
    }, 4096, 40, nullptr), nullptr);
    for (int i = 0; i < 4 && !done; ++i) step();
    ASSERT_TRUE(done);
    EXPECT_EQ(reads[0].strike, FA_MET_FIGHTER) << "the fighter struck, in its being-hit state by then";
    EXPECT_EQ(reads[0].struck, &pl2data);
    EXPECT_EQ(reads[1].strike, FA_MET_NOTHING);
    EXPECT_EQ(reads[1].clash, FA_MET_NOTHING);
}

TEST_F(FireShot, TheHeldSlotIsTakenOnlyWhileItIsTheSameUseAndRow) {
    start();
    FA_DATA* fa = searchFA(fa1data);
    ASSERT_NE(fa, nullptr);
    fa->status = FA_ST_USED;
    fa->move = MV_BURST_END;
    holdSlot(&pl1data, fa);
    EXPECT_EQ(takeHeldSlot(&pl1data, MV_BURST_END), fa);
    EXPECT_EQ(takeHeldSlot(&pl1data, MV_GOD_PHOENIX), nullptr) << "another row";
    fa->status = 0;
    EXPECT_EQ(takeHeldSlot(&pl1data, MV_BURST_END), nullptr) << "freed";
    FA_DATA* again = searchFA(fa1data);
    ASSERT_EQ(again, fa);
    again->status = FA_ST_USED;
    again->move = MV_BURST_END;
    EXPECT_EQ(takeHeldSlot(&pl1data, MV_BURST_END), nullptr) << "handed out again";
    again->status = 0;
}

}  // namespace

}  // namespace fire_shot_test
