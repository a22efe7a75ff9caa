// Ravo's triangle heat and burning trail driven through their slots' cues, as
// his actions write them: the triangle's catch, hold, ignition and end, its
// miss and its end hand-over; the trail's stages, strikes, clinging head,
// blast at the wall, its end without a wall, and the slot freed after the
// last cone.
#include <cmath>
#include <vector>

#include "player/Hitcheck.h"
#include "player/kekkai.h"
#include "ravo_rush_fixture.h"
#include "state/actions/ravoActions.h"
#include "state/world.h"

namespace ravo_rush_test {

namespace {

using rtest::RavoMove;

// ---- the triangle heat -----------------------------------------------------------------

class TriangleHeat : public RavoMove {
protected:
    void SetUp() override {
        RavoMove::SetUp();
        standing = RAVO_TRIANGLE_HEAT;  // the throw
    }
    FA_DATA* launchTriangle() {
        cast();
        FA_DATA* fa = launch(MV_TRIANGLE_HEAT, DAM_HEAT, 325);
        steps(5);  // its first run next frame, then its start-up guard
        return fa;
    }
    // Throws it and runs until it has caught (cue 2) or missed.
    void throwIt(FA_DATA* fa) {
        fa->cue = TRIANGLE_CUE_FLIGHT;
        until([fa] { return fa->cue != TRIANGLE_CUE_FLIGHT; }, 40);
    }
    // The triangle's sprite (the pool record of its row that calls back).
    static EFF_WORK* triangleSprite() {
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.coord == ravoEffectInfo[3].coord && e.func) return &e;
        return nullptr;
    }
    static int flames() {
        int n = 0;
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.coord == ravoEffectInfo[1].coord && e.func) ++n;
        return n;
    }
};

TEST_F(TriangleHeat, ItCatchesHoldsAndIgnitesAndOnlyTheFirstTickHurts) {
    FA_DATA* fa = launchTriangle();
    ASSERT_EQ(fa->status, 1u);
    EXPECT_EQ(fa->cls, FA_CLS_SPECIAL);
    EXPECT_EQ(fa->power, 0) << "the grab does no damage";
    EXPECT_EQ(triangleHeatWork[0].triangleFA.get(), fa);
    EXPECT_NE(triangleSprite(), nullptr);
    EXPECT_EQ(flames(), 6);
    EXPECT_FLOAT_EQ(fa->posX, pl1data.posX) << "held in his hand";

    const int16_t vital = pl2data.vital;
    fa->cue = TRIANGLE_CUE_FLIGHT;
    step();
    EXPECT_EQ(fa->threat, 1);
    EXPECT_FLOAT_EQ(fa->radius, 300.0f);
    until([fa] { return fa->cue != TRIANGLE_CUE_FLIGHT; }, 40);
    ASSERT_EQ(fa->cue, TRIANGLE_CUE_CAUGHT) << "caught";
    EXPECT_TRUE(pl2data.status & PL_ST_BEING_HIT);
    EXPECT_TRUE(pl2data.damKind == DAM_HEAT || pl2data.damKind == DAM_HEAT_BACK);
    EXPECT_EQ(pl2data.vital, vital) << "no damage from the grab";
    EXPECT_EQ(fa->threat, 0);

    // The pull: the triangle closes in on him.
    standing = RAVO_TRIANGLE_SEND;
    fa->cue = TRIANGLE_CUE_PULL;
    const float d0 = std::hypot(fa->posX - pl2data.posX, fa->posY - pl2data.posY);
    steps(10);
    EXPECT_LT(std::hypot(fa->posX - pl2data.posX, fa->posY - pl2data.posY), d0 * 0.2f);
    EXPECT_EQ(fa->cue, TRIANGLE_CUE_PULL);

    // The ignition: 30 moving frames, six ticks, the first with the cast's power.
    fa->atkKind = DAM_BLOW4;
    fa->cue = TRIANGLE_CUE_IGNITE;
    int drops = 0, frames = 0;
    int16_t last = pl2data.vital;
    while (fa->cue == TRIANGLE_CUE_IGNITE && frames < 60) {
        step();
        ++frames;
        if (pl2data.vital < last) ++drops;
        last = pl2data.vital;
    }
    EXPECT_EQ(fa->cue, TRIANGLE_CUE_END);
    EXPECT_NEAR(frames, 31, 1);
    EXPECT_EQ(drops, 1);
    EXPECT_LT(pl2data.vital, vital);
    EXPECT_EQ(triangleHeatWork[0].triangleFA.get(), nullptr);
    steps(3);
    EXPECT_EQ(fa->status, 0u) << "ended two frames after its end cue";
}

