// Render states: depth, alpha test, blending, texture blend, filtering,
// addressing and perspective.
#include <cmath>

#include "softdev/soft_fixture.h"

namespace state_test {

namespace {

using namespace softtest;
using plat::TexFormat;

class States : public SoftFixture {};

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;

TEST_F(States, DepthFunctions) {
    struct Case {
        uint32_t func;
        float z;
        bool drawn;
    } cases[] = {
        {plat::CMP_LESS, 0.25f, true},         {plat::CMP_LESS, 0.5f, false},
        {plat::CMP_LESSEQUAL, 0.5f, true},     {plat::CMP_LESSEQUAL, 0.75f, false},
        {plat::CMP_ALWAYS, 0.75f, true},       {plat::CMP_NEVER, 0.25f, false},
        {plat::CMP_EQUAL, 0.5f, true},         {plat::CMP_EQUAL, 0.25f, false},
        {plat::CMP_GREATER, 0.75f, true},      {plat::CMP_GREATER, 0.5f, false},
        {plat::CMP_NOTEQUAL, 0.5f, false},     {plat::CMP_NOTEQUAL, 0.75f, true},
        {plat::CMP_GREATEREQUAL, 0.5f, true},  {plat::CMP_GREATEREQUAL, 0.25f, false},
    };
    for (const Case& c : cases) {
        dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
        quad(0, 0, 8, 8, 0.5f, kRed);
        rs(plat::RS_ZFUNC, c.func);
        quad(0, 0, 8, 8, c.z, kGreen);
        EXPECT_EQ(px(3, 3), c.drawn ? to565(0, 255, 0) : to565(255, 0, 0)) << c.func << " " << c.z;
        // Depth writes follow the colour: the depth of whatever was drawn last.
        EXPECT_NEAR(depth(3, 3) / 2147483648.0, c.drawn ? c.z : 0.5, 1e-6);
    }
}

TEST_F(States, DepthTestOffNeitherTestsNorWrites) {
    quad(0, 0, 8, 8, 0.25f, kRed);
    rs(plat::RS_ZENABLE, 0);
    quad(0, 0, 8, 8, 0.75f, kGreen);
    EXPECT_EQ(px(2, 2), to565(0, 255, 0));
    EXPECT_NEAR(depth(2, 2) / 2147483648.0, 0.25, 1e-6);
}

TEST_F(States, FragmentsOutsideTheDepthRangeAreDiscarded) {
    rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    quad(0, 0, 8, 8, 1.5f, kRed);
    quad(8, 0, 16, 8, -0.01f, kRed);
    quad(16, 0, 24, 8, 1.0f, kGreen);  // exactly 1 is inside
    quad(24, 0, 32, 8, 0.0f, kGreen);  // exactly 0 too
    EXPECT_EQ(px(3, 3), 0);
    EXPECT_EQ(px(11, 3), 0);
    EXPECT_EQ(px(19, 3), to565(0, 255, 0));
    EXPECT_EQ(px(27, 3), to565(0, 255, 0));
    // z from -0.5 at x = 0 to 1.5 at x = 32: drawn where it lies in 0..1.
    plat::TLVertex q[4] = {vtx(0, 10, -0.5f, kGreen), vtx(32, 10, 1.5f, kGreen),
                           vtx(0, 12, -0.5f, kGreen), vtx(32, 12, 1.5f, kGreen)};
    dev.drawPrimitive(plat::PT_TRIANGLESTRIP, q, 4);
    for (int x = 0; x < 32; ++x) {
        double z = -0.5 + 2.0 * x / 32.0;
        if (std::fabs(z) < 0.02 || std::fabs(z - 1) < 0.02) continue;
        EXPECT_EQ(px(x, 10) != 0, z >= 0 && z <= 1) << x;
    }
}

// Texture of 1-bit alpha: left texel transparent, right opaque.
TEST_F(States, AlphaReference129CutsOneBitAlphaAndVertexAlpha) {
    std::vector<uint16_t> tex{0x7C00, 0xFC00};  // red, alpha 0 | red, alpha 1
    bindTexture(0, 2, 1, TexFormat::ARGB1555, tex);
    rs(plat::RS_TEXTUREMAG, plat::FILTER_NEAREST);
    rs(plat::RS_TEXTUREMIN, plat::FILTER_NEAREST);
    quad(0, 0, 16, 4, 0.5f, 0xFFFFFFFFu);
    EXPECT_EQ(px(3, 1), 0);
    EXPECT_EQ(px(12, 1), to565(255, 0, 0));

    // 4-bit alpha: 8/15 (136) passes 129, 7/15 (119) does not.
    std::vector<uint16_t> t4{0x7F00, 0x8F00};
    bindTexture(1, 2, 1, TexFormat::ARGB4444, t4);
    quad(0, 8, 16, 12, 0.5f, 0xFFFFFFFFu);
    EXPECT_EQ(px(3, 9), 0);
    EXPECT_NE(px(12, 9), 0);

    // Untextured: vertex alpha below the reference is cut, above it blends.
    rs(plat::RS_TEXTUREHANDLE, 0);
    quad(0, 16, 8, 20, 0.5f, 0x80FFFFFFu);   // 128 < 129
    quad(8, 16, 16, 20, 0x81 / 255.f, 0x81FFFFFFu);
    quad(16, 16, 24, 20, 0.5f, 0xC8FFFFFFu);  // 200: blends over black
    EXPECT_EQ(px(3, 17), 0);
    EXPECT_NEAR(rgb(11, 17).r, 129, 8);
    EXPECT_NEAR(rgb(19, 17).r, 200, 8);

    // Blending "on": reference 1 drops only alpha 0.
    rs(plat::RS_ALPHAREF, 1);
    quad(0, 24, 8, 28, 0.5f, 0x02FFFFFFu);
    quad(8, 24, 16, 28, 0.5f, 0x00FFFFFFu);
    EXPECT_EQ(depth(3, 25), static_cast<uint32_t>(0x40000000));
    EXPECT_EQ(depth(11, 25), 0x80000000u);  // cut: no depth write either
}

TEST_F(States, AlphaFunctions) {
    struct Case {
        uint32_t func, ref;
        bool drawn;
    } cases[] = {{plat::CMP_GREATEREQUAL, 200, true}, {plat::CMP_GREATEREQUAL, 201, false},
                 {plat::CMP_LESS, 201, true},         {plat::CMP_LESS, 200, false},
                 {plat::CMP_EQUAL, 200, true},        {plat::CMP_NOTEQUAL, 200, false},
                 {plat::CMP_GREATER, 199, true},      {plat::CMP_LESSEQUAL, 199, false},
                 {plat::CMP_NEVER, 0, false},         {plat::CMP_ALWAYS, 255, true}};
    rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    for (const Case& c : cases) {
        dev.clear(nullptr, 0, plat::CLEAR_TARGET);
        rs(plat::RS_ALPHAFUNC, c.func);
        rs(plat::RS_ALPHAREF, c.ref);
        quad(0, 0, 4, 4, 0.5f, 0xC8FFFFFFu);  // alpha 200
        EXPECT_EQ(px(1, 1) != 0, c.drawn) << c.func << " " << c.ref;
    }
    rs(plat::RS_ALPHATESTENABLE, 0);
    rs(plat::RS_ALPHAFUNC, plat::CMP_NEVER);
    quad(0, 0, 4, 4, 0.5f, 0xC8FFFFFFu);
    EXPECT_NE(px(1, 1), 0);
}

TEST_F(States, BlendModes) {
    // Destination: a mid grey clear colour (0x80 / 256 -> byte 128).
    dev.setClearColor(0.5f, 0.5f, 0.5f);
    rs(plat::RS_ALPHAREF, 1);
    rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    struct Case {
        uint32_t src, dst, color;
        Rgb want;  // computed in real numbers from the grey 132 the clear gives
    } cases[] = {
        // source alpha, inverse source alpha: s a + d (1 - a)
        {plat::BLEND_SRCALPHA, plat::BLEND_INVSRCALPHA, 0x80FF4000u, {193, 98, 66}},
        {plat::BLEND_SRCALPHA, plat::BLEND_INVSRCALPHA, 0xFF102030u, {16, 32, 48}},
        // additive: s a + d, saturating
        {plat::BLEND_SRCALPHA, plat::BLEND_ONE, 0x80FF4000u, {255, 162, 130}},
        {plat::BLEND_SRCALPHA, plat::BLEND_ONE, 0x00FFFFFFu, {130, 130, 130}},
        // the rest of the factors
        {plat::BLEND_ONE, plat::BLEND_ZERO, 0x40FF4000u, {255, 64, 0}},
        {plat::BLEND_ZERO, plat::BLEND_SRCCOLOR, 0x40FF8000u, {130, 65, 0}},
        {plat::BLEND_ZERO, plat::BLEND_INVSRCCOLOR, 0x40FF8000u, {0, 65, 130}},
        {plat::BLEND_SRCCOLOR, plat::BLEND_ONE, 0x40808080u, {194, 194, 194}},
        {plat::BLEND_INVSRCALPHA, plat::BLEND_SRCALPHA, 0x40FFFFFFu, {224, 224, 224}},
    };
    for (const Case& c : cases) {
        dev.clear(nullptr, 0, plat::CLEAR_TARGET);
        Rgb grey = rgb(0, 0);
        ASSERT_EQ(grey.r, 132);  // 128 in 565 reads back as 132
        rs(plat::RS_SRCBLEND, c.src);
        rs(plat::RS_DESTBLEND, c.dst);
        quad(0, 0, 4, 4, 0.5f, c.color);
        Rgb got = rgb(1, 1);
        EXPECT_NEAR(got.r, c.want.r, 8) << c.src << "/" << c.dst;
        EXPECT_NEAR(got.g, c.want.g, 4) << c.src << "/" << c.dst;
        EXPECT_NEAR(got.b, c.want.b, 8) << c.src << "/" << c.dst;
    }
    // Blending switched off on the device: the source is written as it is.
    rs(plat::RS_ALPHABLENDENABLE, 0);
    rs(plat::RS_SRCBLEND, plat::BLEND_SRCALPHA);
    rs(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
    quad(0, 0, 4, 4, 0.5f, 0x10FF0000u);
    EXPECT_EQ(px(1, 1), to565(255, 0, 0));
}

TEST_F(States, OpaqueAlphaBlendingWritesTheSourceExactly) {
    // Alpha 255 under SRCALPHA / INVSRCALPHA must leave no trace of the
    // destination, whatever it holds.
    dev.setClearColor(1, 1, 1);
    dev.clear(nullptr, 0, plat::CLEAR_TARGET);
    quad(0, 0, 4, 4, 0.5f, 0xFF123456u);
    EXPECT_EQ(px(1, 1), to565(0x12, 0x34, 0x56));
}

TEST_F(States, ModulateAndModulateAlpha) {
    // Opaque texel (ARGB4444 F,C,8,4) under a half-transparent, half-red vertex.
    std::vector<uint16_t> tex{0xFC84};
    bindTexture(0, 1, 1, TexFormat::ARGB4444, tex);
    rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    rs(plat::RS_ALPHAREF, 1);
    const uint32_t diffuse = 0x80FF8080u;  // a 128, r 255, g 128, b 128
    struct Case {
        uint32_t mode;
        Rgb want;  // over black
    } cases[] = {
        // texture x diffuse, alpha from the texture: opaque
        {plat::TBLEND_MODULATE, {204, 68, 34}},
        // texture x diffuse, alpha texture x diffuse: half over black
        {plat::TBLEND_MODULATEALPHA, {102, 34, 17}},
        // the texture alone
        {plat::TBLEND_DECAL, {204, 136, 68}},
        // diffuse and texture mixed by texture alpha (opaque: the texture), diffuse alpha
        {plat::TBLEND_DECALALPHA, {102, 68, 34}},
    };
    for (const Case& c : cases) {
        dev.clear(nullptr, 0, plat::CLEAR_TARGET);
        rs(plat::RS_TEXTUREMAPBLEND, c.mode);
        quad(0, 0, 4, 4, 0.5f, diffuse);
        Rgb got = rgb(1, 1);
        EXPECT_NEAR(got.r, c.want.r, 8) << c.mode;
        EXPECT_NEAR(got.g, c.want.g, 4) << c.mode;
        EXPECT_NEAR(got.b, c.want.b, 8) << c.mode;
    }
    // Untextured: the diffuse colour and its alpha.
    rs(plat::RS_TEXTUREHANDLE, 0);
    rs(plat::RS_TEXTUREMAPBLEND, plat::TBLEND_MODULATE);
    dev.clear(nullptr, 0, plat::CLEAR_TARGET);
    quad(0, 0, 4, 4, 0.5f, diffuse);
    EXPECT_NEAR(rgb(1, 1).r, 128, 8);
    EXPECT_NEAR(rgb(1, 1).g, 64, 4);
}

// 2 x 1 texture, black | white, stretched over 32 pixels.
TEST_F(States, PointVersusBilinearFiltering) {
    std::vector<uint16_t> tex{0x8000, 0xFFFF};
    bindTexture(0, 2, 1, TexFormat::ARGB1555, tex);
    rs(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_CLAMP);
    rs(plat::RS_TEXTUREADDRESSV, plat::TADDRESS_CLAMP);
    rs(plat::RS_TEXTUREMAG, plat::FILTER_NEAREST);
    rs(plat::RS_TEXTUREMIN, plat::FILTER_NEAREST);
    quad(0, 0, 32, 2, 0.5f, 0xFFFFFFFFu);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(rgb(x, 0).r, x < 16 ? 0 : 255) << x;

    rs(plat::RS_TEXTUREMAG, plat::FILTER_LINEAR);
    rs(plat::RS_TEXTUREMIN, plat::FILTER_LINEAR);
    quad(0, 4, 32, 6, 0.5f, 0xFFFFFFFFu);
    // u = (x + 0.5) / 32 at pixel centres... texel space s = u * 2 - 0.5:
    // flat up to the first texel centre (x = 7.5), a ramp, flat after x = 23.5.
    for (int x = 0; x < 32; ++x) {
        double s = x / 16.0 - 0.5;
        double want = 255.0 * std::clamp(s, 0.0, 1.0);
        EXPECT_NEAR(rgb(x, 4).r, want, 9) << x;
    }
}

TEST_F(States, WrapVersusClampAddressing) {
    // 2 x 2 checker: white top-left, black elsewhere but bottom-right white.
    std::vector<uint16_t> tex{0xFFFF, 0x8000, 0x8000, 0xFFFF};
    bindTexture(0, 2, 2, TexFormat::ARGB1555, tex);
    rs(plat::RS_TEXTUREMAG, plat::FILTER_NEAREST);
    rs(plat::RS_TEXTUREMIN, plat::FILTER_NEAREST);
    // u and v run 0..2 over 16 pixels: each texel covers 4 pixels.
    rs(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_WRAP);
    rs(plat::RS_TEXTUREADDRESSV, plat::TADDRESS_WRAP);
    quad(0, 0, 16, 16, 0.5f, 0xFFFFFFFFu, 0, 0, 2, 2);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(rgb(x, 1).r, ((x / 4) % 2) ? 0 : 255) << x;

    rs(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_CLAMP);
    rs(plat::RS_TEXTUREADDRESSV, plat::TADDRESS_CLAMP);
    quad(16, 0, 32, 16, 0.5f, 0xFFFFFFFFu, 0, 0, 2, 2);
    for (int x = 16; x < 32; ++x) EXPECT_EQ(rgb(x, 1).r, x < 20 ? 255 : 0) << x;
    // Clamp in v: rows past the texture repeat the last row (black, white).
    EXPECT_EQ(rgb(30, 14).r, 255);

    // Mirror: the second period runs backwards.
    rs(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_MIRROR);
    quad(0, 20, 16, 24, 0.5f, 0xFFFFFFFFu, 0, 0, 2, 1);
    const int want[4] = {255, 0, 0, 255};
    for (int x = 0; x < 16; ++x) EXPECT_EQ(rgb(x, 21).r, want[x / 4]) << x;

    // Bilinear wrap blends across the seam; clamp does not.
    rs(plat::RS_TEXTUREMAG, plat::FILTER_LINEAR);
    rs(plat::RS_TEXTUREMIN, plat::FILTER_LINEAR);
    rs(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_WRAP);
    quad(0, 26, 16, 28, 0.5f, 0xFFFFFFFFu, 0, 0, 1, 0.25f);
    EXPECT_NEAR(rgb(0, 26).r, 128, 40);  // half white, half the black of the far side
    rs(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_CLAMP);
    quad(0, 29, 16, 31, 0.5f, 0xFFFFFFFFu, 0, 0, 1, 0.25f);
    EXPECT_EQ(rgb(0, 29).r, 255);
}

// A textured quad seen at an angle: its far edge has a quarter of the near
// edge's rhw. Texel indices read back from the frame follow the analytic
// perspective mapping.
class Perspective : public SoftFixture {
protected:
    Perspective() : SoftFixture(128, 64) {}
};

TEST_F(Perspective, TexturedQuadAtAnAngleMatchesTheAnalyticMapping) {
    // 256 x 32 texture; texel x encodes its index in red (high 3 bits) and green.
    std::vector<uint16_t> tex(256 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; ++x)
            tex[y * 256 + x] = static_cast<uint16_t>(0x8000 | ((x >> 5) << 10) | ((x & 31) << 5));
    bindTexture(0, 256, 32, TexFormat::ARGB1555, tex);
    rs(plat::RS_TEXTUREMAG, plat::FILTER_NEAREST);
    rs(plat::RS_TEXTUREMIN, plat::FILTER_NEAREST);
    const float x0 = 4, x1 = 124, w0 = 1.0f, w1 = 0.25f;
    // The projection of a rectangle: the far (right) edge is a quarter as tall.
    plat::TLVertex q[4] = {vtx(x0, 2, 0.2f, 0xFFFFFFFFu, 0, 0, w0), vtx(x1, 24.5f, 0.8f, 0xFFFFFFFFu, 1, 0, w1),
                           vtx(x0, 62, 0.2f, 0xFFFFFFFFu, 0, 1, w0), vtx(x1, 39.5f, 0.8f, 0xFFFFFFFFu, 1, 1, w1)};
    dev.drawPrimitive(plat::PT_TRIANGLESTRIP, q, 4);
    int checked = 0;
    for (int y = 28; y <= 36; y += 4)
        for (int x = 5; x < 124; x += 3) {
            double t = (x - x0) / (x1 - x0);
            double u = t * w1 / ((1 - t) * w0 + t * w1);
            int want = static_cast<int>(std::floor(u * 256));
            uint16_t p = px(x, y);
            int got = ((p >> 11) & 7) * 32 + (((p >> 5) & 63) >> 1);
            EXPECT_NEAR(got, want, 1) << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 100);
    // Affine interpolation would be far off in the middle: u(0.5) is 0.2, not 0.5.
    uint16_t mid = px(64, 32);
    EXPECT_LT(((mid >> 11) & 7) * 32, 80);
}

TEST_F(Perspective, ColourIsInterpolatedThroughRhw) {
    plat::TLVertex q[4] = {vtx(0, 0, 0.5f, 0xFF000000u, 0, 0, 1.0f), vtx(120, 0, 0.5f, 0xFFFF0000u, 0, 0, 0.25f),
                           vtx(0, 8, 0.5f, 0xFF000000u, 0, 0, 1.0f), vtx(120, 8, 0.5f, 0xFFFF0000u, 0, 0, 0.25f)};
    rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    dev.drawPrimitive(plat::PT_TRIANGLESTRIP, q, 4);
    for (int x = 0; x < 120; x += 7) {
        double t = x / 120.0;
        double want = 255.0 * (t * 0.25) / ((1 - t) + t * 0.25);
        EXPECT_NEAR(rgb(x, 4).r, want, 9) << x;
    }
}

// A colour (alpha included) given alike at every vertex comes out as that
// colour at every pixel, whatever the rhw: divided through in single
// precision, 8 times rhw over rhw can fall just short of 8 and truncate to 7,
// which in 565 is the next step down. Red 8, green 4 and blue 248 each sit on
// a 565 step; the alpha test passes alpha 255 only.
TEST_F(Perspective, ValuesEqualAtEveryVertexStayExact) {
    const uint32_t colour = 0xFF0804F8u;
    rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    rs(plat::RS_ALPHATESTENABLE, 1);
    rs(plat::RS_ALPHAFUNC, plat::CMP_EQUAL);
    rs(plat::RS_ALPHAREF, 255);
    const float rhws[][4] = {{1.0f, 0.25f, 0.5f, 0.125f}, {0.003f, 0.0007f, 0.0011f, 0.0029f}, {1.9f, 0.05f, 0.7f, 1.3f}};
    for (const auto& w : rhws) {
        dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        // Two triangles covering the frame, each corner with its own rhw.
        plat::TLVertex q[4] = {vtx(-1, -1, 0.5f, colour, 0, 0, w[0]), vtx(129, -1, 0.5f, colour, 0, 0, w[1]),
                               vtx(-1, 65, 0.5f, colour, 0, 0, w[2]), vtx(129, 65, 0.5f, colour, 0, 0, w[3])};
        dev.drawPrimitive(plat::PT_TRIANGLESTRIP, q, 4);
        int off = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x) off += px(x, y) != to565(8, 4, 248);
        EXPECT_EQ(off, 0) << "rhw " << w[0] << " " << w[1] << " " << w[2] << " " << w[3];
    }
}

}  // namespace

}  // namespace state_test
