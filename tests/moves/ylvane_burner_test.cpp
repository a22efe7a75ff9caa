// Ylvane's atomic burner on the move bench: only the first fan ball to land
// paints and the others stop striking; a strike after her key no longer leaves
// the mother waiting once she has left her actions; the 25 beams, every fourth
// frame, with their flags by index; a hit on her while it gathers cuts to the
// fade; and through her launchers, a guarded fan with no stage two and a
// timely strike that leads to action 54 and the beams.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "effect/Dameff.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "state/actions/ylvaneActions.h"

namespace ylvane_burner_test {
namespace {

using mbench::MoveBench;

constexpr uint16_t kAtomic = YLVANE_ATOMIC_BURNER, kRing = YLVANE_ATOMIC_RING;

class BurnerBench : public MoveBench {
protected:
    // The chains of her fire painted so far (a chain starts at the first part).
    static void collectPaints(std::set<std::pair<const EFF_WORK*, uint32_t>>& paints) {
        for (EFF_WORK* e : spritesWith(putDamageFire))
            if (effWorkF(e, 1) == 0.0f) paints.insert({e, e->serial});
    }
};

class Burner : public BurnerBench {
protected:
    // Her burner launched from a bench body in action 53 and released, the
    // opponent `d` in front of her.
    FA_DATA* released(float d) {
        start(FT_YLVANE, FT_RAVO, d, true, false);
        autoRotateFlag = 0;
        kekkaiWidth = 8000.0f;
        FA_DATA* fa = launch(0, kAtomic, MV_ATOMIC_BURNER, DAM_CARRY2, -380);
        if (!fa) return nullptr;
        frames(6);
        fa->cue = 1;
        return fa;
    }
    // The burner cued into stage two by hand (her body in action 54), the
    // opponent far off.
    FA_DATA* stageTwo() {
        FA_DATA* fa = released(6000.0f);
        if (!fa) return nullptr;
        pl2data.posY = 2500.0f;  // off the beams' line
        frames(14);
        mbench::bodyStands[0] = kRing;
        fa->priv[0] = 1;  // as a ball that struck
        frame();
        fa->cue = 4;
        fa->atkKind = DAM_CARRIED_FLINCH1;
        fa->power = 15;
        frame();
        return fa;
    }
};

// The fan's six balls: the first that lands on him paints and stops every
// ball's circles; the mother waits for stage two, also once she has left her
// actions (her key has passed), until a hit on her.
TEST_F(Burner, OnlyTheFirstBallToLandPaintsAndALateStrikeLeavesTheMotherWaitingUntilAHit) {
    FA_DATA* fa = released(700.0f);
    ASSERT_NE(fa, nullptr);
    std::set<std::pair<const EFF_WORK*, uint32_t>> paints;
    int balls = 0, armedAfter = 0;
    for (int i = 0; i < 40; ++i) {
        const bool landed = fa->priv[0] != 0;
        frame();
        balls = std::max(balls, countSlots(MV_ATOMIC_BURNER2));
        for (int k = 0; FA_DATA* c = slotOf(MV_ATOMIC_BURNER2, 0, k); ++k)
            if (landed && c->attackId >= 0) ++armedAfter;
        collectPaints(paints);
    }
    EXPECT_EQ(balls, 6);
    EXPECT_EQ(armedAfter, 0) << "the others stop striking";
    EXPECT_EQ(paints.size(), 1u);
    EXPECT_EQ(fa->priv[0], 1);
    EXPECT_EQ(fa->priv[3], 3) << "waiting for stage two";
    frames(60);
    ASSERT_NE(fa->status, 0u) << "waits while she stays in her action";
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(60);
    ASSERT_NE(fa->status, 0u) << "and while she is out of it";
    EXPECT_EQ(fa->priv[3], 3);
    pl1data.status |= PL_ST_BEING_HIT;
    EXPECT_LT(until([&] { return fa->status == 0; }, 5), 5);
    pl1data.status &= ~PL_ST_BEING_HIT;
}

// Stage two: the gathering moves on to the beams after 90 frames; a beam every
// fourth frame, 25 in all, with the flags of their index (1 paints, 2 a ring
// of flames, 4 damage kind 16); then the fade and the linger.
TEST_F(Burner, TwentyFiveBeamsFourFramesApartWithTheirFlagsByIndex) {
    FA_DATA* fa = stageTwo();
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->priv[3], 4) << "gathering";
    EXPECT_LT(until([&] { return fa->priv[3] == 5; }, 100), 100);
    std::vector<FA_REF> known;
    std::vector<std::pair<int, FA_DATA*>> beams;
    std::vector<int32_t> flags;
    std::vector<uint16_t> kinds;
    for (int i = 0; i < 120 && fa->priv[3] == 5; ++i) {
        for (int k = 0; FA_DATA* c = slotOf(MV_ATOMIC_BURNER2, 0, k); ++k) {
            if (std::any_of(known.begin(), known.end(), [&](const FA_REF& r) { return r.get() == c; })) continue;
            known.emplace_back(c);
            beams.emplace_back(i, c);
            flags.push_back(c->priv[3]);
        }
        frame();
        // A beam takes its damage kind as it first runs.
        while (kinds.size() < known.size()) kinds.push_back(known[kinds.size()].get() ? known[kinds.size()]->atkKind : 0);
    }
    ASSERT_EQ(beams.size(), 25u);
    for (size_t k = 1; k < beams.size(); ++k) EXPECT_EQ(beams[k].first - beams[k - 1].first, 4) << k;
    struct Row {
        int index;
        int32_t flags;
    };
    const Row table[] = {{0, 3}, {1, 2}, {2, 0}, {5, 0}, {6, 1}, {7, 0}, {12, 1}, {18, 1}, {23, 0}, {24, 7}};
    for (const Row& r : table) EXPECT_EQ(flags[size_t(r.index)], r.flags) << r.index;
    for (size_t k = 0; k < kinds.size(); ++k)
        EXPECT_EQ(kinds[k], k == 24 ? 16 : DAM_CARRIED_FLINCH1) << k;
    EXPECT_LT(until([&] { return fa->status == 0; }, 120), 120) << "the fade and the linger";
    EXPECT_EQ(countSlots(MV_ATOMIC_BURNER2), 0) << "the beams fly to the bounds";
}

// A hit on her while it gathers: straight to the fade, no beam.
TEST_F(Burner, AHitOnHerWhileItGathersCutsToTheFade) {
    FA_DATA* fa = stageTwo();
    ASSERT_NE(fa, nullptr);
    frames(20);
    pl1data.status |= PL_ST_BEING_HIT;
    frames(2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fa->priv[3], 6);
    int beams = 0;
    for (int i = 0; i < 120 && fa->status; ++i) {
        frame();
        for (int k = 0; FA_DATA* c = slotOf(MV_ATOMIC_BURNER2, 0, k); ++k) beams += c->priv[2] == 1;
    }
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(beams, 0);
}

// ---- through her launchers ---------------------------------------------------------------

class BurnerLaunched : public BurnerBench {
protected:
    void cast(float d) {
        start(FT_YLVANE, FT_RAVO, d, false, false);
        kekkaiWidth = 8000.0f;
        pl1data.gauge = pl1data.gaugeCap = 1000;
        pl1data.padOld = 0;
        pl1data.padLevel = PAD_STRONG;
        pl1data.originAction = ACT_ATTACK_S;
        pl1data.request = kAtomic;
        frame();
        pl1data.request = ACT_NEUTRAL;
        pl1data.padOld = PAD_STRONG;
        pl1data.padLevel = 0;
    }
};

// Guarded, the fan stops and no stage two follows: the mother ends when every
// ball has burst. Struck in time, she goes on to action 54 and the 25 beams
// strike him, five of them painting.
TEST_F(BurnerLaunched, AGuardedFanGivesNoStageTwoATimelyStrikeTheBeams) {
    for (const bool guard : {true, false}) {
        SCOPED_TRACE(guard);
        cast(1000.0f);
        FA_DATA* fa = slotOf(MV_ATOMIC_BURNER);
        ASSERT_NE(fa, nullptr);
        const FA_REF mother(fa);
        bool ring = false;
        int beams = 0;
        std::set<std::pair<const EFF_WORK*, uint32_t>> paints;
        for (int i = 0; i < 400 && mother.get(); ++i) {
            if (guard) {
                pl2data.padOld = pl2data.padLevel;
                pl2data.padLevel = PAD_GUARD;
                pl2data.request = ACT_GUARD;
            }
            frame();
            if (pl1data.action == kRing) {
                ring = true;
                pl1data.request = ACT_NEUTRAL;  // no command follows (the bench keeps the last request)
            }
            if (fa->priv[3] >= 5) beams = std::max(beams, countSlots(MV_ATOMIC_BURNER2));
            collectPaints(paints);
        }
        EXPECT_FALSE(mother.get()) << "ended";
        EXPECT_EQ(ring, !guard);
        if (guard) {
            EXPECT_TRUE(paints.empty());
        } else {
            EXPECT_GT(beams, 0);
            EXPECT_GE(paints.size(), 2u) << "the ball, then the beams";
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace ylvane_burner_test
