// The basic shots of Vorlash, Ondrei, Brond and Ylvane on the move bench, cued
// by hand as their launchers cue them: the gravity bullet flying, hanging,
// pulled and pointing its victims at the nearest other ball; the shining arrow
// sticking, bursting and flashing on a guard; the tow missile with and without
// its homing and its explosion staying put when its slot is handed out again;
// the blaze shot's fan and its deaf flight.
#include <cmath>

#include "effect/Efffunc.h"
#include "effect/Fblast.h"
#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/ondrei/ondreiMoves.h"
#include "moves/vorlash/vorlashMoves.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"

namespace basic_shots_test {

namespace {

using mbench::MoveBench;

float speedOf(const FA_DATA* fa) { return std::sqrt(fa->velX * fa->velX + fa->velY * fa->velY); }

class BasicShots : public MoveBench {
protected:
    // The shot of `row` launched by player 1 (fighter f) standing in action 40,
    // released by cue 1 after `hand` frames.
    FA_DATA* released(int f, int row, int power = 180, int hand = 5, float d = 2400.0f) {
        start(f, FT_RAVO, d);
        FA_DATA* fa = launch(0, ACT_SHOOT_S0, row, DAM_BLOW4, power);
        if (!fa) return nullptr;
        frames(hand);
        fa->cue = 1;
        return fa;
    }
    static bool visible(const EFFECT_INFO& row) {
        for (EFF_WORK* e : sprites(row))
            if (!(e->flags & EFF_HIDDEN)) return true;
        return false;
    }
};

// ---- the gravity bullet ------------------------------------------------------------------

TEST_F(BasicShots, AThrownBallFliesSixtyFramesAndShrinksAwayInThirteen) {
    autoRotateFlag = 0;
    FA_DATA* fa = released(FT_VORLASH, MV_GRAVITY_BULLET, 180, 6);
    ASSERT_NE(fa, nullptr);
    EXPECT_TRUE(visible(vorlashEffectInfo[3])) << "shown in the hand once older than 3";
    pl1data.rotY = 1024;  // along +y, clear of Ravo
    cues.clear();
    frame();
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
    EXPECT_NEAR(speedOf(fa), 50.0f, 0.01f);
    EXPECT_EQ(cueCount(FT_VORLASH, 45), 1);
    EXPECT_EQ(fa->targetType, 0x10u);
    EXPECT_EQ(fa->power, 180);
    const int flight = until([&] { return fa->cue == 3; }, 100);
    EXPECT_NEAR(flight, 60, 1);
    EXPECT_EQ(fa->priv[1], 1);
    const int shrink = until([&] { return fa->status == 0; }, 40);
    EXPECT_NEAR(shrink, 14, 1) << "13 frames of shrinking and the last yield";
    EXPECT_TRUE(sprites(vorlashEffectInfo[3]).empty());
}

TEST_F(BasicShots, AHangingBallIsWeakerAndTheOpponentsNormalShotClashesWithIt) {
    FA_DATA* fa = released(FT_VORLASH, MV_GRAVITY_BULLET);
    ASSERT_NE(fa, nullptr);
    frames(3);
    fa->cue = 2;
    frames(2);
    fa->posX = 0.0f;  // clear of both fighters
    fa->posY = 900.0f;
    fa->velX = fa->velY = 0.0f;
    EXPECT_EQ(fa->threat, FA_THREAT_OBJECT);
    EXPECT_EQ(fa->targetType, 0x4u);
    EXPECT_EQ(fa->power, 90);
    EXPECT_EQ(fa->atkKind, DAM_BLOW2);
    watched = fa;
    frame();
    EXPECT_EQ(seen.targets, 1);
    EXPECT_FLOAT_EQ(seen.targetR, 120.0f);
    EXPECT_FLOAT_EQ(seen.attackR, 120.0f);
    // The opponent's normal shot (class 2, the normal shot's mask) meets it.
    startDecoy(1, FA_CLS_SHOT, fa->posX, fa->posY, true);
    mbench::decoy->attackMask = 0x41005;
    mbench::decoy->targetType = 0;  // the shot itself cannot be struck here
    EXPECT_LT(until([&] { return fa->cue == 3; }, 5), 5) << "clashed";
    EXPECT_EQ(fa->priv[2], 0);
    stopDecoy();
}

TEST_F(BasicShots, ThePrivateDirectionPointsAtTheNearestLiveBall) {
    start(FT_VORLASH, FT_RAVO, 2400.0f);
    FA_DATA* b[3];
    for (FA_DATA*& fa : b) {
        fa = launch(0, ACT_SHOOT_S0, MV_GRAVITY_BULLET, DAM_BLOW4, 180);
        ASSERT_NE(fa, nullptr);
    }
    frames(5);
    for (FA_DATA* fa : b) fa->cue = 1;
    frame();
    const float at[3][2] = {{0.0f, 0.0f}, {600.0f, 0.0f}, {0.0f, 1500.0f}};
    for (int i = 0; i < 3; ++i) {
        b[i]->cue = 2;
        b[i]->posX = at[i][0];
        b[i]->posY = at[i][1];
        b[i]->velX = b[i]->velY = 0.0f;
    }
    frames(2);
    EXPECT_EQ(b[0]->priv[0], 2048) << "toward +x";
    EXPECT_EQ(b[1]->priv[0], 0) << "toward -x";
    EXPECT_EQ(b[2]->priv[0], 3072) << "toward -y: the nearer one";
    b[1]->priv[1] = 1;  // ending: no longer a ball to be knocked toward
    frame();
    EXPECT_NEAR(b[0]->priv[0], 1024, 1) << "toward +y";
}

TEST_F(BasicShots, AHangingBallIsDrawnIntoAPullingFieldAndDoesNotAgeMeanwhile) {
    FA_DATA* fa = released(FT_VORLASH, MV_GRAVITY_BULLET);
    ASSERT_NE(fa, nullptr);
    frames(3);
    fa->cue = 2;
    frames(10);
    // A field of his that pulls, above the ball.
    FA_DATA* field = searchFA(fa1data);
    ASSERT_NE(field, nullptr);
    field->status = FA_ST_USED;
    field->owner = &pl1data;
    field->posX = fa->posX;
    field->posY = fa->posY + 6000.0f;
    field->priv[1] = 1;
    gravityMotherWork[0].gravityFA = field;
    EFF_WORK* ball = sprites(vorlashEffectInfo[3]).at(0);
    const int32_t age = ball->age;
    frames(40);
    EXPECT_NEAR(fa->velY, 100.0f, 3.0f) << "settling at 100 toward the field";
    EXPECT_NEAR(fa->velX, 0.0f, 4.0f) << "the 12-bit direction to the field";
    EXPECT_EQ(ball->age, age) << "held while pulled";
    gravityMotherWork[0].gravityFA = nullptr;
    field->status = 0;
}

// ---- the shining arrow --------------------------------------------------------------------

TEST_F(BasicShots, AnUnguardedArrowSticksGathersSparksAndBursts) {
    FA_DATA* fa = released(FT_ONDREI, MV_SHINING_ARROW, -160);
    ASSERT_NE(fa, nullptr);
    cues.clear();
    frame();
    EXPECT_EQ(cueCount(FT_ONDREI, 38), 1);
    ASSERT_EQ(sprites(ondreiEffectInfo[9]).size(), 1u) << "the bow";
    EXPECT_FLOAT_EQ(sprites(ondreiEffectInfo[9])[0]->scaleX, 4.48f);
    EXPECT_EQ(sprites(ondreiEffectInfo[7]).size(), 1u) << "the arrow";
    frames(3);
    fa->cue = 2;
    frame();
    EXPECT_NEAR(speedOf(fa), 140.0f, 0.01f);
    EXPECT_EQ(fa->posZ, 0.0f);
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
    const int16_t vital = pl2data.vital;
    ASSERT_LT(until([&] { return fa->cue == 3; }, 23), 23) << "stuck";
    EXPECT_EQ(pl2data.vital, vital) << "its contact deals nothing";
    frame();
    EXPECT_EQ(fa->atkKind, DAM_BLOW6);
    EXPECT_EQ(fa->power, 160);
    EXPECT_EQ(fa->priv[1], 3);
    int sparks = 0;
    const int stuck = until([&] {
        sparks += int(spritesWith(moveCenterEffect).size());
        return fa->cue == 5;
    }, 60);
    EXPECT_NEAR(stuck, 40, 1);
    EXPECT_GT(sparks, 0);
    EXPECT_LT(until([&] { return fa->status == 0; }, 10), 10);
    EXPECT_LT(pl2data.vital, vital) << "the burst";
    EXPECT_TRUE(sprites(ondreiEffectInfo[9]).empty());
    EXPECT_TRUE(sprites(ondreiEffectInfo[7]).empty());
}

TEST_F(BasicShots, AGuardedArrowFlashesAndIsGone) {
    start(FT_ONDREI, FT_RAVO, 2400.0f);
    FA_DATA* fa = launch(0, ACT_SHOOT_S0, MV_SHINING_ARROW, DAM_BIND, -160);
    ASSERT_NE(fa, nullptr);
    pl2data.padLevel = PAD_GUARD;
    pl2data.request = ACT_GUARD;
    frames(3);
    fa->cue = 1;
    frames(3);
    fa->cue = 2;
    bool flash = false;
    int stuck = 0;
    until([&] {
        flash = flash || !sprites(ondreiEffectInfo[2]).empty();
        stuck += fa->cue == 3;
        return fa->status == 0;
    }, 40);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(flash);
    EXPECT_EQ(stuck, 0);
    pl2data.padLevel = 0;
}

// ---- the tow missile ----------------------------------------------------------------------

TEST_F(BasicShots, WithoutAutomaticTurningTheMissileNeitherHomesNorShowsItsExhaust) {
    for (const bool turning : {false, true}) {
        SCOPED_TRACE(turning);
        autoRotateFlag = turning;
        FA_DATA* fa = released(FT_BROND, MV_TOW_MISSILE);
        ASSERT_NE(fa, nullptr);
        pl2data.posY = 900.0f;  // off the line of flight
        frame();
        const uint16_t heading = fa->rotY;
        bool exhaust = false, turned = false;
        float top = 0.0f;
        for (int i = 0; i < 30; ++i) {
            frame();
            exhaust = exhaust || visible(brondEffectInfo[12]);
            turned = turned || fa->rotY != heading;
            if (i == 9) top = speedOf(fa);
        }
        EXPECT_EQ(exhaust, turning);
        EXPECT_EQ(turned, turning);
        EXPECT_NEAR(top, 60.0f, 0.01f) << "full speed after ten moving frames";
        TearDown();
        SetUp();
    }
}

// The explosion reads the missile's slot in its first steps; the slot is held
// 20 plain frames, which a time stop outlasts. Handed out again meanwhile, the
// slot is not followed: the explosion stays where the missile was.
TEST_F(BasicShots, TheExplosionStaysPutWhenTheSlotIsHandedOutAgain) {
    autoRotateFlag = 0;
    FA_DATA* fa = released(FT_BROND, MV_TOW_MISSILE);
    ASSERT_NE(fa, nullptr);
    pl2data.posY = 800.0f;  // Ravo clear of the missile's line
    frames(50);  // the launch's sparks are over
    pl1data.action = ACT_NEUTRAL;
    mbench::bodyStands[0] = ACT_NEUTRAL;
    fa->posX = -3950.0f;  // at the edge of its square
    fa->posY = 0.0f;
    ASSERT_LT(until([&] { return fa->threat == 0; }, 5), 5) << "blown up";
    timeStop = 1;
    frames(25);
    EXPECT_EQ(fa->status, 0u) << "held 20 frames";
    startDecoy(0, FA_CLS_SPECIAL, 0.0f, 0.0f);
    EXPECT_EQ(mbench::decoy, fa) << "the same slot, handed out again";
    timeStop = 0;
    int flames = 0;
    for (int i = 0; i < 30; ++i) {
        frame();
        for (EFF_WORK* e : sprites(commonEffectInfo[7])) {
            ++flames;
            EXPECT_LT(e->pos[0], -3000.0f);
        }
    }
    EXPECT_GT(flames, 0);
    stopDecoy();
}

// ---- the blaze shot ------------------------------------------------------------------------

TEST_F(BasicShots, TheFanTurnsTowardTheOpponentByAtMostItsLimits) {
    struct Case {
        uint16_t rotY, toOpponent, centre;
    };
    const Case cases[] = {
        {0, 0, 0},       {0, 100, 100},    {0, 128, 128},   {0, 129, 128},    {0, 2047, 128},
        {0, 2048, 3967}, {0, 3966, 3967},  {0, 3967, 3967}, {0, 4000, 4000},  {4000, 100, 32},
        {1000, 3000, 1128}, {1000, 3500, 871},
    };
    for (const Case& c : cases) EXPECT_EQ(blazeFanCentre(c.rotY, c.toOpponent), c.centre) << c.rotY << " " << c.toOpponent;
}

TEST_F(BasicShots, TheBurstIsAFanOfFiveSmallShots) {
    autoRotateFlag = 0;
    FA_DATA* fa = released(FT_YLVANE, MV_BLAZE_SHOT_MOTHER, 200, 5, 3600.0f);
    ASSERT_NE(fa, nullptr);
    fa->priv[2] = 60;
    frames(4);
    fa->cue = 2;
    cues.clear();
    frame();
    EXPECT_EQ(cueCount(FT_YLVANE, 39), 1);
    ASSERT_EQ(countSlots(MV_BLAZE_SHOT_CHILD), 5);
    const uint16_t centre = blazeFanCentre(fa->rotY, faDirectionTo(fa, pl2data.posX, pl2data.posY));
    for (int i = 0; i < 5; ++i) {
        const FA_DATA* c = slotOf(MV_BLAZE_SHOT_CHILD, 0, i);
        EXPECT_EQ(c->rotY, uint16_t((centre + 340 - 170 * i) & 0xfff));
        EXPECT_EQ(c->power, 60);
        EXPECT_EQ(c->atkKind, DAM_BLOW2);
    }
    frame();
    for (int i = 0; i < 5; ++i) {
        const FA_DATA* c = slotOf(MV_BLAZE_SHOT_CHILD, 0, i);
        EXPECT_EQ(c->cls, FA_CLS_SHOT);
        EXPECT_EQ(c->threat, FA_THREAT_CLOSE);
        EXPECT_EQ(c->targetType, 0x4u);
        EXPECT_EQ(c->attackMask, 0x8200au);
    }
    EXPECT_EQ(fa->cue, 3) << "the mother ends";
    // To the arena's edge at 1.5 x its width, and their heads' end animations.
    EXPECT_LT(until([&] { return fa->status == 0 && countSlots(MV_BLAZE_SHOT_CHILD) == 0; }, 200), 200);
}

TEST_F(BasicShots, AfterAHundredAndTwentyFramesOfFlightTheBallTakesNoMoreOrders) {
    autoRotateFlag = 0;
    FA_DATA* fa = released(FT_YLVANE, MV_BLAZE_SHOT_MOTHER, 200, 5);
    ASSERT_NE(fa, nullptr);
    kekkaiWidth = 8000.0f;  // an edge beyond 120 frames of flight
    pl1data.rotY = 1024;    // along +y
    frame();
    EXPECT_NEAR(until([&] { return fa->cue == 3; }, 200), 121, 1);
    EXPECT_NE(fa->status, 0u) << "no lifetime: it flies on";
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
}

}  // namespace

// ---- through their launchers -------------------------------------------------------------

// The fighter's own main loop launches the shot from the request of action 40
// with the strong button held from the start; the pad words are the test's.
class LaunchedShots : public MoveBench {
protected:
    void shoot(int f, float d = 3000.0f) {
        start(f, FT_RAVO, d, false, false);
        pl1data.gauge = pl1data.gaugeCap = 1000;
        pad(PAD_STRONG);
        pl1data.request = ACT_SHOOT_S0;
        frame();
        pl1data.request = ACT_NEUTRAL;
    }
    // The pad word of the next frame (the last one becomes the old word).
    static void pad(uint16_t level) {
        pl1data.padOld = pl1data.padLevel;
        pl1data.padLevel = level;
    }
};

// His ball leaves at the 17th frame and his motion is over by the 62nd; held
// past it, he waits with the ball flying until the button is let go.
TEST_F(LaunchedShots, VorlashsBallLetGoAtOnceFliesAndHeldPastTheMotionHangs) {
    for (const bool hold : {false, true}) {
        SCOPED_TRACE(hold);
        shoot(FT_VORLASH);
        FA_DATA* fa = slotOf(MV_GRAVITY_BULLET);
        ASSERT_NE(fa, nullptr);
        int hung = 0, flew = 0;
        for (int i = 0; i < 70 && fa->status; ++i) {
            pad(hold && i < 62 ? uint16_t(PAD_STRONG) : uint16_t(0));
            frame();
            flew += fa->cue == 1;
            hung += fa->cue == 2;
        }
        EXPECT_GT(flew, 0);
        EXPECT_EQ(hung > 0, hold);
        if (hold) {
            EXPECT_EQ(fa->targetType, 0x4u);
        }
        TearDown();
        SetUp();
    }
}

// Her ball leaves at the 17th frame; let go after her motion (60), it bursts;
// let go once it has flown 120 frames (150), it does not.
TEST_F(LaunchedShots, YlvanesBallBurstsOnTheLetGoAndNotOnceItTakesNoOrders) {
    for (const int letGo : {60, 150}) {
        SCOPED_TRACE(letGo);
        shoot(FT_YLVANE);
        autoRotateFlag = 0;
        kekkaiWidth = 12000.0f;  // the ball may fly 120 frames
        pl2data.posY = 2000.0f;  // off the line of flight
        FA_DATA* fa = slotOf(MV_BLAZE_SHOT_MOTHER);
        ASSERT_NE(fa, nullptr);
        int children = 0;
        for (int i = 0; i < letGo + 10 && fa->status; ++i) {
            pad(i >= letGo ? uint16_t(0) : uint16_t(PAD_STRONG));
            frame();
            children = std::max(children, countSlots(MV_BLAZE_SHOT_CHILD));
        }
        EXPECT_EQ(children, letGo < 120 ? 5 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(LaunchedShots, OndreisArrowIsDrawnLoosedAndSticksInRavo) {
    shoot(FT_ONDREI, 2000.0f);
    pad(0);
    FA_DATA* fa = slotOf(MV_SHINING_ARROW);
    ASSERT_NE(fa, nullptr);
    bool bow = false, stuck = false;
    until([&] {
        bow = bow || !sprites(ondreiEffectInfo[9]).empty();
        stuck = stuck || fa->cue == 3;
        return fa->status == 0;
    }, 150);
    EXPECT_TRUE(bow);
    EXPECT_TRUE(stuck);
}

}  // namespace basic_shots_test
