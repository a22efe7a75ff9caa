// The per-frame operations of the accessory framework on a hand-made strip: the
// lagging chase and its decay, the snap to rest, the length limits, the around
// vertices, the bounding box, the planes and the back-side copy.
#include "acc_fixture.h"

namespace chase_test {

namespace {

using namespace acctest;

// The strip of 5 rows hangs from its top row (vertices 0 and 1); its bottom row
// (8 and 9) chases, rows 1 to 3 follow the bottom row by depth.
const int8_t kBase[] = {8, 9};
const int8_t kKeep[] = {0, 1};
const float kAffect[][3] = {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}};
const MIME_AROUND_DATA kAround[] = {
    {2, 8, -1, 0.25f, 0}, {3, 9, -1, 0.25f, 0}, {4, 8, -1, 0.5f, 0},
    {5, 9, -1, 0.5f, 0},  {6, 8, 9, 0.5f, 0.25f},  {7, 9, -1, 0.75f, 0},
};
const uint8_t kMove[] = {8, 9, 2, 3, 4, 5, 6, 7};

MIME_DATA description(uint8_t flags) {
    return MIME_DATA{0, 2, 6, flags, kBase, kKeep, kAffect, kAround, kMove, {0.0625f, 0.0625f, 0.0625f},
                     {0.7f, 0.7f, 0.7f}};
}

class ChaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        identity(matrix);
        for (int i = 0; i < 3; ++i) matrix[i * 5] = 32.0f;  // model units are scaled by 32
        accInitBasePoint(&strip.part, &data, matrix, base);
        accInitAroundPoint(&strip.part, &data, around);
    }
    // One frame with the part moved by (dx, dy) world units.
    void step(float dx, float dy) {
        matrix[12] += dx;
        matrix[13] += dy;
        getBaseVect(base, matrix, data.baseNum);
        movePartData(&strip.part, base, &data, matrix);
    }

    Strip strip{5};
    MIME_DATA data = description(0);
    float matrix[16];
    MIME_BASE base[2];
    MIME_AROUND around[6];
};

TEST_F(ChaseTest, BaseVerticesTrailTheMotionAndSettleWhenItStops) {
    const float rest[3] = {0.0f, -4.0f, 0.0f};
    // Moving +x by 3072 world units a frame: the lag is 96 model units, the target
    // a one-unit trail toward -x, reached by half the distance each frame.
    step(3072.0f, 0.0f);
    EXPECT_NEAR(strip.v(8)[0], -0.5f, 1e-4);
    step(3072.0f, 0.0f);
    EXPECT_NEAR(strip.v(8)[0], -0.75f, 1e-4);
    for (int i = 0; i < 30; ++i) step(3072.0f, 0.0f);
    EXPECT_NEAR(strip.v(8)[0], -1.0f, 1e-4);
    EXPECT_NEAR(strip.v(8)[1], rest[1], 1e-4);  // only the moved axis trails
    // Standing still: the offset decays at the vertex's rate and the strip is at
    // rest again.
    step(0.0f, 0.0f);
    EXPECT_NEAR(strip.v(8)[0], -0.5f, 1e-4);
    for (int i = 0; i < 40; ++i) step(0.0f, 0.0f);
    EXPECT_NEAR(strip.v(8)[0], rest[0], 1e-6);
    EXPECT_NEAR(strip.v(9)[2], 1.0f, 1e-6);
}

TEST_F(ChaseTest, TheRatedChaseScalesTheTargetAndEasesByAQuarter) {
    data = description(MIME_RATED);
    static const float rated[][3] = {{2.0f, 2.0f, 2.0f}, {2.0f, 2.0f, 2.0f}};
    data.affect = rated;
    step(3072.0f, 0.0f);  // target 2 x -1, a quarter of the way
    EXPECT_NEAR(strip.v(8)[0], -0.5f, 1e-4);
    for (int i = 0; i < 80; ++i) step(3072.0f, 0.0f);
    EXPECT_NEAR(strip.v(8)[0], -2.0f, 1e-3);
    // The lag is taken in the part's own axes: with the part turned a quarter
    // about z (its x axis onto +y), a world move along +y trails along its -x.
    identity(matrix);
    matrix[0] = matrix[5] = 0.0f;
    matrix[1] = 32.0f;   // x axis onto +y
    matrix[4] = -32.0f;  // y axis onto -x
    matrix[10] = 32.0f;
    accInitBasePoint(&strip.part, &data, matrix, base);
    for (int i = 0; i < 80; ++i) step(0.0f, 3072.0f);
    EXPECT_NEAR(base[0].offset[0], -2.0f, 1e-3);
    EXPECT_NEAR(base[0].offset[1], 0.0f, 1e-3);
}

