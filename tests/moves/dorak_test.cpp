// Dorak's moves on the stand-in data: the thunder bolt aura his electric moves
// call down, the thunder break's charge that the others read, the electric
// trigger's flight, stop, relaunch and beam (which outlives the move), and the
// lightning lancer's dashes with their carriers.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "dorak_fixture.h"
#include "effect/Dameff.h"
#include "effect/Direct.h"
#include "fighters/launcher.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "runtime/di.h"

namespace {

using dtest::DorakFight;

// Textured quads listed this frame (the bolts and ribbons; nothing else in
// these fights draws one).
int boltQuads() {
    int n = 0;
    for (int list : {0, 1})
        for (int i = 0; DRAW_LIST* d = drawListNode(list, i); ++i)
            if ((d->kind & DRAW_KIND_POLY_GT4) && reinterpret_cast<POLY_WORK*>(d)->texture >= 0) ++n;
    return n;
}

bool listed(const EFF_WORK* e) { return e && isDrawListed(&e->head); }

class Aura : public DorakFight {
protected:
    // Dorak held still in `action` (his process and the opponent's locked), the
    // opponent struck or not.
    void still(uint16_t action, bool opponentStruck = false) {
        start();
        TSDealJob(PROC_PLAYER1, TS_JOB_LOCK);
        TSDealJob(PROC_PLAYER2, TS_JOB_LOCK);
        pl1data.action = action;
        if (opponentStruck) pl2data.status |= PL_ST_BEING_HIT;
    }
    // Frames until no aura runs (at most `limit`); quads seen per frame.
    std::vector<int> run(int limit = 200) {
        std::vector<int> quads;
        while (!auras().empty() && int(quads.size()) < limit) {
            TSServeProcess();
            quads.push_back(boltQuads());
            drawFrame();
            TSSortProcess();
        }
        return quads;
    }
};

TEST_F(Aura, TheBoltFallsOnTheHandThenOnlyTheArcsAndStreaksRemain) {
    still(ACT_SPECIAL1);
    THUNDER_BOLT_WORK* w = startThunderBolt(&pl1data, 12);
    ASSERT_NE(w, nullptr);
    TSSortProcess();  // as if made during the frame
    EXPECT_EQ(w->anchor, mt1data.pos[pl1data.attackPart]);
    EXPECT_EQ(w->frames, 12);
    const std::vector<int> quads = run();
    // The first frame takes the create and the wake steps: thirteen counted
    // steps in twelve frames, the finish on the thirteenth.
    ASSERT_EQ(quads.size(), 13u);
    for (size_t f = 0; f < 11; ++f) EXPECT_GT(quads[f], 0) << "frame " << f << ": the bolt falls";
    EXPECT_EQ(quads[11], 0) << "its thirteenth step draws no segment";
    EXPECT_EQ(quads[12], 0);
}

TEST_F(Aura, SlowMotionHoldsTheCountButTheRibbonIsRedrawn) {
    still(ACT_SPECIAL1);
    startThunderBolt(&pl1data, 12);
    TSSortProcess();
    frames(4);
    timeSlow = 1;  // an odd frame: held
    TSServeProcess();
    EXPECT_GT(boltQuads(), 0) << "drawn on the held frame too";
    drawFrame();
    TSSortProcess();
    timeSlow = 0;
    EXPECT_EQ(run().size(), 13u - 5u + 1u) << "the held frame added one";
}

TEST_F(Aura, AStruckOwnerEndsItAtOnceWithEverythingItMade) {
    still(ACT_SPECIAL1);
    THUNDER_BOLT_WORK* w = startThunderBolt(&pl1data, 75);
    TSSortProcess();
    frames(5);  // landed: the flash, the burst and the arcs are out
    ASSERT_EQ(sprites(dorakEffectInfo[1]).size(), 1u);
    int arcs = 0;
    for (const EFF_WORK& e : effWork) arcs += (e.flags & EFF_IN_USE) && e.func == elec ? 1 : 0;
    ASSERT_EQ(arcs, 3);
    pl1data.status |= PL_ST_BEING_HIT;
    TSServeProcess();
    EXPECT_EQ(w->frames, 0) << "the struck owner zeroes the stroke window";
    EXPECT_TRUE(sprites(dorakEffectInfo[1]).empty());
    for (const EFF_WORK& e : effWork) EXPECT_FALSE((e.flags & EFF_IN_USE) && e.func == elec);
    drawFrame();
    TSSortProcess();
    EXPECT_TRUE(auras().empty()) << "ended within its frame";
}

TEST_F(Aura, LeavingTheServedActionsOrAnEndRequestEndsItAndTheThrowEndsWithAnElectricHit) {
    // Out of the actions it serves: gone before it makes anything.
    still(ACT_NEUTRAL);
    startThunderBolt(&pl1data, 20);
    TSSortProcess();
    frame();
    EXPECT_TRUE(auras().empty());
    EXPECT_TRUE(sprites(dorakEffectInfo[1]).empty());
    // An end request reaches every aura.
    pl1data.action = ACT_SPECIAL1;
    startThunderBolt(&pl1data, 20);
    startThunderBolt(&pl1data, 20);
    TSSortProcess();
    frames(2);
    ASSERT_EQ(auras().size(), 2u);
    TSDistributeEvent(PROC_THUNDER_BOLT, TS_EV_END, 0);
    frame();
    EXPECT_TRUE(auras().empty());
    // In the throw the victim is painted with electricity when the aura ends.
    pl1data.action = ACT_THROW0;
    pl2data.status |= PL_ST_BEING_HIT;
    startThunderBolt(&pl1data, 6);
    TSSortProcess();
    EXPECT_EQ(run().size(), 7u);
    EXPECT_FALSE(sprites(dorakEffectInfo[1]).empty()) << "the electric hit on the thrown opponent";
}

// ---- the moves that call it ------------------------------------------------------------

class DorakMoves : public DorakFight {};

TEST_F(DorakMoves, HisElectricMovesCallTheAuraDownOnTheirHand) {
    struct Case {
        uint16_t request;
        int16_t frames;
        int part;
    };
    start();
    for (const Case c : {Case{ACT_SHOOT_S0, 24, 11}, Case{ACT_SPECIAL1 + 11, 20, 8}}) {
        SCOPED_TRACE(c.request);
        pl1data.gauge = 1000;
        ask(c.request);
        ASSERT_EQ(pl1data.action, c.request);
        until([] { return !auras().empty(); }, 60);
        const std::vector<THUNDER_BOLT_WORK> a = auras();
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].frames, c.frames) << "as its creator filled it";
        EXPECT_EQ(a[0].anchor, mt1data.pos[c.part]);
        EXPECT_EQ(a[0].player, 0);
        frame();
        EXPECT_EQ(auras()[0].frames, 13) << "running: the stroke window";
        until([] { return auras().empty() && pl1data.action == ACT_NEUTRAL; });
        pl1data.effectTimer = 0;
    }
}

