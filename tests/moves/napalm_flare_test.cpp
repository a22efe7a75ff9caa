// Ylvane's hyper napalm and flare blast on the move bench: the napalm cued by
// hand (the detonation's radii, the large explosion a shot sets off and the
// fizzle a wake-up attack makes, the wind-up given up with its cast) and through
// her launcher (the flight of 79 steps with her held until its report); the
// flare blast through her launcher (no flames when guarded, five in their order
// when it takes hold) and a flame whose target turns untargetable.
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "effect/Dameff.h"
#include "effect/Efffunc.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "state/actions/ylvaneActions.h"

namespace napalm_flare_test {

namespace {

using mbench::MoveBench;

constexpr uint16_t kHyperN = YLVANE_HYPER_NAPALM, kBlast = YLVANE_FLARE_BLAST;

class Napalm : public MoveBench {
protected:
    // Her napalm launched from a bench body in action 50 and cued through its
    // wind-up to the release, the opponent well off its line.
    FA_DATA* released() {
        start(FT_YLVANE, FT_RAVO, 2400.0f);
        autoRotateFlag = 0;
        kekkaiWidth = 8000.0f;
        pl2data.posY = 3000.0f;
        FA_DATA* fa = launch(0, kHyperN, MV_HYPER_NAPALM, DAM_BLOW4, 280);
        if (!fa) return nullptr;
        fa->priv[2] = 220;
        fa->priv[3] = 340;
        frames(5);
        for (uint16_t cue : {1, 2, 3}) {
            fa->cue = cue;
            frame();
        }
        return fa;
    }
    // The target radius registered each frame until the slot registers none.
    std::vector<float> radii(FA_DATA* fa, int limit) {
        std::vector<float> r;
        watched = fa;
        for (int i = 0; i < limit; ++i) {
            frame();
            if (seen.targets == 0) break;
            r.push_back(seen.targetR);
        }
        watched = nullptr;
        return r;
    }
};

TEST_F(Napalm, ADetonationRightAfterTheReleaseStrikesAt120ThreeFramesThen300And480) {
    FA_DATA* fa = released();
    ASSERT_NE(fa, nullptr);
    ASSERT_EQ(fa->priv[1], NAPALM_FLIGHT);
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
    fa->cue = NAPALM_DETONATE;
    const std::vector<float> r = radii(fa, 20);
    EXPECT_EQ(r, (std::vector<float>{120.0f, 120.0f, 120.0f, 300.0f, 480.0f}));
    EXPECT_EQ(fa->power, 220);
    EXPECT_EQ(fa->priv[0], 120);
    // The after-glow holds the slot 21 frames (the explosion reads it), then the report.
    EXPECT_LT(until([&] { return fa->cue == NAPALM_OVER; }, 80), 80);
    EXPECT_GE(until([&] { return fa->status == 0; }, 10), 0);
    EXPECT_EQ(fa->status, 0u);
}

TEST_F(Napalm, AShotSetsOffTheLargeExplosionAndAWakeUpAttackMakesItFizzle) {
    for (const bool wakeUp : {false, true}) {
        SCOPED_TRACE(wakeUp);
        FA_DATA* fa = released();
        ASSERT_NE(fa, nullptr);
        frames(3);
        startDecoy(1, FA_CLS_SPECIAL, fa->posX + 3.0f * fa->velX, fa->posY + 3.0f * fa->velY, true);
        mbench::decoy->move = wakeUp ? MV_WAKE_UP_ATTACK : MV_BLAZE_SHOT_MOTHER;
        ASSERT_LT(until([&] { return fa->priv[1] != NAPALM_FLIGHT; }, 10), 10) << "struck";
        stopDecoy();
        if (wakeUp) {
            EXPECT_EQ(fa->priv[1], NAPALM_FIZZLE);
            EXPECT_EQ(fa->threat, FA_THREAT_NONE);
            EXPECT_LT(until([&] { return fa->status == 0; }, 60), 60) << "its clouds die out";
            EXPECT_TRUE(sprites(ylvaneEffectInfo[1]).empty());
        } else {
            EXPECT_EQ(fa->priv[1], NAPALM_LARGE);
            EXPECT_EQ(fa->power, 340);
            const std::vector<float> r = radii(fa, 30);
            // The frame it went off registered the first 156 of nine.
            ASSERT_EQ(r.size(), 16u);
            for (int i = 0; i < 8; ++i) EXPECT_NEAR(r[size_t(i)], 156.0f, 0.01f) << i;
            for (int i = 8; i < 16; ++i) EXPECT_NEAR(r[size_t(i)], 156.0f + 100.0f * float(i - 7), 0.01f) << i;
            // The large explosion's two rings of eight fire sprites.
            int fire = 0;
            for (int i = 0; i < 10; ++i) {
                frame();
                fire = std::max(fire, int(sprites(ylvaneEffectInfo[1]).size()));
            }
            EXPECT_EQ(fire, 16);
            EXPECT_LT(until([&] { return fa->status == 0; }, 60), 60);
        }
        TearDown();
        SetUp();
    }
}

// Before the release only a hit on her ends the bomb; out of her action it
// waits for the release (left in the charge, then hit).
TEST_F(Napalm, InTheWindUpItEndsWhenSheIsHitNotWhenSheLeavesHerAction) {
    struct Case {
        const char* name;
        uint16_t cue;
        bool left;
    };
    for (const Case c : {Case{"hit in the wind-up", 0, false}, Case{"left in the charge, then hit", 2, true}}) {
        SCOPED_TRACE(c.name);
        start(FT_YLVANE, FT_RAVO, 2400.0f);
        FA_DATA* fa = launch(0, kHyperN, MV_HYPER_NAPALM, DAM_BLOW4, 280);
        ASSERT_NE(fa, nullptr);
        frames(6);
        fa->cue = c.cue;
        frames(3);
        ASSERT_NE(fa->status, 0u);
        if (c.left) {
            mbench::bodyStands[0] = ACT_NEUTRAL;
            frames(30);
            ASSERT_NE(fa->status, 0u) << "it waits for the release";
        }
        pl1data.status |= PL_ST_BEING_HIT;
        EXPECT_LT(until([&] { return fa->status == 0; }, 5), 5);
        EXPECT_EQ(fa->cue, c.cue) << "no report";
        EXPECT_EQ(countSlots(MV_HYPER_NAPALM), 0);
        pl1data.status &= ~PL_ST_BEING_HIT;
        TearDown();
        SetUp();
    }
}

// ---- through her launchers ---------------------------------------------------------------

class YlvaneLaunched : public MoveBench {
protected:
    void cast(uint16_t action, float d, uint16_t button) {
        start(FT_YLVANE, FT_RAVO, d, false, false);
        pl1data.gauge = pl1data.gaugeCap = 1000;
        pl1data.padOld = 0;
        pl1data.padLevel = button;
        pl1data.originAction = ACT_ATTACK_S;  // the button attack the command turned
        pl1data.request = action;
        frame();
        pl1data.request = ACT_NEUTRAL;
        pl1data.padOld = button;
        pl1data.padLevel = 0;
    }
};

// Not detonated, the bomb moves on 79 flight frames of 60 and fizzles on the
// 80th, and she stays in her action until its report (cue 5).
TEST_F(YlvaneLaunched, AnUndetonatedNapalmFlies4740UnitsAndHoldsHerUntilItFizzles) {
    cast(kHyperN, 2400.0f, PAD_STRONG);
    autoRotateFlag = 0;
    kekkaiWidth = 8000.0f;
    pl2data.posY = 3000.0f;  // off its line
    FA_DATA* fa = slotOf(MV_HYPER_NAPALM);
    ASSERT_NE(fa, nullptr);
    const FA_REF ref(fa);
    float from[2] = {0, 0}, to[2] = {0, 0};
    int flying = 0;
    bool released = false, heldToTheEnd = true, reported = false;
    for (int i = 0; i < 220 && ref.get() && !reported; ++i) {
        frame();
        if (!ref.get()) break;
        if (fa->priv[1] == NAPALM_FLIGHT) {
            // The release frame makes the first step: it left from one step back.
            if (!released) from[0] = fa->posX - fa->velX, from[1] = fa->posY - fa->velY;
            released = true;
            ++flying;
            to[0] = fa->posX, to[1] = fa->posY;
        }
        if (fa->cue == NAPALM_OVER) reported = true;
        else if (released && pl1data.action != kHyperN) heldToTheEnd = false;
    }
    ASSERT_TRUE(released);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(heldToTheEnd);
    EXPECT_NEAR(std::hypot(to[0] - from[0], to[1] - from[1]), 4740.0f, 1.0f);
    EXPECT_EQ(flying, 79) << "79 steps, the first in the release frame";
    frames(2);
    EXPECT_NE(pl1data.action, kHyperN) << "let go on the report";
}

// The flare blast guarded is spent; taking hold it sends five flames that
// strike in their launch order f = 0..4 with their own damage kinds.
TEST_F(YlvaneLaunched, AGuardedFlareBlastSendsNoFlamesAndOneThatTakesHoldSendsFiveInOrder) {
    for (const bool guard : {true, false}) {
        SCOPED_TRACE(guard);
        cast(kBlast, 700.0f, PAD_STRONG);
        std::vector<int> kinds;
        bool struck = false;  // he takes a hit in the frame after the hit check's
        int flames = 0, powers = 0;
        std::set<std::pair<const EFF_WORK*, uint32_t>> paints;
        for (int i = 0; i < 240; ++i) {
            if (guard) {
                pl2data.padOld = pl2data.padLevel;
                pl2data.padLevel = PAD_GUARD;
                pl2data.request = ACT_GUARD;
            }
            frame();
            flames = std::max(flames, countSlots(MV_FLARE_BLAST2));
            for (int k = 0; k < countSlots(MV_FLARE_BLAST2); ++k)
                if (slotOf(MV_FLARE_BLAST2, 0, k)->power == 56) powers |= 1 << k;
            if (struck) kinds.push_back(pl2data.damKind & ~1);
            struck = (pl2data.status & PL_ST_HIT) != 0;
            // A painting starts its chain of flames at the first part (word 1 is 0).
            for (EFF_WORK* e : spritesWith(putDamageFire))
                if (effWorkF(e, 1) == 0.0f) paints.insert({e, e->serial});
        }
        if (guard) {
            EXPECT_EQ(flames, 0);
            EXPECT_TRUE(paints.empty());
        } else {
            EXPECT_EQ(flames, 5);
            EXPECT_EQ(powers & 1, 1);
            EXPECT_EQ(kinds, (std::vector<int>{DAM_CARRY, 60, 64, 62, 64, DAM_BLOW6})) << "the blow, then f = 0..4";
            EXPECT_EQ(paints.size(), 3u) << "the blow, the first flame and the last";
        }
        EXPECT_EQ(countSlots(MV_FLARE_BLAST) + countSlots(MV_FLARE_BLAST2), 0);
        TearDown();
        SetUp();
    }
}

// ---- a flame on the bench ----------------------------------------------------------------

// A flame whose target turns untargetable fixes a far point on the line it had
// and flies there; it ends after 100 frames of homing.
TEST_F(Napalm, AFlameWhoseTargetTurnsUntargetableFliesOnToAFarPoint) {
    start(FT_YLVANE, FT_RAVO, 2400.0f);
    autoRotateFlag = 0;
    kekkaiWidth = 20000.0f;
    pl2data.posY = -1500.0f;
    FA_DATA* fa = launch(0, kBlast, MV_FLARE_BLAST2, 60, 56);
    ASSERT_NE(fa, nullptr);
    fa->rotY = pl1data.rotY;
    fa->priv[1] = 0;  // f = 0: no wait
    frames(18);       // the circle
    ASSERT_GT(fa->radius, 0.0f) << "armed, homing";
    const float ox = pl2data.posX, oy = pl2data.posY;
    const float line = std::atan2(oy - fa->posY, ox - fa->posX);
    pl2data.status |= PL_ST_UNTARGET;
    frame();
    pl2data.posX += 3000.0f;  // he moves on; the flame does not follow
    pl2data.posY = 2500.0f;
    frames(40);
    EXPECT_NEAR(std::atan2(fa->velY, fa->velX), line, 0.12f);
    EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 128.0f, 0.01f);
    EXPECT_LT(until([&] { return fa->status == 0; }, 100), 100) << "100 frames of homing";
    pl2data.status &= ~PL_ST_UNTARGET;
}

}  // namespace

