// Camera-facing effect quads and triangles, and the multi-texture tiles.
#include <cmath>

#include "scene/sample_scenes.h"
#include "scene/scene_files.h"
#include "draw3d_fixture.h"

namespace sprite_test {

using namespace d3test;

namespace {

struct SpriteTest : Draw3DTest {
    void TearDown() override {
        NgrResetScene();
        Draw3DTest::TearDown();
    }
};

const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
const uint8_t kColours[4][4] = {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}};

TEST_F(SpriteTest, CentreMustLieBeyondTheNearThreshold) {
    for (float w : {1.05f, 1.0f, 0.5f, -3.0f}) {
        const float pos[3] = {0, 0, -w};
        NgruEffect3DRectangle(pos, kCorners, kColours, nullptr, 1, 1, 0);
        NgruEffect3DTriangle(pos, kCorners, kColours, nullptr, 1, 1, 0);
    }
    EXPECT_TRUE(recorded().empty());
    const float pos[3] = {0, 0, -1.06f};
    NgruEffect3DRectangle(pos, kCorners, kColours, nullptr, 1, 1, 0);
    EXPECT_EQ(countOf(plat::PT_TRIANGLESTRIP), 1u);
}

TEST_F(SpriteTest, QuadIsAStripOfCorners0132SizedWithDistance) {
    const float pos[3] = {1, 0.5f, -10};  // centre at pixel (32, 12) from the window centre
    NgruEffect3DRectangle(pos, kCorners, kColours, nullptr, 2, 0.5f, 0);
    const auto prims = recorded();
    ASSERT_EQ(prims.size(), 1u);
    ASSERT_EQ(prims[0].type, plat::PT_TRIANGLESTRIP);
    const auto& v = prims[0].v;
    ASSERT_EQ(v.size(), 4u);
    // k = 320 x cot(45 degrees) / 10 = 32 pixels a unit on both axes.
    const float cx = 320 + 32, cy = 240 - 12;
    const float expect[4][2] = {{cx - 64, cy + 16}, {cx + 64, cy + 16}, {cx - 64, cy - 16}, {cx + 64, cy - 16}};
    const uint32_t reds[4] = {10, 20, 40, 30};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(v[size_t(k)].sx, expect[k][0], 1e-3) << k;
        EXPECT_NEAR(v[size_t(k)].sy, expect[k][1], 1e-3) << k;
        EXPECT_EQ(redOf(v[size_t(k)].color), reds[k]) << k;
        EXPECT_FLOAT_EQ(v[size_t(k)].rhw, 0.1f);
        EXPECT_FLOAT_EQ(v[size_t(k)].sz, static_cast<float>(10.0 * _dev_maximum_z + 0.00391f));
        EXPECT_EQ(v[size_t(k)].specular, 0xFF000000u);
    }
}

TEST_F(SpriteTest, PositiveAngleTurnsCounterClockwiseOnTheScreen) {
    const float pos[3] = {0, 0, -10};
    const float corner[3][2] = {{1, 0}, {0, 1}, {-1, 0}};
    NgruEffect3DTriangle(pos, corner, kColours, nullptr, 1, 1, 90);
    const auto prims = recorded();
    ASSERT_EQ(prims.size(), 1u);
    ASSERT_EQ(prims[0].type, plat::PT_TRIANGLELIST);
    const auto& v = prims[0].v;
    // (1, 0) becomes (0, 1): up on the screen, which is a smaller screen y.
    EXPECT_NEAR(v[0].sx, 320.0f, 1e-2);
    EXPECT_NEAR(v[0].sy, 240.0f - 32.0f, 1e-2);
    EXPECT_NEAR(v[1].sx, 320.0f - 32.0f, 1e-2);  // (0, 1) becomes (-1, 0)
    EXPECT_NEAR(v[1].sy, 240.0f, 1e-2);
}

TEST_F(SpriteTest, AlphaAndTextureCoordinates) {
    const float pos[3] = {0, 0, -10};
    const float uv[4][2] = {{0, 0}, {256, 0}, {256, 128}, {0, 128}};
    const uint8_t faint[4][4] = {{9, 9, 9, 3}, {9, 9, 9, 3}, {9, 9, 9, 3}, {9, 9, 9, 200}};
    NgruEffect3DRectangle(pos, kCorners, faint, uv, 1, 1, 0);  // blending and texturing off
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(128.0f);
    NgrTextureID(6);
    NgruEffect3DRectangle(pos, kCorners, faint, uv, 1, 1, 0);
    const auto prims = recorded();
    ASSERT_EQ(prims.size(), 2u);
    for (const plat::TLVertex& v : prims[0].v) {
        EXPECT_EQ(alphaOf(v.color), 255u);
        EXPECT_EQ(v.tu, 0.0f);
        EXPECT_EQ(v.tv, 0.0f);
    }
    EXPECT_EQ(alphaOf(prims[1].v[0].color), 1u);    // 3 / 256 x 128
    EXPECT_EQ(alphaOf(prims[1].v[2].color), 100u);  // corner 3 at strip position 2
    EXPECT_FLOAT_EQ(prims[1].v[1].tu, 1.0f);
    EXPECT_FLOAT_EQ(prims[1].v[3].tv, 0.5f);        // corner 2
}

