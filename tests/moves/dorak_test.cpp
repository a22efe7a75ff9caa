// Dorak's moves on the stand-in data: the thunder bolt aura his electric moves
// call down, the thunder break's charge that the others read, the electric
// trigger's flight, stop, relaunch and beam (which outlives the move), the
// lightning lancer's dashes with their carriers, the lightning sword's two
// slots and swing fill, the magnet anchor's catch and pull, and the
// execution with its satellites; and the launchers that wait for a move's
// report, which leave when the move's slot is freed.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "dorak_fixture.h"
#include "effect/Dameff.h"
#include "effect/Direct.h"
#include "fighters/launcher.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/dorak/execution.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "runtime/di.h"
#include "stage/camera.h"
#include "state/actions/dorakActions.h"

namespace dorak_test {

namespace {

using dtest::DorakFight;

// Textured quads listed this frame (the bolts and ribbons; nothing else in
// these fights draws one).
int boltQuads() {
    // Both draw lists are walked until drawListNode gives null. The kind bit is tested before the
    // cast, since a node of another kind is no POLY_WORK, and a negative texture index means an
    // untextured quad, which is left out. Call it between TSServeProcess and drawFrame, as the
    // callers here do, while the frame's nodes are still listed.
    int n = 0;
    for (int list : {0, 1})
        for (int i = 0; DRAW_LIST* d = drawListNode(list, i); ++i)
            if ((d->kind & DRAW_KIND_POLY_GT4) && reinterpret_cast<POLY_WORK*>(d)->texture >= 0) ++n;
    return n;
}

// A null record counts as not listed, so the result of a lookup can be passed straight in.
bool listed(const EFF_WORK* e) { return e && isDrawListed(&e->head); }

// A slot of player 2 standing in the way of one of Dorak's moves: its target
// (and its attack, when asked) registered every frame before the hit check,
// with the class the test gives.
struct STANDING {
    // Null while nothing stands; the task then registers nothing. Otherwise it points into
    // fa2data, whose slot this helper borrows but does not own.
    FA_DATA* slot = nullptr;
    // When false the object can be struck but cannot strike back, which separates a ball that
    // merely hits something from one that clashes.
    bool attacks = false;
};
// Shared by the tests and standingTask. The process gets no argument, so this is the only way to
// tell it what to register.
STANDING standing;
// An endless process: it registers the object, yields for one frame and looks again. It never
// returns by itself.
void standingTask(void*) {
    for (;;) {
        // Read afresh on each pass, so clearing the slot pointer from a test takes effect the next
        // time the process runs.
        if (FA_DATA* s = standing.slot) {
            s->status = FA_ST_USED;
            s->targetId = int16_t(setTarget(s, 0x20, PROC_P2_SHOT, s->posX, s->posY, 100.0f));
            // Minus one means no attack entry, the same convention circles() relies on. It is
            // written on each pass, so an id from an earlier frame cannot linger.
            s->attackId = standing.attacks ? int16_t(setAttack(s, 0x51115, 0, s->posX, s->posY, 100.0f)) : int16_t(-1);
        }
        TSNextProcess(1);
    }
}
// Player 2's last slot as a standing object of class `cls` at (x, y), its
// process made.
FA_DATA* standIn(uint16_t cls, float x, float y, bool attacks) {
    // The slot is wiped whole before it is filled, so nothing of an earlier use shows through. The
    // callers pass a position on the path of the move under test, worked out from its current
    // velocity.
    FA_DATA& s = fa2data[FA_SLOT_NUM - 1];
    s = FA_DATA{};
    s.cls = cls;
    s.posX = x;
    s.posY = y;
    standing = {&s, attacks};
    if (!TSCreateProcess2(3, standingTask, 0, 41, nullptr)) return nullptr;
    // Puts the new process into the running order now, before the next frame is served; the tests
    // of the aura do the same after startThunderBolt.
    TSSortProcess();
    return &s;
}
// The slot is released first, while the pointer to it is still known. The process is not ended
// here: it finds a null slot from then on and just idles.
void standAside() {
    if (standing.slot) standing.slot->status = 0;
    standing = {};
}

// Drives the aura alone. With both fighters' processes locked, their action and status words stay
// as a test writes them, so whatever ends the aura must come from the aura itself.
class Aura : public DorakFight {
protected:
    // Dorak held still in `action` (his process and the opponent's locked), the
    // opponent struck or not.
    void still(uint16_t action, bool opponentStruck = false) {
        // The fight is started before the locks, and the action is written after them: written
        // earlier, it could be replaced by Dorak's own process before the aura ever read it.
        start();
        TSDealJob(PROC_PLAYER1, TS_JOB_LOCK);
        TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);
        pl1data.action = action;
        if (opponentStruck) pl2data.status |= PL_ST_BEING_HIT;
    }
    // Frames until no aura runs (at most `limit`); quads seen per frame.
    std::vector<int> run(int limit = 200) {
        // One frame is taken apart here (serve, count, draw, sort, flush) because the quads must
        // be counted after the processes have listed them and before they are drawn. The size of
        // the result is thus the number of frames the aura still lived. A size equal to the limit
        // means it never ended.
        std::vector<int> quads;
        while (!auras().empty() && int(quads.size()) < limit) {
            TSServeProcess();
            quads.push_back(boltQuads());
            drawFrame();
            TSSortProcess();
            flush();
        }
        return quads;
    }
};

TEST_F(Aura, TheBoltFallsOnTheHandThenOnlyTheArcsAndStreaksRemain) {
    still(DORAK_LIGHTNING_LANCER);
    THUNDER_BOLT_WORK* w = startThunderBolt(&pl1data, 12);
    ASSERT_NE(w, nullptr);
    TSSortProcess();  // as if made during the frame
    // This compares addresses, not coordinates: the anchor is a pointer to the part's live
    // position, so the bolt can follow a moving hand.
    EXPECT_EQ(w->anchor, mt1data.pos[pl1data.attackPart]);
    EXPECT_EQ(w->frames, 12);
    const std::vector<int> quads = run();
    // The first frame takes the create and the wake steps: thirteen counted
    // steps in twelve frames, the finish on the thirteenth.
    ASSERT_EQ(quads.size(), 13u);
    // Frame 0 runs steps 1 and 2, so frame f runs step f + 2. Frames 0 to 10 therefore cover steps
    // up to 12, which draw the bolt; frame 11 is step 13, which draws none, and frame 12 is the
    // finish.
    for (size_t f = 0; f < 11; ++f) EXPECT_GT(quads[f], 0) << "frame " << f << ": the bolt falls";
    EXPECT_EQ(quads[11], 0) << "its thirteenth step draws no segment";
    EXPECT_EQ(quads[12], 0);
}

// Undisturbed, an aura of 12 lasts 13 frames, as the test before shows. One held frame must
// stretch that to 14 without leaving a gap in the picture.
TEST_F(Aura, SlowMotionHoldsTheCountButTheRibbonIsRedrawn) {
    still(DORAK_LIGHTNING_LANCER);
    startThunderBolt(&pl1data, 12);
    TSSortProcess();
    frames(4);
    timeSlow = 1;  // an odd frame: held
    // The frame is split by hand instead of calling frame(), so that the quads can be counted
    // before drawFrame.
    TSServeProcess();
    EXPECT_GT(boltQuads(), 0) << "drawn on the held frame too";
    drawFrame();
    TSSortProcess();
    flush();
    timeSlow = 0;
    // Four normal frames and the held one have passed. Of the 13, nine are left: 13 - 5 + 1 = 9,
    // and 4 + 1 + 9 makes the 14 in total.
    EXPECT_EQ(run().size(), 13u - 5u + 1u) << "the held frame added one";
}

TEST_F(Aura, AStruckOwnerEndsItAtOnceWithEverythingItMade) {
    still(DORAK_LIGHTNING_LANCER);
    // A length of 75 keeps the aura from running out within the few frames of this test, so its
    // end can only be put down to the struck owner.
    THUNDER_BOLT_WORK* w = startThunderBolt(&pl1data, 75);
    TSSortProcess();
    frames(5);  // landed: the flash, the burst and the arcs are out
    ASSERT_EQ(sprites(dorakEffectInfo[1]).size(), 1u);
    int arcs = 0;
    // The in-use flag is tested together with func, so a free record is not counted whatever func
    // it may hold. The arcs are told apart from other effects by their function, as they share one
    // pool.
    for (const EFF_WORK& e : effWork) arcs += (e.flags & EFF_IN_USE) && e.func == elec ? 1 : 0;
    ASSERT_EQ(arcs, 3);
    // Set by hand with player 1's process locked, so the bit is still there when the aura next
    // runs.
    pl1data.status |= PL_ST_BEING_HIT;
    TSServeProcess();
    // The aura's record is read after the processes have run but before the frame is closed, so
    // the state it left on its way out can still be seen.
    EXPECT_EQ(w->frames, 0) << "the struck owner zeroes the stroke window";
    EXPECT_TRUE(sprites(dorakEffectInfo[1]).empty());
    for (const EFF_WORK& e : effWork) EXPECT_FALSE((e.flags & EFF_IN_USE) && e.func == elec);
    drawFrame();
    TSSortProcess();
    flush();
    EXPECT_TRUE(auras().empty()) << "ended within its frame";
}

// Three endings in one fight: an owner outside the served actions, an end event, and the normal
// finish during a throw. Each part starts with no aura left over from the one before, which the
// emptiness checks confirm.
TEST_F(Aura, LeavingTheServedActionsOrAnEndRequestEndsItAndTheThrowEndsWithAnElectricHit) {
    // Out of the actions it serves: gone before it makes anything.
    still(ACT_NEUTRAL);
    // The owner is in the neutral action before the aura first runs, so this covers a bolt that
    // should never begin, not one that is interrupted.
    startThunderBolt(&pl1data, 20);
    TSSortProcess();
    frame();
    EXPECT_TRUE(auras().empty());
    EXPECT_TRUE(sprites(dorakEffectInfo[1]).empty());
    // An end request reaches every aura.
    pl1data.action = DORAK_LIGHTNING_LANCER;
    startThunderBolt(&pl1data, 20);
    // A second aura of the same owner, because one alone could not show that the event reaches
    // more than the first process of its kind.
    startThunderBolt(&pl1data, 20);
    TSSortProcess();
    frames(2);
    ASSERT_EQ(auras().size(), 2u);
    // The owner is still in a served action and is not struck, and 20 frames have not passed, so
    // the event is the only cause left for both to end.
    TSDistributeEvent(PROC_THUNDER_BOLT, TS_EV_END, 0);
    frame();
    EXPECT_TRUE(auras().empty());
    // In the throw the victim is painted with electricity when the aura ends.
    pl1data.action = ACT_THROW0;
    // The opponent is the one being hit here, not the owner. A struck owner would end the aura at
    // once; a struck opponent is the thrown victim.
    pl2data.status |= PL_ST_BEING_HIT;
    startThunderBolt(&pl1data, 6);
    TSSortProcess();
    // One frame more than the length asked for, as with 12 and 13 above: a length of 6 gives 7
    // frames.
    EXPECT_EQ(run().size(), 7u);
    EXPECT_FALSE(sprites(dorakEffectInfo[1]).empty()) << "the electric hit on the thrown opponent";
}

// ---- the moves that call it ------------------------------------------------------------

class DorakMoves : public DorakFight {};

// The auras are inspected twice: once as the creating move filled them, and once after they have
// run a frame, when the same field has taken on another meaning.
TEST_F(DorakMoves, HisElectricMovesCallTheAuraDownOnTheirHand) {
    // One move: the action asked for, the length its aura must be given, and the part of the model
    // the bolt must be anchored to.
    struct Case {
        uint16_t request;
        int16_t frames;
        int part;
    };
    start();
    for (const Case c : {Case{ACT_SHOOT_S0, 24, 11}, Case{DORAK_THUNDER_BREAK, 20, 8}, Case{DORAK_LIGHTNING_SWORD, 12, 8}}) {
        SCOPED_TRACE(c.request);
        // Refilled for each case, since these moves spend gauge and all three run in one fight; a
        // later request might otherwise be refused.
        pl1data.gauge = 1000;
        ask(c.request);
        ASSERT_EQ(pl1data.action, c.request);
        // Stops on the very frame the aura appears, so its fields can be read before its own
        // process changes them.
        until([] { return !auras().empty(); }, 60);
        // A copy of the records, so the checks below read the state at this moment and not what
        // the aura makes of it later.
        const std::vector<THUNDER_BOLT_WORK> a = auras();
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].frames, c.frames) << "as its creator filled it";
        EXPECT_EQ(a[0].anchor, mt1data.pos[c.part]);
        EXPECT_EQ(a[0].player, 0);
        frame();
        // The field first holds the length requested, 24, 20 or 12; once the aura runs, it holds
        // the same 13 for each of them.
        EXPECT_EQ(auras()[0].frames, 13) << "running: the stroke window";
        // Both conditions are needed: the aura can be over while the motion still plays, and the
        // next request must start from neutral.
        until([] { return auras().empty() && pl1data.action == ACT_NEUTRAL; });
        // The thunder break leaves its charge running on the timer. Cleared here, it cannot alter
        // the move tested next.
        pl1data.effectTimer = 0;
    }
}