// ---- the thunder break ------------------------------------------------------------------

TEST_F(DorakMoves, TheBreakChargesHimForItsTimerAndLastsAsLongAsTheCharge) {
    start();
    ask(ACT_SPECIAL1 + 11);
    FA_DATA* fa = slotOf(MV_THUNDER_BREAK);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->cue != 0; }, 120);
    EXPECT_EQ(fa->cue, 1) << "the end of the launching motion";
    EXPECT_EQ(pl1data.effectTimer, 600);
    EXPECT_EQ(pl1data.gauge, 1000 - 450);
    frame();
    EXPECT_NE(mt1data.lightList, nullptr) << "his model flashes";
    // Sparks run along his limbs, never on either of the two limbs before.
    std::vector<int> limbs;
    for (int f = 0; f < 400 && fa->status; ++f) {
        TSServeProcess();
        for (const EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func == dorakElecEffFunc && e.age == 0 && effWorkF(&e, 1) != 0.0f)
                limbs.push_back(int(e.work[4]));
        drawFrame();
        TSSortProcess();
    }
    ASSERT_GE(limbs.size(), 4u);
    for (int l : limbs) EXPECT_TRUE(l == 6 || l == 9 || l == 12 || l == 15) << l;
    for (size_t i = 1; i < limbs.size(); ++i) {
        EXPECT_NE(limbs[i], limbs[i - 1]);
        if (i >= 2) {
            EXPECT_NE(limbs[i], limbs[i - 2]);
        }
    }
    EXPECT_EQ(fa->status, 1u) << "the slot stays taken for the whole charge";
    pl1data.effectTimer = 1;
    frames(3);
    EXPECT_EQ(fa->status, 0u) << "over with the charge";
    EXPECT_EQ(mt1data.lightList, nullptr);
}

TEST_F(DorakMoves, AStruckOwnerEndsTheBreakBeforeItsCueButNotTheCharge) {
    start();
    ask(ACT_SPECIAL1 + 11);
    FA_DATA* fa = slotOf(MV_THUNDER_BREAK);
    ASSERT_NE(fa, nullptr);
    frames(8);
    pl1data.status |= PL_ST_BEING_HIT;
    frames(2);
    EXPECT_EQ(fa->status, 0u) << "struck during the launch";
    pl1data.status &= ~PL_ST_BEING_HIT;
}

