// What time does to the rest of the game while Zhal stops or slows it: for each
// piece already built (the fighters' steps, the shots and moves in flight, the
// effect sprites), how many of 20 frames it advances and registers its hit
// circles with time running, stopped, and slowed (where every odd frame is
// held for all but Zhal).
#include <cmath>
#include <cstring>
#include <functional>

#include "effect/Effect.h"
#include "fighter_fixture.h"
#include "state/actions/ravoActions.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace time_control_test {

namespace {

enum Mode { RUNNING, STOPPED, SLOWED };

// A piece's state at a frame, and whether it registered an attack this frame.
struct Probe {
    std::function<long()> value;
    std::function<bool()> registered;
};

class TimeControl : public ftest::FightData {
protected:
    void start(uint8_t second = FT_RAVO) {
        fight(FT_ZHAL, second);
        // Far apart, so that what flies meets nobody during the count.
        pl1data.posX = 1500.0f;
        pl2data.posX = -1500.0f;
        step();
    }
    static long motionAt(const PL_DATA& pl) {
        const MT_DATA* mt = pl.motion;
        return mt ? long(mt->nowKey - mt->firstKey) * 10000 + mt->stepDone : 0;
    }
    static bool registers(const FA_DATA* fa) {
        const HIT_DATA* a = hitAttackEntry(fa->attackId);
        return a && a->owner == fa;
    }
    // 20 frames in the mode: how many moved the probe and how many registered.
    static void count(Mode mode, const Probe& p, int* moved, int* registered) {
        *moved = *registered = 0;
        for (int f = 0; f < 20; ++f) {
            timeStop = mode == STOPPED ? 1 : 0;
            timeSlow = mode == SLOWED ? uint8_t(f + 1) : 0;  // as the slow-motion process counts
            const long before = p.value();
            TSServeProcess();
            if (p.registered && p.registered()) ++*registered;
            hitBuffClear();
            TSSortProcess();
            if (p.value() != before) ++*moved;
        }
        timeStop = timeSlow = 0;
    }
};

// The fighters' per-frame step: everyone but Zhal is held, except a fighter
// Zhal is throwing.
TEST_F(TimeControl, FightersStandStillInAStopAndMoveEveryOtherFrameWhenSlowed) {
    struct Case {
        const char* name;
        int stopped, slowed;  // frames of 20 that advance
        std::function<Probe()> make;
    };
    const Case cases[] = {
        {"the other fighter", 0, 10, [] { return Probe{[] { return motionAt(pl2data); }, nullptr}; }},
        {"Zhal himself", 20, 20, [] { return Probe{[] { return motionAt(pl1data); }, nullptr}; }},
        {"a fighter Zhal throws", 20, 20, [] {
             pl2data.damKind = DAM_THROW_ZHAL;
             return Probe{[] { return motionAt(pl2data); }, nullptr};
         }},
    };
    for (const Case& c : cases)
        for (Mode mode : {RUNNING, STOPPED, SLOWED}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(mode);
            TearDown();
            SetUp();
            start();
            const Probe p = c.make();
            int moved, reg;
            count(mode, p, &moved, &reg);
            const int want = mode == RUNNING ? 20 : mode == STOPPED ? c.stopped : c.slowed;
            EXPECT_NEAR(moved, want, 1);
        }
}

// The moves: no step and no circle while time stands; on slowed frames half the
// steps, and a circle on every frame.
TEST_F(TimeControl, MovesWaitInAStopAndStepEveryOtherFrameButStrikeOnEveryOneWhenSlowed) {
    struct Case {
        const char* name;
        std::function<FA_DATA*(TimeControl&)> launch;  // the move, in flight
        uint8_t fighter = FT_RAVO;                     // who casts it (player 2)
    };
    // A shot of the caster's own row once it travels.
    auto travelling = [](int row) {
        return [row](TimeControl&) -> FA_DATA* {
            press(pl2data, ACT_SHOOT_S0);
            FA_DATA* fa = slotOf(fa2data, row);
            for (int i = 0; i < 80 && fa && fa->threat != 1; ++i) step();
            return fa && fa->threat == 1 ? fa : nullptr;
        };
    };
    const Case cases[] = {
        {"Solen's ice lance", travelling(MV_FREEZIT_LANCE), FT_SOLEN},
        {"Tamuron's ghost-fire ball", travelling(MV_ONIBIDAMA), FT_TAMURON},
        {"Ravo's fire shot", [](TimeControl&) -> FA_DATA* {
             press(pl2data, ACT_SHOOT_S0);
             FA_DATA* fa = slotOf(fa2data, MV_FLAME_SHOOT);
             for (int i = 0; i < 60 && fa && fa->priv[1] != 1; ++i) step();
             return fa;
         }},
        {"the normal shot", [](TimeControl&) -> FA_DATA* {
             press(pl2data, ACT_SHOOT_W);
             FA_DATA* fa = slotOf(fa2data, MV_NORMAL_SHOT);
             for (int i = 0; i < 60 && fa && fa->threat != 1; ++i) step();  // released
             return fa;
         }},
        {"Ravo's triangle heat", [](TimeControl&) -> FA_DATA* {
             pl2data.request = RAVO_TRIANGLE_HEAT;  // a cast for its start-up to see
             step();
             FA_DATA* fa = startFA(fa2data, MV_TRIANGLE_HEAT, DAM_HEAT, 325, 0x20, 0x51115);
             for (int i = 0; i < 6; ++i) step();
             pl2data.request = ACT_NEUTRAL;
             if (fa) fa->cue = 1;
             step();
             return fa;
         }},
    };
    for (const Case& c : cases)
        for (Mode mode : {RUNNING, STOPPED, SLOWED}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(mode);
            TearDown();
            SetUp();
            start(c.fighter);
            FA_DATA* fa = c.launch(*this);
            ASSERT_NE(fa, nullptr);
            const Probe p{[fa] { return std::lround(fa->posX * 16.0f); }, [fa] { return registers(fa); }};
            int moved, reg;
            count(mode, p, &moved, &reg);
            EXPECT_NEAR(moved, mode == RUNNING ? 20 : mode == STOPPED ? 0 : 10, 1);
            EXPECT_NEAR(reg, mode == STOPPED ? 0 : 20, 1);
        }
}

// The burning trail's head rushing ahead of Ravo (who stands in his cast):
// no circle while time stands, one on every frame when slowed.
TEST_F(TimeControl, TheBurningTrailsHeadRegistersOnlyWhileTimeRuns) {
    for (Mode mode : {RUNNING, STOPPED, SLOWED}) {
        SCOPED_TRACE(mode);
        TearDown();
        SetUp();
        start();
        pl2data.request = RAVO_BURNING_TRAIL;  // a cast for its start-up and its flight to see
        step();
        FA_DATA* fa = startFA(fa2data, MV_BURNING_TRAIL, DAM_PUSH1, 0, 0x20, 0x51115);
        ASSERT_NE(fa, nullptr);
        for (int i = 0; i < 6; ++i) step();
        pl2data.request = ACT_NEUTRAL;
        fa->cue = 1;
        step();
        fa->cue = 2;
        step();
        ASSERT_EQ(fa->priv[0], 2) << "in flight";
        const Probe p{[] { return 0L; }, [fa] { return registers(fa); }};
        int moved, reg;
        count(mode, p, &moved, &reg);
        EXPECT_NEAR(reg, mode == STOPPED ? 0 : 20, 1);
        if (mode == STOPPED) {
            EXPECT_FLOAT_EQ(fa->radius, 0.0f) << "no reach while time stands";
        }
    }
}

// The effect sprites: held unless flagged to run through time (Zhal's own rows
// are).
TEST_F(TimeControl, SpritesAnimateThroughTimeOnlyWhenFlaggedToo) {
    struct Case {
        const char* name;
        const EFFECT_INFO* row;
        uint32_t flags;
        int stopped, slowed;
    };
    const Case cases[] = {
        {"a fire sprite", &ravoEffectInfo[0], 0, 0, 10},
        {"flagged to run through the stop", &ravoEffectInfo[0], EFF_TIME_STOP, 20, 10},
        {"flagged for both", &ravoEffectInfo[0], EFF_TIME_STOP | EFF_TIME_SLOW, 20, 20},
        {"Zhal's time layer", &zhalEffectInfo[1], 0, 20, 20},
    };
    for (const Case& c : cases)
        for (Mode mode : {RUNNING, STOPPED, SLOWED}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(mode);
            EFF_WORK rec{};
            ASSERT_NE(effectSet(&rec, c.row, 0, c.flags), nullptr);
            int moved = 0;
            for (int f = 0; f < 20; ++f) {
                timeStop = mode == STOPPED ? 1 : 0;
                timeSlow = mode == SLOWED ? uint8_t(f + 1) : 0;
                const int32_t age = rec.age;
                EffectDraw(&rec);  // the drawing pass's step of a listed sprite
                moved += rec.age != age;
            }
            timeStop = timeSlow = 0;
            deleteDrawList(&rec.head);
            EXPECT_EQ(moved, mode == RUNNING ? 20 : mode == STOPPED ? c.stopped : c.slowed);
        }
}

}  // namespace

}  // namespace time_control_test