TEST_F(DorakMoves, HisThrowCallsTheBoltDownForItsLengthAndEndsItWithAnElectricHit) {
    start(160);
    ask(ACT_CATCH);
    // until returns the number of frames it waited, or the limit if the condition never came true,
    // so a result below the limit is the proof that the catch connected. Later tests use the same
    // idiom.
    ASSERT_LT(until([] { return pl1data.action == ACT_THROW0; }, 40), 40) << "the catch connects";
    std::vector<THUNDER_BOLT_WORK> a = auras();
    // The aura may not be listed yet on the frame the throw begins, so one more frame is allowed.
    // This is also why the length below is checked with a margin of one frame on either side.
    if (a.empty()) {
        frame();
        a = auras();
    }
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].frames, 75);
    EXPECT_EQ(a[0].anchor, mt1data.pos[11]);
    int n = 0;
    bool hit = false;
    while (!auras().empty() && n < 120) {
        // The hit effect is latched rather than read at the end, because it may come and go
        // between two looks. The cap of 120 keeps an aura that never ends from hanging the test.
        frame();
        ++n;
        for (EFF_WORK* e : sprites(dorakEffectInfo[1])) hit = hit || e->func == putDamageElec;
    }
    EXPECT_GE(n, 74);
    EXPECT_LE(n, 76) << "the aura lasts its 75 frames";
    EXPECT_EQ(pl1data.action, ACT_THROW0) << "within the throw";
    // The electric hit belongs to the aura's finish and may only be listed after the loop has seen
    // the aura go, so two more frames are searched.
    frames(2);
    for (EFF_WORK* e : sprites(dorakEffectInfo[1])) hit = hit || e->func == putDamageElec;
    EXPECT_TRUE(hit) << "the thrown opponent painted with electricity";
}

// ---- the thunder break ------------------------------------------------------------------

TEST_F(DorakMoves, TheBreakChargesHimForItsTimerAndLastsAsLongAsTheCharge) {
    // The launch is followed to its cue first, then the sparks are watched for 400 of the 600
    // charge frames, and last the timer is cut short to see the move end with it.
    start();
    ask(DORAK_THUNDER_BREAK);
    FA_DATA* fa = slotOf(MV_THUNDER_BREAK);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->cue != BREAK_CUE_CAST; }, 120);
    EXPECT_EQ(fa->cue, BREAK_CUE_CHARGED) << "the end of the launching motion";
    EXPECT_EQ(pl1data.effectTimer, 600);
    // The fight starts with a gauge of 1000, and the break costs 450 of it, leaving 550.
    EXPECT_EQ(pl1data.gauge, 1000 - 450);
    frame();
    EXPECT_NE(mt1data.lightList, nullptr) << "his model flashes";
    // Sparks run along his limbs, never on either of the two limbs before.
    std::vector<int> limbs;
    // At most 400 frames, well inside the 600 of the charge, so the slot is expected to be still
    // taken when the loop ends. The frame is split open to look at the effects before they are
    // drawn.
    for (int f = 0; f < 400 && fa->status; ++f) {
        TSServeProcess();
        // Age zero picks a spark on its first step, so one that lives several frames enters the
        // list once and not once a frame.
        for (const EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func == dorakElecEffFunc && e.age == 0 && effWorkF(&e, 1) != 0.0f)
                limbs.push_back(int(e.work[4]));
        drawFrame();
        TSSortProcess();
        flush();
    }
    // With fewer than four sparks the repetition checks below would have next to nothing to
    // compare.
    ASSERT_GE(limbs.size(), 4u);
    for (int l : limbs) EXPECT_TRUE(l == 6 || l == 9 || l == 12 || l == 15) << l;
    // With four limbs and the last two barred, two candidates remain for each spark. After 6 and
    // then 9, for example, the next one must be 12 or 15. The second spark has only one
    // predecessor, hence the separate test for i of 2 and more.
    for (size_t i = 1; i < limbs.size(); ++i) {
        EXPECT_NE(limbs[i], limbs[i - 1]);
        if (i >= 2) {
            EXPECT_NE(limbs[i], limbs[i - 2]);
        }
    }
    EXPECT_EQ(fa->status, 1u) << "the slot stays taken for the whole charge";
    // Cuts the remaining charge down to one frame instead of waiting it out. The move reads the
    // same timer, so it must end along with it.
    pl1data.effectTimer = 1;
    frames(3);
    EXPECT_EQ(fa->status, 0u) << "over with the charge";
    EXPECT_EQ(mt1data.lightList, nullptr);
}

