// Ylvane's flame chaser on the move bench: a hit in the cast ends it and
// clears the flag; in the aura a dash leaves a standing flame every six frames
// (none for a shorter dash, never more than eight at once), the first flame to
// appear after a dash has ended sounds 45 once; a hit on her removes the
// flames not yet shown; a flame strikes him once; the flag holds until the
// last flame is gone, her model's flash ended with the move.
#include <algorithm>
#include <vector>

#include "effect/Dameff.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/ylvaneActions.h"

namespace ylvane_chaser_test {
namespace {

using mbench::MoveBench;

constexpr uint16_t kChaser = YLVANE_FLAME_CHASER;

class Chaser : public MoveBench {
protected:
    // Her chaser launched from a bench body in action 55, the opponent far off.
    FA_DATA* cast() {
        start(FT_YLVANE, FT_RAVO, 6000.0f, true, false);
        autoRotateFlag = 0;
        kekkaiWidth = 8000.0f;
        return launch(0, kChaser, MV_FLAME_CHASER, DAM_BLOW4, 160);
    }
    // Loosed at once (her motion played out): the aura with her timer set.
    FA_DATA* aura() {
        FA_DATA* fa = cast();
        if (!fa) return nullptr;
        fa->cue = 1;
        pl1data.effectTimer = 420;
        mbench::bodyStands[0] = ACT_NEUTRAL;
        frames(2);
        return fa;
    }
    // A dash of n frames, then standing.
    void dash(int n) {
        mbench::bodyStands[0] = ACT_DASH;
        frames(n);
        mbench::bodyStands[0] = ACT_NEUTRAL;
    }
    // Her standing flames (row 0 sprites of her stack: the aura makes no other).
    static int flames() { return int(sprites(ylvaneEffectInfo[0]).size()); }
};

TEST_F(Chaser, AHitInTheCastEndsItAndClearsTheFlag) {
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    frames(10);
    EXPECT_EQ(flameChaserWork[0].flameChaserFlag, 1);
    pl1data.status |= PL_ST_BEING_HIT;
    EXPECT_LT(until([&] { return fa->status == 0; }, 5), 5);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(flameChaserWork[0].flameChaserFlag, 0);
}

// The rising and spreading flames of the cast: four, then eight at counter 40.
TEST_F(Chaser, TheCastRaisesFourFlamesThenSpreadsEight) {
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    int most = 0;
    for (int i = 0; i < 38; ++i) {
        frame();
        most = std::max(most, int(spritesWith(upFade).size()));
    }
    EXPECT_EQ(most, 4);
    frames(4);
    EXPECT_EQ(spritesWith(spreadFlame).size(), 8u);
}

// A dash of five frames leaves none; of six, one; a long one a flame every six
// frames, never more than eight at once.
TEST_F(Chaser, ADashLeavesAFlameEverySixFramesAndNeverMoreThanEight) {
    struct Case {
        int frames;
        int most;
    };
    for (const Case c : {Case{5, 0}, Case{6, 1}, Case{30, 5}, Case{90, 8}}) {
        SCOPED_TRACE(c.frames);
        ASSERT_NE(aura(), nullptr);
        int most = 0;
        mbench::bodyStands[0] = ACT_DASH;
        for (int i = 0; i < c.frames; ++i) {
            frame();
            most = std::max(most, flames());
        }
        mbench::bodyStands[0] = ACT_NEUTRAL;
        EXPECT_EQ(most, c.most);
        TearDown();
        SetUp();
    }
}

// Sound 45 once per dash end, for the first flame that appears after it; a hit
// on her removes the flames not yet shown.
TEST_F(Chaser, Sound45OncePerDashEndAndAHitRemovesTheUnshownFlames) {
    ASSERT_NE(aura(), nullptr);
    cues.clear();
    dash(12);
    frames(30);
    EXPECT_EQ(flames(), 2);
    EXPECT_EQ(cueCount(FT_YLVANE, 45), 1);
    frames(30);
    dash(12);
    frames(30);
    EXPECT_EQ(cueCount(FT_YLVANE, 45), 2);
    frames(40);
    dash(18);
    ASSERT_EQ(flames(), 3);
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(flames(), 0) << "none was shown yet";
}

// A flame placed in his way strikes him once, painting her fire; when her
// timer has run out the spirals end but the flag holds until the last flame
// is gone, and her model's flash ends with the move.
TEST_F(Chaser, AFlameStrikesOnceAndTheFlagHoldsUntilTheLastFlameIsGone) {
    FA_DATA* fa = aura();
    ASSERT_NE(fa, nullptr);
    ASSERT_NE(pl1data.motion->lightList, nullptr) << "her model flashes";
    dash(6);
    const FA_DATA& r = flameChaserFA[0][0];
    pl2data.posX = r.posX;
    pl2data.posY = r.posY + 50.0f;
    pl1data.effectTimer = 0;
    int hits = 0;
    bool painted = false;
    for (int i = 0; i < 80 && fa->status; ++i) {
        const int16_t vital = pl2data.vital;
        frame();
        if (pl2data.vital < vital) ++hits;
        painted = painted || !spritesWith(putDamageFire).empty();
        if (fa->status) {
            EXPECT_EQ(flameChaserWork[0].flameChaserFlag, 1);
        }
    }
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(painted);
    EXPECT_EQ(flameChaserWork[0].flameChaserFlag, 0);
    frames(2);
    EXPECT_EQ(pl1data.motion->lightList, nullptr);
}

}  // namespace
}  // namespace ylvane_chaser_test
