// The fire shot's split on the move bench, cued by hand (no action of the
// fighters writes its cue): the shot bursts into six sub-flames and a small
// explosion and ends; each sub-flame flies off, slows, strikes or meets what it
// touches, fades, and leaves no slot or sprite behind.
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/ravo/ravoMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"

namespace fire_shot_split_test {

namespace {

using mbench::MoveBench;

class FireShotSplit : public MoveBench {
protected:
    // A sub-flame of player 1 launched directly at (x, y) facing `direction`.
    FA_DATA* subFlame(float x, float y, uint16_t direction) {
        FA_DATA* fa = launch(0, ACT_SHOOT_S0, MV_FLAME_SHOOT2, DAM_BLOW4, 180);
        if (!fa) return nullptr;
        fa->posX = x;
        fa->posY = y;
        fa->rotY = direction;
        return fa;
    }
    static EFF_WORK* flameOf() {
        const auto f = sprites(ravoEffectInfo[0]);
        return f.size() == 1 ? f[0] : nullptr;
    }
};

TEST_F(FireShotSplit, TheShotBurstsIntoSixSubFlamesAndAnExplosionAndEnds) {
    autoRotateFlag = 0;
    start(FT_RAVO, FT_FENRO, 6000.0f);
    FA_DATA* fa = launch(0, ACT_SHOOT_S0, MV_FLAME_SHOOT, DAM_BLOW4, 180);
    ASSERT_NE(fa, nullptr);
    frames(5);
    fa->cue = 1;
    frames(4);
    ASSERT_EQ(fa->threat, FA_THREAT_SHOT);
    ASSERT_FALSE(sprites(ravoEffectInfo[1]).empty()) << "its tail";
    const uint16_t direction = fa->rotY;
    const float x = fa->posX, y = fa->posY;

    fa->cue = 2;
    watched = fa;
    frame();
    EXPECT_EQ(seen.targets + seen.attacks, 0) << "it strikes no more";
    EXPECT_EQ(fa->threat, FA_THREAT_NONE);
    EXPECT_TRUE(sprites(ravoEffectInfo[1]).empty()) << "its tail is gone";
    ASSERT_EQ(countSlots(MV_FLAME_SHOOT2), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const FA_DATA* c = slotOf(MV_FLAME_SHOOT2, 0, i);
        EXPECT_EQ(c->rotY, uint16_t((direction + 682 * i) & 0xfff));
        EXPECT_EQ(c->atkKind, DAM_BLOW4);
        EXPECT_EQ(c->power, 180);
        EXPECT_EQ(c->targetType, fa->targetType);
        EXPECT_EQ(c->attackMask, fa->attackMask);
        EXPECT_FLOAT_EQ(c->posX, x);
        EXPECT_FLOAT_EQ(c->posY, y);
    }
    frame();
    EXPECT_EQ(fa->status, 0u) << "the shot has ended";
    EXPECT_EQ(countSlots(MV_FLAME_SHOOT2), 6);
    EXPECT_FALSE(sprites(commonEffectInfo[7]).empty()) << "the explosion";
    // The six fly apart, one sprite each.
    frames(3);
    EXPECT_EQ(sprites(ravoEffectInfo[0]).size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const FA_DATA* c = slotOf(MV_FLAME_SHOOT2, 0, i);
        ASSERT_NE(c, nullptr);
        float dx, dy;
        faDirection(c->rotY, &dx, &dy);
        EXPECT_GT((c->posX - x) * dx + (c->posY - y) * dy, 300.0f) << i;
    }
    EXPECT_LT(until([&] { return countSlots(MV_FLAME_SHOOT2) == 0; }, 60), 60);
    EXPECT_TRUE(sprites(ravoEffectInfo[0]).empty());
}

// Alone in the arena it flies 120, 108, 97.2 ... a moving frame, striking with
// circles of 40 on every frame; below a tenth of its speed (22 moving frames)
// it stops, fades over 8 and is gone with its sprite. Slow motion halves its
// pace but not its circles; a time stop holds it where it is.
TEST_F(FireShotSplit, ASubFlameSlowsDownFadesAndIsGone) {
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow motion" : "full speed");
        start(FT_RAVO, FT_FENRO, 6000.0f);
        FA_DATA* fa = subFlame(0.0f, 0.0f, 1024);  // along +y, away from both
        ASSERT_NE(fa, nullptr);
        watched = fa;
        slowMotion(slow);
        float speed = 120.0f, travelled = 0.0f;
        int registered = 0, moved = 0;
        for (int n = 0; n < 100; ++n) {
            const float y0 = fa->posY;
            frame();
            if (seen.targets == 0) {
                if (fa->cls == 0) continue;  // not started yet
                break;
            }
            ++registered;
            EXPECT_FLOAT_EQ(seen.targetR, 40.0f);
            EXPECT_FLOAT_EQ(seen.attackR, 40.0f);
            EXPECT_EQ(fa->cls, FA_CLS_SPECIAL);
            if (fa->posY != y0) {
                EXPECT_NEAR(fa->posY - y0, speed, 0.01f) << moved;
                travelled += fa->posY - y0;
                speed *= 0.9f;
                ++moved;
            }
            if (moved == 5) {
                const EFF_WORK* e = flameOf();
                ASSERT_NE(e, nullptr);
                EXPECT_FLOAT_EQ(e->pos[1], fa->posY);
                EXPECT_FLOAT_EQ(e->scaleX, 1.92f);
                EXPECT_FLOAT_EQ(e->offsetY, -24.0f);
            }
        }
        EXPECT_EQ(moved, 22);
        EXPECT_NEAR(registered, slow ? 44 : 22, slow ? 1 : 0) << "slow motion registers on held frames too";
        EXPECT_GT(travelled, 1000.0f);
        EXPECT_FALSE(sprites(ravoEffectInfo[4]).empty()) << "puffs of smoke";

        // The fade: 224, 192, ... 0 on moving frames, through a time stop.
        const EFF_WORK* e = flameOf();
        ASSERT_NE(e, nullptr);
        timeStop = 1;
        frames(3);
        EXPECT_EQ(e->alpha, 255);
        timeStop = 0;
        int step = 1;
        while (fa->status && step < 20) {
            frame();
            if (flameOf() && !(slow && (timeSlow & 1) == 0)) {
                EXPECT_EQ(flameOf()->alpha, 256 - 32 * step++);
            }
        }
        EXPECT_EQ(fa->status, 0u);
        EXPECT_EQ(flameOf(), nullptr) << "its sprite is out of the lists";
        TearDown();
        SetUp();
    }
}

// Its first contact ends it: fire on a fighter struck while he is being hit,
// the clash effect where another attack meets it, nothing on a guard.
TEST_F(FireShotSplit, ASubFlameEndsOnItsFirstContact) {
    struct Case {
        const char* name;
        bool decoy;  // a shot of the opponent in its path (else the opponent himself)
        bool guard;
    };
    const Case cases[] = {{"strikes the opponent", false, false},
                          {"meets an opposing shot", true, false},
                          {"is guarded", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(FT_RAVO, FT_FENRO, 1200.0f);  // the opponent at -600
        if (c.guard) {
            pl2data.padLevel = PAD_GUARD;
            pl2data.request = ACT_GUARD;
            frames(3);
        }
        if (c.decoy) startDecoy(1, FA_CLS_SPECIAL, -300.0f, 0.0f, true);
        const int16_t vital = pl2data.vital;
        FA_DATA* fa = subFlame(0.0f, 0.0f, 0);  // toward -x
        ASSERT_NE(fa, nullptr);
        ASSERT_LT(until([&] { return fa->cls != 0; }, 3), 3);
        const int n = until([&] { return fa->threat != FA_THREAT_SHOT; }, 30);
        EXPECT_LT(n, 10) << "well before it slows to a stop";
        if (c.decoy) {
            EXPECT_GT(fa->posX, -600.0f) << "it ended at the shot";
            EXPECT_EQ(pl2data.vital, vital);
        } else if (c.guard) {
            EXPECT_FALSE(pl2data.status & PL_ST_BEING_HIT) << "guarded";
        } else {
            EXPECT_LT(pl2data.vital, vital);
        }
        EXPECT_LT(until([&] { return fa->status == 0; }, 20), 20);
        EXPECT_EQ(flameOf(), nullptr);
        stopDecoy();
        pl2data.padLevel = 0;
        TearDown();
        SetUp();
    }
}

}  // namespace

}  // namespace fire_shot_split_test
