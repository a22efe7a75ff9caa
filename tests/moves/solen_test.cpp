// Solen's moves end to end: launched from their commands, in flight or
// growing, striking and ending; the throw effect driven by its cues; and the
// sprite callbacks that outlive their moves.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effect/Draw.h"
#include "effect/Efffunc.h"
#include "effect/Emctrl.h"
#include "fighters/launcher.h"
#include "fighters/solen/solenScript.h"
#include "moves/solen/solenMoves.h"
#include "player/Hitcheck.h"
#include "runtime/di.h"
#include "solen_fixture.h"
#include "state/actions/solenActions.h"
#include "state/world.h"
#include "support/game_state.h"

namespace solen_test {

namespace {

using mtest::SolenFight;

// ---- the ice lance ----------------------------------------------------------------------

TEST_F(SolenFight, TheLanceFormsLeavesAtItsReleaseLeavesRingsStrikesAndFades) {
    start();
    apart(2400);
    const int16_t vital = pl2data.vital;
    press(pl1data, ACT_SHOOT_S0);
    // The slot belongs to the fixed array fa1data, so fa stays readable after the lance has ended;
    // a status of 0 then marks the slot as given back, which is how the later waits recognise the
    // end.
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_LANCE);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->atkKind, DAM_BLOW4);
    EXPECT_EQ(fa->power, 180);
    step();  // the lance's first run
    bool held = true;
    const int toRelease = until([&] {
        // The check sits in the wait's predicate, which runs before every step, so a single frame
        // with an attack circle during cue 0 is remembered in held even though the wait goes on.
        if (fa->cue == 0 && fa->attackId != -1) held = false;
        return fa->cue == 1;
    }, 60);
    // The press frame and the lance's first run have already used up 2 of the 28 frames, which
    // leaves 26 for this wait to count.
    EXPECT_NEAR(toRelease, 26, 3) << "the release key 28 frames into the cast";
    EXPECT_TRUE(held) << "no circles while it is held";
    step();
    EXPECT_EQ(fa->threat, 1);
    // apart(2400) put Solen at x = 1200 and the opponent at x = -1200, so a throw toward the
    // opponent has a negative x velocity.
    EXPECT_NEAR(fa->velX, -100.0f, 0.5f) << "thrown along his facing";
    steps(7);
    EXPECT_GE(countEffects(ringManageEffFunc), 1) << "frost rings behind it";
    // The wait stops on a strike or on a freed slot, so a lance that vanished without striking
    // does not run out the limit; the cue check that follows tells the two apart.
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
        // The barrier bit is raised again before each frame, so it stands on the frame the lance
        // arrives, whatever the opponent's own process does to the status word meanwhile.
        pl2data.status |= PL_ST_BARRIER;
        return fa->cue == 3 || fa->status == 0;
    }, 40);
    ASSERT_LT(n, 40);
    // The wait also ends when the slot is freed, so staying under the limit is not enough: a live
    // slot is needed before its cue 3 and its mask mean anything.
    ASSERT_NE(fa->status, 0u);
    EXPECT_EQ(fa->attackMask, 0x2u) << "only the opposing fighter's body from now on";
    step();
    EXPECT_EQ(fa->targetId, -1) << "no target: no shot can erase it";
    const float dx = fa->posX - pl2data.posX;
    pl2data.posX -= 300.0f;
    step();
    // The opponent was shifted by 300. A lance that stayed in place would change the gap by that
    // much, well over the 120 allowed, so passing means the lance moved along with him.
    EXPECT_NEAR(fa->posX - pl2data.posX, dx, 120.0f) << "carried along with the opponent";
}

// ---- the ice spines ---------------------------------------------------------------------

TEST_F(SolenFight, TheSpinesReachOnlyAtFullSizeStrikeOnceAndShrinkAtTheSecondCue) {
    start();
    // The two stand 600 apart, inside the 660 radius the spines have at full size, so the strike
    // depends on their growth and not on anyone walking.
    apart(600);
    const int16_t vital = pl2data.vital;
    press(pl1data, SOLEN_FREEZIT_SPINE);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_SPINE);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->cue == 1; }, 30);
    int growing = 0;
    // Private word 1 is the spines' stage: 1 while they grow, 2 at full size, 3 while they shrink.
    // Testing it before each step makes the loop count the frames spent in stage 1.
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
    // Solen is moved after x was recorded and just before the shrinking frame; spines still tied
    // to his position would shift by 200 and fail the comparison below.
    pl1data.posX += 200.0f;
    step();
    EXPECT_EQ(fa->priv[1], 3) << "shrinking";
    EXPECT_FLOAT_EQ(fa->posX, x) << "they stay where they were";
    EXPECT_LT(until([&] { return fa->status == 0; }, 20), 14);
}

