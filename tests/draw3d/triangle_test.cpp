// The triangle pipeline: face test, near count and cut, far and view rejection,
// shading and alpha rules, projection, the area test, and the members without
// clipping and with environment mapping.
#include <cmath>

#include "draw3d_fixture.h"

namespace triangle_test {

using namespace d3test;

namespace {

// The tests count on the fixture's starting state: texturing and blending off, no far plane, near
// plane 1. A test that needs another state sets it before it draws.
struct TriangleTest : Draw3DTest {};

// With the camera at the origin the face test comes down to the sign of the fourth value, so a
// zero normal is enough here. A zero normal also gets no diffuse light, which is why the tests of
// diffuse shading pass {0, 0, 1, 1} instead.
const float kFacing[4] = {0, 0, 0, 1};  // the camera (origin) is on its front side
const uint8_t kGrey[4] = {200, 200, 200, 255};

// One triangle of three points through NgrDrawTriangleN.
void draw(int type, const float (&p)[3][3], const float* plane = kFacing,
          const uint8_t* colour = kGrey, const float (*uv)[2] = nullptr,
          const float (*normals)[3] = nullptr) {
    // The entry point takes arrays of pointers, one per vertex, so the rows of the caller's tables
    // are addressed one by one. All three corners share one colour.
    const float* v[3] = {p[0], p[1], p[2]};
    const uint8_t* c[3] = {colour, colour, colour};
    const float* t[3] = {uv ? uv[0] : nullptr, uv ? uv[1] : nullptr, uv ? uv[2] : nullptr};
    const float* n[3] = {normals ? normals[0] : nullptr, normals ? normals[1] : nullptr,
                         normals ? normals[2] : nullptr};
    // Absent coordinates or normals go in as a null array, not as an array of three nulls.
    NgrDrawTriangleN(type, v, plane, c, uv ? t : nullptr, normals ? n : nullptr);
}

size_t triangles() {
    // Three vertices make one triangle, as the lists share no vertices: a near cut that leaves
    // four corners is seen here as 6 vertices, so 2 triangles.
    return triangleVertices().size() / 3;
}

TEST_F(TriangleTest, NearCountAndCutGiveZeroOneOrTwoTriangles) {
    // A vertex counts as in front only when its w is greater than this value. The cut itself is
    // made a little nearer, at 0.98 x 1.05 = 1.029, so a w between the two is behind for the count
    // but is not moved by the cut.
    const float t = 1.05f;  // the near threshold for near plane 1
    struct Case {
        const char* name;
        float w[3];
        size_t triangles;
    };
    const Case cases[] = {
        {"all behind", {1.0f, 0.5f, 1.04f}, 0},
        {"all exactly at the threshold", {t, t, t}, 0},
        {"one in front", {5, 0.5f, 0.5f}, 1},
        {"two in front", {5, 5, 0.5f}, 2},
        {"all in front", {5, 4, 3}, 1},
        {"one between 0.98 and 1.0 times the threshold", {5, 5, 1.04f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecords();
        // Each x and y is scaled by its own vertex's w, so the uncut corners project to the same
        // places, 64 pixels either side of centre, at any depth. That keeps the view and area
        // tests out of the result, and only the near count decides.
        const float p[3][3] = {{-0.2f * c.w[0], -0.2f * c.w[0], -c.w[0]},
                               {0.2f * c.w[1], -0.2f * c.w[1], -c.w[1]},
                               {0.0f, 0.2f * c.w[2], -c.w[2]}};
        draw(NGR_SHADE_NONE, p);
        EXPECT_EQ(triangles(), c.triangles);
    }
}

TEST_F(TriangleTest, TwoVerticesInFrontCutIntoTwoTrianglesSharingTheCrossings) {
    // Vertex 2 alone is behind. Edge 1-2 runs from w 5 to 0.5 and meets 1.029 after (5 - 1.029) /
    // 4.5 = 0.882 of its length, at x = 0.118, which projects to about 356.6. Edge 2-0 mirrors it
    // at about 283.4.
    const float p[3][3] = {{-1, -1, -5}, {1, -1, -5}, {0, 1, -0.5f}};
    draw(NGR_SHADE_NONE, p);
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 6u);
    // (o0, o1, o2) then (o2, o3, o0): o0, o1 are the kept vertices, o2 the
    // crossing on edge 1-2 and o3 the crossing on edge 2-0.
    EXPECT_FLOAT_EQ(v[0].sx, screenX(-1, 5));
    EXPECT_FLOAT_EQ(v[1].sx, screenX(1, 5));
    // The two triangles must meet without a gap, so the second starts on the very point where the
    // first ended and closes on the first kept vertex.
    EXPECT_FLOAT_EQ(v[3].sx, v[2].sx);
    EXPECT_FLOAT_EQ(v[3].sy, v[2].sy);
    EXPECT_FLOAT_EQ(v[5].sx, v[0].sx);
    EXPECT_FLOAT_EQ(v[5].sy, v[0].sy);
    // The crossings lie on w = 0.98 x the threshold; the depth term is znear / w.
    const float cut = 0.98f * 1.05f;
    EXPECT_NEAR(v[2].rhw, 1.0f / cut, 1e-5);
    EXPECT_NEAR(v[4].rhw, 1.0f / cut, 1e-5);
    EXPECT_GT(v[2].sx, 320.0f);  // edge 1-2 runs from x 1 to x 0: its crossing is right of centre...
    EXPECT_LT(v[4].sx, 320.0f);  // ...and edge 2-0's left of it
}

TEST_F(TriangleTest, AVertexBetweenTheCutAndTheCountThresholdStaysWhereItIs) {
    // w 1.04 is under the count threshold of 1.05, so the triangle goes through the cut, but it is
    // beyond the cut plane at 1.029. No edge is crossed, and three corners come out, not four.
    const float p[3][3] = {{-1, -1, -5}, {1, -1, -5}, {0, 0.5f, -1.04f}};
    draw(NGR_SHADE_NONE, p);
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[2].rhw, 1.0f / 1.04f);
    EXPECT_FLOAT_EQ(v[2].sy, screenY(0.5f, 1.04f));
}

TEST_F(TriangleTest, ProjectsToTheScreenWithTheDepthBias) {
    // At w 2, x 1 lands at 320 + 320 x 1/2 = 480 and y 0.5 at 240 - 240 x 0.25 = 180. The third
    // vertex is at w 4, so the depth values can be told apart.
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    const float uv[3][2] = {{0, 0}, {256, 0}, {128, 64}};
    // Texturing must be on for the coordinates to survive. The records are cleared afterwards so
    // that only the draw is looked at.
    NgrTextureID(3);
    clearRecords();
    draw(NGR_SHADE_NONE, p, kFacing, kGrey, uv);
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[0].sx, 480.0f);
    EXPECT_FLOAT_EQ(v[0].sy, 180.0f);
    EXPECT_FLOAT_EQ(v[0].rhw, 0.5f);
    // Depth grows linearly with w, and the bias is added after the scaling. The sum is made in
    // double and rounded to float once.
    EXPECT_FLOAT_EQ(v[0].sz, static_cast<float>(2.0 * _dev_maximum_z + 0.00391f));
    EXPECT_FLOAT_EQ(v[2].sz, static_cast<float>(4.0 * _dev_maximum_z + 0.00391f));
    EXPECT_EQ(v[0].specular, 0xFF000000u);
    EXPECT_EQ(v[0].color, 0xFFC8C8C8u);
    // Coordinates are given in texels of a 256-wide space and divided by 256: 256 gives 1.0, 128
    // gives 0.5 and 64 gives 0.25.
    EXPECT_FLOAT_EQ(v[1].tu, 1.0f);
    EXPECT_FLOAT_EQ(v[2].tu, 0.5f);
    EXPECT_FLOAT_EQ(v[2].tv, 0.25f);
}

TEST_F(TriangleTest, TextureCoordinatesBecomeZeroWhileTexturingIsOff) {
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    // No coordinate here is zero, so a zero in the output can only come from the rule under test.
    const float uv[3][2] = {{100, 50}, {256, 10}, {128, 64}};
    draw(NGR_SHADE_NONE, p, kFacing, kGrey, uv);
    for (const plat::TLVertex& v : triangleVertices()) {
        EXPECT_EQ(v.tu, 0.0f);
        EXPECT_EQ(v.tv, 0.0f);
    }
}

TEST_F(TriangleTest, AreaTestDropsSlivers_BothWindings) {
    // At depth 320 a world unit is 1 pixel across and 0.75 pixel up: the doubled
    // screen area of (0,0), (1,0), (0,b) is 0.75 b.
    struct Case {
        float b;
        bool reversed;
        size_t triangles;
    };
    // b = 0.5 gives a doubled area of 0.375 and is dropped, while b = 1 gives 0.75 and is drawn,
    // so the limit lies between the two.
    const Case cases[] = {{0.5f, false, 0}, {0.5f, true, 0}, {1.0f, false, 1}, {1.0f, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "b " << c.b << (c.reversed ? " reversed" : ""));
        clearRecords();
        float p[3][3] = {{0, 0, -320}, {1, 0, -320}, {0, c.b, -320}};
        // Swapping two corners turns the sign of the area but not its size, so the test has to
        // work on the magnitude. The plane stays the same, and the face test is therefore not
        // affected by the winding.
        if (c.reversed) std::swap(p[1], p[2]);
        draw(NGR_SHADE_NONE, p);
        EXPECT_EQ(triangles(), c.triangles);
    }
}

TEST_F(TriangleTest, FaceTestIsStrict_TheCameraInThePlaneCulls) {
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    struct Case {
        float plane[4];
        size_t triangles;
    };
    // Seen from the origin, the plane's value is its fourth number alone, which must be greater
    // than zero for the triangle to be drawn.
    const Case cases[] = {
        {{0, 0, 1, 0}, 0},        // camera in the plane
        {{0, 0, 1, -0.5f}, 0},    // facing away
        {{0, 0, 1, 1e-6f}, 1},    // just in front
    };
    for (const Case& c : cases) {
        clearRecords();
        draw(NGR_SHADE_NONE, p, c.plane);
        EXPECT_EQ(triangles(), c.triangles) << c.plane[3];
    }
}

TEST_F(TriangleTest, FarPlaneRejectsOnlyWhileSetAndOnlyWhenAllVerticesAreBeyond) {
    // One vertex lies exactly at 100, the far distance set below, and still counts as beyond.
    // Moving that kind of limit by one unit, as the 99 in the next triangle does, is enough to
    // keep the whole triangle.
    const float beyond[3][3] = {{1, 0, -120}, {-1, 0, -100}, {0, 1, -150}};
    const float straddling[3][3] = {{1, 0, -99}, {-1, 0, -100}, {0, 1, -150}};
    draw(NGR_SHADE_NONE, beyond);
    EXPECT_EQ(triangles(), 1u) << "no far plane set";
    NgrPerspectiveWithZfar(90.0f, 1.0f, 1.0f, 100.0f);
    clearRecords();
    draw(NGR_SHADE_NONE, beyond);
    EXPECT_EQ(triangles(), 0u);
    // No clearing is needed before this draw, since the count was just found to be zero.
    draw(NGR_SHADE_NONE, straddling);
    EXPECT_EQ(triangles(), 1u);
}

TEST_F(TriangleTest, ViewRejectionOnTheUncutTriangle) {
    struct Case {
        const char* name;
        float p[3][3];
        size_t triangles;
    };
    // At w 2 the view's edges lie at x = -2 and 2 and at y = -2 and 2. A triangle is rejected when
    // all its corners are on or outside the same edge, so a corner exactly on the edge does not
    // save it; one corner inside does.
    const Case cases[] = {
        {"wholly left", {{-3, 0, -2}, {-2, 0, -2}, {-2.5f, 1, -2}}, 0},
        {"wholly right", {{3, 0, -2}, {2, 0, -2}, {2.5f, 1, -2}}, 0},
        {"wholly above", {{0, 3, -2}, {1, 2, -2}, {-1, 2.5f, -2}}, 0},
        {"wholly below", {{0, -3, -2}, {1, -2, -2}, {-1, -2.5f, -2}}, 0},
        {"straddling the left edge", {{-3, 0, -2}, {0, 0, -2}, {-2.5f, 1, -2}}, 1},
        {"touching the left edge from outside", {{-3, 0, -2}, {-2, 0, -2}, {-2, 1, -2}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecords();
        draw(NGR_SHADE_NONE, c.p);
        EXPECT_EQ(triangles(), c.triangles);
    }
}

TEST_F(TriangleTest, ShadingTypes) {
    NgrLightDiffusef(127.5f);  // 0.5
    NgrLightAmbientf(63.75f);  // 0.25
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    const float normals[3][3] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}};
    // The normal points straight along the light, so the diffuse factor is 1 and the flat
    // intensity is 0.5 + 0.25 = 0.75.
    const float facingLight[4] = {0, 0, 1, 1};

    draw(NGR_SHADE_FLAT, p, facingLight);
    draw(NGR_SHADE_SMOOTH, p, facingLight, kGrey, nullptr, normals);
    draw(NGR_SHADE_NONE, p, facingLight);
    draw(7, p, facingLight);  // an unknown type draws nothing
    const auto v = triangleVertices();
    // Four calls give nine vertices: 0 to 2 are flat, 3 to 5 smooth and 6 to 8 unlit. The unknown
    // type adds none.
    ASSERT_EQ(v.size(), 9u);
    EXPECT_EQ(v[0].color, 0xFF969696u);  // 200 x (1 x 0.5 + 0.25)
    EXPECT_EQ(v[2].color, 0xFF969696u);
    EXPECT_EQ(v[3].color, 0xFF969696u);  // normal towards the light
    EXPECT_EQ(v[4].color, 0xFF323232u);  // away: ambient alone, 50
    EXPECT_EQ(v[5].color, 0xFF323232u);  // across: ambient alone
    EXPECT_EQ(v[6].color, 0xFFC8C8C8u);  // unlit
}

TEST_F(TriangleTest, LightColourModeTintsOnlyTheDiffusePart) {
    NgrLightDiffusef(127.5f);
    NgrLightAmbientf(63.75f);
    // The three channels take a full, an empty and a middle light value, each divided by 255, so
    // every channel checks a different point of the formula.
    const uint8_t red[3] = {255, 0, 128};
    NgrLightColor(red);
    NgrLightColorMode(1);
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    const float facingLight[4] = {0, 0, 1, 1};
    draw(NGR_SHADE_FLAT, p, facingLight);
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 3u);
    // (ambient + (I - ambient) x light) x 200 with I = 0.75.
    EXPECT_EQ(redOf(v[0].color), 150u);
    // A light of 0 leaves the ambient part: 0.25 x 200 = 50. Red gets 0.75 x 200 = 150, and blue
    // 0.501 x 200, truncated to 100.
    EXPECT_EQ(greenOf(v[0].color), 50u);
    EXPECT_EQ(blueOf(v[0].color), static_cast<uint32_t>((0.25f + 0.5f * (128.0f / 255.0f)) * 200.0f));
}

