// Swing chains: the compressed, clamped drive, the delay from segment to segment,
// the y limit, the seam of the body angles, the body terms and Lirel's ribbon.
#include <cmath>

#include "acc_fixture.h"
#include "player/anim/Accswing.h"

namespace swing_test {

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

// A direction in the x-y plane at `a` degrees from +x (x and y stay positive for
// 0 < a < 90): only the angle about z changes with a.
std::array<float, 3> inXY(float a) { return {std::cos(a * kDeg), std::sin(a * kDeg), 0.0f}; }
// A direction in the x-z plane at `a` degrees from +x toward +z.
std::array<float, 3> inXZ(float a) { return {std::cos(a * kDeg), 0.0f, std::sin(a * kDeg)}; }

TEST(SwingChain, ATurnIsCompressedEasedAndClampedPerFighter) {
    struct Case {
        const char* name;
        const ACC_SWING_PARAM* param;
        bool aboutZ;       // the turn about z (else about y)
        float expectDrive; // the compressed drive after the clamp
        float ease;
    };
    // A turn of 64 degrees gives 2 sqrt(64) = 16; Lirel clamps x and z to 10 but
    // y only to 25. The angles are read in 4096ths of a turn, hence the tolerance.
    const Case cases[] = {
        {"Lirel about z", &accSwingLirel, true, 10.0f, 2.0f / 3.0f},
        {"Lirel about y", &accSwingLirel, false, 16.0f, 2.0f / 3.0f},
        {"Zhal about z", &accSwingZhal, true, 16.0f, 0.5f},
        {"Nessa about y", &accSwingNessa, false, 16.0f, 0.5f},
    };
    for (const Case& c : cases) {
        const auto from = c.aboutZ ? inXY(13.0f) : inXZ(13.0f);
        const auto to = c.aboutZ ? inXY(77.0f) : inXZ(77.0f);
        ACC_SWING chain;
        accSwingInit(&chain, c.param, from.data());
        accSwingUpdate(&chain, to.data());
        const int axis = c.aboutZ ? 2 : 1;
        // The other two angles did not change.
        EXPECT_EQ(chain.delay[1][(axis + 1) % 3], 0.0f) << c.name;
        EXPECT_EQ(chain.delay[1][(axis + 2) % 3], 0.0f) << c.name;
        EXPECT_NEAR(std::fabs(chain.delay[1][axis]), c.expectDrive * c.ease, 0.05f) << c.name;
        // Segment 0 eases its drive from the newest entry and adds it to its angle.
        EXPECT_NEAR(std::fabs(chain.angle[0][axis]), std::fabs(chain.drive[0][axis]), 1e-6f) << c.name;
        EXPECT_GT(std::fabs(chain.angle[0][axis]), 0.0f) << c.name;
    }
}

TEST(SwingChain, AStillBodyDecaysAndTheSegmentsFollowFourFramesApart) {
    struct Case {
        const ACC_SWING_PARAM* param;
        int segments;
    };
    for (const Case& c : {Case{&accSwingLirel, 5}, Case{&accSwingZhal, 2}, Case{&accSwingNessa, 4}}) {
        ACC_SWING chain;
        const auto rest = inXY(20.0f);
        const auto turned = inXY(50.0f);
        accSwingInit(&chain, c.param, rest.data());
        // One turn, then the body holds still in the turned direction.
        int first[ACC_SWING_SEGMENTS];
        for (int& f : first) f = -1;
        for (int n = 1; n <= 200; ++n) {
            accSwingUpdate(&chain, n == 1 ? turned.data() : turned.data());
            for (int k = 0; k < c.segments; ++k)
                if (first[k] < 0 && chain.angle[k][2] != 0.0f) first[k] = n;
        }
        for (int k = 0; k < c.segments; ++k) EXPECT_EQ(first[k], 1 + 4 * k) << c.segments << " segments, " << k;
        // Still: everything has died away again.
        for (int k = 0; k < c.segments; ++k)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(chain.angle[k][j], 0.0f, 1e-3f) << c.segments << " " << k;
    }
}

TEST(SwingChain, ZhalAndNessaKeepTheirYAnglesWithinFortyFiveDegreesLirelDoesNot) {
    struct Case {
        const ACC_SWING_PARAM* param;
        bool limited;
    };
    for (const Case& c : {Case{&accSwingZhal, true}, Case{&accSwingNessa, true}, Case{&accSwingLirel, false}}) {
        ACC_SWING chain;
        accSwingInit(&chain, c.param, inXZ(0.0f).data());
        float most = 0.0f;
        // A steady turn about y, 30 degrees a frame, for two turns.
        for (int n = 1; n <= 24; ++n) {
            accSwingUpdate(&chain, inXZ(30.0f * float(n)).data());
            for (int k = 0; k < c.param->segments; ++k) most = std::max(most, std::fabs(chain.angle[k][1]));
        }
        if (c.limited)
            EXPECT_LE(most, 45.0f) << c.param->segments;
        else
            EXPECT_GT(most, 45.0f);
    }
}

TEST(SwingChain, ADirectionCrossingTheSeamGivesASmallDrive) {
    // Find where the angle about y wraps from +180 to -180, then turn by two
    // degrees across it.
    float seam = -1.0f;
    float prev[3];
    accBodyAngles(inXZ(0.0f).data(), prev);
    for (int a = 1; a <= 360 && seam < 0.0f; ++a) {
        float b[3];
        accBodyAngles(inXZ(float(a)).data(), b);
        if (std::fabs(b[1] - prev[1]) > 180.0f) seam = float(a) - 0.5f;
        for (int j = 0; j < 3; ++j) prev[j] = b[j];
    }
    ASSERT_GE(seam, 0.0f);
    ACC_SWING chain;
    accSwingInit(&chain, &accSwingZhal, inXZ(seam - 1.0f).data());
    accSwingUpdate(&chain, inXZ(seam + 1.0f).data());
    // 2 sqrt(2) eased by a half, not 2 sqrt(358).
    EXPECT_NEAR(std::fabs(chain.delay[1][1]), std::sqrt(2.0f), 0.1f);
}

TEST(SwingBody, FacingHipLiftLeanAndLegSpreadTerms) {
    struct Case {
        const char* name;
        const ACC_SWING_PARAM* param;
        uint16_t rotY;
        float abdomen[3], pelvis[3], chest[3], hip[3];
        float z, lean, q[4];
    };
    const Case cases[] = {
        {"facing a quarter turn: Lirel", &accSwingLirel, 1024, {}, {}, {}, {}, 60, 0, {0, 0, 0, 0}},
        {"facing a quarter turn: Zhal", &accSwingZhal, 1024, {}, {}, {}, {}, 20, 0, {0, 0, 0, 0}},
        {"facing 512", &accSwingNessa, 512, {}, {}, {}, {}, 10, 0, {0, 0, 0, 0}},
        {"facing 1536", &accSwingLirel, 1536, {}, {}, {}, {}, 30, 0, {0, 0, 0, 0}},
        {"facing 0", &accSwingLirel, 0, {}, {}, {}, {}, 0, 0, {0, 0, 0, 0}},
        {"facing 2048 and on", &accSwingLirel, 3000, {}, {}, {}, {}, 0, 0, {0, 0, 0, 0}},
        {"a lift of -20 is none", &accSwingLirel, 0, {-10, 0, 0}, {-10, 0, 0}, {}, {}, 0, 0, {0, 0, 0, 0}},
        {"hip lift: Lirel", &accSwingLirel, 0, {-20, 0, 0}, {-10, 0, 0}, {}, {}, 30, 0, {-15, -7.5f, 0, 0}},
        {"hip lift: Nessa", &accSwingNessa, 0, {-40, 0, 0}, {0, 0, 0}, {}, {}, 40, 0, {-10, -5, 0, 0}},
        {"z tops at 60", &accSwingLirel, 1024, {-50, 0, 0}, {}, {}, {}, 60, 0, {-25, -12.5f, 0, 0}},
        {"hip lift wraps", &accSwingZhal, 0, {170, 0, 0}, {160, 0, 0}, {}, {}, 30, 0, {-7.5f, 0, 0, 0}},
        {"lean forward", &accSwingZhal, 0, {0, 50, 0}, {0, 20, 0}, {}, {}, 0, 30, {0, 0, 0, 0}},
        {"lean back", &accSwingNessa, 0, {0, -45, 0}, {0, -5, 0}, {}, {}, 0, 10, {0, 0, 0, 0}},
        {"lean clamps", &accSwingZhal, 0, {0, 100, 0}, {0, 79, 0}, {}, {}, 0, 60, {0, 0, 0, 0}},
        {"Lirel has no lean", &accSwingLirel, 0, {0, 100, 0}, {0, 0, 0}, {}, {}, 0, 0, {0, 0, 0, 0}},
        {"legs spread: Lirel", &accSwingLirel, 0, {}, {}, {-4, 0, 0}, {4, 0, 0}, 0, 0, {5, 4, 2, 3}},
        {"legs spread: Nessa", &accSwingNessa, 0, {}, {}, {0, 0, 0}, {10, 0, 0}, 0, 0, {3.75f, 3, 1.5f, 0}},
        {"legs closed", &accSwingLirel, 0, {}, {}, {10, 0, 0}, {0, 0, 0}, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ACC_BODY body{};
        body.z = 99.0f;  // stale values are reset
        body.q[2] = 5.0f;
        accBodyTerms(&body, c.param, c.rotY, c.abdomen, c.pelvis, c.chest, c.hip);
        EXPECT_NEAR(body.z, c.z, 1e-4f) << c.name;
        EXPECT_NEAR(body.lean, c.lean, 1e-4f) << c.name;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(body.q[k], c.q[k], 1e-4f) << c.name << " q" << k;
    }
}

TEST(SwingBody, LirelsRibbonNeverTurnsAboutXAndHalvesItsNegativeZAngles) {
    ACC_SWING chain{};
    chain.param = &accSwingLirel;
    const float v[5][3] = {{5, 1, -8}, {7, -2, 6}, {9, 3, -4}, {11, 4, 0}, {13, -5, -10}};
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 3; ++j) chain.angle[k][j] = v[k][j];
    float rot[5][3] = {{0.25f, 0, 0}, {0.5f, 0, 0}, {0.75f, 0, 0}, {1, 0, 0}, {1.25f, 0, 0}};
    float* ribbon[5] = {rot[0], rot[1], rot[2], rot[3], rot[4]};
    ACC_BODY body{};
    body.z = 10.0f;
    body.zPrev = 4.0f;
    body.q[0] = 1.0f;
    body.q[1] = 2.0f;
    body.q[2] = 3.0f;
    body.q[3] = 4.0f;
    accRibbonPose(ribbon, &chain, &body);
    const float want[5][3] = {{0.25f, 1, -4 + 7}, {0.5f, -2, 6 + 1}, {0.75f, 3, -2 + 2}, {1, 4, 0 + 3}, {1.25f, -5, -5 + 4}};
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(rot[k][j], want[k][j]) << k << " " << j;
    EXPECT_EQ(body.zPrev, 10.0f);
}

}  // namespace

}  // namespace swing_test
