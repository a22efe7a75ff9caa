// Nessa's throw effect, driven by its cues as her throw writes them: the orb,
// the six rings tinted by her costume and coming in one after another, the arcs
// from the eleventh moving frame on, the charge at the grip, the burst at the
// blow, the fade of whatever is left, and a hit on her before the grip.
#include <vector>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "fighter/own_script_fight.h"
#include "fighters/nessa/nessaScript.h"
#include "moves/common/throwCue.h"
#include "moves/nessa/nessaMoves.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

namespace nessa_test {

namespace {

class NessaThrowFx : public ftest::OwnScriptFight {
protected:
    void TearDown() override {
        timeStop = 0;
        timeSlow = 0;
        OwnScriptFight::TearDown();
    }
    // Nessa holding Ravo, and her throw effect's slot with its program.
    FA_DATA* effect(uint8_t costume = 0) {
        pl1data.costume = costume;
        start(FT_NESSA, FT_RAVO);
        apart(300);
        return effectSlot(MV_NESSA_THROW_EFFECT);
    }
    static std::vector<EFF_WORK*> rings() { return sprites(commonEffectInfo[14]); }
    static int hiddenRings() {
        int n = 0;
        for (EFF_WORK* e : rings()) n += (e->flags & EFF_HIDDEN) ? 1 : 0;
        return n;
    }
    // Arcs listed so far (nothing draws them off the lists here).
    static int arcs() {
        int n = 0;
        for (const ELECTRIC& a : electricWork) n += (a.head.kind & DRAW_IN_LIST) ? 1 : 0;
        return n;
    }
};

TEST_F(NessaThrowFx, TheRingsTakeTheTintOfHerCostumeTheDarkOnesBlack) {
    for (uint8_t costume = 0; costume < 4; ++costume) {
        SCOPED_TRACE(costume);
        ASSERT_NE(effect(costume), nullptr);
        step();
        const std::vector<EFF_WORK*> r = rings();
        ASSERT_EQ(r.size(), 6u);
        const uint8_t* tint = nessaRingTint(costume);
        for (const EFF_WORK* e : r)
            for (const auto& c : e->color) EXPECT_EQ((std::vector<int>{c[0], c[1], c[2], c[3]}),
                                                     (std::vector<int>{tint[0], tint[1], tint[2], 255}));
        EXPECT_EQ(tint[0] + tint[1] + tint[2] == 0, costume >= 2);
        TearDown();
        SetUp();
    }
}

// Rings come in every eight moving frames; one still waiting when the grip comes
// is never shown, and the blow takes every ring away.
TEST_F(NessaThrowFx, ARingStillWaitingAtTheGripIsNeverShownAndTheBlowBurstsTheOrb) {
    FA_DATA* fa = effect();
    ASSERT_NE(fa, nullptr);
    steps(20);
    EXPECT_EQ(hiddenRings(), 3) << "three rings in by the twentieth frame";
    ASSERT_EQ(sprites(nessaEffectInfo[4]).size(), 1u) << "the orb";
    fa->cue = THROW_CUE_FIRST;
    step();
    EXPECT_EQ(fa->priv[0], NESSA_THROW_CHARGED) << "charged";
    const std::vector<EFF_WORK*> orb = sprites(nessaEffectInfo[3]);
    ASSERT_EQ(orb.size(), 1u);
    EXPECT_EQ(orb[0]->alpha, 224);
    EXPECT_FLOAT_EQ(orb[0]->scaleX, 3.2f);
    EXPECT_FLOAT_EQ(orb[0]->rot, 45.0f);
    steps(60);
    EXPECT_EQ(hiddenRings(), 3) << "still hidden after their delays";
    EXPECT_EQ(rings().size(), 6u);
    fa->cue = THROW_CUE_SECOND;
    step();
    EXPECT_EQ(fa->priv[0], NESSA_THROW_BURST) << "burst";
    EXPECT_EQ(rings().size(), 0u);
    const std::vector<EFF_WORK*> burst = sprites(nessaEffectInfo[5]);
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0]->frame, 15);
    EXPECT_TRUE(burst[0]->flags & EFF_TOWARD);
    EXPECT_FALSE(burst[0]->flags & EFF_AWAY);
    steps(16);
    EXPECT_EQ(fa->priv[0], NESSA_THROW_BURST);
    step();
    EXPECT_EQ(fa->priv[0], NESSA_THROW_FADING) << "its countdown of 32, in steps of 2, below 0";
    EXPECT_LT(until([&] { return fa->status == 0; }, 60), 60) << "it fades and ends";
    EXPECT_EQ(sprites(nessaEffectInfo[5]).size(), 0u);
}

TEST_F(NessaThrowFx, ArcsBeginOnTheEleventhMovingFrameNoneInATimeStopAndSlowMotionHalvesIt) {
    struct Case {
        const char* what;
        int stopped;  // frames of time stop first
        bool slow;    // slow motion: every other frame stands still
        int first;    // the frame of the first arcs after that
    };
    for (const Case& c : {Case{"running", 0, false, 11}, Case{"after a stop", 15, false, 11},
                          Case{"slowed", 0, true, 22}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(effect(), nullptr);
        timeStop = c.stopped ? 1 : 0;
        steps(c.stopped);
        EXPECT_EQ(arcs(), 0);
        timeStop = 0;
        int first = 0;
        for (int f = 1; f <= 30 && !first; ++f) {
            if (c.slow) timeSlow = uint8_t(f);
            step();
            if (arcs() > 0) first = f;
        }
        EXPECT_EQ(first, c.first);
        TearDown();
        SetUp();
    }
}

TEST_F(NessaThrowFx, AHitOnHerBeforeTheGripFadesEverythingWithoutABurst) {
    FA_DATA* fa = effect();
    ASSERT_NE(fa, nullptr);
    steps(20);
    pl1data.status |= PL_ST_BEING_HIT;
    step();
    EXPECT_EQ(fa->priv[0], NESSA_THROW_FADING);
    fa->cue = THROW_CUE_SECOND;  // too late: the blow no longer bursts it
    EXPECT_LT(until([&] { return fa->status == 0; }, 60), 60);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(sprites(nessaEffectInfo[5]).size(), 0u);
    EXPECT_EQ(sprites(nessaEffectInfo[4]).size(), 0u);
    EXPECT_EQ(rings().size(), 0u);
}

}  // namespace

}  // namespace nessa_test