// Red doubles as a marker of the derived colours: a midpoint takes (a + b) >> 1
// of its corners, the centre the sum of the four >> 2.
TEST_F(SpriteTest, LayoutTwoTilesTakeMidpointAndCentreColours) {
    const float pos[3] = {0, 0, -10};
    const uint8_t c[4][4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    float uv[16][2] = {};
    const uint32_t tex[4] = {0xFE000001u, 0xFE000002u, 0xFE000003u, 0xFE000004u};
    NgrAlphaBlendingMode(1);
    _color_alpha = 256.0f;  // alpha bytes come through unscaled
    NgruEffect3DMultiTexture(2, pos, kCorners, c, uv, tex, 1, 1, 0);
    const auto prims = recorded();
    ASSERT_EQ(prims.size(), 4u);
    // Strip order: tile points 0, 1, 3, 2.
    const uint32_t reds[4][4] = {{255, 255, 127, 127}, {255, 255, 127, 127}, {127, 127, 0, 0}, {127, 127, 0, 0}};
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(redOf(prims[size_t(t)].v[size_t(k)].color), reds[t][k]) << t << " " << k;
            EXPECT_EQ(alphaOf(prims[size_t(t)].v[size_t(k)].color), reds[t][k]) << t << " " << k;
        }
    // Tile 0 runs L0, m01, c, m30: its strip is L0, m01, m30, c.
    const auto& v = prims[0].v;
    EXPECT_NEAR(v[0].sx, 288.0f, 1e-3);
    EXPECT_NEAR(v[0].sy, 272.0f, 1e-3);
    EXPECT_NEAR(v[1].sx, 320.0f, 1e-3);
    EXPECT_NEAR(v[1].sy, 272.0f, 1e-3);
    EXPECT_NEAR(v[2].sx, 288.0f, 1e-3);
    EXPECT_NEAR(v[2].sy, 240.0f, 1e-3);
    EXPECT_NEAR(v[3].sx, 320.0f, 1e-3);
    EXPECT_NEAR(v[3].sy, 240.0f, 1e-3);
    // The tiles carry the bias in the reciprocal w, not in the depth.
    EXPECT_FLOAT_EQ(v[0].rhw, 0.1f + 0.00391f);
    EXPECT_FLOAT_EQ(v[0].sz, static_cast<float>(10.0 * _dev_maximum_z));
    EXPECT_EQ(NgrGetTextureID(), 4);
}

TEST_F(SpriteTest, LayoutsZeroAndOneCutAcrossOppositeEdges) {
    const float pos[3] = {0, 0, -10};
    float uv[8][2];
    for (int i = 0; i < 8; ++i) {
        uv[i][0] = float(32 * i);
        uv[i][1] = 0;
    }
    const uint32_t tex[2] = {0xFE000001u, 0xFE000002u};
    NgruEffect3DMultiTexture(0, pos, kCorners, kColours, uv, tex, 1, 1, 0);
    NgruEffect3DMultiTexture(1, pos, kCorners, kColours, uv, tex, 1, 1, 0);
    const auto prims = recorded();
    ASSERT_EQ(prims.size(), 4u);
    // Layout 0, tile 1 = (m01, L1, L2, m23): strip m01, L1, m23, L2.
    EXPECT_NEAR(prims[1].v[0].sx, 320.0f, 1e-3);
    EXPECT_NEAR(prims[1].v[1].sx, 352.0f, 1e-3);
    EXPECT_EQ(redOf(prims[1].v[0].color), 15u);
    EXPECT_EQ(redOf(prims[1].v[2].color), 35u);
    EXPECT_FLOAT_EQ(prims[1].v[0].tu, 128.0f / 256.0f);  // coordinate pairs 4 to 7
    // Layout 1, tile 0 = (L0, L1, m12, m30): strip L0, L1, m30, m12.
    EXPECT_NEAR(prims[2].v[2].sy, 240.0f, 1e-3);
    EXPECT_NEAR(prims[2].v[2].sx, 288.0f, 1e-3);
    EXPECT_EQ(redOf(prims[2].v[3].color), 25u);
}

TEST_F(SpriteTest, TextureReferencesSelectTextureNumbersOrSceneTextures) {
    ASSERT_EQ(NgrReadSceneInfBin(
                  scenetest::writeTemp("sprite_textures.bin", content::writeScene(scenetest::sampleScene()))
                      .c_str()),
              0);
    replay();  // the uploads fill slots 0 and 1
    clearRecords();
    const float pos[3] = {0, 0, -10};
    float uv[8][2] = {};
    const uint32_t tex[2] = {2002u, 0xFE000005u};  // scene 0's second texture, then number 5
    NgruEffect3DMultiTexture(0, pos, kCorners, kColours, uv, tex, 1, 1, 0);
    EXPECT_EQ(NgrGetTextureID(), 5);
    replay();
    std::vector<uint32_t> handles;
    for (auto [state, value] : dev.states())
        if (state == plat::RS_TEXTUREHANDLE) handles.push_back(value);
    EXPECT_EQ(handles, (std::vector<uint32_t>{kstest::RecordingDevice::handleFor(1), 0u}));
}

TEST_F(SpriteTest, WithoutTexturesTilesAreDrawnUntextured) {
    const float pos[3] = {0, 0, -10};
    float uv[16][2];
    for (auto& p : uv) p[0] = p[1] = 64;
    NgrTextureID(3);
    NgruEffect3DMultiTexture(2, pos, kCorners, kColours, uv, nullptr, 1, 1, 0);
    EXPECT_EQ(NgrGetTextureID(), -1);
    NgruEffect3DMultiTexture(0, pos, kCorners, kColours, nullptr, nullptr, 1, 1, 0);
    NgruEffect3DMultiTexture(3, pos, kCorners, kColours, uv, nullptr, 1, 1, 0);
    const auto prims = recorded();
    ASSERT_EQ(prims.size(), 6u);  // four tiles, two tiles, and nothing for layout 3
    for (const Prim& p : prims)
        for (const plat::TLVertex& v : p.v) EXPECT_EQ(v.tu, 0.0f);
}

}  // namespace

}  // namespace sprite_test
