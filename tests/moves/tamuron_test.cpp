// Tamuron's moves: the ghost-fire ball, the talisman ring and its manager, the
// protective circle and his throw effect, played by his own actions against
// another fighter.
#include <cmath>
#include <vector>

#include "effect/Effect.h"
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "state/actions/tamuronActions.h"
#include "fighters/tamuron/tamuronScript.h"
#include "moves/tamuron/tamuronMoves.h"
#include "game/mother.h"
#include "state/world.h"
#include "moves/moves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "tamuron_fixture.h"

namespace tamuron_test {

namespace {

using tamtest::TamuronFight;

// ---- the ghost-fire ball ----------------------------------------------------------

class GhostFire : public TamuronFight {
protected:
    // Casts the ball with free turning off, so that he keeps `facing`; returns
    // the slot once it is released.
    FA_DATA* castFacing(uint16_t facing) {
        // Turning stays off after the return, also when no ball came, so a caller that goes on
        // with the fight has to set the flag back to 1 itself.
        autoRotateFlag = 0;
        pl1data.rotY = facing;
        // (In AUTO control an idle fighter charges, and the charge takes a new
        // request only on some frames: the request stands until it is taken.)
        FA_DATA* fa = nullptr;
        // The request is written again before each step, for up to 20 frames, and the loop ends on
        // the frame a ball's slot turns up in fa1data. Without a ball the caller gets null.
        for (int i = 0; i < 20 && !fa; ++i) {
            pl1data.request = ACT_SHOOT_S0;
            step();
            fa = slotOf(fa1data, MV_ONIBIDAMA);
        }
        pl1data.request = ACT_NEUTRAL;
        if (!fa) return nullptr;
        // Any value but 0 ends this wait, so a ball that went straight to fading ends it too, and
        // after 80 frames the slot comes back even if still charging. A caller that needs a
        // released ball must check for priv[0] == 1.
        until([&] { return fa->priv[0] != 0; }, 80);
        return fa;
    }
};

// Angles run 4096 to the turn and 0 faces -x. With facing 0 the two AUTO cases are therefore 0 +
// 512 = 512 and 0 - 512, which wraps to 4096 - 512 = 3584. The speed is 30 in each case: the aim
// turns the velocity without changing its length.
TEST_F(GhostFire, NormalControlFliesAlongTheFacingAutoAimsAtMostAQuarterOff) {
    struct Case {
        uint8_t ctrl;
        float oppY;
        uint16_t want;
    };
    // He faces -x; the opponent stands behind him (+x), a little to one side.
    const Case cases[] = {
        {0, 300.0f, 0},       // NORMAL: the facing, wherever the opponent is
        {1, 300.0f, 512},     // AUTO, opponent behind on the +y side: facing + 512
        {1, -300.0f, 3584},   // AUTO, behind on the -y side: facing - 512
    };
    start();
    // The cases share one fight. Each must see its ball freed, turning switched on again and 30
    // idle frames gone before the next cast, or slotOf could return the previous ball and the next
    // request could meet an unfinished action.
    for (const Case& c : cases) {
        pl1data.posX = 0.0f;
        pl1data.posY = 0.0f;
        pl2data.posX = 1500.0f;
        pl2data.posY = c.oppY;
        pl1data.ctrlMode = c.ctrl;
        FA_DATA* fa = castFacing(0);
        ASSERT_NE(fa, nullptr);
        ASSERT_EQ(fa->priv[0], 1) << "released";
        EXPECT_EQ(fa->rotY, c.want) << int(c.ctrl) << " " << c.oppY;
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 30.0f, 0.01f);
        EXPECT_EQ(fa->threat, 1);
        until([&] { return fa->status == 0; }, 300);
        EXPECT_EQ(fa->status, 0u) << "it ends of age and frees its slot";
        autoRotateFlag = 1;
        steps(30);
    }
}

// castFacing returns right after the step that released the ball, so reach[0] is the first frame
// of flight. The radius then runs 160, 160, 160, 168, 176, 184: three frames unchanged, then 8
// more a frame, which makes 160 + 3 * 8 = 184 at reach[5].
TEST_F(GhostFire, TheFireOpensItsOrbitOnlyAfterThreeFramesOfFlight) {
    start();
    pl1data.posX = 0.0f;
    pl2data.posX = 0.0f;
    pl2data.posY = 2500.0f;  // out of the way
    FA_DATA* fa = castFacing(0);
    ASSERT_NE(fa, nullptr);
    EXPECT_FLOAT_EQ(fa->radius, 160.0f) << "registered at the release";
    float reach[6];
    for (float& r : reach) {
        step();
        r = fa->radius;
    }
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(reach[i], 160.0f) << "on the line of flight: " << i;
    EXPECT_FLOAT_EQ(reach[3], 168.0f) << "the orbit widens by 8 a frame from the fourth frame";
    EXPECT_FLOAT_EQ(reach[5], 184.0f);
}

TEST_F(GhostFire, AHitThrowsTheSparksInAFanAGuardEndsItWithTheRing) {
    struct Case {
        bool guarding;
        int sparks;  // the sparks' field of the effect word
    };
    // One fight per case, because the first ball leaves the opponent hurt or pushed. The pass ends
    // by running the fixture's TearDown and SetUp by hand, and the last SetUp is matched by the
    // TearDown the test framework runs itself.
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        start(FT_SOLEN);
        apart(1400);
        const int16_t vital = pl2data.vital;
        press(pl1data, ACT_SHOOT_S0);
        FA_DATA* fa = slotOf(fa1data, MV_ONIBIDAMA);
        ASSERT_NE(fa, nullptr);
        int field = 0;
        for (int i = 0; i < 120 && fa->status; ++i) {
            // The guard is requested before each step, so it is up whichever frame the ball
            // arrives on.
            if (c.guarding) pl2data.request = ACT_GUARD;
            step();
            // The sparks' field is bits 12 to 15 of priv[2]: a word of 0x2000 gives (0x2000 >> 12)
            // & 0xf = 2. It is kept the first time it is nonzero after the ball has left flight
            // (priv[0] 2 or more), so later changes to the word do not count.
            if (fa->priv[0] >= 2 && field == 0) field = (fa->priv[2] >> 12) & 0xf;
        }
        EXPECT_EQ(field, c.sparks) << (c.guarding ? "guard" : "hit");
        EXPECT_EQ(fa->threat, 0);
        if (!c.guarding) {
            EXPECT_LT(pl2data.vital, vital);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(GhostFire, HitWhileChargingTheBallFadesUnthrown) {
    start();
    apart(2400);
    press(pl1data, ACT_SHOOT_S0);
    FA_DATA* fa = slotOf(fa1data, MV_ONIBIDAMA);
    ASSERT_NE(fa, nullptr);
    steps(8);
    ASSERT_EQ(fa->priv[0], 0) << "still charging";
    // No blow is struck: the flag is raised by hand for a single step, which is enough for the
    // ball to notice. priv[0] goes from 0 to 3 without passing the released state 1, and so threat
    // is still 0 at the end.
    pl1data.status |= PL_ST_BEING_HIT;
    step();
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fa->priv[0], 3) << "straight to fading";
    until([&] { return fa->status == 0; }, 100);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(fa->threat, 0) << "it never flew";
}

// ---- the talisman ring and its manager -----------------------------------------------

class Talismans : public TamuronFight {
protected:
    // Casts a ring and runs until it has settled (cue 3); the slot.
    FA_DATA* settleRing() {
        // The wait gives up after 150 frames and returns the slot all the same, so a caller must
        // check that cue is 3 before treating the ring as settled.
        press(pl1data, TAMURON_RENENFU);
        FA_DATA* fa = slotOf(fa1data, MV_RENENFU);
        if (!fa) return nullptr;
        until([&] { return fa->cue >= 3; }, 150);
        return fa;
    }
};

TEST_F(Talismans, TheManagerBuildsTheTalismanTextureOnceAndLivesThroughTheMatch) {
    start();
    EXPECT_EQ(TSCountActiveProcess(PROC_RENENFU_MANAGE), 1);
    EXPECT_NE(fudaTex[2], fudaTex[0]) << "the talisman frame's coordinates";
    const int32_t id = renenfuWork[0].fudaSceneID;
    // The id is the texture of the sheet's frame 0 joined by OR with effectSceneID[0]. Comparing
    // it again after the round change shows that the manager neither rebuilt the texture nor lost
    // its work.
    EXPECT_EQ(id, int32_t(effTextureFrame(&tamuronEffectInfo[4], 0)->texture) | effectSceneID[0]);
    // A round ends and the next begins: the manager and its texture stay.
    playFlag = 2;
    steps(20);
    playFlag = 3;
    steps(5);
    playFlag = 1;
    steps(5);
    EXPECT_EQ(TSCountActiveProcess(PROC_RENENFU_MANAGE), 1);
    EXPECT_EQ(renenfuWork[0].fudaSceneID, id);
}

TEST_F(Talismans, ASettledSealOutlastsTheRoundBreakAndTurnsIntoTheCircle) {
    start();
    apart(3000, 1500);  // the opponent away from the ring's path
    FA_DATA* ring = settleRing();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->cue, 3);
    step();
    // The two counters differ: renenfuNum takes in a ring already while it flies, renenfuNum2 only
    // once it has settled. With one settled ring both are 1.
    EXPECT_EQ(renenfuWork[0].renenfuNum, 1);
    EXPECT_EQ(renenfuWork[0].renenfuNum2, 1);
    EXPECT_EQ(ring->attackMask, 0xa222au) << "settled: it strikes bodies";
    // Frames outside the fight do not use up its 600.
    playFlag = 2;
    // 700 is more than the seal's whole life of 600 frames, so if these frames counted, the ring
    // would be gone by the check below.
    steps(700);
    playFlag = 1;
    step();
    ASSERT_EQ(ring->cue, 3) << "still standing";
    // The call of his SPECIAL2 hands it over to the protective circle.
    pl1data.gauge = 1000;
    // The handover takes a few frames after the action begins, hence the wait for cue 6. By then
    // the circle has a slot of its own, the ring is out of both counters, and gohoujinFlag, which
    // carries the call, is back at 0.
    press(pl1data, TAMURON_GOHOUJIN);
    ASSERT_EQ(pl1data.action, TAMURON_GOHOUJIN);
    until([&] { return ring->cue == 6; }, 40);
    EXPECT_EQ(ring->cue, 6);
    FA_DATA* circle = slotOf(fa1data, MV_GOHOUJIN);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->power, 260) << "the ring's power for the circle";
    EXPECT_EQ(renenfuWork[0].renenfuNum, 0);
    EXPECT_EQ(renenfuWork[0].renenfuNum2, 0);
    EXPECT_EQ(renenfuWork[0].gohoujinFlag, 0);
}

