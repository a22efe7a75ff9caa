// Part display: the whole-part test and the choice of path, face culling of both
// families, the colour rules of the fast path, lighting each normal once per
// draw, environment mapping, and the work area.
#include <cstring>

#include "part_fixture.h"

namespace part_display_test {

using namespace d3test;

namespace {

// The fast path writes specular 0, the triangle pipeline 0xFF000000.
enum class Path { None, Fast, Pipeline, Mixed };

Path pathTaken() {
    const auto v = triangleVertices();
    if (v.empty()) return Path::None;
    bool fast = false, pipe = false;
    for (const plat::TLVertex& x : v) (x.specular == 0 ? fast : pipe) = true;
    return fast && pipe ? Path::Mixed : fast ? Path::Fast : Path::Pipeline;
}

TEST_F(PartTest, BoundingBoxChoosesThePath) {
    litByAmbientOnly();
    struct Case {
        const char* name;
        content::ScenePart part;
        Path path;
    };
    const Case cases[] = {
        {"wholly in front", squareAt(0, 0, 5), Path::Fast},
        {"wholly behind the threshold", squareAt(0, 0, 1.05f), Path::None},
        {"reaching behind it",
         quadPart({-1, -1, -0.5f}, {1, -1, -0.5f}, {1, 1, -3}, {-1, 1, -3}), Path::Pipeline},
        {"wholly left of the view", squareAt(-7, 0, 5), Path::None},
        {"wholly above the view", squareAt(0, 7, 5), Path::None},
        {"straddling the left side", squareAt(-5, 0, 5), Path::Fast},
    };
    std::vector<content::ScenePart> parts;
    for (const Case& c : cases) parts.push_back(c.part);
    const auto loaded = load(parts);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        clearRecords();
        NgrDispPart(loaded[i]);
        EXPECT_EQ(pathTaken(), cases[i].path);
        clearRecords();
        NgrDispPartNSP(loaded[i]);
        EXPECT_EQ(pathTaken(), cases[i].path);
    }
}

TEST_F(PartTest, FarPlaneDropsAPartWhollyBeyondIt) {
    litByAmbientOnly();
    NGR_PART* p = load(squareAt(0, 0, 120));
    NgrDispPart(p);
    EXPECT_EQ(pathTaken(), Path::Fast);
    NgrPerspectiveWithZfar(90.0f, 1.0f, 1.0f, 100.0f);
    clearRecords();
    NgrDispPart(p);
    EXPECT_EQ(pathTaken(), Path::None);
}

TEST_F(PartTest, FastPathTransformsEachVertexOnce_ToTheScreen) {
    litByAmbientOnly();
    NGR_PART* p = load(squareAt(1, 0.5f, 4));
    NgrDispPart(p);
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 6u);
    // Triangles (0, 1, 2) and (0, 2, 3): the shared corners are identical.
    EXPECT_FLOAT_EQ(v[0].sx, screenX(0, 4));
    EXPECT_FLOAT_EQ(v[0].sy, screenY(-0.5f, 4));
    EXPECT_FLOAT_EQ(v[1].sx, screenX(2, 4));
    EXPECT_FLOAT_EQ(v[0].rhw, 0.25f);
    EXPECT_FLOAT_EQ(v[0].sz, static_cast<float>(4.0 * _dev_maximum_z + 0.00391f));
    EXPECT_EQ(std::memcmp(&v[0], &v[3], sizeof v[0]), 0);
    EXPECT_EQ(std::memcmp(&v[2], &v[4], sizeof v[0]), 0);
    EXPECT_EQ(v[0].color, 0xFFC86428u);
    EXPECT_EQ(recorded().size(), 1u) << "the part's triangles join one list";
    const NGR_DISP_PART_AREA* area = NgrAllocDispPartArea();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(area->vertex_done[i], 1) << i;
}

