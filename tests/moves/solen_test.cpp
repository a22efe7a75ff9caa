// Solen's moves end to end: launched from their commands, in flight or
// growing, striking and ending; the throw effect driven by its cues; and the
// sprite callbacks that outlive their moves.
#include <cmath>
#include <cstring>

#include "effect/Efffunc.h"
#include "effect/Emctrl.h"
#include "fighters/launcher.h"
#include "fighters/solen/solenScript.h"
#include "game/state/world.h"
#include "moves/solen/solenMoves.h"
#include "player/Hitcheck.h"
#include "runtime/di.h"
#include "solen_fixture.h"
#include "support/game_state.h"

namespace {

using mtest::SolenFight;

// ---- the ice lance ----------------------------------------------------------------------

TEST_F(SolenFight, TheLanceFormsLeavesAtItsReleaseLeavesRingsStrikesAndFades) {
    start();
    apart(2400);
    const int16_t vital = pl2data.vital;
    press(pl1data, ACT_SHOOT_S0);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_LANCE);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->atkKind, DAM_BLOW4);
    EXPECT_EQ(fa->power, 180);
    step();  // the lance's first run
    bool held = true;
    const int toRelease = until([&] {
        if (fa->cue == 0 && fa->attackId != -1) held = false;
        return fa->cue == 1;
    }, 60);
    EXPECT_NEAR(toRelease, 26, 3) << "the release key 28 frames into the cast";
    EXPECT_TRUE(held) << "no circles while it is held";
    step();
    EXPECT_EQ(fa->threat, 1);
    EXPECT_NEAR(fa->velX, -100.0f, 0.5f) << "thrown along his facing";
    steps(7);
    EXPECT_GE(countEffects(ringManageEffFunc), 1) << "frost rings behind it";
    until([&] { return fa->cue == 3 || fa->status == 0; }, 40);
    EXPECT_EQ(fa->cue, 3) << "it struck";
    EXPECT_LT(pl2data.vital, vital);
    EXPECT_EQ(fa->threat, 0);
    EXPECT_LT(until([&] { return fa->status == 0; }, 40), 40) << "the spent lance fades in 15 frames";
}

TEST_F(SolenFight, AgainstABarrierTheLanceGrindsWithoutATargetAndFollowsTheOpponent) {
    start();
    apart(2000);
    press(pl1data, ACT_SHOOT_S0);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_LANCE);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->cue == 1; }, 60);
    const int n = until([&] {
        pl2data.status |= PL_ST_BARRIER;
        return fa->cue == 3 || fa->status == 0;
    }, 40);
    ASSERT_LT(n, 40);
    ASSERT_NE(fa->status, 0u);
    EXPECT_EQ(fa->attackMask, 0x2u) << "only the opposing fighter's body from now on";
    step();
    EXPECT_EQ(fa->targetId, -1) << "no target: no shot can erase it";
    const float dx = fa->posX - pl2data.posX;
    pl2data.posX -= 300.0f;
    step();
    EXPECT_NEAR(fa->posX - pl2data.posX, dx, 120.0f) << "carried along with the opponent";
}

// ---- the ice spines ---------------------------------------------------------------------

TEST_F(SolenFight, TheSpinesReachOnlyAtFullSizeStrikeOnceAndShrinkAtTheSecondCue) {
    start();
    apart(600);
    const int16_t vital = pl2data.vital;
    press(pl1data, ACT_SPECIAL1);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_SPINE);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->cue == 1; }, 30);
    int growing = 0;
    while (fa->priv[1] == 1 && growing < 20) {
        EXPECT_EQ(fa->attackId, -1) << "no reach while they grow";
        step();
        ++growing;
    }
    EXPECT_NEAR(growing, 10, 1);
    EXPECT_EQ(fa->priv[1], 2);
    EXPECT_FLOAT_EQ(fa->radius, 660.0f);
    until([&] { return pl2data.vital < vital; }, 20);
    const int16_t struck = pl2data.vital;
    EXPECT_LT(struck, vital);
    steps(2);
    EXPECT_EQ(fa->attackId, -1) << "one strike a cast";
    const float x = fa->posX;
    until([&] { return fa->cue == 2; }, 80);
    pl1data.posX += 200.0f;
    step();
    EXPECT_EQ(fa->priv[1], 3) << "shrinking";
    EXPECT_FLOAT_EQ(fa->posX, x) << "they stay where they were";
    EXPECT_LT(until([&] { return fa->status == 0; }, 20), 14);
}

