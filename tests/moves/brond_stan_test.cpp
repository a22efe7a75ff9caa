// Brond's electric field on the move bench, cued by hand as his action cues it:
// the core at his hand, the field on cue 1 striking a fighter and a shot in
// one frame, then the fighter again every 15 counted frames; a guarded hit
// pausing it without paint; the second slot special-class and freed on every
// end; the core given up when he is taken out of his action.
#include <cmath>
#include <vector>

#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "state/actions/brondActions.h"

namespace brond_stan_test {
namespace {

using mbench::MoveBench;

class BrondStan : public MoveBench {
protected:
    FA_DATA* field() { return launch(0, BROND_STAN_CHOREDER, MV_STAN_CHOREDER, DAM_BLOW4, 160); }
    // The slots of his other than the field's own that run the field's row.
    static FA_DATA* secondSlot(const FA_DATA* field) {
        for (int n = 0; FA_DATA* s = slotOf(MV_STAN_CHOREDER, 0, n); ++n)
            if (s != field) return s;
        return nullptr;
    }
    // The paint's sparks: his row 5 farther from him than his own crackle reaches.
    static int paint() {
        int n = 0;
        for (EFF_WORK* e : sprites(brondEffectInfo[5]))
            if (std::hypot(e->pos[0] - pl1data.posX, e->pos[1] - pl1data.posY) > 450.0f) ++n;
        return n;
    }
};

TEST_F(BrondStan, TheFieldStrikesAFighterAndAShotInOneFrameThenTheFighterEvery15Frames) {
    start(FT_BROND, FT_RAVO, 500.0f);
    FA_DATA* fa = field();
    ASSERT_NE(fa, nullptr);
    watched = fa;
    frames(8);
    EXPECT_EQ(seen.attacks, 0) << "winding up";
    EXPECT_FALSE(spritesWith(brondFx::stanChorederFunc).empty()) << "the core";
    startDecoy(1, FA_CLS_SHOT, pl1data.posX - 350.0f, pl1data.posY + 150.0f);
    fa->cue = 1;
    frame();
    EXPECT_EQ(fa->threat, FA_THREAT_OBJECT);
    ASSERT_EQ(seen.attacks, 1) << "the field from its first frame";
    EXPECT_EQ(seen.attackCircles, 3);
    EXPECT_EQ(seen.attackR, 350.0f);
    FA_DATA* second = secondSlot(fa);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->cls, FA_CLS_SPECIAL) << "what it strikes never takes it for a fighter";
    EXPECT_TRUE(pl2data.status & PL_ST_HIT) << "Ravo struck";
    EXPECT_TRUE(mbench::decoy->status & FA_ST_HIT) << "and the shot, in the same frame";
    stopDecoy();
    // Ravo kept in the field: struck again every 15 counted frames.
    std::vector<int> at;
    for (int n = 1; n <= 50; ++n) {
        pl2data.posX = pl1data.posX - 500.0f;
        pl2data.posY = pl1data.posY;
        frame();
        if (seen.attacks) at.push_back(n);
    }
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[0], 15);
    EXPECT_EQ(at[1], 30);
    EXPECT_EQ(at[2], 45);
    fa->cue = 2;
    EXPECT_LT(until([&] { return fa->status == 0; }, 40), 40) << "the core shrinks away";
    EXPECT_EQ(secondSlot(fa), nullptr) << "the second slot freed";
    EXPECT_TRUE(spritesWith(brondFx::stanChorederFunc).empty());
}

TEST_F(BrondStan, AGuardedHitPausesTheFieldWithoutPaint) {
    start(FT_BROND, FT_RAVO, 500.0f);
    pl2data.padLevel = PAD_GUARD;
    pl2data.request = ACT_GUARD;
    FA_DATA* fa = field();
    ASSERT_NE(fa, nullptr);
    watched = fa;
    frames(8);
    fa->cue = 1;
    frame();
    ASSERT_EQ(seen.attacks, 1);
    frame();
    EXPECT_FALSE(pl2data.status & PL_ST_BEING_HIT) << "guarded";
    EXPECT_EQ(seen.attacks, 0) << "paused";
    frames(5);
    EXPECT_EQ(paint(), 0);
    pl2data.padLevel = 0;
}

// Out of his action, the core waits on at his hand (before cue 1) and the open
// field stays open; a hit on him closes it, and the second slot goes with it.
TEST_F(BrondStan, OnlyAHitOrCueTwoClosesItAndTheSecondSlotGoesWithTheField) {
    start(FT_BROND, FT_RAVO, 6000.0f);
    FA_DATA* fa = field();
    ASSERT_NE(fa, nullptr);
    frames(8);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(30);
    ASSERT_NE(fa->status, 0u) << "the core waits for cue 1";
    fa->cue = 1;
    frames(3);
    ASSERT_NE(secondSlot(fa), nullptr);
    frames(30);
    ASSERT_NE(secondSlot(fa), nullptr) << "the field stays open out of his action";
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(secondSlot(fa), nullptr);
    EXPECT_LT(until([&] { return fa->status == 0; }, 40), 40);
}

}  // namespace
}  // namespace brond_stan_test