// The colour word is packed from clamped channels: an unset light (levels -1)
// gives black rather than negative channels spilling into their neighbours, and
// an over-bright one saturates.
TEST_F(TriangleTest, ColourChannelsAreClampedWhenPacked) {
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    const float facingLight[4] = {0, 0, 1, 1};
    draw(NGR_SHADE_FLAT, p, facingLight);  // diffuse and ambient still -1
    NgrLightDiffusef(0.0f);
    NgrLightAmbientf(510.0f);  // an ambient level of 2
    // The intensity is limited to 1, so with a white light the sum would be 2 - 1 = 1 and give
    // 200, with nothing to clamp. A black light removes the second term and leaves the ambient 2
    // as it is.
    const uint8_t black[3] = {0, 0, 0};
    NgrLightColor(black);
    NgrLightColorMode(1);
    draw(NGR_SHADE_FLAT, p, facingLight);  // (2 + (1 - 2) x 0) x 200 = 400
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].color, 0xFF000000u);
    EXPECT_EQ(v[3].color, 0xFFFFFFFFu);
}

TEST_F(TriangleTest, AlphaIsOpaqueWithBlendingOffAndScaledWithItOn) {
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    // With blending off, the vertex's own alpha of 10 must not reach the output.
    const uint8_t faint[4] = {200, 200, 200, 10};
    const uint8_t solid[4] = {200, 200, 200, 255};
    draw(NGR_SHADE_NONE, p, kFacing, faint);
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(128.0f);
    draw(NGR_SHADE_NONE, p, kFacing, solid);
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(alphaOf(v[0].color), 255u);
    EXPECT_EQ(alphaOf(v[3].color), 127u);  // 255 / 256 x 128 = 127.5
}

