// The win and lose pose effects.
#include <cmath>
#include <set>

#include "effect/Direct.h"
#include "effect/Wleffect.h"
#include "effect_fixture.h"
#include "player/anim/mtctrl.h"
#include "player/plact.h"
#include "runtime/Tssvc.h"
#include "state/records.h"
#include "state/world.h"

namespace pose_test {

namespace {

using fxtest::EffectTest;

// Fixture that sets up player 1 with the model mt1data. The tests choose a fighter and an action,
// start the effects with WinLostEffect and then find the sprites by their update function. All of
// this lives in globals, so the setup is repeated for each test.
class Pose : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        pl1data.side = 0;
        pl1data.motion = &mt1data;
        pl1data.posX = 0;
        pl1data.posY = 0;
        pl1data.posZ = -900;
        // Every part at (0, 100 p, -900), turned by nothing.
        for (int p = 0; p < MT_PART_MAX; ++p) {
            float* m = mt1data.matrix[p];
            // Elements 0, 5, 10 and 15 are the diagonal, which makes an identity matrix; movePart
            // then fills in the position at 12 to 14.
            for (int k = 0; k < 16; ++k) m[k] = (k % 5 == 0) ? 1.0f : 0.0f;
            movePart(p, 0.0f, 100.0f * float(p), -900.0f);
        }
    }
    void TearDown() override {
        // The player is a global, so the model is taken away again before the base class clears
        // up.
        pl1data.motion = nullptr;
        EffectTest::TearDown();
    }
    // Writes the position both to the part's own entry and to its matrix. The two must agree,
    // whichever of them an effect reads; the rotation is left as it is.
    static void movePart(int p, float x, float y, float z) {
        float* at = mt1data.pos[p];
        at[0] = x, at[1] = y, at[2] = z;
        float* m = mt1data.matrix[p];
        m[12] = x, m[13] = y, m[14] = z;
    }
    static void pose(uint16_t fighter, uint16_t action) {
        pl1data.fighter = fighter;
        pl1data.action = action;
    }
    // A sprite is recognised by its update function. The in-use flag is checked as well, because a
    // released slot may still hold its old function.
    static int spritesWith(void (*func)(EFF_WORK*)) {
        int n = 0;
        for (const EFF_WORK& e : effWork) n += ((e.flags & EFF_IN_USE) && e.func == func) ? 1 : 0;
        return n;
    }
    // The pointer leads into the pool: once the sprite has ended, the slot can belong to another
    // one. Gives null if no sprite matches.
    static EFF_WORK* firstWith(void (*func)(EFF_WORK*)) {
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func == func) return &e;
        return nullptr;
    }
    static int cloudsListed() {
        int n = 0;
        for (const DOTS& d : dotsWork) n += (d.head.kind & DRAW_IN_LIST) ? 1 : 0;
        return n;
    }
    // Empties the list between frames, so that cloudsListed counts only what the latest call
    // threw.
    static void dropClouds() {
        for (DOTS& d : dotsWork)
            if (d.head.kind & DRAW_IN_LIST) deleteDrawList(&d.head);
    }
};

TEST_F(Pose, OtherPairsGetNothing) {
    const struct {
        uint16_t fighter, action;
    } none[] = {{FT_RAVO, ACT_WON2}, {FT_RAVO, ACT_LOST1}, {FT_BROND, ACT_WON0}, {FT_BROND, ACT_LOST0},
                {FT_VORLASH, ACT_WON1}, {FT_YLVANE, ACT_WON2}, {FT_DORAK, ACT_WON0}, {FT_IKARUMI, ACT_WON0}};
    for (const auto& c : none) {
        pose(c.fighter, c.action);
        WinLostEffect(&pl1data);
        EXPECT_EQ(effWorkUseNum, 0) << c.fighter << " " << c.action;
        // Both draw lists are checked too, which catches a primitive made without a sprite.
        EXPECT_EQ(drawListCount(0) + drawListCount(1), 0);
    }
    // This pair does get an effect when a model is present, so only the missing model can be the
    // reason for nothing here.
    pl1data.motion = nullptr;  // no model: nothing to follow
    pose(FT_RAVO, ACT_WON0);
    WinLostEffect(&pl1data);
    EXPECT_EQ(effWorkUseNum, 0);
}