TEST_F(Talismans, TheCallNeedsASettledSealAndTakesTheOneNearestTheOpponent) {
    start();
    apart(2000);
    // originAction is what a refused request falls back to, so it is set to a known move first.
    // The refusal must also cost nothing: the gauge still reads 1000.
    pl1data.originAction = ACT_ATTACK_W;
    pl1data.request = TAMURON_GOHOUJIN;
    step();
    EXPECT_NE(pl1data.action, TAMURON_GOHOUJIN) << "no seal: the originating action instead";
    EXPECT_EQ(pl1data.gauge, 1000);
    pl1data.request = ACT_NEUTRAL;
    steps(40);

    // Two settled seals (their programs not running): the nearer is taken.
    FA_DATA* far = &fa1data[10];
    FA_DATA* near = &fa1data[11];
    // These slots are filled in by hand and have no process, so a change of their cue can only
    // come from outside the rings. The far seal sits in the lower slot, 10, on purpose of the
    // check: a search that took the first seal it met would pick that one and fail.
    for (FA_DATA* s : {far, near}) {
        s->status = FA_ST_USED;
        s->move = MV_RENENFU;
        s->cue = 3;
        s->atkKind = DAM_BLOW4;
        s->priv[2] = 260;
    }
    far->posX = pl2data.posX + 900.0f;
    near->posX = pl2data.posX + 300.0f;
    far->posY = near->posY = pl2data.posY;
    renenfuWork[0].renenfuNum = renenfuWork[0].renenfuNum2 = 2;
    // Raising the flag stands in for the call by his action, and one step must answer it. Both
    // counters were set to 2 to agree with the two made-up seals, so taking one leaves renenfuNum2
    // at 1.
    renenfuWork[0].gohoujinFlag = 1;
    step();
    EXPECT_EQ(near->cue, 6);
    EXPECT_EQ(far->cue, 3);
    FA_DATA* circle = slotOf(fa1data, MV_GOHOUJIN);
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->posX, near->posX);
    EXPECT_EQ(renenfuWork[0].renenfuNum2, 1);
    // No program will free these two slots, so the test does it.
    near->status = far->status = 0;
}