TEST_F(TriangleTest, CutInterpolatesColourAndTextureCoordinates) {
    NgrTextureID(2);
    clearRecords();
    // Vertex 0 in front at w 2.029, vertex 1 and 2 behind; the cut plane is
    // w = 1.029, so edge 0-1 from w 2.029 to 0.029 is crossed halfway.
    const float cut = 0.98f * 1.05f;
    // Half of the way along edge 0-1 the colour is 127.5, u is 128 and v is 64. Both crossings
    // must use the factor of their own edge for position, colour and coordinates alike.
    const float p[3][3] = {{0, 0, -(cut + 1)}, {1, 0, -(cut - 1)}, {0, 1, -(cut - 1)}};
    const uint8_t c0[4] = {0, 0, 0, 255}, c1[4] = {255, 255, 255, 255};
    const float* v[3] = {p[0], p[1], p[2]};
    const uint8_t* c[3] = {c0, c1, c1};
    const float uv0[2] = {0, 0}, uv1[2] = {256, 128};
    const float* t[3] = {uv0, uv1, uv1};
    NgrDrawTriangleN(NGR_SHADE_NONE, v, kFacing, c, t, nullptr);
    const auto out = triangleVertices();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NEAR(out[1].rhw, 1.0f / cut, 1e-5);
    EXPECT_EQ(redOf(out[1].color), 127u);  // 127.5 truncated
    EXPECT_NEAR(out[1].tu, 0.5f, 1e-5);
    EXPECT_NEAR(out[1].tv, 0.25f, 1e-5);
}