TEST_F(DorakMoves, AStruckOwnerEndsTheBreakBeforeItsCueButNotTheCharge) {
    start();
    ask(DORAK_THUNDER_BREAK);
    FA_DATA* fa = slotOf(MV_THUNDER_BREAK);
    ASSERT_NE(fa, nullptr);
    // Eight frames in, the launching motion is still under way and the charge has not been
    // granted.
    frames(8);
    pl1data.status |= PL_ST_BEING_HIT;
    frames(2);
    EXPECT_EQ(fa->status, 0u) << "struck during the launch";
    pl1data.status &= ~PL_ST_BEING_HIT;
}

// Both moves are run without charge and then with 300 frames of it. The speeds expected are 100
// against 120 for the ball and 50 against 75 for the dash.
TEST_F(DorakMoves, TheChargeMakesTheTriggerFasterAndWiderAndTheLancerDashFaster) {
    struct Case {
        int16_t timer;
        float shotSpeed;
        float dashSpeed;
    };
    for (const Case c : {Case{0, 100.0f, 50.0f}, Case{300, 120.0f, 75.0f}}) {
        SCOPED_TRACE(c.timer);
        // A fresh fight for each case, so no charge, effect or position carries over from the one
        // before.
        restart();
        start(3000);
        pl1data.effectTimer = c.timer;
        ask(ACT_SHOOT_S0);
        FA_DATA* fa = slotOf(MV_ELEC_TRIGGER);
        ASSERT_NE(fa, nullptr);
        // A threat of 1 marks the ball as released. Before that its velocity says nothing about
        // its flight.
        until([&] { return fa->threat == 1; }, 60);
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), c.shotSpeed, 0.01f);
        frames(6);
        bool wide = false;
        // The flat sprites are the beam. Their width is 0.43 * 6.4 = 2.752 without the charge and
        // 0.51 * 6.4 = 3.264 with it.
        for (EFF_WORK* e : sprites(dorakEffectInfo[0]))
            if (e->flags & EFF_FLAT) wide = std::fabs(e->scaleX - (c.timer ? 0.51f : 0.43f) * 6.4f) < 1e-4f;
        EXPECT_TRUE(wide) << "the beam's width";
        pl1data.effectTimer = 0;  // fixed for the whole flight
        frame();
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), c.shotSpeed, 0.01f);
        until([&] { return fa->status == 0 && pl1data.action == ACT_NEUTRAL; });

        // Set again, because the ball's part of the test cleared it to show that a ball in flight
        // keeps its speed.
        pl1data.effectTimer = c.timer;
        ask(DORAK_LIGHTNING_LANCER);
        // The action alone is not enough to wait for: the speed is read right after this, so it
        // must already have been set.
        until([] { return pl1data.action == DORAK_LANCER_DASH1 && pl1data.actSpeedX != 0.0f; }, 60);
        EXPECT_NEAR(std::hypot(pl1data.actSpeedX, pl1data.actSpeedY), c.dashSpeed, 0.01f);
        until([] { return pl1data.action == ACT_NEUTRAL; });
    }
}

// ---- the electric trigger ------------------------------------------------------------------

class Trigger : public DorakFight {
protected:
    // The beam's elements (flat sprites of row 0) and the stop flash.
    static std::vector<EFF_WORK*> beam() {
        // Flat sprites of the row belong to the beam; hidden ones that are not flat are the
        // lancer's carriers, counted separately in Lancer::carriers.
        std::vector<EFF_WORK*> out;
        for (EFF_WORK* e : sprites(dorakEffectInfo[0]))
            if (e->flags & EFF_FLAT) out.push_back(e);
        return out;
    }
    // The listed sprite of row 2 (the ball), or null.
    static EFF_WORK* ball() {
        const std::vector<EFF_WORK*> b = sprites(dorakEffectInfo[2]);
        return b.empty() ? nullptr : b[0];
    }
};

// The ball's record must outlive its slot: the beam left behind still reads it, so a second
// trigger may not be given the same one while the first beam dissolves.
TEST_F(Trigger, TheBeamOutlivesTheMoveAndDissolvesFromWhereItWasFired) {
    start(3600);
    ask(ACT_SHOOT_S0);
    FA_DATA* fa = slotOf(MV_ELEC_TRIGGER);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->threat == 1; }, 60);
    EFF_WORK* b = ball();
    ASSERT_NE(b, nullptr);
    // The address lies outside the effWork pool, so the ball is not a pool effect that another one
    // could take over.
    EXPECT_TRUE(b < &effWork[0] || b >= &effWork[EFF_WORK_MAX]) << "the ball is the move's own record";
    // It flies into the opponent: the move ends, its process is gone.
    until([&] { return fa->status == 0; }, 120);
    ASSERT_EQ(fa->status, 0u);
    EXPECT_LT(pl2data.vital, 1000);
    std::vector<EFF_WORK*> left = beam();
    ASSERT_GE(left.size(), 4u) << "the beam stays behind the ended move";
    EXPECT_FALSE(listed(b)) << "the ball went with the move";
    // References are kept instead of the bare pointers. get() gives null once the element has
    // gone, while a bare pointer would go on pointing at a record that may since serve another
    // effect.
    std::vector<EFF_REF> beamLeft(left.begin(), left.end());
    std::vector<uintptr_t> index;
    // The order numbers are copied now, because the records cannot be relied on once the elements
    // start to go.
    for (const EFF_WORK* e : left) index.push_back(e->work[4]);
    // Another trigger started now (he still casts) takes another ball: the
    // old one is still read by the beam.
    ASSERT_EQ(pl1data.action, ACT_SHOOT_S0);
    // Launched directly and not by a request, since Dorak is still inside the action of the first
    // shot.
    FA_DATA* second = launchMove(&pl1data, MV_ELEC_TRIGGER, DAM_BLOW4, 200);
    ASSERT_NE(second, nullptr);
    until([] { return ball() != nullptr; }, 8);
    EFF_WORK* b2 = ball();
    ASSERT_NE(b2, nullptr);
    EXPECT_NE(b2, b);
    // The beam dissolves from the end where it was fired: an element never
    // outlives a later one.
    std::vector<int> goneAt(beamLeft.size(), -1);
    // Minus one stands for an element still alive; otherwise the entry is the first frame in which
    // its reference came back empty.
    for (int f = 0; f < 60; ++f) {
        frame();
        for (size_t i = 0; i < beamLeft.size(); ++i)
            if (goneAt[i] < 0 && !beamLeft[i].get()) goneAt[i] = f;
    }
    size_t n = 0;
    for (size_t i = 0; i < beamLeft.size(); ++i) {
        n += goneAt[i] < 0 ? 1 : 0;
        // Compared pair by pair on the order number, because the sprites need not be listed in
        // that order. If element 3 went at frame 5, element 4 may go at frame 5 or later but not
        // at frame 4.
        for (size_t j = 0; j < beamLeft.size(); ++j)
            if (index[i] < index[j]) {
                EXPECT_LE(goneAt[i], goneAt[j]) << index[i] << " " << index[j];
            }
    }
    // This check completes the one on the order: an element still alive has -1, which would pass
    // as earlier than anything.
    EXPECT_EQ(n, 0u) << "every element has gone";
}

