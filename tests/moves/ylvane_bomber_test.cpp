// Ylvane's bomber on the move bench: the head steered by the lever table, the
// explosions of a full flight (seven, four frames apart, in the order dropped,
// never at the spot where the head left her hand), a hit on her stopping the
// points not yet exploded, the parent given up when she leaves the bomber's
// actions before the signal, an explosion that ends at its first contact with a
// fighter; and the whole move through her launcher and follow-up.
#include <algorithm>
#include <cmath>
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

namespace ylvane_bomber_test {
namespace {

using mbench::MoveBench;

class Bomber : public MoveBench {
protected:
    // Her bomber launched from a bench body in action 56, past its start-up,
    // the opponent far off its line.
    FA_DATA* inHand() {
        start(FT_YLVANE, FT_RAVO, 2400.0f);
        autoRotateFlag = 0;
        kekkaiWidth = 20000.0f;
        pl2data.posX = -2000.0f;
        pl2data.posY = 6000.0f;
        FA_DATA* fa = launch(0, YLVANE_BOMBER, MV_BOMBER_PARENT, DAM_BLOW4, 160);
        if (fa) frames(5);
        return fa;
    }
    // The slots of row 132 started since `known` (their positions, in order).
    struct Boom {
        int frame;
        float x, y;
    };
    void collect(std::vector<FA_REF>& known, std::vector<Boom>& out, int frameNo) {
        for (int k = 0; FA_DATA* c = slotOf(MV_BOMBER_CHILD, 0, k); ++k) {
            bool seenBefore = false;
            for (const FA_REF& r : known) seenBefore = seenBefore || r.get() == c;
            if (seenBefore) continue;
            known.emplace_back(c);
            out.push_back({frameNo, c->posX, c->posY});
        }
    }
};

// The head turns toward the lever's direction by at most 128 a frame; no
// lever, or a lever pointing no single way, keeps it straight. One flight,
// the lever moved round the table (the head keeps steering while it waits).
TEST_F(Bomber, TheLeverSteersTheHeadByTheTable) {
    struct Case {
        uint16_t lever;
        int wanted;  // -1: keeps its direction
    };
    const Case cases[] = {
        {PAD_RIGHT, 0},     {PAD_UP | PAD_RIGHT, 512},  {PAD_UP, 1024},   {PAD_UP | PAD_LEFT, 1536},
        {PAD_LEFT, 2048},   {PAD_DOWN | PAD_LEFT, 2560}, {PAD_DOWN, 3072}, {PAD_DOWN | PAD_RIGHT, 3584},
        {0, -1},            {PAD_LEFT | PAD_RIGHT, -1},  {PAD_UP | PAD_RIGHT, 512},
        {PAD_DOWN | PAD_LEFT, 2560},  // the opposite way: half a turn in 16 frames
    };
    FA_DATA* fa = inHand();
    ASSERT_NE(fa, nullptr);
    fa->cue = BOMBER_CUE_FLY;
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lever);
        pl1data.padLevel = c.lever;
        const uint16_t before = fa->rotY;
        int last = fa->rotY, maxTurn = 0;
        for (int i = 0; i < 17; ++i) {
            frame();
            const int d = std::abs(((fa->rotY - last + 2048) & 0xfff) - 2048);
            maxTurn = std::max(maxTurn, d);
            last = fa->rotY;
        }
        EXPECT_LE(maxTurn, 128);
        EXPECT_EQ(fa->rotY, c.wanted < 0 ? before : c.wanted);
    }
    pl1data.padLevel = 0;
    ASSERT_NE(fa->status, 0u) << "still waiting for its signal";
}

// Sixteen frames of flight drop eight points; the first, where the head left
// her hand, is not kept; on the signal the seven others explode four frames
// apart in the order dropped, the first with sound 49.
TEST_F(Bomber, AFullFlightLeavesSevenExplosionsFourFramesApartInTheOrderDropped) {
    FA_DATA* fa = inHand();
    ASSERT_NE(fa, nullptr);
    fa->cue = BOMBER_CUE_FLY;
    std::vector<std::pair<float, float>> path;  // the head after each flight frame
    for (int i = 0; i < 16; ++i) {
        frame();
        path.emplace_back(fa->posX, fa->posY);
    }
    EXPECT_NEAR(std::hypot(path[15].first - path[0].first, path[15].second - path[0].second), 3000.0f, 1.0f);
    EXPECT_FALSE(sprites(ylvaneEffectInfo[7]).empty()) << "the dropped flames";
    frames(3);
    EXPECT_EQ(countSlots(MV_BOMBER_CHILD), 0) << "nothing explodes before the signal";
    cues.clear();
    fa->priv[0] = fa->priv[1] = BOMBER_SIGNAL;
    std::vector<FA_REF> known;
    std::vector<Boom> booms;
    const FA_REF parent(fa);
    for (int i = 0; i < 60 && parent.get(); ++i) {
        frame();
        collect(known, booms, i);
    }
    EXPECT_FALSE(parent.get()) << "the parent ends once no point is left";
    ASSERT_EQ(booms.size(), 7u);
    for (size_t k = 0; k < booms.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(booms[k].x, path[2 * (k + 1)].first, 0.01f);
        EXPECT_NEAR(booms[k].y, path[2 * (k + 1)].second, 0.01f);
        if (k) {
            EXPECT_EQ(booms[k].frame - booms[k - 1].frame, 4);
        }
        EXPECT_GT(std::hypot(booms[k].x - path[0].first, booms[k].y - path[0].second), 300.0f)
            << "never where the head left her hand";
    }
    EXPECT_EQ(cueCount(FT_YLVANE, 49), 1);
    EXPECT_LT(until([] { return countSlots(MV_BOMBER_CHILD) == 0; }, 60), 60) << "the explosions end by themselves";
}

