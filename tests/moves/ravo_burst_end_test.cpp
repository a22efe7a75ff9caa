// Ravo's burst end: the hand's tails, shed sparks and flame texture, and the
// move driven through its slot as his three actions drive it: the hand's
// appearance, the swing, the catch, grip, drag and blast, time standing, and
// the hand waiting for a cue that does not come until a hit on Ravo; with a
// picture of the hand.
#include <cmath>
#include <cstring>
#include <vector>

#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "moves/ravo/burstEndHand.h"
#include "moves/ravo/ravoMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "ravo_fixture.h"

namespace ravo_burst_end_test {

namespace {

using rtest::END0;
using rtest::END1;
using rtest::END2;
using rtest::madeWith;
using rtest::RavoMoves;
namespace be = burstEndHand;

// ---- the burst end's hand and flames --------------------------------------------------------------

class HandFlames : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        initDrawList();
        std::memset(&ravo, 0, sizeof ravo);
        ravo.posX = 300;
        std::memset(static_cast<void*>(&h), 0, sizeof h);
        std::memset(items, 0, sizeof items);
    }
    void TearDown() override {
        initDrawList();
        kstest::resetGameState();
    }
    PL_DATA ravo;
    be::BE_HAND h;
    EM_ITEM items[be::kParts];
};

TEST_F(HandFlames, TheTailsStartOnTheThirdFifthAndSeventhMovingFrame) {
    be::BE_TAILS t;
    be::tailSetUp(t, &ravo);
    std::vector<int> started;
    int moving = 0;
    for (int frame = 0; frame < 12; ++frame) {
        const float r = frame % 3 == 2 ? 0.0f : 1.0f;  // every third frame time stands
        moving += r != 0.0f;
        be::appearingTails(t, h, &ravo, 0, r);
        for (int i = 0; i < be::kTails; ++i)
            if (t.tail[i]->alpha != 0 && int(started.size()) == i) started.push_back(moving);
    }
    EXPECT_EQ(started, (std::vector<int>{3, 5, 7}));
    for (int i = 0; i < be::kTails; ++i) EXPECT_EQ(t.tail[i]->pos[0], 300.0f) << "on Ravo's body: no hand yet";
    be::tailsDelete(t);
}

TEST_F(HandFlames, ASparkDriftsAtAFifthOfTheHandsMovementAndFadesAfter16Frames) {
    struct Case {
        float before, now, want;
    };
    const Case cases[] = {{100, 100, 0}, {0, 100, 20}, {250, 100, -30}};
    for (const Case& c : cases) {
        items[2].worldMatrix[15] = 1.0f;
        items[2].pos[0] = c.now;
        h.part[2] = &items[2];
        h.centre[2][0] = c.before;
        h.centreKept[2] = true;
        be::trailSpark(&ravo, h, 2, false);
        EFF_WORK* e = madeWith(be::moveTailEffect);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->func, be::moveTailEffect);
        EXPECT_FLOAT_EQ(effWorkF(e, 0), c.want);
        EXPECT_EQ(e->color[0][1], 192) << "its green and blue lowered";
        const int alpha = e->alpha;
        e->age = 15;
        be::moveTailEffect(e);
        EXPECT_FLOAT_EQ(e->pos[0], c.now + c.want);
        EXPECT_EQ(e->alpha, alpha);
        e->age = 16;
        be::moveTailEffect(e);
        EXPECT_EQ(e->alpha, alpha - 6);
        int n = 0;
        while ((e->flags & EFF_IN_USE) && n < 100) {
            be::moveTailEffect(e);
            ++n;
        }
        EXPECT_EQ(n, (alpha - 6) / 6 + 1) << "deleted once its alpha falls below 0";
    }
}

// ---- the burst end in play -------------------------------------------------------------------------

