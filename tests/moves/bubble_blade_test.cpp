// Fenro's bubble mine and hydro blade on the move bench: the bubble formed and
// released by hand, popped small by a guard, catching and draining a victim
// (idle, struggling, or drained to 0 and finished), given up with its cast,
// and burst by a shot into a blast that swells to 750 or ends on two clashes;
// the blade through his launcher, striking at most four times, four frames
// apart, and painting water once.
#include <set>
#include <utility>
#include <vector>

#include "effect/Dameff.h"
#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "state/actions/fenroActions.h"

namespace bubble_blade_test {

namespace {

using mbench::MoveBench;

constexpr uint16_t kBlade = FENRO_HYDRO_BLADE, kBubble = FENRO_BUBBLE_MINE;

class Bubble : public MoveBench {
protected:
    // His bubble launched from a bench body in action 60 against Ravo's main
    // loop, released after 30 frames and put 300 in front of Ravo.
    FA_DATA* caught() {
        FA_DATA* fa = released(-900.0f);
        if (!fa) return nullptr;
        until([&] { return fa->priv[0] == 1 || fa->status == 0; }, 60);
        return fa;
    }
    FA_DATA* released(float x) {
        start(FT_FENRO, FT_RAVO, 2400.0f);
        autoRotateFlag = 0;
        FA_DATA* fa = launch(0, kBubble, MV_BUBBLE_MINE, DAM_BUBBLE, 120);
        if (!fa) return nullptr;
        fa->targetType = 0x4;  // the normal shot's target, as his launcher sets it
        frames(30);
        fa->cue = 1;
        frame();
        fa->posX = x;
        fa->posY = 0.0f;
        return fa;
    }
};

TEST_F(Bubble, ItFormsAtHisHandAndItsFlagLivesWithIt) {
    FA_DATA* fa = released(0.0f);
    ASSERT_NE(fa, nullptr);
    pl2data.posY = 3000.0f;  // off its line
    EXPECT_EQ(bubbleMineWork[0].bubbleMineFlag, 1);
    EXPECT_EQ(revAnim[0], fenroEffectInfo[0].anim[0][23]);
    EXPECT_EQ(revAnim[24], 0x81);
    EXPECT_EQ(fa->threat, FA_THREAT_CLOSE);
    EXPECT_EQ(fa->power, 0) << "the catching contact does no damage";
    watched = fa;
    frame();
    EXPECT_FLOAT_EQ(seen.attackR, 175.0f);
    EXPECT_FLOAT_EQ(seen.targetR, 262.5f);
    watched = nullptr;
    EXPECT_LT(until([&] { return fa->status == 0; }, 320), 320) << "300 frames of flight";
    EXPECT_EQ(bubbleMineWork[0].bubbleMineFlag, 0);
}

// His action cancelled before the release key: the bubble stays at his hand,
// his flag set, until a hit on him pops it there and clears the flag.
TEST_F(Bubble, ABubbleLeftAtHisHandStaysUntilAHitPopsIt) {
    start(FT_FENRO, FT_RAVO, 2400.0f);
    FA_DATA* fa = launch(0, kBubble, MV_BUBBLE_MINE, DAM_BUBBLE, 120);
    ASSERT_NE(fa, nullptr);
    frames(10);
    ASSERT_EQ(bubbleMineWork[0].bubbleMineFlag, 1);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(30);
    ASSERT_NE(fa->status, 0u) << "at his hand";
    EXPECT_EQ(fa->cue, 0);
    EXPECT_EQ(bubbleMineWork[0].bubbleMineFlag, 1);
    pl1data.status |= PL_ST_BEING_HIT;
    bool popped = false;
    until([&] {
        popped = popped || !sprites(fenroEffectInfo[11]).empty();
        return fa->status == 0;
    }, 20);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(popped);
    EXPECT_EQ(bubbleMineWork[0].bubbleMineFlag, 0);
}

TEST_F(Bubble, AGuardedContactPopsItSmall) {
    FA_DATA* fa = released(-900.0f);
    ASSERT_NE(fa, nullptr);
    const int16_t vital = pl2data.vital;
    bool caught = false;
    size_t drops = 0;
    until([&] {
        pl2data.padOld = pl2data.padLevel;
        pl2data.padLevel = PAD_GUARD;
        pl2data.request = ACT_GUARD;
        caught = caught || fa->priv[0] == 1;
        if (!sprites(fenroEffectInfo[11]).empty()) drops = std::max(drops, spritesWith(bubbleFx::splashEffFunc).size());
        return fa->status == 0;
    }, 120);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_FALSE(caught);
    EXPECT_EQ(drops, 12u) << "the small splash";
    EXPECT_EQ(pl2data.vital, vital);
}

TEST_F(Bubble, ACaughtVictimIsHeldAndDrainedUnlessHeStrugglesAndAtZeroIsFinished) {
    struct Case {
        const char* name;
        bool struggle;
        int16_t vital;
        int held;   // frames held
        int loss;   // vital lost
    };
    const Case cases[] = {
        {"idle", false, 1000, 120, 240},
        {"struggling", true, 1000, 40, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FA_DATA* fa = caught();
        ASSERT_NE(fa, nullptr);
        ASSERT_EQ(fa->priv[0], 1) << "caught";
        pl2data.vital = c.vital;
        pl2data.gaugeCap = 1000;
        int held = 0;
        uint16_t lever = PAD_LEFT | PAD_WEAK;
        while (fa->priv[0] == 1 && held < 200) {
            if (c.struggle) {
                pl2data.padOld = pl2data.padLevel;
                lever = lever == (PAD_LEFT | PAD_WEAK) ? uint16_t(PAD_RIGHT | PAD_STRONG) : uint16_t(PAD_LEFT | PAD_WEAK);
                pl2data.padLevel = lever;
            }
            frame();
            ++held;
        }
        EXPECT_NEAR(held, c.held, 1);
        EXPECT_NEAR(c.vital - pl2data.vital, c.loss, 2);
        EXPECT_NEAR(pl2data.gaugeCap - 1000, c.loss, 2);
        EXPECT_LT(until([&] { return fa->status == 0; }, 20), 20);
        EXPECT_EQ(bubbleMineWork[0].bubbleMineFlag, 0);
        TearDown();
        SetUp();
    }
    // Drained to 0: the finishing hit from the front.
    FA_DATA* fa = caught();
    ASSERT_NE(fa, nullptr);
    ASSERT_EQ(fa->priv[0], 1);
    pl2data.vital = 10;
    EXPECT_LT(until([&] { return fa->priv[0] == 0; }, 30), 30);
    // The blow of kind 16 from the front; at 0 it knocks him out (front, not back).
    EXPECT_EQ(pl2data.damKind, DAM_KO);
    EXPECT_LT(pl2data.vital, 0);
    EXPECT_EQ(fa->atkKind, DAM_BLOW6);
    EXPECT_EQ(fa->power, 1);
}

// A shot bursts it: a blast of power 120 and kind 8 swelling by 50 a frame to
// 750, ending with its pop; two clashes end it at once.
TEST_F(Bubble, AShotBurstsItIntoABlastThatSwellsTo750OrEndsOnTwoClashes) {
    for (const bool clash : {false, true}) {
        SCOPED_TRACE(clash);
        FA_DATA* fa = released(0.0f);
        ASSERT_NE(fa, nullptr);
        fa->posY = 1500.0f;  // clear of both fighters
        frame();
        // Its attack reaches the bubble's wider target circle, not the reverse.
        mbench::decoyR = 50.0f;
        startDecoy(1, FA_CLS_SPECIAL, fa->posX + 280.0f, fa->posY, true);
        mbench::decoy->move = MV_BLAZE_SHOT_MOTHER;
        ASSERT_LT(until([&] { return fa->priv[1] == 1; }, 5), 5) << "burst";
        if (!clash) stopDecoy();
        EXPECT_EQ(fa->power, 120);
        EXPECT_EQ(fa->atkKind, DAM_BLOW2);
        EXPECT_EQ(fa->threat, FA_THREAT_CLOSE);
        std::vector<float> r;
        watched = fa;
        while (fa->priv[1] == 1 && r.size() < 40) {
            frame();
            if (seen.attacks) r.push_back(seen.attackR);
        }
        watched = nullptr;
        if (clash) {
            EXPECT_LT(r.size(), 4u);
        } else {
            ASSERT_GE(r.size(), 12u);
            for (size_t i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(r[i], 275.0f + 50.0f * float(i)) << i;
            for (size_t i = 10; i < r.size(); ++i) EXPECT_FLOAT_EQ(r[i], 750.0f) << i;
            EXPECT_LE(r.size(), 26u) << "its pop's 24 ticks";
        }
        EXPECT_LT(until([&] { return fa->status == 0; }, 10), 10);
        stopDecoy();
        TearDown();
        SetUp();
    }
}

// ---- the hydro blade -------------------------------------------------------------------------

TEST_F(Bubble, TheHydroBladeStrikesAtMostFourTimesFourFramesApartAndPaintsOnce) {
    start(FT_FENRO, FT_RAVO, 800.0f, false, false);
    pl1data.gauge = pl1data.gaugeCap = 1000;
    pl1data.padLevel = PAD_STRONG;
    pl1data.request = kBlade;
    frame();
    pl1data.request = ACT_NEUTRAL;
    pl1data.padOld = PAD_STRONG;
    pl1data.padLevel = 0;
    FA_DATA* fa = slotOf(MV_HYDRO_BLADE);
    ASSERT_NE(fa, nullptr);
    const FA_REF ref(fa);
    std::vector<int> hits;
    std::set<std::pair<const EFF_WORK*, uint32_t>> paints;
    int twelve = 0, painted = 0;  // frames in which water was painted
    for (int i = 0; i < 120 && ref.get(); ++i) {
        pl2data.posX = pl1data.posX - 600.0f;  // within reach all along
        pl2data.posY = pl1data.posY;
        const int16_t vital = pl2data.vital;
        frame();
        if (pl2data.vital < vital) hits.push_back(i);
        const size_t before = paints.size();
        // A painting's first burst (word 4: two more to come).
        for (EFF_WORK* e : spritesWith(damWaterEffFunc))
            if ((e->work[4] & 0xffffffffu) == 2) paints.insert({e, e->serial});
        if (paints.size() > before) ++painted;
        twelve = std::max(twelve, int(sprites(fenroEffectInfo[3]).size()));
    }
    EXPECT_EQ(ref.get(), nullptr) << "over";
    EXPECT_EQ(twelve, 12);
    ASSERT_FALSE(hits.empty());
    EXPECT_LE(hits.size(), 4u);
    for (size_t k = 1; k < hits.size(); ++k) EXPECT_EQ(hits[k] - hits[k - 1], 4) << k;
    EXPECT_EQ(painted, 1);
}

}  // namespace

}  // namespace bubble_blade_test