TEST_F(SolenFight, AHitOnSolenWhileTheSpinesWaitEndsThemAtOnce) {
    start();
    // At 2400 the opponent is far outside the spines' 660 reach, so the slot cannot end through a
    // strike and the hit on Solen is what ends it.
    apart(2400);
    press(pl1data, SOLEN_FREEZIT_SPINE);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_SPINE);
    ASSERT_NE(fa, nullptr);
    pl1data.status |= PL_ST_BEING_HIT;
    step();
    pl1data.status &= ~PL_ST_BEING_HIT;
    // The hit bit is up for one frame and cleared before this one; the slot must be free after the
    // second frame, so the spines cannot depend on the bit staying set.
    step();
    EXPECT_EQ(fa->status, 0u);
}

// ---- the ice shell -----------------------------------------------------------------------

TEST_F(SolenFight, TheShellStandsOnHisGuardTargetUntilTheTimerRunsOut) {
    start();
    apart(2400);
    press(pl1data, SOLEN_FREEZIT_SHELL);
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
    // The timer is emptied by hand instead of waiting out the 480 frames given at launch. Two
    // frames later the slot, the shell flag and Solen's target bits must all have been put back
    // together.
    pl1data.effectTimer = 0;
    steps(2);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(freezitShellWork[0].shellFlag, 0);
    EXPECT_EQ(pl1data.targetType & 0xc00u, 0u) << "his body target back";
}

TEST_F(SolenFight, AShellCancelledInItsFirstFramesCostsNothingAndLeavesNoTimer) {
    start();
    apart(2400);
    press(pl1data, SOLEN_FREEZIT_SHELL);
    ASSERT_EQ(pl1data.action, SOLEN_FREEZIT_SHELL);
    step();
    // The three buttons are held for a single frame, the second after the press, and released at
    // once; this is the cancel input that must take him out of the shell action.
    pl1data.padLevel = PAD_GUARD | PAD_WEAK | PAD_STRONG;
    step();
    pl1data.padLevel = 0;
    EXPECT_NE(pl1data.action, SOLEN_FREEZIT_SHELL);
    EXPECT_EQ(pl1data.effectTimer, 0);
    // The gauge and the slot are read five frames after the cancel, so a cost charged late or a
    // shell started late would show up too.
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
    // The contact bit is set once and the callback does not clear it, so the second call still
    // finds it and alpha stays at 255 instead of fading.
    slot.status |= FA_ST_HIT;
    shellEffFunc(e);
    EXPECT_EQ(e->alpha, 255) << "a flash at the contact";
    shellEffFunc(e);
    EXPECT_EQ(e->alpha, 255);
    slot.status = FA_ST_USED | FA_ST_HIT;  // freed and handed out again
    // Status still shows a used slot with a contact; only the serial differs, 42 instead of 41.
    // From here alpha falls by 8 a call, 255 to 247 to 239, so the serial alone has to stop the
    // flash.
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
    // Fills in a free slot by hand and starts the player 1 shot process with that slot as its
    // argument, so a test can drive the needle through fa->cue without performing a throw. It
    // gives null when no slot is free or the process cannot be created, and its callers assert on
    // that before using the slot.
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
        // The new process has to be sorted into the run order, as start() does after creating the
        // fighters' processes, before the next step relies on it.
        TSSortProcess();
        return fa;
    }
    // Finds the ice case through its carrier sprite, whose word 0 holds the address of the model
    // item. It returns null while no carrier exists, so tests also use it to ask whether the case
    // has formed.
    EM_ITEM* caseItem() {
        EFF_WORK* c = firstEffect(iceModelManageFunc);
        return c ? reinterpret_cast<EM_ITEM*>(c->work[0]) : nullptr;
    }
};