TEST_F(TriangleTest, Draw3DRectangleDrawsCorners012Then032) {
    NgrLightDiffusef(0.0f);
    NgrLightAmbientf(255.0f);  // intensity 1: the colours come through
    const float p[4][3] = {{-1, -1, -2}, {1, -1, -2}, {1, 1, -2}, {-1, 1, -2}};
    // The red value names the corner, so the order of the output can be read straight from the
    // colours.
    const uint8_t c[4][4] = {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}};
    NgruDraw3DRectangle(p, kFacing, c, nullptr);
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 6u);
    const uint32_t order[6] = {10, 20, 30, 10, 40, 30};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(redOf(v[size_t(i)].color), order[i]) << i;
    EXPECT_EQ(recorded().size(), 1u) << "the two triangles join one list";
}

TEST_F(TriangleTest, NoClipMembersProjectAsTheyAreWithoutTheAreaTest) {
    // This sliver has a doubled area of 0.375 pixel, which NgrDrawTriangleN drops.
    const float sliver[3][3] = {{0, 0, -320}, {1, 0, -320}, {0, 0.5f, -320}};
    // The last corner is at w 0.5, nearer than the near plane, where the clipping member would
    // have cut the triangle.
    const float behind[3][3] = {{1, 0, -2}, {-1, 0, -2}, {0, 1, -0.5f}};
    const uint8_t c[4] = {200, 100, 50, 255};
    for (auto* p : {&sliver, &behind}) {
        const float* v[3] = {(*p)[0], (*p)[1], (*p)[2]};
        const uint8_t* cs[3] = {c, c, c};
        NgrDrawTriangleNC(NGR_SHADE_NONE, v, kFacing, cs, nullptr, nullptr);
    }
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[5].rhw, 2.0f);  // 1 / 0.5: not moved to the near plane
    EXPECT_EQ(v[0].color, 0xFFC86432u);
}