TEST_F(Talismans, TheFlyingRingPassesTheBodyAndBurnsWhenAFireShotReachesIt) {
    start(FT_RAVO, true);
    apart(1600);
    const int16_t vital = pl2data.vital;
    press(pl1data, TAMURON_RENENFU);
    FA_DATA* ring = slotOf(fa1data, MV_RENENFU);
    ASSERT_NE(ring, nullptr);
    until([&] { return ring->cue >= 1; }, 40);
    steps(60);
    EXPECT_EQ(pl2data.vital, vital) << "the flying ring has no body in its mask";
    EXPECT_EQ(renenfuWork[0].renenfuNum, 1);
    steps(120);  // now settled where Ravo stood
    // The first ring is removed by hand, slot and process both, so that slotOf finds the second
    // ring and not this one. The counters are then cleared as well, or the zeros expected at the
    // end could not be told from leftovers of this ring.
    ring->status = 0;
    TSDealJob(PROC_P1_SHOT, TS_JOB_KILL);
    steps(2);

    // A second ring meets Ravo's fire shot in flight.
    renenfuWork[0].renenfuNum = renenfuWork[0].renenfuNum2 = 0;
    apart(2400);
    press(pl1data, TAMURON_RENENFU);
    ring = slotOf(fa1data, MV_RENENFU);
    ASSERT_NE(ring, nullptr);
    until([&] { return ring->cue >= 1; }, 40);
    press(pl2data, ACT_SHOOT_S0);
    until([&] { return ring->status == 0; }, 200);
    EXPECT_EQ(ring->status, 0u) << "burnt out and freed";
    EXPECT_EQ(renenfuWork[0].renenfuNum, 0);
    EXPECT_EQ(renenfuWork[0].renenfuNum2, 0) << "it never settled";
}