// Both cases put the opponent in the same place, so the turn of 1024 against 0 can only come from
// the rotation flag.
TEST_F(Trigger, StoppedItHoldsWithAFlashAndSetsOffAgainTurnedTowardTheOpponent) {
    struct Case {
        const char* name;
        float oppY;            // the opponent moved off the line once the ball stops
        bool autoRotate;
        // In 12 bits a full turn is 4096, so 1024 is a quarter.
        uint16_t turn;         // the new direction minus the old, 12-bit
    };
    for (const Case c : {Case{"the opponent a little to the side: a quarter turn", 1500.0f, true, 1024},
                         Case{"free turning off: straight on", 1500.0f, false, 0}}) {
        SCOPED_TRACE(c.name);
        restart();
        start(6000);
        ask(ACT_SHOOT_S0);
        FA_DATA* fa = slotOf(MV_ELEC_TRIGGER);
        ASSERT_NE(fa, nullptr);
        until([&] { return fa->threat == 1; }, 60);
        frames(4);
        // Written straight into the slot's cue in place of the player's input. The ball has flown
        // four frames, so there is motion to stop.
        fa->cue = ELEC_CUE_STOP;  // the player's stop
        frame();
        EXPECT_EQ(fa->threat, 2);
        EXPECT_EQ(fa->velX, 0.0f);
        EXPECT_EQ(fa->velY, 0.0f);
        // The direction before the opponent is moved, kept to measure the turn made at the
        // relaunch.
        const uint16_t dir = fa->rotY;
        // He is set 1500 to the side and 200 off along x, about 82 degrees from the x axis. The
        // turn expected is still exactly 1024, so the ball turns by a fixed quarter rather than
        // aiming at him.
        pl2data.posY = fa->posY + c.oppY;
        pl2data.posX = fa->posX - 200.0f;
        autoRotateFlag = c.autoRotate ? 1 : 0;
        const int held = until([&] { return fa->threat == 1; }, 60);
        EXPECT_EQ(held, 28) << "28 counted frames stopped";
        // The mask makes the difference wrap. From 3500 a quarter turn ends on 428, and 428 - 3500
        // = -3072, which the mask turns into 1024.
        EXPECT_EQ(uint16_t((fa->rotY - dir) & 0xfff), c.turn);
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 100.0f, 0.01f);
        int flashes = 0;
        // The row holds other sprites as well; those with a nonzero first work word are the ones
        // counted as stop flashes.
        for (EFF_WORK* e : sprites(dorakEffectInfo[7])) flashes += e->work[0] != 0 ? 1 : 0;
        EXPECT_EQ(flashes, 1) << "the stop flash stands as the new beam's joint";
    }
}

TEST_F(Trigger, AGuardedBallVanishesWithoutStrikingThrough) {
    start(2400);
    // The guard is raised before the shot is asked for, so it already stands when the ball
    // arrives.
    guard(pl2data);
    ask(ACT_SHOOT_S0);
    FA_DATA* fa = slotOf(MV_ELEC_TRIGGER);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->threat == 1; }, 60);
    const float x = fa->posX;
    until([&] { return fa->status == 0; }, 60);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(pl2data.status & PL_ST_BEING_HIT, 0u) << "it went through nobody";
    EXPECT_GT(x, pl2data.posX + 1000.0f) << "it ended at the guard, far from the walls";
}

// The same object stands in the way twice, first only as a target and then with an attack too. The
// ball must survive the first and be gone after the second.
TEST_F(Trigger, ABallStrikingAShotFliesOnOneStruckByAnAttackClashes) {
    struct Case {
        bool attacks;  // the object in its way attacks the ball too
        bool flies;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.attacks);
        restart();
        start(6000);
        TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);
        // Moved after the lock, so his own process cannot bring him back. The standing object is
        // then the only thing the ball can meet.
        pl2data.posY = 3000.0f;  // off the ball's line
        ask(ACT_SHOOT_S0);
        FA_DATA* fa = slotOf(MV_ELEC_TRIGGER);
        ASSERT_NE(fa, nullptr);
        until([&] { return fa->threat == 1; }, 60);
        // Ten frames of flight ahead: at a speed of 100 that is 1000 units. The 14 frames run
        // below carry the ball 400 past the centre, well beyond the object's radius of 100.
        ASSERT_NE(standIn(FA_CLS_SHOT, fa->posX + 10.0f * fa->velX, fa->posY + 10.0f * fa->velY, c.attacks), nullptr);
        frames(14);  // the ball reaches it and passes it
        EXPECT_EQ(fa->status != 0, c.flies);
        standAside();
    }
}

// ---- the lightning lancer ---------------------------------------------------------------

class Lancer : public DorakFight {
protected:
    // The carriers listed (hidden sprites of row 0 that throw the lightning).
    static int carriers() {
        // The two flags together single the carriers out: hidden, and not flat as the trigger's
        // beam elements in the same row are.
        int n = 0;
        for (EFF_WORK* e : sprites(dorakEffectInfo[0])) n += (e->flags & EFF_HIDDEN) && !(e->flags & EFF_FLAT) ? 1 : 0;
        return n;
    }
};

TEST_F(Lancer, EachDashStrikesOnceAndCarriersFollowHimEvery358Units) {
    start(1600);
    pl1data.originAction = ACT_ATTACK_W;
    ask(DORAK_LIGHTNING_LANCER);
    FA_DATA* fa = slotOf(MV_LIGHTNING_LANCER);
    ASSERT_NE(fa, nullptr);
    until([] { return pl1data.action == DORAK_LANCER_DASH1; }, 40);
    // The lancer costs 400 of the 1000 the fight starts with.
    EXPECT_EQ(pl1data.gauge, 600);
    // The dash: the lance's tip 125 ahead of him.
    until([&] { return fa->cue == LANCER_CUE_DASH; }, 20);
    frame();
    EXPECT_EQ(fa->priv[1], 1) << "circles on";
    int most = 0, strikes = 0;
    // The last known vitality. It is renewed each frame, so a strike counts in the frame it lands
    // and not again in those after it.
    int16_t vital = pl2data.vital;
    while (pl1data.action == DORAK_LANCER_DASH1) {
        frame();
        most = std::max(most, carriers());
        if (pl2data.vital < vital) ++strikes;
        vital = pl2data.vital;
    }
    EXPECT_EQ(strikes, 1) << "one strike a dash";
    EXPECT_GE(most, 1);
    EXPECT_LE(most, 4) << "at most four carriers a dash";
    // The move may not free its slot while carriers are still fading, which is why none may be
    // listed once the status has dropped to zero.
    until([&] { return fa->status == 0; }, 80);
    EXPECT_EQ(carriers(), 0) << "the carriers fade before the move returns";
}

TEST_F(Lancer, AGuardEndsTheMoveAndStopsHisDash) {
    start(1400);
    guard(pl2data);
    ask(DORAK_LIGHTNING_LANCER);
    FA_DATA* fa = slotOf(MV_LIGHTNING_LANCER);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->cue == LANCER_CUE_DASH; }, 40);
    // Waits for the report but also stops if the slot is freed, so a move that ended without
    // reporting fails on the next line and does not use up the limit.
    until([&] { return fa->priv[2] != 0 || fa->status == 0; }, 60);
    EXPECT_EQ(fa->priv[2], LANCER_STOPPED) << "the guard reported";
    until([] { return pl1data.action != DORAK_LANCER_DASH1; }, 5);
    EXPECT_EQ(pl1data.action, DORAK_LANCER_LANDING) << "his dash ends: the landing";
    EXPECT_EQ(pl2data.status & PL_ST_BEING_HIT, 0u);
}