// The fast path takes its vertices' screen values four at a time and the last
// few one by one: every vertex's values are bit for bit those of the formula
// taken alone, and its codes those of its screen point, on and off the screen.
TEST_F(PartTest, FastPathScreenValuesAreThoseOfEachVertexAlone) {
    litByAmbientOnly();
    content::ScenePart part;
    part.colorFlag = 1;
    // Five triangles of their own corners: three groups of four vertices and three left.
    const content::Vec3 corners[15] = {
        {-1, -1, -5},    {1, -1, -5},       {0, 1, -5},     {-9, -1, -5},    {-7, -1, -6},
        {-8, 1, -4.5f},  {0.3f, 9, -5},     {1, 11, -7},    {2.5f, 8.5f, -5.5f}, {-0.7f, -0.2f, -4.5f},
        {3.3f, 0.1f, -40}, {0.01f, -4, -11}, {5, 5, -5},     {-5, -5, -5},    {4.984375f, 2, -5},
    };
    for (int i = 0; i < 15; ++i) part.vertices.push_back(corners[i]);
    for (int16_t t = 0; t < 5; ++t) {
        part.vertexIndex.push_back({int16_t(3 * t), int16_t(3 * t + 1), int16_t(3 * t + 2)});
        part.colors.push_back({uint8_t(t + 1), 0, 0});
        part.colorIndex.push_back(t);
    }
    content::finishPart(part);
    NGR_PART* p = load(part);
    // Turned and moved a little, so that every term of the sums counts.
    NgrRotateYf(7.0f);
    NgrRotateXf(-4.0f);
    NgrTranslatef(0.37f, -0.21f, -0.53f);
    NgrDispPartNSP(p);
    ASSERT_EQ(recorded().size(), 1u) << "the fast path: the part's triangles join one list";
    const NGR_DISP_PART_AREA* area = NgrAllocDispPartArea();
    const NGR_SCREEN_BOUNDS bounds = NgrScreenBounds();
    for (int i = 0; i < p->vertex_num; ++i) {
        const float* v = p->vertex[i];
        const float x = v[0] * ptrmtx0_0 + v[1] * ptrmtx0_1 + v[2] * ptrmtx0_2 + ptrmtx0_3;
        const float y = v[0] * ptrmtx1_0 + v[1] * ptrmtx1_1 + v[2] * ptrmtx1_2 + ptrmtx1_3;
        const float w = v[0] * ptrmtx3_0 + v[1] * ptrmtx3_1 + v[2] * ptrmtx3_2 + ptrmtx3_3;
        const float alone[4] = {x / w + _x_window_center, _y_window_center - y / w,
                                static_cast<float>(w * _dev_maximum_z + 0.00391f), _znear / w};
        EXPECT_EQ(std::memcmp(area->screen[i], alone, sizeof alone), 0)
            << "vertex " << i << ": " << area->screen[i][0] << " " << area->screen[i][1] << " " << area->screen[i][2]
            << " " << area->screen[i][3];
        EXPECT_EQ(area->vertex_done[i],
                  NGR_DISP_VERTEX_DONE | ngrScreenOutcode(bounds, alone[0], alone[1]) << NGR_DISP_VERTEX_CODE_SHIFT)
            << "vertex " << i;
    }
    // Off the screen: the second triangle (left of it) and the third (above it).
    std::vector<int> drawn;
    const auto tv = triangleVertices();
    for (size_t i = 0; i + 2 < tv.size(); i += 3) drawn.push_back(int((tv[i].color >> 16) & 0xFF) - 1);
    EXPECT_EQ(drawn, (std::vector<int>{0, 3, 4}));
}

// A triangle whose plane holds the camera (value exactly 0) is culled by
// NgrDispPart and drawn by NgrDispPartNSP; one facing away likewise.
TEST_F(PartTest, FaceCullingOfBothFamilies) {
    litByAmbientOnly();
    content::ScenePart edgeOn = squareAt(0, 0, 5);
    edgeOn.planes[0] = {0, 0, 1, 0};   // the camera (origin) lies in it
    edgeOn.planes[1] = {0, 0, -1, -5}; // faces away
    content::ScenePart near = edgeOn;  // the same, reaching behind the near threshold
    near.vertices = {{-1, -1, -0.5f}, {1, -1, -0.5f}, {1, 1, -3}, {-1, 1, -3}};
    near.bbox = quadPart({-1, -1, -0.5f}, {1, -1, -0.5f}, {1, 1, -3}, {-1, 1, -3}).bbox;
    const auto parts = load({edgeOn, near});
    for (NGR_PART* p : parts) {
        clearRecords();
        NgrDispPart(p);
        EXPECT_EQ(triangleVertices().size(), 0u);
        clearRecords();
        NgrDispPartNSP(p);
        EXPECT_GE(triangleVertices().size(), 6u);
    }
}