// ---- the protective circle ------------------------------------------------------------

TEST_F(TamuronFight, TheCircleStrikesOnceEvenOnAGuardAndTurnsBackAtFifteen) {
    // The circle is started directly in its slot, without a seal or a call, so only its own
    // program is under test. Frames are counted from the first one with threat 1, because the
    // program needs a step or more before it begins to strike.
    start(FT_SOLEN);
    apart(900);
    FA_DATA* c = startFA(fa1data, MV_GOHOUJIN, DAM_BLOW4, 260, 0x10, 0xa222a);
    ASSERT_NE(c, nullptr);
    c->posX = pl1data.posX;
    c->posY = pl1data.posY;
    int first = -1, struckAt = -1, turnedAt = -1, frames = 0;
    while (c->status && frames < 60) {
        pl2data.request = ACT_GUARD;
        step();
        ++frames;
        if (first < 0 && c->threat == 1) first = frames;
        if (first < 0) continue;
        EXPECT_FLOAT_EQ(c->radius, 120.0f) << "the reach the CPU reads stays 120";
        // priv[0] falling to 0 while threat is still 1 marks the contact being used up. It must
        // come after the first striking frame and before the turn, so the guard stops the striking
        // but does not shorten the circle's life.
        if (struckAt < 0 && c->priv[0] == 0 && c->threat == 1) struckAt = frames;
        if (turnedAt < 0 && c->threat == 0) turnedAt = frames;
    }
    ASSERT_GT(first, 0);
    EXPECT_GT(struckAt, first) << "the guarded contact ends its striking";
    EXPECT_LT(struckAt, turnedAt);
    // If the first striking frame is 1, threat is 1 on frames 1 to 15 and 0 on 16, and the slot is
    // freed on 31: fifteen frames out, fifteen back. The loop's limit of 60 leaves room for that.
    EXPECT_EQ(turnedAt - first, 15) << "threat 0 from the fifteenth counted frame";
    EXPECT_EQ(c->status, 0u);
    EXPECT_EQ(frames - first, 30) << "thirty counted frames";
}

// ---- the throw effect -----------------------------------------------------------------

class ThrowEffect : public TamuronFight {
protected:
    // Does by hand what the throw would do: takes a free slot, marks it used, and starts the
    // program on it with the slot as its argument. The slot has to be filled in before the process
    // is created. The effect then waits at cue 0 until the test moves it on: 1 puts the talismans
    // on, 2 bursts them.
    FA_DATA* launch() {
        FA_DATA* fa = searchFA(fa1data);
        if (!fa) return nullptr;
        fa->status = FA_ST_USED;
        fa->cue = 0;
        fa->move = MV_FUUMETSU;
        fa->ownerTag = PROC_P1_SHOT;
        if (!TSCreateProcess(PROC_P1_SHOT, 4096, 0, fa)) return nullptr;
        return fa;
    }
};

TEST_F(ThrowEffect, ABurstBeforeTheSigilShowedStillEndsTheEffect) {
    start(FT_RAVO, true);
    apart(300);
    FA_DATA* fa = launch();
    ASSERT_NE(fa, nullptr);
    steps(5);
    fa->cue = 1;
    steps(10);  // the sigil would come at 60
    fa->cue = 2;
    // n is the number of frames from the burst cue to the freed slot. More than 30 shows the
    // animation was played out, and a stop at the limit of 200 would leave status nonzero and fail
    // the check before it.
    const int n = until([&] { return fa->status == 0; }, 200);
    EXPECT_EQ(fa->status, 0u) << "the burst played and the program ended";
    EXPECT_GT(n, 30) << "not before the burst's animation";
}