TEST_F(TriangleTest, NoClipLightColourRules) {
    NgrLightDiffusef(255.0f);
    NgrLightAmbientf(0.0f);
    const uint8_t tint[3] = {128, 255, 0};
    NgrLightColor(tint);
    NgrLightColorMode(1);
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    const float facingLight[4] = {0, 0, 1, 1};
    const uint8_t c[4] = {200, 200, 200, 255};
    const float* v[3] = {p[0], p[1], p[2]};
    const uint8_t* cs[3] = {c, c, c};
    NgrDrawTriangleNC(NGR_SHADE_FLAT, v, facingLight, cs, nullptr, nullptr);
    NgrDrawTriangleNNC(NGR_SHADE_FLAT, v, facingLight, cs, nullptr, nullptr);
    const auto out = triangleVertices();
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(redOf(out[0].color), static_cast<uint32_t>(200.0f * (128.0f / 255.0f)));
    EXPECT_EQ(redOf(out[3].color), (200u * 128u) >> 8);  // ((byte x light) >> 8) x I
    // The integer form loses a little: 200 x 255 = 51000, shifted down by 8, is 199 and not 200.
    // Red cannot show the difference, since both members give 100 for it.
    EXPECT_EQ(greenOf(out[3].color), (200u * 255u) >> 8);
    EXPECT_EQ(blueOf(out[3].color), 0u);
}