TEST_F(PartTest, NoCullClipPathLightsFlatTrianglesWithAmbientAlone) {
    NgrLightDiffusef(127.5f);
    NgrLightAmbientf(63.75f);
    NGR_PART* p = load(quadPart({-1, -1, -0.5f}, {1, -1, -0.5f}, {1, 1, -3}, {-1, 1, -3}));
    NgrDispPartNSP(p);
    const auto v = triangleVertices();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(pathTaken(), Path::Pipeline);
    for (const plat::TLVertex& x : v) EXPECT_EQ(x.color, 0xFF32190Au) << "200, 100, 40 x 0.25";
}

// The colour rules of the fast path, one single-triangle part per row: light
// direction (0, 0, 1), diffuse 0.5, ambient 0.25, base colour (200, 100, 40).
TEST_F(PartTest, FastPathColourRules) {
    NgrLightDiffusef(127.5f);
    NgrLightAmbientf(63.75f);
    struct Case {
        const char* name;
        uint8_t shading;
        int textureIndex;  // in the file: 1-based, 0 none; -5 untextured part
        bool firstNormalMissing;
        int lightMode;
        uint32_t colours[3];
    };
    const Case cases[] = {
        {"flat", 0, -5, false, 0, {0x96964B1Eu, 0, 0}},
        {"flat textured", 0, 1, false, 0, {0x96BFBFBFu, 0, 0}},
        {"flat, texture index none", 0, 0, false, 0, {0x96964B1Eu, 0, 0}},
        {"flat, light colour", 0, -5, false, 1, {0x96961914u, 0, 0}},
        {"flat textured, light colour", 0, 1, false, 1, {0x96BF3F7Fu, 0, 0}},
        {"smooth", 1, -5, false, 0, {0x96964B1Eu, 0x9632190Au, 0x9632190Au}},
        {"smooth textured", 1, 1, false, 0, {0x96BFBFBFu, 0x963F3F3Fu, 0x963F3F3Fu}},
        {"smooth textured, light colour", 1, 1, false, 1, {0x96BF3F7Fu, 0x963F3F3Fu, 0x963F3F3Fu}},
        {"smooth without vertex normals", 1, -5, true, 0, {0x96964B1Eu, 0, 0}},
        {"no shading", 2, -5, false, 0, {0x96C86428u, 0, 0}},
        {"no shading textured", 2, 1, false, 0, {0x96FFFFFFu, 0, 0}},
        {"no shading over smooth", 3, -5, false, 0, {0x96C86428u, 0, 0}},
    };
    std::vector<content::ScenePart> parts;
    for (const Case& c : cases) {
        content::ScenePart p;
        p.colorFlag = 1;
        p.vertices = {{-1, -1, -5}, {1, -1, -5}, {0, 1, -5}};
        p.vertexIndex = {{0, 1, 2}};
        p.colors = {{200, 100, 40}};
        p.colorIndex = {0};
        p.shading = c.shading;
        if (c.shading != 0) {
            p.normals = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}};
            p.normalIndex = {{int16_t(c.firstNormalMissing ? -1 : 0), 1, 2}};
        }
        if (c.textureIndex != -5) {
            p.textured = 1;
            p.textureIndex = {int16_t(c.textureIndex)};
            p.uvs = {{0, 0}, {256, 0}, {128, 256}};
            p.uvIndex = {{0, 1, 2}};
        }
        content::finishPart(p);
        parts.push_back(p);
    }
    const auto loaded = load(parts, 1);
    const uint8_t tint[3] = {255, 0, 128};
    NgrLightColor(tint);
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(150.0f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        NgrLightColorMode(c.lightMode);
        clearRecords();
        NgrDispPart(loaded[i]);
        const auto v = triangleVertices();
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0].color, c.colours[0]);
        if (c.colours[1] != 0) {
            EXPECT_EQ(v[1].color, c.colours[1]);
            EXPECT_EQ(v[2].color, c.colours[2]);
        } else {
            EXPECT_EQ(v[1].color, c.colours[0]);
            EXPECT_EQ(v[2].color, c.colours[0]);
        }
        EXPECT_EQ(NgrGetTextureID(), c.textureIndex > 0 ? 0 : -1);
        if (c.textureIndex > 0) {
            EXPECT_FLOAT_EQ(v[2].tu, 0.5f);
        }
    }
}

