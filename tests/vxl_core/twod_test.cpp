// The 2D space: mapping onto the display, depth from the priority, texture
// coordinates, vertex colours per primitive and the recorded primitive shapes.
#include "vxl_fixture.h"

namespace twod_test {

using kstest::DeviceCall;
using vxl_test::records;

namespace {

struct TwoDTest : vxl_test::VxlTest {
    // The vertices of the one primitive recorded since the last replay.
    std::vector<plat::TLVertex> drawn(uint32_t* type = nullptr) {
        // The replay clears the call list first, so the draw counted below can only come from what
        // was recorded since the last replay.
        replay();
        EXPECT_EQ(dev.count(DeviceCall::Draw), 1) << dev.summary();
        // Guards the index on the next line. The caller gets an empty list, and its own size check
        // then stops the test.
        if (dev.count(DeviceCall::Draw) != 1) return {};
        const DeviceCall d = dev.of(DeviceCall::Draw)[0];
        if (type != nullptr) *type = d.a;
        return d.vertices;
    }
    // Uploads an 8 x 8 texture and selects number 0. The final replay plays out what these calls
    // recorded before the caller draws.
    void selectTexture() {
        const std::vector<uint16_t> texels(64, 0);
        NgrD3DLoadTextureSurf_Buff(8, 8, 11, 0, 5, 5, texels.data(), 64);
        NgrTextureID(0);
        replay();
    }
};

const uint8_t kWhite[3] = {255, 255, 255};

TEST_F(TwoDTest, VirtualSpaceMapsOntoTheDisplayFromTheBottomLeft) {
    EXPECT_EQ(Ngr2DForceMode(1, 384, 240), 384);
    int w, h;
    NgrGetWindowSize(&w, &h);
    EXPECT_EQ(w, 384);
    EXPECT_EQ(h, 240);
    // The two ends are opposite corners of the 384 x 240 space. x is scaled by 640 / 384 and y by
    // 480 / 240, then y is flipped: (0, 0) lands at (0, 480) and (384, 240) at (640, 0).
    const float line[2][2] = {{0, 0}, {384, 240}};
    NgruDraw2DLine(line, 0, kWhite, nullptr);
    auto v = drawn();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].sx, 0.0f);
    EXPECT_EQ(v[0].sy, 480.0f);
    EXPECT_EQ(v[1].sx, 640.0f);
    EXPECT_EQ(v[1].sy, 0.0f);

    // With the mode off the units are display pixels again and just the flip remains: y 10 becomes
    // 480 - 10 = 470.
    EXPECT_EQ(Ngr2DForceMode(0, 384, 240), 0);
    NgrGetWindowSize(&w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    const float off[2][2] = {{10, 10}, {20, 30}};
    NgruDraw2DLine(off, 0, kWhite, nullptr);
    v = drawn();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].sx, 10.0f);
    EXPECT_EQ(v[0].sy, 470.0f);
}

TEST_F(TwoDTest, RectanglesAreStripsInCornerOrder0132) {
    const float quad[4][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    NgruDraw2DRectangle(quad, 32768, kWhite, nullptr);
    uint32_t type = 0;
    auto v = drawn(&type);
    EXPECT_EQ(type, plat::PT_TRIANGLESTRIP);
    ASSERT_EQ(v.size(), 4u);
    // The corners run round the rectangle but a strip needs them in zigzag order, so corner 3
    // comes before corner 2. Corner 3 at (0, 50) is the third vertex, at (0, 430).
    const float want[4][2] = {{0, 480}, {100, 480}, {0, 430}, {100, 430}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].sx, want[i][0]) << i;
        EXPECT_EQ(v[i].sy, want[i][1]) << i;
        // The depth grows with the priority: 32768 / 65536 = 0.5.
        EXPECT_EQ(v[i].sz, 0.5f);   // priority 32768
        EXPECT_EQ(v[i].rhw, 0.5f);
        EXPECT_EQ(v[i].specular, 0xFF000000u);
    }

    // Two rectangles stay two records; two lines become one.
    NgruDraw2DRectangle(quad, 1, kWhite, nullptr);
    NgruDraw2DRectangle(quad, 1, kWhite, nullptr);
    const float line[2][2] = {{0, 0}, {1, 1}};
    NgruDraw2DLine(line, 1, kWhite, nullptr);
    NgruDraw2DLine(line, 1, kWhite, nullptr);
    // A record is 6 dwords plus 8 for each vertex. A rectangle takes 6 + 4 * 8 = 38, and two lines
    // of two vertices joined in one record take the same. The rectangle drawn earlier is missing
    // because drawn() has replayed it.
    const std::vector<std::pair<uint32_t, uint32_t>> want2 = {{1, 38}, {1, 38}, {1, 6 + 8 * 4}};
    EXPECT_EQ(records(), want2);
}

