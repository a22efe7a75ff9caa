// The fighter's frame machinery: geometry, movement, turning, aiming, the cancel
// window, action chaining and the per-frame step with its hit registration and
// its freeze through time stop and slow motion.
#include <cmath>
#include <vector>

#include "VXLlib/Ngr.h"
#include "core_fixture.h"
#include "motion/motion_fixture.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "state/actions/ravoActions.h"

namespace plsub_test {
using namespace fcore;
namespace {

// Short names keep the case tables readable. The combinations matter more than the single buttons:
// W | S asks for a dash, G | W for a catch, and G | W | S held for the charge.
constexpr uint16_t G = PAD_GUARD, W = PAD_WEAK, S = PAD_STRONG;
constexpr uint16_t UP = PAD_UP, RIGHT = PAD_RIGHT, DOWN = PAD_DOWN, LEFT = PAD_LEFT;

using Geometry = CoreTest;

// Angles are 12-bit, 4096 units to a full turn, with 0 at -x, a quarter turn at +y, 2048 at +x and
// 3072 at -y. This is the scale used for rotY, the hit tags and the aim in the tests below.
TEST_F(Geometry, DirectionBetweenTwoPoints) {
    const struct {
        float x1, y1, x2, y2;
        int32_t want;
    } cases[] = {
        {0, 0, -100, 0, 0},        // -x
        {0, 0, 100, 0, 2048},      // +x
        {0, 0, 0, -100, 3072},     // -y
        {0, 0, 0, 100, 1023},      // +y: the conversion's constant rounds just below
        {0, 0, 100, 100, 1535},
        {400, 0, -400, 0, 0},
        {-400, 0, 400, 0, 2048},
        // Exactly a full turn: kept within 12 bits (it would be 4096).
        {0, 0, -100, -0.0f, 0},
        {0, 0, -100, -1e-30f, 0},
    };
    // The range is checked apart from the value, because a tiny negative y difference toward -x
    // rounds up to a full turn. The result has to wrap to 0 there, since 4096 does not fit in 12
    // bits.
    for (const auto& c : cases) {
        const int32_t d = vecAcchi2Kocchi(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(d, c.want) << c.x2 << "," << c.y2;
        EXPECT_GE(d, 0);
        EXPECT_LE(d, 4095);
    }
}

// The 2D forms ignore z: a and b differ by (3, 4, 12), which gives 5 in the plane and 13 in space.
TEST_F(Geometry, Distances) {
    EXPECT_FLOAT_EQ(getDistance2D(0, 0, 3, 4), 5.0f);
    const float a[3] = {1, 1, 0}, b[3] = {4, 5, 12};
    EXPECT_FLOAT_EQ(getDistance2Dvec3(a, b), 5.0f);
    EXPECT_FLOAT_EQ(getDistance3D(0, 0, 0, 3, 4, 12), 13.0f);
    EXPECT_FLOAT_EQ(getDistance3Dvec3(a, b), 13.0f);
    float r1[3] = {100, 0, 0}, r2[3] = {-200, 400, 50};
    // plDistance reads the positions through the rootPos pointers, not posX and posY. The x and y
    // differences of 300 and 400 give 500; the z difference of 50 must not count, or the result
    // would be about 502.5.
    pl1data.rootPos = r1;
    pl2data.rootPos = r2;
    EXPECT_FLOAT_EQ(plDistance(), 500.0f);
}

// The reverse of vecAcchi2Kocchi on the same scale, so direction 0 must come back as (-1, 0) and
// 1024 as (0, 1). The tolerance allows for rounding in the sine and cosine.
TEST_F(Geometry, UnitVectorOfADirection) {
    const struct {
        int32_t d;
        float x, y;
    } cases[] = {{0, -1, 0}, {1024, 0, 1}, {2048, 1, 0}, {3072, 0, -1}};
    for (const auto& c : cases) {
        float x, y;
        plDirVector(c.d, &x, &y);
        EXPECT_NEAR(x, c.x, 1e-4) << c.d;
        EXPECT_NEAR(y, c.y, 1e-4) << c.d;
    }
}

// ---- movement -----------------------------------------------------------------------

using Movement = CoreTest;

// The order shows in the numbers: the first call moves by the full 16 and only then takes off 16 /
// 16, leaving 15 for the second call, so x ends at 31. Decaying first would give 15 after one
// call.
TEST_F(Movement, PositionMovesBeforeTheSpeedDecays) {
    pl1data.posX = 0;
    pl1data.speedX = 16;
    plMove(&pl1data);
    EXPECT_EQ(pl1data.posX, 16.0f);
    EXPECT_EQ(pl1data.speedX, 15.0f);  // friction: speed / 16
    plMove(&pl1data);
    EXPECT_EQ(pl1data.posX, 31.0f);
    // An acceleration replaces the friction.
    pl1data.posY = 0;
    // With an acceleration of -2 the speed goes from 10 to exactly 8. If friction also applied,
    // another 10 / 16 would be lost.
    pl1data.speedY = 10;
    pl1data.accelY = -2;
    plMove(&pl1data);
    EXPECT_EQ(pl1data.posY, 10.0f);
    EXPECT_EQ(pl1data.speedY, 8.0f);
    // A speed set every frame (walking) moves by exactly that speed.
    pl1data.posZ = 0;
    // The speed is written again before each move, so the decay after a move never reaches the
    // next one: 3 * 12 = 36. Set only once, the speed would fall to 11.25 and then about 10.55,
    // and z would end near 33.8.
    for (int i = 0; i < 3; ++i) {
        pl1data.speedZ = 12;
        plMove(&pl1data);
    }
    EXPECT_EQ(pl1data.posZ, 36.0f);
}

// Under the push bits the position moves by pushX and pushY and the ordinary speed is left out: x
// goes to 5 although speedX is 100. The push does not decay between calls, which is why Zhal's
// later move adds another 5 and reaches 10.
TEST_F(Movement, PushSpeedAndLirelsBoost) {
    pl1data.status = PL_ST_PUSH_X | PL_ST_PUSH_Y;
    pl1data.posX = pl1data.posY = 0;
    pl1data.pushX = 5;
    pl1data.pushY = -3;
    pl1data.speedX = 100;
    plMove(&pl1data);
    EXPECT_EQ(pl1data.posX, 5.0f);
    EXPECT_EQ(pl1data.posY, -3.0f);
    // While time stands still the push does not move a fighter other than Zhal.
    timeStop = 1;
    plMove(&pl1data);
    EXPECT_EQ(pl1data.posX, 5.0f);
    pl1data.fighter = FT_ZHAL;
    plMove(&pl1data);
    EXPECT_EQ(pl1data.posX, 10.0f);
    timeStop = 0;

    // The status is cleared first so that the push no longer replaces the speed. With the effect
    // timer running, Lirel covers more ground than the stored speed says, and by a different
    // factor on each axis: 20 becomes 27 on x (1.35 times) and 10 becomes 15 on z (1.5 times).
    pl1data.status = 0;
    pl1data.fighter = FT_LIREL;
    pl1data.effectTimer = 10;
    pl1data.posX = pl1data.posY = pl1data.posZ = 0;
    pl1data.speedX = 20;
    pl1data.speedY = 0;
    pl1data.speedZ = 10;
    plMove(&pl1data);
    EXPECT_FLOAT_EQ(pl1data.posX, 27.0f);
    EXPECT_FLOAT_EQ(pl1data.posZ, 15.0f);
}

// The limits follow from a wall at 2000 and a body radius of 200: a standing fighter stops at 2000
// - 200 = 1800, a knocked out one at 2000 - 2 * 200 = 1600. A clamped axis gets its wall bit.
TEST_F(Movement, ClampMarginAndWallBits) {
    stageNumber = 0;
    // These limits are set far outside the range of the cases, so the stop at 1800 on y comes from
    // the stage bounds and not from them.
    kekkaiUnderLimit = -99999;
    kekkaiUpperLimit = 99999;
    const struct {
        const char* name;
        uint32_t status;
        uint8_t crash;
        float x, y;
        float wantX, wantY;
        uint32_t wallBits;
    } cases[] = {
        {"inside", 0, 0, 100, 100, 100, 100, 0},
        {"right wall", 0, 0, 3000, 0, 1800, 0, PL_ST_WALL_X},
        {"ceiling and left wall", 0, 0, -3000, 3000, -1800, 1800, PL_ST_WALL_X | PL_ST_WALL_Y},
        {"knocked out: twice the radius", PL_ST_KO, 0, 3000, 0, 1600, 0, PL_ST_WALL_X},
        {"knocked out through a broken wall: the scenery", PL_ST_KO, 2, 3000, 0, 3000, 0, 0},
        {"a broken wall does not free the standing fighter", 0, 2, 3000, 0, 1800, 0, PL_ST_WALL_X},
        {"no clamp: last frame's wall bits stay", PL_ST_NO_CLAMP, 0, 3000, 0, 3000, 0, PL_ST_WALL_X | PL_ST_WALL_Y},
    };
    for (const auto& c : cases) {
        // Both wall bits are set beforehand, so a case that expects 0 proves that plMove clears
        // stale bits and does not merely leave them unset. The no clamp case relies on the same
        // start: there the old bits must survive.
        pl1data.status = c.status | PL_ST_WALL_X | PL_ST_WALL_Y;  // last frame's
        wallCrashFlag[0] = c.crash;
        pl1data.posX = c.x;
        pl1data.posY = c.y;
        pl1data.speedX = pl1data.speedY = 0;
        plMove(&pl1data);
        EXPECT_EQ(pl1data.posX, c.wantX) << c.name;
        EXPECT_EQ(pl1data.posY, c.wantY) << c.name;
        EXPECT_EQ(pl1data.status & (PL_ST_WALL_X | PL_ST_WALL_Y), c.wallBits) << c.name;
    }
}

// The pull needs an opponent who is Vorlash, a well hung into gravityMotherWork and its priv[1] at
// 1. The well stands at x = 2000, so the case at 0 is 2000 away and is pulled, while the one at
// -1600 is 3600 away and is not.
TEST_F(Movement, VorlashsGravityWellPulls) {
    FA_DATA& well = fa2data[0];
    well.status = 1;
    well.posX = 2000;
    well.posY = 0;
    well.priv[1] = 1;
    gravityMotherWork[1].gravityFA = &well;
    pl2data.fighter = FT_VORLASH;
    const struct {
        const char* name;
        uint16_t action;
        uint32_t status;
        uint16_t damKind;
        int32_t wellState;
        float x;
        bool pulled;
    } cases[] = {
        {"in range", 0, 0, 0, 1, 0, true},
        {"out of range", 0, 0, 0, 1, -1600, false},
        {"the well not pulling yet", 0, 0, 0, 0, 0, false},
        {"in a special move", RAVO_SPARK_RAIN, 0, 0, 1, 0, false},
        {"throwing", ACT_THROW0, 0, 0, 1, 0, false},
        {"being thrown", 0, 0, DAM_THROW_WALL_SIDE, 1, 0, false},
        {"knocked out", 0, PL_ST_KO, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        pl1data.action = c.action;
        pl1data.status = c.status;
        pl1data.damKind = c.damKind;
        well.priv[1] = c.wellState;
        pl1data.posX = c.x;
        pl1data.posY = 0;
        pl1data.speedX = pl1data.speedY = 0;
        plMove(&pl1data);
        // The pull is added to the speed before the move, so the fighter shifts by 3.5 in the same
        // frame. Friction then takes a sixteenth, leaving about 3.28. Speed starts at zero, so in
        // the other cases the position must not change at all.
        if (c.pulled) {
            EXPECT_NEAR(pl1data.posX, c.x + 3.5f, 1e-3) << c.name;
            EXPECT_NEAR(pl1data.speedX, 3.5f - 3.5f / 16.0f, 1e-3) << c.name;
        } else {
            EXPECT_EQ(pl1data.posX, c.x) << c.name;
        }
    }
    // The slot points at a well kept in global data, so it is unhooked here; otherwise a later
    // test that calls plMove against Vorlash could still be pulled.
    gravityMotherWork[1].gravityFA = nullptr;
    well.status = 0;
}

// ---- turning and aiming -------------------------------------------------------------

using Turning = CoreTest;

// With the second argument 0 a call turns by at most 128 units, and a remainder smaller than that
// lands exactly on the target. The roll in rotZ is brought back to 0 at the same rate. With the
// argument 1 the facing jumps straight to the target, here 2048 for an opponent on the +x side.
TEST_F(Turning, FacesTheOpponentBySteps) {
    autoRotateFlag = 1;
    pl1data.posX = -400;
    pl2data.posX = 400;
    pl1data.rotY = 1000;
    pl1data.rotZ = 300;
    const uint16_t want[] = {1128, 1256, 1384};
    for (uint16_t w : want) {
        plRotateY(&pl1data, 0);
        EXPECT_EQ(pl1data.rotY, w);
    }
    EXPECT_EQ(pl1data.rotZ, 0);  // 300 -> 172 -> 44 -> 0
    plRotateY(&pl1data, 1);
    EXPECT_EQ(pl1data.rotY, 2048);
    // The shorter way round, through 4095.
    pl1data.rotY = 3900;
    // From 3900 the way up to 4096 is 196 units, against 3900 downward. The first step gives 4028;
    // the remaining 68 are less than a step, so the second call lands on 0 rather than on 4096.
    pl2data.posX = -1000;  // to the -x side: direction 0
    plRotateY(&pl1data, 0);
    EXPECT_EQ(pl1data.rotY, 4028);
    plRotateY(&pl1data, 0);
    EXPECT_EQ(pl1data.rotY, 0);
}

// The facing comes from the walking action alone. Moving right means facing -x, direction 0. The
// other directions sit one unit below a multiple of 512, so comparing against a round 1024 or 2048
// would fail. Actions that are not walks leave rotY as it was.
TEST_F(Turning, WithoutAutoRotationAWalkerFacesItsWay) {
    const struct {
        uint16_t action, want;
    } cases[] = {{ACT_MOVE_R, 0},     {ACT_MOVE_L, 2047},  {ACT_MOVE_U, 1023},  {ACT_MOVE_D, 3071},
                 {ACT_MOVE_RU, 511},  {ACT_MOVE_RD, 3583}, {ACT_MOVE_LU, 1535}, {ACT_MOVE_LD, 2559},
                 {ACT_NEUTRAL, 777},  {ACT_GUARD, 777}};
    for (const auto& c : cases) {
        pl1data.rotY = 777;
        pl1data.action = c.action;
        plRotateY(&pl1data, 1);
        EXPECT_EQ(pl1data.rotY, c.want) << c.action;
    }
}

// The pitch depends on how steep the line to the opponent is, not on its side: left and right both
// give 0, above and below both give 3072. At 45 degrees it is 4096 - 512 = 3584, so the tilt
// counts down from a full turn.
TEST_F(Turning, PitchTowardTheOpponent) {
    autoRotateFlag = 1;
    const struct {
        float oppX, oppY;
        uint16_t want;
    } cases[] = {{400, 0, 0}, {-400, 0, 0}, {0, 500, 3072}, {0, -500, 3072}, {400, 400, 3584}};
    for (const auto& c : cases) {
        pl1data.posX = pl1data.posY = 0;
        pl2data.posX = c.oppX;
        pl2data.posY = c.oppY;
        plRotateX(&pl1data, 1);
        EXPECT_EQ(pl1data.rotX, c.want) << c.oppX << "," << c.oppY;
    }
    // From the start value 4095 to level is one unit.
    pl1data.rotX = 4095;
    pl2data.posX = 400;
    pl2data.posY = 0;
    plRotateX(&pl1data, 0);
    EXPECT_EQ(pl1data.rotX, 0);
}

TEST_F(Turning, TurnTowardAGivenAngle) {
    pl1data.rotY = 0;
    pl1data.rotZ = 100;
    // The target is 2148: going up takes 2148 units, going down 4096 - 2148 = 1948, so the turn
    // goes down by one step of 128. The roll of 100 is within one step and reaches 0 in the same
    // call.
    plRotateY2(&pl1data, 2048 + 100);  // the shorter way is down through 4095
    EXPECT_EQ(pl1data.rotY, 4096 - 128);
    EXPECT_EQ(pl1data.rotZ, 0);
    pl1data.rotX = 10;
    // The difference of 40 is less than a step, so the pitch lands on the given angle at once.
    plRotateX2(&pl1data, 50);
    EXPECT_EQ(pl1data.rotX, 50);
}

// The lever gives the aim on the angle scale, RIGHT being 0 and LEFT 2048, and the facing moves
// toward it the shorter way by at most maxTurn. From 1000 toward 0 the limit of 512 stops it at
// 488. From 3000 the aim of UP | RIGHT lies at about 512, reached sooner across zero, hence 3512.
// When both ways are equally long the angle goes up, as the first two cases show.
TEST_F(Turning, ShotAimFollowsTheLeverUpToTheTurnLimit) {
    const struct {
        const char* name;
        uint16_t rotY, lever;
        int32_t maxTurn;
        uint8_t ctrlMode;
        uint32_t status;
        uint16_t want;
    } cases[] = {
        {"opposite: exactly the limit", 0, LEFT, 512, 0, 0, 512},
        {"opposite from the other side", 2048, RIGHT, 512, 0, 0, 2560},
        {"within the limit: onto the aim", 100, RIGHT, 512, 0, 0, 0},
        {"within the limit across zero", 3900, RIGHT, 512, 0, 0, 0},
        {"beyond the limit, turning down", 1000, RIGHT, 512, 0, 0, 488},
        {"beyond the limit across zero", 3000, UP | RIGHT, 512, 0, 0, 3512},
        {"down+left", 2560, DOWN | LEFT, 512, 0, 0, 2560},
        {"no lever", 1000, 0, 512, 0, 0, 1000},
        {"opposite bits are no lever", 1000, LEFT | RIGHT, 512, 0, 0, 1000},
        {"AUTO mode", 1000, RIGHT, 512, 1, 0, 1000},
        {"after a command cancel", 1000, RIGHT, 512, 0, PL_ST_NO_CANCEL, 1000},
    };
    for (const auto& c : cases) {
        pl1data.rotY = c.rotY;
        pl1data.padLevel = c.lever;
        pl1data.ctrlMode = c.ctrlMode;
        pl1data.status = c.status;
        setShootVec(&pl1data, c.maxTurn);
        EXPECT_EQ(pl1data.rotY, c.want) << c.name;
    }
}

// ---- cancel window and chaining -----------------------------------------------------

using Chaining = CoreTest;

// dashCheck counts its own calls in cancelCount and lets an action end only while fewer than four
// were counted before. The same input therefore gives 1 four times and then 0.
TEST_F(Chaining, TheCancelWindowIsTheFirstFourCheckedFrames) {
    pl1data.action = ACT_ATTACK_W;
    pl1data.cancelCount = 0;
    std::vector<int32_t> got;
    for (int i = 0; i < 6; ++i) {
        pl1data.padTrig = W | S;  // a dash pressed on every frame
        pl1data.padLevel = W | S;
        got.push_back(dashCheck(&pl1data));
    }
    EXPECT_EQ(got, (std::vector<int32_t>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(pl1data.request, ACT_DUMMY);
    // After a command cancel the next action starts with the window closed.
    pl1data.cancelCount = 4;
    EXPECT_EQ(dashCheck(&pl1data), 0);
    // Outside the fight the checks are counted but cancel nothing.
    pl1data.cancelCount = 0;
    // The count goes up even though the result is 0, so checks made outside the fight use up the
    // window.
    playFlag = 2;
    EXPECT_EQ(dashCheck(&pl1data), 0);
    EXPECT_EQ(pl1data.cancelCount, 1);
    // A CPU fighter writes its own requests.
    playFlag = 1;
    pl1data.controller = 1;
    EXPECT_EQ(dashCheck(&pl1data), 0);
    EXPECT_EQ(pl1data.cancelCount, 2);
}

// Two outcomes are checked because they are separate: the result says whether the action ends now,
// the request says what should follow. A dash pressed during the dash attack or the catch gives
// result 0 but still leaves its request. Where the expected request is 0, the ACT_NEUTRAL set
// before the call was not touched.
TEST_F(Chaining, WhatEndsEachActionEarly) {
    // A reversal in the key history (release, left, right).
    const uint16_t reversal[3] = {RIGHT, LEFT, 0};
    const struct {
        const char* name;
        uint16_t action;
        uint16_t level, trig;
        bool withReversal;
        float speed;
        int32_t result;
        uint16_t request;
    } cases[] = {
        {"weak attack: dash", ACT_ATTACK_W, W | S, W | S, false, 0, 1, ACT_DUMMY},
        {"weak attack: catch", ACT_ATTACK_W, G | W, G | W, false, 0, 1, ACT_CATCH},
        {"weak attack: charge", ACT_ATTACK_W, G | W | S, 0, false, 0, 1, ACT_NCHARGE},
        {"dash attack: a dash is kept for later", ACT_DATTACK_W, W | S, W | S, false, 0, 0, ACT_DUMMY},
        {"dash attack: a circling dash cancels", ACT_DATTACK_W, W | S, W | S, true, 0, 1, ACT_DASH_T},
        {"catch: only the charge cancels", ACT_CATCH, G | W | S, 0, false, 0, 1, ACT_NCHARGE},
        {"catch: a dash is kept", ACT_CATCH, W | S, W | S, false, 0, 0, ACT_DUMMY},
        {"strong shot: a dash cancels", ACT_SHOOT_S0, W | S, W | S, false, 0, 1, ACT_DUMMY},
        {"ABA standing: like any action", ACT_ABA, W | S, W | S, false, 0, 1, ACT_DUMMY},
        {"ABA moving: like the dash attack", ACT_ABA, W | S, W | S, false, 5, 0, ACT_DUMMY},
        {"dash: no new dash", ACT_DASH, W | S, W | S, false, 0, 0, 0},
        {"circling dash: no second one", ACT_DASH_T, W | S, W | S, true, 0, 0, 0},
        {"walking: a dash", ACT_MOVE_R, W | S, W | S, false, 0, 1, ACT_DUMMY},
        {"walking: a circling dash", ACT_MOVE_R, W | S, W | S, true, 0, 1, ACT_DASH_T},
        {"guard held: no dash", ACT_GUARD, G | W, W | S, false, 0, 0, 0},
        {"special move: no catch", RAVO_SPARK_RAIN, G | W, G | W, false, 0, 0, 0},
        {"the catch itself: no catch", ACT_CATCH, G | W, G | W, false, 0, 0, 0},
        {"nothing pressed", ACT_ATTACK_W, 0, 0, false, 0, 0, 0},
    };
    // The key history is wiped after the reset and filled only where asked, since a leftover
    // reversal would turn a plain dash into ACT_DASH_T. Entry 0 is the newest, so the array holds
    // right, left, release.
    for (const auto& c : cases) {
        resetRecords();
        std::memset(key1data, 0, sizeof key1data);
        if (c.withReversal)
            for (int i = 0; i < 3; ++i) key1data[i] = reversal[i];
        pl1data.action = c.action;
        pl1data.request = ACT_NEUTRAL;
        pl1data.padLevel = c.level;
        pl1data.padTrig = c.trig;
        // The gauge is kept short of full, because with a full gauge the held charge buttons give
        // ACT_GUARD instead of ACT_NCHARGE.
        pl1data.gauge = 500;
        // Speed is part of the decision for ACT_ABA: at 0 a dash ends it, at 5 the dash is only
        // requested.
        pl1data.speedX = c.speed;
        pl1data.cancelCount = 0;
        EXPECT_EQ(dashCheck(&pl1data), c.result) << c.name;
        EXPECT_EQ(pl1data.request, c.request) << c.name;
    }
}

// padTrig3 carries presses from the frames just before, so the two buttons of a dash need not fall
// on the same frame: W remembered there and S pressed now make the pair. Once padTrig3 is empty, S
// alone is no dash.
TEST_F(Chaining, RecentPressesCountFourFrames) {
    pl1data.action = ACT_NEUTRAL;
    pl1data.padTrig3 = W;
    pl1data.padTrig = S;
    EXPECT_EQ(dashCheckSub(&pl1data, 0), 1);
    EXPECT_EQ(pl1data.request, ACT_DUMMY);
    pl1data.request = ACT_NEUTRAL;
    pl1data.padTrig3 = 0;
    EXPECT_EQ(dashCheckSub(&pl1data, 0), 0);
    // The charge by buttons held: full gauge gives the guard.
    pl1data.padLevel = G | W | S;
    pl1data.padTrig = 0;
    pl1data.gauge = pl1data.gaugeCap;
    EXPECT_EQ(dashCheckSub(&pl1data, 0), 1);
    EXPECT_EQ(pl1data.request, ACT_GUARD);
    // Already charging: nothing new.
    pl1data.action = ACT_NCHARGE;
    pl1data.request = ACT_NEUTRAL;
    EXPECT_EQ(dashCheckSub(&pl1data, 0), 0);
    // A CPU fighter never.
    pl1data.action = ACT_NEUTRAL;
    pl1data.controller = 1;
    EXPECT_EQ(dashCheckSub(&pl1data, 1), 0);
}

// When an action ends, getNextAction goes through the kept requests from the newest on and tries
// to pair the first usable one with an older entry. Weak and strong pair in either order up to two
// entries apart; a guard pairs with a weak attack only if it is the older of the two. If nothing
// usable is found, the request already in the record stays.
TEST_F(Chaining, TheNextActionJoinsPressesKeptDuringTheAction) {
    const uint16_t reversal[3] = {RIGHT, LEFT, 0};
    const struct {
        const char* name;
        std::vector<int16_t> keep;  // newest first
        int reversalAt;             // key history entry where a reversal ends, -1 none
        uint16_t want;
    } cases[] = {
        {"nothing kept: this frame's input stays", {}, -1, ACT_MOVE_R},
        {"requests below 26 are not taken", {ACT_NCHARGE, ACT_GUARD, ACT_DASH}, -1, ACT_MOVE_R},
        {"a weak attack", {ACT_ATTACK_W}, -1, ACT_ATTACK_W},
        {"the newest kept button wins", {0, ACT_ATTACK_S, 0, 0, ACT_ATTACK_W}, -1, ACT_ATTACK_S},
        {"weak then strong a frame later: dash", {ACT_ATTACK_S, ACT_ATTACK_W}, -1, ACT_DUMMY},
        {"strong then weak two frames later: dash", {ACT_ATTACK_W, 0, ACT_ATTACK_S}, -1, ACT_DUMMY},
        {"three frames apart: no dash", {ACT_ATTACK_S, 0, 0, ACT_ATTACK_W}, -1, ACT_ATTACK_S},
        {"weak with guard: catch", {ACT_ATTACK_W, ACT_GUARD}, -1, ACT_CATCH},
        {"weak with guard two frames on: catch", {ACT_ATTACK_W, 0, ACT_GUARD}, -1, ACT_CATCH},
        {"guard then weak: no catch", {ACT_GUARD, ACT_ATTACK_W}, -1, ACT_ATTACK_W},
        // The reversal is looked for in the history from the partner's entry on.
        {"weak and strong after a reversal: circling dash", {0, 0, ACT_ATTACK_S, ACT_ATTACK_W}, 3, ACT_DASH_T},
        {"a reversal after the presses does not count", {0, 0, ACT_ATTACK_S, ACT_ATTACK_W}, 0, ACT_DUMMY},
        {"dash request after a reversal", {0, ACT_DUMMY}, 1, ACT_DASH_T},
        {"dash request", {0, ACT_DUMMY}, -1, ACT_DUMMY},
        {"catch request", {ACT_CATCH}, -1, ACT_CATCH},
        {"a press at the end of the window", {0, 0, 0, 0, 0, 0, 0, ACT_ATTACK_W}, -1, ACT_ATTACK_W},
    };
    // In the circling dash case the strong press is entry 2 and its weak partner entry 3. A
    // reversal stored at 3 to 5 is found by a search starting at 3. Stored at 0 to 2 it came after
    // the presses, is passed over, and the plain dash remains.
    for (const auto& c : cases) {
        resetRecords();
        std::memset(key1data, 0, sizeof key1data);
        if (c.reversalAt >= 0)
            for (int i = 0; i < 3; ++i) key1data[c.reversalAt + i] = reversal[i];
        plActionKeepInit(0);
        for (size_t i = 0; i < c.keep.size(); ++i) plActionKeep[0][i] = c.keep[i];
        pl1data.action = ACT_ATTACK_W;
        pl1data.request = ACT_MOVE_R;
        getNextAction(&pl1data);
        // The finished action is dropped whatever is chosen; the follow-up travels only in the
        // request.
        EXPECT_EQ(pl1data.action, ACT_NEUTRAL) << c.name;
        EXPECT_EQ(pl1data.request, c.want) << c.name;
    }
    // A recent press decides before the kept ones; a CPU fighter keeps its request.
    resetRecords();
    plActionKeep[0][0] = ACT_ATTACK_W;
    // Both buttons are pressed on the current frame while a weak attack is kept, so the dash in
    // the request shows that the fresh press is looked at first.
    pl1data.padTrig = W | S;
    getNextAction(&pl1data);
    EXPECT_EQ(pl1data.request, ACT_DUMMY);
    pl1data.controller = 1;
    pl1data.request = ACT_WON0;
    pl1data.action = ACT_ATTACK_W;
    getNextAction(&pl1data);
    EXPECT_EQ(pl1data.request, ACT_WON0);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
}

// ---- the per-frame step -------------------------------------------------------------

// A fighter process that only steps: one plPutObj a frame.
PL_DATA* stepper = nullptr;
// stepReturns counts finished calls of plPutObj and lastStep holds the latest result. A lastStep
// of -1 means that no call has come back yet.
int stepReturns = 0;
int32_t lastStep = -1;

// The loop has no wait of its own, because plPutObj suspends the process inside itself after
// registering. A call begun in one frame therefore returns only in a later one, after the hit
// check has run. That is why the tests need a second frame before they can read a result, and why
// stepReturns is still 0 after the first.
void stepTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    for (;;) {
        lastStep = plPutObj(stepper);
        ++stepReturns;
    }
}

// Supplies a small real model and a single animation key, so that plPutObj can run in its own
// process. The tests steer it through key.flags, the status bits and the global time flags.
class Step : public CoreTest {
protected:
    // The base setup runs first, since the lines after it write into the shared player records.
    // The record's rootPos and rootRot are pointed at the model's own arrays, so both see the same
    // root position.
    void SetUp() override {
        CoreTest::SetUp();
        NgrInitTransParm();
        std::memset(&mt, 0, sizeof mt);
        ASSERT_EQ(MTSetupModel(&mt, &tiny.tree, 0, "tiny"), 0);
        // A scale of 0 would collapse the parts onto the root, and the registration test needs the
        // hand to lie away from the body.
        for (float& s : mt.rootScale) s = 1.0f;
        key = MOT_ANIM{&pose, 10, 0};
        mt.nowKey = &key;
        mt.firstKey = &key;
        pl1data.motion = &mt;
        pl1data.rootPos = mt.rootPos;
        pl1data.rootRot = mt.rootRot;
        pl1data.posX = 0;
        pl1data.posY = 0;
        pl2data.posX = 0;
        pl2data.posY = 500;  // straight above: direction 1023
        pl1data.attackRadius = 60;
        pl1data.attackPart = mtest::kHandPart;
        stepper = &pl1data;
        stepReturns = 0;
        lastStep = -1;
    }
    void TearDown() override {
        CoreTest::TearDown();
        stepper = nullptr;
    }
    // Only creates and sorts the process; the first step runs with the next frame(). A failed
    // ASSERT_NE leaves this helper, not the calling test.
    void start() {
        ASSERT_NE(TSCreateProcess2(6, stepTask, 4096, 32, nullptr), nullptr);
        TSSortProcess();
    }
    // One frame as the match runs it: the fighter registers, the hit check pairs,
    // the drawing process clears the registrations.
    void frameWithPass() {
        // The hit check must come between registering and clearing, as it pairs what is in the
        // buffers. Its results outlast the clearing, and the waiting step picks them up on its
        // next wake.
        frame();
        hitCheckPass();
        hitBuffClear();
    }

    mtest::TinyTree tiny;
    MT_DATA mt;
    MOT_AP pose{};
    MOT_ANIM key{};
};

// What the step registers, case by case, in the order the cases are tried.
TEST_F(Step, RegistrationCasesInOrder) {
    // The kind of attack expected in the buffer. When several conditions hold, the first one tried
    // wins: an active barrier comes before the attack key, and the attack key before the body key.
    // At most one attack is registered per step.
    enum Attack { NONE, BARRIER, PART, BODY, QDASH };
    const struct {
        const char* name;
        uint16_t side;
        uint32_t status;
        uint16_t action;
        int16_t keyFlags;
        bool target;
        int attack;
    } cases[] = {
        {"standing: body only", 0, 0, 0, 0, true, NONE},
        {"untargetable: nothing", 0, PL_ST_UNTARGET, 0, 0, false, NONE},
        {"barrier: target even when untargetable", 0, PL_ST_UNTARGET | PL_ST_BARRIER, 0, 0, true, BARRIER},
        {"barrier of player 2", 1, PL_ST_BARRIER, 0, 0, true, BARRIER},
        {"barrier before the attack key", 0, PL_ST_BARRIER, 0, MTK_ATTACK, true, BARRIER},
        {"barrier that connected: the attack key", 0, PL_ST_BARRIER | PL_ST_CONNECTED, 0, MTK_ATTACK, true, NONE},
        {"attack key", 0, 0, ACT_ATTACK_W, MTK_ATTACK, true, PART},
        {"attack key after connecting", 0, PL_ST_CONNECTED, ACT_ATTACK_W, MTK_ATTACK, true, NONE},
        {"attack key before the body key", 0, 0, ACT_ATTACK_W, MTK_ATTACK | MTK_BODY, true, PART},
        {"body key", 0, 0, ACT_ABA, MTK_BODY, true, BODY},
        {"body key, already issued", 0, PL_ST_BODY_ATTACK_DONE, ACT_ABA, MTK_BODY, true, NONE},
        {"quick dash", 0, 0, ACT_QDASH, 0, true, QDASH},
        {"quick dash of player 2", 1, 0, ACT_QDASH, 0, true, QDASH},
        {"quick dash after connecting", 0, PL_ST_CONNECTED, ACT_QDASH, 0, true, QDASH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the process system and the hit buffers afresh, so the previous case's stepping
        // process and its registrations do not add to the counts below.
        TSInit();
        hitBuffClear();
        PL_DATA& me = c.side == 0 ? pl1data : pl2data;
        PL_DATA& opp = c.side == 0 ? pl2data : pl1data;
        me.motion = &mt;
        me.rootPos = mt.rootPos;
        me.rootRot = mt.rootRot;
        me.status = c.status;
        me.action = c.action;
        // 300 differs from the direction to the opponent, 1023, so the tag reveals its source: the
        // hand attack and the quick dash carry the fighter's facing, the barrier and the body
        // attack carry the direction to the opponent.
        me.rotY = 300;
        me.posX = 0;
        me.posY = 0;
        me.attackRadius = 60;
        me.attackPart = mtest::kHandPart;
        opp.posX = 0;
        opp.posY = 500;
        opp.status = PL_ST_UNTARGET;  // registers nothing
        key.flags = c.keyFlags;
        stepper = &me;
        start();
        frame();

        const uint32_t mySide = me.side;
        ASSERT_EQ(hitTargetCount(), c.target ? 1 : 0);
        if (c.target) {
            const HIT_DATA* t = hitTargetEntry(0);
            EXPECT_EQ(t->owner, &me);
            EXPECT_EQ(t->mask, me.targetType);
            EXPECT_EQ(t->tag, me.ownerTag);
            EXPECT_EQ(t->circle->r, float(me.bodyRadius));
            // The ids are positions in the buffers, so the first entry is 0, and -1 stands for
            // nothing registered. The opponent is untargetable and adds no entry that could shift
            // them.
            EXPECT_EQ(me.targetId, 0);
        } else {
            EXPECT_EQ(me.targetId, -1);
        }
        ASSERT_EQ(hitAttackCount(), c.attack == NONE ? 0 : 1);
        EXPECT_EQ(me.attackId, c.attack == NONE ? -1 : 0);
        if (c.attack == NONE) {
            opp.status = 0;
            continue;
        }
        const HIT_DATA* a = hitAttackEntry(0);
        EXPECT_EQ(a->owner, &me);
        switch (c.attack) {
        case BARRIER:
            // The two sides use neighbouring bits: 0xa02 is 0x501 shifted left by one, and the
            // quick dash uses 8 and 4 in the same way. A mask taken from the wrong side would
            // strike the wrong player's targets.
            EXPECT_EQ(a->mask, mySide == 0 ? 0xa02u : 0x501u);
            EXPECT_EQ(a->tag, 1023);  // toward the opponent, straight above
            EXPECT_EQ(a->circle->r, 270.0f);
            EXPECT_EQ(a->circle->x, 0.0f);
            break;
        case PART:
            EXPECT_EQ(a->mask, me.attackMask);
            EXPECT_EQ(a->tag, 300);
            EXPECT_EQ(a->circle->r, 60.0f);
            EXPECT_EQ(a->circle->x, mt.pos[mtest::kHandPart][0]);
            EXPECT_EQ(a->circle->y, mt.pos[mtest::kHandPart][1]);
            EXPECT_NE(a->circle->y, 0.0f);  // the hand, not the body
            break;
        case BODY:
            EXPECT_EQ(a->mask, me.attackMask);
            EXPECT_EQ(a->tag, 1023);
            EXPECT_EQ(a->circle->x, 0.0f);
            EXPECT_EQ(a->circle->y, 0.0f);
            // Registering the body attack sets both bits at once. The DONE bit is what keeps it
            // from being issued again while the key is still showing.
            EXPECT_EQ(me.status & (PL_ST_BODY_ATTACK_DONE | PL_ST_BODY_ATTACK),
                      PL_ST_BODY_ATTACK_DONE | PL_ST_BODY_ATTACK);
            break;
        case QDASH:
            EXPECT_EQ(a->mask, mySide == 0 ? 8u : 4u);
            EXPECT_EQ(a->tag, 300);
            EXPECT_EQ(a->circle->r, float(me.bodyRadius));
            break;
        default:
            break;
        }
        opp.status = 0;
    }
}

TEST_F(Step, TheBodyAttackIsIssuedOncePerAction) {
    key.flags = MTK_BODY;
    pl1data.action = ACT_ABA;
    start();
    frame();
    EXPECT_EQ(hitAttackCount(), 1);
    // Without this the first frame's attack would still be in the buffer and the count after the
    // second frame would say nothing.
    hitBuffClear();
    frame();
    EXPECT_EQ(hitAttackCount(), 0);
    EXPECT_EQ(pl1data.attackId, -1);
}

TEST_F(Step, AConnectedAttackIsMarkedAndNotRegisteredAgain) {
    key.flags = MTK_ATTACK;
    start();
    frame();
    ASSERT_EQ(hitAttackCount(), 1);
    // Player 2's body where the hand strikes (registered as its process would).
    const HIT_CIRCLE* hand = hitAttackEntry(0)->circle;
    // The small circle lies right on the hand, and its type 2 stands for player 2's body. The
    // position is read from the registered attack before the buffers are cleared.
    const uint16_t t = setTarget(&pl2data, 2, PROC_PLAYER2, hand->x, hand->y, 10);
    hitCheckPass();
    hitBuffClear();
    // The result can still be fetched by its id after the buffers were cleared, which is what lets
    // the step read it one frame later.
    ASSERT_NE(getDamInfo(int16_t(t)), nullptr);
    frame();  // reads its result, then registers the next frame: no attack
    EXPECT_EQ(pl1data.status & PL_ST_CONNECTED, PL_ST_CONNECTED);
    EXPECT_EQ(hitAttackCount(), 0);
    EXPECT_EQ(lastStep, 0);
}

// At its key the lunge copies actSpeedX and actSpeedY into the speed and sets PL_ST_SPEED_TAKEN.
// The speed is then changed to 1 by hand: if the key, still showing, were honoured again, it would
// be back at 30.
TEST_F(Step, TheLungeIsTakenOnceAtItsKey) {
    key.flags = MTK_SPEED;
    pl1data.actSpeedX = 30;
    pl1data.actSpeedY = -5;
    start();
    frame();
    EXPECT_EQ(pl1data.speedX, 30.0f);
    EXPECT_EQ(pl1data.speedY, -5.0f);
    EXPECT_TRUE(pl1data.status & PL_ST_SPEED_TAKEN);
    pl1data.speedX = 1;
    hitBuffClear();
    frame();
    EXPECT_EQ(pl1data.speedX, 1.0f);
}

TEST_F(Step, AHitEndsTheStepWithOne) {
    start();
    frame();
    // Player 2's attack is added after the fighter has registered its body and before the hit
    // check, so the two circles at the origin meet. The step learns of it on the next wake and
    // returns 1 instead of the usual 0.
    setAttack(&pl2data, 1, 0, 0, 0, 10);
    hitCheckPass();
    hitBuffClear();
    frame();
    EXPECT_EQ(lastStep, 1);
    EXPECT_EQ(stepReturns, 1);
}

// Two frames take only one off the timer, 3 to 2, because the countdown comes after the wait
// inside the step and the first frame ends in that wait. Being hit or a playFlag of 2 holds it
// where it is.
TEST_F(Step, EffectTimerCountsDownWhileFighting) {
    pl1data.effectTimer = 3;
    start();
    frameWithPass();
    frameWithPass();
    EXPECT_EQ(pl1data.effectTimer, 2);
    pl1data.status |= PL_ST_BEING_HIT;
    frameWithPass();
    EXPECT_EQ(pl1data.effectTimer, 2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    playFlag = 2;
    frameWithPass();
    EXPECT_EQ(pl1data.effectTimer, 2);
}

// During a time stop the frozen fighter is a plain hittable body; its guard,
// barrier, untargetability, radius and target type come back afterwards.
TEST_F(Step, TimeStopFreezesAndRestores) {
    const uint32_t before = PL_ST_GUARD | PL_ST_BARRIER | PL_ST_UNTARGET;
    pl1data.status = before;
    pl1data.bodyRadius = 150;
    pl1data.targetType = 0x400;
    start();
    frame();
    // The barrier's body attack of the last frame before the stop connects.
    ASSERT_EQ(hitAttackCount(), 1);
    // Type 2 is among the barrier's mask bits and the circle covers the origin, so this connects.
    // The result is still unread when time stops, and it must not be lost.
    setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 100);
    hitCheckPass();
    hitBuffClear();
    EXPECT_EQ(stepReturns, 0);
    timeStop = 1;
    frame();  // wakes, freezes, registers again
    EXPECT_EQ(stepReturns, 0);
    ASSERT_EQ(hitTargetCount(), 1);
    EXPECT_EQ(hitTargetEntry(0)->mask, 1u);
    EXPECT_EQ(hitTargetEntry(0)->circle->r, 200.0f);  // plSizeTbl of Ravo
    EXPECT_EQ(hitAttackCount(), 0);                    // no attack while stopped
    EXPECT_EQ(pl1data.status & (PL_ST_GUARD | PL_ST_BARRIER | PL_ST_UNTARGET), 0u);
    hitCheckPass();
    hitBuffClear();
    // The frozen fighter goes on waiting and registering inside the same plPutObj call, so
    // stepReturns stays 0 however long the stop lasts. The call comes back once, on the first
    // frame after it.
    for (int i = 0; i < 5; ++i) frameWithPass();
    EXPECT_EQ(stepReturns, 0);
    timeStop = 0;
    frameWithPass();
    EXPECT_EQ(stepReturns, 1);
    EXPECT_EQ(lastStep, 0);
    // Back as before, with the connection read on the first frozen frame.
    EXPECT_EQ(pl1data.status, before | PL_ST_CONNECTED);
    EXPECT_EQ(pl1data.bodyRadius, 150);
    EXPECT_EQ(pl1data.targetType, 0x400u);
}

// A hit ends the freeze at once, even with timeStop still set, and the step returns 1. The fighter
// keeps the frozen values: radius 200 instead of 150, and no guard.
TEST_F(Step, HitWhileFrozenTheSavedStateIsNotRestored) {
    pl1data.status = PL_ST_GUARD;
    pl1data.bodyRadius = 150;
    start();
    frameWithPass();
    timeStop = 1;
    frame();
    setAttack(&pl2data, 1, 0, 0, 0, 10);
    hitCheckPass();
    hitBuffClear();
    frame();
    EXPECT_EQ(lastStep, 1);
    EXPECT_EQ(pl1data.bodyRadius, 200);
    EXPECT_EQ(pl1data.status & PL_ST_GUARD, 0u);
}

// A timeSlow of 1 freezes like a time stop, while 2 lets the frame run. A throw by Dorak's kind
// spares the victim only if the opponent is Zhal; against Solen the same damKind still freezes.
// Zhal normally keeps moving, but is frozen when being hit by such a throw, unless the opponent is
// Zhal too.
TEST_F(Step, WhoFreezes) {
    const struct {
        const char* name;
        uint16_t me, opp;
        uint8_t stop, slow;
        uint16_t damKind;
        uint32_t status;
        bool frozen;
    } cases[] = {
        {"time stop", FT_RAVO, FT_ZHAL, 1, 0, 0, 0, true},
        {"slowed frame", FT_RAVO, FT_ZHAL, 0, 1, 0, 0, true},
        {"running slow-motion frame", FT_RAVO, FT_ZHAL, 0, 2, 0, 0, false},
        {"thrown by Zhal", FT_RAVO, FT_ZHAL, 1, 0, DAM_THROW_DORAK, 0, false},
        {"time stop against another fighter", FT_RAVO, FT_SOLEN, 1, 0, DAM_THROW_DORAK, 0, true},
        {"Zhal's own time stop", FT_ZHAL, FT_RAVO, 1, 0, 0, 0, false},
        {"Zhal thrown during a stop", FT_ZHAL, FT_RAVO, 1, 0, DAM_THROW_DORAK, PL_ST_BEING_HIT, true},
        {"Zhal against Zhal", FT_ZHAL, FT_ZHAL, 1, 1, DAM_THROW_DORAK, PL_ST_BEING_HIT, false},
        {"the other Zhal", FT_RAVO, FT_ZHAL, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSInit();
        timeStop = 0;
        timeSlow = 0;
        pl1data.fighter = c.me;
        pl2data.fighter = c.opp;
        pl1data.damKind = c.damKind;
        pl1data.status = c.status;
        stepReturns = 0;
        start();
        // This frame runs with both time flags at 0 and leaves the step waiting inside its first
        // call. The flags are set only then, so the next frame decides: a free fighter's call
        // returns, a frozen one's does not.
        frameWithPass();
        timeStop = c.stop;
        timeSlow = c.slow;
        frameWithPass();
        EXPECT_EQ(stepReturns, c.frozen ? 0 : 1);
    }
}

// The request made on the frozen frame has to be kept by the step itself, because the input side
// writes the field anew before the next running frame. When the freeze ends, the kept ACT_ATTACK_S
// replaces the ACT_NEUTRAL found there.
TEST_F(Step, APressOnASlowedFrameIsWrittenBackWhenTheFreezeEnds) {
    pl2data.fighter = FT_ZHAL;
    start();
    frameWithPass();
    timeSlow = 1;
    pl1data.request = ACT_ATTACK_S;
    frameWithPass();
    EXPECT_EQ(stepReturns, 0);
    timeSlow = 2;
    pl1data.request = ACT_NEUTRAL;  // the input process saw nothing on the running frame
    frameWithPass();
    EXPECT_EQ(stepReturns, 1);
    EXPECT_EQ(pl1data.request, ACT_ATTACK_S);
}

TEST_F(Step, TheModelFollowsTheRecord) {
    pl1data.posX = 123;
    pl1data.posY = -45;
    pl1data.rotY = 1024;
    start();
    frame();
    EXPECT_EQ(mt.rootPos[0], 123.0f);
    EXPECT_EQ(mt.rootPos[1], -45.0f);
    EXPECT_FLOAT_EQ(mt.rootRot[1], 90.0f);
    EXPECT_FLOAT_EQ(mt.rootRot[0], 4095 * 0.087890625f);
}

}  // namespace
}  // namespace plsub_test