TEST_F(SolenFight, AHitOnSolenWhileTheSpinesWaitEndsThemAtOnce) {
    start();
    apart(2400);
    press(pl1data, ACT_SPECIAL1);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_SPINE);
    ASSERT_NE(fa, nullptr);
    pl1data.status |= PL_ST_BEING_HIT;
    step();
    pl1data.status &= ~PL_ST_BEING_HIT;
    step();
    EXPECT_EQ(fa->status, 0u);
}

// ---- the ice shell -----------------------------------------------------------------------

TEST_F(SolenFight, TheShellStandsOnHisGuardTargetUntilTheTimerRunsOut) {
    start();
    apart(2400);
    press(pl1data, ACT_SPECIAL1 + 1);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_SHELL);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->targetType, 0x4u);
    EXPECT_EQ(fa->attackMask, 0xa8028u);
    EXPECT_EQ(pl1data.effectTimer, 480);
    steps(5);
    EXPECT_GE(countEffects(gatherEffFunc), 1) << "frost streams in";
    until([&] { return fa->cue == 1; }, 60);
    step();
    EXPECT_EQ(freezitShellWork[0].shellFlag, 1);
    EXPECT_EQ(pl1data.targetType, 0x400u);
    EXPECT_EQ(countEffects(shellEffFunc), 1);
    EXPECT_NE(fa->attackId, -1);
    EXPECT_EQ(fa->targetId, -1) << "nothing can erase it";
    steps(30);
    EXPECT_EQ(pl1data.targetType, 0x400u) << "kept while it stands";
    pl1data.effectTimer = 0;
    steps(2);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(freezitShellWork[0].shellFlag, 0);
    EXPECT_EQ(pl1data.targetType & 0xc00u, 0u) << "his body target back";
}

TEST_F(SolenFight, AShellCancelledInItsFirstFramesCostsNothingAndLeavesNoTimer) {
    start();
    apart(2400);
    press(pl1data, ACT_SPECIAL1 + 1);
    ASSERT_EQ(pl1data.action, ACT_SPECIAL1 + 1);
    step();
    pl1data.padLevel = PAD_GUARD | PAD_WEAK | PAD_STRONG;
    step();
    pl1data.padLevel = 0;
    EXPECT_NE(pl1data.action, ACT_SPECIAL1 + 1);
    EXPECT_EQ(pl1data.effectTimer, 0);
    steps(5);
    EXPECT_EQ(pl1data.gauge, 1000);
    EXPECT_EQ(slotOf(fa1data, MV_FREEZIT_SHELL), nullptr);
}