TEST_F(Pose, RavoSparksFollowTheHand) {
    pose(FT_RAVO, ACT_WON0);
    WinLostEffect(&pl1data);
    EFF_WORK* hand = firstWith(ravoHandEffFunc);
    ASSERT_NE(hand, nullptr);
    EXPECT_STREQ(ravoEffectInfo[5].name, "EF106");
    EXPECT_TRUE(hand->flags & EFF_NO_CULL);
    EXPECT_EQ(hand->alpha, 0);
    EXPECT_NEAR(hand->pos[1], 800.0f + 0.8f, 1e-3f) << "part 8 + 0.8 x its y axis";
    // Held still: sparks on about one frame in four.
    int thrown = 0;
    // Setting the age back to 5 before each call keeps the hand from reaching its fade. One frame
    // in four makes about 100 of 400, and the limits of 60 and 140 leave room for chance.
    for (int i = 0; i < 400; ++i) {
        hand->age = 5;
        ravoHandEffFunc(hand);
        thrown += cloudsListed();
        dropClouds();
    }
    EXPECT_GT(thrown, 60);
    EXPECT_LT(thrown, 140);
    // Moved more than 20 units a frame: every frame, from 200 below the hand.
    thrown = 0;
    movePart(8, 25.0f, 800.0f, -900.0f);
    hand->age = 5;
    ravoHandEffFunc(hand);  // the hand is found moved on the next frame
    dropClouds();
    for (int i = 1; i <= 20; ++i) {
        // Each step is 25 along x, above the 20 that makes sparks certain. The first move was made
        // before the loop and its clouds dropped, so all 20 calls counted here see a moving hand.
        movePart(8, 25.0f * float(i + 1), 800.0f, -900.0f);
        hand->age = 5;
        ravoHandEffFunc(hand);
        for (const DOTS& d : dotsWork) {
            if (!(d.head.kind & DRAW_IN_LIST)) continue;
            ++thrown;
            EXPECT_EQ(d.state, PARTICLE_ONE_SHOT);
            EXPECT_EQ(d.speedAbs, 200.0f);
            // The hand moves along x only, so its height stays 800.8 and the sparks start at
            // 600.8.
            EXPECT_NEAR(d.pos[1], 800.8f - 200.0f, 1e-3f);
        }
        dropClouds();
    }
    EXPECT_EQ(thrown, 20);
}

TEST_F(Pose, RavoHandFadesInAndOutAndLeavesWithThePose) {
    pose(FT_RAVO, ACT_WON0);
    WinLostEffect(&pl1data);
    EFF_WORK* hand = firstWith(ravoHandEffFunc);
    ASSERT_NE(hand, nullptr);
    int frames = 0;
    int16_t peak = 0;
    // The function is compared as well as the flag, since the slot may be taken by another sprite
    // as soon as the hand has gone.
    while ((hand->flags & EFF_IN_USE) && hand->func == ravoHandEffFunc && frames < 100) {
        drawFrame();
        // Sparks are dropped each frame so that they don't pile up over the hand's life.
        dropClouds();
        peak = std::max(peak, hand->alpha);
        if (hand->age == 17) {
            EXPECT_EQ(hand->rot, 45.0f);
        }
        ++frames;
    }
    EXPECT_EQ(peak, 255);
    // The 8 frames in lie within ages 0 to 19, so the sum is 20 + 8 = 28, not 8 + 20 + 8.
    EXPECT_EQ(frames, 28) << "8 frames in, shown until age 19, 8 frames out";
    // A new hand goes at once when the pose ends.
    WinLostEffect(&pl1data);
    hand = firstWith(ravoHandEffFunc);
    ASSERT_NE(hand, nullptr);
    // The pose ends before the hand has been drawn once; a single frame must remove it, with no
    // fade.
    pose(FT_RAVO, ACT_NEUTRAL);
    drawFrame();
    EXPECT_EQ(spritesWith(ravoHandEffFunc), 0);
}