// Time is stopped in the middle of a dash. The lance must drop out of the hit check yet keep its
// threat and velocity, and it must still react when its owner is struck.
TEST_F(Lancer, StoppedTimeRegistersNothingKeepsItsThreatAndStillEndsOnAStrike) {
    start(4000);
    ask(DORAK_LIGHTNING_LANCER);
    FA_DATA* fa = slotOf(MV_LIGHTNING_LANCER);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->cue == LANCER_CUE_DASH; }, 40);
    frames(2);
    ASSERT_EQ(fa->threat, 1);
    // The lance's entries this frame.
    auto registered = [fa] {
        // Goes through both hit tables and counts the entries owned by this slot. It has to be
        // called after TSServeProcess and before the rest of the frame, while the entries of that
        // frame stand.
        int n = 0;
        for (int i = 0; i < hitAttackCount(); ++i) n += hitAttackEntry(i)->owner == fa ? 1 : 0;
        for (int i = 0; i < hitTargetCount(); ++i) n += hitTargetEntry(i)->owner == fa ? 1 : 0;
        return n;
    };
    TSServeProcess();
    EXPECT_EQ(registered(), 2) << "a target and an attack while he dashes";
    drawFrame();
    TSSortProcess();
    flush();
    const float vx = fa->velX, vy = fa->velY;
    // Were the velocity zero here, finding it unchanged after the stop would prove nothing.
    ASSERT_NE(vx, 0.0f);
    timeStop = 1;
    for (int f = 0; f < 5; ++f) {
        TSServeProcess();
        EXPECT_EQ(registered(), 0);
        drawFrame();
        TSSortProcess();
        flush();
    }
    EXPECT_EQ(fa->threat, 1) << "the last values kept";
    EXPECT_EQ(fa->velX, vx);
    EXPECT_EQ(fa->velY, vy);
    // Locked first, so that Dorak's process cannot react to the hit and the move has to notice the
    // status bit itself.
    TSDealJob(PROC_PLAYER1, TS_JOB_LOCK);
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    EXPECT_EQ(fa->threat, 0) << "ended in the stopped time";
    EXPECT_TRUE(sprites(dorakEffectInfo[4]).empty()) << "the lance gone";
    // The end was accepted while time stood still; the slot is freed within 60 frames once time
    // runs again.
    timeStop = 0;
    until([&] { return fa->status == 0; }, 60);
    EXPECT_EQ(fa->status, 0u);
}

TEST_F(Lancer, AnEndBeforeAnyDashLeavesTheStartSparkToVanish) {
    start(2400);
    ask(DORAK_LIGHTNING_LANCER);
    FA_DATA* fa = slotOf(MV_LIGHTNING_LANCER);
    ASSERT_NE(fa, nullptr);
    frames(6);
    ASSERT_EQ(sprites(dorakEffectInfo[1]).size(), 1u) << "the start spark at his feet";
    // The end is ordered during the wind-up, before the cue for a dash has come, so the move has
    // to close without a lance to remove.
    fa->cue = LANCER_CUE_END;
    frame();
    EXPECT_TRUE(sprites(dorakEffectInfo[4]).empty()) << "no lance was ever shown";
    until([&] { return sprites(dorakEffectInfo[1]).empty(); }, 40);
    EXPECT_TRUE(sprites(dorakEffectInfo[1]).empty()) << "the spark thinned out";
}

// ---- the lightning sword ------------------------------------------------------------------

class Sword : public DorakFight {
protected:
    // A negative id means no entry and gives zero circles. Otherwise the entry's linked list is
    // followed to its end.
    static int circles(int16_t id) {
        const HIT_DATA* h = id >= 0 ? hitAttackEntry(id) : nullptr;
        int n = 0;
        for (const HIT_CIRCLE* c = h ? h->circle : nullptr; c; c = c->next) ++n;
        return n;
    }
    // Player 1's other slot of the sword's row: the one without a process.
    static FA_DATA* secondSlot(const FA_DATA* main) {
        // Found by the move number among the slots in use, leaving out the main one. Null if the
        // move has not taken a second slot or has already freed it.
        for (FA_DATA& fa : fa1data)
            if (&fa != main && fa.status && fa.move == MV_LIGHTNING_SWORD) return &fa;
        return nullptr;
    }
    // Dorak's hand (part 8) held still with its first axis along `deg` in the
    // arena plane (his process locked, so nothing moves it).
    static void hand(float deg) {
        float* m = mt1data.matrix[8];
        // The factor is pi / 180. At 90 degrees the first row becomes (0, 1, 0) and the second
        // (-1, 0, 0), so the blade's axis points along +y; the last row holds the position.
        const float a = deg * 0.01745329f;
        const float mm[16] = {std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0, 0, 0, 1, 0,
                              pl1data.posX, pl1data.posY, 0, 1};
        std::memcpy(m, mm, sizeof mm);
        // The position is kept apart from the matrix, so both are set to the same point. Left
        // alone, it would still hold the place of the last played motion.
        mt1data.pos[8][0] = pl1data.posX;
        mt1data.pos[8][1] = pl1data.posY;
        mt1data.pos[8][2] = 0.0f;
    }
    // Swings to the blade's first active frame, then holds Dorak still.
    FA_DATA* bladeOut(float d) {
        // The motion has to play up to the blade's first active frame, so the lock comes last.
        // Returns null if the move never took a slot, which the tests assert on. Whoever needs the
        // swing to finish must unlock player 1 again.
        start(d);
        ask(DORAK_LIGHTNING_SWORD);
        FA_DATA* fa = slotOf(MV_LIGHTNING_SWORD);
        if (!fa) return nullptr;
        until([&] { return fa->priv[3] != 0; }, 60);
        TSDealJob(PROC_PLAYER1, TS_JOB_LOCK);
        return fa;
    }
};

// The main slot may carry extra circles that bridge a fast swing, while the second slot always
// shows the four of the blade itself.
TEST_F(Sword, TheBladeCarriesTwoEntriesAndOnlyAFastSwingIsFilled) {
    FA_DATA* fa = bladeOut(4000);
    ASSERT_NE(fa, nullptr);
    FA_DATA* second = secondSlot(fa);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->cls, FA_CLS_SPECIAL) << "not the search's preset class";
    // The mask checked with it, 0xa8028, is the one the main slot is left with after it has struck
    // a body.
    EXPECT_EQ(second->attackMask, 0xa8028u);
    EXPECT_EQ(second->power, 300);
    EXPECT_EQ(second->atkKind, DAM_BLOW4);
    struct Case {
        float turn;  // degrees the hand turns in one frame
        bool filled;
    };
    float deg = 0.0f;
    hand(deg);
    // Two frames with the hand at rest give the move an earlier angle to compare with, so the
    // first turn is measured from 0 degrees.
    frames(2);
    // The turns add up: the hand stands at 5, 95, 75 and then -45 degrees. Small and large turns
    // are tried in both directions, so the fill must depend on the size of the turn and not on its
    // sign.
    for (const Case c : {Case{5.0f, false}, Case{90.0f, true}, Case{-20.0f, false}, Case{-120.0f, true}}) {
        SCOPED_TRACE(c.turn);
        deg += c.turn;
        hand(deg);
        TSServeProcess();
        // Read between serving and drawing, while the ids refer to the entries of this frame.
        const int main = circles(fa->attackId), copy = circles(second->attackId);
        drawFrame();
        TSSortProcess();
        flush();
        EXPECT_EQ(copy, 4) << "the blade's four circles, never the fill";
        if (c.filled)
            EXPECT_GT(main, 4);
        else
            EXPECT_EQ(main, 4);
    }
    // Dorak's process runs again so that the swing can come to its end and the move can free both
    // slots.
    TSDealJob(PROC_PLAYER1, TS_JOB_UNLOCK);
    until([&] { return fa->status == 0; }, 80);
    EXPECT_EQ(second->status, 0u) << "freed with the move";
}

TEST_F(Sword, TheBladeStrikesTheBodyOnceAndThenCutsOnlyShots) {
    FA_DATA* fa = bladeOut(1000);
    ASSERT_NE(fa, nullptr);
    // The hand's first axis along -x: the blade points at the opponent.
    int strikes = 0;
    int16_t vital = pl2data.vital;
    for (int f = 0; f < 12; ++f) {
        // Turned by one degree a frame from 180 to 191: slow enough to stay far below the turns
        // that are filled, yet the blade stays on the opponent for all twelve frames and could
        // strike again if its mask allowed it.
        hand(180.0f + float(f));
        frame();
        strikes += pl2data.vital < vital ? 1 : 0;
        vital = pl2data.vital;
    }
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(fa->attackMask, 0xa8028u) << "the body bits dropped";
}

