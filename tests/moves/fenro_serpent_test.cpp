// Fenro's water serpent (the head) on the move bench, cued by hand as his press
// actions cue it: the cast without a catch that cue 5 ends, the caught course
// (rearing, the trunk, the strike and the burst at the wall), the strike's
// power falling per segment also when no slot was free, a knock-out that
// counts as a hit, and a strike that never hits fading when the round ends.
// The catch is reported by hand in the head's fourth private word, as the
// water column reports it.
#include <algorithm>
#include <cmath>

#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/fenroActions.h"
#include "state/world.h"

namespace fenro_serpent_test {
namespace {

using mbench::MoveBench;

class SerpentPress : public MoveBench {
protected:
    // The head 600 ahead of Fenro (player 1, `d` from Ravo), past its start-up.
    FA_DATA* cast(float d = 2400.0f) {
        start(FT_FENRO, FT_RAVO, d);
        fa = launch(0, FENRO_SERPENT_PRESS, MV_SERPENT_PRESS_MOTHER, DAM_CARRY2, -380);
        if (!fa) return nullptr;
        ref = fa;
        watched = fa;
        frames(5);
        return ref.get();
    }
    // Cue 1, a catch reported, cues 2 and 3; `trunk` frames of the trunk.
    void caughtTrunk(int trunk) {
        fa->cue = SERPENT_CUE_RISE;
        frames(3);
        fa->priv[3] |= SERPENT_CAUGHT;
        frames(10);
        fa->cue = SERPENT_CUE_REAR;
        frame();
        ASSERT_EQ(fa->priv[0], SERPENT_REARING);
        frames(4);
        fa->cue = SERPENT_CUE_TRUNK;
        frame();
        ASSERT_EQ(fa->priv[0], SERPENT_TRUNK);
        frames(trunk);
    }
    FA_DATA* fa = nullptr;
    FA_REF ref;
};

// Cue 5 without a catch first stops the water from striking; a frame later the
// move lets it go and ends.
TEST_F(SerpentPress, WithoutACatchCueFiveStopsTheWaterThenEnds) {
    ASSERT_NE(cast(), nullptr);
    EXPECT_EQ(fa->priv[0], SERPENT_GATHER);
    EXPECT_NEAR(fa->posX, pl1data.posX - 600.0f, 1.0f) << "600 ahead, toward the opponent";
    fa->cue = SERPENT_CUE_RISE;
    frame();
    EXPECT_EQ(fa->priv[0], SERPENT_RISING);
    FA_DATA* water = slotOf(MV_SERPENT_PRESS_WATER);
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->threat, 2);
    frames(5);
    fa->cue = SERPENT_CUE_COIL;
    frame();
    EXPECT_EQ(water->threat, 0) << "stopped";
    EXPECT_NE(ref.get(), nullptr);
    frame();
    EXPECT_EQ(water->cue, 2) << "let go";
    EXPECT_EQ(ref.get(), nullptr) << "ended";
}

// The caught course: segments stream every 7 frames, the strike homes on the
// opponent, hits him and flies on to burst at the wall, then fades and ends.
TEST_F(SerpentPress, ACaughtSerpentStrikesAndBurstsAtTheWall) {
    ASSERT_NE(cast(), nullptr);
    caughtTrunk(15);
    EXPECT_EQ(countSlots(MV_SERPENT_PRESS_CHILD), 3) << "frames 1, 8 and 15";
    const int16_t vital = pl2data.vital;
    fa->cue = SERPENT_CUE_STRIKE;
    frame();
    EXPECT_EQ(fa->priv[0], SERPENT_STRIKE);
    EXPECT_EQ(fa->power, 380 - 10 * 4) << "four segments, the last on the cue";
    EXPECT_EQ(fa->atkKind, DAM_BLOW4);
    const int n = until([&] { return !ref.get() || fa->priv[0] >= SERPENT_FADING; }, 200);
    ASSERT_LT(n, 200);
    EXPECT_LT(pl2data.vital, vital) << "struck";
    EXPECT_GT(std::fabs(fa->posX) + 1.0f, kekkaiWidth / 2.0f - 700.0f) << "burst near the wall";
    EXPECT_LT(until([&] { return !ref.get(); }, 60), 60) << "faded and ended";
}

// The power counts every segment started, also those that found no slot.
TEST_F(SerpentPress, PowerFallsPerSegmentEvenWithoutAFreeSlot) {
    int16_t power[2] = {0, 0};
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full);
        ASSERT_NE(cast(), nullptr);
        std::vector<FA_DATA*> blocked;
        if (full)
            for (FA_DATA& s : fa1data)
                if (s.status == 0) {
                    s.status = 1;  // taken, no process: no segment finds a slot
                    s.move = 0;
                    blocked.push_back(&s);
                }
        caughtTrunk(8);
        fa->cue = SERPENT_CUE_STRIKE;
        frame();
        power[full] = fa->power;
        if (full) {
            EXPECT_EQ(countSlots(MV_SERPENT_PRESS_CHILD), 0);
        }
        for (FA_DATA* s : blocked) s->status = 0;
        TearDown();
        SetUp();
    }
    EXPECT_EQ(power[0], 380 - 10 * 3);
    EXPECT_EQ(power[1], power[0]);
}

