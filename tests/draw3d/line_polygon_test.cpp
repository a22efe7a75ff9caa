// 3D lines with their near cut and window test, points, and unlit polygons cut at
// the near plane into fans.
#include "draw3d_fixture.h"

namespace line_polygon_test {

using namespace d3test;

namespace {

// Both suites run Draw3DTest's SetUp before each test, so a texture or camera chosen in one test
// does not reach the next.
struct LineTest : Draw3DTest {};
struct PolygonTest : Draw3DTest {};

const uint8_t kWhite[4] = {255, 255, 255, 255};

// Depths are given as positive numbers and negated here, because the camera looks down -z. Without
// colours both ends are opaque white; missing coordinates are passed on as null.
void line(float x0, float y0, float w0, float x1, float y1, float w1,
          const uint8_t (*colours)[4] = nullptr, const float (*uvs)[2] = nullptr) {
    const float p[2][3] = {{x0, y0, -w0}, {x1, y1, -w1}};
    const uint8_t white[2][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}};
    NgruDraw3DLine(p, colours ? colours : white, uvs);
}

// The first end, at depth 0.5, must slide along the line to the threshold depth 1.05, and its
// colour and texture coordinates must be interpolated by the same share as its position.
TEST_F(LineTest, AnEndBehindTheThresholdMovesOntoIt_WithColourAndCoordinates) {
    NgrTextureID(4);
    clearRecords();
    const uint8_t c[2][4] = {{0, 0, 0, 255}, {255, 100, 0, 255}};
    const float uv[2][2] = {{0, 0}, {256, 64}};
    line(0, 0, 0.5f, 1, 0.5f, 2.1f, c, uv);
    const auto prims = recorded();
    ASSERT_EQ(prims.size(), 1u);
    ASSERT_EQ(prims[0].type, plat::PT_LINELIST);
    const plat::TLVertex& moved = prims[0].v[0];
    // s = (1.05 - 2.1) / (0.5 - 2.1) from the other end.
    const float s = 0.65625f;
    // The moved end lies at x = 1 - s = 0.34375 and y = 0.171875, which at depth 1.05 gives about
    // 424.76 across and 200.71 down.
    EXPECT_NEAR(moved.sx, 320.0f + (1.0f - s) / 1.05f * 320.0f, 1e-3);
    EXPECT_NEAR(moved.sy, 240.0f - 0.5f * (1.0f - s) / 1.05f * 240.0f, 1e-3);
    EXPECT_NEAR(moved.sz, 1.05 * _dev_maximum_z, 1e-9);  // no depth bias on lines
    EXPECT_NEAR(moved.rhw, 1.0 / 1.05 + 0.00391 * _rev_maximum_z, 1e-2);
    EXPECT_EQ(redOf(moved.color), 87u);    // 255 x (1 - s) = 87.7
    EXPECT_EQ(greenOf(moved.color), 34u);  // 100 x (1 - s) = 34.4
    EXPECT_NEAR(moved.tu, 88.0f, 1e-3);    // line coordinates are not divided by 256
    EXPECT_NEAR(moved.tv, 22.0f, 1e-3);
    const plat::TLVertex& kept = prims[0].v[1];
    EXPECT_FLOAT_EQ(kept.sx, screenX(1, 2.1f));
    EXPECT_EQ(kept.color, 0xFFFF6400u);
    EXPECT_FLOAT_EQ(kept.tu, 256.0f);
}

TEST_F(LineTest, BothEndsBehindDrawNothing) {
    line(0, 0, 0.5f, 1, 0, 1.04f);
    EXPECT_TRUE(recorded().empty());
}

// A line is dropped only when both ends lie beyond the same side. At depth 2, x = -3 lands at
// pixel -160 and x = 3 at 800, so the line from left to right crosses the window and keeps both
// outside positions unclipped.
TEST_F(LineTest, LinesBeyondOneSideOfTheWindowAreDroppedOthersKeptWhole) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;  // at depth 2: 160 pixels across per unit, 120 up
        bool drawn;
    };
    const Case cases[] = {
        {"both left", -3, 0, -4, 0.5f, false},
        {"both right", 3, 0, 2.5f, 1, false},
        {"both above", 0, 2.5f, 1, 3, false},
        {"both below", 0, -2.5f, 1, -3, false},
        {"left to right", -3, 0, 3, 0, true},
        {"left to above", -3, 0, 0, 3, true},
        {"inside", 0, 0, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecords();
        line(c.x0, c.y0, 2, c.x1, c.y1, 2);
        ASSERT_EQ(countOf(plat::PT_LINELIST), c.drawn ? 1u : 0u);
        if (c.drawn) {
            // The vertices are copied because recorded() returns a temporary, which is gone after
            // this statement.
            const auto v = recorded()[0].v;
            EXPECT_FLOAT_EQ(v[0].sx, screenX(c.x0, 2));
            EXPECT_FLOAT_EQ(v[1].sx, screenX(c.x1, 2));
        }
    }
}