// A textured part written without a colour table (its triangles naming colour 0)
// loads, and both paths draw its corners white without reading a colour.
TEST_F(PartTest, TexturedPartWithoutColoursLoadsAndDrawsWhite) {
    litByAmbientOnly();
    auto textured = [](content::ScenePart p) {
        p.colors.clear();
        p.colorIndex = {0, 0};
        p.textured = 1;
        p.textureIndex = {1, 1};
        p.uvs = {{0, 0}, {256, 0}, {256, 256}, {0, 256}};
        p.uvIndex = {{0, 1, 2}, {0, 2, 3}};
        content::finishPart(p);
        return p;
    };
    const auto parts = load({textured(squareAt(0, 0, 5)),
                             textured(quadPart({-1, -1, -0.5f}, {1, -1, -0.5f}, {1, 1, -3}, {-1, 1, -3}))},
                            1);
    ASSERT_EQ(parts.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "fast path" : "clip path");
        EXPECT_EQ(parts[i]->color_num, 0);
        clearRecords();
        NgrDispPartNSP(parts[i]);
        EXPECT_EQ(pathTaken(), i == 0 ? Path::Fast : Path::Pipeline);
        const auto v = triangleVertices();
        ASSERT_FALSE(v.empty());
        for (const plat::TLVertex& x : v) EXPECT_EQ(x.color & 0xFFFFFFu, 0xFFFFFFu);
    }
}

