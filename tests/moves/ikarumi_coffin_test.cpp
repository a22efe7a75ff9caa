// Ikarumi's mirror coffin on the move bench, cued by hand as her actions cue
// it: hit in the start-up it leaves nothing; loosed, the coffin opens at the
// opponent, snaps shut and holds (Brond in a coffin of 2.25 x 1.8 x 1.5), the
// stake strikes the held opponent and the burst shatters the coffin; the caster
// hit while the coffin opens lets it give up; a catch after her cast holds to
// the coffin's own end.
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/move_bench.h"
#include "player/anim/Accmain.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/ikarumiActions.h"

namespace ikarumi_coffin_test {

namespace {

using mbench::MoveBench;

class Coffin : public MoveBench {
protected:
    // Ikarumi (player 1) facing `foe` (its main loop running) 1200 away, the
    // coffin's caster side launched as her action launches it.
    void cast(int foe = FT_BROND) {
        start(FT_IKARUMI, foe, 1200.0f, true, false);
        fa = launch(0, IKARUMI_MIRRORS_COFFIN, MV_MIRRORS_COFFIN_MOTHER, DAM_COFFIN, -300);
        ASSERT_NE(fa, nullptr);
    }
    FA_DATA* child() const { return slotOf(MV_MIRRORS_COFFIN_CHILD); }
    FA_DATA* fa = nullptr;
};

// Hit before its start-up is through, the move returns with nothing made.
TEST_F(Coffin, HitInTheStartUpItLeavesNothing) {
    cast();
    frame();
    pl1data.status |= PL_ST_BEING_HIT;
    frames(4);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(sprites(ikarumiEffectInfo[15]).empty());
    pl1data.status &= ~PL_ST_BEING_HIT;
}

// Loosed, the coffin opens beside the opponent, shuts on it and holds it; the
// caster reports the hold; the stake strikes and 10 moving frames after its
// afterimages merged the burst tells the coffin to shatter; everything ends.
TEST_F(Coffin, ItCatchesHoldsAndShattersOnTheStake) {
    cast(FT_BROND);
    frames(5);
    EXPECT_EQ(sprites(ikarumiEffectInfo[15]).size(), 5u) << "the smoke at her arms";
    fa->cue = 1;
    frame();
    FA_DATA* c = child();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(fa->priv[0], 1);
    ASSERT_LT(until([&] { return c->priv[0] != 0; }, 40), 40);
    EXPECT_EQ(c->priv[0], 1) << "closing";
    ASSERT_LT(until([&] { return c->priv[0] != 1; }, 30), 30);
    ASSERT_EQ(c->priv[0], 2) << "caught";
    EXPECT_TRUE(pl2data.damKind == DAM_COFFIN || pl2data.damKind == DAM_COFFIN_BACK);
    frames(2);
    EXPECT_EQ(fa->priv[1], 1) << "the caster reports the hold";
    EXPECT_TRUE(accessoryFlag[1] & ACC_PLANE_START);
    fa->power = 150;
    fa->atkKind = DAM_BLOW4;
    fa->cue = 2;
    ASSERT_LT(until([&] { return fa->priv[0] != 1 && fa->priv[0] != 2; }, 10), 10);
    ASSERT_EQ(fa->priv[0], 3) << "the stake flies";
    ASSERT_LT(until([&] { return fa->priv[0] != 3; }, 30), 30);
    ASSERT_EQ(fa->priv[0], 4) << "it struck the held opponent";
    ASSERT_LT(until([&] { return fa->priv[0] != 4; }, 60), 60);
    EXPECT_EQ(fa->atkKind, DAM_BLOW4);
    EXPECT_FLOAT_EQ(fa->radius, 400.0f);
    EXPECT_EQ(accessoryFlag[1] & (ACC_PLANE_START | ACC_PLANE_END), 0) << "its plane parts given back";
    frame();
    EXPECT_EQ(c->priv[0], 3) << "shattered";
    EXPECT_LT(until([&] { return fa->status == 0 && c->status == 0; }, 200), 200);
}

// Her cast over before the catch could bring the finish: no blow will come,
// and the coffin holds the opponent until its own countdown of 1,000 moving
// frames runs out (here cut short by hand), then lets go, and both end.
TEST_F(Coffin, ACatchAfterHerCastHoldsToTheCoffinsOwnEnd) {
    cast(FT_BROND);
    frames(5);
    fa->cue = 1;
    frame();
    FA_DATA* c = child();
    ASSERT_NE(c, nullptr);
    ASSERT_LT(until([&] { return c->priv[0] == 2 || c->priv[0] >= 4; }, 80), 80);
    ASSERT_EQ(c->priv[0], 2);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(60);
    EXPECT_EQ(fa->priv[0], 1);
    EXPECT_EQ(fa->priv[1], 1) << "the caster still reports the hold";
    EXPECT_EQ(c->priv[0], 2) << "held";
    EXPECT_TRUE(pl2data.damKind == DAM_COFFIN || pl2data.damKind == DAM_COFFIN_BACK);
    c->priv[1] = 4;  // the countdown's last two moving frames
    frames(3);
    EXPECT_EQ(c->priv[0], 5) << "released";
    EXPECT_EQ(fa->priv[0], 5);
    EXPECT_LT(until([&] { return fa->status == 0 && c->status == 0; }, 120), 120);
}

// The caster hit while the coffin opens: the coffin gives up and fades, and
// both end.
TEST_F(Coffin, TheCasterHitLetsTheCoffinGiveUp) {
    cast(FT_RAVO);
    frames(5);
    fa->cue = 1;
    frames(3);
    FA_DATA* c = child();
    ASSERT_NE(c, nullptr);
    pl1data.status |= PL_ST_BEING_HIT;
    frames(2);
    EXPECT_EQ(fa->priv[0], 5);
    EXPECT_EQ(c->priv[0], 4);
    EXPECT_LT(until([&] { return fa->status == 0 && c->status == 0; }, 120), 120);
    pl1data.status &= ~PL_ST_BEING_HIT;
}

}  // namespace

}  // namespace ikarumi_coffin_test