// A round decided during the strike, by a knock-out or by time over, counts as
// a hit: the head stops homing and registering and flies straight on to burst
// at the wall.
TEST_F(SerpentPress, ARoundDecidedDuringTheStrikeCountsAsAHit) {
    for (const bool timeOver : {false, true}) {
        SCOPED_TRACE(timeOver ? "time over" : "knock-out");
        ASSERT_NE(cast(3000.0f), nullptr);
        caughtTrunk(2);
        fa->cue = SERPENT_CUE_STRIKE;
        frames(26);  // the approach: 48 at 2 a frame
        const int8_t phase = playFlag;
        const int16_t timer = gameTimer;
        if (timeOver) {
            playFlag = 2;
            gameTimer = -1;
        } else {
            koFlag = 1;
        }
        frame();
        const uint16_t heading = fa->rotY;
        pl2data.posY += 600.0f;  // homing would turn toward him
        frames(3);
        EXPECT_EQ(fa->rotY, heading);
        EXPECT_EQ(watch(fa).attacks, 0);
        EXPECT_LT(until([&] { return !ref.get() || fa->priv[0] >= SERPENT_FADING; }, 120), 120) << "burst";
        EXPECT_GT(std::fabs(fa->posX) + std::fabs(fa->posY), kekkaiWidth / 2.0f - 800.0f) << "at the wall";
        koFlag = 0;
        playFlag = phase;
        gameTimer = timer;
        TearDown();
        SetUp();
    }
}

// ---- the trunk segments ----------------------------------------------------------------

class SerpentSegment : public SerpentPress {
protected:
    // A segment leaving Fenro's place along -x toward Ravo `d` away.
    FA_DATA* segment(float d) {
        start(FT_FENRO, FT_RAVO, d);
        fa = launch(0, FENRO_SERPENT_PRESS_DRIVE, MV_SERPENT_PRESS_CHILD, DAM_PUSH3, 10);
        if (!fa) return nullptr;
        fa->posX = pl1data.posX;
        fa->posY = 0.0f;
        fa->rotY = 0;
        fa->threat = 1;
        ref = fa;
        watched = fa;
        return fa;
    }
    // Fenro's effect-model items drawn now (the front and the placed trunk).
    static int drawn() {
        int n = 0;
        for (const EM_ITEM& it : em1data.item)
            n += (it.flags & EM_TAKEN) && (it.flags & EM_TRANSLUCENT) ? 1 : 0;
        return n;
    }
    static int taken() {
        int n = 0;
        for (const EM_ITEM& it : em1data.item) n += (it.flags & EM_TAKEN) ? 1 : 0;
        return n;
    }
};