// The ignition strikes on the counted frames whose timer is a multiple of 6 and
// ends when the timer is 0, whatever frame that is: six ticks at full pace; in
// slow motion the timer's 0 comes on a held frame, which strikes nothing, so
// five, whichever kind of frame the ignition starts on.
TEST_F(TriangleHeat, TheIgnitionEndsAtTimerZeroWithFiveTicksInSlowMotion) {
    const struct {
        const char* pace;
        bool slow;
        uint8_t firstSlow;  // timeSlow on the ignition's first frame (odd: held)
        int ticks;
    } cases[] = {
        {"full pace", false, 0, 6},
        {"slow motion from a counted frame", true, 2, 5},
        {"slow motion from a held frame", true, 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pace);
        TearDown();
        SetUp();
        FA_DATA* fa = launchTriangle();
        throwIt(fa);
        ASSERT_EQ(fa->cue, TRIANGLE_CUE_CAUGHT);
        standing = RAVO_TRIANGLE_SEND;
        fa->cue = TRIANGLE_CUE_PULL;
        steps(10);
        ASSERT_EQ(fa->cue, TRIANGLE_CUE_PULL);
        fa->cue = TRIANGLE_CUE_IGNITE;
        int ticks = 0, n = 0;
        for (; fa->cue == TRIANGLE_CUE_IGNITE && n < 80; ++n) {
            if (c.slow) timeSlow = uint8_t(c.firstSlow + n);
            frame();
            for (int id = 0; id < hitAttackCount(); ++id)
                if (const HIT_DATA* e = hitAttackEntry(id); e && e->owner == fa) ++ticks;
            hitCheckPass();
            drawFrame();
        }
        timeSlow = 0;
        EXPECT_EQ(fa->cue, TRIANGLE_CUE_END);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(n, c.slow ? 60 + (c.firstSlow & 1) : 31) << "frames of fire: 30 counted ones and the end";
    }
}

