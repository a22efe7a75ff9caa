// Tamuron's moves: the ghost-fire ball, the talisman ring and its manager, the
// protective circle and his throw effect, played by his own actions against
// another fighter.
#include <cmath>

#include "effect/Effect.h"
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "game/mother.h"
#include "game/state/world.h"
#include "moves/moves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "tamuron_fixture.h"

namespace {

using tamtest::TamuronFight;

// ---- the ghost-fire ball ----------------------------------------------------------

class GhostFire : public TamuronFight {
protected:
    // Casts the ball with free turning off, so that he keeps `facing`; returns
    // the slot once it is released.
    FA_DATA* castFacing(uint16_t facing) {
        autoRotateFlag = 0;
        pl1data.rotY = facing;
        // (In AUTO control an idle fighter charges, and the charge takes a new
        // request only on some frames: the request stands until it is taken.)
        FA_DATA* fa = nullptr;
        for (int i = 0; i < 20 && !fa; ++i) {
            pl1data.request = ACT_SHOOT_S0;
            step();
            fa = slotOf(fa1data, MV_ONIBIDAMA);
        }
        pl1data.request = ACT_NEUTRAL;
        if (!fa) return nullptr;
        until([&] { return fa->priv[0] != 0; }, 80);
        return fa;
    }
};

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
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        start(FT_SOLEN);
        apart(1400);
        const int16_t vital = pl2data.vital;
        press(pl1data, ACT_SHOOT_S0);
        FA_DATA* fa = slotOf(fa1data, MV_ONIBIDAMA);
        ASSERT_NE(fa, nullptr);
        int field = 0;
        for (int i = 0; i < 120 && fa->status; ++i) {
            if (c.guarding) pl2data.request = ACT_GUARD;
            step();
            if (fa->priv[0] >= 2 && field == 0) field = (fa->priv[2] >> 12) & 0xf;
        }
        EXPECT_EQ(field, c.sparks) << (c.guarding ? "guard" : "hit");
        EXPECT_EQ(fa->threat, 0);
        if (!c.guarding) EXPECT_LT(pl2data.vital, vital);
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
        press(pl1data, ACT_SPECIAL1);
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
    EXPECT_EQ(renenfuWork[0].renenfuNum, 1);
    EXPECT_EQ(renenfuWork[0].renenfuNum2, 1);
    EXPECT_EQ(ring->attackMask, 0xa222au) << "settled: it strikes bodies";
    // Frames outside the fight do not use up its 600.
    playFlag = 2;
    steps(700);
    playFlag = 1;
    step();
    ASSERT_EQ(ring->cue, 3) << "still standing";
    // The call of his SPECIAL2 hands it over to the protective circle.
    pl1data.gauge = 1000;
    press(pl1data, ACT_SPECIAL1 + 1);
    ASSERT_EQ(pl1data.action, ACT_SPECIAL1 + 1);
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
    pl1data.originAction = ACT_ATTACK_W;
    pl1data.request = ACT_SPECIAL1 + 1;
    step();
    EXPECT_NE(pl1data.action, ACT_SPECIAL1 + 1) << "no seal: the originating action instead";
    EXPECT_EQ(pl1data.gauge, 1000);
    pl1data.request = ACT_NEUTRAL;
    steps(40);

    // Two settled seals (their programs not running): the nearer is taken.
    FA_DATA* far = &fa1data[10];
    FA_DATA* near = &fa1data[11];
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
    renenfuWork[0].gohoujinFlag = 1;
    step();
    EXPECT_EQ(near->cue, 6);
    EXPECT_EQ(far->cue, 3);
    FA_DATA* circle = slotOf(fa1data, MV_GOHOUJIN);
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->posX, near->posX);
    EXPECT_EQ(renenfuWork[0].renenfuNum2, 1);
    near->status = far->status = 0;
}

TEST_F(Talismans, TheFlyingRingPassesTheBodyAndBurnsWhenAFireShotReachesIt) {
    start(FT_RAVO, true);
    apart(1600);
    const int16_t vital = pl2data.vital;
    press(pl1data, ACT_SPECIAL1);
    FA_DATA* ring = slotOf(fa1data, MV_RENENFU);
    ASSERT_NE(ring, nullptr);
    until([&] { return ring->cue >= 1; }, 40);
    steps(60);
    EXPECT_EQ(pl2data.vital, vital) << "the flying ring has no body in its mask";
    EXPECT_EQ(renenfuWork[0].renenfuNum, 1);
    steps(120);  // now settled where Ravo stood
    ring->status = 0;
    TSDealJob(PROC_P1_SHOT, TS_JOB_KILL);
    steps(2);

    // A second ring meets Ravo's fire shot in flight.
    renenfuWork[0].renenfuNum = renenfuWork[0].renenfuNum2 = 0;
    apart(2400);
    press(pl1data, ACT_SPECIAL1);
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
        if (struckAt < 0 && c->priv[0] == 0 && c->threat == 1) struckAt = frames;
        if (turnedAt < 0 && c->threat == 0) turnedAt = frames;
    }
    ASSERT_GT(first, 0);
    EXPECT_GT(struckAt, first) << "the guarded contact ends its striking";
    EXPECT_LT(struckAt, turnedAt);
    EXPECT_EQ(turnedAt - first, 15) << "threat 0 from the fifteenth counted frame";
    EXPECT_EQ(c->status, 0u);
    EXPECT_EQ(frames - first, 30) << "thirty counted frames";
}

// ---- the throw effect -----------------------------------------------------------------

class ThrowEffect : public TamuronFight {
protected:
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
    steps(100);
    ASSERT_NE(fa->status, 0u) << "a shrinking sigil after 60 frames";
    fa->cue = 2;
    until([&] { return fa->status == 0; }, 200);
    EXPECT_EQ(fa->status, 0u);

    fa = launch();
    ASSERT_NE(fa, nullptr);
    fa->cue = 1;
    steps(70);
    pl1data.status |= PL_ST_BEING_HIT;
    steps(2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fa->status, 0u) << "the thrower's hit ends it at once";
}

}  // namespace