// With blending off a line's alpha is forced to 255, whatever its colour says. With blending on,
// the colour's alpha is scaled by the constant alpha and the fraction dropped: 255 x 128 / 256 =
// 127.5 gives 127.
TEST_F(LineTest, AlphaFollowsBlendingAndCoordinatesNeedATexture) {
    const uint8_t c[2][4] = {{255, 255, 255, 100}, {255, 255, 255, 255}};
    const float uv[2][2] = {{5, 6}, {7, 8}};
    line(0, 0, 2, 1, 0, 2, c, uv);
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(128.0f);
    line(0, 0, 2, 1, 0, 2, c, uv);
    const auto prims = recorded();
    ASSERT_EQ(prims.size(), 2u);  // the blending states stand between them
    EXPECT_EQ(alphaOf(prims[0].v[0].color), 255u);
    EXPECT_EQ(alphaOf(prims[1].v[0].color), 50u);   // 100 / 256 x 128
    EXPECT_EQ(alphaOf(prims[1].v[1].color), 127u);
    EXPECT_EQ(prims[0].v[0].tu, 0.0f);               // texturing is off
    EXPECT_EQ(prims[0].v[0].specular, 0xFF000000u);
}

// Both limits are inclusive. At depth 2, x = 2 lands exactly on pixel 640 and is drawn, while x =
// 2.01 would land at 641.6 and is not.
TEST_F(LineTest, PointsAtTheThresholdAndOnTheViewEdgeAreDrawn) {
    struct Case {
        float x, y, w;
        bool drawn;
    };
    const Case cases[] = {
        {0, 0, 1.05f, true},  // exactly at the threshold
        {0, 0, 1.04f, false},
        {2, 0, 2, true},      // |x| equal to w
        {0, -2, 2, true},
        {2.01f, 0, 2, false},
        {0, 2.01f, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.w);
        clearRecords();
        const float p[3] = {c.x, c.y, -c.w};
        NgruDraw3DPoint(p, kWhite, nullptr);
        ASSERT_EQ(countOf(plat::PT_POINTLIST), c.drawn ? 1u : 0u);
        if (c.drawn) {
            const plat::TLVertex v = recorded()[0].v[0];
            EXPECT_FLOAT_EQ(v.sx, screenX(c.x, c.w));
            EXPECT_FLOAT_EQ(v.sy, screenY(c.y, c.w));
            EXPECT_FLOAT_EQ(v.rhw, 1.0f / c.w);
            // Points carry a depth bias of 0.00391, unlike lines and unlit polygons.
            EXPECT_FLOAT_EQ(v.sz, static_cast<float>(c.w * _dev_maximum_z + 0.00391f));
        }
    }
}

// No texture is selected here, yet the point keeps its coordinates, divided by 256 (64 gives
// 0.25), where a line would write 0. Its alpha of 4 becomes 255 because blending is off.
TEST_F(LineTest, PointTakesItsCoordinatesWhateverTheTexture) {
    const float p[3] = {0, 0, -2};
    const float uv[2] = {64, 128};
    const uint8_t c[4] = {1, 2, 3, 4};
    NgruDraw3DPoint(p, c, uv);
    const plat::TLVertex v = recorded().at(0).v.at(0);
    EXPECT_FLOAT_EQ(v.tu, 0.25f);
    EXPECT_FLOAT_EQ(v.tv, 0.5f);
    EXPECT_EQ(v.color, 0xFF010203u);
}

// A quad of corners at depths w[k], around the view centre.
void quad(const float (&w)[4], const uint8_t (*colours)[4] = nullptr) {
    // The corners run counter-clockwise from the lower left. Only the depths vary while x and y
    // stay at 0.5 from the centre, so unequal depths can twist the quad out of one plane.
    const float p[4][3] = {{-0.5f, -0.5f, -w[0]}, {0.5f, -0.5f, -w[1]}, {0.5f, 0.5f, -w[2]},
                           {-0.5f, 0.5f, -w[3]}};
    const uint8_t white[4][4] = {{255, 255, 255, 255}, {255, 255, 255, 255},
                                 {255, 255, 255, 255}, {255, 255, 255, 255}};
    NgruDraw3DRectangleNL(p, colours ? colours : white, nullptr);
}

