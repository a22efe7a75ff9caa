// Camera placement: the hand-over to the library with the up vector, the impact
// shake and the stage's light, the easing of eye and look-at point, and the
// geometry the views share; an eye on its look-at point keeps the last view.
#include "camera_fixture.h"
#include "fighters/fighters.h"
#include "moves/zhal/zhalMoves.h"
#include "state/actions/lirelActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/zhalActions.h"

namespace place_test {

namespace {

using camtest::CameraTest;
using camtest::projectionFinite;

// Gives the placement tests a camera already initialised for stage 0. The tests then drive
// cameraPositionSet or traceCamera2 directly, without a view, and read the globals these write, so
// a value left by one call is the starting state of the next within a test.
class PlaceTest : public CameraTest {
protected:
    // fov has to be set before initCameraWork, which carries it into the projection: the
    // projection test reads 63 back from s_fov without having placed the camera.
    void SetUp() override {
        CameraTest::SetUp();
        fov = 63.0f;
        initCameraWork();
    }
    // One placement with the eye 680 in front of the origin, looking along +z.
    void placeAt(float distance = 680.0f) {
        // Each call also counts as one frame for a running impact shake. The look-at point is the
        // origin, so the camera distance equals the argument.
        const float eye[3] = {0.0f, 0.0f, -distance};
        const float look[3] = {0.0f, 0.0f, 0.0f};
        cameraPositionSet(stageData, 0, eye, look, upperRotation);
    }
};

// The amplitude drops by 1 a placement, and the sign comes from bit 1 of tsSysTime: frames 0 and 1
// give -21 and -20, frames 2 and 3 give +19 and +18. Frame 22 still shows the last amount, -1, but
// already clears impactStatus, so frame 23 is the first at rest. The eye's own height is 0, so
// _cop[1] is the bare displacement.
TEST_F(PlaceTest, ARequestOfOneShakes21DownToMinus1FlippingEveryTwoFrames) {
    cameraDistance = 680.0f;  // scale 1
    impactCameraFlag = 1;
    for (uint32_t frame = 0; frame < 26; ++frame) {
        tsSysTime = frame;
        placeAt();
        SCOPED_TRACE(frame);
        if (frame <= 22) {
            const float side = (frame & 2) ? 1.0f : -1.0f;
            const float amount = 21.0f - float(frame);  // 21, 20, ..., 0, -1
            EXPECT_FLOAT_EQ(cameraImpactPosition[1], side * amount);
            EXPECT_EQ(cameraImpactPosition[0], 0.0f);
            EXPECT_FLOAT_EQ(_cop[1], side * amount) << "the eye moves";
            EXPECT_EQ(impactStatus, frame < 22 ? 1 : 0);
        } else {
            EXPECT_EQ(impactStatus, 0);
            EXPECT_EQ(_cop[1], 0.0f) << "the shake is over";
        }
        // The request is taken up by the placement that sees it; were it left set, the shake would
        // start over on the next frame.
        EXPECT_EQ(impactCameraFlag, 0);
    }
}

// The three distances fit a scale of 0.8 + distance / 3400: 680 gives 1, 1360 gives 1.2 and 3400
// gives 1.8. The unscaled amplitudes 21, 33 and 49 of requests 1, 4 and 8 rise by 4 per step.
TEST_F(PlaceTest, TheShakeWidensWithTheCameraDistanceAndGoesSidewaysOnRequest) {
    struct Case {
        float distance;
        uint8_t request, dir;
        int axis;
        float first;  // the first frame's displacement with bit 1 of the frame set
    } cases[] = {
        {680.0f, 1, 0, 1, 21.0f},         {3400.0f, 1, 0, 1, 21.0f * 1.8f}, {1360.0f, 4, 0, 1, 33.0f * 1.2f},
        {680.0f, 8, 1, 0, 49.0f},         {680.0f, 9, 0, 1, 21.0f},  // request 9 wraps to row 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SCOPED_TRACE(c.request);
        // One placement does not finish a shake, so the previous case's is ended by hand before
        // the next request.
        impactStatus = 0;
        cameraDistance = c.distance;
        impactCameraFlag = c.request;
        impactCameraDir = c.dir;
        tsSysTime = 2;
        // The eye is placed at the same distance as cameraDistance was set to, so the scale comes
        // out the same whether it is read before or after the placement updates it.
        placeAt(c.distance);
        EXPECT_NEAR(std::fabs(cameraImpactPosition[c.axis]), c.first, 1e-3f);
        // The axis is 0 or 1, so 1 - axis is the other of x and y.
        EXPECT_NEAR(cameraImpactPosition[1 - c.axis], 0.0f, 1e-4f);
        EXPECT_NEAR(cameraImpactPosition[2], 0.0f, 1e-4f);
    }
}

// Six placements show 21, 20, 19, 18, 17 and 16. The second request then takes over at its full
// 33, without waiting for the first to run out or adding to it. The amplitude falls by the
// placement, not by tsSysTime, which stands still here.
TEST_F(PlaceTest, ANewRequestRestartsTheAmplitude) {
    cameraDistance = 680.0f;
    impactCameraFlag = 1;
    for (int i = 0; i < 6; ++i) placeAt();
    EXPECT_FLOAT_EQ(impactValue, 16.0f);
    impactCameraFlag = 4;
    placeAt();
    EXPECT_FLOAT_EQ(impactValue, 33.0f);
}

// A rate is a divisor: each frame closes the gap divided by the rate. Rate 10 moves 100 of 1000,
// then 90 of the 900 left.
TEST_F(PlaceTest, ARateOf10Closes10PercentOfTheGapAFrame) {
    centerRate = cameraRateXY = 10.0f;
    cameraRateZnear = 5.0f;
    cameraRateZfar = 2.0f;
    const float eye[3] = {0.0f, 0.0f, -1000.0f};
    // The eye starts on its target, so only the look-at point has a gap to close.
    for (int k = 0; k < 3; ++k) cameraPosition[k] = cameraPosTarget[k] = eye[k];
    centerPosTarget[0] = 1000.0f;
    traceCamera2();
    EXPECT_FLOAT_EQ(centerPosition[0], 100.0f);
    traceCamera2();
    EXPECT_FLOAT_EQ(centerPosition[0], 190.0f);
    EXPECT_EQ(centerPosition[1], 0.0f);
    // Along a slant the planar gap closes the same way (x and y arrive together).
    centerPosition[0] = centerPosition[1] = 0.0f;
    // The gap (600, 800) is 1000 long, so one step leaves 900 and the point goes to about (60,
    // 80). The step is taken along a rounded heading, hence the loose tolerance on the slope.
    centerPosTarget[0] = 600.0f;
    centerPosTarget[1] = 800.0f;
    traceCamera2();
    EXPECT_NEAR(std::hypot(600.0f - centerPosition[0], 800.0f - centerPosition[1]), 900.0f, 0.01f);
    EXPECT_NEAR(centerPosition[1] / centerPosition[0], 800.0f / 600.0f, 5e-3f);  // a heading is a 4096th of a turn
    // The eye's depth: into the arena at the near rate, out of it at the far rate.
    cameraPosTarget[2] = -500.0f;
    // The target lies at a larger z, so the near rate 5 applies: a gap of 500 gives a step of 100,
    // from -1000 to -900. Then -1100 lies at a smaller z, and the far rate 2 turns a gap of 200
    // into a step of 100 back.
    traceCamera2();
    EXPECT_FLOAT_EQ(cameraPosition[2], -900.0f);
    cameraPosTarget[2] = -1100.0f;
    traceCamera2();
    EXPECT_FLOAT_EQ(cameraPosition[2], -1000.0f);
}

// A zero gap has no heading, so it must give a step of exactly zero. The comparisons are exact and
// the step is repeated, so that even a tiny drift would show.
TEST_F(PlaceTest, WithEqualTargetsNothingMoves) {
    centerRate = cameraRateXY = cameraRateZnear = cameraRateZfar = 10.0f;
    const float eye[3] = {120.0f, -40.0f, -900.0f}, look[3] = {10.0f, 20.0f, 30.0f};
    for (int k = 0; k < 3; ++k) {
        cameraPosition[k] = cameraPosTarget[k] = eye[k];
        centerPosition[k] = centerPosTarget[k] = look[k];
    }
    for (int i = 0; i < 5; ++i) traceCamera2();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(cameraPosition[k], eye[k]);
        EXPECT_EQ(centerPosition[k], look[k]);
    }
}

// A zero rate would divide the gap by zero and spread infinities into the matrices; the point goes
// straight to its target instead. The look-at point passes through a heading, so it is compared
// with a tolerance, the depth exactly.
TEST_F(PlaceTest, ARateNoViewHasSetSnapsInsteadOfDividingByZero) {
    centerRate = cameraRateXY = cameraRateZnear = cameraRateZfar = 0.0f;
    cameraPosTarget[2] = -800.0f;
    centerPosTarget[0] = 50.0f;
    traceCamera2();
    EXPECT_EQ(cameraPosition[2], -800.0f);
    EXPECT_NEAR(centerPosition[0], 50.0f, 1e-3f);
    EXPECT_TRUE(projectionFinite());
}

// The rotation is in degrees. 90 about z lays the up vector along the x axis; the test leaves open
// to which side.
TEST_F(PlaceTest, TheUpRotationTurnsTheUpVector) {
    const float none[3] = {0, 0, 0};
    const float eye[3] = {0, 0, -1000}, look[3] = {0, 0, 0};
    cameraPositionSet(stageData, 0, eye, look, none);
    EXPECT_NEAR(upperDirection[0], 0.0f, 1e-5f);
    EXPECT_NEAR(upperDirection[1], 1.0f, 1e-5f);
    EXPECT_NEAR(upperDirection[2], 0.0f, 1e-5f);
    const float roll[3] = {0, 0, 90};
    cameraPositionSet(stageData, 0, eye, look, roll);
    EXPECT_NEAR(std::fabs(upperDirection[0]), 1.0f, 1e-5f);
    EXPECT_NEAR(upperDirection[1], 0.0f, 1e-5f);
    // All three negative: the up vector already written stays.
    upperDirection[0] = 0.6f, upperDirection[1] = 0.8f, upperDirection[2] = 0.0f;
    // (0.6, 0.8, 0) is a unit vector far from upright. Were -1 taken as an angle, the result would
    // lie about a degree or two from (0, 1, 0), so the two outcomes cannot be confused.
    const float keep[3] = {-1, -1, -1};
    cameraPositionSet(stageData, 0, eye, look, keep);
    EXPECT_EQ(upperDirection[0], 0.6f);
    EXPECT_EQ(s_upvect[1], 0.8f);
}

// The direction is overwritten by hand after the first placement, so finding (0.6, 0, 0.8)
// afterwards shows that it was kept and not computed anew. The eye still moves to the new point;
// the direction alone is held.
TEST_F(PlaceTest, AnEyeOnItsLookAtPointKeepsTheLastDirection) {
    placeAt(1000.0f);
    ASSERT_EQ(cameraVector[2], 1.0f);
    const float p[3] = {250.0f, -30.0f, 75.0f};
    cameraVector[0] = 0.6f, cameraVector[1] = 0.0f, cameraVector[2] = 0.8f;
    cameraPositionSet(stageData, 0, p, p, upperRotation);
    EXPECT_EQ(cameraVector[0], 0.6f);
    EXPECT_EQ(cameraVector[2], 0.8f);
    EXPECT_EQ(_dop[0], 0.6f);
    EXPECT_EQ(_cop[0], 250.0f);
    EXPECT_EQ(cameraDistance, 0.0f);
    EXPECT_TRUE(projectionFinite());
}

// Looking along the up vector leaves no sideways axis: the cross product of the two is zero, and
// normalising it would divide by zero.
TEST_F(PlaceTest, LookingStraightDownOrAtNothingKeepsTheMatricesFinite) {
    const float high[3] = {0.0f, 3000.0f, 0.0f}, origin[3] = {0, 0, 0};
    cameraPositionSet(stageData, 0, high, origin, upperRotation);
    EXPECT_TRUE(projectionFinite()) << "a view along the up vector";
    // The y of the eye is compared because NaN equals nothing, itself included. The bad eye has y
    // 0 and the one before it 3000, so a placement that went through would show.
    const float before = _cop[1];
    const float bad[3] = {NAN, 0.0f, 0.0f};
    cameraPositionSet(stageData, 0, bad, origin, upperRotation);
    EXPECT_EQ(_cop[1], before) << "an eye that is no point leaves the camera as it was";
    EXPECT_TRUE(projectionFinite());
    EXPECT_TRUE(std::isfinite(cameraDistance));
}

TEST_F(PlaceTest, TheStagesLightFallsFromAboveOnTheCamerasSide) {
    // The library lights a normal by its dot product with the light vector, so
    // the vector points toward the light: upward, toward -z (where the fight
    // views put the eye), the table's side kept, length 1.
    const float k = std::sqrt(0.5f);
    placeAt();
    EXPECT_FLOAT_EQ(_ldv[0], k);  // stage 0: (1, -1, 0)
    EXPECT_FLOAT_EQ(_ldv[1], k);
    EXPECT_FLOAT_EQ(_ldv[2], 0.0f);
    const float eye[3] = {0, 0, -700}, look[3] = {0, 0, 0};
    cameraPositionSet(stageData, 5, eye, look, upperRotation);  // (-1, 1, 0)
    EXPECT_FLOAT_EQ(_ldv[0], -k);
    EXPECT_FLOAT_EQ(_ldv[1], k);
    // The rule in numbers: x keeps its sign, y is made positive, z is made negative or zero, then
    // the vector is scaled to length 1. (0, -1, -0.5) becomes (0, 1, -0.5) divided by the root of
    // 1.25, while stage 5's y, already positive, stays so.
    cameraPositionSet(stageData, 1, eye, look, upperRotation);  // (0, -1, -0.5)
    EXPECT_FLOAT_EQ(_ldv[1], 1.0f / std::sqrt(1.25f));
    EXPECT_FLOAT_EQ(_ldv[2], -0.5f / std::sqrt(1.25f));
    for (int stage = 0; stage < STAGE_NUM; ++stage) {
        cameraPositionSet(stageData, stage, eye, look, upperRotation);
        EXPECT_GT(_ldv[1], 0.0f) << "stage " << stage;
        EXPECT_LE(_ldv[2], 0.0f) << "stage " << stage;
        EXPECT_NEAR(_ldv[0] * _ldv[0] + _ldv[1] * _ldv[1] + _ldv[2] * _ldv[2], 1.0f, 1e-5f) << "stage " << stage;
    }
    cameraPositionSet(stageData, 99, eye, look, upperRotation);  // outside the table: stage 0
    EXPECT_FLOAT_EQ(_ldv[0], k);
}

// The defaults are read first because setLightData replaces the colour mode, the ambient value and
// the light vector.
TEST_F(PlaceTest, TheDefaultLightIsPlainWhiteAndTheProjectionReachesFar) {
    EXPECT_EQ(_light_color_mode, 0);
    EXPECT_EQ(_ambient, 255.0f);
    EXPECT_EQ(_ldif, 1.0f);
    EXPECT_EQ(_znear, 10.0f);
    EXPECT_EQ(_zfar, 90000.0f);
    EXPECT_EQ(s_fov, 63.0f);
    EXPECT_FLOAT_EQ(s_aspect, 1.33333f);
    const uint8_t amber[3] = {255, 159, 63};
    const float dir[3] = {0, 1, 1};
    setLightData(amber, dir, 200, 111);
    EXPECT_EQ(_light_color_mode, 1);
    EXPECT_EQ(_light_color[1], 159);
    EXPECT_EQ(_ambient, 111.0f);
    EXPECT_FLOAT_EQ(_ldv[1], std::sqrt(0.5f));  // (0, 1, 1) falls from above, toward the eye's side
    EXPECT_FLOAT_EQ(_ldv[2], -std::sqrt(0.5f));
}

TEST_F(PlaceTest, HeadingsAndAngles) {
    const float o[3] = {0, 0, 0}, front[3] = {0, 0, 1000}, right[3] = {1000, 0, 0}, back[3] = {0, 0, -10};
    float v[3];
    // Headings in the x-z plane, 0 along +z and 90 along +x, to a 4096th of a turn.
    auto near = [](float got, float want) { return std::fabs(std::remainder(got - want, 360.0f)) < 0.1f; };
    EXPECT_TRUE(near(calcVector(o, front, v), 0.0f));
    EXPECT_FLOAT_EQ(v[2], 1.0f);
    EXPECT_TRUE(near(calcVector(o, right, v), 90.0f));
    EXPECT_FLOAT_EQ(v[0], 1.0f);
    EXPECT_TRUE(near(calcVector(o, back, v), 180.0f));
    EXPECT_FLOAT_EQ(v[2], -1.0f);
    struct Dir {
        float y, x, deg;
    } dirs[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {-1, 1, 315}};
    // The arguments come as y, x, in the order of atan2, but the result runs from 0 up to 360:
    // straight down gives 270, not -90.
    for (const Dir& d : dirs) EXPECT_NEAR(calcDir2D(d.y, d.x), d.deg, 1e-3f) << d.deg;
    float x, y;
    // Here a full turn is 4096, so 1024 is a quarter. Zero points along -x, unlike the headings of
    // calcVector, which start at +z.
    cameraAngleVector(0, &x, &y);  // heading 0 points along -x
    EXPECT_NEAR(x, -1.0f, 1e-6f);
    cameraAngleVector(1024, &x, &y);  // 1024 along +y
    EXPECT_NEAR(y, 1.0f, 1e-6f);
}

// A height difference counts 4/3, the screen's aspect: 600 of height alone gives 800, while 600
// sideways stays 600.
TEST_F(PlaceTest, TheSeparationWeighsHeightForTheScreen) {
    camtest::place(&pl1data, 300.0f, 0.0f);
    camtest::place(&pl2data, 300.0f, 600.0f);
    EXPECT_NEAR(cameraSeparation(&pl1data, &pl2data), 800.0f, 0.01f);
    camtest::place(&pl2data, -300.0f, 0.0f, 900.0f);  // depth does not count
    EXPECT_FLOAT_EQ(cameraSeparation(&pl1data, &pl2data), 600.0f);
}

TEST_F(PlaceTest, TheCentreTakesTheMovesKeptPointsOfZhalAndLirel) {
    struct Case {
        const char* name;
        uint16_t fighter, action;
        uint8_t stop;
        float x, y, z;  // player 1's point
    } cases[] = {
        {"an ordinary fighter", FT_RAVO, RAVO_TRAIL_LANDING, 0, 400, 100, 0},
        {"Zhal's after-image", FT_ZHAL, ZHAL_DESTINY, 0, 150, 250, 20},
        {"Zhal in another action", FT_ZHAL, ZHAL_CHAIN_SWORD, 0, 400, 100, 0},
        {"Lirel's super dash", FT_LIREL, LIREL_SUPER_DASH, 0, -900, 700, 0},
        {"Lirel's super dash in stopped time", FT_LIREL, LIREL_SUPER_DASH, 1, 400, 100, 0},
    };
    // Zhal's point is the middle of the two kept here: (100, 200, 0) and (200, 300, 40) give (150,
    // 250, 20). Both fighters' kept points are loaded for the whole table, so the ordinary cases
    // also show that they are ignored.
    unmeiWork[0] = {{100, 200, 0, 200, 300, 40}};
    lirelSdXpos1[0] = -900.0f;
    lirelSdYpos1[0] = 700.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pl1data.fighter = c.fighter;
        pl1data.action = c.action;
        timeStop = c.stop;
        camtest::place(&pl1data, 400.0f, 100.0f);
        camtest::place(&pl2data, -400.0f, -100.0f, 60.0f);
        float mid[3];
        calcCenterPoint(&pl1data, &pl2data, mid);
        // Player 2 stands at (-400, -100, 60), so the after-image case gives the centre (-125, 75,
        // 40).
        EXPECT_FLOAT_EQ(mid[0], (c.x - 400.0f) / 2.0f);
        EXPECT_FLOAT_EQ(mid[1], (c.y - 100.0f) / 2.0f);
        EXPECT_FLOAT_EQ(mid[2], (c.z + 60.0f) / 2.0f);
    }
}

// Height is weighted by 4/3 here too: player 2 at (-500, 300) counts as 500 by 400, about 640 from
// the eye's axis, against 300 for player 1. 640.3 x 1.9 + 352 is about 1568.6, which puts the
// eye's target at z -1528.6, in front of the look-at depth of 40.
TEST_F(PlaceTest, TheFreeFollowDepthComesFromTheFartherFighter) {
    camtest::place(&pl1data, 300.0f, 0.0f);
    camtest::place(&pl2data, -500.0f, 300.0f);
    cameraPosition[0] = cameraPosition[1] = 0.0f;
    centerPosTarget[2] = 40.0f;
    cameraZset2();
    EXPECT_NEAR(cameraPosTarget[2], 40.0f - (std::hypot(500.0f, 400.0f) * 1.9f + 352.0f), 0.01f);
}

}  // namespace

}  // namespace place_test
