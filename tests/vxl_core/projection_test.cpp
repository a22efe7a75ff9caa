// The matrix stack, the model-space operations, the camera and projection, the
// per-model cache and the light parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "VXLlib/Ngr.h"

namespace projection_test {

namespace {

// A camera at the origin looking along +z with y up, fov 90, aspect 1, znear 1.
struct ProjectionTest : ::testing::Test {
    // The transform state is global, so every test starts by wiping it. Both set-flags go to zero
    // before the last two calls, which together build the projection matrix anew.
    void SetUp() override {
        Occure_NgrLookAt = Occure_NgrPerspective = 0;
        miller_mode = 0;
        std::memset(_project_mtx, 0, sizeof _project_mtx);
        NgrInitTransParm();
        const float ldv[3] = {0, 0, 0};
        NgrLightDirect(ldv);
        NgrPerspective(90.0f, 1.0f, 1.0f);
        const float eye[3] = {0, 0, 0}, dir[3] = {0, 0, 1}, up[3] = {0, 1, 0};
        NgrLookAt(eye, dir, up);
    }
    void TearDown() override { NgrInitTransParm(); }
};

void expectPoint(const float* got, float x, float y, float z, float tol = 1e-5f) {
    EXPECT_NEAR(got[0], x, tol);
    EXPECT_NEAR(got[1], y, tol);
    EXPECT_NEAR(got[2], z, tol);
}

TEST_F(ProjectionTest, PushAndPopRestoreTheMatrixExactly) {
    // The odd angle and fractions leave rounded values in the matrix. The byte comparison then
    // holds only if the pop brings back the stored copy, since undoing the moves by arithmetic
    // could miss the last bit.
    NgrRotateYf(33.0f);
    NgrTranslatef(0.1f, 0.2f, 0.3f);
    float before[16], after[16];
    NgrGetMatrixf(before);
    NgrPushMatrix();
    NgrTranslatef(1, 2, 3);
    NgrScalef(3);
    NgrPopMatrix();
    NgrGetMatrixf(after);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
    EXPECT_EQ(_slevel, 0);
    NgrPopMatrix();  // an empty stack: nothing happens
    NgrGetMatrixf(after);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
}

TEST_F(ProjectionTest, APushOntoAFullStackIsIgnored) {
    // Each level gets its own x translation, from 0 up to the depth less one, so the pops below
    // show which level a matrix came from.
    for (int i = 0; i < NGR_MATRIX_STACK_DEPTH; ++i) {
        NgrLoadIdentity();
        NgrTranslateXf(static_cast<float>(i));
        NgrPushMatrix();
    }
    EXPECT_EQ(_slevel, NGR_MATRIX_STACK_DEPTH);
    // This move must not reach the stack: if the extra push replaced the top entry, the first pop
    // would not give the depth less one.
    NgrTranslateXf(100);
    NgrPushMatrix();  // ignored
    EXPECT_EQ(_slevel, NGR_MATRIX_STACK_DEPTH);
    for (int i = NGR_MATRIX_STACK_DEPTH - 1; i >= 0; --i) {
        NgrPopMatrix();
        EXPECT_EQ(_transmtx[3][0], static_cast<float>(i));
    }
    EXPECT_EQ(_slevel, 0);
}

// Rotations are counter-clockwise seen from the positive end of their axis.
TEST_F(ProjectionTest, RotationsTurnTheModelAboutItsOwnAxes) {
    struct Case {
        void (*rotate)(float);
        float p[3], want[3];
    } const cases[] = {
        {NgrRotateZf, {1, 0, 0}, {0, 1, 0}},
        {NgrRotateZf, {0, 1, 0}, {-1, 0, 0}},
        {NgrRotateXf, {0, 1, 0}, {0, 0, 1}},
        {NgrRotateXf, {0, 0, 1}, {0, -1, 0}},
        {NgrRotateYf, {0, 0, 1}, {1, 0, 0}},
        {NgrRotateYf, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        NgrLoadIdentity();
        // A quarter turn is not exact here because the library's sine and cosine are polynomial
        // approximations, hence the looser tolerance below.
        c.rotate(90.0f);
        float out[3];
        NgrTransToWorld(c.p, out);
        expectPoint(out, c.want[0], c.want[1], c.want[2], 1e-4f);
    }
}

TEST_F(ProjectionTest, TranslationMovesAlongTheRotatedAxes) {
    NgrLoadIdentity();
    NgrRotateYf(90.0f);
    NgrTranslatef(1, 0, 0);
    // Row 3 holds the translation. The turn takes model x to world -z, so one unit along x ends at
    // (0, 0, -1). The y axis is the turning axis, so the next move changes y alone.
    expectPoint(_transmtx[3], 0, 0, -1, 1e-4f);
    NgrTranslateYf(2);
    expectPoint(_transmtx[3], 0, 2, -1, 1e-4f);

    // NgrMultMatrixf applies its matrix in the model's own space, like the above.
    float t[16];
    NgrInit_mtx(t);
    t[12] = 1;
    NgrLoadIdentity();
    NgrRotateYf(90.0f);
    NgrMultMatrixf(t);
    expectPoint(_transmtx[3], 0, 0, -1, 1e-4f);
}

TEST_F(ProjectionTest, FieldOfView90ProjectsAlongTheRightHandedAxes) {
    NgrLoadIdentity();
    const float p[3] = {1, 0, 2};
    float out[3];
    // At 90 degrees a screen coordinate is the offset divided by the depth. Screen x runs along
    // world -x for this camera, giving -1/2; the third value is znear over depth, also 1/2.
    ASSERT_EQ(NgrProjectToScreen(p, out), 1);
    expectPoint(out, -0.5f, 0, 0.5f);
    const float q[3] = {0, 3, 3};  // the top edge of the field of view
    ASSERT_EQ(NgrProjectToScreen(q, out), 1);
    expectPoint(out, 0, 1, 1.0f / 3);
    EXPECT_NEAR(_fov_parm, 1.0f, 1e-6f);
}

TEST_F(ProjectionTest, PointsAtTheNearThresholdAreNotProjected) {
    NgrLoadIdentity();
    float out[3] = {7, 7, 7};
    // The threshold is 1.05 times znear and a point exactly on it fails.
    const float at[3] = {0, 0, 1.05f};
    EXPECT_EQ(NgrProjectToScreen(at, out), 0);
    expectPoint(out, 7, 7, 7);  // untouched
    const float beyond[3] = {0, 0, 1.06f};
    EXPECT_EQ(NgrProjectToScreen(beyond, out), 1);

    NgrPerspective(90.0f, 1.0f, 2.0f);  // the threshold follows znear
    EXPECT_FLOAT_EQ(_znear_thresh, 2.1f);
    // This depth is beyond znear 2 but short of 2.1, so it is still rejected.
    const float near[3] = {0, 0, 2.05f};
    EXPECT_EQ(NgrProjectToScreen(near, out), 0);
}

TEST_F(ProjectionTest, TheMatrixIsBuiltOnceBothCameraAndPerspectiveAreSet) {
    Occure_NgrLookAt = Occure_NgrPerspective = 0;
    std::memset(_project_mtx, 0, sizeof _project_mtx);
    NgrPerspective(90.0f, 1.0f, 1.0f);
    float sum = 0;
    // Absolute values are summed so that entries of opposite sign cannot cancel and pass for an
    // untouched matrix.
    for (const auto& row : _project_mtx)
        for (float e : row) sum += std::fabs(e);
    EXPECT_EQ(sum, 0.0f);
    const float eye[3] = {0, 0, 0}, dir[3] = {0, 0, 1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    EXPECT_NEAR(_project_mtx[0][0], -1.0f, 1e-6f);  // X = dir x up = -x
    // Points are row vectors, so this entry copies the depth into w. The next one puts znear, 1
    // here, into z, and the divide by w then gives 1 / depth.
    EXPECT_EQ(_project_mtx[2][3], 1.0f);
    EXPECT_EQ(_project_mtx[3][2], 1.0f);
}

TEST_F(ProjectionTest, ScreenToWorldInvertsTheProjection) {
    const float eye[3] = {10, 20, -30}, dir[3] = {0.6f, 0, 0.8f}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    NgrLoadIdentity();
    // Relative to the eye this point is (30, 5, 40), at depth 30 x 0.6 + 40 x 0.8 = 50. It
    // projects to about (0, 0.1, 0.02), and 1 / 0.02 = 50 goes back in.
    const float p[3] = {40, 25, 10};
    float s[3], back[3];
    ASSERT_EQ(NgrProjectToScreen(p, s), 1);
    // With znear 1 the third value is 1 / eye depth; the depth itself goes back in.
    const float screen[3] = {s[0], s[1], 1.0f / s[2]};
    NgrScreenToWorld(screen, back);
    expectPoint(back, 40, 25, 10, 1e-3f);
}

TEST_F(ProjectionTest, MirrorModeFlipsScreenX) {
    NgrLoadIdentity();
    const float p[3] = {1, 0, 2};
    float out[3];
    // The setter returns the previous mode and takes effect without a new camera call: the same
    // point moves from -0.5 to 0.5.
    EXPECT_EQ(NgrSetMillerMode(1), 0);
    ASSERT_EQ(NgrProjectToScreen(p, out), 1);
    EXPECT_NEAR(out[0], 0.5f, 1e-5f);
    // A camera change rebuilds the matrix and keeps the mirror.
    const float eye[3] = {0, 0, 0}, dir[3] = {0, 0, 1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    ASSERT_EQ(NgrProjectToScreen(p, out), 1);
    EXPECT_NEAR(out[0], 0.5f, 1e-5f);
    const float screen[3] = {out[0], out[1], 2.0f};
    float back[3];
    NgrScreenToWorld(screen, back);
    expectPoint(back, 1, 0, 2, 1e-4f);
    EXPECT_EQ(NgrSetMillerMode(0), 1);
    ASSERT_EQ(NgrProjectToScreen(p, out), 1);
    EXPECT_NEAR(out[0], -0.5f, 1e-5f);
    EXPECT_EQ(NgrGetMillerMode(), 0);
}

// The code holds the power of two in its top four bits and 11 bits of fraction below, cut off
// rather than rounded. For 1000 = 512 x 1.953125 that is 9 and 0.953125 x 2048 = 1952, so 0x97A0.
// Inputs up to 1 give 0, and from 65536 on the code stays at 0xFFFF.
TEST(Projection, HalfFloatCodeOfTheFarRatio) {
    const struct {
        float x;
        uint16_t code;
    } cases[] = {
        {-5.0f, 0}, {0.5f, 0}, {1.0f, 0}, {2.0f, 0x1000}, {3.0f, 0x1400},
        {1000.0f, 0x97A0}, {65535.0f, 0xF7FF}, {65536.0f, 0xFFFF}, {100000.0f, 0xFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(NgrF32toF16(c.x), c.code) << c.x;

    NgrPerspectiveWithZfar(45.0f, 1.33333f, 1.0f, 100000.0f);
    EXPECT_EQ(_oow_zfar, 0xFFFF);
    EXPECT_EQ(_zfar, 100000.0f);
    // The code depends on far over near: 2000 / 2 gives the code of 1000. Without a far distance
    // it is 0xFFFF and _zfar is 0.
    NgrPerspectiveWithZfar(45.0f, 1.33333f, 2.0f, 2000.0f);
    EXPECT_EQ(_oow_zfar, 0x97A0);
    NgrPerspective(45.0f, 1.33333f, 1.0f);
    EXPECT_EQ(_oow_zfar, 0xFFFF);
    EXPECT_EQ(_zfar, 0.0f);
}

TEST_F(ProjectionTest, PerModelCacheSeesTheEyeAndLightInModelSpace) {
    const float light[3] = {0, 0, 1};
    NgrLightDirect(light);
    NgrLoadIdentity();
    // With the turn applied before the shift, the world origin seen from the model is (0, 0, -10);
    // after the scale by 2 below it is (0, 0, -5).
    NgrTranslatef(10, 0, 0);
    NgrRotateYf(90.0f);
    NgrCalcIParm();
    EXPECT_EQ(caluc_iparm_flag, 1);
    EXPECT_EQ(_scale_flag, 0);
    EXPECT_EQ(_oo_scale, 1.0f);
    // The eye (the world origin) seen from the model: the model matrix's inverse.
    float eyeModel[3];
    float inv[16];
    NgrInvmtx4(_transmtx[0], inv);
    const float v[4] = {0, 0, 0, 1};
    float r[4];
    NgrMtxbyvect(r, inv, v);
    eyeModel[0] = r[0];
    eyeModel[1] = r[1];
    eyeModel[2] = r[2];
    expectPoint(_icop, eyeModel[0], eyeModel[1], eyeModel[2], 1e-4f);
    // World +z is model -x after the turn.
    expectPoint(_ildv, -1, 0, 0, 1e-4f);

    NgrScalef(2);
    EXPECT_EQ(caluc_iparm_flag, 0);
    NgrCalcIParm();
    EXPECT_EQ(_scale_flag, 1);
    EXPECT_NEAR(_oo_scale, 0.5f, 1e-5f);
    expectPoint(_ildv, -1, 0, 0, 1e-4f);  // the light keeps its length
    expectPoint(_icop, eyeModel[0] / 2, eyeModel[1] / 2, eyeModel[2] / 2, 1e-4f);

    // Every input of the cache clears it.
    NgrCalcIParm();
    // The cache is refilled before each setter, as a flag already at 0 would prove nothing.
    // NgrSetMillerMode(0) clears it even though the mode is 0 already.
    NgrLightDirect(light);
    EXPECT_EQ(caluc_iparm_flag, 0);
    NgrCalcIParm();
    NgrSetMillerMode(0);
    EXPECT_EQ(caluc_iparm_flag, 0);
    NgrCalcIParm();
    NgrPerspective(90.0f, 1.0f, 1.0f);
    EXPECT_EQ(caluc_iparm_flag, 0);
}

// Levels are given on a 0 to 255 scale and stored divided by 255, so 51 becomes 0.2 and 102
// becomes 0.4. _ambient keeps the undivided 102.
TEST(Lights, LevelsAndColour) {
    NgrLightDiffusec(255);
    EXPECT_EQ(_ldif, 1.0f);
    NgrLightDiffusef(51.0f);
    EXPECT_FLOAT_EQ(_ldif, 0.2f);
    NgrLightAmbientc(102);
    EXPECT_FLOAT_EQ(_lamb, 0.4f);
    EXPECT_EQ(_ambient, 102.0f);
    const uint8_t rgb[3] = {255, 0, 51};
    NgrLightColor(rgb);
    EXPECT_EQ(_light_color[2], 51);
    EXPECT_FLOAT_EQ(_flight_color[2], 0.2f);
    EXPECT_EQ(_flight_color[0], 1.0f);
    EXPECT_EQ(NgrLightColorMode(1), 0);
    EXPECT_EQ(NgrLightColorMode(0), 1);
}

}  // namespace

}  // namespace projection_test