// Parts as a modelling tool writes them: triangles drawn without a texture that
// name colours, and no colour table. The scene loads with the parts around them,
// each such part draws those triangles in a neutral grey on both paths, and the
// loader warns once per part, naming the file and the part.
TEST_F(PartTest, PartsWithoutAColourTableDrawTheirUntexturedTrianglesGrey) {
    litByAmbientOnly();
    auto colourless = [](content::ScenePart p) {
        p.colors.clear();
        p.colorIndex = {3, 0};
        content::finishPart(p);
        return p;
    };
    // Its first triangle textured, its second not.
    content::ScenePart half = colourless(squareAt(0, 0, 5));
    half.textured = 1;
    half.textureIndex = {1, 0};
    half.uvs = {{0, 0}, {256, 0}, {256, 256}, {0, 256}};
    half.uvIndex = {{0, 1, 2}, {0, 2, 3}};
    content::finishPart(half);
    ::testing::internal::CaptureStderr();
    const auto parts = load({squareAt(0, 0, 5), colourless(squareAt(0, 0, 5)),
                             colourless(quadPart({-1, -1, -0.5f}, {1, -1, -0.5f}, {1, 1, -3}, {-1, 1, -3})), half},
                            1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(parts.size(), 4u);
    const std::string file = std::string("draw3d_PartTest_") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (const int part : {2, 3, 4}) {
        const std::string line = "part " + std::to_string(part) + " has triangles drawn without a texture but no colour table";
        const size_t at = err.find(line);
        ASSERT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find(line, at + 1), std::string::npos) << "one warning a part: " << err;
        const size_t start = err.rfind('\n', at);
        EXPECT_NE(err.substr(start == std::string::npos ? 0 : start, at).find(file), std::string::npos) << err;
    }
    EXPECT_EQ(err.find("part 1 "), std::string::npos) << "a part with colours draws as written: " << err;

    struct Case {
        const char* name;
        int part;
        Path path;
        std::vector<uint32_t> colours;  // of the corners, triangle by triangle
    };
    const uint32_t grey = 0x808080u, white = 0xFFFFFFu, own = 0xC86428u;
    const Case cases[] = {
        {"coloured", 0, Path::Fast, {own, own}},
        {"fast path", 1, Path::Fast, {grey, grey}},
        {"clip path", 2, Path::Pipeline, {grey, grey}},
        {"textured and untextured triangles", 3, Path::Fast, {white, grey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecords();
        NgrDispPartNSP(parts[size_t(c.part)]);
        EXPECT_EQ(pathTaken(), c.path);
        const auto v = triangleVertices();
        ASSERT_GE(v.size(), 6u);
        if (c.path == Path::Fast)
            for (size_t k = 0; k < 6; ++k) EXPECT_EQ(v[k].color & 0xFFFFFFu, c.colours[k / 3]) << k;
        else
            for (const plat::TLVertex& x : v) EXPECT_EQ(x.color & 0xFFFFFFu, grey);
    }
}

TEST_F(PartTest, ConstantAlphaAbove255GivesOpaqueOnTheFastPaths) {
    litByAmbientOnly();
    NGR_PART* p = load(squareAt(0, 0, 5));
    _color_alpha = 300.0f;
    NgrDispPart(p);
    for (const plat::TLVertex& v : triangleVertices()) EXPECT_EQ(alphaOf(v.color), 255u);
}

// Four triangles with textures 1, 1, 2 and 0 (0: none), lit by the ambient
// light alone.
content::ScenePart fourTexturedTriangles() {
    litByAmbientOnly();
    content::ScenePart p = squareAt(0, 0, 5);
    p.vertices.push_back({3, 3, -5});
    p.vertexIndex.push_back({0, 1, 4});
    p.vertexIndex.push_back({1, 2, 4});
    p.colorIndex = {0, 0, 0, 0};
    p.textured = 1;
    p.textureIndex = {1, 1, 2, 0};
    p.uvs = {{0, 0}};
    p.uvIndex = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    content::finishPart(p);
    return p;
}

TEST_F(PartTest, TexturesAreSelectedOnlyWhenTheyChange) {
    content::ScenePart p = fourTexturedTriangles();
    p.planes[2] = p.planes[3] = p.planes[0];  // every triangle faces the camera
    NGR_PART* part = load(p, 2);
    NgrDispPart(part);
    replay();
    std::vector<uint32_t> handles;
    for (auto [state, value] : dev.states())
        if (state == plat::RS_TEXTUREHANDLE) handles.push_back(value);
    EXPECT_EQ(handles, (std::vector<uint32_t>{kstest::RecordingDevice::handleFor(0),
                                             kstest::RecordingDevice::handleFor(1), 0u}));
    EXPECT_EQ(dev.count(kstest::DeviceCall::Draw), 3);  // the state changes split the list
}

// In a frame nobody draws (a headless run that draws only the frames it looks
// at) the fast path records no triangle, but chooses the textures as a drawn
// frame does, among the triangles facing the camera: the frames drawn after it
// start from the same texture.
TEST_F(PartTest, AFrameNobodyDrawsChoosesTheSameTexturesAndRecordsNoTriangle) {
    content::ScenePart p = fourTexturedTriangles();
    p.planes[2] = p.planes[0];
    // The last triangle turned away: texture 0 (none) is never chosen.
    p.planes[3] = {-p.planes[0][0], -p.planes[0][1], -p.planes[0][2], -p.planes[0][3]};
    NGR_PART* part = load(p, 2);
    struct Case {
        const char* name;
        bool drawn;
        int draws;
    };
    for (const Case c : {Case{"drawn", true, 2}, Case{"not drawn", false, 0}}) {
        SCOPED_TRACE(c.name);
        NgrSetDrawnFrames([drawn = c.drawn](uint32_t) { return drawn; });
        clearRecords();
        dev.reset();
        NgrDispPart(part);
        replay();
        NgrSetDrawnFrames({});
        std::vector<uint32_t> handles;
        for (auto [state, value] : dev.states())
            if (state == plat::RS_TEXTUREHANDLE) handles.push_back(value);
        EXPECT_EQ(handles, (std::vector<uint32_t>{kstest::RecordingDevice::handleFor(0),
                                                 kstest::RecordingDevice::handleFor(1)}));
        EXPECT_EQ(dev.count(kstest::DeviceCall::Draw), c.draws);
    }
}

// A grey square lit by a diffuse light alone, smooth-shaded with two normals:
// straight at the camera and tilted (its intensity 0.8), the tilted one shared
// by five corners.
content::ScenePart squareWithTwoNormals() {
    NgrLightDiffusef(255.0f);
    NgrLightAmbientf(0.0f);
    content::ScenePart p = squareAt(0, 0, 5, {100, 100, 100});
    p.shading = 1;
    p.normals = {{0, 0, 1}, {0.6f, 0, 0.8f}};
    p.normalIndex = {{1, 1, 1}, {1, 0, 1}};
    return p;
}

// A normal shared by many triangles is lit once per draw (its intensity and done
// flag in the work area), and lit anew at the next draw.
TEST_F(PartTest, SharedNormalIsLitOncePerDraw) {
    content::ScenePart p = squareWithTwoNormals();
    NGR_PART* part = load(p);
    NgrDispPart(part);
    auto v = triangleVertices();
    ASSERT_EQ(v.size(), 6u);
    for (int k : {0, 1, 2, 3, 5}) EXPECT_EQ(v[size_t(k)].color, 0xFF505050u) << k;  // 100 x 0.8
    EXPECT_EQ(v[4].color, 0xFF646464u);
    const NGR_DISP_PART_AREA* area = NgrAllocDispPartArea();
    EXPECT_EQ(area->normal_done[1], 1);
    EXPECT_FLOAT_EQ(area->intensity[1], 0.8f);

    const float light[3] = {1, 0, 0};
    NgrLightDirect(light);
    clearRecords();
    NgrDispPart(part);
    v = triangleVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].color, 0xFF3C3C3Cu);  // 100 x 0.6
    EXPECT_EQ(v[4].color, 0xFF000000u);
    EXPECT_FLOAT_EQ(area->intensity[1], 0.6f);
}

