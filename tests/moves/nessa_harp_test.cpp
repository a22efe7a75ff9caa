// Nessa's brutal harp: the pluck wave along its twelve strings as a table (from
// the first string up, from the last down, from the middle both ways, each
// string glowing 255, 127, 63, 31, 15); and on the move bench, the harp model
// fading in, the first stroke's sound only, the strike on cue 2 that reaches
// her own keys anywhere in the arena and nothing else, no target, the fade on
// cue 3 with its third private word cleared, and her leaving the action ending
// a play stuck at cue 2.
#include <vector>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/nessa/nessaMoves.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"

namespace nessa_harp_test {
namespace {

using namespace harpFx;
using mbench::MoveBench;

// The strings that start to glow (state 1) after each moving frame of a wave.
std::vector<std::vector<int>> fronts(int32_t order, int steps) {
    HARP_WAVE w{};
    harpPluck(w, order);
    std::vector<std::vector<int>> out;
    for (int s = 0; s < steps; ++s) {
        harpWaveStep(w, s == 0 ? order : HARP_PLUCK_NONE);
        std::vector<int> f;
        for (int k = 0; k < HARP_STRINGS; ++k)
            if (w.cur[k] == 1) f.push_back(k);
        out.push_back(f);
    }
    return out;
}

TEST(HarpWave, RunsUpFromTheFirstDownFromTheLastAndBothWaysFromTheMiddle) {
    struct Case {
        int32_t order;
        int from;
    };
    for (const Case c : {Case{HARP_PLUCK_FIRST, 0}, Case{HARP_PLUCK_LAST, 11}, Case{HARP_PLUCK_MIDDLE, 6}}) {
        SCOPED_TRACE(c.order);
        const std::vector<std::vector<int>> f = fronts(c.order, 14);
        for (int s = 0; s < 14; ++s) {
            std::vector<int> want;
            const int up = c.from + s + 1, down = c.from - s - 1;
            if (c.order != HARP_PLUCK_LAST && up < HARP_STRINGS) want.push_back(up);
            if (c.order != HARP_PLUCK_FIRST && down >= 0) want.insert(want.begin(), down);
            EXPECT_EQ(f[s], want) << "frame " << s;
        }
    }
    EXPECT_FALSE([] {
        HARP_WAVE w{};
        return harpPluck(w, HARP_PLUCK_NONE) || harpPluck(w, HARP_PLUCK_MIDDLE + 1);
    }()) << "orders other than 1 to 3 pluck nothing";
}

TEST(HarpWave, AStringGlowsFiveFramesDimmerEachThenGoesDark) {
    HARP_WAVE w{};
    harpPluck(w, HARP_PLUCK_FIRST);
    std::vector<int> glow;
    for (int s = 0; s < 7; ++s) {
        glow.push_back(harpBrightness(w.cur[0]));
        harpWaveStep(w, s == 0 ? HARP_PLUCK_FIRST : HARP_PLUCK_NONE);
    }
    EXPECT_EQ(glow, (std::vector<int>{255, 127, 63, 31, 15, 0, 0}));
    EXPECT_EQ(w.cur[0], 0);
}

// A wave does not run into a neighbour still glowing, unless the stroke's
// order forces it: a second stroke from the last string, the wave one string
// on, lights that string again (1) where a stroke of no order leaves it
// dimming (2).
TEST(HarpWave, ANeighbourStillGlowingStopsAWaveUnlessTheStrokeForcesIt) {
    for (const int32_t order : {int32_t(HARP_PLUCK_LAST), int32_t(HARP_PLUCK_NONE)}) {
        SCOPED_TRACE(order);
        HARP_WAVE w{};
        harpPluck(w, HARP_PLUCK_LAST);
        harpWaveStep(w, HARP_PLUCK_LAST);
        ASSERT_EQ(w.cur[10], 1);
        w.cur[11] = 1;  // struck again
        harpWaveStep(w, order);
        EXPECT_EQ(w.cur[10], order == HARP_PLUCK_LAST ? 1 : 2);
        EXPECT_EQ(w.cur[9], 1);
    }
}

class Harp : public MoveBench {
protected:
    // Her harp as her action 53 launches it, past its three-frame guard.
    FA_DATA* play() {
        start(FT_NESSA, FT_RAVO, 2400.0f, true, true);
        autoRotateFlag = 0;
        FA_DATA* fa = launch(0, NESSA_BRUTAL_HARP, MV_BRUTAL_HARP_PARENT, DAM_BLOW4, 230);
        if (!fa) return nullptr;
        fa->targetType = 0x10000;
        fa->attackMask = 0x4000;
        fa->priv[2] = 120;
        fa->priv[3] = 800;
        watched = fa;
        frames(5);
        return fa;
    }
    static EM_ITEM* model() {
        for (EM_ITEM& it : pl1data.effectModels->item)
            if ((it.flags & EM_TAKEN) && emPartNumber(&it) == 1) return &it;
        return nullptr;
    }
};

// The harp fades in 8 a frame; only the first stroke sounds; on cue 2 it
// strikes her key (anywhere in the arena) every frame and nothing else, and
// has no target; on cue 3 it fades out and frees its slot, its third private
// word cleared.
TEST_F(Harp, StrikesOnlyHerKeysOnCue2AndFadesOnCue3) {
    FA_DATA* fa = play();
    ASSERT_NE(fa, nullptr);
    const FA_REF ref(fa);
    EM_ITEM* harp = model();
    ASSERT_NE(harp, nullptr);
    EXPECT_GT(harp->alpha, 0);
    const int16_t before = harp->alpha;
    frame();
    EXPECT_EQ(harp->alpha, before + 8);
    EXPECT_EQ(seen.attacks + seen.targets, 0) << "nothing before cue 2";

    fa->priv[1] = HARP_PLUCK_FIRST;
    frame();
    fa->priv[1] = HARP_PLUCK_MIDDLE;
    frame();
    EXPECT_EQ(cueCount(FT_NESSA, 43), 1) << "the first stroke only";

    startDecoy(0, FA_CLS_SPECIAL, -1900.0f, 1900.0f);
    mbench::decoy->targetType = 0x4000;
    const int16_t vital = pl2data.vital;
    fa->cue = HARP_CUE_WAVE;
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(seen.attacks, 1);
        EXPECT_EQ(seen.targets, 0);
        EXPECT_EQ(seen.attackR, 2.0f * kekkaiWidth);
        EXPECT_TRUE(mbench::decoy->status & FA_ST_HIT) << "her key, in a corner, is struck";
        mbench::decoy->status &= ~FA_ST_HIT;
    }
    EXPECT_FLOAT_EQ(fa->posX, pl1data.posX) << "the wave starts where she stands";
    EXPECT_EQ(pl2data.vital, vital);
    stopDecoy();

