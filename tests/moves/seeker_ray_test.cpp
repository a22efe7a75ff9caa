// Ondrei's seeker ray on the move bench: its charge and firing, the charge's
// cancel window, the start delays of the three rays, the choice of a prism by
// the stick or by distance, a ray that passes through the opponent into its
// prism, a clash that gives the prism back, and the attract demo's range.
// Prisms are settled slots of his put up by hand (no process), so the ray's
// side of their protocol is what is checked.
#include <cmath>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "state/actions/ondreiActions.h"
#include "state/world.h"

namespace seeker_ray_test {

namespace {

using mbench::MoveBench;

constexpr uint16_t kRayAction = ONDREI_SEEKER_RAY;
constexpr int kRayPower = 180;
constexpr int kFireFrame = 39;  // the frame after the launch in which a ray without delay fires

class SeekerRay : public MoveBench {
protected:
    void TearDown() override {
        attractDemoFlag = 0;
        MoveBench::TearDown();
    }
    // A ray of player 1 (Ondrei, in his ray action, 2400 from Ravo) launched
    // toward Ravo with steering `mode` and start delay `delay`.
    FA_DATA* ray(int32_t mode = 0, int32_t delay = 0, bool begin = true) {
        if (begin) start(FT_ONDREI, FT_RAVO);
        FA_DATA* fa = launch(0, kRayAction, MV_SEEKER_RAY, DAM_BLOW4, kRayPower);
        if (!fa) return nullptr;
        fa->rotY = uint16_t(vecAcchi2Kocchi(pl1data.posX, pl1data.posY, pl2data.posX, pl2data.posY) & 0xfff);
        fa->priv[0] = mode;
        fa->priv[3] = delay;
        return fa;
    }
    // A settled prism of Ondrei's at (x, y): a slot of row 31 PRISM_SETTLED.
    static FA_DATA* prismAt(float x, float y) {
        FA_DATA* p = searchFA(fa1data);
        if (!p) return nullptr;
        p->status = FA_ST_USED;
        ++p->serial;
        p->move = MV_PRISM_REFLECTER;
        p->cue = PRISM_SETTLED;
        p->owner = &pl1data;
        p->posX = x;
        p->posY = y;
        p->priv[0] = p->priv[1] = p->priv[2] = p->priv[3] = 0;
        return p;
    }
    // The point `r` from (x, y) in the middle of 12-bit direction d.
    static void toward(float x, float y, int d, float r, float* px, float* py) {
        const double a = (180.0 - (d + 0.5) * 360.0 / 4096.0) * 3.14159265358979 / 180.0;
        *px = x + float(r * std::cos(a));
        *py = y + float(r * std::sin(a));
    }
    static bool reservedBy(const FA_DATA* prism, const FA_DATA* ray) {
        return (prism->priv[2] & PRISM_RESERVED) && prismRayOf(prism) == ray;
    }
};

TEST_F(SeekerRay, ChargesThirtySevenFramesCreepingForwardFiresAndEndsOnRavo) {
    FA_DATA* fa = ray();
    ASSERT_NE(fa, nullptr);
    watched = fa;
    const uint16_t dir = fa->rotY;
    frames(10);
    const float x10 = fa->posX;
    frames(kFireFrame - 11);
    EXPECT_EQ(fa->cue, RAY_FIRING) << "37 counted charge frames";
    EXPECT_EQ(fa->threat, FA_THREAT_NONE);
    EXPECT_NEAR(x10 - fa->posX, 10.0f * float(kFireFrame - 11), 0.5f) << "the light creeps toward Ravo";
    EXPECT_FALSE(sprites(ondreiEffectInfo[4]).empty()) << "the head flash";
    cues.clear();
    frame();
    EXPECT_EQ(fa->cue, RAY_FLYING);
    EXPECT_EQ(fa->rotY, dir) << "steering mode 0 keeps the launched direction";
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
    EXPECT_FLOAT_EQ(seen.attackR, 100.0f);
    EXPECT_NEAR(std::sqrt(fa->velX * fa->velX + fa->velY * fa->velY), 175.0f, 0.01f);
    EXPECT_EQ(cueCount(FT_ONDREI, 41), 1);
    const int16_t vital = pl2data.vital;
    EXPECT_TRUE(until([&] { return fa->cue == RAY_ENDING; }, 40)) << "ends on Ravo";
    EXPECT_LT(pl2data.vital, vital);
    EXPECT_TRUE(until([&] { return fa->status == 0; }, 20)) << "narrows away";
}

// A hit on Ondrei cancels the ray only within its first 30 counted charge
// frames (the hit is seen in the frame after `at` frames, at the count at - 1).
TEST_F(SeekerRay, AHitOnOndreiEarlyInTheChargeFadesItUnfiredALaterOneDoesNot) {
    for (const int at : {10, 30, 31}) {
        SCOPED_TRACE(at);
        FA_DATA* fa = ray();
        ASSERT_NE(fa, nullptr);
        frames(at);
        pl1data.status |= PL_ST_BEING_HIT;
        frame();
        pl1data.status &= ~PL_ST_BEING_HIT;
        bool fired = false;
        until([&] {
            fired = fired || fa->cue >= RAY_FLYING;
            return fa->status == 0;
        }, 120);
        EXPECT_EQ(fa->status, 0u);
        EXPECT_EQ(fired, at - 1 >= 30);
        TearDown();
        SetUp();
    }
}

// Out of the special actions within the first four counted frames, the ray
// goes unfired; later it charges on.
TEST_F(SeekerRay, LeavingTheSpecialActionsEarlyTakesTheRayBack) {
    for (const int at : {2, 8}) {
        SCOPED_TRACE(at);
        FA_DATA* fa = ray();
        ASSERT_NE(fa, nullptr);
        frames(at);
        mbench::bodyStands[0] = ACT_NEUTRAL;
        bool fired = false;
        until([&] {
            fired = fired || fa->cue >= RAY_FLYING;
            return fa->status == 0;
        }, 120);
        EXPECT_EQ(fired, at > 4);
        TearDown();
        SetUp();
    }
}

// The three rays of the fan start 1, 6 and 11 frames late and each charges 37.
TEST_F(SeekerRay, TheFansRaysFireOneFiveAndTenFramesApart) {
    start(FT_ONDREI, FT_RAVO);
    pl2data.posY = 3000.0f;  // off their lines
    FA_DATA* fa[3];
    const int32_t delay[3] = {1, 6, 11};
    for (int i = 0; i < 3; ++i) {
        fa[i] = ray(0, delay[i], false);
        ASSERT_NE(fa[i], nullptr);
        fa[i]->rotY = uint16_t((1365 * (i + 1)) & 0xfff);
    }
    int fired[3] = {0, 0, 0};
    for (int n = 1; n <= kFireFrame + 12; ++n) {
        frame();
        for (int i = 0; i < 3; ++i)
            if (!fired[i] && fa[i]->cue == RAY_FLYING) fired[i] = n;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fired[i], kFireFrame + delay[i]) << i;
}

// The stick picks the prism nearest its bearing (from Ondrei) within a quarter
// turn; else the farthest one from the ray's head; guard held, none.
TEST_F(SeekerRay, TheStickPicksWithinAQuarterTurnElseTheFarthestPrism) {
    start(FT_ONDREI, FT_RAVO);
    struct Case {
        const char* name;
        uint16_t pad;
        int32_t mode;
        int nearDir;  // the near prism's direction from Ondrei; the far one's is 3072
        int chosen;   // 0 the near prism, 1 the far one, -1 none
    } cases[] = {
        {"stick up, near prism a quarter turn off", PAD_UP, 1, 2048, 0},
        {"stick up, near prism a unit more", PAD_UP, 1, 2049, 1},
        {"no lever", 0, 1, 2048, 1},
        {"guard held", PAD_GUARD, 1, 2048, -1},
        {"guard held, mode 2", PAD_GUARD, 2, 2048, -1},
        {"stick left, prisms taken by the stick only in mode 1", PAD_LEFT, 2, 2048, 1},
    };
    const float ox = pl1data.posX, oy = pl1data.posY;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float nx, ny;
        toward(ox, oy, c.nearDir, 1000.0f, &nx, &ny);
        FA_DATA* nearP = prismAt(nx, ny);
        FA_DATA* farP = prismAt(ox, oy - 3000.0f);  // straight down, 3000 away
        FA_DATA* r = searchFA(fa1data);
        ASSERT_TRUE(nearP && farP && r);
        ASSERT_EQ(vecAcchi2Kocchi(ox, oy, nx, ny), c.nearDir);
        r->status = FA_ST_USED;
        ++r->serial;
        r->move = MV_SEEKER_RAY;
        r->owner = &pl1data;
        r->posX = ox;
        r->posY = oy;
        r->rotY = 777;
        r->priv[0] = c.mode;
        pl1data.padLevel = c.pad;
        decideDirection(r);
        FA_DATA* want = c.chosen == 0 ? nearP : c.chosen == 1 ? farP : nullptr;
        EXPECT_EQ(reservedBy(nearP, r), want == nearP);
        EXPECT_EQ(reservedBy(farP, r), want == farP);
        if (want)
            EXPECT_EQ(r->rotY, uint16_t(vecAcchi2Kocchi(ox, oy, want->posX, want->posY)));
        else if (c.mode == 2)
            EXPECT_EQ(r->rotY, uint16_t(vecAcchi2Kocchi(ox, oy, pl2data.posX, pl2data.posY)));
        else
            EXPECT_EQ(r->rotY, 777) << "the launched direction";
        for (FA_DATA* p : {nearP, farP, r}) p->status = 0;
        seekerRayWork[0] = {};
    }
    pl1data.padLevel = 0;
}

// Steered into a prism behind Ravo, the ray hits him on its way, paints the
// light and strikes the prism; the prism keeps the ray recorded until the ray
// has ended, and then reads as released.
TEST_F(SeekerRay, ASteeredRayPassesThroughRavoAndStrikesItsPrism) {
    FA_DATA* fa = ray(1);
    ASSERT_NE(fa, nullptr);
    FA_DATA* prism = prismAt(-3000.0f, 0.0f);
    ASSERT_NE(prism, nullptr);
    frames(kFireFrame);
    ASSERT_EQ(fa->cue, RAY_FLYING);
    EXPECT_TRUE(reservedBy(prism, fa));
    const int16_t vital = pl2data.vital;
    bool past = false;
    until([&] {
        past = past || (fa->cue == RAY_FLYING && fa->posX < pl2data.posX - 300.0f);
        return prism->cue == PRISM_STRUCK;
    }, 40);
    EXPECT_LT(pl2data.vital, vital) << "Ravo was hit";
    EXPECT_TRUE(past) << "and the ray flew on";
    EXPECT_EQ(prism->cue, PRISM_STRUCK);
    EXPECT_LT(std::fabs(fa->posX - prism->posX), 175.0f + 175.0f);
    EXPECT_TRUE(reservedBy(prism, fa)) << "struck, the ray stays recorded";
    EXPECT_TRUE(until([&] { return fa->status == 0; }, 20));
    EXPECT_EQ(prismRayOf(prism), nullptr) << "an ended ray holds no prism";
}

// A ray that clashes with a shot gives its prism back for the next ray; one
// whose prism goes meanwhile flies on unsteered.
TEST_F(SeekerRay, AClashReleasesThePrismAndALostPrismLeavesTheRayFlying) {
    for (const bool clash : {true, false}) {
        SCOPED_TRACE(clash);
        FA_DATA* fa = ray(1);
        ASSERT_NE(fa, nullptr);
        pl2data.posY = 3000.0f;  // off the line
        FA_DATA* prism = prismAt(-3000.0f, 0.0f);
        ASSERT_NE(prism, nullptr);
        frames(kFireFrame);
        ASSERT_TRUE(reservedBy(prism, fa));
        if (clash)
            startDecoy(1, FA_CLS_SPECIAL, 0.0f, 0.0f, true);
        else
            prism->status = 0;
        EXPECT_TRUE(until([&] { return fa->cue == RAY_ENDING; }, 60));
        if (clash) {
            EXPECT_GT(fa->posX, 0.0f) << "stopped at the shot";
            EXPECT_FALSE(prism->priv[2] & PRISM_RESERVED);
            EXPECT_EQ(prismRayOf(prism), nullptr);
        } else {
            EXPECT_LT(fa->posX, -6000.0f) << "out of the arena";
        }
        stopDecoy();
        TearDown();
        SetUp();
    }
}

// In the attract demo the ray flies along Ondrei's facing and ends 4000 from him.
TEST_F(SeekerRay, InTheAttractDemoTheRayFliesAlongHisFacingAndEndsFourThousandOut) {
    FA_DATA* fa = ray(1);
    ASSERT_NE(fa, nullptr);
    kekkaiWidth = 12000.0f;
    pl2data.posY = 3000.0f;
    FA_DATA* prism = prismAt(pl1data.posX, 2000.0f);
    ASSERT_NE(prism, nullptr);
    attractDemoFlag = 1;
    const uint16_t facing = pl1data.rotY;
    frames(kFireFrame);
    ASSERT_EQ(fa->cue, RAY_FLYING);
    EXPECT_EQ(fa->rotY, facing);
    EXPECT_FALSE(prism->priv[2] & PRISM_RESERVED) << "no prism in the demo";
    EXPECT_TRUE(until([&] { return fa->cue == RAY_ENDING; }, 60));
    const float d = std::max(std::fabs(fa->posX - pl1data.posX), std::fabs(fa->posY - pl1data.posY));
    EXPECT_GT(d, 4000.0f);
    EXPECT_LE(d, 4000.0f + 175.0f);
}

// ---- through his launchers ----------------------------------------------------------------

// His own main loop launches the rays from the requests of actions 54 and 50.
class LaunchedRays : public MoveBench {
protected:
    void cast(uint16_t action) {
        start(FT_ONDREI, FT_RAVO, 2400.0f, false, false);
        pl1data.gauge = pl1data.gaugeCap = 1000;
        pl1data.request = action;
        frame();
        pl1data.request = ACT_NEUTRAL;
    }
};

TEST_F(LaunchedRays, TheSingleRayChargesFiresAndStrikesRavoAndTheFanFiresThree) {
    struct Case {
        uint16_t action;
        int rays;
    } cases[] = {{ONDREI_SEEKER_RAY, 1}, {ONDREI_TRINITY, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        cast(c.action);
        ASSERT_EQ(countSlots(MV_SEEKER_RAY), c.rays);
        const int16_t vital = pl2data.vital;
        int fired = 0, firstFire = 0;
        bool wasFlying[FA_SLOT_NUM] = {};
        for (int n = 1; n <= 120; ++n) {
            frame();
            for (int i = 0; i < FA_SLOT_NUM; ++i) {
                const FA_DATA& fa = fa1data[i];
                if (fa.status && fa.move == MV_SEEKER_RAY && fa.cue >= RAY_FLYING && !wasFlying[i]) {
                    wasFlying[i] = true;
                    ++fired;
                    if (!firstFire) firstFire = n;
                }
            }
        }
        EXPECT_EQ(fired, c.rays);
        EXPECT_GE(firstFire, 37) << "after 37 frames of charge";
        EXPECT_LT(pl2data.vital, vital) << "Ravo was struck";
        EXPECT_EQ(countSlots(MV_SEEKER_RAY), 0);
        TearDown();
        SetUp();
    }
}

}  // namespace

}  // namespace seeker_ray_test