TEST_F(TriangleTest, EnvironmentMappedTriangleUnwrapsTheSeam) {
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    const float* v[3] = {p[0], p[1], p[2]};
    struct Case {
        float u[3];
        float expected[3];
    };
    // Vertex 0 is the reference. A u more than 128 above it loses 256 and one more than 128 below
    // it gains 256: 250 against 10 becomes -6, and 10 against 250 becomes 266. In the last case
    // 139 is 129 away from 10 and becomes -117, though it is only 1 away from vertex 1.
    const Case cases[] = {
        {{10, 250, 20}, {10, -6, 20}},
        {{250, 10, 240}, {250, 266, 240}},
        {{10, 138, 139}, {10, 138, -117}},  // exactly 128 apart is not shifted
    };
    for (const Case& c : cases) {
        clearRecords();
        const float uv[3][2] = {{c.u[0], 16}, {c.u[1], 32}, {c.u[2], 64}};
        const float* t[3] = {uv[0], uv[1], uv[2]};
        NgrDrawTriangleEM(v, nullptr, t);  // texturing is off: EM keeps its coordinates
        const auto out = triangleVertices();
        ASSERT_EQ(out.size(), 3u);
        // The output holds u / 256, so it is scaled back to compare with the table. v is never
        // unwrapped.
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(out[size_t(k)].tu * 256.0f, c.expected[k]) << k;
        EXPECT_FLOAT_EQ(out[2].tv, 0.25f);
    }
}

TEST_F(TriangleTest, EnvironmentMappedTriangleIsWhiteWithTheConstantAlpha) {
    const float p[3][3] = {{1, 0.5f, -2}, {-1, 0.5f, -2}, {0, -1, -4}};
    const float* v[3] = {p[0], p[1], p[2]};
    const float uv[2] = {0, 0};
    const float* t[3] = {uv, uv, uv};
    const float awayPlane[4] = {0, 0, 1, -10};  // EM leaves the face test to its caller
    NgrDrawTriangleEM(v, awayPlane, t);
    NgrAlphaBlendingMode(1);
    // With blending on, the constant alpha is clamped to 255 and then truncated: 300 gives 0xFF
    // and 99.9 gives 99, which is 0x63. With blending off it is not used at all.
    _color_alpha = 300.0f;
    NgrDrawTriangleEM(v, awayPlane, t);
    _color_alpha = 99.9f;
    NgrDrawTriangleEM(v, awayPlane, t);
    const auto out = triangleVertices();
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(out[3].color, 0xFFFFFFFFu);
    EXPECT_EQ(out[6].color, 0x63FFFFFFu);
}

}  // namespace

}  // namespace triangle_test
