// Nessa's fairy on the move bench: one fairy a player; out on cue 2, held
// while she fires (action 58) with exactly one burst, then on again; its turn
// back at 0.7 x kekkaiWidth; the dash's 1.5 x flight and its contact circle of
// her own key bit only; the rejoined orbit widening from radius 0.
#include <cmath>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/nessa/nessaMoves.h"
#include "player/moveRows.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"

namespace nessa_fairy_test {
namespace {

using mbench::MoveBench;

class Fairy : public MoveBench {
protected:
    // Her fairy as her script starts it, orbiting her from the next frames.
    FA_DATA* fairy(float d = 2400.0f) {
        start(FT_NESSA, FT_RAVO, d, true, true);
        FA_DATA* fa = launch(0, ACT_NEUTRAL, MV_TINKER_BELL, 0, 210);
        if (!fa) return nullptr;
        fa->cue = 1;
        fa->priv[2] = 70;
        fa->priv[3] = 680;
        fa->attackMask = 0x4000;
        fa->targetType = 0;
        frames(40);
        return fa;
    }
    // From the centre of its orbit (her x, y at height 0, where it settles).
    static float fromHer(const FA_DATA* fa) {
        return std::sqrt(std::pow(fa->posX - pl1data.posX, 2.0f) + std::pow(fa->posY - pl1data.posY, 2.0f) +
                         fa->posZ * fa->posZ);
    }
    // Her action, as a launcher's would show on the next frames.
    static void stand(uint16_t action) {
        mbench::bodyStands[0] = action;
        pl1data.action = action;
    }
};

// Published in optionFA; a second fairy for the same side returns at once.
TEST_F(Fairy, ASecondFairyOfTheSameSideReturnsAtOnce) {
    FA_DATA* fa = fairy();
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(tinkerBellWork[0].optionFA.get(), fa);
    EXPECT_NEAR(fromHer(fa), 300.0f, 30.0f) << "orbiting her";
    EXPECT_EQ(sprites(nessaEffectInfo[16]).empty(), false) << "its sprite";
    FA_DATA* other = launch(0, ACT_NEUTRAL, MV_TINKER_BELL, 0, 210);
    ASSERT_NE(other, nullptr);
    other->cue = 1;
    const FA_REF ref = other;
    frames(2);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(tinkerBellWork[0].optionFA.get(), fa);
}

// Out on cue 2; her follow-up (action 58) holds it where it is and fires
// exactly one burst there; when the action ends it flies on.
TEST_F(Fairy, HerFollowUpHoldsItFiresOneBurstThenItFliesOn) {
    FA_DATA* fa = fairy();
    ASSERT_NE(fa, nullptr);
    cues.clear();
    fa->cue = 2;
    frames(10);
    EXPECT_EQ(cueCount(-1, 29), 1) << "the leaving sound";
    stand(NESSA_BELL_FOLLOW);
    frame();
    fa->cue = 3;
    frame();
    const float x = fa->posX, y = fa->posY;
    frames(20);
    EXPECT_EQ(fa->posX, x);
    EXPECT_EQ(fa->posY, y);
    EXPECT_EQ(fa->cue, 3);
    EXPECT_EQ(countSlots(MV_SONIC_RHAPSODY), 1) << "one burst";
    const FA_DATA* w = slotOf(MV_SONIC_RHAPSODY);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->priv[1], 1);
    EXPECT_NEAR(w->posX, x, 100.0f);
    stand(ACT_NEUTRAL);
    frames(2);
    EXPECT_EQ(fa->cue, 2);
    EXPECT_NE(fa->posX, x) << "flies on";
    frames(60);
    EXPECT_LE(countSlots(MV_SONIC_RHAPSODY), 1);
}

// Flying out toward a wall it turns back once past 0.7 x kekkaiWidth (2800 for
// 4000): the frame it starts to turn follows the first frame beyond the line.
TEST_F(Fairy, ItTurnsBackAt2800InTheDefaultArena) {
    FA_DATA* fa = fairy(1200.0f);
    ASSERT_NE(fa, nullptr);
    // Her (facing -x) nearer that wall, the opponent out of the way; the orbit
    // follows her.
    pl1data.posX = -200.0f;
    pl2data.posX = -1400.0f;
    pl2data.posY = 1500.0f;
    frames(40);
    fa->cue = 2;
    frames(2);
    ASSERT_LT(fa->velX, -39.0f) << "out along her facing (-x)";
    float lastX = fa->posX, lastV = fa->velX, turnedFrom = 0.0f;
    for (int i = 0; i < 120 && turnedFrom == 0.0f; ++i) {
        frame();
        if (fa->velX > lastV + 0.01f) turnedFrom = lastX;
        lastX = fa->posX;
        lastV = fa->velX;
    }
    EXPECT_LT(turnedFrom, -2800.0f);
    EXPECT_GE(turnedFrom, -2840.0f) << "turned at the line";
    until([&] { return fa->cue == 1; }, 200);
    EXPECT_EQ(fa->cue, 1) << "back in the orbit";
}

// The dash flies 1.5 x as far a frame along its course as the flight out, and
// strikes only her own keys (its circle carries the owner's key bit alone).
TEST_F(Fairy, TheDashCoversOneAndAHalfTimesTheFlight) {
    float step[2] = {0.0f, 0.0f};
    for (const uint16_t cue : {uint16_t(2), uint16_t(4)}) {
        SCOPED_TRACE(cue);
        FA_DATA* fa = fairy(1200.0f);
        ASSERT_NE(fa, nullptr);
        fa->cue = cue;
        watched = fa;
        frames(3);
        const float x = fa->posX, y = fa->posY;
        frame();
        const float v = std::hypot(fa->velX, fa->velY);
        ASSERT_GT(v, 0.0f);
        // Along the course (the pull to the launch line moves it only sideways).
        step[cue == 4] = ((fa->posX - x) * fa->velX + (fa->posY - y) * fa->velY) / v;
        if (cue == 4) {
            EXPECT_EQ(seen.attackR, 100.0f);
            EXPECT_EQ(seen.targets, 0);
            EXPECT_EQ(fa->attackMask, 0x4000u);
        } else {
            EXPECT_EQ(seen.attacks, 0);
        }
        watched = nullptr;
        TearDown();
        SetUp();
    }
    EXPECT_NEAR(step[0], 40.0f, 0.1f);
    EXPECT_NEAR(step[1], 60.0f, 0.1f);
}

// Back within 250 of her it rejoins the orbit at radius 0: the frame it comes
// back in puts it 10 from its own point (the centre's pull at most 25), not on
// the old circle of 300; the orbit then widens again to 300.
TEST_F(Fairy, ItRejoinsTheOrbitAtRadiusZero) {
    FA_DATA* fa = fairy(1200.0f);
    ASSERT_NE(fa, nullptr);
    fa->cue = 2;
    frames(2);
    float x = fa->posX, y = fa->posY;
    for (int i = 0; i < 200 && fa->cue != 1; ++i) {
        x = fa->posX;
        y = fa->posY;
        frame();
    }
    ASSERT_EQ(fa->cue, 1);
    EXPECT_LE(std::hypot(fa->posX - x, fa->posY - y), 35.5f);
    frames(40);
    EXPECT_NEAR(fromHer(fa), 300.0f, 60.0f) << "widened to 300";
}

}  // namespace
}  // namespace nessa_fairy_test
