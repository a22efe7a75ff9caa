// A small scene of textured, blended and depth-tested primitives compared with a
// stored image, and the determinism of the device. KS_UPDATE_GOLDEN=1 writes
// the stored image anew.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include "softdev/soft_fixture.h"
#include "support/golden_bmp.h"

namespace golden_test {

namespace {

using namespace softtest;
using plat::TexFormat;
using plat::TLVertex;

constexpr int W = 96, H = 72;

// Draws the scene: a perspective floor, an untextured Gouraud triangle cutting
// through it, a rotated additive sprite, a half-transparent cut-out sprite, a
// line and a 2D overlay bar.
void drawScene(plat::SoftDevice& dev) {
    // Render states persist across frames: start from the device's start states.
    const std::pair<uint32_t, uint32_t> start[] = {
        {plat::RS_ZFUNC, plat::CMP_LESSEQUAL},          {plat::RS_ALPHAREF, 129},
        {plat::RS_TEXTUREMAPBLEND, plat::TBLEND_MODULATE}, {plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA},
        {plat::RS_TEXTUREMAG, plat::FILTER_LINEAR},     {plat::RS_TEXTUREMIN, plat::FILTER_LINEAR},
        {plat::RS_TEXTUREADDRESSU, plat::TADDRESS_WRAP}, {plat::RS_TEXTUREADDRESSV, plat::TADDRESS_WRAP},
    };
    for (auto [state, value] : start) dev.setRenderState(state, value);
    dev.setClearColor(16 / 256.f, 24 / 256.f, 64 / 256.f);
    plat::ClearRect all{0, 0, W, H};
    dev.clear(&all, 1, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);

    // Textures: an 8 x 8 checker (ARGB1555) and a 16 x 16 round glow (ARGB4444).
    std::vector<uint16_t> checker(64), glow(256);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker[y * 8 + x] = ((x ^ y) & 1) ? 0xFFE0 : 0x8C63;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double r = std::hypot(x - 7.5, y - 7.5) / 8.0;
            int a = std::clamp(static_cast<int>(15 * (1.0 - r)), 0, 15);
            glow[y * 16 + x] = static_cast<uint16_t>((a << 12) | 0x0FC8);
        }
    uint32_t hChecker = dev.uploadTexture(0, 8, 8, TexFormat::ARGB1555, checker.data(), checker.size());
    uint32_t hGlow = dev.uploadTexture(1, 16, 16, TexFormat::ARGB4444, glow.data(), glow.size());

    // The floor: a rectangle seen at an angle, repeating its texture 4 times.
    dev.setRenderState(plat::RS_TEXTUREHANDLE, hChecker);
    TLVertex floor[4] = {
        {30, 30, 0.9f, 0.25f, 0xFFFFFFFFu, 0xFF000000u, 0, 0},
        {66, 30, 0.9f, 0.25f, 0xFFFFFFFFu, 0xFF000000u, 4, 0},
        {-30, 70, 0.2f, 1.0f, 0xFFC0C0C0u, 0xFF000000u, 0, 4},
        {126, 70, 0.2f, 1.0f, 0xFFC0C0C0u, 0xFF000000u, 4, 4},
    };
    dev.drawPrimitive(plat::PT_TRIANGLESTRIP, floor, 4);

    // A Gouraud triangle standing in the floor: depth-tested against it.
    dev.setRenderState(plat::RS_TEXTUREHANDLE, 0);
    dev.setRenderState(plat::RS_ZFUNC, plat::CMP_LESS);
    TLVertex tri[3] = {
        {48, 8, 0.5f, 0.5f, 0xFFFF2020u, 0xFF000000u, 0, 0},
        {70, 66, 0.5f, 0.5f, 0xFF20FF20u, 0xFF000000u, 0, 0},
        {26, 60, 0.5f, 0.5f, 0xFF2020FFu, 0xFF000000u, 0, 0},
    };
    dev.drawPrimitive(plat::PT_TRIANGLELIST, tri, 3);

    // Blending on: reference 1, modulate-alpha; an additive rotated glow.
    dev.setRenderState(plat::RS_ALPHAREF, 1);
    dev.setRenderState(plat::RS_TEXTUREMAPBLEND, plat::TBLEND_MODULATEALPHA);
    dev.setRenderState(plat::RS_DESTBLEND, plat::BLEND_ONE);
    dev.setRenderState(plat::RS_TEXTUREHANDLE, hGlow);
    dev.setRenderState(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_CLAMP);
    dev.setRenderState(plat::RS_TEXTUREADDRESSV, plat::TADDRESS_CLAMP);
    TLVertex sprite[4];
    for (int k = 0; k < 4; ++k) {
        static const int order[4] = {0, 1, 3, 2};
        double a = 0.4 + order[k] * M_PI / 2;
        sprite[k] = {static_cast<float>(24 + 20 * std::cos(a)), static_cast<float>(26 + 20 * std::sin(a)),
                     0.4f, 0.5f, 0xE0FFFFFFu, 0xFF000000u, (k & 1) ? 1.f : 0.f, (k & 2) ? 1.f : 0.f};
    }
    dev.drawPrimitive(plat::PT_TRIANGLESTRIP, sprite, 4);