TEST_F(TwoDTest, TextureCoordinatesNeedATextureSelection) {
    const float quad[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float uvs[4][2] = {{128, 256}, {0, 0}, {0, 0}, {64, 32}};
    // With no texture selected the coordinates passed in are ignored and the vertices get 0.
    NgrTextureID(-1);
    NgruDraw2DRectangle(quad, 0, kWhite, uvs);
    auto v = drawn();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].tu, 0.0f);
    EXPECT_EQ(v[0].tv, 0.0f);

    selectTexture();
    NgruDraw2DRectangle(quad, 0, kWhite, uvs);
    v = drawn();
    ASSERT_EQ(v.size(), 4u);
    // Coordinates are given in 256ths of the texture: 128 / 256 = 0.5 and 256 / 256 = 1. Corner 3
    // below gives 64 / 256 = 0.25 and 32 / 256 = 0.125.
    EXPECT_EQ(v[0].tu, 0.5f);
    EXPECT_EQ(v[0].tv, 1.0f);
    EXPECT_EQ(v[2].tu, 0.25f);  // corner 3 is the third strip vertex
    EXPECT_EQ(v[2].tv, 0.125f);

    // A null coordinate pointer is allowed while a texture is selected, and gives 0.
    NgruDraw2DRectangle(quad, 0, kWhite, nullptr);
    v = drawn();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].tu, 0.0f);
}

// Vertex alpha of each primitive under the blending mode and the constant alpha.
TEST_F(TwoDTest, AlphaRulesPerPrimitive) {
    enum Prim { Rect, GradRect, Line, GradLine, Point };
    // In a blended gradient rectangle the corner alpha is multiplied by the constant and divided
    // by 256, rounding down: 255 * 128 / 256 gives 127, and 255 * 255 / 256 gives 254, not 255.
    // The plain rectangle and the point take the constant itself, and cornerAlpha matters to the
    // gradient primitives alone.
    const struct {
        const char* name;
        Prim prim;
        int blending;
        float constant;
        uint8_t cornerAlpha;
        uint32_t alpha;
        uint32_t specular;
    } cases[] = {
        {"gradient rect, on, 255 x 128", GradRect, 1, 255, 128, 127, 0},
        {"gradient rect, on, 255 x 255", GradRect, 1, 255, 255, 254, 0},
        {"gradient rect, off", GradRect, 0, 255, 128, 255, 0},
        {"rect, on, constant 64", Rect, 1, 64, 0, 64, 0xFF000000u},
        {"rect, off", Rect, 0, 64, 0, 255, 0xFF000000u},
        {"line ignores the constant alpha", Line, 1, 64, 0, 255, 0xFF000000u},
        {"gradient line takes the end alpha", GradLine, 1, 64, 77, 77, 0xFF000000u},
        {"gradient line, off", GradLine, 0, 255, 77, 77, 0xFF000000u},
        {"point, on, constant 10", Point, 1, 10, 0, 10, 0xFF000000u},
    };
    const float quad[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Going through mode 0 first gives each case the same starting mode, whatever the case
        // before it left.
        NgrAlphaBlendingMode(0);
        NgrAlphaBlendingMode(c.blending);
        NgrSetColorAlphaValue(c.constant);
        // All four corners are alike, so each vertex of the primitive must show the same colour
        // whichever corner it came from.
        const uint8_t colours[4][4] = {{1, 2, 3, c.cornerAlpha}, {1, 2, 3, c.cornerAlpha},
                                       {1, 2, 3, c.cornerAlpha}, {1, 2, 3, c.cornerAlpha}};
        const uint8_t rgb[3] = {1, 2, 3};
        replay();
        switch (c.prim) {
        case Rect: NgruDraw2DRectangle(quad, 0, rgb, nullptr); break;
        case GradRect: NgruDraw2DGradRectangle(quad, 0, colours, nullptr); break;
        case Line: NgruDraw2DLine(quad, 0, rgb, nullptr); break;
        case GradLine: NgruDraw2DGradLine(quad, 0, colours, nullptr); break;
        case Point: NgruDraw2DPoint(quad[1], 0, rgb, nullptr); break;
        }
        // An empty result would skip these checks, but drawn() has already failed the test by
        // then.
        for (const plat::TLVertex& v : drawn()) {
            EXPECT_EQ(v.color, (c.alpha << 24) | 0x010203u);
            EXPECT_EQ(v.specular, c.specular);
        }
    }
}

TEST_F(TwoDTest, PointsOutsideTheClipWindowAreDropped) {
    Ngr2DForceMode(1, 384, 240);
    const float inside[2] = {640, 480};  // compared in the caller's units, before scaling
    // Each point lies just past one edge of the window: left, right, bottom and top.
    const float outside[][2] = {{-1, 0}, {641, 0}, {0, -0.5f}, {0, 481}};
    for (const auto& p : outside) NgruDraw2DPoint(p, 0, kWhite, nullptr);
    // The points are dropped when they are drawn, so the buffer gets no record at all.
    EXPECT_TRUE(records().empty());
    NgruDraw2DPoint(inside, 0, kWhite, nullptr);
    uint32_t type = 0;
    auto v = drawn(&type);
    EXPECT_EQ(type, plat::PT_POINTLIST);
    ASSERT_EQ(v.size(), 1u);
    // The point passes the test at 640 x 480 and is scaled afterwards, so it ends up off the
    // display: x is about 1066.7 and y is 480 - 2 * 480 = -480.
    EXPECT_FLOAT_EQ(v[0].sx, 640.0f * 640 / 384);
    EXPECT_EQ(v[0].sy, 480.0f - 960.0f);
}

}  // namespace

}  // namespace twod_test