TEST_F(SolenNeedle, TheCaseFormsWithElevenPuffsAndTheNeedleHomesStrikesAndShatters) {
    start();
    apart(1200);
    // No throw has taken place here, so the victim's reaction is set by hand; the case stands
    // while the victim is in this kind and shatters once it changes.
    pl2data.damKind = DAM_THROW_SOLEN;
    FA_DATA* fa = needle();
    ASSERT_NE(fa, nullptr);
    step();
    EM_ITEM* item = caseItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(emPartNumber(item), 8);
    // Only the carrier's callback runs, with no frame stepped between calls, so the case forms
    // fully while the fighters and the needle stay where they are.
    for (int i = 0; i < 30; ++i) runEffects(iceModelManageFunc);
    EXPECT_EQ(countEffects(timeFadeEffect), 11) << "one frost puff at each point";
    // 0x7ff is eleven set bits, in step with the eleven puffs counted above.
    EXPECT_EQ(firstEffect(iceModelManageFunc)->work[4], 0x7ffu);
    EXPECT_EQ(item->alpha, 127) << "fully formed";

    const int16_t vital = pl2data.vital;
    // Cue 2 is the release. The throw's motion would raise it at its key; here the test writes it
    // once the case is complete.
    fa->cue = 2;
    step();
    EXPECT_EQ(countEffects(solenScript::shotEffFunc), 3);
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
    // The needle's strike left five shards and the case adds eleven, which makes 16. The first
    // five are still there because the shards' own callbacks have not been run, so none has aged.
    EXPECT_EQ(countEffects(brokenEffFunc), 16);
}

// Solen's throw end to end: the catch connects, the throw starts the effect,
// the case forms while the victim is held, the needle leaves at the release
// key and strikes once the blow has knocked the victim out of the hold.
TEST_F(SolenNeedle, HisThrowEncasesTheVictimAndItsNeedleStrikesAfterTheBlow) {
    start();
    // At 200 apart the fighters stand close enough for the catch to connect without either of them
    // moving first.
    apart(200);
    const int16_t vital = pl2data.vital;
    pl1data.request = ACT_CATCH;
    step();
    pl1data.request = ACT_NEUTRAL;
    until([&] { return pl1data.action == ACT_THROW0; }, 40);
    // start() creates no input process, so a request written during the catch would stand; it is
    // cleared to keep the throw from being followed by another action.
    pl1data.request = ACT_NEUTRAL;
    ASSERT_EQ(pl1data.action, ACT_THROW0);
    EXPECT_EQ(pl2data.damKind, DAM_THROW_SOLEN);
    step();
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_NEEDLE);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->power, 90);
    // The slot exists one frame after the throw begins, but the case appears when the needle's own
    // process runs, hence the further frame.
    step();
    EXPECT_NE(caseItem(), nullptr) << "the ice case forms";
    until([&] { return fa->cue == 2 || fa->status == 0; }, 120);
    ASSERT_EQ(fa->cue, 2) << "released at the flag-2 key";
    step();
    EXPECT_EQ(countEffects(solenScript::shotEffFunc), 3);
    EXPECT_LT(until([&] { return fa->status == 0; }, 120), 120) << "the needle strikes and ends";
    EXPECT_EQ(countEffects(brokenModelManageFunc), 5) << "and shatters";
    EXPECT_LT(pl2data.vital, vital);
    runEffects(iceModelManageFunc);
    EXPECT_EQ(countEffects(iceModelManageFunc), 0) << "the case has shattered with the hold";
}

