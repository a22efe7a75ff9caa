// Ikarumi's daggers shadow on the move bench, cued by hand as his actions cue
// it: the fan of 2 x level - 1 daggers turning with him, the release sweeping
// across the fan at the level's speed, a hit or his leaving the charge
// cancelling every held dagger, and a release with an even count (a dagger not
// made) that still ends.
#include <cmath>
#include <vector>

#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/ikarumiActions.h"

namespace ikarumi_daggers_test {

namespace {

using mbench::MoveBench;

constexpr int kLoop = 42;  // the charge's loop, his own bank
constexpr uint16_t kRelease = 0xffff;

class Daggers : public MoveBench {
protected:
    // Ikarumi (player 1, facing Ravo at -x) charging, the parent past its guard.
    void charge(float d = 3000.0f) {
        start(FT_IKARUMI, FT_RAVO, d);
        pl1data.rotY = 0;
        parent = launch(0, IKARUMI_DAGGERS_SHADOW, MV_DAGGERS_SHADOW_PARENT, DAM_BLOW4, 180);
        ASSERT_NE(parent, nullptr);
        frames(4);
    }
    // Raises the charge to `level`, a frame per step.
    void toLevel(int level) {
        for (int l = 1; l <= level; ++l) {
            parent->cue = uint16_t(l);
            frames(2);
        }
    }
    std::vector<FA_DATA*> daggers() const {
        std::vector<FA_DATA*> out;
        for (int n = 0; FA_DATA* d = slotOf(MV_DAGGERS_SHADOW_CHILD, 0, n); ++n) out.push_back(d);
        return out;
    }
    void release() {
        mbench::bodyStands[0] = IKARUMI_DAGGERS_LOOSE;
        parent->cue = kRelease;
    }
    FA_DATA* parent = nullptr;
};

// Let go at once (level 1): a single dagger along his facing at 75, the loop
// started and stopped, the parent gone after the release.
TEST_F(Daggers, LevelOneLoosesOneDaggerAtSeventyFive) {
    charge();
    cues.clear();
    toLevel(1);
    EXPECT_EQ(cueCount(FT_IKARUMI, kLoop), 1) << "the loop starts with the first dagger";
    ASSERT_EQ(daggers().size(), 1u);
    FA_DATA* d = daggers()[0];
    EXPECT_EQ(d->threat, FA_THREAT_NONE) << "held";
    release();
    frame();
    EXPECT_EQ(d->cue, 1);
    frame();
    EXPECT_EQ(d->threat, FA_THREAT_SHOT);
    EXPECT_FLOAT_EQ(d->velX, -75.0f);
    EXPECT_NEAR(d->velY, 0.0f, 1e-3f);
    EXPECT_EQ(d->rotY, 0);
    EXPECT_EQ(cues.size() > 0 && cueCount(FT_IKARUMI, 43) == 1, true) << "the release sound";
    EXPECT_EQ(int(std::count(cues.begin(), cues.end(), dsCue(plSoundBank(FT_IKARUMI, 0), kLoop, true))), 1);
    EXPECT_EQ(parent->status, 0u) << "the parent ends with its last dagger loosed";
}

// Level 6: eleven daggers, loosed one every second frame over 21 frames from
// one edge of the fan through its centre to the other, at 150.
TEST_F(Daggers, LevelSixSweepsElevenAcrossTheFan) {
    charge();
    toLevel(6);
    std::vector<FA_DATA*> fan = daggers();
    ASSERT_EQ(fan.size(), 11u);
    release();
    std::vector<int> order, at;
    std::vector<bool> seen(fan.size(), false);
    for (int f = 0; f < 30; ++f) {
        frame();
        for (size_t i = 0; i < fan.size(); ++i)
            if (!seen[i] && fan[i]->cue == 1) {
                seen[i] = true;
                order.push_back(int16_t(uint16_t(fan[i]->rotY - pl1data.rotY) << 4) >> 4);
                at.push_back(f);
                EXPECT_NEAR(std::hypot(fan[i]->velX, fan[i]->velY), 150.0f, 0.01f);
            }
    }
    EXPECT_EQ(order, (std::vector<int>{640, 512, 384, 256, 128, 0, -128, -256, -384, -512, -640}));
    ASSERT_EQ(at.size(), 11u);
    EXPECT_EQ(at.back() - at.front(), 20) << "over 21 frames";
}

// Held daggers follow his facing and position every frame.
TEST_F(Daggers, HeldDaggersTurnWithHim) {
    charge();
    toLevel(2);
    ASSERT_EQ(daggers().size(), 3u);
    pl1data.rotY = 1024;
    pl1data.posX += 100.0f;
    frame();
    for (FA_DATA* d : daggers()) {
        const int off = int16_t(uint16_t(d->rotY - 1024) << 4) >> 4;
        EXPECT_TRUE(off == 0 || off == 128 || off == -128) << off;
        float dx, dy;
        faDirection(d->rotY, &dx, &dy);
        EXPECT_NEAR(d->posX, pl1data.posX + 400.0f * dx, 0.01f);
        EXPECT_NEAR(d->posY, pl1data.posY + 400.0f * dy, 0.01f);
    }
}

// A hit on him cancels every held dagger, stops the loop and ends the parent;
// the daggers fade out. His leaving the charge first (the param) cancels
// nothing: the daggers stay held in their fan until the hit.
class DaggersCancelled : public Daggers, public ::testing::WithParamInterface<bool> {};

TEST_P(DaggersCancelled, EveryHeldDaggerFadesAndTheLoopStops) {
    charge();
    toLevel(3);
    ASSERT_EQ(daggers().size(), 5u);
    if (GetParam()) {
        mbench::bodyStands[0] = ACT_NEUTRAL;
        frames(30);
        ASSERT_NE(parent->status, 0u) << "left, the parent holds on";
        ASSERT_EQ(daggers().size(), 5u);
        for (FA_DATA* d : daggers()) EXPECT_EQ(d->cue, DAGGER_CUE_HOVER) << "still held";
    }
    cues.clear();
    pl1data.status |= PL_ST_BEING_HIT;
    frames(2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(parent->status, 0u);
    EXPECT_EQ(int(std::count(cues.begin(), cues.end(), dsCue(plSoundBank(FT_IKARUMI, 0), kLoop, true))), 1);
    for (FA_DATA* d : daggers()) EXPECT_EQ(d->threat, FA_THREAT_NONE);
    const int n = until([&] { return daggers().empty(); }, 60);
    EXPECT_LT(n, 60) << "they fade out";
    EXPECT_TRUE(sprites(ikarumiEffectInfo[3]).empty());
}

INSTANTIATE_TEST_SUITE_P(HitOrLeftThenHit, DaggersCancelled, ::testing::Bool());

// With one slot left at level 2 only two daggers exist: the release looses
// both and the parent still ends.
TEST_F(Daggers, AnEvenCountStillEndsItsRelease) {
    charge();
    toLevel(1);
    std::vector<FA_DATA*> blocked;
    bool left = false;
    for (FA_DATA& s : fa1data)
        if (s.status == 0) {
            if (!left) {
                left = true;
                continue;
            }
            s.status = FA_ST_USED;
            blocked.push_back(&s);
        }
    parent->cue = 2;
    frame();
    for (FA_DATA* s : blocked) s->status = 0;
    frame();
    std::vector<FA_DATA*> two = daggers();
    ASSERT_EQ(two.size(), 2u);
    release();
    const int n = until([&] { return parent->status == 0; }, 20);
    EXPECT_LT(n, 20);
    for (FA_DATA* d : two) EXPECT_EQ(d->cue, 1) << "loosed";
}

// A loosed dagger strikes Ravo once and ends.
TEST_F(Daggers, ALoosedDaggerStrikesOnceAndEnds) {
    charge(1400.0f);
    toLevel(1);
    FA_DATA* d = daggers()[0];
    release();
    int hits = 0;
    for (int f = 0; f < 40 && d->status; ++f) {
        frame();
        if (pl2data.status & PL_ST_HIT) ++hits;
        if (d->threat == FA_THREAT_NONE && d->cue == 1) break;
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(d->threat, FA_THREAT_NONE);
}

}  // namespace
}  // namespace ikarumi_daggers_test
