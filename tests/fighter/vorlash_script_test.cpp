// Vorlash's script against his moves: every launcher runs to
// its end and pays once, the gravity bullet's steering by the strong button, the
// satellite orders (only to a risen field, always to the field's own slot), his
// throw up or down by his height, the butcher and wall grabs from the grab to
// the last cue, and the wall sparks.
#include <cstring>
#include <vector>

#include "effect/Effect.h"
#include "effect/Poly.h"
#include "fighter_fixture.h"
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/di.h"
#include "state/actions/vorlashActions.h"

namespace vorlash_script_test {

namespace {

class VorlashScript : public ftest::OwnFight<FT_VORLASH> {};

TEST_F(VorlashScript, EveryLauncherRunsToItsEndAndPaysOnce) {
    struct Case {
        uint16_t action;
        int row;
        int cost;
        int cue;  // the last cue his action writes
    };
    const Case cases[] = {
        {ACT_SHOOT_S0, MV_GRAVITY_BULLET, 300, 3},  // released (1); the bullet ends deaf (3)
        {VORLASH_ASTEROID_FIELD, MV_ASTEROID_MOTHER, 700, 0},
        {VORLASH_METEO_HAMMER, MV_METEO_HAMMER, 300, 3},  // cued (1); the hammer marks its strike (3)
        {VORLASH_GRAVITY_FIELD, MV_GRAVITY_MOTHER, 900, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        pl1data.gauge = pl1data.gaugeCap = 1000;
        const SpecialRun r = runSpecial(c.action, c.row, 1200);
        EXPECT_TRUE(r.ended);
        EXPECT_TRUE(r.freed) << "its move ended and freed its slot";
        EXPECT_EQ(r.gauge, 1000 - c.cost);
        EXPECT_EQ(r.maxCue, c.cue);
    }
}

TEST_F(VorlashScript, ShortOfGaugeTheBulletIsTheNormalShot) {
    pl1data.gauge = pl1data.gaugeCap = 299;
    press(ACT_SHOOT_S0);
    EXPECT_EQ(pl1data.action, ACT_SHOOT_W);
    EXPECT_EQ(pl1data.gauge, 299);
    EXPECT_EQ(slotOf(MV_GRAVITY_BULLET), nullptr);
}

// The strong button held from the start and let go during the steering key
// stops the ball (cue 2) and hands over to SHOOT_S1; let go before that key,
// the ball is never stopped by him.
TEST_F(VorlashScript, TheStrongButtonLetGoDuringTheSteeringKeyTurnsTheBullet) {
    for (const int letGo : {24, 8}) {
        SCOPED_TRACE(letGo);
        steps(20);
        // Far apart: the bullet, a real ball now, must not strike Ravo first.
        pl1data.posX = 1800.0f;
        pl2data.posX = -1800.0f;
        pl1data.gauge = 1000;
        pl1data.padLevel = PAD_STRONG;
        press(ACT_SHOOT_S0);
        // This press's bullet (the last one hangs on: no drawing pass ages it here).
        FA_DATA* bullet = nullptr;
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_GRAVITY_BULLET && fa.cue == 0) bullet = &fa;
        ASSERT_NE(bullet, nullptr);
        int turned = 0;
        bool handedOver = false;
        for (int i = 0; i < 80 && pl1data.action != ACT_NEUTRAL; ++i) {
            pl1data.padOld = pl1data.padLevel;
            if (i == letGo) pl1data.padLevel = 0;
            step();
            if (bullet->status && bullet->cue == 2) ++turned;
            if (pl1data.action == ACT_SHOOT_S1) handedOver = true;
        }
        const bool inKey = letGo > 20;  // the steering key begins at frame 22 of the motion
        EXPECT_EQ(turned > 0, inKey);
        EXPECT_EQ(handedOver, inKey);
        steps(200);
    }
}

// The satellite orders go to the asteroid field its move publishes: refused
// before its rocks are up, then one rock (cue 1) or all (cue 2) into the
// field's own slot even when his record holds another slot.
TEST_F(VorlashScript, SatelliteOrdersGoOnlyToTheRisenFieldsOwnSlot) {
    pl1data.originAction = ACT_ATTACK_W;
    press(VORLASH_SEND_ROCK);
    EXPECT_EQ(pl1data.action, ACT_ATTACK_W) << "no field: the originating attack";
    steps(40);

    // Far apart: the circling rocks, real ones now, must not strike Ravo.
    pl1data.posX = 2000.0f;
    pl2data.posX = -2000.0f;
    pl1data.gauge = 1000;
    press(VORLASH_ASTEROID_FIELD);
    ASSERT_TRUE(until(ACT_NEUTRAL));
    FA_DATA* field = asteroidMotherWork[0].asteroidFA.get();
    ASSERT_NE(field, nullptr);
    for (int i = 0; i < 200 && field->priv[1] != 1; ++i) step();
    ASSERT_EQ(field->priv[1], 1) << "the rocks have risen";
    ASSERT_EQ(field->priv[0], 5);
    // The record's held slot names some other live slot now (a stale keep).
    FA_DATA* other = searchFA(fa1data);
    ASSERT_NE(other, nullptr);
    other->status = FA_ST_USED;
    other->move = MV_GRAVITY_BULLET;
    other->cue = 0;
    pl1data.heldSlot = other;
    pl1data.heldSerial = other->serial;
    press(VORLASH_SEND_ROCK);
    EXPECT_EQ(pl1data.action, VORLASH_SEND_ROCK);
    ASSERT_TRUE(until(ACT_NEUTRAL, 60));
    EXPECT_EQ(other->cue, 0) << "the stale held slot is left alone";
    EXPECT_EQ(field->priv[0], 4) << "one rock sent";
    press(VORLASH_SEND_ROCKS);
    ASSERT_TRUE(until(ACT_NEUTRAL));
    EXPECT_EQ(field->priv[0], 0) << "all rocks sent";
    EXPECT_EQ(other->cue, 0);
    other->status = 0;
}

TEST_F(VorlashScript, AnAsteroidFieldInterruptedBeforeItsMotionEndsIsNotHeld) {
    holdSlot(&pl1data, nullptr);
    press(VORLASH_ASTEROID_FIELD);
    steps(8);
    pl1data.status |= PL_ST_HIT;  // struck: the launch ends
    steps(2);
    EXPECT_EQ(pl1data.heldSlot, nullptr);
}

// Thrown from the floor the victim goes up into the ceiling (phase 1); from
// above the floor the throw goes on with THROW1's motion and down (phase 2).
TEST_F(VorlashScript, HisThrowCastsTheVictimUpFromTheFloorAndDownFromAbove) {
    for (const float y : {0.0f, 600.0f}) {
        SCOPED_TRACE(y);
        TearDown();
        SetUp();
        pl1data.posX = 100;
        pl2data.posX = -100;
        pl1data.posY = pl2data.posY = y;
        step();
        pl1data.request = ACT_CATCH;
        step();
        pl1data.request = ACT_NEUTRAL;
        ASSERT_TRUE(until(ACT_THROW0, 40));
        EXPECT_EQ(pl1data.bodyRadius, 360);
        int16_t phase = 0;
        bool second = false;
        for (int i = 0; i < 200 && (pl1data.action == ACT_THROW0 || pl1data.action == ACT_THROW1); ++i) {
            step();
            if (pl1data.action == ACT_THROW1) second = true;
            if (pl2data.actionFrames) phase = pl2data.actionFrames;
        }
        EXPECT_EQ(second, y > 0.0f);
        EXPECT_EQ(phase, y > 0.0f ? 2 : 1);
        EXPECT_EQ(pl1data.bodyRadius, plSizeTbl[FT_VORLASH]);
        EXPECT_EQ(pl1data.attackMask, 0x802a02u);
        EXPECT_LT(pl2data.vital, 1000);
    }
}

// The butcher grab: caught, the victim carried up to 500 (the climb never ends
// lower), then flung down and the rock cued 1, 2, 3, 4 in turn.
TEST_F(VorlashScript, TheButcherGrabClimbsTo500ThenReleasesItsRocksInTurn) {
    pl1data.posX = 100;
    pl2data.posX = -100;
    step();
    press(VORLASH_BUTCHER_GRAB);
    ASSERT_TRUE(until(VORLASH_BUTCHER_CLIMB, 40)) << "the grab connected";
    EXPECT_EQ(pl2data.damKind, DAM_THROW_BUTCHER);
    EXPECT_EQ(pl1data.gauge, 300) << "350 for the grab, 350 for the climb";
    ASSERT_TRUE(until(VORLASH_BUTCHER_DROP, 200));
    EXPECT_GE(pl1data.posY, 500.0f);
    FA_DATA* rock = slotOf(MV_METEO_BUTCHER_ROCK);
    ASSERT_NE(rock, nullptr);
    std::vector<int> cues;
    int16_t phase = pl1data.actionFrames;
    for (int i = 0; i < 120 && pl1data.action == VORLASH_BUTCHER_DROP; ++i) {
        phase = pl1data.actionFrames;
        step();
        if (rock->status && rock->cue && (cues.empty() || cues.back() != rock->cue)) cues.push_back(rock->cue);
    }
    EXPECT_EQ(cues, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(phase, 2) << "the victim was flung";
}

// The wall grab: a dash that stops short of the opponent, then the victim
// carried into the far side wall, dragged along it and thrown off.
TEST_F(VorlashScript, TheWallGrabCarriesTheVictimIntoTheWallsAndThrowsItOff) {
    pl1data.posX = 500;
    pl2data.posX = -500;
    step();
    press(VORLASH_WALL_GRAB);
    // The dash (60 a frame for as long as its 20-frame key lasts) stops on the
    // first frame on which the fighters are closer than 350, however long its
    // key would have gone on.
    int closeDashing = 0;
    bool dashed = false;
    for (int i = 0; i < 60 && pl1data.action == VORLASH_WALL_GRAB; ++i) {
        const bool close = plDistance() < 350.0f;
        step();
        const bool dashing = pl1data.actSpeedX != 0.0f || pl1data.actSpeedY != 0.0f;
        dashed |= dashing;
        if (dashing && close) ++closeDashing;
    }
    EXPECT_TRUE(dashed);
    EXPECT_EQ(closeDashing, 0);
    ASSERT_EQ(pl1data.action, VORLASH_WALL_CARRY) << "the grab connected";
    EXPECT_EQ(pl1data.gauge, 400);
    EXPECT_EQ(pl2data.damKind, DAM_THROW_WALL);
    for (int i = 0; i < 200 && pl1data.action == VORLASH_WALL_CARRY; ++i) step();
    ASSERT_TRUE(pl1data.action == VORLASH_WALL_DRAG_UP || pl1data.action == VORLASH_WALL_DRAG_DOWN) << pl1data.action;
    EXPECT_EQ(pl2data.damKind, pl1data.action == VORLASH_WALL_DRAG_UP ? DAM_THROW_WALL_SIDE : DAM_THROW_WALL_SIDE2);
    const uint16_t drag = pl1data.action;
    for (int i = 0; i < 200 && pl1data.action == drag; ++i) step();
    EXPECT_TRUE(pl1data.action == VORLASH_WALL_THROW_UP || pl1data.action == VORLASH_WALL_THROW_DOWN) << pl1data.action;
    for (int i = 0; i < 100 && pl1data.action >= VORLASH_WALL_THROW_UP; ++i) step();
    EXPECT_LT(pl2data.vital, 1000);
    EXPECT_EQ(pl1data.bodyRadius, plSizeTbl[FT_VORLASH]);
}

// The sparks fly back from where the victim scrapes the wall, three particles a
// frame, until Vorlash stops dragging.
using WallSparks = ftest::FightData;

TEST_F(WallSparks, SprayAwayFromTheDragUntilItStops) {
    struct Case {
        float x, dragY, angle;
    };
    pl2data.opponent = &pl1data;
    for (const Case c : {Case{-1900, -60, 60}, Case{1900, -60, 120}, Case{1900, 60, 240}, Case{-1900, 60, 300}}) {
        SCOPED_TRACE(c.angle);
        initDrawList();
        pl2data.posX = c.x;
        pl1data.speedY = c.dragY;
        ASSERT_NE(TSCreateProcess(PROC_EF_SWALL, 4096, 0, &pl2data), nullptr);
        TSSortProcess();
        step();
        const DOTS* dots = nullptr;
        for (const DOTS& d : dotsWork)
            if (d.head.kind & DRAW_IN_LIST) dots = &d;
        ASSERT_NE(dots, nullptr);
        EXPECT_EQ(dots->rot[2], c.angle);
        EXPECT_EQ(dots->count, 3);
        EXPECT_EQ(dots->pos[0], c.x);
        EXPECT_EQ(dots->state & (PARTICLE_ONE_SHOT | PARTICLE_TIME_STOP | PARTICLE_TIME_SLOW),
                  PARTICLE_ONE_SHOT | PARTICLE_TIME_STOP | PARTICLE_TIME_SLOW);
        step();
        EXPECT_EQ(TSCountActiveProcess(PROC_EF_SWALL), 1) << "while he drags";
        pl1data.speedY = 0.0f;
        steps(2);
        EXPECT_EQ(TSCountActiveProcess(PROC_EF_SWALL), 0);
    }
}

}  // namespace

}  // namespace vorlash_script_test
