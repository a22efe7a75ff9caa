// Triangles that cover no pixel go no further: the part display's fast path drops
// a triangle whose corners all lie beyond one side of the screen, its clip path
// passes over the triangles the pipeline would reject (and records exactly what the
// pipeline records triangle by triangle), and the pipeline drops a piece of its
// near cut that lies wholly off the screen. Each keeps what may cover a pixel,
// follows the part's vertices when they change in place, and follows the screen
// size and clip window the game sets.
#include <algorithm>
#include <cstring>
#include <limits>

#include "part_fixture.h"

namespace part_reject_test {

using namespace d3test;

namespace {

struct Tri {
    const char* name;
    content::Vec3 a, b, c;  // counter-clockwise seen from the camera
    bool drawn;
};

// One part of the triangles, each its own colour (red = its row + 1), unlit.
content::ScenePart partOf(const std::vector<Tri>& tris) {
    content::ScenePart p;
    p.colorFlag = 1;
    for (size_t i = 0; i < tris.size(); ++i) {
        const int16_t v = int16_t(3 * i);
        p.vertices.push_back(tris[i].a);
        p.vertices.push_back(tris[i].b);
        p.vertices.push_back(tris[i].c);
        p.vertexIndex.push_back({v, int16_t(v + 1), int16_t(v + 2)});
        p.colors.push_back({uint8_t(i + 1), 0, 0});
        p.colorIndex.push_back(int16_t(i));
    }
    content::finishPart(p);
    return p;
}

// The rows whose triangles were recorded, in order, read from their colours.
std::vector<int> rowsDrawn() {
    std::vector<int> rows;
    const auto v = triangleVertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) rows.push_back(int(redOf(v[i].color)) - 1);
    return rows;
}

std::vector<int> expectedRows(const std::vector<Tri>& tris) {
    std::vector<int> rows;
    for (size_t i = 0; i < tris.size(); ++i)
        if (tris[i].drawn) rows.push_back(int(i));
    return rows;
}

// Depth 5: x = +-5 is the left and right edge of the 640-pixel screen, y = +-5
// its top and bottom; screen x = 320 + 64 x, screen y = 240 - 48 y.
constexpr float kW = 5.0f;

std::vector<Tri> screenCases() {
    return {
        {"on the screen", {-1, -1, -kW}, {1, -1, -kW}, {0, 1, -kW}, true},
        {"wholly left", {-9, -1, -kW}, {-7, -1, -kW}, {-8, 1, -kW}, false},
        {"wholly right", {7, -1, -kW}, {9, -1, -kW}, {8, 1, -kW}, false},
        {"wholly above", {-1, 6, -kW}, {1, 6, -kW}, {0, 8, -kW}, false},
        {"wholly below", {-1, -8, -kW}, {1, -8, -kW}, {0, -6, -kW}, false},
        {"every corner off the screen, crossing it", {-20, -20, -kW}, {20, -20, -kW}, {0, 20, -kW}, true},
        {"corners left of and above the screen, covering its top left corner", {-7, 3, -kW}, {-1, 7, -kW}, {-7, 7, -kW},
         true},
        {"reaching the first column of pixel centres", {-7, -1, -kW}, {-5, -1, -kW}, {-6, 1, -kW}, true},
        {"reaching the last column of pixel centres", {4.984375f, -1, -kW}, {7, -1, -kW}, {6, 1, -kW}, true},
        {"left and right of the screen, below it", {-9, -6, -kW}, {0, -7, -kW}, {9, -6, -kW}, false},
    };
}

TEST_F(PartTest, FastPathDropsTrianglesWhollyOffTheScreenAndKeepsTheRest) {
    litByAmbientOnly();
    const std::vector<Tri> cases = screenCases();
    NGR_PART* p = load(partOf(cases));
    for (bool cull : {true, false}) {
        SCOPED_TRACE(cull ? "NgrDispPart" : "NgrDispPartNSP");
        clearRecords();
        NgrDispPartCulling(p, cull);
        for (const plat::TLVertex& v : triangleVertices()) EXPECT_EQ(v.specular, 0u) << "the fast path";
        const std::vector<int> rows = rowsDrawn();
        EXPECT_EQ(rows, expectedRows(cases));
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(std::count(rows.begin(), rows.end(), int(i)), cases[i].drawn ? 1 : 0) << cases[i].name;
    }
}

TEST_F(PartTest, FastPathFollowsVerticesChangedInPlace) {
    litByAmbientOnly();
    const std::vector<Tri> cases = {
        {"on the screen", {-1, -1, -kW}, {1, -1, -kW}, {0, 1, -kW}, true},
        {"wholly left", {-9, -1, -kW}, {-7, -1, -kW}, {-8, 1, -kW}, false},
    };
    NGR_PART* p = load(partOf(cases));
    NgrDispPart(p);
    EXPECT_EQ(rowsDrawn(), (std::vector<int>{0}));
    // The second triangle moved onto the screen (its plane unchanged: z stays).
    for (int k = 3; k < 6; ++k) p->vertex[k][0] += 8.0f;
    clearRecords();
    NgrDispPart(p);
    EXPECT_EQ(rowsDrawn(), (std::vector<int>{0, 1}));
    // And the first moved off it.
    for (int k = 0; k < 3; ++k) p->vertex[k][1] += 20.0f;
    clearRecords();
    NgrDispPart(p);
    EXPECT_EQ(rowsDrawn(), (std::vector<int>{1}));
}

TEST_F(PartTest, OffScreenTestFollowsTheScreenSizeAndClipWindow) {
    litByAmbientOnly();
    // The second triangle at screen x 768..896 under the 640 x 480 clip window.
    const std::vector<Tri> cases = {
        {"on the screen", {-1, -1, -kW}, {1, -1, -kW}, {0, 1, -kW}, true},
        {"right of 640", {7, -1, -kW}, {9, -1, -kW}, {8, 1, -kW}, false},
    };
    NGR_PART* p = load(partOf(cases));
    NgrDispPart(p);
    EXPECT_EQ(rowsDrawn(), (std::vector<int>{0}));
    // A frame of 1024 x 768 with the same clip window: the device draws there.
    _ngr_ScreenSize[0] = 1024;
    _ngr_ScreenSize[1] = 768;
    clearRecords();
    NgrDispPart(p);
    EXPECT_EQ(rowsDrawn(), (std::vector<int>{0, 1}));
    // The clip window made the whole frame: the view widens and the triangle
    // moves to screen x 1229..1434 (512 + 102.4 x), off the frame.
    NgrClipWindow(-1, 0, 0, 0);
    clearRecords();
    NgrDispPart(p);
    EXPECT_EQ(rowsDrawn(), (std::vector<int>{0}));
    // Back to 640 x 480.
    _ngr_ScreenSize[0] = 640;
    _ngr_ScreenSize[1] = 480;
    NgrClipWindow(-1, 0, 0, 0);
    clearRecords();
    NgrDispPart(p);
    EXPECT_EQ(rowsDrawn(), (std::vector<int>{0}));
}

// The clip path records exactly what the pipeline records for each of the part's
// triangles in turn: the triangles it passes over are those the pipeline rejects.
void expectClipPathIsThePipeline(NGR_PART* p) {
    NgrD3DInitBuffer();
    NgrDispPart(p);
    const auto viaPart = triangleVertices();
    NgrD3DInitBuffer();
    for (int t = 0; t < p->triangle_num; ++t) {
        const float* v[3];
        for (int k = 0; k < 3; ++k) v[k] = p->vertex[p->vertex_index[t][k]];
        const uint8_t* c = p->color[p->color_index[t]];
        const uint8_t base[4] = {c[0], c[1], c[2], 255};
        const uint8_t* cols[3] = {base, base, base};
        NgrDrawTriangleN(NGR_SHADE_FLAT, v, p->plane[t], cols, nullptr, nullptr);
    }
    const auto viaPipeline = triangleVertices();
    ASSERT_EQ(viaPart.size(), viaPipeline.size());
    EXPECT_EQ(std::memcmp(viaPart.data(), viaPipeline.data(), viaPart.size() * sizeof(plat::TLVertex)), 0);
}

TEST_F(PartTest, ClipPathPassesOverWhatThePipelineRejects) {
    litByAmbientOnly();
    NgrPerspectiveWithZfar(90.0f, 1.0f, 1.0f, 100.0f);
    const std::vector<Tri> cases = {
        {"reaching behind the near plane", {-1, -1, -0.5f}, {1, -1, -0.5f}, {0, 1, -3}, true},
        {"on the screen", {-1, -1, -kW}, {1, -1, -kW}, {0, 1, -kW}, true},
        {"wholly left", {-9, -1, -kW}, {-7, -1, -kW}, {-8, 1, -kW}, false},
        {"wholly above", {-1, 6, -kW}, {1, 6, -kW}, {0, 8, -kW}, false},
        {"wholly behind the near threshold", {-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, false},
        {"behind the camera", {-1, -1, 3}, {0, 1, 3}, {1, -1, 3}, false},
        {"beyond the far plane", {-10, -10, -150}, {10, -10, -150}, {0, 10, -150}, false},
        {"every corner off the screen, crossing it", {-20, -20, -kW}, {20, -20, -kW}, {0, 20, -kW}, true},
        {"turned away", {-1, -1, -kW}, {0, 1, -kW}, {1, -1, -kW}, false},
    };
    NGR_PART* p = load(partOf(cases));
    expectClipPathIsThePipeline(p);
    const std::vector<int> rows = rowsDrawn();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(std::count(rows.begin(), rows.end(), int(i)) > 0, cases[i].drawn) << cases[i].name;
    for (const plat::TLVertex& v : triangleVertices()) EXPECT_EQ(v.specular, 0xFF000000u) << "the pipeline";

    // Vertices changed in place: the left triangle moved onto the screen, the
    // one on the screen beyond the far plane.
    for (int k = 6; k < 9; ++k) p->vertex[k][0] += 8.0f;
    for (int k = 3; k < 6; ++k) {
        p->vertex[k][0] *= 40.0f;
        p->vertex[k][1] *= 40.0f;
        p->vertex[k][2] *= 40.0f;
    }
    NgrD3DInitBuffer();
    expectClipPathIsThePipeline(p);
    const std::vector<int> moved = rowsDrawn();
    EXPECT_EQ(std::count(moved.begin(), moved.end(), 2), 1) << "moved onto the screen";
    EXPECT_EQ(std::count(moved.begin(), moved.end(), 1), 0) << "moved beyond the far plane";
}

// The clip path takes every vertex's codes four at a time: each is the code
// ngrClipOutcode gives the vertex alone, on the view's edges, at the near
// threshold and the far plane, and for vertices that are not numbers; and the
// triangles it keeps are those the pipeline keeps.
TEST_F(PartTest, ClipPathCodesAreThoseOfEachVertexAlone) {
    litByAmbientOnly();
    NgrPerspectiveWithZfar(90.0f, 1.0f, 1.0f, 100.0f);
    const float nearW = _znear_thresh;
    std::vector<Tri> cases = {
        {"reaching behind the near plane", {-1, -1, -0.5f}, {1, -1, -0.5f}, {0, 1, -3}, true},
        {"on the view's edges", {-kW, -kW, -kW}, {kW, -kW, -kW}, {kW, kW, -kW}, true},
        {"at the near threshold", {-1, -1, -nearW}, {1, -1, -nearW}, {0, 1, -nearW}, false},
        {"at the far plane", {-10, -10, -100}, {10, -10, -100}, {0, 10, -100}, false},
        {"just before the far plane", {-10, -10, -99.99f}, {10, -10, -99.99f}, {0, 10, -99.99f}, true},
        {"beside the view", {-9, -1, -kW}, {-7, -1, -kW}, {-8, 1, -kW}, false},
        {"above and below the view", {-1, 9, -kW}, {1, -9, -kW}, {0, 9, -kW}, true},
        {"to be made not a number", {-1, -1, -kW}, {1, -1, -kW}, {0, 1, -kW}, true},
        {"to be made infinite", {-1, -1, -kW}, {1, -1, -kW}, {0, 1, -kW}, true},
    };
    NGR_PART* p = load(partOf(cases));
    // 27 vertices: six groups of four and three on their own.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    p->vertex[21][0] = nan;
    p->vertex[22][2] = nan;
    p->vertex[24][0] = inf;
    p->vertex[25][2] = -inf;
    expectClipPathIsThePipeline(p);
    NgrD3DInitBuffer();
    NgrDispPart(p);
    const NGR_DISP_PART_AREA* area = NgrAllocDispPartArea();
    const NGR_CLIP_ROWS rows = NgrClipRows();
    for (int i = 0; i < p->vertex_num; ++i) {
        const uint8_t alone = static_cast<uint8_t>(NGR_DISP_VERTEX_DONE | ngrClipOutcode(rows, p->vertex[i])
                                                                               << NGR_DISP_VERTEX_CODE_SHIFT);
        EXPECT_EQ(area->vertex_done[i], alone) << "vertex " << i << " of " << cases[size_t(i / 3)].name;
    }
    const std::vector<int> drawn = rowsDrawn();
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), int(i)) > 0, cases[i].drawn) << cases[i].name;
}

// A triangle whose corner in front lies left of the screen and whose corners
// behind the camera lie right of it passes the view test uncut (behind the
// camera, x <= -w fails); its cut piece lies wholly left of the screen.
TEST_F(PartTest, PipelineDropsACutPieceWhollyOffTheScreen) {
    const float facing[4] = {0, 0, 0, 1};
    const uint8_t grey[4] = {200, 200, 200, 255};
    const uint8_t* cols[3] = {grey, grey, grey};
    struct Case {
        const char* name;
        float front[3];
        size_t triangles;
    };
    const Case cases[] = {
        {"the corner in front far left", {-10, 0, -2}, 0},
        {"the corner in front on the screen", {-1, 0, -2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float b[3] = {3, -1, 1}, d[3] = {3, 1, 1};
        const float* v[3] = {c.front, b, d};
        clearRecords();
        NgrDrawTriangleN(NGR_SHADE_NONE, v, facing, cols, nullptr, nullptr);
        EXPECT_EQ(triangleVertices().size() / 3, c.triangles);
    }
}

}  // namespace

}  // namespace part_reject_test
