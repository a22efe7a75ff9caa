// Fenro's aqua splash on the move bench, cued by hand as his stance, counter
// and finishing blow cue it: a stance that ends without a counter fades with
// no circle, the catching circle at his hand, the finishing circle on one
// frame at the point taken at cue 2, a wall crash collapsing the water before
// it spreads, and the rings' cell counters. (Which blows the stance counters
// and what a counter costs are his script's tests.)
#include "effect/Watereff.h"
#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/fenroActions.h"

namespace fenro_splash_test {
namespace {

using mbench::MoveBench;

class AquaSplash : public MoveBench {
protected:
    // The stance of Fenro (player 1, 1200 from Ravo) with its rings out.
    FA_DATA* stance() {
        start(FT_FENRO, FT_RAVO, 1200.0f);
        pl2data.status |= PL_ST_UNTARGET;  // his reactions stay as a test sets them
        fa = launch(0, FENRO_AQUA_SPLASH, MV_AQUA_SPLASH, DAM_PRISON, 0);
        if (!fa) return nullptr;
        watched = fa;
        frames(12);
        return fa->status ? fa : nullptr;
    }
    FA_DATA* fa = nullptr;
};

TEST_F(AquaSplash, AStanceEndedByItsCueFadesAtTheHandWithoutACircle) {
    ASSERT_NE(stance(), nullptr);
    EXPECT_EQ(sprites(fenroEffectInfo[11]).size(), 15u + 18u) << "five rings of three and the spray";
    EXPECT_EQ(seen.attacks + seen.targets, 0);
    fa->cue = 3;
    int circles = 0;
    const int n = until(
        [&] {
            circles += seen.attacks + seen.targets;
            return fa->status == 0;
        },
        120);
    EXPECT_LT(n, 120) << "it ends";
    EXPECT_EQ(circles, 0) << "never a circle";
    EXPECT_LT(until([] { return sprites(fenroEffectInfo[11]).empty(); }, 40), 40)
        << "the spray deleted, the rings through their end animation";
}

// The catch registers 400 at his hand until cue 2 (an attack circle only); the
// finishing circle of 400 stands one frame at the opponent's place at cue 2.
TEST_F(AquaSplash, TheFinishingCircleStandsOneFrameAtThePointTakenAtCueTwo) {
    ASSERT_NE(stance(), nullptr);
    fa->cue = 1;
    frame();
    EXPECT_EQ(fa->priv[3], 1) << "the catch";
    EXPECT_EQ(seen.attacks, 1);
    EXPECT_EQ(seen.targets, 0);
    EXPECT_FLOAT_EQ(seen.attackR, 400.0f);
    fa->cue = 2;
    frame();
    EXPECT_EQ(fa->priv[3], 2) << "to the opponent";
    const float x0 = pl2data.posX, y0 = pl2data.posY;
    EXPECT_EQ(seen.attacks, 0);
    mbench::bodyStands[0] = FENRO_SPLASH_FINISH;
    pl1data.action = FENRO_SPLASH_FINISH;
    frames(6);
    pl2data.posX += 300.0f;  // he has moved since
    fa->atkKind = DAM_BLOW4;
    fa->power = 350;
    fa->cue = 4;
    frame();
    EXPECT_EQ(fa->priv[3], 3) << "struck";
    ASSERT_EQ(seen.attacks, 1);
    EXPECT_FLOAT_EQ(seen.attackX, x0);
    EXPECT_FLOAT_EQ(seen.attackY, y0);
    EXPECT_FLOAT_EQ(seen.attackR, 400.0f);
    int more = 0;
    for (int f = 0; f < 200 && fa->status; ++f) {
        frame();
        more += seen.attacks;
    }
    EXPECT_EQ(more, 0) << "once only";
    EXPECT_EQ(fa->status, 0u);
}

// An opponent in a wall-crash reaction: the water collapses for 9 counted
// frames, then spreads; otherwise it spreads after 20.
TEST_F(AquaSplash, AWallCrashCollapsesTheWaterForNineFramesBeforeItSpreads) {
    for (const bool crash : {true, false}) {
        SCOPED_TRACE(crash);
        ASSERT_NE(stance(), nullptr);
        fa->cue = 2;
        frames(4);
        mbench::bodyStands[0] = FENRO_SPLASH_FINISH;
        fa->cue = 4;
        frame();
        ASSERT_EQ(fa->priv[3], 3);
        pl2data.damKind = crash ? DAM_WALL_UPPER : DAM_FLINCH1;
        const int struck = until([&] { return fa->priv[3] == 5; }, 40);
        if (crash) {
            EXPECT_EQ(struck, 1);
            EXPECT_EQ(fa->priv[1], 8) << "collapsing";
            EXPECT_EQ(until([&] { return fa->priv[1] < 0; }, 20), 9) << "then spreading";
        } else {
            EXPECT_EQ(struck, 20);
            EXPECT_EQ(fa->priv[1], -1) << "spreading";
        }
        EXPECT_LT(until([&] { return fa->status == 0; }, 200), 200);
        TearDown();
        SetUp();
    }
}

// The rings' cells: a counter steps by 2 through the first 24 cells of the
// shared pattern and wraps from 24 back to 8, so after the first pass a ring
// shows cells 8..19 and 12..15 only.
TEST_F(AquaSplash, TheRingsCellCountersWrapFromTwentyFourToEight) {
    const int16_t head[24] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 12, 13, 14, 15};
    for (int i = 0; i < 24; ++i) EXPECT_EQ(effSLonePat[i], head[i]) << i;
    const int16_t tail[8] = {20, 21, 22, 23, -1, -1, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(effSLonePat[68 + i], tail[i]) << i;
    ASSERT_NE(stance(), nullptr);
    std::vector<EFF_WORK*> rings = sprites(fenroEffectInfo[11]);
    ASSERT_FALSE(rings.empty());
    frames(14);  // the first ring has passed its first 24 cells
    for (int f = 0; f < 30; ++f) {
        frame();
        for (EFF_WORK* e : sprites(fenroEffectInfo[11]))
            if (!(e->flags & EFF_HIDDEN) && e->alpha > 0) {
                EXPECT_GE(e->frame, 8) << "never back to the first cells";
                EXPECT_LE(e->frame, 20);
            }
    }
}

}  // namespace
}  // namespace fenro_splash_test