TEST_F(Sword, WithdrawnItsTrailShrinksAStepAFrameAndTheBladeCollapses) {
    start(4000);
    ask(DORAK_LIGHTNING_SWORD);
    FA_DATA* fa = slotOf(MV_LIGHTNING_SWORD);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->cue == SWORD_CUE_WITHDRAW; }, 60);
    int put = 0;
    // Counts the frames from the order to withdraw until the blade is put away. The freed slot and
    // the limit of 30 are further ways out, so a move that skips the cue cannot hang the loop.
    for (; put < 30 && fa->cue != SWORD_CUE_PUT_AWAY && fa->status; ++put) frame();
    EXPECT_GE(put, 8);
    EXPECT_LE(put, 10) << "one step a frame of a trail 9 steps long";
    until([&] { return fa->status == 0; }, 5);
    // The slot is already free, yet two sprites are still listed: the collapse does not depend on
    // the move any more, and twelve frames later it is over.
    EXPECT_EQ(sprites(dorakEffectInfo[5]).size(), 2u) << "the blade and its core collapse on their own";
    frames(12);
    EXPECT_TRUE(sprites(dorakEffectInfo[5]).empty());
}

TEST_F(Sword, AnAbortEndsEveryAuraInPlay) {
    FA_DATA* fa = bladeOut(4000);
    ASSERT_NE(fa, nullptr);
    // Another Dorak's aura, whose owner stays in a served action.
    TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);
    pl2data.fighter = FT_DORAK;
    pl2data.action = DORAK_LIGHTNING_LANCER;
    // A length of 300 and an owner who stays in a served action rule out the aura's own reasons to
    // end, so its disappearance below is the doing of the sword's abort.
    startThunderBolt(&pl2data, 300);
    frames(2);
    ASSERT_EQ(auras().size(), 1u);
    // Player 1 has been locked since bladeOut, so the action written here stays, and the sword is
    // what has to notice it.
    pl1data.action = ACT_NEUTRAL;  // out of the special actions: the sword aborts
    frames(3);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(auras().empty());
    EXPECT_TRUE(sprites(dorakEffectInfo[5]).empty()) << "deleted at once";
}

TEST_F(Sword, TheWinPoseSwingsItAndHolds) {
    start(4000);
    pl1data.request = ACT_WON0;  // the match flow keeps asking for the pose
    frame();
    ASSERT_EQ(pl1data.action, ACT_WON0);
    FA_DATA* fa = slotOf(MV_LIGHTNING_SWORD);
    ASSERT_NE(fa, nullptr);
    // The three waits follow the pose in order: the blade appears, the swing is on, the slot is
    // freed. Each must finish below its limit.
    EXPECT_LT(until([&] { return fa->cue == SWORD_CUE_BLADE; }, 30), 30);
    EXPECT_LT(until([&] { return fa->priv[1] == 1; }, 30), 30);
    EXPECT_LT(until([&] { return fa->status == 0; }, 80), 80) << "withdrawn and put away";
    frames(200);
    EXPECT_EQ(pl1data.action, ACT_WON0) << "the pose holds";
}

// ---- the magnet anchor ------------------------------------------------------------------

class Magnet : public DorakFight {
protected:
    // Two damage kinds stand for the hold, so both are accepted; testing one would miss a catch
    // that sets the other.
    static bool held() { return pl2data.damKind == DAM_MAGNET || pl2data.damKind == DAM_MAGNET_BACK; }
};

TEST_F(Magnet, TheAnchorFliesItsFramesLayingItsLinks) {
    struct Case {
        int16_t timer;
        int frames, links;
        float speed;
    };
    // Without charge the flight takes 37 frames with 10 links at a speed of 100; with charge it
    // takes 39 frames with 13 links at 120.
    for (const Case c : {Case{0, 37, 10, 100.0f}, Case{300, 39, 13, 120.0f}}) {
        SCOPED_TRACE(c.timer);
        restart();
        start(2000);
        TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);  // nothing to catch
        pl1data.effectTimer = c.timer;
        ask(DORAK_MAGNET_ANCHOR);
        FA_DATA* fa = slotOf(MV_MAGNET_ANCHOR);
        ASSERT_NE(fa, nullptr);
        until([&] { return fa->threat == 1; }, 60);
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), c.speed, 0.01f);
        int links = 0, n = 0;
        // The first private word is nonzero as long as the anchor flies. The limit of 80 is about
        // twice the longest flight expected.
        while (fa->priv[0] != 0 && n < 80) {
            frame();
            ++n;
            // The most links seen at once, since the chain is pulled in again after the flight and
            // a later count would be too low.
            links = std::max<int>(links, int(sprites(dorakEffectInfo[3]).size()));
        }
        EXPECT_EQ(n, c.frames);
        EXPECT_EQ(links, c.links);
        // The launcher reads the move's report on the following frame, so its action is checked
        // one frame later.
        frame();
        EXPECT_EQ(pl1data.action, DORAK_MAGNET_RECOVERY) << "the launcher recovers";
        until([&] { return fa->status == 0; }, 40);
        frames(2);
        EXPECT_TRUE(sprites(dorakEffectInfo[3]).empty()) << "the chain is gone with its head";
    }
}

TEST_F(Magnet, TheCaughtOpponentIsPulledInAtATwelfthOfTheDistanceOnThePull) {
    start(1600);
    ask(DORAK_MAGNET_ANCHOR);
    FA_DATA* fa = slotOf(MV_MAGNET_ANCHOR);
    ASSERT_NE(fa, nullptr);
    ASSERT_LT(until([] { return held(); }, 90), 90) << "caught";
    // The distance at the moment of the catch, before anything is pulled. The expected speed is
    // worked out from it: a distance of 1200 would give 100 a frame, with a tenth of that allowed
    // either way.
    const float d = plDistance();
    frame();
    EXPECT_EQ(pl1data.action, DORAK_MAGNET_REEL) << "the reel-in";
    EXPECT_EQ(pl1data.heldSlot, fa);
    until([&] { return fa->cue == 2; }, 80);
    ASSERT_EQ(fa->cue, 2);
    EXPECT_NEAR(std::hypot(pl2data.speedX, pl2data.speedY), d / 12.0f, d / 12.0f * 0.1f);
    until([&] { return fa->status == 0; }, 60);
    EXPECT_EQ(fa->status, 0u);
    // The pull goes in steps of a twelfth, so he may stop up to one step short of 350. With a
    // distance of 1200 the limit would be 450.
    EXPECT_LE(plDistance(), 350.0f + d / 12.0f);
}

TEST_F(Magnet, TheHoldEndsWhenEitherSideIsStruck) {
    for (const bool dorakStruck : {true, false}) {
        SCOPED_TRACE(dorakStruck);
        restart();
        start(1600);
        ask(DORAK_MAGNET_ANCHOR);
        FA_DATA* fa = slotOf(MV_MAGNET_ANCHOR);
        ASSERT_NE(fa, nullptr);
        ASSERT_LT(until([] { return held(); }, 90), 90);
        frames(3);
        ASSERT_NE(fa->status, 0u);
        // The side about to be changed is locked, so that its own process does not overwrite the
        // status or the damage kind before the move has read it.
        TSDealJob(dorakStruck ? PROC_PLAYER1 : PROC_PLAYER2, TS_JOB_LOCK);
        if (dorakStruck)
            pl1data.status |= PL_ST_BEING_HIT;
        else
            pl2data.damKind = DAM_FLINCH1;  // another hit took him out of the hold
        frames(3);
        EXPECT_EQ(fa->status, 0u);
        EXPECT_EQ(fa->priv[0], 0);
    }
}

TEST_F(Magnet, AGuardedAnchorVanishesAndRetractsAndTheLauncherRecovers) {
    start(1600);
    guard(pl2data);
    TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);  // he keeps guarding
    ask(DORAK_MAGNET_ANCHOR);
    FA_DATA* fa = slotOf(MV_MAGNET_ANCHOR);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->threat == 1; }, 60);
    ASSERT_LT(until([&] { return fa->priv[0] == 0; }, 40), 40) << "the guard reported";
    EXPECT_FALSE(held());
    EXPECT_EQ(pl2data.vital, 1000);
    // Taken on the frame the guard is reported and compared one frame later, so any further flight
    // would show.
    const float x = fa->posX;
    frame();
    EXPECT_EQ(pl1data.action, DORAK_MAGNET_RECOVERY) << "the recovery";
    EXPECT_EQ(fa->posX, x) << "the head stops at the guard";
    until([&] { return fa->status == 0; }, 40);
    EXPECT_EQ(fa->status, 0u);
    frames(2);
    EXPECT_TRUE(sprites(dorakEffectInfo[3]).empty()) << "the chain pulled back";
}