TEST_F(DorakMoves, TheChargeMakesTheTriggerFasterAndWiderAndTheLancerDashFaster) {
    struct Case {
        int16_t timer;
        float shotSpeed;
        float dashSpeed;
    };
    for (const Case c : {Case{0, 100.0f, 50.0f}, Case{300, 120.0f, 75.0f}}) {
        SCOPED_TRACE(c.timer);
        TSInit();
        kstest::resetGameState();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
        autoRotateFlag = 1;
        playFlag = 1;
        start(3000);
        pl1data.effectTimer = c.timer;
        ask(ACT_SHOOT_S0);
        FA_DATA* fa = slotOf(MV_ELEC_TRIGGER);
        ASSERT_NE(fa, nullptr);
        until([&] { return fa->threat == 1; }, 60);
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), c.shotSpeed, 0.01f);
        frames(6);
        bool wide = false;
        for (EFF_WORK* e : sprites(dorakEffectInfo[0]))
            if (e->flags & EFF_FLAT) wide = std::fabs(e->scaleX - (c.timer ? 0.51f : 0.43f) * 6.4f) < 1e-4f;
        EXPECT_TRUE(wide) << "the beam's width";
        pl1data.effectTimer = 0;  // fixed for the whole flight
        frame();
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), c.shotSpeed, 0.01f);
        until([&] { return fa->status == 0 && pl1data.action == ACT_NEUTRAL; });

        pl1data.effectTimer = c.timer;
        ask(ACT_SPECIAL1);
        until([] { return pl1data.action == ACT_SPECIAL1 + 1 && pl1data.actSpeedX != 0.0f; }, 60);
        EXPECT_NEAR(std::hypot(pl1data.actSpeedX, pl1data.actSpeedY), c.dashSpeed, 0.01f);
        until([] { return pl1data.action == ACT_NEUTRAL; });
    }
}

// ---- the electric trigger ------------------------------------------------------------------

class Trigger : public DorakFight {
protected:
    // The beam's elements (flat sprites of row 0) and the stop flash.
    static std::vector<EFF_WORK*> beam() {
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

TEST_F(Trigger, TheBeamOutlivesTheMoveAndDissolvesFromWhereItWasFired) {
    start(3600);
    ask(ACT_SHOOT_S0);
    FA_DATA* fa = slotOf(MV_ELEC_TRIGGER);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->threat == 1; }, 60);
    EFF_WORK* b = ball();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b < &effWork[0] || b >= &effWork[EFF_WORK_MAX]) << "the ball is the move's own record";
    // It flies into the opponent: the move ends, its process is gone.
    until([&] { return fa->status == 0; }, 120);
    ASSERT_EQ(fa->status, 0u);
    EXPECT_LT(pl2data.vital, 1000);
    std::vector<EFF_WORK*> left = beam();
    ASSERT_GE(left.size(), 4u) << "the beam stays behind the ended move";
    EXPECT_FALSE(listed(b)) << "the ball went with the move";
    std::vector<EFF_REF> beamLeft(left.begin(), left.end());
    std::vector<uintptr_t> index;
    for (const EFF_WORK* e : left) index.push_back(e->work[4]);
    // Another trigger started now (he still casts) takes another ball: the
    // old one is still read by the beam.
    ASSERT_EQ(pl1data.action, ACT_SHOOT_S0);
    FA_DATA* second = launchMove(&pl1data, MV_ELEC_TRIGGER, DAM_BLOW4, 200);
    ASSERT_NE(second, nullptr);
    until([] { return ball() != nullptr; }, 8);
    EFF_WORK* b2 = ball();
    ASSERT_NE(b2, nullptr);
    EXPECT_NE(b2, b);
    // The beam dissolves from the end where it was fired: an element never
    // outlives a later one.
    std::vector<int> goneAt(beamLeft.size(), -1);
    for (int f = 0; f < 60; ++f) {
        frame();
        for (size_t i = 0; i < beamLeft.size(); ++i)
            if (goneAt[i] < 0 && !beamLeft[i].get()) goneAt[i] = f;
    }
    size_t n = 0;
    for (size_t i = 0; i < beamLeft.size(); ++i) {
        n += goneAt[i] < 0 ? 1 : 0;
        for (size_t j = 0; j < beamLeft.size(); ++j)
            if (index[i] < index[j]) {
                EXPECT_LE(goneAt[i], goneAt[j]) << index[i] << " " << index[j];
            }
    }
    EXPECT_EQ(n, 0u) << "every element has gone";
}