    const int alpha = harp->alpha;
    fa->cue = HARP_CUE_END;
    frame();
    EXPECT_EQ(fa->priv[2], 0);
    EXPECT_EQ(seen.attacks, 0);
    const int took = until([&] { return ref.get() == nullptr; }, 60);
    EXPECT_GE(took, alpha / 8 - 2) << "fading 8 a frame from " << alpha;
    EXPECT_LE(took, alpha / 8 + 3);
    EXPECT_EQ(model(), nullptr) << "the model is given back";
}

// An opponent's key (the other class) is never struck.
TEST_F(Harp, TheOpponentsKeysAreSafe) {
    FA_DATA* fa = play();
    ASSERT_NE(fa, nullptr);
    startDecoy(1, FA_CLS_SPECIAL, 0.0f, 0.0f);
    mbench::decoy->targetType = 0x8000;
    fa->cue = HARP_CUE_WAVE;
    frames(4);
    EXPECT_FALSE(mbench::decoy->status & FA_ST_HIT);
    stopDecoy();
}

// Out of her action before cue 3 the play goes on (its wave strikes on) until
// cue 3 or a hit on her; the hit ends it, striking no more.
TEST_F(Harp, OutOfHerActionAtCue2ThePlayGoesOnUntilAHit) {
    FA_DATA* fa = play();
    ASSERT_NE(fa, nullptr);
    const FA_REF ref(fa);
    fa->cue = HARP_CUE_WAVE;
    frames(2);
    // The attacks registered over five frames.
    const auto struckInFive = [&] {
        int struck = 0;
        for (int i = 0; i < 5; ++i) {
            frame();
            struck += seen.attacks;
        }
        return struck;
    };
    mbench::bodyStands[0] = ACT_NEUTRAL;
    EXPECT_EQ(struckInFive(), 5) << "the wave strikes on";
    ASSERT_NE(ref.get(), nullptr);
    pl1data.status |= PL_ST_BEING_HIT;
    frames(2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(struckInFive(), 0);
    EXPECT_EQ(fa->priv[2], 0);
    EXPECT_LT(until([&] { return ref.get() == nullptr; }, 60), 60);
}

}  // namespace
}  // namespace nessa_harp_test