TEST_F(ThrowEffect, TheWholeEffectEndsWithTheBurstAndAHitRemovesIt) {
    start(FT_RAVO, true);
    apart(300);
    FA_DATA* fa = launch();
    ASSERT_NE(fa, nullptr);
    fa->cue = 1;
    // 100 frames take the effect well past the sigil at 60. It must still be there, since cue 1
    // does not end it: only the burst cue or a hit on the thrower does.
    steps(100);
    ASSERT_NE(fa->status, 0u) << "a shrinking sigil after 60 frames";
    fa->cue = 2;
    until([&] { return fa->status == 0; }, 200);
    EXPECT_EQ(fa->status, 0u);

    fa = launch();
    ASSERT_NE(fa, nullptr);
    fa->cue = 1;
    steps(70);
    // 70 frames into cue 1 the sigil is already showing, so this covers a hit after it, with no
    // burst cue given. The flag is raised by hand and two steps must free the slot.
    pl1data.status |= PL_ST_BEING_HIT;
    steps(2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fa->status, 0u) << "the thrower's hit ends it at once";
}

}  // namespace

// ---- the rosary -----------------------------------------------------------------------

namespace {

class Rosary : public TamuronFight {
protected:
    static FA_DATA* rosary() { return kouraijyuWork[0].jyuzuFA; }
};

TEST_F(Rosary, ItKeepsItsSlotThroughTheRoundsAndAFreshOneComesWithTheNextMatch) {
    start();
    FA_DATA* slot = rosary();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->move, MV_KOURAIJYU);
    // The slot pointer alone would not prove that the rosary stayed, because a freed slot can be
    // handed out again at the same address. An unchanged serial rules that out.
    const uint32_t serial = slot->serial;
    // Round over, the next round set up and fought: the same slot, still at rest.
    for (int8_t phase : {int8_t(2), int8_t(3), int8_t(-1), int8_t(1)}) {
        playFlag = phase;
        koFlag = awayFlag = 0;
        steps(30);
    }
    ASSERT_EQ(rosary(), slot);
    EXPECT_EQ(slot->serial, serial);
    EXPECT_EQ(slot->priv[0], 0);
    // The match ends: its processes go; the next match's set-up clears the
    // reference and his main loop takes a new slot.
    const FA_REF old = slot;
    // The order matters: the old processes go first, then the textures, then the reference is
    // cleared, and only then are the new fighters created. His main loop takes a new rosary
    // because it finds the reference empty.
    killGameProcesses();
    TSSortProcess();
    EXPECT_EQ(TSCountActiveProcess(PROC_P1_SHOT), 0);
    demo2Game();  // as the next match's set-up: the last match's textures go
    kouraijyuWork[0].jyuzuFA = nullptr;
    ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
    ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
    TSSortProcess();
    steps(3);
    EXPECT_EQ(old.get(), nullptr) << "the old match's rosary is released";
    ASSERT_NE(rosary(), nullptr);
    int rosaries = 0;
    // Each match adds 1, so a rosary left over from the old match beside the new one would give 2.
    for (const FA_DATA& fa : fa1data) rosaries += fa.status && fa.move == MV_KOURAIJYU;
    EXPECT_EQ(rosaries, 1);
}

TEST_F(Rosary, AStruckFighterIsLockedOnAndStruckOnceAGuardScattersItBackToTheHand) {
    for (const bool guarding : {false, true}) {
        start(FT_SOLEN);
        apart(900);
        FA_DATA* r = rosary();
        ASSERT_NE(r, nullptr);
        const int16_t vital = pl2data.vital;
        pl1data.gauge = 1000;
        press(pl1data, TAMURON_KOURAIJYU);
        ASSERT_EQ(pl1data.action, TAMURON_KOURAIJYU);
        std::vector<int32_t> phases{JYUZU_REST};
        int strikes = 0;
        int16_t before = pl2data.vital;
        for (int i = 0; i < 400; ++i) {
            if (guarding) pl2data.request = ACT_GUARD;
            step();
            // Only changes are recorded, read after the step, so a phase held for many frames
            // appears once and the whole run can be compared as a list.
            if (phases.back() != r->priv[0]) phases.push_back(r->priv[0]);
            // A strike is a frame on which vital fell while the rosary was locked on. Damage from
            // the throw's first contact or from the scatter falls in other phases and is not
            // counted.
            if (pl2data.vital < before && r->priv[0] == JYUZU_LOCKED) ++strikes;
            before = pl2data.vital;
            // The rosary may still be at rest when the loop begins, so rest ends it only after
            // more than three phases have been recorded, that is, once it has really been out.
            if (r->priv[0] == JYUZU_REST && phases.size() > 3) break;
        }
        if (guarding) {
            EXPECT_EQ(phases, (std::vector<int32_t>{JYUZU_REST, JYUZU_GATHERED, JYUZU_THROWN, JYUZU_SCATTER, JYUZU_BACK,
                                                 JYUZU_REST}))
                << "scattered, never locked on";
        } else {
            EXPECT_EQ(phases, (std::vector<int32_t>{JYUZU_REST, JYUZU_GATHERED, JYUZU_THROWN, JYUZU_LOCKED, JYUZU_SCATTER,
                                                 JYUZU_BACK, JYUZU_REST}));
            EXPECT_EQ(strikes, 1) << "one real strike in the lock-on";
            EXPECT_LT(pl2data.vital, vital);
        }
        EXPECT_EQ(r->cue, JYUZU_CUE_REST) << "at rest again";
        TearDown();
        SetUp();
    }
}