// The first trunk model joins the front on the third moving frame (244.5408
// flown at 120 a frame), the other two follow; at the wall the models go one by
// one and the segment ends with every item free.
TEST_F(SerpentSegment, TheTrunkGrowsBehindTheFrontAndGoesAtTheWall) {
    ASSERT_NE(segment(3000.0f), nullptr);
    const int before = taken();
    frame();  // the launch: it first runs in the next frame
    frame();
    EXPECT_EQ(taken(), before + 4) << "the front and three trunk items";
    EXPECT_EQ(drawn(), 1) << "the front alone";
    frame();
    EXPECT_EQ(drawn(), 1);
    frame();
    EXPECT_EQ(drawn(), 2) << "the first trunk model";
    frames(4);
    EXPECT_EQ(drawn(), 4);
    EXPECT_LT(until([&] { return fa->priv[0] != 0; }, 60), 60) << "the wall";
    EXPECT_LT(until([&] { return !ref.get(); }, 60), 60) << "through it";
    EXPECT_EQ(taken(), before);
}

// A segment that strikes the opponent stops registering and flies on.
TEST_F(SerpentSegment, AStruckSegmentStopsRegisteringAndFliesOn) {
    ASSERT_NE(segment(1200.0f), nullptr);
    const int16_t vital = pl2data.vital;
    const int n = until([&] { return fa->threat == 0; }, 30);
    ASSERT_LT(n, 30);
    EXPECT_LT(pl2data.vital, vital);
    const float x = fa->posX;
    frame();
    EXPECT_EQ(watch(fa).attacks, 0);
    EXPECT_NEAR(fa->posX, x - 120.0f, 0.01f) << "flies on";
    EXPECT_EQ(fa->priv[0], 0);
}

// ---- the water column ----------------------------------------------------------------------

// The column rises round the head; once five of its drops have grown it
// strikes, and a catch is reported to the head, which stays between the
// fighters.
TEST_F(SerpentPress, TheWaterCatchesAndTellsTheHead) {
    ASSERT_NE(cast(1400.0f), nullptr);
    pl2data.posX = fa->posX - 200.0f;  // in the column's reach
    fa->cue = SERPENT_CUE_RISE;
    frame();
    FA_DATA* water = slotOf(MV_SERPENT_PRESS_WATER);
    ASSERT_NE(water, nullptr);
    watched = water;
    frame();
    EXPECT_EQ(seen.attacks, 0) << "too few drops";
    float reach = 0.0f;
    const int n = until(
        [&] {
            reach = std::max(reach, seen.attackR);
            return (fa->priv[3] & SERPENT_CAUGHT) != 0;
        },
        60);
    EXPECT_FLOAT_EQ(reach, 100.0f) << "the drops' circles";
    ASSERT_LT(n, 60) << "caught";
    EXPECT_EQ(pl2data.status & PL_ST_BEING_HIT, PL_ST_BEING_HIT);
    EXPECT_EQ(water->threat, 0);
    frames(40);
    EXPECT_LT(fa->posX, pl1data.posX);
    EXPECT_GT(fa->posX, pl2data.posX) << "between the fighters";
}

// Cue 2 disperses the drops; the column ends once the last has played out.
TEST_F(SerpentPress, DispersedWaterEnds) {
    ASSERT_NE(cast(6000.0f), nullptr);
    fa->cue = SERPENT_CUE_RISE;
    frame();
    FA_DATA* water = slotOf(MV_SERPENT_PRESS_WATER);
    ASSERT_NE(water, nullptr);
    const FA_REF w(water);
    frames(20);
    water->cue = 2;
    frame();
    EXPECT_EQ(water->priv[0], 2);
    EXPECT_LT(until([&] { return !w.get(); }, 60), 60);
}
}  // namespace
}  // namespace fenro_serpent_test
