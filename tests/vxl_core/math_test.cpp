// The library's math kit against known values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "VXLlib/Ngr.h"

namespace math_test {

namespace {

TEST(MathFuncs, SineAndCosineFollowTheirPolynomials) {
    EXPECT_EQ(NgrSinf(0.0f), 0.0f);
    EXPECT_NEAR(NgrCosf(0.0f), 1.0f, 1e-6f);  // 720 x 0.00138889
    // 3.0 lies in octant 3: the sine is tsin(pi - 3).
    EXPECT_EQ(NgrSinf(3.0f), tsin(3.14159f - 3.0f));
    EXPECT_NEAR(NgrSinf(3.0f), 0.14112f, 2e-5f);
    EXPECT_EQ(NgrCosf(3.0f), -t_cos(3.14159f - 3.0f));
    // Every octant over a few turns, both signs, against the exact functions.
    for (float x = -20.0f; x <= 20.0f; x += 0.0137f) {
        SCOPED_TRACE(x);
        EXPECT_EQ(NgrSinf(-x), -NgrSinf(x));
        EXPECT_EQ(NgrCosf(-x), NgrCosf(x));
        EXPECT_NEAR(NgrSinf(x), std::sin(x), 1e-4f);
        EXPECT_NEAR(NgrCosf(x), std::cos(x), 1e-4f);
    }
}

// Any float is safe: no angle is converted to an octant it cannot have.
TEST(MathFuncs, SineAndCosineOfNoNumberAreNaN) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float x : {inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(NgrSinf(x))) << x;
        EXPECT_TRUE(std::isnan(NgrCosf(x))) << x;
    }
    EXPECT_TRUE(std::isfinite(NgrSinf(std::numeric_limits<float>::max())));
    EXPECT_TRUE(std::isfinite(NgrCosf(-std::numeric_limits<float>::max())));
}