TEST_F(Magnet, OnlyTheAutoControlBendsTheAnchorTowardTheOpponent) {
    struct Case {
        uint8_t ctrl;
        float oppY;  // the opponent steps this far to the side before the release
    };
    // Facing -x (angle 0), the opponent moved level with Dorak, 90 degrees
    // off: NORMAL flies along the facing, AUTO bends 350 toward him.
    int bends[3] = {};
    int i = 0;
    for (const Case c : {Case{0, 2000.0f}, Case{1, 2000.0f}, Case{1, -2000.0f}}) {
        // Mode and side packed into one number for the trace: the three cases read 2000, 12000 and
        // 8000.
        SCOPED_TRACE(int(c.ctrl) * 10000 + int(c.oppY));
        restart();
        start(2000);
        TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);
        pl1data.ctrlMode = c.ctrl;
        ask(DORAK_MAGNET_ANCHOR);
        FA_DATA* fa = slotOf(MV_MAGNET_ANCHOR);
        ASSERT_NE(fa, nullptr);
        // Four frames in, the move exists but the anchor is not yet released; moving the opponent
        // now leaves the release to find him at the new place.
        frames(4);
        pl2data.posX = pl1data.posX;
        pl2data.posY = c.oppY;
        until([&] { return fa->threat == 1; }, 60);
        ASSERT_EQ(fa->threat, 1);
        int bend = int((fa->rotY - pl1data.rotY) & 0xfff);
        // Turns the 12-bit difference into a signed one: 350 to the other side arrives as 3746,
        // and 3746 - 4096 = -350.
        if (bend >= 2048) bend -= 4096;
        bends[i++] = bend;
    }
    EXPECT_EQ(bends[0], 0) << "NORMAL: along the facing";
    EXPECT_EQ(std::abs(bends[1]), 350);
    // The sign itself is not fixed here. Swapping the opponent's side must simply reverse it.
    EXPECT_EQ(bends[2], -bends[1]) << "toward whichever side he stands";
}

// ---- the execution ----------------------------------------------------------------------

class Execution : public DorakFight {
protected:
    static std::vector<FA_DATA*> satellites() {
        // Collected afresh on each call, because satellites free their slots one by one. The
        // pointers stay valid as addresses in fa1data, but a slot may be empty or reused later.
        std::vector<FA_DATA*> out;
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_EXECUTION_CHIELD) out.push_back(&fa);
        return out;
    }
    static bool held() { return pl2data.damKind == DAM_EXECUTION || pl2data.damKind == DAM_EXECUTION_BACK; }
};

TEST_F(Execution, FourSatellitesRideItsCornersThroughTheirBond) {
    start(2400);
    ask(DORAK_EXECUTION);
    FA_DATA* mother = slotOf(MV_EXECUTION_MOTHER);
    ASSERT_NE(mother, nullptr);
    until([] { return satellites().size() == 4; }, 10);
    frames(2);
    const std::vector<FA_DATA*> sats = satellites();
    ASSERT_EQ(sats.size(), 4u);
    int corners = 0;
    for (FA_DATA* s : sats) {
        // The bond table runs parallel to the slots: player first, then the satellite's own index
        // in fa1data, got by subtracting the array's start.
        const EXEC_CHIELD_LINK& link = execChieldLink[0][s - fa1data];
        EXPECT_EQ(link.mother.get(), mother);
        // One bit for each corner. Corners 0 to 3 give 0xf, while a double would leave a gap: 0,
        // 1, 1 and 3 would give 0xb.
        corners |= 1 << link.corner;
        EXPECT_EQ(s->cls, FA_CLS_SPECIAL);
        EXPECT_EQ(s->posX, mother->posX) << "on the construct";
        EXPECT_EQ(s->priv[0], 0) << "charging";
    }
    EXPECT_EQ(corners, 0xf);
    until([&] { return mother->cue == EXECUTION_CUE_RELEASE; }, 60);
    frames(2);
    for (FA_DATA* s : sats) EXPECT_EQ(s->priv[0], 1) << "fired";
    TSServeProcess();
    const int quads = boltQuads();
    drawFrame();
    TSSortProcess();
    flush();
    EXPECT_GE(quads, 2) << "one ribbon from his hand to the centre: satellite 0's";
    EXPECT_LE(quads, 6);
}

TEST_F(Execution, ASatelliteWhoseConstructIsGoneWindsDownWithoutReadingTheSlotsNewMove) {
    start(2400);
    TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);
    // A construct's slot, and a satellite bound to its corner 2.
    FA_DATA* mother = searchFA(fa1data);
    ASSERT_NE(mother, nullptr);
    // Filled in by hand and without a process of its own, so the slot changes just when the test
    // wants it to.
    mother->status = FA_ST_USED;
    mother->move = MV_EXECUTION_MOTHER;
    FA_DATA* s = startFA(fa1data, MV_EXECUTION_CHIELD, DAM_EXECUTION, 0, 0x10, 0xa222a);
    ASSERT_NE(s, nullptr);
    s->priv[3] = 2;
    // The bond is made before the satellite first runs, in the frames below, so it finds its
    // construct from the start.
    execChieldLink[0][s - fa1data] = {mother, 2};
    frames(4);
    EXPECT_EQ(s->priv[0], 0) << "charging with its construct";
    // The construct's slot is freed and handed to another move that keeps a
    // "fired" in the same word.
    mother->status = 0;
    FA_DATA* other = searchFA(fa1data);
    // The test depends on the very same slot being handed out again. With another slot, the
    // satellite would simply be looking at an empty one.
    ASSERT_EQ(other, mother);
    other->status = FA_ST_USED;
    other->move = MV_FREEZIT_LANCE;
    // The satellite takes its phase from this word of its construct. If it went by the slot alone
    // it would read the foreign value and fire; the state 4 below shows that it does not.
    other->priv[2] = EXEC_PHASE_FIRED;
    frame();
    EXPECT_EQ(s->priv[0], 4) << "broken off, not fired";
    until([&] { return s->status == 0; }, 30);
    EXPECT_EQ(s->status, 0u) << "it ended";
    // No process stands behind this slot, so it is released by hand.
    other->status = 0;
}

TEST_F(Execution, TheCatchDoesNoHarmTheDetonationDoes) {
    start(1400);
    ask(DORAK_EXECUTION);
    FA_DATA* fa = slotOf(MV_EXECUTION_MOTHER);
    ASSERT_NE(fa, nullptr);
    // Starting at 1400, the construct needs time to be built and fly over, hence the generous
    // limit of 120 frames.
    ASSERT_LT(until([] { return held(); }, 120), 120) << "caught";
    EXPECT_EQ(pl2data.vital, 1000) << "no damage from the flight";
    frames(2);
    EXPECT_EQ(fa->priv[0], EXECUTION_HOLDING);
    EXPECT_EQ(pl1data.action, DORAK_EXECUTION_BLAST) << "the follow-up";
    ASSERT_LT(until([&] { return fa->priv[0] == EXECUTION_FINISHING; }, 160), 160) << "detonated";
    // The power is checked only now, at the detonation, since the catch itself left the opponent's
    // 1000 untouched.
    EXPECT_EQ(fa->power, 340);
    frames(3);
    EXPECT_LT(pl2data.vital, 1000);
    until([&] { return fa->status == 0; }, 200);
    EXPECT_EQ(fa->status, 0u) << "finished: satellites, bolts and panels gone";
    EXPECT_TRUE(satellites().empty());
}

