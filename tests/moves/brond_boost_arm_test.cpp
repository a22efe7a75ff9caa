// Brond's boost arm on the move bench, cued by hand as his actions cue it: the
// fist leaves straight ahead when the opponent is off his facing and homes in
// when he is in view, registers circles of 100 only while out, comes back and
// docks, relinking the forearm; the lock once lost stays lost; a guarded punch
// sparks and a clean one does not; the follow-up without the wire's reaction
// acts as a plain hit, with it the fist holds the opponent 300 ahead of him and
// docks there; a first fist held by a broken-off second arm docks all the same;
// a mother without a fist ends at once.
#include <cmath>
#include <vector>

#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "state/actions/brondActions.h"

namespace brond_boost_arm_test {
namespace {

using mbench::MoveBench;

constexpr int kRightArm = 10;  // the forearm the first fist flies
constexpr int32_t kFistBack = 3, kFistHome = 4, kFistHold = 2;

class BrondBoostArm : public MoveBench {
protected:
    FA_DATA* mother(uint16_t action = BROND_BOOST_ARM) {
        return launch(0, action, MV_BOOST_ARM_MOTHER, DAM_BLOW4, 220);
    }
    static FA_DATA* fist(int n = 0) { return slotOf(MV_BOOST_ARM_CHIELD, 0, n); }
    static bool armLinked(int part = kRightArm) {
        const MT_DATA* mt = pl1data.motion;
        return mt->mtd[mt->change[part]].flag & MT_LINK;
    }
    static int sparks() { return int(sprites(commonEffectInfo[12]).size()); }
    // Launches the right fist and returns it after its first frame out.
    FA_DATA* fire(FA_DATA*& m) {
        m = mother();
        if (!m) return nullptr;
        frames(5);
        m->cue = 1;
        frames(2);
        return fist();
    }
};

TEST_F(BrondBoostArm, OffHisFacingTheFistLeavesStraightAheadHomesAndDocks) {
    autoRotateFlag = 0;
    start(FT_BROND, FT_RAVO, 6000.0f);
    pl2data.posY = 3000.0f;  // about 45 degrees off his facing (-x)
    pl1data.rotY = 0;
    FA_DATA* m = nullptr;
    FA_DATA* fa = fire(m);
    ASSERT_NE(fa, nullptr);
    watched = fa;
    EXPECT_FALSE(armLinked()) << "the forearm flies on its own";
    EXPECT_EQ(m->priv[1], 1) << "out";
    // Straight ahead at first: along -x, hardly any y.
    const float x0 = fa->posX, y0 = fa->posY;
    frames(3);
    EXPECT_LT(fa->posX, x0 - 100.0f);
    EXPECT_LT(std::fabs(fa->posY - y0), 0.5f * std::fabs(fa->posX - x0)) << "not aimed at launch";
    EXPECT_EQ(seen.attacks, 1);
    EXPECT_EQ(seen.attackR, 100.0f);
    EXPECT_FALSE(sprites(brondEffectInfo[12]).empty()) << "the exhaust";
    // Out for at most 55 counted frames, circles all the while; then back.
    int out = 3;
    while (fa->priv[0] < kFistBack && out < 80) {
        frame();
        ++out;
    }
    EXPECT_LE(out, 56);
    EXPECT_GT(fa->posY, y0 + 100.0f) << "the homing turned it toward Ravo";
    frame();
    EXPECT_EQ(seen.attacks, 0) << "no circles on the way back";
    EXPECT_EQ(m->priv[1], 2);
    EXPECT_LT(until([&] { return fa->priv[0] == kFistHome; }, 200), 200) << "docks";
    EXPECT_TRUE(armLinked());
    EXPECT_EQ(cueCount(FT_BROND, 39), 1) << "the docking sound";
    EXPECT_LT(until([&] { return m->status == 0 && fa->status == 0; }, 10), 10);
    EXPECT_TRUE(sprites(brondEffectInfo[12]).empty()) << "the exhaust gone with it";
}

// The lock once lost stays lost: the speeds die away by a sixth a frame even
// when the error comes back within the cone; keepLock always follows.
TEST(BrondArmHoming, TheLockLostOutsideTheConeStaysLost) {
    using brondArm::setRotSpeed;
    struct Case {
        float heading;  // the target heading (the current is 0)
        int lostBefore;
        bool keepLock;
        int lostAfter;
        bool follows;   // the heading's speed moves toward the error
    };
    const Case cases[] = {
        {60.0f, 0, false, 0, true},    // within +-67.5
        {80.0f, 0, false, 1, false},   // outside: lost
        {30.0f, 1, false, 1, false},   // back inside, still lost
        {170.0f, 1, true, 1, true},    // holding or homing home: kept
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        const float target[2] = {0.0f, c.heading}, current[2] = {0.0f, 0.0f};
        float speed[2] = {0.0f, 1.2f};
        int lost = c.lostBefore;
        setRotSpeed(target, current, speed, 2.4f, 1.8f, &lost, c.keepLock, 135.0f);
        EXPECT_EQ(lost, c.lostAfter);
        if (c.follows)
            EXPECT_FLOAT_EQ(speed[1], c.heading > 0 ? 1.8f : -1.8f) << "eased and limited";
        else
            EXPECT_FLOAT_EQ(speed[1], 1.0f) << "dying away";
    }
    // A heading error of -200 is +160 after wrapping: outside the cone.
    const float target[2] = {0.0f, -200.0f}, current[2] = {0.0f, 0.0f};
    float speed[2] = {0.0f, 0.0f};
    int lost = 0;
    setRotSpeed(target, current, speed, 2.4f, 1.8f, &lost, false, 135.0f);
    EXPECT_EQ(lost, 1);
    float a = 540.0f;
    brondArm::setRotLimit(&a);
    EXPECT_FLOAT_EQ(a, 180.0f);
}

TEST_F(BrondBoostArm, AGuardedPunchSparksACleanOneDoesNot) {
    for (bool guard : {true, false}) {
        SCOPED_TRACE(guard);
        TearDown();
        SetUp();
        start(FT_BROND, FT_RAVO, 1600.0f);
        if (guard) {
            pl2data.padLevel = PAD_GUARD;
            pl2data.request = ACT_GUARD;
        }
        FA_DATA* m = nullptr;
        FA_DATA* fa = fire(m);
        ASSERT_NE(fa, nullptr);
        int sparked = 0;
        const int n = until([&] {
            sparked += sparks();
            return fa->priv[0] >= kFistBack;
        }, 60);
        ASSERT_LT(n, 60);
        EXPECT_EQ(fa->priv[1], 14) << "the recoil of 16, one counted frame in";
        frame();
        sparked += sparks();
        EXPECT_EQ(sparked > 0, guard);
        EXPECT_EQ(bool(pl2data.status & PL_ST_BEING_HIT), !guard);
        pl2data.padLevel = 0;
        EXPECT_LT(until([&] { return m->status == 0; }, 200), 200);
        EXPECT_TRUE(armLinked());
    }
}

// The follow-up armed: a hit whose victim stays out of the wire's reaction is
// a plain hit; a victim in it (damage kind 70/71) is held 300 ahead of him
// until the reaction ends, the mother reporting the hook.
TEST_F(BrondBoostArm, TheFollowUpHoldsOnlyAVictimOnTheWire) {
    for (bool wire : {false, true}) {
        SCOPED_TRACE(wire);
        TearDown();
        SetUp();
        start(FT_BROND, FT_RAVO, 1800.0f);
        FA_DATA* m = nullptr;
        FA_DATA* fa = fire(m);
        ASSERT_NE(fa, nullptr);
        m->cue = 3;
        m->atkKind = wire ? DAM_PILE : DAM_BLOW4;
        m->power = 10;
        frame();
        EXPECT_EQ(m->priv[0], 3) << "follow-up armed";
        EXPECT_EQ(fa->priv[0], 1);
        const int n = until([&] { return fa->priv[0] >= kFistHold; }, 60);
        ASSERT_LT(n, 60);
        if (!wire) {
            EXPECT_EQ(fa->priv[0], kFistBack) << "a plain hit";
            EXPECT_GT(sparks(), 0) << "armed, it sparks in either case";
            EXPECT_LT(until([&] { return m->status == 0; }, 200), 200);
            continue;
        }
        EXPECT_EQ(fa->priv[0], kFistHold);
        EXPECT_EQ(cueCount(FT_BROND, 41), 1) << "the catch";
        frame();
        EXPECT_EQ(m->priv[1], 2) << "the hook his action waits for";
        // Held while the victim stays on the wire; the fist draws toward the
        // point 300 ahead of him and docks there.
        const int held = until([&] {
            pl2data.damKind = DAM_PILE;
            return fa->priv[0] != kFistHold;
        }, 200);
        EXPECT_LT(held, 200);
        EXPECT_EQ(fa->priv[0], kFistHome) << "docked at the holding point";
        float dx, dy;
        faDirection(pl1data.rotY, &dx, &dy);
        EXPECT_LT(std::hypot(fa->posX - (pl1data.motion->rootPos[0] + 300.0f * dx),
                             fa->posY - (pl1data.motion->rootPos[1] + 300.0f * dy)),
                  200.0f);
        EXPECT_TRUE(armLinked());
        m->cue = 4;  // the pile driver's strike
        EXPECT_LT(until([&] { return m->status == 0; }, 20), 20);
    }
}

// The wire boost writes 1 into the first fist's hold word: broken off before
// its release into another special, the fist stays held; once he is out of the
// specials the first mother lets it go (its cue 1, the word 0) and it docks.
TEST_F(BrondBoostArm, AFirstFistHeldByABrokenOffSecondArmDocksOnceHeLeavesTheSpecials) {
    autoRotateFlag = 0;
    start(FT_BROND, FT_RAVO, 6000.0f);
    pl2data.posY = 3000.0f;
    FA_DATA* m = nullptr;
    FA_DATA* fa = fire(m);
    ASSERT_NE(fa, nullptr);
    mbench::bodyStands[0] = BROND_WIRE_BOOST;
    int32_t* word = boostArmLaunchWord(m);
    ASSERT_EQ(word, &fa->priv[2]);
    *word = 1;
    frames(80);
    EXPECT_NE(fa->priv[0], kFistHome) << "held off while the other arm is launched";
    mbench::bodyStands[0] = BROND_BOOST_ARM;  // broken off without the release
    frames(60);
    EXPECT_NE(fa->priv[0], kFistHome) << "still held off";
    mbench::bodyStands[0] = ACT_NEUTRAL;
    EXPECT_LT(until([&] { return fa->priv[0] == kFistHome; }, 300), 300);
    EXPECT_TRUE(armLinked());
    EXPECT_LT(until([&] { return m->status == 0; }, 10), 10);
    EXPECT_EQ(boostArmLaunchWord(m), nullptr);
}

TEST_F(BrondBoostArm, AMotherWithoutAFistEndsAtOnce) {
    start(FT_BROND, FT_RAVO, 6000.0f);
    FA_DATA* m = mother();
    ASSERT_NE(m, nullptr);
    frames(5);
    // Every other slot taken.
    std::vector<FA_DATA*> taken;
    for (FA_DATA& s : fa1data)
        if (s.status == 0) {
            s.status = FA_ST_USED;
            taken.push_back(&s);
        }
    m->cue = 1;
    EXPECT_LT(until([&] { return m->status == 0; }, 3), 3);
    EXPECT_TRUE(armLinked());
    for (FA_DATA* s : taken) s->status = 0;
}

}  // namespace
}  // namespace brond_boost_arm_test
