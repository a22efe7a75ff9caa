// Ikarumi's darkside soul on the move bench, cued by hand as his actions cue
// it: a frame against the hand even when the cue jumps from 1 to 3, up to four
// blows riding with the victim (the fourth with atk 16) from either of his
// casting actions, and his casting action left: in the cue guard's first four
// frames it ends the orb, later only a hit takes the orb from his hands.
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace ikarumi_soul_test {

namespace {

using mbench::MoveBench;

class DarksideSoul : public MoveBench {
protected:
    // The orb of Ikarumi (player 1, standing in `action`) between his hands,
    // Ravo `d` away.
    FA_DATA* between(uint16_t action, float d = 1600.0f) {
        start(FT_IKARUMI, FT_RAVO, d);
        pl1data.rotY = 0;  // facing Ravo at -x
        fa = launch(0, action, MV_DARKSIDE_SOUL, DAM_FLINCH3, 40);
        if (!fa) return nullptr;
        frames(4);
        fa->cue = 1;
        frames(4);
        return fa;
    }
    FA_DATA* fa = nullptr;
};

TEST_F(DarksideSoul, ACueJumpingFromOneToThreeStillSpendsAFrameInTheHand) {
    ASSERT_NE(between(ACT_SHOOT_S0), nullptr);
    EXPECT_EQ(fa->threat, FA_THREAT_NONE);
    EXPECT_EQ(sprites(commonEffectInfo[15]).size(), 1u) << "the black core";
    fa->cue = 3;
    frame();
    EXPECT_EQ(fa->threat, FA_THREAT_NONE) << "against the hand";
    const float x = fa->posX;
    cues.clear();
    frame();
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT) << "thrown";
    EXPECT_EQ(cueCount(FT_IKARUMI, 43), 1);
    EXPECT_NE(fa->posX, x);
}

// Thrown from either casting action, the orb strikes Ravo (standing, never
// guarding) four times, four frames apart (three without an attack circle), the fourth with atk
// 16, and then drifts off fading.
class SoulBlows : public DarksideSoul, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(SoulBlows, FourBlowsTheFourthWithAtkSixteen) {
    ASSERT_NE(between(GetParam(), 1400.0f), nullptr);
    fa->cue = 2;
    frames(2);
    fa->cue = 3;
    frames(2);
    ASSERT_EQ(fa->threat, FA_THREAT_SHOT);
    int blows = 0;
    uint16_t lastAtk = 0;
    for (int i = 0; i < 120 && fa->status && fa->threat != FA_THREAT_NONE; ++i) {
        const uint16_t atk = fa->atkKind;
        frame();
        if (pl2data.status & PL_ST_HIT) {
            ++blows;
            lastAtk = atk;
        }
    }
    EXPECT_EQ(blows, 4);
    EXPECT_EQ(lastAtk, DAM_BLOW6) << "atk 16";
    EXPECT_EQ(fa->threat, FA_THREAT_NONE);
    const int fading = until([&] { return fa->status == 0; }, 120);
    EXPECT_GT(fading, 10) << "it fades";
    EXPECT_LT(fading, 120);
}

INSTANTIATE_TEST_SUITE_P(FromEitherAction, SoulBlows, ::testing::Values(ACT_SHOOT_S0, ACT_SHOOT_S1));

// His casting action left in the cue guard's first four frames: the orb ends,
// nothing made.
TEST_F(DarksideSoul, LeavingTheCastInTheGuardsFirstFramesEndsTheOrb) {
    start(FT_IKARUMI, FT_RAVO, 1600.0f);
    fa = launch(0, ACT_SHOOT_S0, MV_DARKSIDE_SOUL, DAM_FLINCH3, 40);
    ASSERT_NE(fa, nullptr);
    frames(2);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(2);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(sprites(commonEffectInfo[15]).empty());
}

// Left later, before the throw: the orb stays in his hands (the throw's cue
// will not come) until a hit on him takes it away.
TEST_F(DarksideSoul, LeftBeforeTheThrowTheOrbStaysInHisHandsUntilAHit) {
    ASSERT_NE(between(ACT_SHOOT_S1), nullptr);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(60);
    EXPECT_NE(fa->status, 0u);
    EXPECT_EQ(fa->threat, FA_THREAT_NONE);
    EXPECT_EQ(sprites(commonEffectInfo[15]).size(), 1u) << "the black core between his hands";
    pl1data.status |= PL_ST_BEING_HIT;
    frames(2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(sprites(commonEffectInfo[15]).empty());
}

}  // namespace

}  // namespace ikarumi_soul_test
