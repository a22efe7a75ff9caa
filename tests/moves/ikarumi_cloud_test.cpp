// Ikarumi's shady cloud on the move bench, cued by hand as action 52 cues it:
// one cloud a player, the touch radius settling at 220, the drain of 15 a frame
// against a fighter standing still and none against one in action 23 (the
// touch flag set all the same), and the cloud waiting at her hand given up
// once she leaves the action.
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/ikarumiActions.h"

namespace ikarumi_cloud_test {

namespace {

using mbench::MoveBench;

class Cloud : public MoveBench {
protected:
    // Ikarumi (player 1, facing Ravo at -x, `d` away, Ravo a bench body standing
    // in `victim`) with her cloud charged a little and thrown.
    void thrown(uint16_t victim, float d = 500.0f) {
        mbench::bodyStands[1] = victim;
        start(FT_IKARUMI, FT_RAVO, d, true, true);
        pl1data.rotY = 0;
        fa = launch(0, IKARUMI_SHADY_CLOUD, MV_SHADY_CLOUD, DAM_BLOW4, 0);
        ASSERT_NE(fa, nullptr);
        frames(6);
        fa->cue = 1;
        frames(10);
        EXPECT_EQ(shadyCloudWork[0].shadyCloudCtrlFlag, 1);
        fa->cue = 3;
    }
    FA_DATA* fa = nullptr;
};

// A second cloud of the same player returns at once.
TEST_F(Cloud, OneCloudAPlayer) {
    thrown(ACT_NEUTRAL);
    frame();
    FA_DATA* other = launch(0, IKARUMI_SHADY_CLOUD, MV_SHADY_CLOUD, DAM_BLOW4, 0);
    ASSERT_NE(other, nullptr);
    frames(2);
    EXPECT_EQ(other->status, 0u);
    EXPECT_NE(fa->status, 0u);
    EXPECT_EQ(shadyCloudWork[0].shadyCloudCtrlFlag, 1);
}

// Touching a fighter who stands still, the cloud drains 15 a frame and the
// radius settles at 220; against action 23 it drains nothing, yet touches.
class CloudDrain : public Cloud, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(CloudDrain, DrainsUnlessTheVictimIsOutOfReach) {
    const bool drained = GetParam() == ACT_NEUTRAL;
    thrown(GetParam());
    pl2data.gauge = 3000;
    const int n = until([] { return shadyCloudWork[0].shadyCloudTouchFlag != 0; }, 60);
    ASSERT_LT(n, 60) << "it reaches him";
    const int16_t before = pl2data.gauge;
    frames(10);
    EXPECT_EQ(shadyCloudWork[0].shadyCloudTouchFlag, 1);
    if (drained)
        EXPECT_LE(pl2data.gauge, before - 5 * 15) << "at least every other frame";
    else
        EXPECT_EQ(pl2data.gauge, before);
    // The touch radius grows by 2 a check and settles at 220.
    EXPECT_LT(until([&] { return fa->radius > 219.99f; }, 120), 120);
    frames(5);
    EXPECT_NEAR(fa->radius, 220.0f, 0.01f);
    EXPECT_EQ(shadyCloudWork[0].shadyCloudTouchFlag, 1);
}

INSTANTIATE_TEST_SUITE_P(StandingOrBackGuard, CloudDrain, ::testing::Values(uint16_t(ACT_NEUTRAL), uint16_t(ACT_BGUARD)));

// Waiting for her charge past its first four frames, the cloud waits on when
// she leaves the action; a hit on her ends it.
TEST_F(Cloud, LeavingTheActionBeforeTheChargeLeavesItWaitingUntilAHit) {
    start(FT_IKARUMI, FT_RAVO, 2000.0f);
    fa = launch(0, IKARUMI_SHADY_CLOUD, MV_SHADY_CLOUD, DAM_BLOW4, 0);
    ASSERT_NE(fa, nullptr);
    frames(8);
    ASSERT_NE(fa->status, 0u);
    mbench::bodyStands[0] = ACT_GUARD;
    frames(30);
    EXPECT_NE(fa->status, 0u) << "it waits for her cue";
    EXPECT_EQ(shadyCloudWork[0].shadyCloudCtrlFlag, 0) << "not yet out";
    pl1data.status |= PL_ST_BEING_HIT;
    EXPECT_LT(until([&] { return fa->status == 0; }, 4), 4);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(shadyCloudWork[0].shadyCloudCtrlFlag, 0);
}

// The unit's hit spark drifts by its velocity words and lives its counter out.
TEST_F(Cloud, AHitSparkDriftsUntilItsCounterRunsOut) {
    start(FT_IKARUMI, FT_RAVO, 2000.0f);
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, 0);
    ASSERT_NE(e, nullptr);
    e->pos[0] = 100.0f;
    e->pos[1] = 200.0f;
    effSetWorkF(e, 1, 5.0f);
    effSetWorkF(e, 2, -3.0f);
    e->work[4] = 2;
    e->func = faHitEffect;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(isDrawListed(&e->head)) << "call " << i;
        faHitEffect(e);
        EXPECT_FLOAT_EQ(e->pos[0], 100.0f + 5.0f * float(i));
        EXPECT_FLOAT_EQ(e->pos[1], 200.0f - 3.0f * float(i));
    }
    EXPECT_FALSE(isDrawListed(&e->head)) << "deleted once the counter went below 0";
}

}  // namespace
}  // namespace ikarumi_cloud_test