TEST_F(SolenNeedle, TheNeedleEndsWithTheRound) {
    start();
    apart(2400);
    // With the victim untargetable the needle cannot strike, and in the eight frames before the
    // round ends it covers at most 8 x 75 = 600 of the 2400 between them, so the round's end is
    // what frees it.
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
    // Player 1 is Ravo here while the slot still asks for Solen's needle; the process must give
    // the slot back on its first run, before it makes a case.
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
    // The test is about reuse, so it needs the very slot the needle gave back; with a different
    // slot the checks below would pass without proving anything.
    ASSERT_EQ(again, fa);
    again->status = FA_ST_USED;
    again->priv[3] = 240;
    for (int i = 0; i < 10; ++i) runEffects(iceModelManageFunc);
    EXPECT_EQ(caseItem(), item) << "the carrier keeps its own item";
    EXPECT_GT(item->alpha, 0) << "and goes on forming it";
    pl2data.damKind = DAM_BLOW4;
    runEffects(iceModelManageFunc);
    EXPECT_EQ(item->flags, 0u);
    // Eleven and not 16: the needle was ended by the round and never struck, so the case's own
    // shards are the only ones.
    EXPECT_EQ(countEffects(brokenEffFunc), 11);
    // No process was started for the reused slot, so the test has to free it itself.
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
        // With no fighter process running, the links a round in play would provide are made here:
        // the opponents, the models and the owner of each slot, through which the needle finds
        // Solen.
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
        // Alpha is forced instead of running the forming frames. 127 is the fully formed value,
        // which breaks into eleven shards; 40 is still forming and must vanish without one.
        item->alpha = c.alpha;
        pl1data.status |= PL_ST_BEING_HIT;
        runEffects(iceModelManageFunc);
        EXPECT_EQ(countEffects(iceModelManageFunc), 0);
        EXPECT_EQ(countEffects(brokenEffFunc), c.shards);
        // The unformed case leaves no shards, so there may be no sprite to look at; the fall is
        // checked where one exists.
        if (EFF_WORK* s = firstEffect(brokenEffFunc)) {
            EXPECT_FLOAT_EQ(effWorkF(s, 1), 0.0f);
            EXPECT_FLOAT_EQ(effWorkF(s, 2), -1.0f) << "falling";
        }
        step();
        EXPECT_NE(fa->status, 0u);
        step();
        EXPECT_EQ(fa->status, 0u) << "the needle ends a frame after it saw the hit";
        // The fixture is rebuilt by hand between cases so that no slot, sprite or status bit
        // carries over. The last pass leaves a fresh set-up, which the framework's own TearDown
        // then closes.
        TearDown();
        SetUp();
    }
}

// ---- the ice prison -------------------------------------------------------------------

TEST_F(SolenFight, ThePrisonLaunchesSixShardsTwoFramesApartAndHoldsTheVictimInItsCage) {
    start();
    apart(900);
    int made = 0, lastFrame = -1, frame = 0;
    uint16_t cues[6] = {};
    bool gap2 = true;
    // A slot given back early can serve a later shard, so the slot's index does not identify a
    // launch; the serial last seen in each slot does. The zero start means a slot whose serial is
    // still 0 would be passed over.
    uint32_t seen[FA_SLOT_NUM] = {};
    // press() is not used because it would step a frame that the loop does not look at; the
    // request is set here and cleared after the loop's first frame.
    pl1data.request = SOLEN_FREEZIT_PRISON;
    for (; frame < 30; ++frame) {
        // The shards need their sprite callbacks as well as the processes, and this fixture has no
        // drawing pass, so plain steps would not be enough here.
        drawnStep();
        pl1data.request = ACT_NEUTRAL;
        for (int i = 0; i < FA_SLOT_NUM; ++i) {
            const FA_DATA& s = fa1data[i];
            if (!s.status || s.move != MV_FREEZIT_PRISON || seen[i] == s.serial) continue;
            seen[i] = s.serial;
            if (made < 6) cues[made] = s.cue;
            // The first launch has no predecessor and is skipped. Six launches two frames apart
            // span ten frames, well inside the 30 watched.
            if (lastFrame >= 0 && frame - lastFrame != 2) gap2 = false;
            lastFrame = frame;
            ++made;
        }
    }
    EXPECT_EQ(made, 6);
    EXPECT_TRUE(gap2) << "two frames apart";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cues[i], i);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_PRISON);
    ASSERT_NE(fa, nullptr) << "shard 0's slot carries the fan";
    EXPECT_EQ(fa->cue, 0);
    EXPECT_EQ(countSlots(fa1data, MV_FREEZIT_PRISON), 1) << "the others' slots given back";
    // The fan reaches the victim, who is held in the cage.
    for (int f = 0; f < 40 && !freezitPrisonWork[0].prisonFlag; ++f) drawnStep();
    ASSERT_EQ(freezitPrisonWork[0].prisonFlag, 1);
    EXPECT_TRUE(pl2data.damKind == DAM_PRISON || pl2data.damKind == DAM_PRISON_BACK);
    EXPECT_EQ(fa->threat, 0);
    steps(5);
    EXPECT_NE(fa->status, 0u) << "it holds";
    // Another kind lands on the victim: the cage bursts.
    pl2data.damKind = DAM_BLOW4;
    step();
    EXPECT_EQ(freezitPrisonWork[0].prisonFlag, 0);
    EXPECT_EQ(countEffects(breakEffFunc), 7);
    // The flag drops and the pieces appear in the frame of the other hit; the slot itself is given
    // back one frame later.
    step();
    EXPECT_EQ(fa->status, 0u);
}