// The shell reads its slot's contact flag only while the slot is still the
// shell's: a freed slot handed to another move never flashes it.
TEST(SolenShellEffect, FlashesOnlyWhileItsSlotLives) {
    kstest::resetGameState();
    std::memset(&pl1data, 0, sizeof pl1data);
    pl1data.effectTimer = 100;
    FA_DATA& slot = fa1data[3];
    slot = FA_DATA{};
    slot.status = FA_ST_USED;
    slot.serial = 41;
    EFF_WORK* e = effectSet(nullptr, &solenEffectInfo[7], 0, 0);
    ASSERT_NE(e, nullptr);
    e->scaleX = e->scaleY = 0.0f;
    e->alpha = 159;
    effSetWorkF(e, 1, 0.0f);
    solenKeepSlot(e, 4, 3, &slot);
    slot.status |= FA_ST_HIT;
    shellEffFunc(e);
    EXPECT_EQ(e->alpha, 255) << "a flash at the contact";
    shellEffFunc(e);
    EXPECT_EQ(e->alpha, 255);
    slot.status = FA_ST_USED | FA_ST_HIT;  // freed and handed out again
    ++slot.serial;
    shellEffFunc(e);
    EXPECT_EQ(e->alpha, 247) << "another move's contact is not the shell's";
    slot.status = 0;
    shellEffFunc(e);
    EXPECT_EQ(e->alpha, 239);
    slot = FA_DATA{};
    kstest::resetGameState();
}

// ---- the throw effect, driven by its cues -------------------------------------------

class SolenNeedle : public SolenFight {
protected:
    FA_DATA* needle() {
        FA_DATA* fa = searchFA(fa1data);
        if (!fa) return nullptr;
        fa->status = FA_ST_USED;
        fa->cue = 0;
        fa->move = MV_FREEZIT_NEEDLE;
        fa->atkKind = DAM_BLOW4;
        fa->power = 90;
        fa->attackMask = launchAttackMask(0);
        fa->ownerTag = PROC_P1_SHOT;
        if (!TSCreateProcess(PROC_P1_SHOT, 4096, 0, fa)) return nullptr;
        TSSortProcess();
        return fa;
    }
    EM_ITEM* caseItem() {
        EFF_WORK* c = firstEffect(iceModelManageFunc);
        return c ? reinterpret_cast<EM_ITEM*>(c->work[0]) : nullptr;
    }
};

TEST_F(SolenNeedle, TheCaseFormsWithElevenPuffsAndTheNeedleHomesStrikesAndShatters) {
    start();
    apart(1200);
    pl2data.damKind = DAM_THROW_SOLEN;
    FA_DATA* fa = needle();
    ASSERT_NE(fa, nullptr);
    step();
    EM_ITEM* item = caseItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(emPartNumber(item), 8);
    for (int i = 0; i < 30; ++i) runEffects(iceModelManageFunc);
    EXPECT_EQ(countEffects(timeFadeEffect), 11) << "one frost puff at each point";
    EXPECT_EQ(firstEffect(iceModelManageFunc)->work[4], 0x7ffu);
    EXPECT_EQ(item->alpha, 127) << "fully formed";

    const int16_t vital = pl2data.vital;
    fa->cue = 2;
    step();
    EXPECT_EQ(countEffects(shotEffFunc), 3);
    const float d0 = std::hypot(fa->posX - pl2data.posX, fa->posY - pl2data.posY);
    step();
    const float d1 = std::hypot(fa->posX - pl2data.posX, fa->posY - pl2data.posY);
    EXPECT_NEAR(d0 - d1, 75.0f, 5.0f) << "75 a frame toward the victim";
    EXPECT_FLOAT_EQ(fa->radius, 100.0f);
    EXPECT_LT(until([&] { return fa->status == 0; }, 40), 40) << "it strikes and the slot is freed";
    EXPECT_LT(pl2data.vital, vital);
    EXPECT_EQ(countEffects(brokenModelManageFunc), 5);
    EXPECT_EQ(countEffects(brokenEffFunc), 5);

    // The struck victim has left the being-thrown reaction: the case shatters.
    runEffects(iceModelManageFunc);
    EXPECT_EQ(countEffects(iceModelManageFunc), 0);
    EXPECT_EQ(item->flags, 0u) << "its item given back";
    EXPECT_EQ(countEffects(brokenEffFunc), 16);
}

