// Ikarumi's negative drain on the move bench, cued by hand as action 56 cues
// it: only her slot runs it, the particles' size follows the opponent, her
// being hit ends it and the aura and particles take themselves away, and the
// size table refuses a fighter beyond it.
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/ikarumiActions.h"

namespace ikarumi_drain_test {

namespace {

using mbench::MoveBench;

constexpr int kAura = 46;  // her own bank

class Drain : public MoveBench {
protected:
    FA_DATA* drain(int who, int against) {
        start(who, against, 600.0f);
        return launch(0, IKARUMI_NEGATIVE_DRAIN, MV_NEGATIVE_DRAIN, DAM_BLOW6, 0);
    }
};

// Another fighter's slot returns during the guard, nothing shown.
TEST_F(Drain, AnotherFightersSlotReturnsDuringTheGuard) {
    FA_DATA* fa = drain(FT_RAVO, FT_IKARUMI);
    ASSERT_NE(fa, nullptr);
    frames(5);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(spritesWith(drainFx::orlaEffFunc).empty());
}

// Against Brond the particles are 1.5 x 1.28 = 1.92; her being hit ends the
// drain (cue 2, the aura sound stopped) and the aura fades, the particles go.
TEST_F(Drain, ParticlesSizedByTheOpponentAndAHitEndsIt) {
    FA_DATA* fa = drain(FT_IKARUMI, FT_BROND);
    ASSERT_NE(fa, nullptr);
    cues.clear();
    frames(5);
    ASSERT_EQ(pl1data.action, IKARUMI_NEGATIVE_DRAIN) << "standing in the drain";
    EXPECT_EQ(spritesWith(drainFx::orlaEffFunc).size(), 5u) << "the aura at five parts";
    EXPECT_EQ(cueCount(FT_IKARUMI, kAura), 1);
    fa->cue = 1;
    frames(30);
    const auto particles = spritesWith(drainFx::absorbEffFunc);
    ASSERT_FALSE(particles.empty());
    bool fresh = false;
    for (const EFF_WORK* e : particles) fresh = fresh || e->scaleX > 1.92f - 0.03f - 1e-3f;
    EXPECT_TRUE(fresh) << "a particle made this frame is 1.92 less one step";
    pl1data.status |= PL_ST_BEING_HIT;
    cues.clear();
    frames(3);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(int(std::count(cues.begin(), cues.end(), dsCue(plSoundBank(FT_IKARUMI, 0), kAura, true))), 1);
    EXPECT_TRUE(spritesWith(drainFx::absorbEffFunc).empty());
    EXPECT_LT(until([&] { return spritesWith(drainFx::orlaEffFunc).empty(); }, 12), 12) << "the aura fades";
}

TEST(DrainSize, ByFighterAndBeyondTheTable) {
    EXPECT_FLOAT_EQ(negativeParticleScale(FT_BROND), 1.92f);
    EXPECT_FLOAT_EQ(negativeParticleScale(12), 1.1f * 1.28f);
    EXPECT_FLOAT_EQ(negativeParticleScale(13), 1.28f);
    EXPECT_FLOAT_EQ(negativeParticleScale(-1), 1.28f);
}

}  // namespace
}  // namespace ikarumi_drain_test
