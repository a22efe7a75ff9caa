// Nessa's noise beam on the move bench: without a counter her stance's cue 2
// dissolves the field and nothing attacks, and so does her leaving the stance;
// a countered power P is carried by the beam (which hurts nothing in flight)
// and dealt as ATK 16 with power P at radius 200 once the caught opponent has
// been held 75 frames; a release before the field has built up gives a
// smaller beam.
#include <vector>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/nessa/nessaMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/nessaActions.h"

namespace nessa_noise_test {
namespace {

using mbench::MoveBench;

class Noise : public MoveBench {
protected:
    // Her field raised in her stance (power: what her counter stored); the
    // opponent in his own main loop (so that he reels when struck) or a body.
    FA_DATA* raise(int16_t power, int after = 5, bool reels = false) {
        start(FT_NESSA, FT_RAVO, 2400.0f, true, !reels);
        autoRotateFlag = 0;
        FA_DATA* fa = launch(0, NESSA_TYRANT_NOISE, MV_TYRANT_NOISE, DAM_NOISE, 0);
        if (!fa) return nullptr;
        fa->power = power;
        watched = fa;
        frames(after);
        return fa;
    }
};

// No counter: the stance's cue 2 dissolves the field, which never attacks,
// and the beam's second private word drops to 0 once the field has faded.
TEST_F(Noise, WithoutACounterTheFieldDissolvesAndNothingAttacks) {
    FA_DATA* fa = raise(0);
    ASSERT_NE(fa, nullptr);
    const FA_REF ref(fa);
    EXPECT_EQ(fa->priv[1], NOISE_LIVE);
    EXPECT_FALSE(sprites(nessaEffectInfo[7]).empty()) << "the field sparkles";
    int attacks = 0;
    for (int i = 0; i < 10; ++i) {
        frame();
        attacks += seen.attacks;
    }
    fa->cue = NOISE_CUE_DISSOLVE;
    const int took = until([&] {
        attacks += seen.attacks;
        return ref.get() == nullptr;
    }, 60);
    EXPECT_LT(took, 60);
    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(pl2data.vital, 1000);
}

// Out of her stance (and its counter) some other way than by its cue, the
// field at her stays until a hit on her dissolves it.
TEST_F(Noise, OutOfTheStanceTheFieldStaysUntilAHit) {
    FA_DATA* fa = raise(0);
    ASSERT_NE(fa, nullptr);
    const FA_REF ref(fa);
    mbench::bodyStands[0] = NESSA_NOISE_COUNTER;
    frames(3);
    EXPECT_EQ(fa->priv[1], NOISE_LIVE) << "the counter keeps it";
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(30);
    EXPECT_EQ(fa->priv[1], NOISE_LIVE) << "out of both, it stays";
    pl1data.status |= PL_ST_BEING_HIT;
    frames(2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_LT(until([&] { return ref.get() == nullptr; }, 40), 40);
}

// A countered power of 150: the beam flies to the opponent, catches and holds
// him (no damage), and 75 frames on strikes him with ATK 16 and power 150 at
// radius 200.
TEST_F(Noise, TheCounteredPowerIsDealtAfterTheHold) {
    FA_DATA* fa = raise(-150, 12, true);
    ASSERT_NE(fa, nullptr);
    const int16_t vital = pl2data.vital;
    fa->cue = NOISE_CUE_BEAM;
    int flew = 0;
    while (flew < 40 && !(pl2data.status & PL_ST_BEING_HIT)) {
        frame();
        ++flew;
    }
    ASSERT_LT(flew, 40) << "the beam reaches him";
    EXPECT_EQ(pl2data.vital, vital) << "the flight hurts nothing";
    bool struck = false;
    for (int i = 0; i < 90 && !struck; ++i) {
        frame();
        if (seen.attacks && seen.attackR == 200.0f) {
            struck = true;
            EXPECT_EQ(fa->atkKind, DAM_BLOW6);
            EXPECT_EQ(fa->power, 150);
            EXPECT_FLOAT_EQ(seen.attackX, pl2data.posX);
            EXPECT_GE(i, 70);
        }
    }
    EXPECT_TRUE(struck);
    frames(3);
    EXPECT_LT(pl2data.vital, vital);
}

// Released before the field has built up (its first ten frames), the beam is
// smaller.
TEST_F(Noise, AnEarlyReleaseGivesASmallerBeam) {
    float radius[2] = {0.0f, 0.0f};
    for (int late = 0; late < 2; ++late) {
        SCOPED_TRACE(late);
        FA_DATA* fa = raise(-100, late ? 14 : 5);
        ASSERT_NE(fa, nullptr);
        fa->cue = NOISE_CUE_BEAM;
        frames(2);
        radius[late] = seen.attackR;
        TearDown();
        SetUp();
    }
    EXPECT_GT(radius[0], 0.0f);
    EXPECT_LT(radius[0], radius[1]);
}

}  // namespace
}  // namespace nessa_noise_test
