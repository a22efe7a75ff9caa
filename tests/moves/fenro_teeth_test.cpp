// Fenro's liquid teeth on the move bench, cued by hand as his action cues them
// (and once through his own main loop for the bite his action asks for): the
// flying water that meets no body, the jaws of a bite (the first to strike
// paints, the rest pass), weak and strong bites, a bite asked for too late,
// and the droplets a full bite throws.
#include <cmath>

#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/fenroActions.h"

namespace fenro_teeth_test {
namespace {

using mbench::MoveBench;

constexpr uint32_t kShotsOnly = 0xa8028;  // player 1's special masks without the body

class LiquidTeeth : public MoveBench {
protected:
    // The water flung along -x by Fenro (player 1, `d` from Ravo).
    FA_DATA* flung(float d) {
        start(FT_FENRO, FT_RAVO, d);
        pl1data.rotY = 0;
        fa = launch(0, FENRO_LIQUID_TEETH, MV_LIQUID_TEETH_PARENT, DAM_BLOW4, 180);
        if (!fa) return nullptr;
        fa->attackMask = kShotsOnly;  // as his action launches it
        watched = fa;
        frames(4);
        fa->cue = TEETH_CUE_GATHER;
        frames(6);
        fa->cue = TEETH_CUE_FLING;
        frame();
        return fa->status ? fa : nullptr;
    }
    void bite(int orientation) {
        fa->power = 220;
        fa->priv[3] = orientation;
        fa->cue = TEETH_CUE_BITE;
    }
    // The jaws alive now.
    static std::vector<FA_DATA*> jaws() {
        std::vector<FA_DATA*> out;
        for (FA_DATA& s : fa1data)
            if (s.status && s.move == MV_LIQUID_TEETH_CHILD) out.push_back(&s);
        return out;
    }
    FA_DATA* fa = nullptr;
};

// The water's own circle has no body bit: it flies through the opponent.
TEST_F(LiquidTeeth, TheFlyingWaterHitsNoBody) {
    ASSERT_NE(flung(1200.0f), nullptr);
    EXPECT_EQ(fa->threat, 1);
    EXPECT_FLOAT_EQ(seen.attackR, 100.0f);
    const int16_t vital = pl2data.vital;
    const int n = until([&] { return fa->posX < pl2data.posX - 300.0f; }, 60);
    ASSERT_LT(n, 60) << "past him";
    EXPECT_NE(fa->status, 0u) << "still flying";
    EXPECT_EQ(fa->priv[0], TEETH_RUNNING);
    EXPECT_EQ(pl2data.vital, vital);
}

// A bite beside the opponent: six pairs of jaws, four frames apart; the first
// jaw to reach him strikes, the later ones lose the body bit and pass.
TEST_F(LiquidTeeth, TheFirstJawStrikesAndTheRestPassThrough) {
    ASSERT_NE(flung(1400.0f), nullptr);
    until([&] { return fa->posX < pl2data.posX + 400.0f; }, 60);
    const int16_t vital = pl2data.vital;
    bite(TEETH_ALONG);  // along the path: one jaw of each pair flies on at him
    int started = 0, hits = 0;
    std::vector<FA_REF> known;
    for (int f = 0; f < 40 && fa->priv[0] == TEETH_RUNNING; ++f) {
        frame();
        for (FA_DATA* j : jaws()) {
            bool fresh = true;
            for (const FA_REF& k : known) fresh = fresh && k.get() != j;
            if (fresh) {
                known.emplace_back(j);
                ++started;
            }
        }
        hits += (pl2data.status & PL_ST_HIT) ? 1 : 0;
    }
    EXPECT_EQ(started, 12) << "six pairs";
    EXPECT_EQ(fa->priv[2], 1) << "a jaw struck";
    EXPECT_EQ(hits, 1) << "only the first";
    EXPECT_LT(pl2data.vital, vital);
}

// Weak jaws fly along the line of travel, strong ones across it; both throw
// six pairs, and nothing else differs.
TEST_F(LiquidTeeth, WeakAndStrongBitesDifferOnlyInTheJawsAngle) {
    for (const int orientation : {TEETH_ALONG, TEETH_ACROSS}) {
        SCOPED_TRACE(orientation);
        ASSERT_NE(flung(6000.0f), nullptr);
        frames(3);
        bite(orientation);
        frame();
        const std::vector<FA_DATA*> pair = jaws();
        ASSERT_EQ(pair.size(), 2u);
        for (FA_DATA* j : pair) {
            EXPECT_NEAR(std::hypot(j->velX, j->velY), 80.0f, 0.01f);
            if (orientation == TEETH_ALONG)
                EXPECT_NEAR(std::fabs(j->velX), 80.0f, 0.01f) << "along the path";
            else
                EXPECT_NEAR(std::fabs(j->velY), 80.0f, 0.01f) << "across it";
        }
        EXPECT_NEAR(pair[0]->velX, -pair[1]->velX, 0.01f);
        EXPECT_NEAR(pair[0]->velY, -pair[1]->velY, 0.01f);
        EXPECT_EQ(fa->threat, 2) << "biting";
        TearDown();
        SetUp();
    }
}

// 20 droplets after a full bite (even one along an axis); none when the flight
// ends without one; the report for his hold pose at counted frame 60.
TEST_F(LiquidTeeth, ADropletBurstFollowsOnlyAFullBite) {
    for (const bool bitten : {true, false}) {
        SCOPED_TRACE(bitten);
        ASSERT_NE(flung(6000.0f), nullptr);
        if (bitten) bite(0);
        size_t before = 0;
        const int n = until(
            [&] {
                if (fa->priv[0] == 0) before = spritesWith(teethFx::columnEffFunc).size();
                return fa->priv[0] != 0;
            },
            120);
        ASSERT_LT(n, 120);
        const size_t after = spritesWith(teethFx::columnEffFunc).size();
        EXPECT_EQ(after - before, bitten ? 20u : 0u);
        EXPECT_LT(until([&] { return fa->priv[0] == 2 || fa->status == 0; }, 80), 80);
        EXPECT_EQ(fa->priv[0], 2) << "reported";
        TearDown();
        SetUp();
    }
}

// Through his own main loop: once the flight has ended, his bite is no longer
// asked for, and his hold pose ends when the move reports its end.
TEST_F(LiquidTeeth, ABiteAskedForAfterTheFlightHasEndedIsIgnored) {
    start(FT_FENRO, FT_RAVO, 9000.0f, false, true);
    pl1data.gaugeCap = pl1data.gauge = 1000;
    pl1data.request = FENRO_LIQUID_TEETH;
    frame();
    pl1data.request = ACT_NEUTRAL;
    fa = slotOf(MV_LIQUID_TEETH_PARENT);
    ASSERT_NE(fa, nullptr);
    ASSERT_LT(until([&] { return fa->priv[0] != 0; }, 200), 200) << "the flight ends by time";
    EXPECT_EQ(pl1data.action, FENRO_LIQUID_TEETH) << "his hold pose";
    pl1data.request = ACT_ATTACK_W;
    frame();
    pl1data.request = ACT_NEUTRAL;
    EXPECT_NE(pl1data.action, FENRO_TEETH_BITE);
    EXPECT_NE(fa->cue, 3);
    EXPECT_TRUE(jaws().empty());
    EXPECT_LT(until([] { return pl1data.action != FENRO_LIQUID_TEETH; }, 80), 80) << "the hold ends";
}

}  // namespace
}  // namespace fenro_teeth_test
