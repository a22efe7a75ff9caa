// Zhal's dangerous fragrance on the move bench, cued by hand as his actions cue
// it: its life counted from the slot's start, a cloud never released, the
// teleport through the opponent with its counter frozen, its flight through a
// time stop, and a clash that knocks it away.
#include <cmath>

#include "effect/Efffunc.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/zhal/zhalMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace zhal_fragrance_test {

namespace {

using mbench::MoveBench;

class Fragrance : public MoveBench {
protected:
    // Zhal (player 1, standing in action 40) and Ravo `d` apart; the cloud
    // launched, released by cue 1 after `hand` frames.
    FA_DATA* released(int hand, float d = 3000.0f) {
        start(FT_ZHAL, FT_RAVO, d, true, true);
        pl1data.rotY = 1000;  // along +y (a little toward -x), past Ravo
        fa = launch(0, ACT_SHOOT_S0, MV_DANGEROUS_FRAGRANCE, DAM_BLOW4, 180);
        if (!fa) return nullptr;
        frames(hand);
        fa->cue = 1;
        frame();
        return fa;
    }
    int phase() const { return fa->priv[1]; }
    FA_DATA* fa = nullptr;
};

// Without a hit the cloud blinks in place once its counter passes 65, counted
// from the slot's first frame whenever it was released.
TEST_F(Fragrance, ItsLifeIsCountedFromTheSlotsStart) {
    for (int hand : {3, 25}) {
        SCOPED_TRACE(hand);
        if (hand != 3) {
            TearDown();
            SetUp();
        }
        ASSERT_NE(released(hand), nullptr);
        EXPECT_EQ(phase(), 1);
        EXPECT_EQ(fa->priv[0], 1);
        const int flying = until([&] { return phase() == 4; }, 100);
        EXPECT_EQ(hand + 1 + flying, 68) << "its first frame is the one after the launch";
        EXPECT_EQ(fa->cue, 3) << "his action stops waiting";
        const int fading = until([&] { return fa->status == 0; }, 40);
        EXPECT_NEAR(fading, 12, 1) << "ten steps of shrinking, the end cue, the last yield";
        fa->status = 0;
    }
}

// His action never releases it (it stands in action 40 for ever): once its
// counter passes 65 the cloud ends at once; it has no layers to fade.
TEST_F(Fragrance, ACloudNeverReleasedEndsAtOnce) {
    start(FT_ZHAL, FT_RAVO, 3000.0f, true, true);
    fa = launch(0, ACT_SHOOT_S0, MV_DANGEROUS_FRAGRANCE, DAM_BLOW4, 180);
    ASSERT_NE(fa, nullptr);
    const int n = until([&] { return fa->status == 0; }, 100);
    EXPECT_EQ(n, 68);
    EXPECT_TRUE(sprites(zhalEffectInfo[5]).empty());
}

// Cue 2 in flight: the cloud shrinks away over 4 frames, stays unseen 31, comes
// back mirrored through Ravo aimed at him and regrows over 4, its counter
// standing still meanwhile (its end comes that much later).
TEST_F(Fragrance, TheTeleportMirrorsItThroughTheOpponent) {
    ASSERT_NE(released(5), nullptr);
    frames(6);
    const float x = fa->posX, y = fa->posY;
    fa->cue = 2;
    cues.clear();
    watched = fa;
    frame();
    EXPECT_EQ(phase(), 2);
    EXPECT_EQ(cueCount(FT_ZHAL, 40), 1);
    EXPECT_EQ(seen.targets, 0) << "no circles while it teleports";
    frames(3);
    EXPECT_NEAR(fa->posX, 2.0f * pl2data.posX - x, 0.5f) << "mirrored through Ravo";
    EXPECT_NEAR(fa->posY, 2.0f * pl2data.posY - y, 0.5f);
    EXPECT_EQ(sprites(zhalEffectInfo[5])[0]->scaleX, 0.0f) << "shrunk away";
    const int away = until([&] { return phase() == 3; }, 60);
    EXPECT_EQ(away, 31 + 4);
    const float vx = pl2data.posX - fa->posX, vy = pl2data.posY - fa->posY;
    EXPECT_GT(fa->velX * vx + fa->velY * vy, 0.0f) << "aimed back at him";
    EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 70.0f, 0.01f);
    // Ravo steps out of its way. Its life is counted from the slot's start:
    // 5 + 1 + 6 + 1 frames before the teleport, which counted none of its
    // frames but the last.
    pl2data.posY += 2500.0f;
    const int flying = until([&] { return phase() == 4; }, 100);
    EXPECT_EQ(13 + 3 + away + flying, 68 + 38);
}

// His own time stop holds the rest of the match still; the cloud flies on and
// keeps its two circles 120 apart.
TEST_F(Fragrance, ItFliesOnThroughATimeStop) {
    ASSERT_NE(released(5), nullptr);
    watched = fa;
    timeStop = 1;
    const float y = fa->posY;
    frames(3);
    EXPECT_NEAR(fa->posY - y, 3.0f * 70.0f, 0.5f);
    EXPECT_EQ(seen.targetCircles, 2);
    EXPECT_EQ(seen.attackCircles, 2);
    EXPECT_EQ(seen.attackR, 60.0f);
    for (EFF_WORK* e : sprites(zhalEffectInfo[5])) EXPECT_TRUE(e->flags & EFF_TIME_STOP);
    timeStop = 0;
}

// Another special struck the cloud: it is thrown back the other way, spinning
// and fading by 10 a frame.
TEST_F(Fragrance, AClashKnocksItAway) {
    ASSERT_NE(released(5), nullptr);
    frames(3);
    startDecoy(1, FA_CLS_SPECIAL, fa->posX, fa->posY + 3.0f * fa->velY, true);
    const int n = until([&] { return phase() == 6; }, 10);
    stopDecoy();
    ASSERT_LT(n, 10);
    EXPECT_EQ(fa->cue, 3);
    EXPECT_EQ(fa->velX, 20.0f) << "no flight along +x: thrown along +x";
    const int fading = until([&] { return fa->status == 0; }, 60);
    EXPECT_NEAR(fading, 28, 2) << "256 alpha at 10 a frame";
}

}  // namespace

}  // namespace zhal_fragrance_test