// A textured corner's colour depends on its normal alone and is kept per normal
// for one draw: an untextured triangle sharing the normal still takes its own
// colour, and the next draw follows a changed light.
TEST_F(PartTest, TexturedCornersAreLitOncePerNormalAndDraw) {
    content::ScenePart p = squareWithTwoNormals();
    p.textured = 1;
    p.textureIndex = {1, 0};  // the second triangle without a texture
    p.uvs = {{0, 0}, {256, 0}, {256, 256}, {0, 256}};
    p.uvIndex = {{0, 1, 2}, {0, 2, 3}};
    content::finishPart(p);
    NGR_PART* part = load(p, 1);
    struct Draw {
        float light[3];
        uint32_t textured, untextured[3];
    };
    const Draw draws[] = {
        {{0, 0, 1}, 0xFFCCCCCCu, {0xFF505050u, 0xFF646464u, 0xFF505050u}},  // 255 and 100 x 0.8
        {{1, 0, 0}, 0xFF999999u, {0xFF3C3C3Cu, 0xFF000000u, 0xFF3C3C3Cu}},  // x 0.6, and 0
    };
    for (const Draw& d : draws) {
        NgrLightDirect(d.light);
        clearRecords();
        NgrDispPart(part);
        const auto v = triangleVertices();
        ASSERT_EQ(v.size(), 6u);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(v[size_t(k)].color, d.textured) << k;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(v[size_t(3 + k)].color, d.untextured[k]) << k;
    }
}