// ---- the binding spell ----------------------------------------------------------------

TEST_F(TamuronFight, TheLettersTurnThroughSlowMotionAndGoOnceTheVictimIsFree) {
    start();
    // timeSlow goes up by one after each step, so it stays nonzero and switches between odd and
    // even for the 40 frames. Starting at 1 and then at 2 gives the letters' first frame both
    // parities.
    for (const uint8_t firstSlow : {uint8_t(1), uint8_t(2)}) {  // the task's first frame odd, then even
        pl2data.damKind = DAM_BIND;
        timeSlow = firstSlow;
        ASSERT_NE(TSCreateProcess(PROC_BONJI, 4096, 0, &pl2data), nullptr);
        for (int i = 0; i < 40; ++i) {
            step();
            ++timeSlow;
            pl2data.damKind = DAM_BIND;
        }
        EXPECT_EQ(TSCountActiveProcess(PROC_BONJI), 1) << "first frame " << int(firstSlow);
        int letters = 0;
        // The letters are recognised among the effects in use by their coordinate table, and one
        // with alpha 0 does not count as showing.
        for (const EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.coord == tamuronEffectInfo[12].coord && e.alpha > 0) ++letters;
        EXPECT_EQ(letters, 8) << "showing";
        // Clearing damKind is what frees the victim. Time is set back to normal with it, so the
        // fade is measured at full speed.
        pl2data.damKind = 0;
        timeSlow = 0;
        const int n = until([] { return TSCountActiveProcess(PROC_BONJI) == 0; }, 200);
        EXPECT_LT(n, 200) << "faded out";
        timeSlow = 0;
        steps(3);
    }
}

TEST_F(TamuronFight, TheSpellBindsTheContestSealsAndTheBlastStrikes) {
    FA_DATA* spell = bindSolen();
    ASSERT_NE(spell, nullptr);
    ASSERT_EQ(pl1data.action, TAMURON_JUBAKU_CONTEST);
    EXPECT_TRUE(pl2data.damKind == DAM_BIND || pl2data.damKind == DAM_BIND_BACK);
    EXPECT_EQ(TSCountActiveProcess(PROC_BONJI), 1);
    const int16_t vital = pl2data.vital;
    // He chants the first table in every window (the contest's frame f is run
    // by the step after it was set).
    for (int f = 0; f < 230 && spell->status; ++f) {
        // A window lasts 24 frames and the pad is held for its first 12. Frame 50 is in window 2
        // (50 % 24 = 2) and holds jyubakuCmd1[2]; frame 62 is in the same window (14) and
        // releases. From frame 216, after nine windows, w would be 9, but the f < 216 test comes
        // first and the table is not read.
        const int w = f / 24;
        pl1data.padLevel = f < 216 && f % 24 < 12 ? jyubakuCmd1[w] : 0;
        step();
    }
    pl1data.padLevel = 0;
    EXPECT_EQ(spell->priv[1], JYUBAKU_SEALED);
    steps(5);
    EXPECT_LT(pl2data.vital, vital) << "the sealing blast";
    until([&] { return spell->status == 0; }, 200);
    EXPECT_EQ(spell->status, 0u);
}

// ---- the ring attack ---------------------------------------------------------------------