TEST_F(PolygonTest, CornersBehindTheThresholdGiveFansOfFiveFourOrThree) {
    struct Case {
        const char* name;
        float w[4];
        int fan;  // vertices of the recorded fan, 0 for none
    };
    const Case cases[] = {
        {"none behind", {4, 4, 4, 4}, 4},
        {"one behind", {0.5f, 4, 4, 4}, 5},
        {"two adjacent behind", {0.5f, 0.5f, 4, 4}, 4},
        {"three behind", {0.5f, 0.5f, 0.5f, 4}, 3},
        {"all behind", {0.5f, 0.5f, 0.5f, 0.5f}, 0},
        {"two opposite behind (twisted)", {0.5f, 4, 0.5f, 4}, 0},
        {"one between the cut and the count threshold", {1.04f, 4, 4, 4}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecords();
        quad(c.w);
        const auto prims = recorded();
        if (c.fan == 0) {
            EXPECT_TRUE(prims.empty());
            continue;
        }
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(prims[0].type, plat::PT_TRIANGLEFAN);
        EXPECT_EQ(prims[0].v.size(), size_t(c.fan));
        // Since rhw is 1 / w here, an upper limit on it is a lower limit on depth: no vertex may
        // be nearer than 1.029, apart from a small allowance for rounding.
        const float cut = 0.98f * 1.05f;
        for (const plat::TLVertex& v : prims[0].v) EXPECT_LE(v.rhw, 1.0f / cut + 1e-5f);
    }
}

TEST_F(PolygonTest, TriangleCutKeepsVertexOrderAndRoundsColours) {
    // Vertex 0 behind, 1 and 2 in front; the cut plane lies exactly halfway
    // between vertex 0 and the others.
    const float cut = 0.98f * 1.05f;
    // The cut is at depth 1.029, so vertex 0 lies at 0.529 and the others at 1.529, and both
    // crossings fall at the middle of their edges.
    const float p[3][3] = {{0, 0, -(cut - 0.5f)}, {1, 0, -(cut + 0.5f)}, {0, 1, -(cut + 0.5f)}};
    const uint8_t c[3][4] = {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
    NgruDraw3DTriangleNL(p, c, nullptr);
    const auto prims = recorded();
    ASSERT_EQ(prims.size(), 1u);
    const auto& v = prims[0].v;
    ASSERT_EQ(v.size(), 4u);  // crossing 0-1, vertex 1, vertex 2, crossing 2-0
    // Polygon colours round to the nearest at a cut, whereas a line's moved end drops the fraction
    // (87.7 gives 87).
    EXPECT_EQ(redOf(v[0].color), 128u);  // 127.5 to the nearest
    EXPECT_EQ(redOf(v[3].color), 128u);
    EXPECT_FLOAT_EQ(v[1].rhw, 1.0f / (cut + 0.5f));
    EXPECT_NEAR(v[0].rhw, 1.0f / cut, 1e-5);
    // The crossing 0-1 lies at model x 0.5: clip x 0.5 / w.
    EXPECT_NEAR(v[0].sx, (0.5f / cut + 1.0f) * 320.0f, 1e-3);
}

// Vertex 0 at (1, 0.5) and depth 2 lands at 320 + 160 = 480 across and 240 - 60 = 180 down. Its
// depth value is exactly w times the scale, without the bias that points add, and texture
// coordinates are divided by 256.
TEST_F(PolygonTest, ProjectionWithoutDepthBias) {
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    const float uv[3][2] = {{0, 0}, {256, 0}, {64, 128}};
    const uint8_t c[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    NgrTextureID(1);
    clearRecords();
    NgruDraw3DTriangleNL(p, c, uv);
    // at() throws when nothing was recorded, so a missing primitive fails the test instead of
    // reading past the end.
    const auto v = recorded().at(0).v;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[0].sx, 480.0f);
    EXPECT_FLOAT_EQ(v[0].sy, 180.0f);
    EXPECT_FLOAT_EQ(v[0].sz, static_cast<float>(2.0 * _dev_maximum_z));
    EXPECT_FLOAT_EQ(v[2].rhw, 0.25f);
    EXPECT_FLOAT_EQ(v[2].tu, 0.25f);
    EXPECT_FLOAT_EQ(v[2].tv, 0.5f);
    EXPECT_EQ(v[1].color, 0x08050607u);  // blending off: the polygon's own alpha
    EXPECT_EQ(v[1].specular, 0xFF000000u);
}

// With blending off a polygon keeps the alpha byte it was given, 77, where lines and points would
// get 255. With blending on, the scaled alpha loses its fraction, so 38.5 gives 38, although
// colours at a cut are rounded.
TEST_F(PolygonTest, AlphaKeepsItsByteWithBlendingOffAndScalesWithItOn) {
    const uint8_t c[4][4] = {{9, 9, 9, 77}, {9, 9, 9, 77}, {9, 9, 9, 77}, {9, 9, 9, 77}};
    const float w[4] = {4, 4, 4, 4};
    quad(w, c);
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(128.0f);
    quad(w, c);
    const auto prims = recorded();
    ASSERT_EQ(prims.size(), 2u);  // fans never join
    EXPECT_EQ(alphaOf(prims[0].v[0].color), 77u);
    EXPECT_EQ(alphaOf(prims[1].v[0].color), 38u);  // 77 x 128 / 256 = 38.5
}

}  // namespace

}  // namespace line_polygon_test
