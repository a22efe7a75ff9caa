// Fenro's hydro spiral on the move bench, cued by hand as his action cues it:
// the ring of drops, the serpent's circles growing from 74 to 674 over its 151
// frames of flight, its segments shown one by one, a clash that fades it
// instead of taking it away, and a cast lost in the hand.
#include "effect/Efffunc.h"
#include "moves/fenro/fenroMoves.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace fenro_spiral_test {

namespace {

using mbench::MoveBench;

class HydroSpiral : public MoveBench {
protected:
    // The serpent loosed by Fenro (player 1) along +y, clear of Ravo.
    FA_DATA* loosed() {
        start(FT_FENRO, FT_RAVO, 3000.0f);
        pl1data.rotY = 1024;
        fa = launch(0, ACT_SHOOT_S0, MV_HYDRO_SPIRAL, DAM_BLOW4, 180);
        if (!fa) return nullptr;
        frames(2);
        fa->cue = 1;
        frames(6);
        watched = fa;
        cues.clear();
        fa->cue = 2;
        frame();
        return fa;
    }
    static int shown(const EFFECT_INFO& row) {
        int n = 0;
        for (EFF_WORK* e : sprites(row)) n += !(e->flags & EFF_HIDDEN);
        return n;
    }
    FA_DATA* fa = nullptr;
};

TEST_F(HydroSpiral, TheSerpentGrowsFromSeventyFourToSixHundredSeventyFourOverItsFlight) {
    ASSERT_NE(loosed(), nullptr);
    EXPECT_EQ(fa->priv[0], 1) << "the drops began";
    EXPECT_EQ(fa->priv[1], 1) << "flying";
    EXPECT_EQ(cueCount(FT_FENRO, 42), 1);
    EXPECT_FALSE(spritesWith(waterDropEffect).empty()) << "the ring of drops";
    EXPECT_NEAR(seen.attackR, 74.0f, 0.01f);
    EXPECT_NEAR(seen.targetR, 74.0f, 0.01f);
    EXPECT_EQ(shown(fenroEffectInfo[4]), 1) << "the head segment first";
    frames(2);
    EXPECT_EQ(shown(fenroEffectInfo[14]), 1) << "one more every second frame";
    int flight = 3;
    float last = seen.attackR;
    while (fa->status && flight < 200) {
        frame();
        if (seen.attacks) {
            ++flight;
            last = seen.attackR;
        }
    }
    EXPECT_EQ(flight, 151);
    EXPECT_NEAR(last, 674.0f, 0.1f);
    EXPECT_EQ(shown(fenroEffectInfo[14]), 0) << "all gone with it";
}

// Another shot struck the serpent: the clash effect plays, and its segments
// fade one after the other over 12 frames while it flies on.
TEST_F(HydroSpiral, AClashFadesTheSerpentInsteadOfTakingItAway) {
    ASSERT_NE(loosed(), nullptr);
    frames(8);
    startDecoy(1, FA_CLS_SPECIAL, fa->posX, fa->posY + 2.0f * fa->velY, true);
    const int armed = until([&] { return seen.attacks == 0; }, 10);
    stopDecoy();
    ASSERT_LT(armed, 10) << "disarmed by the clash";
    ASSERT_NE(fa->status, 0u);
    const float y = fa->posY;
    frame();
    EXPECT_GT(fa->posY, y) << "it flies on";
    EXPECT_EQ(sprites(fenroEffectInfo[4]).size(), 1u) << "its head segment fading";
    const int left = until([&] { return fa->status == 0; }, 40);
    EXPECT_GE(left, 9);
    EXPECT_LE(left, 13);
    EXPECT_TRUE(sprites(fenroEffectInfo[4]).empty());
}

// Past its cue guard the spiral in his hand waits for the release whatever his
// action; a hit on him ends it.
TEST_F(HydroSpiral, LeftInTheHandItWaitsUntilAHitEndsIt) {
    start(FT_FENRO, FT_RAVO, 3000.0f);
    fa = launch(0, ACT_SHOOT_S0, MV_HYDRO_SPIRAL, DAM_BLOW4, 180);
    ASSERT_NE(fa, nullptr);
    frames(2);
    fa->cue = 1;
    frames(4);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(30);
    EXPECT_NE(fa->status, 0u) << "still in his hand";
    pl1data.status |= PL_ST_BEING_HIT;
    frames(2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(sprites(fenroEffectInfo[4]).empty()) << "nothing but drops was made";
}

}  // namespace

}  // namespace fenro_spiral_test