    // The same glow, alpha-blended and point-sampled, in front of the triangle.
    dev.setRenderState(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
    dev.setRenderState(plat::RS_TEXTUREMAG, plat::FILTER_NEAREST);
    dev.setRenderState(plat::RS_TEXTUREMIN, plat::FILTER_NEAREST);
    TLVertex cut[4] = {
        {56, 20, 0.3f, 0.5f, 0xC0FFFFFFu, 0xFF000000u, 0, 0},
        {88, 20, 0.3f, 0.5f, 0xC0FFFFFFu, 0xFF000000u, 1, 0},
        {56, 52, 0.3f, 0.5f, 0xC0FFFFFFu, 0xFF000000u, 0, 1},
        {88, 52, 0.3f, 0.5f, 0xC0FFFFFFu, 0xFF000000u, 1, 1},
    };
    dev.drawPrimitive(plat::PT_TRIANGLESTRIP, cut, 4);

    // An untextured line list and a 2D bar with alpha on top.
    dev.setRenderState(plat::RS_TEXTUREHANDLE, 0);
    dev.setRenderState(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    TLVertex lines[4] = {
        {2, 2, 0.1f, 0.1f, 0xFFFFFFFFu, 0xFF000000u, 0, 0},
        {94, 40, 0.1f, 0.1f, 0xFFFF00FFu, 0xFF000000u, 0, 0},
        {90, 2, 0.1f, 0.1f, 0x80FFFF00u, 0xFF000000u, 0, 0},
        {60, 70, 0.1f, 0.1f, 0x80FFFF00u, 0xFF000000u, 0, 0},
    };
    dev.drawPrimitive(plat::PT_LINELIST, lines, 4);
    TLVertex bar[4] = {
        {4, 62, 0.0f, 0.0f, 0xA0FF8000u, 0, 0, 0},
        {60, 62, 0.0f, 0.0f, 0xA0FFFF00u, 0, 0, 0},
        {4, 68, 0.0f, 0.0f, 0xA0FF8000u, 0, 0, 0},
        {60, 68, 0.0f, 0.0f, 0xA0FFFF00u, 0, 0, 0},
    };
    dev.drawPrimitive(plat::PT_TRIANGLESTRIP, bar, 4);
    dev.present();
}

// 24-bit bottom-up bitmap: lossless for RGB565 frames.
void writeBmp(const std::string& path, const uint16_t* px) {
    std::vector<uint8_t> f(54 + W * H * 3, 0);
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<uint32_t>(f.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, W);
    put32(22, H);
    f[26] = 1;
    f[28] = 24;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Rgb c = expand565(px[(H - 1 - y) * W + x]);
            uint8_t* o = &f[54 + (y * W + x) * 3];
            o[0] = static_cast<uint8_t>(c.b);
            o[1] = static_cast<uint8_t>(c.g);
            o[2] = static_cast<uint8_t>(c.r);
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()),
                                                static_cast<std::streamsize>(f.size()));
}

bool readBmp(const std::string& path, std::vector<uint16_t>& out) {
    const std::vector<uint8_t> f = kstest::readFileBytes(path);
    if (f.size() != 54u + W * H * 3) return false;
    out.assign(W * H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint8_t* o = &f[54 + (y * W + x) * 3];
            out[(H - 1 - y) * W + x] = to565(o[2], o[1], o[0]);
        }
    return true;
}

TEST(SoftGolden, SmallSceneMatchesTheStoredImage) {
    plat::SoftDevice dev(W, H);
    drawScene(dev);
    const std::string path = std::string(KS_SOURCE_DIR) + "/tests/softdev/golden_scene.bmp";
    const char* update = std::getenv("KS_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        writeBmp(path, dev.frontBuffer());
        GTEST_SKIP() << "golden image written: " << path;
    }
    std::vector<uint16_t> want;
    ASSERT_TRUE(readBmp(path, want)) << "missing " << path << " (KS_UPDATE_GOLDEN=1 writes it)";
    int diff = 0, first = -1;
    for (int i = 0; i < W * H; ++i)
        if (want[i] != dev.frontBuffer()[i]) {
            if (first < 0) first = i;
            ++diff;
        }
    if (diff) writeBmp(std::string(KS_BINARY_DIR) + "/tests/golden_scene.actual.bmp", dev.frontBuffer());
    EXPECT_EQ(diff, 0) << "first differing pixel " << first % W << "," << first / W
                       << "; the frame is in tests/golden_scene.actual.bmp of the build";
}

TEST(SoftGolden, SameCallsGiveTheSameBuffers) {
    plat::SoftDevice a(W, H), b(W, H);
    drawScene(a);
    drawScene(b);
    EXPECT_EQ(0, std::memcmp(a.frontBuffer(), b.frontBuffer(), W * H * 2));
    EXPECT_EQ(0, std::memcmp(a.depthBuffer(), b.depthBuffer(), W * H * 4));
    // Drawn again on the same device after a clear: the same frame.
    std::vector<uint16_t> first(a.frontBuffer(), a.frontBuffer() + W * H);
    drawScene(a);
    EXPECT_EQ(0, std::memcmp(a.frontBuffer(), first.data(), W * H * 2));
}

}  // namespace

}  // namespace golden_test