TEST_F(Execution, ASatellitesRibbonHasTwoToSixQuadsAcrossTheLineOfSightEndingOnItsPoint) {
    start(2400);
    TSDealJob(PROC_PLAYER1, TS_JOB_LOCK);
    TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);
    FA_DATA sat{};
    // A bare slot with only its owner filled in is enough to draw a ribbon from; no process runs
    // for it.
    sat.owner = &pl1data;
    cameraPosition[0] = 0.0f;
    cameraPosition[1] = 0.0f;
    // From z = -4000 the camera looks along z at a ribbon lying on x, so the ribbon's width must
    // spread in y, which makes it easy to measure.
    cameraPosition[2] = -4000.0f;
    // The ribbon's quads this frame.
    auto ribbon = [](const FA_DATA* fa, float L, int flag) {
        const float S[3] = {0.0f, 0.0f, 0.0f}, E[3] = {L, 0.0f, 0.0f};
        uint16_t choice[6] = {};
        setThunderEff(fa, S, E, flag, choice);
        // The quads are copied out, because the caller draws and flushes the frame before it
        // checks them.
        std::vector<POLY_WORK> quads;
        for (int list : {0, 1})
            for (int i = 0; DRAW_LIST* d = drawListNode(list, i); ++i)
                if (d->kind & DRAW_KIND_POLY_GT4) quads.push_back(*reinterpret_cast<POLY_WORK*>(d));
        return quads;
    };
    struct Case {
        float length;
        int quads;
    };
    // The counts fit length / 256 rounded down and kept between 2 and 6: 300 gives 1 and is raised
    // to 2, 767 gives 2, 768 gives 3, 1300 gives 5, 1536 gives 6, and 5000 gives 19 and is cut to
    // 6.
    for (const Case c : {Case{300.0f, 2}, Case{767.0f, 2}, Case{768.0f, 3}, Case{1300.0f, 5}, Case{1536.0f, 6},
                         Case{5000.0f, 6}}) {
        SCOPED_TRACE(c.length);
        for (int flag : {0, 1}) {
            const std::vector<POLY_WORK> q = ribbon(&sat, c.length, flag);
            // Clears the draw lists between two ribbons; without it the next count would include
            // the quads of this one.
            drawFrame();
            flush();
            ASSERT_EQ(int(q.size()), c.quads);
            // Each quad spans two steps; the furthest ends on the end point.
            float reach = 0.0f;
            // Vertices 1 and 2 are the two corners at a quad's far edge, so their mean is a point
            // on the ribbon's centre line.
            for (const POLY_WORK& p : q) reach = std::max(reach, (p.vertex[1][0] + p.vertex[2][0]) / 2.0f);
            EXPECT_NEAR(reach, c.length, 0.5f);
            // Across the line of sight (the camera looks along z): the width in y.
            const float h = std::fabs(q[0].vertex[2][1] - q[0].vertex[1][1]) / 2.0f;
            // A length of 768 gives 768 / 8192 * 256 + 51.2 = 75.2 for flag 0, and 768 / 192 * 256
            // + 51.2 = 1075.2 for flag 1.
            const float want = (flag ? c.length / 192.0f : c.length / 8192.0f) * 256.0f + 0.2f * 256.0f;
            EXPECT_NEAR(h, want, want * 1e-3f) << "flag " << flag;
        }
    }
    timeStop = 1;
    EXPECT_TRUE(ribbon(&sat, 1000.0f, 0).empty()) << "nothing drawn while time stands";
    timeStop = 0;
}

TEST_F(Execution, ItFlies46FramesSlowingAtOnceOrChargedFromTheEighth) {
    struct Case {
        int16_t timer;
        int fullSpeed;  // counted frames of flight at 144
    };
    // The flight lasts the same in both cases. The charge changes how long the full speed is held:
    // not a single counted frame without it, seven with it.
    for (const Case c : {Case{0, 0}, Case{300, 7}}) {
        SCOPED_TRACE(c.timer);
        restart();
        start(2400);
        TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);
        pl2data.posY = 6000.0f;  // nothing to catch
        pl1data.effectTimer = c.timer;
        ask(DORAK_EXECUTION);
        FA_DATA* fa = slotOf(MV_EXECUTION_MOTHER);
        ASSERT_NE(fa, nullptr);
        ASSERT_LT(until([&] { return fa->priv[0] == EXECUTION_FLIGHT; }, 80), 80) << "fired";
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 144.0f, 0.01f);
        int flight = 0, full = 0;
        while (fa->priv[0] == EXECUTION_FLIGHT && flight < 80) {
            frame();
            ++flight;
            // The state is tested again after the frame, so the one in which the flight ends is
            // not counted as full speed. The bound just under 144 allows for rounding.
            if (fa->priv[0] == EXECUTION_FLIGHT && std::hypot(fa->velX, fa->velY) > 143.99f) ++full;
        }
        // The last frame counted is the one in which the state changes, so 45 frames stay in
        // flight, and 45 * 2 = 90.
        EXPECT_EQ(flight, 46) << "the budget of 90 at 2 a frame";
        EXPECT_EQ(full, c.fullSpeed);
        EXPECT_EQ(fa->priv[0], EXECUTION_FIZZLING);
        EXPECT_EQ(fa->priv[2], EXEC_PHASE_WITHDRAWING);
        frame();
        EXPECT_EQ(pl1data.action, DORAK_EXECUTION_RECOVERY) << "the launcher recovers";
        until([&] { return fa->status == 0; }, 300);
        EXPECT_EQ(fa->status, 0u);
    }
}

TEST_F(Execution, ASmallShotInItsWayLetsItFlyOnASpecialEndsIt) {
    struct Case {
        uint16_t cls;
        bool flies;
    };
    for (const Case c : {Case{FA_CLS_SHOT, true}, Case{FA_CLS_SPECIAL, false}}) {
        SCOPED_TRACE(c.cls);
        restart();
        start(2400);
        TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);
        pl2data.posY = 6000.0f;
        ask(DORAK_EXECUTION);
        FA_DATA* fa = slotOf(MV_EXECUTION_MOTHER);
        ASSERT_NE(fa, nullptr);
        ASSERT_LT(until([&] { return fa->priv[0] == EXECUTION_FLIGHT; }, 80), 80);
        // Ahead of the construct on its line.
        ASSERT_NE(standIn(c.cls, fa->posX + 8.0f * fa->velX, fa->posY + 8.0f * fa->velY, false), nullptr);
        // Guards against an empty success: without a meeting, the case that flies on would pass
        // even if the object stood off the line.
        bool met = false;
        for (int f = 0; f < 14; ++f) {  // the construct passes it
            frame();
            // Latched, because the construct comes near the object and leaves it again within the
            // 14 frames.
            met = met || getDistance2D(fa->posX, fa->posY, standing.slot->posX, standing.slot->posY) < 200.0f;
        }
        EXPECT_TRUE(met);
        EXPECT_EQ(fa->priv[0], c.flies ? EXECUTION_FLIGHT : EXECUTION_FIZZLING);
        standAside();
    }
}

TEST_F(Execution, AHeldVictimNotDetonatedIsLetGo) {
    start(1400);
    ask(DORAK_EXECUTION);
    FA_DATA* fa = slotOf(MV_EXECUTION_MOTHER);
    ASSERT_NE(fa, nullptr);
    ASSERT_LT(until([] { return held(); }, 120), 120);
    frame();
    // The detonation comes from Dorak's follow-up action. With his process locked it never
    // arrives, so the hold must run out by itself.
    TSDealJob(PROC_PLAYER1, TS_JOB_LOCK);  // no detonation comes
    const int n = until([&] { return fa->priv[0] == EXECUTION_FIZZLING; }, 300);
    // The margin takes in the frames already held before the count starts and the one in which the
    // state changes.
    EXPECT_GE(n, 230);
    EXPECT_LE(n, 242) << "240 counted frames of hold";
}

// ---- launchers that wait for their move's report ----------------------------------------

TEST_F(DorakMoves, ALauncherWhoseMoveIsGoneWithoutAWordRecovers) {
    struct Case {
        uint16_t request;
        int row;
        uint16_t recovery;
    };
    // Both launchers wait for a report from their move. Each is paired with the slot row to look
    // up and the recovery it must fall into when that report never comes.
    for (const Case c : {Case{DORAK_MAGNET_ANCHOR, MV_MAGNET_ANCHOR, DORAK_MAGNET_RECOVERY},
                         Case{DORAK_EXECUTION, MV_EXECUTION_MOTHER, DORAK_EXECUTION_RECOVERY}}) {
        SCOPED_TRACE(c.request);
        restart();
        start(4000);
        TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);
        ask(c.request);
        FA_DATA* fa = slotOf(c.row);
        ASSERT_NE(fa, nullptr);
        frames(50);  // past the motion: the launcher waits for the report
        ASSERT_EQ(pl1data.action, c.request);
        // The move dies without its report and its slot is freed.
        TSDealJob(PROC_P1_SHOT, TS_JOB_KILL);
        frame();
        // The slots are released separately from the kill. The launcher then finds its move's slot
        // empty, which has to serve as the sign to recover.
        for (FA_DATA& s : fa1data) s.status = 0;
        // Two frames for Dorak's process to notice the empty slot and change his action.
        frames(2);
        EXPECT_EQ(pl1data.action, c.recovery);
    }
}

}  // namespace

}  // namespace dorak_test
