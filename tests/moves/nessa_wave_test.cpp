// Nessa's sound wave and code shot on the move bench: the fairy's burst (no
// fighter touched, 60 moving frames, its reach to 750); the flying wave keeping
// on through a strike of her own side and clashing on the opponent's; the AUTO
// aim held 500 off her facing; a hit on her while it gathers; the code shot's
// reflections in a corner (y wall, then x) and its glyph swelling after a
// fighter hit and shrinking otherwise.
#include <algorithm>
#include <cmath>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/nessa/nessaMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"

namespace nessa_wave_test {
namespace {

using mbench::MoveBench;

class Wave : public MoveBench {
protected:
    void TearDown() override {
        autoRotateFlag = 0;
        pl1data.ctrlMode = 0;
        MoveBench::TearDown();
    }
    // Her wave in her hand (action 40), past its start-up guard.
    FA_DATA* wave() {
        start(FT_NESSA, FT_RAVO, 2400.0f, true, true);
        FA_DATA* fa = launch(0, ACT_SHOOT_S0, MV_SONIC_RHAPSODY, DAM_BLOW4, 160);
        if (!fa) return nullptr;
        fa->targetType = 0x10000;
        fa->attackMask = 0xa622a;
        fa->priv[2] = 30;
        fa->priv[3] = 600;
        frames(5);
        return fa;
    }
    // The fairy's burst at (x, y): the slot as her fairy fills it.
    FA_DATA* burst(float x, float y) {
        FA_DATA* fa = launch(0, ACT_NEUTRAL, MV_SONIC_RHAPSODY, 0, 0);
        if (!fa) return nullptr;
        fa->targetType = 0;
        fa->attackMask = 0xa622a;
        fa->posX = x;
        fa->posY = y;
        fa->priv[1] = RHAPSODY_FROM_FAIRY;
        fa->priv[2] = 30;
        fa->priv[3] = 600;
        fa->cue = RHAPSODY_CUE_BURST;
        return fa;
    }
};

// The burst lasts 60 moving frames (twice as many in slow motion), reaches 750
// and never touches the fighter standing in it.
TEST_F(Wave, TheFairysBurstLasts60MovingFramesAndNeverTouchesAFighter) {
    int lasted[2] = {0, 0};
    for (const bool slowed : {false, true}) {
        SCOPED_TRACE(slowed);
        start(FT_NESSA, FT_RAVO, 600.0f, true, true);
        const int16_t vital = pl2data.vital;
        FA_DATA* fa = burst(0.0f, 0.0f);
        ASSERT_NE(fa, nullptr);
        const FA_REF ref = fa;
        watched = fa;
        if (slowed) slowMotion(true);
        float reach = 0.0f;
        bool touched = false;
        int targets = 0;
        lasted[slowed] = until([&] {
            reach = std::fmax(reach, seen.attackR);
            targets = std::max(targets, seen.targets);
            touched = touched || (pl2data.status & (PL_ST_HIT | PL_ST_BEING_HIT));
            return !ref.get();
        }, 200);
        watched = nullptr;
        slowMotion(false);
        EXPECT_EQ(reach, 750.0f);
        EXPECT_FALSE(touched);
        EXPECT_EQ(pl2data.vital, vital);
        EXPECT_EQ(targets, 0) << "no target circle";
        TearDown();
        SetUp();
    }
    EXPECT_GE(lasted[0], 61);
    EXPECT_LE(lasted[0], 64);
    EXPECT_NEAR(lasted[1] - lasted[0], 60, 1) << "counted on moving frames only";
}

// A strike of her own side on the flying wave's target leaves it flying; the
// opponent's clashes it away (its finished flag set for the ripples).
TEST_F(Wave, HerOwnSidesStrikeIsIgnoredTheOpponentsClashes) {
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        FA_DATA* fa = wave();
        ASSERT_NE(fa, nullptr);
        pl2data.posY = 3000.0f;  // out of its way
        fa->cue = RHAPSODY_CUE_FLY;
        frame();
        const FA_REF ref = fa;
        float dx, dy;
        faDirection(fa->rotY, &dx, &dy);
        startDecoy(side, FA_CLS_SPECIAL, fa->posX + 100.0f * dx, fa->posY + 100.0f * dy, true);
        mbench::decoy->attackMask = 0x10000;  // her target type: what strikes the wave
        bool struck = false;
        for (int i = 0; i < 3; ++i) {
            frame();
            struck = struck || (fa->status & FA_ST_HIT);
        }
        stopDecoy();
        EXPECT_TRUE(struck);
        if (side == 0) {
            frames(2);
            ASSERT_NE(ref.get(), nullptr) << "flies on";
            EXPECT_EQ(fa->priv[0], RHAPSODY_RUNNING);
            EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
        } else {
            EXPECT_TRUE(!ref.get() || fa->priv[0] == RHAPSODY_FINISHED) << "clashed";
        }
        TearDown();
        SetUp();
    }
}

// In AUTO with the fighters facing, an opponent a quarter turn (1024) off her
// facing gives a wave exactly 500 off it.
TEST_F(Wave, TheAutoAimIsHeld500OffHerFacing) {
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        FA_DATA* fa = wave();
        ASSERT_NE(fa, nullptr);
        pl1data.ctrlMode = 1;
        autoRotateFlag = 1;
        pl1data.rotY = 0;  // facing -x
        float hand[3];
        faAttackPartPosition(&pl1data, hand);
        pl2data.posX = hand[0];
        pl2data.posY = hand[1] + float(sign) * 2000.0f;
        fa->cue = RHAPSODY_CUE_FLY;
        frame();
        const int d = (int(fa->rotY) - int(pl1data.rotY)) & 0xfff;
        EXPECT_EQ(d, sign > 0 ? 500 : 4096 - 500);
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 50.0f, 0.01f);
        TearDown();
        SetUp();
    }
}