class BurstEnd : public RavoMoves {
protected:
    FA_DATA* cast() {
        FA_DATA* fa = launch(END0, MV_BURST_END, DAM_BURST_END, -320);
        if (!fa) return nullptr;
        watched = fa;
        // Up to the set-up, at the end of the start-up guard.
        until([&] { return fa->threat == 3; }, 10);
        return fa;
    }
    // Swinging (far from the opponent, or caught), then one of: 0 the cast ends
    // without the miss, 1 the grip's action and the explosion's end without the
    // grip, 2 neither (Ravo is struck at once). Left without its cue the hand
    // waits in its state (the swing hurting on, the caught hand over its
    // victim); struck, it stops hurting at once, fades and gives back its slot
    // and items.
    void waitsForItsCueUntilRavoIsStruck(int variant) {
        start(variant == 1 ? 700 : 3000);
        FA_DATA* fa = cast();
        ASSERT_NE(fa, nullptr);
        steps(10);
        fa->cue = BURST_CUE_SWING;
        steps(3);
        if (variant == 1) {
            ASSERT_LT(until([&] { return fa->priv[0] == BURST_FLY; }, 30), 30);
            const uint16_t lefts[] = {END1, END2, uint16_t(ACT_NEUTRAL)};  // grip, explosion, neither
            for (uint16_t left : lefts) {
                rtest::ravoStands = left;
                steps(40);
                EXPECT_EQ(fa->priv[0], BURST_FLY) << "waiting for its grip in action " << left;
                EXPECT_EQ(attacks, 0);
            }
        } else {
            EXPECT_EQ(attacks, 1) << "swinging";
            if (variant == 0) {
                rtest::ravoStands = ACT_NEUTRAL;  // the cast's motion is over
                int registered = 0;
                for (int i = 0; i < 40; ++i) {
                    step();
                    registered += attacks;
                }
                EXPECT_EQ(fa->priv[0], BURST_SWING) << "waiting for its miss";
                EXPECT_EQ(registered, 40) << "the swing hurts on";
            }
        }
        ASSERT_NE(fa->status, 0u);
        pl1data.status |= PL_ST_BEING_HIT;
        step();
        EXPECT_EQ(fa->priv[0], BURST_FADE);
        EXPECT_EQ(attacks, 0);
        EXPECT_EQ(fa->threat, 0);
        int registered = 0;
        const int n = until(
            [&] {
                registered += attacks;
                return fa->status == 0;
            },
            120);
        EXPECT_LT(n, 120) << "the slot is freed";
        EXPECT_EQ(registered, 0) << "no ghost circles";
        int taken = 0;
        for (const EM_ITEM& it : em1data.item) taken += it.flags != 0;
        EXPECT_EQ(taken, 0) << "every item back in the set";
        pl1data.status &= ~PL_ST_BEING_HIT;
    }
    static int listedDots() {
        int n = 0;
        for (const DOTS& d : dotsWork) n += (d.head.kind & DRAW_IN_LIST) ? 1 : 0;
        return n;
    }
    static int linkedItems() {
        int n = 0;
        for (const EM_ITEM& it : em1data.item) n += (it.flags & EM_TRANSLUCENT) ? 1 : 0;
        return n;
    }
};

TEST_F(BurstEnd, TheHandShowsOnItsFifthMovingFrameAndOnlyFollowsItBeforeTheSwing) {
    start(2400);
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->priv[0], BURST_APPEAR);
    for (int f = 2; f <= 4; ++f) {
        step();
        EXPECT_EQ(linkedItems(), 0) << f;
    }
    step();
    EXPECT_EQ(linkedItems(), 9) << "palm and fingers on the fifth";
    steps(3);
    EXPECT_EQ(attacks, 0) << "nothing hurts before the swing";
    EXPECT_GT(fa->radius, 300.0f) << "its reach follows the hand";
    EXPECT_LT(std::fabs(fa->posX - pl1data.posX), 600.0f);
    EXPECT_EQ(fa->threat, 3);
}