// A part made outside the scene loader, with more vertices and normals than the
// loaded parts, grows the work area instead of running past it.
TEST_F(PartTest, WorkAreaGrowsForALargerPart) {
    litByAmbientOnly();
    load(squareAt(0, 0, 5));  // sizes the area for 4 vertices, no normals
    NGR_DISP_PART_AREA* area = NgrAllocDispPartArea();
    EXPECT_EQ(area->vertex_cap, 4);
    EXPECT_EQ(area->normal_cap, 0);

    constexpr int kFan = 40;
    std::vector<float> verts(3 * (kFan + 2)), norms(3 * (kFan + 2));
    for (int i = 0; i < kFan + 2; ++i) {
        verts[size_t(3 * i)] = float(i % 7) * 0.1f;
        verts[size_t(3 * i + 1)] = float(i / 7) * 0.1f;
        verts[size_t(3 * i + 2)] = -5.0f;
        norms[size_t(3 * i + 2)] = 1.0f;
    }
    std::vector<int16_t> idx, nidx, col(kFan, 0);
    std::vector<float> planes;
    for (int t = 0; t < kFan; ++t) {
        for (int k : {0, t + 1, t + 2}) {
            idx.push_back(int16_t(k));
            nidx.push_back(int16_t(k));
        }
        planes.insert(planes.end(), {0, 0, 1, 5});
    }
    uint8_t colour[3] = {1, 2, 3};
    NGR_PART big{};
    big.shading = 1;
    for (int i = 0; i < 8; ++i) {
        big.bbox[i][0] = (i & 1) ? 1.0f : 0.0f;
        big.bbox[i][1] = (i & 2) ? 1.0f : 0.0f;
        big.bbox[i][2] = (i & 4) ? -4.0f : -6.0f;
    }
    big.triangle_num = kFan;
    big.plane = reinterpret_cast<float(*)[4]>(planes.data());
    big.color_index = col.data();
    big.vertex_index = reinterpret_cast<int16_t(*)[3]>(idx.data());
    big.normal_index = reinterpret_cast<int16_t(*)[3]>(nidx.data());
    big.vertex_num = kFan + 2;
    big.vertex = reinterpret_cast<float(*)[3]>(verts.data());
    big.color_num = 1;
    big.color = reinterpret_cast<uint8_t(*)[3]>(colour);
    big.normal_num = kFan + 2;
    big.normal = reinterpret_cast<float(*)[3]>(norms.data());
    NgrDispPart(&big);
    area = NgrAllocDispPartArea();
    EXPECT_GE(area->vertex_cap, kFan + 2);
    EXPECT_GE(area->normal_cap, kFan + 2);
    EXPECT_EQ(triangleVertices().size(), size_t(3 * kFan));
    // Freed, it is made anew at the loaded maximum; nothing loaded: one vertex.
    NgrFreeDispPartArea();
    EXPECT_EQ(NgrAllocDispPartArea()->vertex_cap, 4);
    NgrResetScene();
    EXPECT_EQ(NgrAllocDispPartArea()->vertex_cap, 1);
}

TEST_F(PartTest, SceneIdsDrawTheirParts) {
    litByAmbientOnly();
    load({squareAt(0, 0, 5), squareAt(0, 0, 6)});
    NgrDrawScenePart(scene | 2);
    NgrDrawScenePartNSP(scene | 1);
    NgrDrawScenePart(scene | 3);  // not loaded: nothing
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].rhw, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(v[6].rhw, 1.0f / 5.0f);
}

// ---- environment mapping ----------------------------------------------------

