// The spline and interpolation routines and the sprites' depth-to-scale curves.
#include <gtest/gtest.h>

#include <cmath>

#include "effect/Effect.h"

namespace spline_test {

namespace {

TEST(Spline, DepthCurveTwoHoldsItsEndsAndPassesItsKnots) {
    effectCurvesInit();
    const struct {
        float depth, scale;
    } cases[] = {
        {0.001f, 1.4f},  // nearer than the first knot: held at 1.4
        {0.05f, 0.4f},   // farther than the last: held at 0.4
        {0.012f, 0.8f},  // a knot
        {0.003f, 1.4f},
        {0.045f, 0.4f},
    };
    for (const auto& c : cases) EXPECT_NEAR(effectDepthScale(2, c.depth), c.scale, 1e-5f) << c.depth;
    // Between the knots the curve runs smoothly from one to the next.
    const float mid = effectDepthScale(2, 0.0215f);
    EXPECT_LT(mid, 0.7f);
    EXPECT_GT(mid, 0.6f);
    // The other curves: their first and last values.
    EXPECT_NEAR(effectDepthScale(1, 0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(effectDepthScale(3, 0.001f), 3.0f, 1e-6f);
    EXPECT_NEAR(effectDepthScale(4, 1.0f), 1.5f, 1e-6f);
    EXPECT_EQ(effectDepthScale(0, 0.01f), 1.0f);  // no such curve
}

TEST(Spline, TwoPointsMakeAStraightLine) {
    const float x[2] = {1.0f, 3.0f}, y[2] = {10.0f, 30.0f};
    float z[2] = {7.0f, 7.0f};
    ASSERT_EQ(maketable(x, y, z, 2), 1);
    EXPECT_EQ(z[0], 0.0f);
    EXPECT_EQ(z[1], 0.0f);
    for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) EXPECT_NEAR(spline(t, x, y, z, 2), 10.0f * t, 1e-4f) << t;
}

TEST(Spline, ANaturalSplineMatchesItsKnotsWithZeroEndCurvature) {
    const float x[5] = {0, 1, 2, 4, 5}, y[5] = {0, 2, 1, 3, 0};
    float z[5];
    ASSERT_EQ(maketable(x, y, z, 5), 1);
    EXPECT_EQ(z[0], 0.0f);
    EXPECT_EQ(z[4], 0.0f);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(spline(x[i], x, y, z, 5), y[i], 1e-5f) << i;
    // Continuous first derivative at an inner knot.
    const float h = 1e-3f;
    const float left = (spline(2.0f, x, y, z, 5) - spline(2.0f - h, x, y, z, 5)) / h;
    const float right = (spline(2.0f + h, x, y, z, 5) - spline(2.0f, x, y, z, 5)) / h;
    EXPECT_NEAR(left, right, 2e-2f);
}

TEST(Spline, KnotsThatDoNotRiseAreRefused) {
    // An equal pair of knots would divide by zero; the table stays flat and the
    // curve runs straight between the knots, never dividing by an empty interval.
    const float x[4] = {0, 1, 1, 2}, y[4] = {0, 1, 5, 2};
    float z[4] = {9, 9, 9, 9};
    EXPECT_EQ(maketable(x, y, z, 4), 0);
    for (float v : z) EXPECT_EQ(v, 0.0f);
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) EXPECT_TRUE(std::isfinite(spline(t, x, y, z, 4))) << t;
    const float falling[3] = {2, 1, 0}, yy[3] = {0, 1, 2};
    float zz[3];
    EXPECT_EQ(maketable(falling, yy, zz, 3), 0);
}

TEST(Spline, AtMostSixteenKnotsAreUsed) {
    float x[20], y[20], z[20];
    for (int i = 0; i < 20; ++i) {
        x[i] = float(i);
        y[i] = float(i * i);
        z[i] = -1.0f;
    }
    ASSERT_EQ(maketable(x, y, z, 20), 1);
    for (int i = 16; i < 20; ++i) EXPECT_EQ(z[i], -1.0f) << "untouched beyond the 16th";
    EXPECT_NEAR(spline(30.0f, x, y, z, 20), 225.0f, 1e-4f) << "held at the 16th knot";
}

TEST(Spline, NevilleThroughThreePointsExtrapolates) {
    const float x[3] = {0, 1, 2}, y[3] = {0, 1, 4};
    EXPECT_NEAR(EffectCalcScale(3.0f, x, y, 3), 9.0f, 1e-5f);
    EXPECT_NEAR(EffectCalcScale(1.5f, x, y, 3), 2.25f, 1e-5f);
    // The points need not be in order.
    const float xr[3] = {2, 0, 1}, yr[3] = {4, 0, 1};
    EXPECT_NEAR(EffectCalcScale(3.0f, xr, yr, 3), 9.0f, 1e-5f);
    // A repeated knot is left out instead of dividing by zero.
    const float xd[4] = {0, 1, 1, 2}, yd[4] = {0, 1, 7, 4};
    EXPECT_NEAR(EffectCalcScale(3.0f, xd, yd, 4), 9.0f, 1e-5f);
}

}  // namespace

}  // namespace spline_test