TEST_F(TamuronFight, TheRingsCatchAFighterForAtMostTenHitsAndCollapseOnAGuard) {
    for (const bool guarding : {false, true}) {
        start(FT_SOLEN);
        apart(500);
        pl1data.gauge = 1000;
        press(pl1data, TAMURON_KONGOURIN);
        FA_DATA* k = slotOf(fa1data, MV_KONGOURIN);
        ASSERT_NE(k, nullptr);
        until([&] { return k->cue == KONGOU_CUE_RELEASE; }, 30);
        std::vector<float> reach;
        std::vector<int32_t> states{KONGOU_GATHER};
        int hits = 0;
        // The radius is collected only in the spread, and the states are recorded on change:
        // gather, spread, then whichever comes next at index 2. The guard is asked for again
        // before each step.
        for (int i = 0; i < 300 && k->status; ++i) {
            if (guarding) pl2data.request = ACT_GUARD;
            step();
            if (k->priv[0] == KONGOU_SPREAD) reach.push_back(k->radius);
            if (states.back() != k->priv[0]) states.push_back(k->priv[0]);
            if (pl2data.status & PL_ST_HIT) ++hits;
        }
        ASSERT_GE(reach.size(), 13u);
        // The first eleven frames of the spread have no reach, and by the thirteenth (index 12) it
        // is 380.
        for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(reach[size_t(i)], 0.0f) << i;
        EXPECT_FLOAT_EQ(reach[12], 380.0f);
        if (guarding) {
            EXPECT_EQ(states[2], KONGOU_COLLAPSE) << "the guard: the collapse, no spin";
        } else {
            EXPECT_EQ(states[2], KONGOU_SPIN) << "caught in the spin";
            EXPECT_EQ(states[3], KONGOU_FLARE) << "ending in the flare";
            // Frames with the hit flag are counted: 1 for the contact plus 10 for the spin makes
            // 11.
            EXPECT_LE(hits, 11) << "the contact and at most ten hits of the spin";
        }
        EXPECT_EQ(k->status, 0u);
        EXPECT_NE(pl1data.action, TAMURON_KONGOURIN) << "the cast ended with the rings' report";
        TearDown();
        SetUp();
    }
}

// ---- the talisman volley ------------------------------------------------------------------

TEST_F(TamuronFight, TheVolleysTalismansLeaveInOrderEachAimedAtTheOpponent) {
    start();
    apart(1600);
    pl1data.gauge = 1000;
    press(pl1data, TAMURON_FUGOJUTSU);
    until([] { return slotOf(fa1data, MV_FUDA) != nullptr; }, 40);
    std::vector<FA_DATA*> talismans;
    for (FA_DATA& fa : fa1data)
        if (fa.status && fa.move == MV_FUDA) talismans.push_back(&fa);
    ASSERT_EQ(talismans.size(), 10u);
    const int parts[10] = {1, 0, 8, 7, 11, 10, 14, 13, 17, 16};
    // The list is in slot order, and priv[3] is each talisman's delay: 30, 35, 40 and so on up to
    // 75 for the last, which is where the gaps of 5 frames come from.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(talismans[size_t(i)]->priv[2], parts[i]) << i;
        EXPECT_EQ(talismans[size_t(i)]->priv[3], 30 + 5 * i) << i;
    }
    // They leave one by one, 5 frames apart, at 60 toward where the opponent is.
    std::vector<int> leftAt(10, -1);
    for (int f = 0; f < 120; ++f) {
        step();
        for (int i = 0; i < 10; ++i) {
            FA_DATA* t = talismans[size_t(i)];
            // threat turning 1 marks the departure, and leftAt keeps only its first frame. The aim
            // is checked on that same frame, against where the opponent stands then; 12 steps out
            // of 4096 is a tolerance of about one degree.
            if (leftAt[size_t(i)] < 0 && t->status && t->threat == 1) {
                leftAt[size_t(i)] = f;
                EXPECT_NEAR(std::hypot(t->velX, t->velY), 60.0f, 0.01f);
                const int want = vecAcchi2Kocchi(t->posX, t->posY, pl2data.posX, pl2data.posY) & 0xfff;
                EXPECT_NEAR(int(t->rotY), want, 12) << i;
            }
        }
    }
    for (int i = 1; i < 10; ++i) EXPECT_EQ(leftAt[size_t(i)] - leftAt[size_t(i - 1)], 5) << i;
}

}  // namespace

namespace {

TEST_F(TamuronFight, ACastWaitingForItsRingsEndsWhenTheirSlotIsGone) {
    start();
    apart(2400, 1500);
    pl1data.gauge = 1000;
    press(pl1data, TAMURON_KONGOURIN);
    FA_DATA* k = slotOf(fa1data, MV_KONGOURIN);
    ASSERT_NE(k, nullptr);
    until([&] { return k->cue == KONGOU_CUE_RELEASE; }, 30);
    steps(2);
    ASSERT_EQ(pl1data.action, TAMURON_KONGOURIN) << "waiting for the rings' report";
    // Only the serial changes: the rings' program still runs on the slot. The cast must notice
    // that the slot no longer is the one it started, and end without going on to its closing
    // action. The last wait lets the rings finish.
    ++k->serial;  // the slot handed out again, as a freed slot may be
    steps(2);
    EXPECT_NE(pl1data.action, TAMURON_KONGOURIN) << "no report can come: the cast ends";
    EXPECT_NE(pl1data.request, TAMURON_KONGOURIN_END) << "and does not run the ending";
    until([&] { return k->status == 0; }, 200);
}

}  // namespace