// An explosion grows with its flash from 60 to 210 and strikes toward the
// opponent; at its first contact with a fighter it ends, painting her fire.
TEST_F(Bomber, AnExplosionGrowsWithItsFlashAndEndsAtItsFirstContact) {
    for (const bool onHim : {false, true}) {
        SCOPED_TRACE(onHim);
        start(FT_YLVANE, FT_RAVO, 2400.0f);
        FA_DATA* fa = launch(0, YLVANE_BOMBER_DROP, MV_BOMBER_CHILD, DAM_BLOW4, 160);
        ASSERT_NE(fa, nullptr);
        fa->posX = onHim ? pl2data.posX + 100.0f : 0.0f;
        fa->posY = onHim ? pl2data.posY : 3000.0f;
        watched = fa;
        std::vector<float> r;
        for (int i = 0; i < 40 && fa->status; ++i) {
            frame();
            if (seen.attacks) r.push_back(seen.attackR);
        }
        watched = nullptr;
        EXPECT_EQ(fa->status, 0u);
        ASSERT_FALSE(r.empty());
        EXPECT_NEAR(r.front(), 60.0f, 0.01f);
        if (onHim) {
            EXPECT_EQ(r.size(), 1u) << "ends at its first contact";
            EXPECT_FALSE(spritesWith(putDamageFire).empty()) << "her fire on him";
        } else {
            EXPECT_NEAR(r.back(), 210.0f, 0.01f);
            EXPECT_EQ(r.size(), 24u) << "eight sizes of three ticks";
        }
        TearDown();
        SetUp();
    }
}

// A hit on her ends the parent: points not yet exploded never explode, those
// started go on.
TEST_F(Bomber, AHitOnHerStopsThePointsNotYetExploded) {
    FA_DATA* fa = inHand();
    ASSERT_NE(fa, nullptr);
    fa->cue = BOMBER_CUE_FLY;
    frames(18);
    fa->priv[0] = fa->priv[1] = BOMBER_SIGNAL;
    std::vector<FA_REF> known;
    std::vector<Boom> booms;
    const FA_REF parent(fa);
    for (int i = 0; i < 12 && booms.size() < 2; ++i) {
        frame();
        collect(known, booms, i);
    }
    ASSERT_EQ(booms.size(), 2u);
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    collect(known, booms, 6);
    pl1data.status &= ~PL_ST_BEING_HIT;
    for (int i = 7; i < 40; ++i) {
        frame();
        collect(known, booms, i);
    }
    EXPECT_FALSE(parent.get());
    EXPECT_LE(booms.size(), 3u);
}

// She leaves the bomber's actions before the signal without being hit: the
// parent stays (at her hand with its line, or waiting for the signal) until a
// hit on her ends it with cue 2.
TEST_F(Bomber, OutOfHerActionsBeforeTheSignalTheParentWaitsUntilAHit) {
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released);
        FA_DATA* fa = inHand();
        ASSERT_NE(fa, nullptr);
        if (released) {
            fa->cue = BOMBER_CUE_FLY;
            frames(20);
        }
        frames(10);
        ASSERT_NE(fa->status, 0u) << "waits while she stays";
        mbench::bodyStands[0] = ACT_NEUTRAL;
        frames(30);
        ASSERT_NE(fa->status, 0u) << "waits on out of her actions";
        EXPECT_NE(fa->cue, BOMBER_CUE_ENDED);
        pl1data.status |= PL_ST_BEING_HIT;
        frame();
        frame();
        pl1data.status &= ~PL_ST_BEING_HIT;
        EXPECT_EQ(fa->cue, BOMBER_CUE_ENDED);
        EXPECT_LT(until([&] { return fa->status == 0; }, 5), 5);
        EXPECT_EQ(countSlots(MV_BOMBER_CHILD), 0);
        TearDown();
        SetUp();
    }
}

// Through her launcher (the cry, the release at its key, the follow-up's
// signal at its key flagged 0x40): seven explosions, sound 48 once.
TEST_F(Bomber, HerLauncherAndFollowUpFlyTheHeadAndExplodeSevenPoints) {
    start(FT_YLVANE, FT_RAVO, 2400.0f, false, false);
    autoRotateFlag = 0;
    kekkaiWidth = 20000.0f;
    pl2data.posX = -2000.0f;
    pl2data.posY = 6000.0f;
    pl1data.gauge = pl1data.gaugeCap = 1000;
    pl1data.padOld = 0;
    pl1data.padLevel = PAD_WEAK;
    pl1data.originAction = ACT_ATTACK_W;
    pl1data.request = YLVANE_BOMBER;
    frame();
    pl1data.request = ACT_NEUTRAL;
    pl1data.padOld = PAD_WEAK;
    pl1data.padLevel = 0;
    FA_DATA* fa = slotOf(MV_BOMBER_PARENT);
    ASSERT_NE(fa, nullptr);
    const FA_REF parent(fa);
    cues.clear();
    std::vector<FA_REF> known;
    std::vector<Boom> booms;
    bool followUp = false;
    for (int i = 0; i < 240 && (parent.get() || countSlots(MV_BOMBER_CHILD)); ++i) {
        frame();
        followUp = followUp || pl1data.action == YLVANE_BOMBER_DROP;
        collect(known, booms, i);
    }
    EXPECT_TRUE(followUp);
    EXPECT_FALSE(parent.get());
    EXPECT_EQ(booms.size(), 7u);
    EXPECT_EQ(cueCount(FT_YLVANE, 48), 1);
}

}  // namespace
}  // namespace ylvane_bomber_test
