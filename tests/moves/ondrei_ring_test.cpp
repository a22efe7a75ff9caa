// Ondrei's ring on the move bench, cued by hand as his action cues it: given
// up in the hand, its trail fading before the flag drops; a catch that closes
// in and clings; a barrier held too long broken once; the cling's endings
// (its 902nd frame, the round's end, a time stop), each clearing the mark.
#include <gtest/gtest.h>

#include "moves/move_bench.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/ondreiActions.h"

namespace ondrei_ring_test {
namespace {

using mbench::MoveBench;

class Ring : public MoveBench {
protected:
    void TearDown() override {
        playFlag = 1;
        ondreiRingWork[0].ondreiRingFlag = 0;
        MoveBench::TearDown();
    }
    // The ring in Ondrei's hand (player 1, in his ring action, `d` from Ravo).
    FA_DATA* ring(float d = 1600.0f) {
        start(FT_ONDREI, FT_RAVO, d);
        FA_DATA* fa = launch(0, ONDREI_RING, MV_ONDREI_RING, DAM_RING, 0);
        if (!fa) return nullptr;
        frames(5);
        return fa;
    }
    // Thrown at Ravo and closed round him: the frames until it clings, or -1.
    int caught(FA_DATA* fa) {
        fa->cue = 1;
        const int n = until([&] { return fa->cue >= 4; }, 120);
        return fa->cue == 4 ? n : -1;
    }
    static int trailSparks() { return int(sprites(ondreiEffectInfo[0]).size()); }
};

// Out of his action in the hand: the rings and the circling sparkles go at
// once, the trail sparkles fade on and the flag drops only once they are gone.
TEST_F(Ring, GivenUpInTheHandItsTrailFadesBeforeTheFlagDrops) {
    FA_DATA* fa = ring();
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(ondreiRingWork[0].ondreiRingFlag, 1);
    EXPECT_GT(trailSparks(), 0);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frame();
    EXPECT_EQ(sprites(ondreiEffectInfo[3]).size(), 0u) << "the circling sparkles";
    int flagged = 0;
    while (ondreiRingWork[0].ondreiRingFlag && flagged < 40) {
        frame();
        ++flagged;
    }
    EXPECT_EQ(ondreiRingWork[0].ondreiRingFlag, 0);
    EXPECT_GE(flagged, 2) << "the trail faded first";
    EXPECT_LE(flagged, 20);
    EXPECT_EQ(trailSparks(), 0);
}

// Thrown into Ravo, the ring catches him, closes in over 45 frames and clings.
// A barrier he holds 17 frames breaks once (the mark set, the ring tightened);
// the cling ends in its 902nd fight frame, the mark cleared, and the rings fade.
TEST_F(Ring, ACaughtVictimsBarrierBreaksOnceAndTheClingEndsAtItsTime) {
    FA_DATA* fa = ring();
    ASSERT_NE(fa, nullptr);
    const int n = caught(fa);
    ASSERT_GT(n, 0);
    EXPECT_EQ(fa->threat, 0);
    int setFrames = 0;
    for (int i = 0; i < 24; ++i) {
        pl2data.status |= PL_ST_BARRIER;
        frame();
        if (pl2data.status & PL_ST_HELD) ++setFrames;
        if (i == 15) {
            EXPECT_FALSE(pl2data.status & PL_ST_HELD) << "16 frames are suffered";
        }
    }
    EXPECT_GT(setFrames, 0);
    pl2data.status &= ~PL_ST_BARRIER;
    frame();
    EXPECT_FALSE(pl2data.status & PL_ST_HELD) << "cleared once he neither guards nor holds a barrier";
    fa->priv[0] = 900;  // 900 fight frames of clinging run
    pl2data.status |= PL_ST_HELD;
    frame();
    EXPECT_EQ(fa->cue, 4);
    frame();
    EXPECT_EQ(fa->cue, 5) << "the 902nd frame";
    frame();
    EXPECT_FALSE(pl2data.status & PL_ST_HELD);
    until([&] { return !ondreiRingWork[0].ondreiRingFlag; }, 60);
    EXPECT_EQ(ondreiRingWork[0].ondreiRingFlag, 0);
}

// The round's end and a time stop end the cling too, each clearing the mark.
TEST_F(Ring, TheRoundsEndOrATimeStopEndTheCling) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        if (way) {
            TearDown();
            SetUp();
        }
        FA_DATA* fa = ring();
        ASSERT_NE(fa, nullptr);
        ASSERT_GT(caught(fa), 0);
        frames(2);
        pl2data.status |= PL_ST_HELD;
        if (way == 0)
            playFlag = 2;
        else
            timeStop = 1;
        frames(2);
        EXPECT_EQ(fa->cue, way == 0 ? 5 : 2);
        timeStop = 0;
        until([&] { return !ondreiRingWork[0].ondreiRingFlag; }, 60);
        EXPECT_EQ(ondreiRingWork[0].ondreiRingFlag, 0);
        EXPECT_FALSE(pl2data.status & PL_ST_HELD);
    }
}

// Thrown past everything, it shrinks away after 52 frames of flight.
TEST_F(Ring, AMissShrinksAwayAfterItsFlight) {
    FA_DATA* fa = ring();
    ASSERT_NE(fa, nullptr);
    fa->priv[1] = 0;
    pl2data.posY = 3000.0f;  // out of its way
    fa->cue = 1;
    const int flown = until([&] { return fa->cue == 2; }, 80);
    EXPECT_EQ(flown, 52);
    const int shrunk = until([&] { return fa->cue != 2 || !ondreiRingWork[0].ondreiRingFlag || fa->radius < 0; }, 40);
    EXPECT_LE(shrunk, 6);
}

}  // namespace
}  // namespace ondrei_ring_test