TEST_F(TriangleHeat, TheCatchWindowClosesUnlessTheFollowUpRunsOrWhenTheVictimGetsFree) {
    struct Case {
        const char* name;
        bool followUp;     // Ravo stands in the follow-up action
        bool victimFreed;  // the victim leaves the hold after 20 frames
        int minFrames, maxFrames;  // frames from the catch to the end cue
    };
    const Case cases[] = {
        {"the window of 90 moving frames", false, false, 89, 92},
        {"held open while the follow-up runs, until the hold ends", true, false, 100, 199},
        {"the victim left the hold", false, true, 20, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FA_DATA* fa = launchTriangle();
        throwIt(fa);
        ASSERT_EQ(fa->cue, TRIANGLE_CUE_CAUGHT);
        if (c.followUp) standing = RAVO_TRIANGLE_SEND;
        int n = 0;
        while (fa->cue == TRIANGLE_CUE_CAUGHT && n < 200) {
            if (c.victimFreed && n == 20) pl2data.damKind = 0;
            step();
            ++n;
        }
        EXPECT_GE(n, c.minFrames);
        EXPECT_LE(n, c.maxFrames);
        if (n < 200) {
            EXPECT_EQ(triangleHeatWork[0].triangleFA.get(), nullptr);
        }
    }
}

TEST_F(TriangleHeat, AGuardingFighterIsNotCaughtAndTheTriangleShrinksAway) {
    FA_DATA* fa = launchTriangle();
    pl2data.request = ACT_GUARD;
    steps(8);
    ASSERT_TRUE(pl2data.status & PL_ST_GUARD);
    const int16_t vital = pl2data.vital;
    throwIt(fa);
    EXPECT_EQ(fa->cue, TRIANGLE_CUE_MISS) << "a miss";
    EXPECT_EQ(triangleHeatWork[0].triangleFA.get(), nullptr);
    EXPECT_EQ(pl2data.vital, vital);
    const int n = until([fa] { return fa->cue == TRIANGLE_CUE_END; }, 200);
    EXPECT_GT(n, 45);
    EXPECT_LT(n, 75) << "what was left of the flight, and 45 more";
    // The triangle shrinks away while it keeps turning, and its flames go with it.
    until([] { return triangleSprite() == nullptr && flames() == 0; }, 120);
    EXPECT_EQ(triangleSprite(), nullptr);
    EXPECT_EQ(flames(), 0);
}

TEST_F(TriangleHeat, ItsSpritesNeverReadTheSlotOnceItIsFreedEvenInATimeStop) {
    FA_DATA* fa = launchTriangle();
    throwIt(fa);
    ASSERT_EQ(fa->cue, TRIANGLE_CUE_CAUGHT);
    EFF_WORK* tri = triangleSprite();
    ASSERT_NE(tri, nullptr);
    // It ends, and time stops before its sprites' callbacks could have run.
    pl2data.damKind = 0;
    step();
    ASSERT_EQ(fa->cue, TRIANGLE_CUE_END);
    timeStop = 1;
    steps(3);
    ASSERT_EQ(fa->status, 0u);
    // The slot is handed to another move far away.
    FA_DATA* other = searchFA(fa1data);
    ASSERT_EQ(other, fa);
    other->status = 1;
    other->posX = 1900.0f;
    other->posY = 1900.0f;
    timeStop = 0;
    const float x = tri->pos[0];
    for (int i = 0; i < 5 && (tri->flags & EFF_IN_USE); ++i) {
        tri->func(tri);
        EXPECT_FLOAT_EQ(tri->pos[0], x) << "it follows no other move";
    }
    other->status = 0;
}

// ---- the burning trail ----------------------------------------------------------------------

class BurningTrail : public RavoMove {
protected:
    FA_DATA* launchTrail() {
        cast();
        FA_DATA* fa = launch(MV_BURNING_TRAIL, DAM_PUSH1, 0);
        steps(5);
        return fa;
    }
    // Ravo flies toward the opponent at 90 a frame (the flight's cue).
    void fly(FA_DATA* fa) {
        pl1data.actSpeedX = -90.0f;
        pl1data.actSpeedY = 0.0f;
        flying = true;
        fa->cue = TRAIL_CUE_FLIGHT;
    }
    // Lit, flown into the opponent, the head clinging to him (stage 3 unless
    // it missed), and Ravo landed.
    FA_DATA* clingToOpponent() {
        FA_DATA* fa = launchTrail();
        fa->cue = TRAIL_CUE_TRIANGLE;
        steps(3);
        fly(fa);
        step();
        until([fa] { return stageOf(fa) != TRAIL_FLIGHT; }, 20);
        flying = false;
        standing = RAVO_TRAIL_LANDING;
        return fa;
    }
    static int stageOf(const FA_DATA* fa) { return fa->priv[0]; }
    // A step that reads the radius the slot registered in it.
    static float stepRegistered(const FA_DATA* fa) {
        frame();
        const float r = attackRadius(fa);
        hitCheckPass();
        drawFrame();
        return r;
    }
    // Registered attack circles of the slot this frame (before the hit check's pass).
    static float attackRadius(const FA_DATA* fa) {
        const HIT_DATA* a = hitAttackEntry(fa->attackId);
        return a && a->owner == fa && a->circle ? a->circle->r : 0.0f;
    }
};

TEST_F(BurningTrail, RavoHitBeforeItsFlightBreaksTheCastAndNothingStrikes) {
    struct Case {
        const char* name;
        bool released;  // the triangle formed first
    };
    for (const Case c : {Case{"while the orbs gather", false}, Case{"while the triangle holds", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FA_DATA* fa = launchTrail();
        ASSERT_EQ(stageOf(fa), TRAIL_GATHER);
        if (c.released) {
            fa->cue = TRAIL_CUE_TRIANGLE;
            step();
            ASSERT_EQ(stageOf(fa), TRAIL_TRIANGLE);
            EXPECT_EQ(fa->threat, 3);
        }
        const int16_t vital = pl2data.vital;
        pl1data.status |= PL_ST_BEING_HIT;
        step();
        EXPECT_EQ(stageOf(fa), TRAIL_BROKEN);
        EXPECT_EQ(fa->threat, 0);
        const int n = until([fa] { return fa->status == 0; }, 60);
        EXPECT_LT(n, 60) << "the orbs burned out and the slot was freed";
        EXPECT_EQ(pl2data.vital, vital);
        pl1data.status &= ~PL_ST_BEING_HIT;
    }
}

TEST_F(BurningTrail, TheTrianglePausesEightMovingFramesAfterEachStrikeOnAFighter) {
    FA_DATA* fa = launchTrail();
    // The opponent against the wall behind him, Ravo close enough for the
    // triangle 300 ahead of him to reach him after every push.
    pl2data.posX = -1800.0f;
    pl1data.posX = -1320.0f;
    fa->cue = TRAIL_CUE_TRIANGLE;
    std::vector<int> strikes;
    for (int f = 0; f < 40; ++f) {
        step();
        if (pl2data.status & PL_ST_HIT) strikes.push_back(f);
    }
    EXPECT_EQ(stageOf(fa), TRAIL_TRIANGLE);
    ASSERT_GE(strikes.size(), 3u) << "it strikes again after each pause";
    for (size_t i = 1; i < strikes.size(); ++i) EXPECT_EQ(strikes[i] - strikes[i - 1], 9) << i;
    EXPECT_EQ(fa->atkKind, DAM_PUSH1);
    EXPECT_EQ(fa->power, 0);
}

TEST_F(BurningTrail, AClingingHeadBlowsUpOnceAtTheWallAndTheSlotOutlivesItsCones) {
    FA_DATA* fa = launchTrail();
    fa->cue = TRAIL_CUE_TRIANGLE;
    steps(3);
    fly(fa);
    step();
    EXPECT_EQ(stageOf(fa), TRAIL_FLIGHT);
    EXPECT_EQ(fa->atkKind, DAM_FLIGHT);
    EXPECT_EQ(fa->power, -260);
    EXPECT_EQ(fa->threat, 1);
    EXPECT_FLOAT_EQ(fa->radius, 60.0f);
    until([fa] { return stageOf(fa) != TRAIL_FLIGHT; }, 20);
    ASSERT_EQ(stageOf(fa), TRAIL_CLING) << "the head clings";
    EXPECT_EQ(fa->priv[1], TRAIL_CLUNG);
    EXPECT_EQ(fa->threat, 0);
    EXPECT_TRUE(pl2data.damKind == DAM_FLIGHT || pl2data.damKind == DAM_FLIGHT_BACK);
    flying = false;
    standing = RAVO_TRAIL_LANDING;  // he has landed
    // The head rides the victim to the wall, registering nothing, and blows up
    // there with one attack of radius 800 that is never registered again.
    std::vector<float> radii;
    for (int f = 0; f < 160 && fa->status; ++f) {
        radii.push_back(stepRegistered(fa));
        if (stageOf(fa) == TRAIL_EXPLODED) break;
    }
    ASSERT_EQ(stageOf(fa), TRAIL_EXPLODED) << "the blast at the wall";
    EXPECT_TRUE(pl2data.status & (PL_ST_WALL_X | PL_ST_WALL_Y));
    EXPECT_EQ(fa->power, 260);
    EXPECT_EQ(fa->atkKind, DAM_BLOW4);
    ASSERT_FALSE(radii.empty());
    EXPECT_FLOAT_EQ(radii.back(), 800.0f);
    for (size_t i = 0; i + 1 < radii.size(); ++i) EXPECT_LE(radii[i], 0.0f) << i;
    for (int f = 0; f < 3; ++f) EXPECT_LE(stepRegistered(fa), 0.0f);
    int gone = until([fa] { return stageOf(fa) == TRAIL_WAIT; }, 60);
    EXPECT_LT(gone, 60);
    const int cones = until([fa] { return fa->status == 0; }, 40);
    EXPECT_GT(cones, 0) << "the slot is freed after the last cone";
    EXPECT_LT(cones, 40);
}

// A victim that stands at such a wall while time stands: the blast, an attack
// like any other, waits for time to run again and then comes once.
TEST_F(BurningTrail, AtTheWallInATimeStopTheBlastWaitsForTimeToRun) {
    FA_DATA* fa = clingToOpponent();
    ASSERT_EQ(stageOf(fa), TRAIL_CLING);
    timeStop = 1;
    pl2data.posX = -(kekkaiWidth / 2.0f - float(pl2data.bodyRadius));
    pl2data.rotY = 0;
    pl2data.status |= PL_ST_WALL_X;
    for (int f = 0; f < 10; ++f) {
        EXPECT_LE(stepRegistered(fa), 0.0f) << f;
        EXPECT_EQ(stageOf(fa), TRAIL_CLING) << f;
    }
    timeStop = 0;
    float radius = 0.0f;
    for (int f = 0; f < 3 && stageOf(fa) == TRAIL_CLING; ++f) radius = stepRegistered(fa);
    EXPECT_EQ(stageOf(fa), TRAIL_EXPLODED) << "the blast once time runs";
    EXPECT_FLOAT_EQ(radius, 800.0f);
}

TEST_F(BurningTrail, WithoutAWallTheHeadLetsGoWhenTheFlightIsOver) {
    kekkaiWidth = 40000.0f;  // no wall within the victim's flight
    FA_DATA* fa = clingToOpponent();
    ASSERT_EQ(stageOf(fa), TRAIL_CLING);
    const int n = until([fa] { return stageOf(fa) != TRAIL_CLING; }, 400);
    EXPECT_LT(n, 400);
    EXPECT_EQ(stageOf(fa), TRAIL_FADE) << "the head fades";
    EXPECT_FALSE(pl2data.status & PL_ST_BEING_HIT);
    EXPECT_LT(until([fa] { return fa->status == 0; }, 200), 200) << "and the slot is freed";
    kekkaiWidth = 4000.0f;
}

TEST_F(BurningTrail, AGuardedHeadFadesAndAFlightCutShortEndsTheMove) {
    struct Case {
        const char* name;
        bool guard;  // the opponent guards
        int stage;   // what follows the flight
    };
    for (const Case c : {Case{"guarded", true, TRAIL_FADE}, Case{"he lands first", false, TRAIL_CUT}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FA_DATA* fa = launchTrail();
        if (c.guard) {
            pl2data.request = ACT_GUARD;
            steps(8);
        } else {
            pl2data.posY = 1500.0f;  // out of the head's way
        }
        fa->cue = TRAIL_CUE_TRIANGLE;
        steps(2);
        fly(fa);
        step();
        EXPECT_EQ(stageOf(fa), TRAIL_FLIGHT);
        if (!c.guard) {
            step();
            flying = false;
            standing = RAVO_TRAIL_LANDING;
        }
        until([fa] { return stageOf(fa) != TRAIL_FLIGHT; }, 30);
        EXPECT_EQ(stageOf(fa), c.stage);
        EXPECT_EQ(fa->threat, 0);
        EXPECT_EQ(fa->priv[1], 0);
        EXPECT_LT(until([fa] { return fa->status == 0; }, 200), 200);
    }
}

}  // namespace

}  // namespace ravo_rush_test
