// Nessa's key traps on the move bench: placed where the fairy hovers (where she
// stands without one); strikes that leave a key standing (the opponent's, her
// normal shot's) and those that ring it into a disc (a disc's: index + 1 and
// 15 + its speed, away from the striker, its life and reach carried on; the
// harp's index 0..2); a strike in the release frame clashing it away with no
// disc; its life counted only in the fight, on moving frames, outside the harp;
// a settled sudden death ending it.
#include <cmath>

#include "game/mother.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/nessa/nessaMoves.h"
#include "player/moveRows.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"

namespace nessa_key_test {
namespace {

using mbench::MoveBench;

class Key : public MoveBench {
protected:
    void TearDown() override {
        playFlag = 1;
        suddendeath = 0;
        MoveBench::TearDown();
    }
    // A key of hers launched in action 50 and left in its placing phase.
    FA_DATA* placing(float x = 0.0f, float y = 1500.0f) {
        start(FT_NESSA, FT_RAVO, 2400.0f, true, true);
        fairy.posX = x;
        fairy.posY = y;
        fairy.status = FA_ST_USED;
        fairy.serial = 9;
        tinkerBellWork[0].optionFA = FA_REF(&fairy);
        FA_DATA* fa = launch(0, NESSA_PRELUDE_KEY, MV_PRELUDE_KEY, 0, 210);
        if (!fa) return nullptr;
        fa->targetType = 0x10;
        fa->attackMask = 0xa8028;
        frames(5);
        return fa;
    }
    // Released and placed.
    FA_DATA* placed() {
        FA_DATA* fa = placing();
        if (!fa) return nullptr;
        fa->cue = 1;
        frames(2);
        return fa;
    }
    // A striker of `side` and class `cls` at (x, y) beside the key, striking
    // with `mask`.
    void strike(int side, uint16_t cls, uint32_t mask, float x, float y, int row = -1) {
        startDecoy(side, cls, x, y, true);
        mbench::decoy->attackMask = mask;
        if (row >= 0) mbench::decoy->move = uint16_t(row);
    }
    FA_DATA fairy{};
};

TEST_F(Key, ItIsSetWhereTheFairyHoversOrWhereSheStandsWithoutOne) {
    FA_DATA* fa = placing(300.0f, 1200.0f);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->posX, 300.0f);
    EXPECT_EQ(fa->posY, 1200.0f);
    EXPECT_EQ(preludeKeyWork[0].preludeNum, 1);
    EXPECT_EQ(preludeKeyWork[0].preludeFlag, 1);
    TearDown();
    SetUp();
    start(FT_NESSA, FT_RAVO, 2400.0f, true, true);
    FA_DATA* lone = launch(0, NESSA_PRELUDE_KEY, MV_PRELUDE_KEY, 0, 210);
    ASSERT_NE(lone, nullptr);
    frames(5);
    EXPECT_EQ(lone->posX, pl1data.posX) << "no fairy: at her";
    EXPECT_EQ(lone->posY, pl1data.posY);
}

// Placed, it stands through the opponent's strikes on its type and her normal
// shot's; her own special rings it.
TEST_F(Key, OnlyHerOwnSpecialsRingIt) {
    struct Case {
        const char* name;
        int side;
        uint16_t cls;
        bool rings;
    };
    const Case cases[] = {
        {"the opponent's special", 1, FA_CLS_SPECIAL, false},
        {"her normal shot", 0, FA_CLS_SHOT, false},
        {"her special", 0, FA_CLS_SPECIAL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FA_DATA* fa = placed();
        ASSERT_NE(fa, nullptr);
        EXPECT_EQ(fa->priv[0], 1);
        EXPECT_EQ(fa->targetType, 0x4000u);
        const FA_REF ref = fa;
        strike(c.side, c.cls, 0x4000, fa->posX + 100.0f, fa->posY, MV_SONIC_RHAPSODY);
        mbench::decoy->priv[2] = 30;
        mbench::decoy->priv[3] = 600;
        bool disc = false;
        for (int i = 0; i < 3; ++i) {
            frame();
            disc = disc || countSlots(MV_DISCODE) > 0;
        }
        stopDecoy();
        EXPECT_EQ(ref.get() == nullptr, c.rings);
        EXPECT_EQ(disc, c.rings);
        EXPECT_EQ(preludeKeyWork[0].preludeNum, c.rings ? 0 : 1);
        TearDown();
        SetUp();
    }
}

// The disc a strike starts: away from the striker, 15 + the striker's speed
// and index + 1 from a disc, a random index 0..2 from the harp, 0 from the wave;
// the striker's private words 3 and 4 and the key's power.
TEST_F(Key, ADiscRingingAKeyStartsTheNextIndexAwayFromIt) {
    struct Case {
        int row;
        int lo, hi;   // the index
        float speed;  // the new disc's
    };
    const Case cases[] = {{MV_DISCODE, 3, 3, 15.0f + 20.0f}, {MV_BRUTAL_HARP_PARENT, 0, 2, 15.0f}, {MV_SONIC_RHAPSODY, 0, 0, 15.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        FA_DATA* fa = placed();
        ASSERT_NE(fa, nullptr);
        strike(0, FA_CLS_SPECIAL, 0x4000, fa->posX + 100.0f, fa->posY, c.row);
        mbench::decoy->priv[0] = 2;
        mbench::decoy->priv[2] = 90;
        mbench::decoy->priv[3] = 700;
        mbench::decoy->velX = 0.0f;
        mbench::decoy->velY = 20.0f;
        const float kx = fa->posX, ky = fa->posY;
        const FA_REF key = fa;
        until([&] { return !key.get(); }, 4);
        // The disc it started (the striker may be a disc of the same row).
        const FA_DATA* d = nullptr;
        for (int n = 0; FA_DATA* s = slotOf(MV_DISCODE, 0, n); ++n)
            if (s != mbench::decoy) d = s;
        stopDecoy();
        ASSERT_NE(d, nullptr);
        EXPECT_GE(d->priv[0], c.lo);
        EXPECT_LE(d->priv[0], c.hi);
        EXPECT_NEAR(d->velX, -c.speed, 0.2f) << "away from the striker (on its +x side)";
        EXPECT_NEAR(d->velY, 0.0f, 0.2f);
        EXPECT_EQ(d->posX, kx);
        EXPECT_EQ(d->posY, ky);
        EXPECT_EQ(d->priv[2], 90);
        EXPECT_EQ(d->priv[3], 700);
        EXPECT_EQ(d->power, 210);
        TearDown();
        SetUp();
    }
}

// Struck in its release frame (a target of 360 of its launch type), it clashes
// away with no disc.
TEST_F(Key, AStrikeInTheReleaseFrameClashesWithoutADisc) {
    FA_DATA* fa = placing();
    ASSERT_NE(fa, nullptr);
    strike(1, FA_CLS_SPECIAL, 0x10, fa->posX + 300.0f, fa->posY);
    watched = fa;
    fa->cue = 1;
    frame();
    EXPECT_EQ(seen.targetR, 360.0f);
    const FA_REF ref = fa;
    frame();
    stopDecoy();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(countSlots(MV_DISCODE), 0);
    EXPECT_EQ(preludeKeyWork[0].preludeNum, 0);
    EXPECT_EQ(preludeKeyWork[0].preludeFlag, 0);
    frames(2);
    EXPECT_EQ(countSlots(MV_DISCODE), 0);
}

// Its life of 1800 (the slot's counter) counts only fighting frames, moving
// ones, while she is not playing her harp.
TEST_F(Key, ItsLifeCountsOnlyFightingMovingFramesOutsideTheHarp) {
    enum Pause { NONE, ROUND_OVER, SLOWED, HARP };
    struct Case {
        Pause pause;
        int counted;  // of 40 frames
    };
    for (const Case c : {Case{NONE, 40}, Case{ROUND_OVER, 0}, Case{SLOWED, 20}, Case{HARP, 0}}) {
        SCOPED_TRACE(int(c.pause));
        FA_DATA* fa = placed();
        ASSERT_NE(fa, nullptr);
        EXPECT_NEAR(fa->counter, 1800, 2);
        if (c.pause == ROUND_OVER) playFlag = 2;
        if (c.pause == SLOWED) slowMotion(true);
        if (c.pause == HARP) {
            mbench::bodyStands[0] = NESSA_BRUTAL_HARP;
            pl1data.action = NESSA_BRUTAL_HARP;
        }
        frame();
        const int from = fa->counter;
        frames(40);
        EXPECT_EQ(from - fa->counter, c.counted);
        slowMotion(false);
        TearDown();
        SetUp();
    }
    // The last count ends it.
    FA_DATA* fa = placed();
    ASSERT_NE(fa, nullptr);
    const FA_REF ref = fa;
    fa->counter = 3;
    frames(3);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(preludeKeyWork[0].preludeNum, 0);
}

TEST_F(Key, ASettledSuddenDeathEndsTheKeys) {
    FA_DATA* fa = placed();
    ASSERT_NE(fa, nullptr);
    const FA_REF ref = fa;
    playFlag = 3;
    frames(3);
    EXPECT_NE(ref.get(), nullptr) << "an ordinary settled round leaves it";
    suddendeath = 1;
    frames(2);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(preludeKeyWork[0].preludeNum, 0);
}

}  // namespace
}  // namespace nessa_key_test