TEST(MathFuncs, FastInverseSquareRoot) {
    EXPECT_NEAR(NgrMOOSqrt(4.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(NgrMOOSqrt(1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(NgrMOOSqrt(0.01f), 10.0f, 1e-4f);
    float v[3] = {3, 4, 0};
    NgrVect_normal(v);
    EXPECT_NEAR(v[0], 0.6f, 1e-5f);
    EXPECT_NEAR(v[1], 0.8f, 1e-5f);
    EXPECT_EQ(v[2], 0.0f);
    float zero[3] = {0, 0, 0};
    NgrVect_normal(zero);
    EXPECT_EQ(zero[0], 0.0f);
    EXPECT_EQ(zero[1], 0.0f);
    double d[3] = {0, 3, 4};
    NgrVect_normald(d);
    EXPECT_DOUBLE_EQ(d[1], 0.6);
    EXPECT_DOUBLE_EQ(d[2], 0.8);
}

TEST(Vectors, CrossProductMayOverwriteAnInput) {
    float a[3] = {1, 0, 0};
    const float b[3] = {0, 1, 0};
    NgrExproduct(a, a, b);
    EXPECT_EQ(a[0], 0.0f);
    EXPECT_EQ(a[1], 0.0f);
    EXPECT_EQ(a[2], 1.0f);
    double dir[3] = {0, 0, 1}, up[3] = {0, 1, 0}, x[3];
    NgrExproductd(x, dir, up);  // (0,0,1) x (0,1,0) = (-1,0,0)
    EXPECT_EQ(x[0], -1.0);
    EXPECT_EQ(x[1], 0.0);
    EXPECT_EQ(x[2], 0.0);
    const float p[3] = {1, 2, 3}, q[3] = {4, -5, 6};
    EXPECT_EQ(NgrScalarProduct(p, q), 12.0f);
    const double pd[3] = {1, 2, 3}, qd[3] = {4, -5, 6};
    EXPECT_EQ(NgrScalarProductd(pd, qd), 12.0);
}

void translation(float* m, float x, float y, float z) {
    NgrInit_mtx(m);
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

// A rotation of 90 degrees about z (x -> y) followed by a translation.
void rigid(float* m) {
    const float r[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    NgrCp_mtx(m, r);
}

TEST(Matrices, ProductAppliesTheSecondArgumentFirst) {
    float m[16], t[16];
    rigid(m);
    translation(t, 1, 0, 0);
    NgrMtxbymtx(m, m, t);  // t first: one unit along the rotated x axis, which is y
    EXPECT_EQ(m[12], 5.0f);
    EXPECT_EQ(m[13], 7.0f);
    EXPECT_EQ(m[14], 7.0f);
    EXPECT_EQ(m[0], 0.0f);
    EXPECT_EQ(m[1], 1.0f);

    const float p[4] = {1, 0, 0, 1};
    float out[4];
    rigid(m);
    NgrMtxbyvect(out, m, p);
    EXPECT_EQ(out[0], 5.0f);
    EXPECT_EQ(out[1], 7.0f);
    EXPECT_EQ(out[2], 7.0f);
    EXPECT_EQ(out[3], 1.0f);

    double a[9] = {1, 2, 0, 0, 1, 0, 0, 0, 1}, b[9] = {1, 0, 0, 3, 1, 0, 0, 0, 2}, c[9];
    NgrMtxbymtxd(c, a, b, 3);  // b x a
    const double want[9] = {1, 2, 0, 3, 7, 0, 0, 0, 2};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(c[i], want[i]) << i;
    const double v[3] = {1, 1, 1};
    double vo[3];
    NgrMtxbyvectd(vo, a, v, 3);
    EXPECT_EQ(vo[0], 1.0);
    EXPECT_EQ(vo[1], 3.0);
    EXPECT_EQ(vo[2], 1.0);
}

// The products are rounded as the sums element by element (0 + the four
// products in k's order) round, bit for bit, signed zeros, infinities and tiny
// values included, and whether the result goes to a separate matrix or over
// either input.
TEST(Matrices, ProductsRoundAsTheElementSumsDo) {
    std::mt19937 rng(95);
    const float special[] = {0.0f, -0.0f, 1e-40f, -3e-39f, 3e38f, std::numeric_limits<float>::infinity(), 1.0f, -1.0f};
    auto value = [&] {
        if (rng() % 5 == 0) return special[rng() % 8];
        return float(int(rng() % 20001) - 10000) / 997.0f;
    };
    for (int trial = 0; trial < 500; ++trial) {
        float a[16], b[16], v[4];
        for (float& x : a) x = value();
        for (float& x : b) x = value();
        for (float& x : v) x = value();
        float want[16], wantV[4];
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += b[i * 4 + k] * a[k * 4 + j];
                want[i * 4 + j] = sum;
            }
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += v[k] * a[k * 4 + i];
            wantV[i] = sum;
        }
        float out[16], overA[16], overB[16], outV[4], overV[4];
        NgrMtxbymtx(out, a, b);
        std::memcpy(overA, a, sizeof a);
        NgrMtxbymtx(overA, overA, b);
        std::memcpy(overB, b, sizeof b);
        NgrMtxbymtx(overB, a, overB);
        NgrMtxbyvect(outV, a, v);
        std::memcpy(overV, v, sizeof v);
        NgrMtxbyvect(overV, a, overV);
        EXPECT_EQ(std::memcmp(out, want, sizeof want), 0) << trial;
        EXPECT_EQ(std::memcmp(overA, want, sizeof want), 0) << trial;
        EXPECT_EQ(std::memcmp(overB, want, sizeof want), 0) << trial;
        EXPECT_EQ(std::memcmp(outV, wantV, sizeof wantV), 0) << trial;
        EXPECT_EQ(std::memcmp(overV, wantV, sizeof wantV), 0) << trial;
    }
}

TEST(Matrices, InverseOfARigidMatrixIsTheRigidInverse) {
    float m[16], inv[16];
    rigid(m);
    NgrInvmtx4(m, inv);
    // Transposed rotation; translation -(t R^T).
    const float want[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -6, 5, -7, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(inv[i], want[i], 1e-6f) << i;

    // A general matrix that needs column pivoting: m x inverse is the identity.
    const float g[16] = {0, 2, 1, 0, 3, 0, 1, 0, 1, 1, 0, 0, 4, 5, 6, 1};
    float gi[16], id[16];
    NgrInvmtx4(g, gi);
    NgrMtxbymtx(id, gi, g);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5f) << i;

    const float two[4] = {4, 7, 2, 6};  // inverse 1/10 (6, -7, -2, 4)
    float twoInv[4];
    NgrInvmtx2(two, twoInv);
    EXPECT_NEAR(twoInv[0], 0.6f, 1e-6f);
    EXPECT_NEAR(twoInv[1], -0.7f, 1e-6f);
    EXPECT_NEAR(twoInv[2], -0.2f, 1e-6f);
    EXPECT_NEAR(twoInv[3], 0.4f, 1e-6f);
    const float three[9] = {2, 0, 0, 0, 4, 0, 0, 0, 8};
    float threeInv[9];
    NgrInvmtx3(three, threeInv);
    EXPECT_EQ(threeInv[0], 0.5f);
    EXPECT_EQ(threeInv[4], 0.25f);
    EXPECT_EQ(threeInv[8], 0.125f);
}

TEST(Matrices, SingularInverseGivesNonFiniteValues) {
    float m[16], inv[16];
    rigid(m);
    m[0] = m[1] = m[2] = m[3] = 0;
    NgrInvmtx4(m, inv);
    bool nonFinite = false;
    for (float v : inv) nonFinite |= !std::isfinite(v);
    EXPECT_TRUE(nonFinite);
}

}  // namespace

}  // namespace math_test