TEST_F(SolenFight, WithOneSlotFreeThePrisonMakesOnePieceAndTheFanStillFlies) {
    start();
    apart(3000);
    // All slots but slot 0 are marked used without a process behind them, so shard 0 takes the
    // last free one and the other five find none.
    for (int i = 1; i < FA_SLOT_NUM; ++i) fa1data[i].status = FA_ST_USED;
    press(pl1data, SOLEN_FREEZIT_PRISON);
    steps(40);
    EXPECT_EQ(pl1data.actionFrames, 1) << "only shard 0 had a slot";
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_PRISON);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(countEffects(subEffFunc), 5) << "the five other shards are sprites of the one slot";
    // Nothing owns the slots marked by hand, so nothing else would free them.
    for (int i = 1; i < FA_SLOT_NUM; ++i) fa1data[i].status = 0;
}

// A shard sprite the pool makes anew for something else is no shard of the fan.
TEST_F(SolenFight, ThePrisonLeavesARecycledShardRecordAlone) {
    start();
    apart(3000);
    press(pl1data, SOLEN_FREEZIT_PRISON);
    until([&] { return slotOf(fa1data, MV_FREEZIT_PRISON) && countEffects(subEffFunc) == 5; }, 30);
    EFF_WORK* shard = firstEffect(subEffFunc);
    ASSERT_NE(shard, nullptr);
    // The sprite is taken off its draw list before its flags are cleared, because effectSet hands
    // the same record out again and must not find it still linked.
    deleteDrawList(&shard->head);
    shard->flags = 0;  // given back to the pool at once
    EFF_WORK* other = effectSet(nullptr, &commonEffectInfo[6], 2, 0);
    ASSERT_EQ(other, shard) << "the pool hands the record out again";
    // 123 is just a recognisable position. A fan that still took this record for its shard would
    // write its own coordinates over it during the six frames that follow.
    other->pos[0] = other->pos[1] = 123.0f;
    steps(6);
    EXPECT_FLOAT_EQ(other->pos[0], 123.0f);
    EXPECT_FLOAT_EQ(other->pos[1], 123.0f);
    deleteDrawList(&other->head);
}

// ---- the ice spear --------------------------------------------------------------------

TEST_F(SolenFight, TheSpearWhirlsInEveryCostumeWithItsRibbons) {
    for (uint8_t costume = 0; costume < 4; ++costume) {
        SCOPED_TRACE(int(costume));
        start();
        pl1data.costume = costume;
        apart(2400);
        press(pl1data, SOLEN_FREEZIT_SPEAR);
        FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_SPEAR);
        ASSERT_NE(fa, nullptr);
        EXPECT_EQ(fa->priv[3], 240);
        until([&] { return fa->priv[1] == 1; }, 20);
        ASSERT_EQ(fa->priv[1], 1) << "whirling";
        int polys = 0;
        for (int f = 0; f < 6; ++f) {
            step();
            // The ribbons are read from the draw list after each of six frames and the largest
            // count is kept, so a single frame without them does not fail the test.
            polys = std::max(polys, drawListCount(1));
        }
        EXPECT_GT(polys, 0) << "ribbons drawn";
        EXPECT_NEAR(std::hypot(fa->posX - pl1data.posX, fa->posY - pl1data.posY), 300.0f, 1.0f);
        TearDown();
        SetUp();
    }
}