TEST_F(ChaseTest, SnappingWithRateOnePutsEveryBaseVertexAtRestInOneCall) {
    for (int i = 0; i < 5; ++i) step(1000.0f, -700.0f);
    ASSERT_GT(dist(strip.v(8), base[0].rest), 0.1f);
    movePartData0(&strip.part, base, &data, 1.0f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(strip.v(8 + i)[0], base[i].rest[0]);
        EXPECT_EQ(strip.v(8 + i)[1], base[i].rest[1]);
        EXPECT_EQ(strip.v(8 + i)[2], base[i].rest[2]);
        EXPECT_EQ(base[i].offset[0], 0.0f);
    }
    // A smaller rate only lets the offsets decay.
    step(3072.0f, 0.0f);
    const float before = base[0].offset[0];
    movePartData0(&strip.part, base, &data, 0.25f);
    EXPECT_NEAR(base[0].offset[0], before * 0.75f, 1e-6);
}

TEST_F(ChaseTest, LengthLimitsHoldTheBaseVertexWithinItsBandAroundTheKeepVertex) {
    // Rest length 4 (vertex 8 at y = -4 below vertex 0).
    ASSERT_NEAR(base[0].length, 4.0f, 1e-6);
    struct Case {
        float shrink, stretch, start, expected;
    };
    const Case cases[] = {
        {0.05f, 0.05f, 5.0f, 4.2f},   // too long: pulled in to 105 percent
        {0.05f, 0.05f, 3.0f, 3.8f},   // too short: pushed out to 95 percent
        {0.05f, 0.05f, 4.1f, 4.1f},   // within the band: left alone
        {-0.05f, 0.1f, 4.0f, 4.2f},   // a negative shrink pushes out even at rest
        {-0.05f, 0.1f, 4.3f, 4.3f},
        {-0.05f, 0.1f, 5.0f, 4.4f},
    };
    for (const Case& c : cases) {
        // The vertex on a slant below its keep vertex; the direction is kept.
        const float dir[3] = {0.6f, -0.8f, 0.0f};
        float* p = strip.part.vertex[8];
        for (int j = 0; j < 3; ++j) p[j] = strip.v(0)[j] + dir[j] * c.start;
        setLimitLength(&strip.part, &data, base, c.shrink, c.stretch);
        EXPECT_NEAR(dist(p, strip.v(0)), c.expected, 1e-4) << c.shrink << " " << c.stretch << " " << c.start;
        EXPECT_NEAR((p[0] - strip.v(0)[0]) / dist(p, strip.v(0)), 0.6f, 1e-5);
    }
    // Without a keep list there are no limits; a vertex on its keep vertex has no
    // direction to be pushed in and stays.
    float* p = strip.part.vertex[8];
    p[0] = 0.0f, p[1] = 0.0f, p[2] = 0.0f;
    setLimitLength(&strip.part, &data, base, 0.05f, 0.05f);
    EXPECT_EQ(p[1], 0.0f);
    data.keep = nullptr;
    p[1] = -9.0f;
    setLimitLength(&strip.part, &data, base, 0.05f, 0.05f);
    EXPECT_EQ(p[1], -9.0f);
}

TEST_F(ChaseTest, AroundVerticesFollowTheirLinksByWeight) {
    float* b0 = strip.part.vertex[8];
    float* b1 = strip.part.vertex[9];
    b0[0] += 4.0f;  // base 8 moved by (4, 0, 0)
    b1[1] += 2.0f;  // base 9 moved by (0, 2, 0)
    moveAroundData(around, &data);
    EXPECT_NEAR(strip.v(2)[0], 1.0f, 1e-6);   // a quarter of its link's move
    EXPECT_NEAR(strip.v(2)[1], -1.0f, 1e-6);
    EXPECT_NEAR(strip.v(4)[0], 2.0f, 1e-6);
    EXPECT_NEAR(strip.v(6)[0], 2.0f, 1e-6);   // two links: 0.5 of one, 0.25 of the other
    EXPECT_NEAR(strip.v(6)[1], -3.0f + 0.5f, 1e-6);
    EXPECT_NEAR(strip.v(7)[1], -3.0f + 1.5f, 1e-6);
    // A link with weight 0 adds nothing; moving the bases back restores the rest.
    b0[0] -= 4.0f;
    b1[1] -= 2.0f;
    moveAroundData(around, &data);
    EXPECT_NEAR(strip.v(6)[0], 0.0f, 1e-6);
    EXPECT_NEAR(strip.v(6)[1], -3.0f, 1e-6);
}

