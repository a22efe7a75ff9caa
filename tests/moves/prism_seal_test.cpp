// Ondrei's prism seal and its tracers on the move bench: the hold, the
// follow-up's detonation (rings after 16 counted frames, sound 45 on the 26th,
// the explosion of 600 on the 49th), the seal that dissolves at 241 frames,
// the victim struck by something else, a blocked throw that fizzles, the AUTO
// lean, the attract demo's flight, the drop from the hand, and the tracers'
// sparkles appearing in turn and standing in a time stop.
#include <algorithm>
#include <cmath>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/ondreiActions.h"
#include "state/world.h"

namespace prism_seal_test {
namespace {

using mbench::MoveBench;

constexpr int kGuard = 3;

class PrismSeal : public MoveBench {
protected:
    void TearDown() override {
        attractDemoFlag = 0;
        pl1data.ctrlMode = 0;
        MoveBench::TearDown();
    }
    // A seal of player 1 (Ondrei, in his seal action, `d` from Ravo) set up in
    // his hand.
    FA_DATA* seal(float d = 1200.0f) {
        start(FT_ONDREI, FT_RAVO, d);
        FA_DATA* fa = launch(0, ONDREI_SEAL, MV_PRISM_SEAL_MOTHER, DAM_CAPTURE, -290);
        if (!fa) return nullptr;
        frames(kGuard + 2);
        return fa;
    }
    // Thrown at Ravo: the frames until it holds him (state 2), or -1.
    int throwAndHold(FA_DATA* fa) {
        fa->cue = SEAL_CUE_THROW;
        int n = 0;
        while (fa->priv[0] <= SEAL_FLYING && n < 40) {
            frame();
            ++n;
        }
        return fa->priv[0] == SEAL_SEALED ? n : -1;
    }
    static int state(const FA_DATA* fa) { return fa->priv[0]; }
};

// Held, then detonated by the follow-up's cue 2: the rings come after 16
// counted frames, sound 45 on the 26th frame, the explosion (one circle of
// 600, power 290) on the 49th; the crystal shatters and the move ends.
TEST_F(PrismSeal, TheFollowUpDetonatesRingsSoundAndExplosionOnTime) {
    FA_DATA* fa = seal();
    ASSERT_NE(fa, nullptr);
    ASSERT_GT(throwAndHold(fa), 0);
    EXPECT_EQ(pl2data.damKind & ~1, DAM_CAPTURE);
    EXPECT_EQ(fa->priv[2], 0) << "the hold count his first stage reads";
    EXPECT_EQ(fa->threat, FA_THREAT_NONE);
    frames(5);
    watched = fa;
    fa->cue = SEAL_CUE_DETONATE;
    cues.clear();
    frame();  // the cue is taken: the detonation runs from the next frame
    ASSERT_EQ(state(fa), SEAL_DETONATING);
    int rings = 0, sound = 0, blast = 0;
    for (int n = 1; n <= 52 && !blast; ++n) {
        tmpPolyP = nullptr;  // the rings are the only polygons before the explosion
        frame();
        if (!rings && tmpPolyP) rings = n;
        if (!sound && cueCount(FT_ONDREI, 45)) sound = n;
        if (seen.attackR >= 600.0f) blast = n;
    }
    EXPECT_EQ(rings, 17) << "drawn from the frame after 16 counted frames";
    EXPECT_EQ(sound, 26);
    EXPECT_EQ(blast, 49);
    EXPECT_EQ(state(fa), SEAL_EXPLODED);
    EXPECT_EQ(fa->power, 290);
    EXPECT_TRUE(until([&] { return fa->status == 0; }, 80)) << "shattered and ended";
}

// Without the follow-up the seal dissolves 241 counted frames after it took hold.
TEST_F(PrismSeal, WithoutTheFollowUpItDissolvesAfter241Frames) {
    FA_DATA* fa = seal();
    ASSERT_NE(fa, nullptr);
    ASSERT_GT(throwAndHold(fa), 0);
    // Ravo's own process runs on: his capture reaction holds him all the while.
    // The frame of the catch and 240 more: 241 counted frames held.
    EXPECT_EQ(until([&] { return state(fa) != SEAL_SEALED; }, 300), 240);
    EXPECT_EQ(state(fa), SEAL_DISSOLVING);
    EXPECT_TRUE(until([&] { return fa->status == 0; }, 60));
}

// Struck by another attack the victim breaks the crystal: shards, no explosion.
TEST_F(PrismSeal, TheVictimStruckByAnotherAttackShattersItWithoutTheExplosion) {
    FA_DATA* fa = seal();
    ASSERT_NE(fa, nullptr);
    ASSERT_GT(throwAndHold(fa), 0);
    frames(3);
    watched = fa;
    pl2data.damKind = DAM_BLOW2;
    frame();
    EXPECT_EQ(state(fa), SEAL_BROKEN);
    float blast = 0.0f;
    until([&] {
        blast = std::max(blast, seen.attackR);
        return fa->status == 0;
    }, 80);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(blast, 0.0f) << "no explosion";
}

// A throw that meets a barrier fizzles: no seal, no damage.
TEST_F(PrismSeal, ABlockedThrowFizzlesWithoutAHold) {
    FA_DATA* fa = seal();
    ASSERT_NE(fa, nullptr);
    pl2data.status |= PL_ST_BARRIER;
    const int16_t vital = pl2data.vital;
    fa->cue = SEAL_CUE_THROW;
    frame();
    EXPECT_TRUE(until([&] { return state(fa) != SEAL_FLYING; }, 40));
    EXPECT_EQ(state(fa), SEAL_FIZZLING);
    EXPECT_EQ(pl2data.vital, vital);
    pl2data.status &= ~PL_ST_BARRIER;
    EXPECT_TRUE(until([&] { return fa->status == 0; }, 120));
}

// In AUTO control the throw leans at most 0x300 from his facing toward Ravo;
// in NORMAL it keeps his facing; in the attract demo it flies straight at Ravo
// for 121 counted frames.
TEST_F(PrismSeal, TheThrowsDirectionAndFlight) {
    struct Case {
        const char* name;
        int mode;    // 0 NORMAL, 1 AUTO
        int bearing; // Ravo's bearing from Ondrei, relative to his facing
        int want;    // the throw, relative to his facing
    } cases[] = {
        {"auto, within the lean", 1, 0x200, 0x200},
        {"auto, beyond it to one side", 1, 0x500, 0x300},
        {"auto, beyond it to the other", 1, -0x500, -0x300},
        {"normal keeps his facing", 0, 0x200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FA_DATA* fa = seal();
        ASSERT_NE(fa, nullptr);
        const uint16_t facing = pl1data.rotY;
        const float a =
            (180.0f - (float((facing + c.bearing) & 0xfff) + 0.5f) * 360.0f / 4096.0f) * 3.14159265f / 180.0f;
        pl2data.posX = pl1data.posX + 2000.0f * std::cos(a);
        pl2data.posY = pl1data.posY + 2000.0f * std::sin(a);
        pl1data.ctrlMode = uint8_t(c.mode);
        pl1data.rotY = facing;
        fa->cue = SEAL_CUE_THROW;
        frame();
        EXPECT_EQ(int16_t(((fa->rotY - facing) & 0xfff) << 4) >> 4, c.want);
        TearDown();
        SetUp();
    }
    kekkaiWidth = 30000.0f;
    FA_DATA* fa = seal(20000.0f);
    ASSERT_NE(fa, nullptr);
    attractDemoFlag = 1;
    pl2data.posY = 4000.0f;
    fa->cue = SEAL_CUE_THROW;
    frame();
    EXPECT_EQ(fa->rotY, uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, pl2data.posX, pl2data.posY) & 0xfff));
    EXPECT_EQ(until([&] { return state(fa) != SEAL_FLYING; }, 200), 121);
}

// Hit with the light in his hand, it drops; out of his seal action, it stays
// in his hand for its throw until such a hit.
TEST_F(PrismSeal, HitInTheHandItDrops) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        FA_DATA* fa = seal();
        ASSERT_NE(fa, nullptr);
        if (left) {
            mbench::bodyStands[0] = ACT_NEUTRAL;
            frames(20);
            ASSERT_EQ(state(fa), SEAL_HAND) << "out of his action it waits for the throw";
        }
        pl1data.status |= PL_ST_BEING_HIT;
        frames(2);
        EXPECT_EQ(state(fa), SEAL_DROPPED);
        pl1data.status &= ~PL_ST_BEING_HIT;
        EXPECT_TRUE(until([&] { return fa->status == 0; }, 120));
        EXPECT_EQ(countSlots(MV_PRISM_SEAL_CHIELD), 0) << "its tracers went with it";
        TearDown();
        SetUp();
    }
}