TEST_F(SolenFight, TheSpearFreezesItsVictimCarriesHimToTheWallAndBreaksWithAFinalBlow) {
    start();
    apart(1600);
    press(pl1data, SOLEN_FREEZIT_SPEAR);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_SPEAR);
    ASSERT_NE(fa, nullptr);
    // Private word 1 goes from 1, whirling, to 2, thrown. The test sends no second command: the
    // follow-up action comes from the spear move itself.
    until([&] { return fa->priv[1] == 2 || fa->status == 0; }, 90);
    ASSERT_EQ(fa->priv[1], 2) << "thrown by the follow-up";
    EXPECT_EQ(pl1data.action, SOLEN_SPEAR_THROW);
    pl1data.request = ACT_NEUTRAL;  // (the input process would write it)
    EXPECT_EQ(fa->threat, 1);
    until([&] { return (pl2data.status & PL_ST_NO_CLAMP) != 0 || fa->status == 0; }, 40);
    ASSERT_NE(pl2data.status & PL_ST_NO_CLAMP, 0u) << "frozen onto the tip";
    EXPECT_TRUE(pl2data.damKind == DAM_SPEAR || pl2data.damKind == DAM_SPEAR_BACK);
    until([&] { return fa->cue == 3 || fa->status == 0; }, 60);
    ASSERT_EQ(fa->cue, 3) << "pinned at the wall";
    EXPECT_EQ(fa->priv[2], 1);
    step();
    EXPECT_GE(TSCountActiveProcess(PROC_FREE), 1) << "the ice block";
    // Vitality is read after the victim is pinned, so the loss checked further down belongs to the
    // final blow and not to the hit that froze him.
    const int16_t vital = pl2data.vital;
    until([&] { return fa->cue == 4 || fa->status == 0; }, 70);
    EXPECT_EQ(fa->power, 240);
    EXPECT_EQ(pl2data.status & PL_ST_NO_CLAMP, 0u);
    step();
    step();
    EXPECT_LT(pl2data.vital, vital) << "the final blow";
    EXPECT_LT(until([&] { return fa->status == 0; }, 10), 10);
}

TEST_F(SolenFight, AThrownSpearThatMeetsNobodyShattersAtTheSquare) {
    start();
    apart(1600);
    pl2data.status |= PL_ST_UNTARGET;
    press(pl1data, SOLEN_FREEZIT_SPEAR);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_SPEAR);
    ASSERT_NE(fa, nullptr);
    until([&] {
        pl2data.status |= PL_ST_UNTARGET;
        // Cue 3 is the pinning of a victim. Stopping at 3 or above and then requiring 4 shows that
        // a spear without a victim goes straight to its break.
        return fa->cue >= 3 || fa->status == 0;
    }, 150);
    EXPECT_EQ(fa->cue, 4);
    EXPECT_LT(until([&] { return fa->status == 0; }, 10), 10);
}

// The ice block watches its spear's slot only while it is still the spear's.
TEST_F(SolenFight, TheIceBlockEndsItsHoldWhenItsSlotIsReused) {
    struct Case {
        const char* what;
        bool reuse;
        int alive;  // frames the block is still there after the slot's fate
    };
    const Case cases[] = {{"held by its spear", false, 40}, {"slot handed to another move", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        FA_DATA& slot = fa1data[7];
        slot.status = FA_ST_USED;
        slot.move = MV_FREEZIT_SPEAR;
        slot.posX = -1999.0f;
        slot.priv[2] = 1;
        // The work record is a local that the new process reads through a pointer, so it must
        // outlive that first read; the 20 steps below run while it is in scope, and a cleared used
        // flag shows the task is done with it.
        SPEAR_HIT_WORK w;
        w.slot = &slot;
        w.owner = &pl1data;
        w.used = true;
        ASSERT_NE(TSCreateProcess2(PROC_FREE, spearHitEffectTask, 8192, 41, &w), nullptr);
        steps(20);
        EXPECT_FALSE(w.used) << "read and given back";
        ASSERT_EQ(TSCountActiveProcess(PROC_FREE), 1);
        if (c.reuse) {
            slot.status = 0;
            slot.status = FA_ST_USED;  // a new move's
            // Status, move and private word 2 look just as they did for the spear; the serial is
            // the one difference, so the block has to compare it to notice that the slot has
            // changed hands.
            ++slot.serial;
            slot.priv[2] = 1;
        }
        steps(15);
        // Only whether alive is above zero matters here: 40 stands for a block still present after
        // the 15 frames, 0 for one that is gone.
        EXPECT_EQ(TSCountActiveProcess(PROC_FREE) == 1, c.alive > 0);
        slot = FA_DATA{};
        TearDown();
        SetUp();
    }
}

// ---- the blizzard tooth -------------------------------------------------------------

TEST_F(SolenFight, TheToothsEggRingsWithMotesAndItsSerpentBitesCoilsFreezesAndStrikes) {
    start();
    apart(1400);
    press(pl1data, SOLEN_BLIZZARD_TOOTH);
    FA_DATA* fa = slotOf(fa1data, MV_BLIZZARD_TOOTH);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->atkKind, DAM_PUSH1);
    EXPECT_EQ(fa->priv[3], -360);
    // Private word 0 is the tooth's stage: 1 the egg, 2 the launched serpent, 3 the bite, 4 the
    // stage after a bite, and 5 the wall when it missed.
    until([&] { return fa->priv[0] == 1; }, 30);
    ASSERT_EQ(fa->priv[0], 1) << "the egg";
    EXPECT_EQ(fa->threat, 2);
    steps(20);
    EXPECT_GE(countEffects(bltMoveEraseCool), 6) << "ice motes at the hand and the ring";
    EXPECT_GT(fa->radius, 0.0f);
    until([&] { return fa->priv[0] == 2; }, 60);
    ASSERT_EQ(fa->priv[0], 2) << "launched";
    EXPECT_EQ(fa->atkKind, DAM_BLIZZARD_TOOTH);
    EXPECT_EQ(countEffects(bltMoveBrokenEgg), 6) << "the egg's shards";
    until([&] { return fa->priv[0] != 2; }, 40);
    ASSERT_EQ(fa->priv[0], 3) << "the bite";
    int bite = 0;
    while (fa->priv[0] == 3 && bite < 60) {
        step();
        ++bite;
    }
    // 7 x 6 = 42 frames; the tolerance of one covers the frame in which the stage changes.
    EXPECT_NEAR(bite, 42, 1) << "seven key poses of six frames";
    EXPECT_EQ(fa->priv[0], 4);
    const int16_t vital = pl2data.vital;
    until([&] { return fa->status == 0; }, 60);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_GE(countEffects(bltMoveEraseFreeze), 2) << "frost down the body";
    EXPECT_GE(countEffects(bltMoveEraseBroken), 1) << "the final burst";
    // The slot can be freed before the blow is taken off the vitality, so one more frame runs
    // before the comparison.
    step();
    EXPECT_LT(pl2data.vital, vital) << "the final blow";
}