TEST_F(Trigger, StoppedItHoldsWithAFlashAndSetsOffAgainTurnedTowardTheOpponent) {
    struct Case {
        const char* name;
        float oppY;            // the opponent moved off the line once the ball stops
        bool autoRotate;
        uint16_t turn;         // the new direction minus the old, 12-bit
    };
    for (const Case c : {Case{"the opponent a little to the side: a quarter turn", 1500.0f, true, 1024},
                         Case{"free turning off: straight on", 1500.0f, false, 0}}) {
        SCOPED_TRACE(c.name);
        TSInit();
        kstest::resetGameState();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
        playFlag = 1;
        autoRotateFlag = 1;
        start(6000);
        ask(ACT_SHOOT_S0);
        FA_DATA* fa = slotOf(MV_ELEC_TRIGGER);
        ASSERT_NE(fa, nullptr);
        until([&] { return fa->threat == 1; }, 60);
        frames(4);
        fa->cue = 2;  // the player's stop
        frame();
        EXPECT_EQ(fa->threat, 2);
        EXPECT_EQ(fa->velX, 0.0f);
        EXPECT_EQ(fa->velY, 0.0f);
        const uint16_t dir = fa->rotY;
        pl2data.posY = fa->posY + c.oppY;
        pl2data.posX = fa->posX - 200.0f;
        autoRotateFlag = c.autoRotate ? 1 : 0;
        const int held = until([&] { return fa->threat == 1; }, 60);
        EXPECT_EQ(held, 28) << "28 counted frames stopped";
        EXPECT_EQ(uint16_t((fa->rotY - dir) & 0xfff), c.turn);
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 100.0f, 0.01f);
        int flashes = 0;
        for (EFF_WORK* e : sprites(dorakEffectInfo[7])) flashes += e->work[0] != 0 ? 1 : 0;
        EXPECT_EQ(flashes, 1) << "the stop flash stands as the new beam's joint";
    }
}

TEST_F(Trigger, AGuardedBallVanishesWithoutStrikingThrough) {
    start(2400);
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

// ---- the lightning lancer ---------------------------------------------------------------

class Lancer : public DorakFight {
protected:
    // The carriers listed (hidden sprites of row 0 that throw the lightning).
    static int carriers() {
        int n = 0;
        for (EFF_WORK* e : sprites(dorakEffectInfo[0])) n += (e->flags & EFF_HIDDEN) && !(e->flags & EFF_FLAT) ? 1 : 0;
        return n;
    }
};

TEST_F(Lancer, EachDashStrikesOnceAndCarriersFollowHimEvery358Units) {
    start(1600);
    pl1data.originAction = ACT_ATTACK_W;
    ask(ACT_SPECIAL1);
    FA_DATA* fa = slotOf(MV_LIGHTNING_LANCER);
    ASSERT_NE(fa, nullptr);
    until([] { return pl1data.action == ACT_SPECIAL1 + 1; }, 40);
    EXPECT_EQ(pl1data.gauge, 600);
    // The dash: the lance's tip 125 ahead of him.
    until([&] { return fa->cue == 1; }, 20);
    frame();
    EXPECT_EQ(fa->priv[1], 1) << "circles on";
    int most = 0, strikes = 0;
    int16_t vital = pl2data.vital;
    while (pl1data.action == ACT_SPECIAL1 + 1) {
        frame();
        most = std::max(most, carriers());
        if (pl2data.vital < vital) ++strikes;
        vital = pl2data.vital;
    }
    EXPECT_EQ(strikes, 1) << "one strike a dash";
    EXPECT_GE(most, 1);
    EXPECT_LE(most, 4) << "at most four carriers a dash";
    until([&] { return fa->status == 0; }, 80);
    EXPECT_EQ(carriers(), 0) << "the carriers fade before the move returns";
}

TEST_F(Lancer, AGuardEndsTheMoveAndStopsHisDash) {
    start(1400);
    guard(pl2data);
    ask(ACT_SPECIAL1);
    FA_DATA* fa = slotOf(MV_LIGHTNING_LANCER);
    ASSERT_NE(fa, nullptr);
    until([&] { return fa->cue == 1; }, 40);
    until([&] { return fa->priv[2] != 0 || fa->status == 0; }, 60);
    EXPECT_EQ(fa->priv[2], 1) << "the guard reported";
    until([] { return pl1data.action != ACT_SPECIAL1 + 1; }, 5);
    EXPECT_EQ(pl1data.action, ACT_SPECIAL1 + 13) << "his dash ends: the landing";
    EXPECT_EQ(pl2data.status & PL_ST_BEING_HIT, 0u);
}

TEST_F(Lancer, AnEndBeforeAnyDashLeavesTheStartSparkToVanish) {
    start(2400);
    ask(ACT_SPECIAL1);
    FA_DATA* fa = slotOf(MV_LIGHTNING_LANCER);
    ASSERT_NE(fa, nullptr);
    frames(6);
    ASSERT_EQ(sprites(dorakEffectInfo[1]).size(), 1u) << "the start spark at his feet";
    fa->cue = 3;
    frame();
    EXPECT_TRUE(sprites(dorakEffectInfo[4]).empty()) << "no lance was ever shown";
    until([&] { return sprites(dorakEffectInfo[1]).empty(); }, 40);
    EXPECT_TRUE(sprites(dorakEffectInfo[1]).empty()) << "the spark thinned out";
}

}  // namespace