TEST_F(SolenNeedle, TheNeedleEndsWithTheRound) {
    start();
    apart(2400);
    pl2data.status |= PL_ST_UNTARGET;
    FA_DATA* fa = needle();
    ASSERT_NE(fa, nullptr);
    step();
    fa->cue = 2;
    steps(5);
    ASSERT_NE(fa->status, 0u) << "in flight while the round runs";
    fa->cue = 0xfffe;  // the throw's last cue does not stop it
    steps(3);
    EXPECT_NE(fa->status, 0u);
    playFlag = 3;
    steps(2);
    EXPECT_EQ(fa->status, 0u) << "gone with the round";
}

TEST_F(SolenNeedle, ForAnyFighterButSolenItReturnsAtOnce) {
    start(FT_RAVO);
    FA_DATA* fa = needle();
    ASSERT_NE(fa, nullptr);
    step();
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(countEffects(iceModelManageFunc), 0);
}

TEST_F(SolenNeedle, TheCaseOutlivesItsSlotAndIgnoresTheSlotsNextMove) {
    start();
    apart(1200);
    pl2data.damKind = DAM_THROW_SOLEN;
    FA_DATA* fa = needle();
    ASSERT_NE(fa, nullptr);
    step();
    EM_ITEM* item = caseItem();
    ASSERT_NE(item, nullptr);
    playFlag = 3;  // the needle goes, the case stays
    steps(2);
    ASSERT_EQ(fa->status, 0u);
    playFlag = 1;
    // The slot handed to a spear, whose launcher presets private word 3.
    FA_DATA* again = searchFA(fa1data);
    ASSERT_EQ(again, fa);
    again->status = FA_ST_USED;
    again->priv[3] = 240;
    for (int i = 0; i < 10; ++i) runEffects(iceModelManageFunc);
    EXPECT_EQ(caseItem(), item) << "the carrier keeps its own item";
    EXPECT_GT(item->alpha, 0) << "and goes on forming it";
    pl2data.damKind = DAM_BLOW4;
    runEffects(iceModelManageFunc);
    EXPECT_EQ(item->flags, 0u);
    EXPECT_EQ(countEffects(brokenEffFunc), 11);
    again->status = 0;
}

TEST_F(SolenNeedle, SolenHitBeforeTheReleaseEndsItAndTheCaseVanishesOrFalls) {
    struct Case {
        const char* what;
        int16_t alpha;
        int shards;
    };
    const Case cases[] = {{"unformed: vanishes", 40, 0}, {"formed: shatters and falls", 127, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two records by hand, without their processes: Solen's status
        // stays as the test sets it.
        pl1data.fighter = FT_SOLEN;
        pl1data.side = 0;
        pl1data.opponent = &pl2data;
        pl1data.effectModels = &em1data;
        EMInit(&em1data, FT_SOLEN, 0);
        for (FA_DATA& slot : fa1data) slot.owner = &pl1data;
        pl2data.fighter = FT_FENRO;
        pl2data.side = 1;
        pl2data.opponent = &pl1data;
        pl2data.damKind = DAM_THROW_SOLEN;
        FA_DATA* fa = needle();
        ASSERT_NE(fa, nullptr);
        step();
        EM_ITEM* item = caseItem();
        ASSERT_NE(item, nullptr);
        item->alpha = c.alpha;
        pl1data.status |= PL_ST_BEING_HIT;
        runEffects(iceModelManageFunc);
        EXPECT_EQ(countEffects(iceModelManageFunc), 0);
        EXPECT_EQ(countEffects(brokenEffFunc), c.shards);
        if (EFF_WORK* s = firstEffect(brokenEffFunc)) {
            EXPECT_FLOAT_EQ(effWorkF(s, 1), 0.0f);
            EXPECT_FLOAT_EQ(effWorkF(s, 2), -1.0f) << "falling";
        }
        step();
        EXPECT_NE(fa->status, 0u);
        step();
        EXPECT_EQ(fa->status, 0u) << "the needle ends a frame after it saw the hit";
        TearDown();
        SetUp();
    }
}

}  // namespace