// Missing the victim, the head meets the wall and the body closes up against it
// segment by segment, also while time stands.
TEST_F(SolenFight, AtTheWallTheSerpentClosesUpEvenInATimeStopAndBreaksIntoPieces) {
    start();
    apart(1400);
    pl2data.posY = 1500.0f;
    // Turning is switched off and Solen is set to face along -x, so the serpent flies straight
    // past an opponent 1500 to the side and reaches the wall.
    autoRotateFlag = 0;
    pl1data.rotY = 0;
    press(pl1data, SOLEN_BLIZZARD_TOOTH);
    FA_DATA* fa = slotOf(fa1data, MV_BLIZZARD_TOOTH);
    ASSERT_NE(fa, nullptr);
    until([&] {
        pl2data.status |= PL_ST_UNTARGET;
        return fa->priv[0] == 5 || fa->status == 0;
    }, 150);
    ASSERT_EQ(fa->priv[0], 5) << "at the wall";
    EXPECT_EQ(fa->threat, 1);
    timeStop = 1;
    const float radius = fa->radius;
    int closing = 0;
    // The count is taken before the stopped frames, because what matters is that no piece is added
    // during them, not that none exists.
    int pieces = countEffects(bltMoveEraseBroken);
    for (int i = 0; i < 6 && fa->status; ++i) {
        const float x = fa->posX;
        step();
        if (fa->status) {
            closing += 1;
            EXPECT_FLOAT_EQ(fa->posX, x) << "the head stays at the wall";
        }
    }
    EXPECT_GT(closing, 0);
    EXPECT_EQ(countEffects(bltMoveEraseBroken), pieces) << "no pieces while time stands";
    (void)radius;
    timeStop = 0;
    until([&] { return fa->status == 0; }, 80);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_GE(countEffects(bltMoveEraseBroken), 1) << "ice pieces fall";
}

// ---- the blizzard tooth's ice effects -----------------------------------------------

class SolenIce : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        std::memset(&pl1data, 0, sizeof pl1data);
        slot = FA_DATA{};
        slot.owner = &pl1data;
        slot.velX = 90.0f;
        for (EM_ITEM& it : items) {
            it = EM_ITEM{};
            it.flags = EM_TAKEN | EM_TRANSLUCENT;
        }
        // Seven items lie 100 apart on the x axis, so the walk along the body has distinct items
        // and midpoints to place frost at. The chain holds pointers to them in the same order.
        for (int i = 0; i < 7; ++i) {
            items[i].pos[0] = float(i) * 100.0f;
            chain[i] = &items[i];
        }
    }
    void TearDown() override { kstest::resetGameState(); }
    static int count(void (*func)(EFF_WORK*)) {
        int n = 0;
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func == func) ++n;
        return n;
    }
    FA_DATA slot{};
    EM_ITEM items[7];
    EM_ITEM* chain[7] = {};
};