// Hit while it gathers, the wave goes at once without its finished flag.
TEST_F(Wave, AHitOnHerWhileItGathersEndsItWithoutTheFinishedFlag) {
    FA_DATA* fa = wave();
    ASSERT_NE(fa, nullptr);
    frames(8);
    ASSERT_FALSE(sprites(nessaEffectInfo[2]).empty()) << "its ripples";
    const FA_REF ref = fa;
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(fa->priv[0], RHAPSODY_RUNNING);
}

class Code : public MoveBench {
protected:
    // Her code shot released at (x, y) along `direction`, in an arena of 4000.
    FA_DATA* code(float x, float y, uint16_t direction) {
        start(FT_NESSA, FT_RAVO, 2400.0f, true, true);
        FA_DATA* fa = launch(0, NESSA_RABIDLY_CODE, MV_RABIDLY_CODE, DAM_BLOW4, 200);
        if (!fa) return nullptr;
        fa->targetType = 0x10000;
        fa->attackMask = 0xa622a;
        frames(5);
        fa->cue = RHAPSODY_CUE_FLY;
        frame();  // the release: at her hand, along her facing
        fa->posX = x;
        fa->posY = y;
        fa->rotY = direction;
        faSetVelocity(fa, 80.0f);
        return fa;
    }
    static EFF_WORK* glyph() {
        for (EFF_WORK* e : spritesWith(rabidlyCodeEffFunc))
            if (effWorkF(e, 1) == 0.0f) return e;
        return nullptr;
    }
};

// Beyond both walls at once, it reflects off the y wall this frame and the x
// wall the next, a bounce sound each.
TEST_F(Code, InACornerItReflectsOffYThenX) {
    // Heading into the +x, +y corner (direction 1536: +x and +y).
    FA_DATA* fa = code(1990.0f, 1990.0f, 1536);
    ASSERT_NE(fa, nullptr);
    pl2data.posX = -1500.0f;
    const float vx = fa->velX, vy = fa->velY;
    ASSERT_GT(vx, 0.0f);
    ASSERT_GT(vy, 0.0f);
    frame();  // moves past both walls
    cues.clear();
    frame();
    EXPECT_EQ(fa->velY, -vy) << "the y wall first";
    EXPECT_EQ(fa->velX, vx);
    EXPECT_EQ(cueCount(-1, 37), 1);
    EXPECT_EQ(fa->rotY, 4096 - 1536);
    frame();
    EXPECT_EQ(fa->velX, -vx) << "then the x wall";
    EXPECT_EQ(cueCount(-1, 37), 2);
}

// Its glyph swells by 0.2 a call as it fades after hitting a fighter, and
// shrinks by 0.2 a call after its life ran out.
TEST_F(Code, ItsGlyphSwellsAfterAFighterHitAndShrinksOtherwise) {
    for (const bool hits : {true, false}) {
        SCOPED_TRACE(hits);
        FA_DATA* fa = code(0.0f, 0.0f, 0);  // toward -x
        ASSERT_NE(fa, nullptr);
        pl2data.posX = hits ? -600.0f : 0.0f;
        pl2data.posY = hits ? 0.0f : 3000.0f;
        const FA_REF ref = fa;
        until([&] { return !ref.get(); }, 120);
        EFF_WORK* e = glyph();
        ASSERT_NE(e, nullptr);
        frame();
        const float before = e->scaleX;
        frame();
        EXPECT_NEAR(e->scaleX - before, hits ? 0.2f : -0.2f, 1e-4f);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace nessa_wave_test