// Both model moves: a cast cancelled or struck within its first three moving
// frames shows nothing and frees its slot.
TEST_F(BurstEnd, ACastCutShortInItsFirstFramesShowsNothing) {
    struct Case {
        uint16_t action;
        int row;
        bool struck;
    };
    const Case cases[] = {{END0, MV_BURST_END, false}, {END0, MV_BURST_END, true},
                          {rtest::GOD, MV_GOD_PHOENIX, false}, {rtest::GOD, MV_GOD_PHOENIX, true}};
    start(2400);
    for (const Case& c : cases) {
        FA_DATA* fa = launch(c.action, c.row, DAM_BURST_END, 0);
        ASSERT_NE(fa, nullptr);
        steps(2);
        if (c.struck)
            pl1data.status |= PL_ST_BEING_HIT;
        else
            rtest::ravoStands = ACT_NEUTRAL;
        steps(3);
        EXPECT_EQ(fa->status, 0u) << c.row << (c.struck ? " struck" : " cancelled");
        EXPECT_EQ(linkedItems(), 0);
        int taken = 0;
        for (const EM_ITEM& it : em1data.item) taken += it.flags != 0;
        EXPECT_EQ(taken, 0) << "no item was taken";
        pl1data.status &= ~PL_ST_BEING_HIT;
        steps(2);
    }
}

TEST_F(BurstEnd, TheSwingCatchesTheVictimTheHandGripsDragsAndItsBlastLetsGo) {
    start(700);
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    steps(10);
    const int16_t vital = pl2data.vital;
    fa->cue = BURST_CUE_SWING;
    step();
    EXPECT_EQ(fa->priv[0], BURST_SWING);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(circles, 2);
    EXPECT_FLOAT_EQ(widest, 300.0f);
    ASSERT_LT(until([&] { return fa->priv[0] != BURST_SWING; }, 30), 30);
    ASSERT_EQ(fa->priv[0], BURST_FLY) << "caught";
    EXPECT_EQ(fa->priv[3], BURST_CAUGHT) << "the catch flag the cast passes on by";
    EXPECT_EQ(fa->threat, 0);
    EXPECT_EQ(pl2data.damKind & ~1, DAM_BURST_END);
    EXPECT_TRUE(pl2data.status & PL_ST_BEING_HIT) << "held";
    EXPECT_EQ(pl2data.vital, vital) << "the swing takes nothing";
    step();
    EXPECT_EQ(attacks, 0) << "nothing registers after the catch";

    rtest::ravoStands = END1;
    steps(4);
    fa->cue = BURST_CUE_GRIP;
    step();
    EXPECT_EQ(fa->priv[0], BURST_GRIP);
    steps(30);
    // The hold-off: pushed out to four of Ravo's body radii.
    EXPECT_GE(plDistance(), std::min(700.0f, 4.0f * pl1data.bodyRadius) - 2.0f);
    fa->cue = BURST_CUE_DRAG;
    step();
    EXPECT_EQ(fa->priv[0], BURST_DRAG);
    rtest::ravoStands = END2;
    steps(10);
    EXPECT_EQ(pl2data.vital, vital);
    fa->cue = BURST_CUE_EXPLODE;
    step();
    EXPECT_EQ(fa->priv[0], BURST_EXPLODE);
    EXPECT_EQ(attacks, 1);
    EXPECT_FLOAT_EQ(widest, 800.0f) << "the blast";
    EXPECT_EQ(pl2data.posZ, 0.0f);
    EXPECT_EQ(fa->priv[3], 0);
    step();
    EXPECT_EQ(attacks, 0) << "once";
    EXPECT_LT(pl2data.vital, vital);
    EXPECT_EQ(pl2data.damKind & ~1, DAM_BLOW4) << "the hold is over";
    rtest::ravoStands = ACT_NEUTRAL;
    const int n = until([&] { return fa->status == 0; }, 120);
    EXPECT_LT(n, 120) << "freed once its bursts are gone";
    EXPECT_GE(n, 16) << "17 moving frames of explosion";
}