TEST(EnvironmentMap, Approximation) {
    struct Case {
        float a, b, expected;
    };
    const Case cases[] = {
        {1, 0, 0.5f},          // straight up the first branch
        {1, 1, 0.25f},         // a equal to b: third branch
        {0.5f, 1, 0.125f},
        {-0.3125f, -1, -0.921875f},
        {0.1875f, -1, 0.953125f},
        {-1, 0.5f, -0.375f},   // fourth branch
        {1, -0.5f, 0.625f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(approx_atan2(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST_F(PartTest, EnvironmentCoordinatesFollowTheTurnedNormal) {
    float uv[2];
    NgrLoadIdentity();
    NgrCalcIParm();
    const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(trans_mtx0, identity[0], sizeof trans_mtx0);
    std::memcpy(trans_mtx1, identity[1], sizeof trans_mtx1);
    std::memcpy(trans_mtx2, identity[2], sizeof trans_mtx2);
    const float up[3] = {0, 1, 0};
    cal_textureUV(uv, nullptr, up);
    EXPECT_EQ(uv[0], 128.0f);  // x and z both within 0.0001
    EXPECT_EQ(uv[1], 256.0f);
    const float nearlyUp[3] = {0.00009f, -1, -0.00009f};
    cal_textureUV(uv, nullptr, nearlyUp);
    EXPECT_EQ(uv[0], 128.0f);
    EXPECT_EQ(uv[1], 0.0f);
    const float side[3] = {-0.3125f, 0, 1};
    cal_textureUV(uv, nullptr, side);
    EXPECT_FLOAT_EQ(uv[0], 10.0f);
    EXPECT_FLOAT_EQ(uv[1], 128.0f);
}

// One triangle whose corner normals give u 10, 250 and 20: the fast path draws
// 10, -6 and 20 and leaves the part's coordinates as computed.
TEST_F(PartTest, EnvironmentMappedFastPathUnwrapsTheSeam) {
    content::ScenePart p;
    p.vertices = {{-1, -1, -5}, {1, -1, -5}, {0, 1, -5}};
    p.vertexIndex = {{0, 1, 2}};
    p.colors = {{9, 9, 9}};
    p.colorIndex = {0};
    p.shading = 1;
    p.normals = {{-0.3125f, 0, 1}, {0.1875f, 0, 1}, {-0.625f, 0, 1}};
    p.normalIndex = {{0, 1, 2}};
    content::finishPart(p);
    NGR_PART* part = load(p);
    NgrSetPartEnvMapping(part, 7);
    NgrDispPart(part);
    const auto v = triangleVertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[0].tu * 256.0f, 10.0f);
    EXPECT_FLOAT_EQ(v[1].tu * 256.0f, -6.0f);
    EXPECT_FLOAT_EQ(v[2].tu * 256.0f, 20.0f);
    EXPECT_FLOAT_EQ(v[1].tv, 0.5f);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(NgrGetTextureID(), 7);
    EXPECT_FLOAT_EQ(part->uv[1][0], 250.0f);

    // Through the pipeline (the part reaching behind the near threshold) the
    // triangle is unwrapped the same way.
    for (int i = 0; i < 8; ++i) part->bbox[i][2] = (i & 4) ? -0.5f : -5.0f;
    clearRecords();
    NgrDispPart(part);
    const auto w = triangleVertices();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].specular, 0xFF000000u);
    EXPECT_FLOAT_EQ(w[1].tu * 256.0f, -6.0f);
}

TEST_F(PartTest, SetPartEnvMappingConvertsForGood) {
    content::ScenePart plain = squareAt(0, 0, 5);
    plain.vertices.push_back({2, 2, -5});
    plain.vertexIndex.push_back({1, 2, 4});
    plain.vertexIndex.push_back({2, 3, 4});
    plain.colorIndex = {0, 0, 0, 0};
    content::finishPart(plain);
    plain.planes[2] = plain.planes[3] = plain.planes[0];  // every triangle faces the camera

    content::ScenePart smooth = squareAt(0, 0, 5);
    smooth.shading = 1;
    smooth.normals = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    smooth.normalIndex = {{2, 1, 0}, {-1, 0, 0}};
    smooth.textured = 1;
    smooth.textureIndex = {1, 1};
    smooth.uvs = {{1, 2}};
    smooth.uvIndex = {{0, 0, 0}, {0, 0, 0}};
    content::finishPart(smooth);

    const auto parts = load({plain, smooth}, 1);
    NGR_PART* a = parts[0];
    NgrSetPartEnvMapping(a, 9);
    EXPECT_EQ(a->textured, 1);
    EXPECT_EQ(a->mapping & NGR_MAPPING_ENV, NGR_MAPPING_ENV);
    EXPECT_EQ(a->texture_index[0], 9);
    ASSERT_EQ(a->uv_num, 12);
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(a->uv_index[t][k], 3 * t + k);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(a->uv[i][0] + a->uv[i][1], 0.0f);
    float(*const uv)[2] = a->uv;
    NgrSetPartEnvMapping(a, 11);  // already mapped: only the texture number
    EXPECT_EQ(a->texture_index[0], 11);
    EXPECT_EQ(a->uv, uv);
    EXPECT_EQ(a->uv_num, 12);

    NGR_PART* b = parts[1];
    NgrSetPartEnvMapping(b, 3);
    ASSERT_EQ(b->uv_num, 6);  // three normals, then three slots for the triangle without
    EXPECT_EQ(b->uv_index[0][0], 2);
    EXPECT_EQ(b->uv_index[0][1], 1);
    EXPECT_EQ(b->uv_index[1][0], 3);
    EXPECT_EQ(b->uv_index[1][2], 5);
    EXPECT_EQ(b->texture_index[0], 3);

    // Both draw environment-mapped from now on (and the fast path writes the
    // coordinates of the converted part within its new arrays).
    litByAmbientOnly();
    NgrDispPart(a);
    NgrDispPart(b);
    EXPECT_EQ(triangleVertices().size(), 18u);
    for (const plat::TLVertex& v : triangleVertices()) EXPECT_EQ(v.color, 0xFFFFFFFFu);
}

}  // namespace

}  // namespace part_display_test