TEST_F(SolenIce, AFrostWalkLays2nPiecesOrnWithPeriodZeroAndTheAttractsAreSmall) {
    struct Case {
        const char* what;
        int n, period;
        uint8_t attract;
        int pieces;
        float scale;
    };
    const Case cases[] = {
        {"period 1: items and midpoints", 3, 1, 0, 6, 3.84f},
        {"period 0: one step a frame, the items only, up to the one past the body", 3, 0, 0, 4, 3.84f},
        {"attract: the first two items and the midpoints", 4, 1, 1, 6, 0.288f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run again for each case so that the sprites laid by the previous one are not counted.
        SetUp();
        attractDemoFlag = c.attract;
        int16_t index = 0, timer = 0;
        int frames = 0;
        for (; frames < 100; ++frames) {
            const int k = checkFreezeEffect(&slot, chain, c.n, &index, &timer, c.period, 1);
            // The walk reports its position: 0 or a value past the body length ends the loop. With
            // n = 3, period 1 gives 2 x 3 = 6 pieces and period 0 gives 3 + 1 = 4; the attract
            // case with n = 4 gives 2 items + 4 midpoints = 6.
            if (k == 0 || k > c.n) break;
        }
        EXPECT_EQ(count(bltMoveEraseFreeze), c.pieces);
        if (EFF_WORK* e = [&]() -> EFF_WORK* {
                for (EFF_WORK& w : effWork)
                    if ((w.flags & EFF_IN_USE) && w.func == bltMoveEraseFreeze) return &w;
                return nullptr;
            }()) {
            EXPECT_FLOAT_EQ(e->scaleX, c.scale);
        }
        attractDemoFlag = 0;
    }
}

TEST_F(SolenIce, AMoteAfterTheTwelfthTakesTheStepItsPointHolds) {
    float points[12][3] = {}, steps[12][3] = {};
    for (int j = 0; j < 12; ++j) points[j][0] = 100.0f + float(j);
    int16_t count = 0, index = 0, timer = 0;
    for (int i = 0; i < 12; ++i) {
        // The timer is cleared before each call so that every call lays a mote at once; twelve
        // calls therefore fill the twelve points.
        timer = 0;
        checkAppearEffect(&slot, points, steps, &count, &index, &timer, 1, 1, 1.0f);
    }
    ASSERT_EQ(count, 12);
    EXPECT_NEAR(steps[0][0], 12.0f, 0.05f) << "outward from the owner";
    // The thirteenth mote comes back to point 0. Changing that point's step first shows whether
    // the mote reads the stored step or works out the outward 12 again.
    steps[0][0] = -3.0f;  // the ring rewrote it
    steps[0][1] = 4.0f;
    timer = 0;
    checkAppearEffect(&slot, points, steps, &count, &index, &timer, 1, 1, 1.0f);
    EFF_WORK* last = nullptr;
    for (EFF_WORK& e : effWork)
        if ((e.flags & EFF_IN_USE) && e.func == bltMoveEraseCool) last = &e;
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(effWorkF(last, 1), -3.0f);
    EXPECT_FLOAT_EQ(effWorkF(last, 2), 4.0f);
}

TEST_F(SolenIce, TheSpritesFadeToTheirFloorsAndAnEggShardWithoutHoldStaysClear) {
    // These records stand outside the pool and the callbacks are called directly, so only the
    // fields set here and the age decide the result.
    EFF_WORK mote{}, frost{}, shard{};
    mote.alpha = 200;
    mote.work[4] = uint32_t(-4);
    frost.alpha = 160;
    shard.alpha = 0;
    shard.work[4] = 0;
    for (int age = 0; age < 200; ++age) {
        mote.age = frost.age = shard.age = age;
        bltMoveEraseCool(&mote);
        bltMoveEraseFreeze(&frost);
        bltMoveBrokenEgg(&shard);
    }
    // From 200 in steps of 4 the mote reaches 16 exactly after 46 steps, since 200 - 16 = 184 = 46
    // x 4; the 200 calls leave ample room to show that it then stays there.
    EXPECT_EQ(mote.alpha, 16) << "stops once at 16";
    EXPECT_EQ(frost.alpha, 60) << "stops once below 64";
    EXPECT_EQ(shard.alpha, 0);
}

}  // namespace

}  // namespace solen_test