namespace {

// The blast's explosion reads the mother's slot in its first steps; a mother
// that returns at once because she is hit frees the slot, and when it is handed
// out again the explosion does not follow it: it stays where she stood.
TEST_F(Napalm, TheBlastsExplosionStaysWithHerWhenTheMotherEndsAtOnceOnAHit) {
    start(FT_YLVANE, FT_RAVO, 2400.0f);
    FA_DATA* fa = launch(0, kBlast, MV_FLARE_BLAST, DAM_CARRY, -280);
    ASSERT_NE(fa, nullptr);
    frames(6);
    fa->cue = 1;
    frame();  // the explosion starts
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    EXPECT_EQ(fa->status, 0u) << "the mother returned at once";
    pl1data.status &= ~PL_ST_BEING_HIT;
    startDecoy(0, FA_CLS_SPECIAL, -3500.0f, 2500.0f);
    ASSERT_EQ(mbench::decoy, fa) << "the same slot, handed out again";
    int flames = 0;
    for (int i = 0; i < 30; ++i) {
        frame();
        for (EFF_WORK* e : sprites(commonEffectInfo[7])) {
            ++flames;
            EXPECT_GT(e->pos[0], 0.0f) << "near her, not at the new use";
        }
    }
    EXPECT_GT(flames, 0);
    EXPECT_EQ(countSlots(MV_FLARE_BLAST2), 0);
    stopDecoy();
}

}  // namespace

}  // namespace napalm_flare_test