TEST_F(ChaseTest, TheBoundingBoxGrowsToAMovedVertexAndKeepsItsSize) {
    float* p = strip.part.vertex[8];
    p[0] = 2.5f;
    p[1] = -6.0f;
    checkMinMaxCubeS(strip.part.bbox, strip.part.vertex, kBase, 2);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(strip.part.bbox[c][0], (c & 1) ? 2.5f : 0.0f) << c;
        EXPECT_EQ(strip.part.bbox[c][1], (c & 2) ? 0.0f : -6.0f) << c;
        EXPECT_EQ(strip.part.bbox[c][2], (c & 4) ? 1.0f : 0.0f) << c;
    }
    movePartData0(&strip.part, base, &data, 1.0f);
    checkMinMaxCubeS(strip.part.bbox, strip.part.vertex, kBase, 2);
    EXPECT_EQ(strip.part.bbox[7][0], 2.5f);
    EXPECT_EQ(strip.part.bbox[0][1], -6.0f);
    const float low[3] = {-1.0f, 3.0f, -2.0f};
    checkMinMaxCube(strip.part.bbox, low);
    EXPECT_EQ(strip.part.bbox[0][0], -1.0f);
    EXPECT_EQ(strip.part.bbox[6][0], -1.0f);
    EXPECT_EQ(strip.part.bbox[7][1], 3.0f);
    EXPECT_EQ(strip.part.bbox[3][2], -2.0f);
}

TEST_F(ChaseTest, PlanesOfTheListedTrianglesAreRecomputedUnlessDrawnBothSides) {
    const int16_t list[] = {5, -1};  // triangle 5: vertices 6, 7, 9... the last quad
    strip.part.vertex[9][0] = 1.0f;  // bend the bottom corner out
    calcSpeNormal(&strip.part, &data, list);
    const int16_t* t = strip.index[5].data();
    const float* p0 = strip.v(t[0]);
    const float* p1 = strip.v(t[1]);
    const float* p2 = strip.v(t[2]);
    const float a[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const float b[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& x : n) x /= len;
    const float* pl = strip.plane[5].data();
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(pl[j], n[j], 1e-4);
    EXPECT_NEAR(pl[3], -(p0[0] * n[0] + p0[1] * n[1] + p0[2] * n[2]), 1e-4);
    EXPECT_EQ(strip.plane[4][0], 0.0f);  // not listed: untouched
    // A description drawn through the both-sides display keeps its planes.
    const MIME_DATA nsp = description(MIME_NSP);
    strip.plane[5] = {0, 0, 0, 0};
    calcSpeNormal(&strip.part, &nsp, list);
    EXPECT_EQ(strip.plane[5][0], 0.0f);
}

TEST_F(ChaseTest, TheBackSideCopyTakesTheMovedVerticesAndTheReversedPlanes) {
    Strip back(5);
    for (int i = 0; i < 5; ++i) step(2000.0f, 500.0f);
    moveAroundData(around, &data);
    const int16_t list[] = {2, 3, 4, 5, -1};
    calcSpeNormal(&strip.part, &data, list);
    copyVertSpe(&strip.part, &back.part, list, &data);
    for (uint8_t v : kMove)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(back.v(v)[j], strip.v(v)[j]) << int(v);
    for (int t : {2, 3, 4, 5})
        for (int j = 0; j < 4; ++j) EXPECT_EQ(back.plane[size_t(t)][size_t(j)], -strip.plane[size_t(t)][size_t(j)]);
    EXPECT_EQ(back.plane[0][0], 0.0f);
}

TEST_F(ChaseTest, APartWithoutAMatrixLeavesItsOffsetsAlone) {
    step(3072.0f, 0.0f);
    const float before = base[0].offset[0];
    for (float& m : matrix) m = 0.0f;  // never computed
    getBaseVect(base, matrix, data.baseNum);
    movePartData(&strip.part, base, &data, matrix);
    EXPECT_EQ(base[0].offset[0], before);
    EXPECT_TRUE(std::isfinite(strip.v(8)[0]));
}

TEST(AccHelpers, CameraListsClampsAndTriangleSets) {
    const int32_t views[] = {5, 6, 38, -1, 7};
    struct Case {
        int32_t view;
        int in;
    };
    for (const Case c : {Case{5, 1}, Case{6, 1}, Case{38, 1}, Case{0, 0}, Case{7, 0}, Case{-1, 0}})
        EXPECT_EQ(checkCameraView(c.view, views), c.in) << c.view;
    EXPECT_EQ(setMax(5.0f, 3.0f), 3.0f);
    EXPECT_EQ(setMax(-5.0f, 3.0f), -3.0f);
    EXPECT_EQ(setMax(2.0f, 3.0f), 2.0f);
    int16_t list[4] = {};
    int n = setSpeData(list, 0, 7);
    n = setSpeData(list, n, 3);
    n = setSpeData(list, n, 7);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(list[1], 3);
}

}  // namespace

}  // namespace chase_test
