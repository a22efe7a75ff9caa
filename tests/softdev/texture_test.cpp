// Texture slots, system textures, clears and presentation.
#include "platform/soft/soft_raster.h"
#include "softdev/soft_fixture.h"

namespace texture_test {

namespace {

using namespace softtest;
using plat::TexFormat;

class Textures : public SoftFixture {};

TEST_F(Textures, UploadValidation) {
    struct Case {
        int slot, w, h;
        uint32_t fmt;
        long texels;  // -1: null pointer; otherwise how many are passed
        bool ok;
    } cases[] = {
        {0, 1, 1, 0, 1, true},        {1, 256, 256, 1, 65536, true},  {2, 256, 32, 0, 8192, true},
        {3, 32, 256, 1, 8192, true},  {4, 8, 1, 0, 8, true},          {5, 16, 1, 0, 16, false},  // 16:1
        {6, 256, 16, 0, 4096, false}, {7, 512, 256, 0, 131072, false}, {8, 3, 4, 0, 12, false},
        {9, 0, 0, 0, 0, false},       {10, -4, 4, 0, 16, false},      {11, 4, 4, 2, 16, false},  // format
        {12, 4, 4, 0, 15, false},  // one texel short
        {13, 4, 4, 0, -1, false},  // no texels
        {14, 4, 4, 0, 17, true},   // more than enough is fine
        {512, 4, 4, 0, 16, false}, {-1, 4, 4, 0, 16, false},
    };
    std::vector<uint16_t> texels(131072, 0xFFFF);
    for (const Case& c : cases) {
        uint32_t h = dev.uploadTexture(c.slot, c.w, c.h, static_cast<TexFormat>(c.fmt),
                                       c.texels < 0 ? nullptr : texels.data(),
                                       c.texels < 0 ? 0 : static_cast<size_t>(c.texels));
        EXPECT_EQ(h != 0, c.ok) << "slot " << c.slot << " " << c.w << "x" << c.h;
        EXPECT_EQ(dev.textureHandle(c.slot), h) << "slot " << c.slot;
    }
    EXPECT_EQ(plat::validTextureSize(256, 32), true);
    EXPECT_EQ(plat::validTextureSize(32, 512), false);
}

TEST_F(Textures, FailedUploadEmptiesTheSlot) {
    std::vector<uint16_t> t(16, 0xFFFF);
    uint32_t h = dev.uploadTexture(3, 4, 4, TexFormat::ARGB1555, t.data(), t.size());
    ASSERT_NE(h, 0u);
    EXPECT_EQ(dev.uploadTexture(3, 4, 4, TexFormat::ARGB1555, t.data(), 15), 0u);
    EXPECT_EQ(dev.textureHandle(3), 0u);
    // The stale handle selects nothing: the draw is untextured.
    rs(plat::RS_TEXTUREHANDLE, h);
    quad(0, 0, 4, 4, 0.5f, 0xFF00FF00u);
    EXPECT_EQ(px(1, 1), to565(0, 255, 0));
}

TEST_F(Textures, HandlesAreNewForEveryUploadAndReleaseClearsThem) {
    std::vector<uint16_t> red(4, 0xFC00), blue(4, 0x801F);
    uint32_t h1 = dev.uploadTexture(0, 2, 2, TexFormat::ARGB1555, red.data(), 4);
    uint32_t h2 = dev.uploadTexture(1, 2, 2, TexFormat::ARGB1555, blue.data(), 4);
    EXPECT_NE(h1, 0u);
    EXPECT_NE(h1, h2);
    rs(plat::RS_TEXTUREHANDLE, h2);
    quad(0, 0, 4, 4, 0.5f, 0xFFFFFFFFu);
    EXPECT_EQ(px(1, 1), to565(0, 0, 255));

    dev.releaseTexture(1);
    EXPECT_EQ(dev.textureHandle(1), 0u);
    EXPECT_EQ(dev.textureHandle(0), h1);
    quad(4, 0, 8, 4, 0.5f, 0xFF00FF00u);  // handle h2 is stale now: untextured
    EXPECT_EQ(px(5, 1), to565(0, 255, 0));

    // Re-filling slot 1 gives a new handle; the old one stays dead.
    uint32_t h3 = dev.uploadTexture(1, 2, 2, TexFormat::ARGB1555, red.data(), 4);
    EXPECT_NE(h3, h2);
    quad(8, 0, 12, 4, 0.5f, 0xFF00FF00u);
    EXPECT_EQ(px(9, 1), to565(0, 255, 0));

    dev.releaseAllTextures();
    for (int s = 0; s < plat::MAX_TEXTURE_SLOTS; ++s) ASSERT_EQ(dev.textureHandle(s), 0u) << s;
    dev.releaseTexture(-1);   // out of range: ignored
    dev.releaseTexture(512);
}

TEST_F(Textures, OverwriteNeedsTheSameSizeAndFormat) {
    std::vector<uint16_t> red(16, 0xFC00), blue(16, 0x801F), blue4(16, 0xF00F);
    uint32_t h = bindTexture(5, 4, 4, TexFormat::ARGB1555, red);
    plat::SysTexId same = dev.createSystemTexture(4, 4, TexFormat::ARGB1555, blue.data(), 16);
    plat::SysTexId otherSize = dev.createSystemTexture(2, 8, TexFormat::ARGB1555, blue.data(), 16);
    plat::SysTexId otherFormat = dev.createSystemTexture(4, 4, TexFormat::ARGB4444, blue4.data(), 16);
    ASSERT_NE(same, 0u);
    ASSERT_NE(otherSize, 0u);
    ASSERT_NE(otherFormat, 0u);
    EXPECT_EQ(dev.createSystemTexture(4, 4, TexFormat::ARGB1555, blue.data(), 15), 0u);
    EXPECT_EQ(dev.createSystemTexture(5, 4, TexFormat::ARGB1555, blue.data(), 20), 0u);

    EXPECT_FALSE(dev.overwriteTexture(5, otherSize));
    EXPECT_FALSE(dev.overwriteTexture(5, otherFormat));
    EXPECT_FALSE(dev.overwriteTexture(6, same));     // empty slot
    EXPECT_FALSE(dev.overwriteTexture(5, 12345));    // no such texture
    EXPECT_FALSE(dev.overwriteTexture(-1, same));
    quad(0, 0, 4, 4, 0.5f, 0xFFFFFFFFu);
    EXPECT_EQ(px(1, 1), to565(255, 0, 0));

    EXPECT_TRUE(dev.overwriteTexture(5, same));
    EXPECT_EQ(dev.textureHandle(5), h);  // same texture, new texels
    quad(0, 0, 4, 4, 0.4f, 0xFFFFFFFFu);
    EXPECT_EQ(px(1, 1), to565(0, 0, 255));

    // The system texture is independent of the slot: releasing it keeps the slot.
    dev.releaseSystemTexture(same);
    EXPECT_FALSE(dev.overwriteTexture(5, same));
    quad(0, 0, 4, 4, 0.3f, 0xFFFFFFFFu);
    EXPECT_EQ(px(1, 1), to565(0, 0, 255));
}

// The store of a released texture is decoded into again by the next upload of
// its size, but never while a queued draw (four threads: draws wait in the
// queue) or another texture (a slot overwritten from a system texture, and
// the system texture) still reads it.
TEST_F(Textures, AReleasedStoreIsReusedOnlyWhenNothingReadsIt) {
    dev.setThreads(4);
    rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    const std::vector<uint16_t> red(16, 0xFC00), green(16, 0x83E0), blue(16, 0x801F);
    auto upload = [&](int slot, const std::vector<uint16_t>& t) {
        return dev.uploadTexture(slot, 4, 4, TexFormat::ARGB1555, t.data(), t.size());
    };
    auto drawWith = [&](uint32_t handle, float x) {
        rs(plat::RS_TEXTUREHANDLE, handle);
        quad(x, 0, x + 4, 4, 0.5f, 0xFFFFFFFFu);
    };

    // Uploaded again, released and uploaded elsewhere, with draws queued.
    drawWith(upload(0, red), 0);
    drawWith(upload(0, green), 4);
    dev.releaseTexture(0);
    drawWith(upload(1, blue), 8);
    drawWith(upload(2, red), 12);

    // A store two textures share is kept by the other when one goes.
    const plat::SysTexId sys = dev.createSystemTexture(4, 4, TexFormat::ARGB1555, blue.data(), 16);
    const uint32_t five = upload(5, red);
    ASSERT_TRUE(dev.overwriteTexture(5, sys));
    dev.releaseSystemTexture(sys);
    drawWith(upload(6, green), 16);
    drawWith(five, 20);
    const plat::SysTexId sys2 = dev.createSystemTexture(4, 4, TexFormat::ARGB1555, green.data(), 16);
    const uint32_t seven = upload(7, red);
    ASSERT_TRUE(dev.overwriteTexture(7, sys2));
    dev.releaseTexture(7);
    const uint32_t eight = upload(8, blue);
    ASSERT_TRUE(dev.overwriteTexture(8, sys2));
    drawWith(upload(9, red), 24);
    drawWith(eight, 28);
    EXPECT_NE(seven, 0u);

    const Rgb r{255, 0, 0}, g{0, 255, 0}, b{0, 0, 255};
    const Rgb want[] = {r, g, b, r, g, b, r, g};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rgb(4 * i + 1, 1), want[i]) << "quad " << i;
}

TEST_F(Textures, TexelFormatsDecodeToTheirColours) {
    struct Case {
        TexFormat fmt;
        uint16_t texel;
        Rgb want;
    } cases[] = {
        {TexFormat::ARGB1555, 0xFFFF, {255, 255, 255}}, {TexFormat::ARGB1555, 0xFC00, {255, 0, 0}},
        {TexFormat::ARGB1555, 0x83E0, {0, 255, 0}},     {TexFormat::ARGB1555, 0x8010, {0, 0, 132}},
        {TexFormat::ARGB4444, 0xF800, {140, 0, 0}},     {TexFormat::ARGB4444, 0xF0F0, {0, 255, 0}},
        {TexFormat::ARGB4444, 0xF00F, {0, 0, 255}},
    };
    rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    for (const Case& c : cases) {
        std::vector<uint16_t> t{c.texel};
        bindTexture(0, 1, 1, c.fmt, t);
        quad(0, 0, 4, 4, 0.5f, 0xFFFFFFFFu);
        EXPECT_EQ(rgb(1, 1), c.want) << std::hex << c.texel;
    }
}

// The decoder of uploads (eight texels at a time where the processor allows)
// against the rule for one texel, for every texel value of both formats, in
// rows whose width leaves texels after the last whole group, or only those.
TEST(TextureDecode, EveryTexelValueDecodesAsTheOneTexelRule) {
    for (TexFormat fmt : {TexFormat::ARGB1555, TexFormat::ARGB4444}) {
        for (int w : {256, 13, 4}) {
            const int h = 65536 / w + 1;
            std::vector<uint16_t> src(static_cast<size_t>(w) * h);
            for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(i * 40503u);  // every value
            plat::soft::Texture t;
            plat::soft::decodeTexture(t, w, h, fmt, src.data());
            SCOPED_TRACE(std::to_string(w) + " wide, format " + std::to_string(static_cast<int>(fmt)));
            const uint32_t* out = t.texels();
            int wrong = 0;
            for (int y = 0; y <= h; ++y)
                for (int x = 0; x <= w; ++x) {
                    const uint16_t v = src[static_cast<size_t>(y % h) * w + static_cast<size_t>(x % w)];
                    if (out[static_cast<size_t>(y) * (w + 1) + x] != plat::soft::decodeTexel(fmt, v) && wrong++ < 3)
                        ADD_FAILURE() << "texel " << x << "," << y << " value " << std::hex << v;
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_FALSE(t.opaque);
        }
    }
}

TEST(TextureDecode, OpaqueOnlyWhenEveryTexelHasFullAlpha) {
    for (int at : {0, 7, 8, 12}) {  // in the first group, its last texel, the second group, the texels after it
        std::vector<uint16_t> src(13 * 2, 0xF123);
        plat::soft::Texture t;
        plat::soft::decodeTexture(t, 13, 2, TexFormat::ARGB4444, src.data());
        EXPECT_TRUE(t.opaque);
        src[13 + at] = 0xE123;
        plat::soft::decodeTexture(t, 13, 2, TexFormat::ARGB4444, src.data());
        EXPECT_FALSE(t.opaque) << "texel " << at;
        src[13 + at] = 0x8000;
        plat::soft::decodeTexture(t, 13, 2, TexFormat::ARGB1555, src.data());
        EXPECT_TRUE(t.opaque);
        src[13 + at] = 0x7FFF;
        plat::soft::decodeTexture(t, 13, 2, TexFormat::ARGB1555, src.data());
        EXPECT_FALSE(t.opaque) << "texel " << at;
    }
}

TEST_F(Textures, ClearRectanglesWithColourAndDepth) {
    // The clear colour holds byte / 256 per channel.
    dev.setClearColor(255 / 256.f, 128 / 256.f, 8 / 256.f);
    EXPECT_EQ(dev.clearColor565(), to565(255, 128, 8));
    rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    quad(0, 0, 32, 32, 0.25f, 0xFF0000FFu);
    plat::ClearRect rects[3] = {{2, 3, 6, 5}, {28, 28, 40, 40}, {10, 10, 5, 20}};  // last: empty
    dev.clear(rects, 3, plat::CLEAR_TARGET);
    EXPECT_EQ(px(2, 3), to565(255, 128, 8));
    EXPECT_EQ(px(5, 4), to565(255, 128, 8));
    EXPECT_EQ(px(6, 4), to565(0, 0, 255));  // x2 exclusive
    EXPECT_EQ(px(5, 5), to565(0, 0, 255));  // y2 exclusive
    EXPECT_EQ(px(31, 31), to565(255, 128, 8));
    EXPECT_EQ(px(7, 12), to565(0, 0, 255));
    EXPECT_EQ(depth(2, 3), 0x20000000u);  // depth untouched by a target clear

    plat::ClearRect zr{0, 0, 4, 4};
    dev.clear(&zr, 1, plat::CLEAR_ZBUFFER);
    EXPECT_EQ(depth(3, 3), 0x80000000u);
    EXPECT_EQ(depth(4, 3), 0x20000000u);
    EXPECT_EQ(px(1, 1), to565(0, 0, 255));  // colour untouched by a depth clear

    dev.depthFill(0.0f);
    EXPECT_EQ(depth(20, 20), 0u);
    rs(plat::RS_ZFUNC, plat::CMP_LESSEQUAL);
    quad(0, 0, 8, 8, 0.1f, 0xFFFFFFFFu);
    EXPECT_EQ(px(1, 1), to565(0, 0, 255));  // everything is behind depth 0
}

TEST_F(Textures, PresentCopiesTheBackBufferToTheFront) {
    quad(0, 0, 8, 8, 0.5f, 0xFFFF0000u);
    EXPECT_EQ(dev.frontBuffer()[0], 0);
    dev.present();
    EXPECT_EQ(dev.frontBuffer()[0], to565(255, 0, 0));
    dev.clear(nullptr, 0, plat::CLEAR_TARGET);
    EXPECT_EQ(dev.frontBuffer()[0], to565(255, 0, 0));
    EXPECT_EQ(dev.backBuffer()[0], 0);
}

TEST_F(Textures, StartStatesAndSceneBracket) {
    EXPECT_EQ(dev.renderState(plat::RS_ZFUNC), plat::CMP_LESSEQUAL);
    EXPECT_EQ(dev.renderState(plat::RS_ALPHAREF), 129u);
    EXPECT_EQ(dev.renderState(plat::RS_ALPHAFUNC), plat::CMP_GREATEREQUAL);
    EXPECT_EQ(dev.renderState(plat::RS_TEXTUREMAPBLEND), plat::TBLEND_MODULATE);
    EXPECT_EQ(dev.renderState(plat::RS_DESTBLEND), plat::BLEND_INVSRCALPHA);
    EXPECT_EQ(dev.renderState(plat::RS_TEXTUREMAG), plat::FILTER_LINEAR);
    EXPECT_EQ(dev.renderState(999), 0u);
    dev.setRenderState(999, 5);  // ignored
    EXPECT_FALSE(dev.inScene());
    dev.beginScene();
    EXPECT_TRUE(dev.inScene());
    dev.endScene();
    EXPECT_FALSE(dev.inScene());
    EXPECT_EQ(plat::SoftDevice().width(), 640);
    EXPECT_EQ(plat::SoftDevice(512, 384).height(), 384);
}

}  // namespace

}  // namespace texture_test