// Until its explosion the hand ends only through a hit on Ravo: it does not
// watch his action, and a cue that never comes is waited for.
TEST_F(BurstEnd, ASwingWithoutItsMissSwingsOnUntilRavoIsStruck) { waitsForItsCueUntilRavoIsStruck(0); }

TEST_F(BurstEnd, ACatchWhoseGripNeverComesWaitsUntilRavoIsStruck) { waitsForItsCueUntilRavoIsStruck(1); }

TEST_F(BurstEnd, RavoStruckDuringTheSwingFadesTheHand) { waitsForItsCueUntilRavoIsStruck(2); }

// A swing that meets what it cannot hold (here a shot of the opponent's) sheds
// four spark bursts there and stops hurting; the miss then lets it follow
// through and fade.
TEST_F(BurstEnd, ASwingThatMeetsAShotShedsSparksStopsHurtingAndFollowsThroughOnTheMiss) {
    start(3000);
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    steps(10);
    startDecoy(FA_CLS_SHOT, fa);
    const int before = listedDots();
    step();  // the decoy stands on the hand from here on
    fa->cue = BURST_CUE_SWING;
    step();
    EXPECT_EQ(attacks, 1) << "the swing meets the shot";
    step();
    EXPECT_EQ(listedDots() - before, 4) << "four spark bursts where it met";
    EXPECT_EQ(attacks, 0) << "and hurts no more";
    steps(8);
    EXPECT_EQ(fa->priv[0], BURST_SWING) << "the swing goes on";
    EXPECT_EQ(attacks, 0);
    fa->cue = BURST_CUE_MISS;
    step();
    EXPECT_EQ(fa->priv[0], BURST_MISS);
    EXPECT_EQ(fa->threat, 0);
    EXPECT_LT(until([&] { return fa->status == 0; }, 120), 120);
}

TEST_F(BurstEnd, WhileTimeStandsTheSwingHoldsStillRegistersNothingAndTakesItsCue) {
    start(3000);
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    steps(10);
    fa->cue = BURST_CUE_SWING;
    steps(2);
    timeStop = 1;
    step();
    const float x = fa->posX, y = fa->posY;
    steps(3);
    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(fa->posX, x);
    EXPECT_EQ(fa->posY, y);
    EXPECT_EQ(fa->priv[0], BURST_SWING);
    fa->cue = BURST_CUE_MISS;
    step();
    EXPECT_EQ(fa->priv[0], BURST_MISS) << "the miss is taken";
    timeStop = 0;
    EXPECT_LT(until([&] { return fa->status == 0; }, 120), 120);
}

TEST_F(BurstEnd, TheFlameTextureAdvancesEverySecondMovingFrameAndStartsAgain) {
    start(2400);
    ASSERT_GE(em1data.texSet, 0);
    int counter = 0, frame = 0;
    std::vector<int> next;
    for (int f = 0; f < 20; ++f) {
        be::beTexAnim(&em1data, counter, frame);
        if (counter == 4) next.push_back(frame);
        counter -= 2;  // a moving frame
    }
    // Frames 0..7 each for two moving frames (the next one to show after
    // each), then frame 0 again once the eighth is past.
    EXPECT_EQ(next, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 1}));
    step();  // the overwrites reach the device
}

TEST_F(BurstEnd, PictureOfTheHandInItsSwing) {
    start(2400);
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    steps(16);
    fa->cue = BURST_CUE_SWING;
    steps(9);
    const float at[3] = {pl1data.posX - 450.0f, 150.0f, 0.0f};
    const float eye[3] = {at[0] - 800.0f, at[1] + 700.0f, -1700.0f};
    lookFrom(eye, at);
    stepToLook();
    EXPECT_GT(warm(0, 0, W, H), 800) << "a hand of fire";
    checkPicture("hand");
}

}  // namespace

}  // namespace ravo_burst_end_test
