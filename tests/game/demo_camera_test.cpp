// The opening fights' camera-position routines: linear steps (with the frame count
// of a segment that began past its cut taken as 1), the speed ease's clamp and
// adaptation, shifts, part points through the matrix stack and the roll circle.
#include <gtest/gtest.h>

#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "game/thdemoCamera.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "support/game_state.h"

namespace demo_camera_test {

TEST(DemoCamera, LinearStepArrivesInNFramesAndNeverDividesByZero) {
    const float from[3] = {0, 100, -300}, to[3] = {90, 100, 300};
    struct Case {
        int n;
        float stepX;
    } cases[] = {{30, 3.0f}, {1, 90.0f}, {0, 90.0f}, {-12, 90.0f}};
    for (const Case& c : cases) {
        float step[3], p[3];
        setCameraSpeed(step, from, to, c.n);
        EXPECT_FLOAT_EQ(step[0], c.stepX) << "n " << c.n;
        EXPECT_FLOAT_EQ(step[1], 0.0f);
        setCameraPos(p, from);
        for (int i = 0; i < (c.n < 1 ? 1 : c.n); ++i) setCameraPosAddSpeed(p, step);
        EXPECT_NEAR(p[0], 90.0f, 1e-3f) << "n " << c.n;
        EXPECT_NEAR(p[2], 300.0f, 1e-3f) << "n " << c.n;
    }
}

TEST(DemoCamera, SpeedEaseNeverOutrunsItsSpeedAndAdaptsHalfway) {
    // Far from the target the step is the speed; the speed then closes half its
    // gap to the eased step.
    float v = 0.0f, speed = 2.0f;
    setCameraPosBySpeedCore(&v, 1000.0f, &speed, 0.25f);
    EXPECT_FLOAT_EQ(v, 2.0f);
    EXPECT_FLOAT_EQ(speed, 2.0f + (250.0f - 2.0f) * 0.5f);
    // Near the target the eased step is smaller than the speed and is taken.
    v = 990.0f, speed = 50.0f;
    setCameraPosBySpeedCore(&v, 1000.0f, &speed, 0.5f);
    EXPECT_FLOAT_EQ(v, 995.0f);
    // Starting at rest the point gets going and settles on the target.
    float p[3] = {0, 0, 0}, sp[3] = {0, 0, 0};
    const float target[3] = {-400, 800, 60};
    for (int i = 0; i < 400; ++i) setCameraPosBySpeed(p, target, sp, 1.0f / 16);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], target[k], 0.5f);
}

TEST(DemoCamera, ShiftClosesAFixedFraction) {
    float p[3] = {0, 80, -80};
    const float t[3] = {800, 80, 0};
    setCameraPosByShift(p, t, 0.125f);
    EXPECT_FLOAT_EQ(p[0], 100.0f);
    EXPECT_FLOAT_EQ(p[1], 80.0f);
    EXPECT_FLOAT_EQ(p[2], -70.0f);
}

TEST(DemoCamera, PartPointIsTheTranslatedMatrixOrigin) {
    // A part turned 90 degrees about z at (100, 200, 300): a local offset of x 10
    // lands 10 along world y.
    float m[16];
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(100, 200, 300);
    NgrRotateZf(90);
    NgrGetMatrixf(m);
    NgrPopMatrix();
    const float offset[3] = {10, 0, 0};
    float out[3];
    setCameraPosMatrix(m, offset, out);
    EXPECT_NEAR(out[0], 100.0f, 1e-3f);
    EXPECT_NEAR(out[1], 210.0f, 1e-3f);
    EXPECT_NEAR(out[2], 300.0f, 1e-3f);
}

TEST(DemoCamera, FighterPartPointTurnsTheTablesOffsetsIntoTheYUpParts) {
    // The views' offsets are written for parts whose y points down: an offset
    // of y -4 (up there) lands 4 above the part here, and z changes sign too;
    // the linear move between two part points takes them the same way.
    kstest::resetGameState();
    static MT_DATA mt{};
    float* m = mt.matrix[3];
    for (int k = 0; k < 16; ++k) m[k] = k % 5 == 0 ? 1.0f : 0.0f;
    m[12] = 100, m[13] = 200, m[14] = 300;
    pl1data.motion = &mt;
    const struct {
        float offset[3];
        float want[3];
    } cases[] = {
        {{0, -4, 0}, {100, 204, 300}},
        {{2, 1, -3}, {102, 199, 303}},
        {{0, 0, 0}, {100, 200, 300}},
    };
    for (const auto& c : cases) {
        float out[3];
        demoPartPoint(&pl1data, 3, c.offset, out);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k], c.want[k], 1e-3f) << "axis " << k;
    }
    float a[3], b[3], step[3];
    setCameraPosMatrixSpeed(&pl1data, 3, cases[0].offset, a, 3, cases[1].offset, b, step, 2);
    EXPECT_NEAR(a[1], 204.0f, 1e-3f);
    EXPECT_NEAR(b[2], 303.0f, 1e-3f);
    EXPECT_NEAR(step[1], -2.5f, 1e-3f);
    pl1data.motion = nullptr;
}

TEST(DemoCamera, RollCircleFollowsTheFightersSpacingAndHeight) {
    kstest::resetGameState();
    pl1data.posX = -600, pl1data.posY = 0;
    pl2data.posX = 600, pl2data.posY = -400;
    pl1data.rootPos = nullptr, pl2data.rootPos = nullptr;
    const float r = std::sqrt(1200.0f * 1200.0f + 400.0f * 400.0f);
    float out[3];
    rollCamera(out, 0.0f, 0.5f, 0.25f);
    EXPECT_NEAR(out[0], r * 0.5f, 1e-2f);
    EXPECT_NEAR(out[1], -100.0f, 1e-3f);
    EXPECT_NEAR(out[2], 0.0f, 1e-3f);
    rollCamera(out, 3.14159265f / 2, 0.5f, 0.25f);
    EXPECT_NEAR(out[0], 0.0f, 1e-2f);
    EXPECT_NEAR(out[2], r * 0.5f, 1e-2f);
}

}  // namespace demo_camera_test