// The tracers' eight sparkles appear on their 1st, 9th, 17th, 25th, 33rd, 5th,
// 13th and 21st counted frames; a time stop holds them where they are.
TEST_F(PrismSeal, TheTracerSparklesAppearInTurnAndStandInATimeStop) {
    start(FT_ONDREI, FT_RAVO, 1200.0f);
    FA_DATA* fa = launch(0, ONDREI_SEAL, MV_PRISM_SEAL_MOTHER, DAM_CAPTURE, -290);
    ASSERT_NE(fa, nullptr);
    until([&] { return countSlots(MV_PRISM_SEAL_CHIELD) > 0; }, 10);
    ASSERT_EQ(countSlots(MV_PRISM_SEAL_CHIELD), 1);
    const auto shown = [&] {
        int n = 0;
        for (EFF_WORK* e : sprites(ondreiEffectInfo[0]))
            if (!(e->flags & EFF_HIDDEN)) ++n;
        return n;
    };
    std::vector<int> appear;
    int last = 0;
    for (int k = 1; k <= 34; ++k) {
        frame();
        for (int n = shown(); last < n; ++last) appear.push_back(k);
    }
    EXPECT_EQ(appear, (std::vector<int>{1, 5, 9, 13, 17, 21, 25, 33}));
    std::vector<float> before;
    for (EFF_WORK* e : sprites(ondreiEffectInfo[0])) before.push_back(e->pos[0] + e->scaleX);
    timeStop = 1;
    frames(5);
    timeStop = 0;
    std::vector<float> after;
    for (EFF_WORK* e : sprites(ondreiEffectInfo[0])) after.push_back(e->pos[0] + e->scaleX);
    EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace prism_seal_test