namespace {

TEST_F(TamuronFight, AVictimWhoChantsAlongBreaksFreeAndTheBacklashStrikesTamuron) {
    FA_DATA* spell = bindSolen();
    ASSERT_NE(spell, nullptr);
    ASSERT_EQ(pl1data.action, TAMURON_JUBAKU_CONTEST);
    const int16_t mine = pl1data.vital, theirs = pl2data.vital;
    uint16_t backlashClass = 0;
    for (int f = 0; f < 240 && spell->status; ++f) {
        const int w = f / 24;
        const bool open = f < 216 && f % 24 < 12;
        pl1data.padLevel = open ? jyubakuCmd1[w] : 0;
        // The victim copies the same table but misses window 0, so he matches eight of the nine
        // windows and still breaks free.
        pl2data.padLevel = open && w > 0 ? jyubakuCmd1[w] : 0;
        step();
        // The backlash uses a second slot with the same move number, so it is told from the spell
        // by its address. Its class is noted during the loop because the slot may be freed before
        // the checks.
        for (const FA_DATA& s : fa1data)
            if (s.status && s.move == MV_JUBAKUSATSU && &s != spell) backlashClass = s.cls;
    }
    pl1data.padLevel = pl2data.padLevel = 0;
    EXPECT_EQ(spell->priv[1], JYUBAKU_ESCAPED);
    EXPECT_EQ(backlashClass, FA_CLS_SPECIAL) << "the backlash's slot is a special, not a fighter's side";
    steps(5);
    EXPECT_LT(pl2data.vital, theirs) << "the escape's blast";
    EXPECT_LT(pl1data.vital, mine) << "the backlash";
    until([&] { return spell->status == 0; }, 200);
    EXPECT_EQ(spell->status, 0u);
    for (const FA_DATA& s : fa1data) EXPECT_FALSE(s.status && s.move == MV_JUBAKUSATSU) << "the backlash slot is freed";
}

TEST_F(TamuronFight, ABurningRingWhoseFiresVanishUnseenStillEnds) {
    start(FT_RAVO, true);
    apart(2400);
    press(pl1data, TAMURON_RENENFU);
    FA_DATA* ring = slotOf(fa1data, MV_RENENFU);
    ASSERT_NE(ring, nullptr);
    until([&] { return ring->cue >= 1; }, 40);
    press(pl2data, ACT_SHOOT_S0);
    // Threat 0 with the ring already out of the count, while cue is no higher than 2, means that
    // it burns in flight and has not settled.
    ASSERT_LT(until([&] { return ring->threat == 0 && ring->cue <= 2 && renenfuWork[0].renenfuNum == 0; }, 150), 150)
        << "set alight";
    steps(2);
    // Every effect goes while time stands (a new round's lists, say): its fires
    // are gone before the ring could see them burn out.
    timeStop = 1;
    // The lists are emptied while timeStop is set, and two steps pass before time runs again. The
    // ring has to find out for itself that its fires are gone, within 30 frames.
    initDrawList();
    steps(2);
    timeStop = 0;
    EXPECT_LT(until([&] { return ring->status == 0; }, 30), 30) << "the ring ends instead of waiting for ever";
}

}  // namespace

namespace {

TEST_F(TamuronFight, HisThrowSticksTheTalismansOnAndBurstsThemWithTheBlow) {
    start(FT_RAVO, true);
    apart(300);
    const int16_t vital = pl2data.vital;
    pl1data.request = ACT_CATCH;
    step();
    pl1data.request = ACT_NEUTRAL;
    ASSERT_LT(until([] { return pl1data.action == ACT_THROW0; }, 40), 40) << "caught";
    FA_DATA* fx = slotOf(fa1data, MV_FUUMETSU);
    ASSERT_NE(fx, nullptr) << "the throw starts its effect";
    std::vector<std::pair<int, uint16_t>> cues;  // (frame of the throw, cue)
    uint16_t cue = fx->cue;
    int f = 0;
    for (; f < 200 && fx->status; ++f) {
        step();
        // The assignment inside the call both records the new cue and makes it the one to compare
        // with, so each change is noted once. Frame 0 is the first step after the throw began.
        if (fx->cue != cue) cues.emplace_back(f, cue = fx->cue);
    }
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].second, 1);
    EXPECT_NEAR(cues[0].first, 23, 2) << "talismans from the 0x40 key";
    EXPECT_EQ(cues[1].second, 2);
    EXPECT_NEAR(cues[1].first, 117, 2) << "the burst with the blow";
    EXPECT_EQ(fx->status, 0u) << "the effect ends after its burst";
    EXPECT_LT(pl2data.vital, vital) << "the blow";
}

}  // namespace

}  // namespace tamuron_test