TEST_F(Pose, VorlashRibbonsAndAtMostSixRays) {
    pose(FT_VORLASH, ACT_WON0);
    WinLostEffect(&pl1data);
    int ribbons = 0;
    for (const EFF_WORK& e : effWork) {
        if (!(e.flags & EFF_IN_USE) || e.func != elec) continue;
        ++ribbons;
        EXPECT_EQ(e.frame, 10);
        EXPECT_EQ(e.scaleX, 200.0f);
        EXPECT_EQ(e.scaleY, 100.0f);
        EXPECT_EQ(e.pos[1], 950.0f) << "between parts 8 and 11";
    }
    EXPECT_EQ(ribbons, 4);
    EFF_WORK* carrier = firstWith(polyManageEffFunc);
    ASSERT_NE(carrier, nullptr);
    EXPECT_TRUE(carrier->flags & EFF_HIDDEN);
    // The carrier keeps the far end of its ray in work words 1 to 3, as a world position. The near
    // end is the point between the hands, (0, 950, -900), which is subtracted for the length.
    const float end[3] = {effWorkF(carrier, 1), effWorkF(carrier, 2), effWorkF(carrier, 3)};
    const float len = std::sqrt(end[0] * end[0] + (end[1] - 950.0f) * (end[1] - 950.0f) +
                                (end[2] + 900.0f) * (end[2] + 900.0f));
    EXPECT_GE(len, 599.9f);
    EXPECT_LE(len, 603.1f);
    // The scale is half the length, so a ray of 600 gives 300.
    EXPECT_NEAR(carrier->scaleX, len * 0.5f, 0.1f);
    int most = 0;
    for (int i = 0; i < 200; ++i) {
        drawFrame();
        most = std::max(most, spritesWith(polyManageEffFunc));
    }
    // An exact value checks two things at once: six rays are reached within the 200 frames, and a
    // seventh never shows at the end of a frame.
    EXPECT_EQ(most, 6);
    pose(FT_VORLASH, ACT_NEUTRAL);
    drawFrame();
    EXPECT_EQ(spritesWith(polyManageEffFunc), 0);
}

TEST_F(Pose, BrondSmokeChainsOfNinePuffs) {
    pose(FT_BROND, ACT_WON2);
    WinLostEffect(&pl1data);
    EXPECT_EQ(spritesWith(waistSmokeFunc), 2);
    EXPECT_EQ(spritesWith(armSmokeFunc), 2);
    EFF_WORK* w = firstWith(waistSmokeFunc);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->flags & EFF_HIDDEN) << "shown from its first frame on";
    EXPECT_EQ(w->rayOffset, -75.0f);
    // Count each puff once, on the frame it is made, by its chain.
    int waist[2] = {0, 0}, arm[2] = {0, 0};
    std::set<int32_t> seen;
    for (int f = 0; f < 120; ++f) {
        drawFrame();
        for (const EFF_WORK& e : effWork) {
            // Age 1 is seen on one frame only, so each puff is counted once however long it lives.
            if (!(e.flags & EFF_IN_USE) || e.age != 1) continue;
            const int32_t word = int32_t(uint32_t(e.work[4]));
            // The fighter stands at z = -900, so the sign of this offset tells the two chains of a
            // kind apart.
            const float z = e.pos[2] + 900.0f;
            if (e.func == waistSmokeFunc) ++waist[z > 0 ? 0 : 1];
            if (e.func == armSmokeFunc) ++arm[z > 0 ? 0 : 1];
            if (e.func == waistSmokeFunc && z > 0) seen.insert(word);
        }
    }
    EXPECT_EQ(waist[0], 9);
    EXPECT_EQ(waist[1], 9);
    EXPECT_EQ(arm[0], 9);
    EXPECT_EQ(arm[1], 9);
    // The set alone would hide a repeated number. Together with the count of nine above, it shows
    // that each number from 0 to 8 occurs exactly once.
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    pose(FT_BROND, ACT_NEUTRAL);
    drawFrame();
    EXPECT_EQ(spritesWith(waistSmokeFunc) + spritesWith(armSmokeFunc), 0);
}

