// Nessa's resonant disc on the move bench, started by startFA as her key traps
// and harp start it: one tone a player at a time (39, 40 and 41 together, a
// second disc of a sounding tone and an index above 2 silent, the bits clear
// once the discs are gone); the circle growing 50 a moving frame to its
// largest, the glide, the life; a life of 0 registering nothing with its ring
// shown ten frames; a hit on one of her keys ignored, a clash and a fighter
// struck ending it; slow motion moving and swelling it on every second frame
// only while it registers every frame.
#include <cmath>
#include <vector>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/nessa/nessaMoves.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"

namespace nessa_discode_test {
namespace {

using mbench::MoveBench;

constexpr int kRing = 14;  // EFB15

class Disc : public MoveBench {
protected:
    void SetUp() override {
        MoveBench::SetUp();
        start(FT_NESSA, FT_RAVO, 2400.0f, true, true);
        autoRotateFlag = 0;
    }
    // A disc of hers, filled as its starters fill it; it runs from the next frame.
    static FA_DATA* disc(float x, float y, float vx, float vy, int32_t tone, int32_t life, int32_t most) {
        FA_DATA* fa = startFA(pl1data.slots, MV_DISCODE, 0, 0, 0, 0);
        if (!fa) return nullptr;
        fa->posX = x;
        fa->posY = y;
        fa->velX = vx;
        fa->velY = vy;
        fa->power = 100;
        fa->priv[0] = tone;
        fa->priv[2] = life;
        fa->priv[3] = most;
        TSSortProcess();  // as a start within a frame: it runs from the next
        return fa;
    }
    static uint8_t resonance() { return discodeWork[0].resonanceFlag; }
};

// Three tones ring together, one disc each; a second disc of a sounding tone
// and a disc of index 3 or -1 are silent and touch no bit; the bits clear
// once the discs are gone.
TEST_F(Disc, OneDiscATone) {
    for (int tone = 0; tone < 3; ++tone) ASSERT_NE(disc(0.0f, 1500.0f + 300.0f * tone, 0, 0, tone, 20, 100), nullptr);
    frame();
    for (int n : {39, 40, 41}) EXPECT_EQ(cueCount(FT_NESSA, n), 1) << n;
    EXPECT_EQ(resonance(), 7);
    for (int32_t tone : {2, 3, -1}) ASSERT_NE(disc(-1000.0f, 1500.0f, 0, 0, tone, 10, 100), nullptr);
    frame();
    EXPECT_EQ(cueCount(FT_NESSA, 41), 1) << "a second disc of tone 2 is silent";
    EXPECT_EQ(cueCount(FT_NESSA, 42), 0);
    EXPECT_EQ(cueCount(FT_NESSA, 38), 0);
    EXPECT_EQ(resonance(), 7);
    EXPECT_LT(until([] { return countSlots(MV_DISCODE) == 0; }, 60), 60);
    EXPECT_EQ(resonance(), 0);
    // A tone is free again for the next disc.
    cues.clear();
    ASSERT_NE(disc(0.0f, 1500.0f, 0, 0, 2, 5, 100), nullptr);
    frame();
    EXPECT_EQ(cueCount(FT_NESSA, 41), 1);
}

// The circle grows 50 a moving frame up to the largest radius, the attack and
// the target alike, while the disc glides; it registers for its life only.
TEST_F(Disc, GrowsFiftyAFrameGlidesAndRegistersForItsLife) {
    FA_DATA* fa = disc(0.0f, 1500.0f, 10.0f, -5.0f, 0, 4, 120);
    ASSERT_NE(fa, nullptr);
    watched = fa;
    const float want[] = {50.0f, 100.0f, 120.0f, 120.0f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        frame();
        EXPECT_EQ(seen.attackR, want[i]);
        EXPECT_EQ(seen.targetR, want[i]);
        EXPECT_EQ(seen.attacks, want[i] > 0 ? 1 : 0);
        EXPECT_EQ(seen.targets, want[i] > 0 ? 1 : 0);
        if (i < 4) {
            EXPECT_FLOAT_EQ(fa->posX, 10.0f * float(i + 1));
            EXPECT_FLOAT_EQ(fa->posY, 1500.0f - 5.0f * float(i + 1));
            EXPECT_EQ(fa->threat, FA_THREAT_OBJECT);
            EXPECT_EQ(fa->attackMask, 0xa622au);
            EXPECT_EQ(fa->targetType, 0x10000u);
        }
    }
}

// A life and a largest radius of 0 (the disc the paired notes form): nothing
// registered, the ring shown at scale 0 for ten frames,
// then let go and faded.
TEST_F(Disc, NoLifeShowsItsRingTenFramesAndRegistersNothing) {
    FA_DATA* fa = disc(0.0f, 1500.0f, 0, 0, 0, 0, 0);
    ASSERT_NE(fa, nullptr);
    const FA_REF ref(fa);
    watched = fa;
    int shown = 0, registered = 0;
    for (int i = 0; i < 30 && ref.get(); ++i) {
        frame();
        registered += seen.attacks + seen.targets;
        const std::vector<EFF_WORK*> rings = sprites(nessaEffectInfo[kRing]);
        if (!rings.empty()) {
            ++shown;
            EXPECT_EQ(rings.front()->scaleX, 0.0f);
        }
    }
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(registered, 0);
    EXPECT_GE(shown, 10);
    EXPECT_LE(shown, 13);
    EXPECT_LT(until([&] { return sprites(nessaEffectInfo[kRing]).empty(); }, 12), 12) << "the ring fades out";
}

// The ring swells 0.5 a frame up to the size that spans 0.8 of the largest
// radius, and follows its disc.
TEST_F(Disc, TheRingSwellsToEightTenthsOfTheLargestRadius) {
    FA_DATA* fa = disc(0.0f, 1500.0f, 20.0f, 0, 0, 40, 800);
    ASSERT_NE(fa, nullptr);
    frames(2);
    std::vector<EFF_WORK*> rings = sprites(nessaEffectInfo[kRing]);
    ASSERT_EQ(rings.size(), 1u);
    EFF_WORK* ring = rings.front();
    EXPECT_FLOAT_EQ(ring->scaleX, 1.0f);
    frames(30);
    const EFFECT_COORD* f = effTextureFrame(&nessaEffectInfo[kRing], 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->divisor, 4);
    EXPECT_FLOAT_EQ(ring->scaleX, 800.0f / 80.0f);
    EXPECT_FLOAT_EQ(ring->pos[0], fa->posX);
    EXPECT_NEAR(std::fabs(float(f->width)) / float(f->divisor) * ring->scaleX, 0.8f * 800.0f, 20.0f)
        << "the picture spans 0.8 of the radius";
}

// What ends a disc: a hit on one of her own keys does not (it glides on); a
// clash with the opponent's special does, silently; a fighter struck does.
// Either way its ring shows its ten frames before the slot is freed.
TEST_F(Disc, AKeyHitIsIgnoredAClashOrAFighterEndsIt) {
    {
        SCOPED_TRACE("her key");
        FA_DATA* fa = disc(0.0f, 1500.0f, -20.0f, 0, 0, 40, 200);
        ASSERT_NE(fa, nullptr);
        startDecoy(0, FA_CLS_SPECIAL, -200.0f, 1500.0f);
        mbench::decoy->targetType = 0x4000;  // her keys' class
        const FA_REF ref(fa);
        frames(20);
        EXPECT_TRUE(mbench::decoy->status & FA_ST_HIT) << "the disc strikes the key";
        EXPECT_NE(ref.get(), nullptr) << "and glides on";
        EXPECT_EQ(fa->work0, 0.0f);
        stopDecoy();
    }
    TearDown();
    SetUp();
    {
        SCOPED_TRACE("a clash");
        FA_DATA* fa = disc(0.0f, -1500.0f, 0, 0, 1, 60, 200);
        ASSERT_NE(fa, nullptr);
        const FA_REF ref(fa);
        watched = fa;
        startDecoy(1, FA_CLS_SPECIAL, 0.0f, -1300.0f, true);
        frames(4);
        EXPECT_EQ(seen.attacks + seen.targets, 0) << "registers no more";
        stopDecoy();
        EXPECT_LT(until([&] { return ref.get() == nullptr; }, 15), 15);
    }
    TearDown();
    SetUp();
    {
        SCOPED_TRACE("a fighter");
        FA_DATA* fa = disc(pl2data.posX + 300.0f, 0.0f, 0, 0, 2, 60, 400);
        ASSERT_NE(fa, nullptr);
        const FA_REF ref(fa);
        watched = fa;
        bool struck = false;
        for (int i = 0; i < 8; ++i) {
            frame();
            struck = struck || (pl2data.status & PL_ST_HIT);
        }
        EXPECT_TRUE(struck);
        EXPECT_EQ(seen.attacks + seen.targets, 0) << "registers no more";
        EXPECT_LT(until([&] { return ref.get() == nullptr; }, 20), 20);
    }
}

// In slow motion the disc moves and swells on every second frame, and
// registers on every frame.
TEST_F(Disc, SlowMotionHalvesTheGlideButNotTheRegistration) {
    FA_DATA* fa = disc(0.0f, 1500.0f, 10.0f, 0, 0, 40, 800);
    ASSERT_NE(fa, nullptr);
    watched = fa;
    slowMotion(true);
    int registered = 0;
    for (int i = 0; i < 8; ++i) {
        frame();
        registered += seen.attacks;
    }
    EXPECT_EQ(registered, 8);
    EXPECT_FLOAT_EQ(fa->posX, 40.0f);
    EXPECT_FLOAT_EQ(fa->radius, 200.0f);
    slowMotion(false);
}

}  // namespace
}  // namespace nessa_discode_test
