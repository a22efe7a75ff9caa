// The effect motion callbacks: timed fade, move and appear, the rolling throw
// and the orbit about a special-move slot.
#include <cmath>
#include <cstring>

#include "effect/Efffunc.h"
#include "effect_fixture.h"
#include "state/records.h"

namespace efffunc_test {

using namespace fxtest;

namespace {

// The tests mostly call a callback directly, one call being one tick, and read its parameters and
// progress from the sprite's work words. What those words mean differs from callback to callback.
class MotionCallback : public EffectTest {
protected:
    // A looping animation does not run out, so a sprite that leaves its list here was removed by
    // the callback under test.
    static EFF_WORK* looping(float x = 0, float y = 0, float z = -1000) {
        return sprite(&commonEffectInfo[4], x, y, z);  // EF005, a loop
    }
};

TEST_F(MotionCallback, MoveAndAppearFadesInTo255ThenOutUntilGone) {
    EFF_WORK* e = looping();
    ASSERT_NE(e, nullptr);
    e->alpha = 0;
    e->func = moveAppearEffect;
    // Words 1 to 3 are the movement per tick along x, y and z.
    effSetWorkF(e, 1, 2.0f);
    effSetWorkF(e, 2, -1.0f);
    effSetWorkF(e, 3, 0.5f);
    // Alpha rises by 64 a tick and later falls by 32. The fourth tick would reach 256, is held at
    // 255 and turns the fade round; from 31 the next step gives -1, which removes the sprite on
    // tick 12.
    e->work[4] = moveAppearWord(64, 32);
    const int expected[] = {64, 128, 192, 255, 223, 191, 159, 127, 95, 63, 31};
    int ticks = 0;
    for (int a : expected) {
        moveAppearEffect(e);
        ++ticks;
        EXPECT_EQ(e->alpha, a) << "tick " << ticks;
        EXPECT_TRUE(isDrawListed(&e->head));
    }
    // Bits 16 to 23 of the word hold the phase, next to the two steps.
    EXPECT_EQ((e->work[4] >> 16) & 0xff, 1u) << "fading out";
    moveAppearEffect(e);
    ++ticks;
    EXPECT_FALSE(isDrawListed(&e->head)) << "removed once below 0";
    // The removing tick still moves the sprite, so all 12 ticks count: x ends at 24, y at -12 and
    // z at -994.
    EXPECT_FLOAT_EQ(e->pos[0], 2.0f * float(ticks));
    EXPECT_FLOAT_EQ(e->pos[1], -1.0f * float(ticks));
    EXPECT_FLOAT_EQ(e->pos[2], -1000.0f + 0.5f * float(ticks));
}

TEST_F(MotionCallback, TimedFadeWaitsForItsDelayThenStepsUntilAlphaLeavesItsRange) {
    EFF_WORK* e = looping();
    ASSERT_NE(e, nullptr);
    e->alpha = 100;
    e->scaleX = e->scaleY = 1.0f;
    e->func = timeFadeEffect;
    // Word 1 is added to both scales per tick, word 3 is the delay in ticks and word 4 the alpha
    // step.
    effSetWorkF(e, 1, 0.5f);
    effSetWorkF(e, 3, 10.7f);  // truncated to 10
    // The step is stored as 16 bits, 65496 for -40, and the callback takes it as signed again.
    e->work[4] = uint16_t(int16_t(-40));
    // Through the drawing process, which ages the sprite a tick a frame.
    for (int tick = 0; tick <= 10; ++tick) {
        // Eleven frames pass unchanged because the delay itself still counts as waiting. After
        // them alpha goes 100, 60, 20 and then -20, which removes the sprite.
        drawFrame();
        EXPECT_EQ(e->alpha, 100) << "age " << tick;
        EXPECT_FLOAT_EQ(e->scaleX, 1.0f);
    }
    drawFrame();
    EXPECT_EQ(e->alpha, 60);
    EXPECT_FLOAT_EQ(e->scaleX, 1.5f);
    EXPECT_FLOAT_EQ(e->scaleY, 1.5f);
    drawFrame();
    EXPECT_EQ(e->alpha, 20);
    EXPECT_TRUE(isDrawListed(&e->head));
    drawFrame();
    EXPECT_FALSE(isDrawListed(&e->head)) << "removed on the tick its alpha passes below 0";
}

TEST_F(MotionCallback, TimedFadeRemovesASpriteWhoseScaleShrinksBelowZeroOrIsNotANumber) {
    struct Case {
        float step;
        float start;
        int ticks;  // callbacks until removed
    };
    // From 1.0 the scale goes 0.6, 0.2, -0.2, so the third call removes the sprite. NAN compares
    // false with everything, so a plain test for below 0 would never catch it; it must go on the
    // first call.
    for (const Case c : {Case{-0.4f, 1.0f, 3}, Case{0.0f, NAN, 1}}) {
        initDrawList();
        EFF_WORK* e = looping();
        ASSERT_NE(e, nullptr);
        e->scaleX = e->scaleY = c.start;
        effSetWorkF(e, 1, c.step);
        // Direct calls do not age the sprite, so the delay has to lie below its starting age or
        // the fade would never begin.
        effSetWorkF(e, 3, -1.0f);
        e->work[4] = 0;
        int n = 0;
        // The limit of 10 turns a sprite that is never removed into a failed count instead of an
        // endless loop.
        while (isDrawListed(&e->head) && n < 10) {
            timeFadeEffect(e);
            ++n;
        }
        EXPECT_EQ(n, c.ticks) << "step " << c.step;
    }
}

TEST_F(MotionCallback, RollingThrowFliesUnderGravityAndShrinksAway) {
    EFF_WORK* e = looping(100, 0, -1000);
    ASSERT_NE(e, nullptr);
    e->scaleX = 1.0f;
    e->scaleY = 2.0f;
    effSetWorkF(e, 1, 0.0f);  // direction 0 degrees: along -x
    effSetWorkF(e, 2, 10.0f);
    effSetWorkF(e, 3, 6.0f);
    // The shrink steps are in hundredths: 25 takes 0.25 a tick off scaleX and 10 takes 0.1 off
    // scaleY.
    e->work[4] = rollShrinkWord(25, 10);
    rollMoveEffect(e);
    EXPECT_NEAR(e->pos[0], 90.0f, 1e-3f);
    // The height moves by the current speed before gravity lowers it: speeds 6, 3 and 0 give
    // heights 6, 9 and 9.
    EXPECT_NEAR(e->pos[1], 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(effWorkF(e, 3), 3.0f) << "gravity 3 a tick";
    EXPECT_FLOAT_EQ(e->scaleX, 0.75f);
    EXPECT_FLOAT_EQ(e->scaleY, 1.9f);
    rollMoveEffect(e);
    EXPECT_NEAR(e->pos[1], 9.0f, 1e-3f);
    rollMoveEffect(e);
    EXPECT_NEAR(e->pos[1], 9.0f, 1e-3f) << "at the top of its arc";
    EXPECT_TRUE(isDrawListed(&e->head));
    // Four steps of 0.25 bring scaleX from 1 to exactly 0, which still counts as alive; the fifth
    // makes it negative and ends the sprite.
    rollMoveEffect(e);  // scaleX 0
    EXPECT_TRUE(isDrawListed(&e->head));
    rollMoveEffect(e);
    EXPECT_FALSE(isDrawListed(&e->head));
}

// Checks the orbit's radius without depending on the angles the sprite has reached.
float distanceTo(const EFF_WORK* e, const FA_DATA& s) {
    const float dx = e->pos[0] - s.posX, dy = e->pos[1] - s.posY, dz = e->pos[2] - s.posZ;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST_F(MotionCallback, OrbitClosesInTo170ThenRecedesAndFadesWhenItsSlotEnds) {
    FA_DATA& slot = fa1data[0];
    std::memset(&slot, 0, sizeof slot);
    slot.status = FA_ST_USED;
    slot.posX = 300.0f;
    slot.posY = 200.0f;
    slot.posZ = -50.0f;
    EFF_WORK* e = looping();
    ASSERT_NE(e, nullptr);
    e->alpha = 0;
    // Word 0 is the address of the slot to circle and word 4 the current radius.
    e->work[0] = reinterpret_cast<uintptr_t>(&slot);
    effSetWorkF(e, 1, 30.0f);
    effSetWorkF(e, 2, 45.0f);
    effSetWorkF(e, 3, 355.0f);
    e->work[4] = 250;
    // The radius shrinks by 16 a tick from 250 and stops at 170, while alpha gains 16 a tick.
    const int approach[] = {234, 218, 202, 186, 170, 170, 170};
    for (size_t i = 0; i < std::size(approach); ++i) {
        nearTargetEffect(e);
        EXPECT_EQ(int32_t(e->work[4]), approach[i]);
        EXPECT_NEAR(distanceTo(e, slot), float(approach[i]), 0.05f);
        EXPECT_EQ(e->alpha, std::min(16 * int(i + 1), 256));
    }
    // Seven ticks of 8 degrees make 56, so the angle passes 360 and comes back as 51.
    EXPECT_FLOAT_EQ(effWorkF(e, 3), 355.0f + 56.0f - 360.0f) << "turns 8 degrees a tick about z, wrapped";
    // It stays by the slot when the slot moves.
    slot.posX += 1000.0f;
    nearTargetEffect(e);
    EXPECT_NEAR(distanceTo(e, slot), 170.0f, 0.05f);
    // Phase 6: the slot's move ends.
    e->alpha = 20;
    // Now the radius grows by 16 and alpha drops by 8 a tick: 20, 12, 4, then -4, which removes
    // the sprite.
    slot.priv[3] = 6;
    nearTargetEffect(e);
    EXPECT_EQ(int32_t(e->work[4]), 186);
    EXPECT_EQ(e->alpha, 12);
    nearTargetEffect(e);
    EXPECT_EQ(int32_t(e->work[4]), 202);
    EXPECT_EQ(e->alpha, 4);
    EXPECT_NEAR(distanceTo(e, slot), 202.0f, 0.05f);
    nearTargetEffect(e);
    EXPECT_FALSE(isDrawListed(&e->head));
    slot.status = 0;
}

TEST_F(MotionCallback, OrbitAroundAFreedSlotRecedesAsIfItsMoveHadEnded) {
    FA_DATA& slot = fa2data[3];
    // With priv[3] at 0 the phase does not report an end, so the cleared status has to be what
    // releases the sprite.
    std::memset(&slot, 0, sizeof slot);  // free: priv[3] reads 0
    EFF_WORK* e = looping();
    ASSERT_NE(e, nullptr);
    e->alpha = 16;
    e->work[0] = reinterpret_cast<uintptr_t>(&slot);
    e->work[4] = 170;
    nearTargetEffect(e);
    EXPECT_EQ(int32_t(e->work[4]), 186);
    EXPECT_EQ(e->alpha, 8);
    nearTargetEffect(e);
    nearTargetEffect(e);
    EXPECT_FALSE(isDrawListed(&e->head)) << "gone instead of circling a dead slot for ever";
}

TEST_F(MotionCallback, OrbitLetsGoOfASlotHandedOutAgain) {
    FA_DATA& slot = fa1data[5];
    std::memset(&slot, 0, sizeof slot);
    slot.status = FA_ST_USED;
    slot.serial = 7;
    EFF_WORK* e = looping();
    ASSERT_NE(e, nullptr);
    e->alpha = 16;
    // Ties the sprite to this use of the slot, serial 7, and sets the starting radius. Status and
    // phase stay valid below, so the changed serial alone shows that the slot has a new owner.
    nearTargetSlot(e, &slot, 250);
    nearTargetEffect(e);
    EXPECT_EQ(int32_t(uint32_t(e->work[4])), 234) << "closes in on the slot it was given";
    // The slot is freed and made another move's: same record, a new use.
    slot.serial = 8;
    // A jump this large would show in the sprite's x if it still followed the slot.
    slot.posX = 5000.0f;
    slot.priv[3] = 0;
    const float before = e->pos[0];
    nearTargetEffect(e);
    EXPECT_EQ(int32_t(uint32_t(e->work[4])), 250) << "recedes as if its own move had ended";
    EXPECT_EQ(e->pos[0], before) << "and never follows the new move";
    // The closing tick raised alpha to 32 and the first receding one left 24, so four more steps
    // of 8 pass through 0 to -8 and remove it.
    for (int i = 0; i < 4 && isDrawListed(&e->head); ++i) nearTargetEffect(e);
    EXPECT_FALSE(isDrawListed(&e->head));
    slot.status = 0;
}

}  // namespace

}  // namespace efffunc_test