TEST_F(Pose, BrondLoseFlashEndsWithThePose) {
    mt1data.objectNum = 4;
    pose(FT_BROND, ACT_LOST1);
    WinLostEffect(&pl1data);
    ASSERT_NE(mt1data.lightList, nullptr);
    // 32767 is the largest signed 16-bit value; the flash is meant to end with the pose, not by
    // running out.
    EXPECT_EQ(mt1data.lightList[0].frames, 32767);
    EXPECT_EQ(mt1data.lightList[0].pattern, animPat);
    EFF_WORK* carrier = firstWith(brondLost1EffFunc);
    ASSERT_NE(carrier, nullptr);
    // An arc every frame round the fighter.
    brondLost1EffFunc(carrier);
    int arcs = 0;
    for (const ELECTRIC& a : electricWork) {
        if (!(a.head.kind & DRAW_IN_LIST)) continue;
        ++arcs;
        EXPECT_EQ(a.start[2], -900.0f);
        EXPECT_GE(a.length, 400.0f);
        EXPECT_LE(a.length, 700.0f);
        // The division is cut to a whole number: a length of 400 or 599 gives 2 middle points, 600
        // to 700 gives 3.
        EXPECT_EQ(a.middle, int(a.length / 200.0f));
        EXPECT_EQ(a.jitter, 50.0f);
    }
    EXPECT_EQ(arcs, 1);
    for (int i = 0; i < 3; ++i) {
        // The flash is advanced by the task system, not by drawing, so each round needs both the
        // task calls and drawFrame.
        TSSortProcess();
        TSServeProcess();
        drawFrame();
    }
    ASSERT_NE(mt1data.lightList, nullptr) << "flashing while the pose lasts";
    pose(FT_BROND, ACT_NEUTRAL);
    // Drawing removes the carrier at once, but the light list stays until the tasks run again,
    // which is why the two are checked in turn.
    drawFrame();
    EXPECT_EQ(spritesWith(brondLost1EffFunc), 0);
    TSSortProcess();
    TSServeProcess();
    EXPECT_EQ(mt1data.lightList, nullptr) << "the flash ends at its next tick";
}

TEST_F(Pose, YlvaneSparksOnlyOnFastMoves) {
    pose(FT_YLVANE, ACT_WON0);
    WinLostEffect(&pl1data);
    EXPECT_EQ(ylvaneWon0Flag, 1);
    ASSERT_EQ(spritesWith(handFireFunc), 2);
    EFF_WORK* fire = nullptr;
    // There are two fires; work word 4 holds the part each one follows, and the test takes the one
    // on part 11.
    for (EFF_WORK& e : effWork)
        if ((e.flags & EFF_IN_USE) && e.func == handFireFunc && e.work[4] == 11) fire = &e;
    ASSERT_NE(fire, nullptr);
    EXPECT_NEAR(fire->pos[1], 1101.0f, 1e-3f) << "part 11 + its y axis";
    // 60 units a frame along +x: turned along the motion, no spark.
    for (int i = 1; i <= 3; ++i) {
        movePart(11, 60.0f * float(i), 1100.0f, -900.0f);
        handFireFunc(fire);
        EXPECT_NEAR(fire->rot, -90.0f, 1e-3f);
    }
    EXPECT_EQ(spritesWith(sparkEffFunc), 0);
    // 120 a frame: a spark each frame, flipped at random.
    std::set<float> flips;
    for (int i = 1; i <= 12; ++i) {
        // x stays at 180, where the first loop ended, so the first step is also exactly 120,
        // straight up. The fires are called without drawing, so earlier sparks remain and the
        // count equals i.
        movePart(11, 180.0f, 1100.0f + 120.0f * float(i), -900.0f);
        handFireFunc(fire);
        EXPECT_EQ(spritesWith(sparkEffFunc), i);
        EXPECT_NEAR(fire->rot, -180.0f, 1e-3f);
    }
    for (const EFF_WORK& e : effWork)
        if ((e.flags & EFF_IN_USE) && e.func == sparkEffFunc) flips.insert(e.scaleY);
    EXPECT_EQ(flips, (std::set<float>{-1.92f, 1.92f}));
    // Held still: no turn.
    handFireFunc(fire);
    EXPECT_EQ(fire->rot, 0.0f);
    // The demo puts the fires out: they play their end animations.
    ylvaneWon0Flag = 0;
    handFireFunc(fire);
    EXPECT_EQ(fire->anim[0], fire->animEnd[0]);
    // Leaving the pose takes everything away.
    ylvaneWon0Flag = 1;
    pose(FT_YLVANE, ACT_NEUTRAL);
    drawFrame();
    EXPECT_EQ(spritesWith(handFireFunc) + spritesWith(sparkEffFunc), 0);
    EXPECT_EQ(ylvaneWon0Flag, 0);
}

}  // namespace

}  // namespace pose_test
