// The texture table over the device: numbering, formats, failures, releases.
#include "vxl_fixture.h"

namespace texture_table_test {

using kstest::DeviceCall;
using kstest::RecordingDevice;

namespace {

// The block holds exactly 8 x 8 texels, which makes the default upload() a call the device
// accepts. Tests move one argument at a time away from it.
struct TextureTableTest : vxl_test::VxlTest {
    std::vector<uint16_t> texels = std::vector<uint16_t>(64, 0x8421);
    int upload(int format = 11, size_t count = 64, int w = 8, int h = 8) {
        return NgrD3DLoadTextureSurf(w, h, format, 0, 5, 5, texels.data(), count);
    }
};

TEST_F(TextureTableTest, UploadsFillSlotsInOrderAndFailuresStillUseTheirNumber) {
    const struct {
        const char* name;
        int format;
        size_t count;
        int w, h;
        int failUploads;
        int result;
    } cases[] = {
        {"1555", 11, 64, 8, 8, 0, 0},
        {"4444", 12, 64, 8, 8, 0, 1},
        {"AI88 is not a device format", 13, 64, 8, 8, 0, -1},
        {"RGB565 neither", 10, 64, 8, 8, 0, -1},
        {"fewer texels than the size", 11, 63, 8, 8, 0, -1},
        {"the device refuses the size", 11, 64, 3, 8, 0, -1},
        {"the device fails", 11, 64, 8, 8, 1, -1},
        {"after the failures", 11, 64, 8, 8, 0, 7},
    };
    // Mirrors the count the table should have. It goes up for failures too, which is why the last
    // case expects 7 after two successes and five failures.
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on each pass, so a failure asked for by one case cannot carry over into the next.
        dev.failUploads = c.failUploads;
        EXPECT_EQ(upload(c.format, c.count, c.w, c.h), c.result);
        ++number;
        EXPECT_EQ(_ngr_Texture.count, number);
        const uint32_t handle = NgrTextureHandle(number - 1);
        // A failed upload leaves handle 0 under its number. A good one has the handle of its slot,
        // not of its place among the successes.
        EXPECT_EQ(handle, c.result >= 0 ? RecordingDevice::handleFor(number - 1) : 0u);
    }
    const auto uploads = dev.of(DeviceCall::Upload);
    // Asserted because the next lines index the list. The library's 11 and 12 must arrive as
    // ARGB1555 and ARGB4444.
    ASSERT_GE(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].format, plat::TexFormat::ARGB1555);
    EXPECT_EQ(uploads[1].format, plat::TexFormat::ARGB4444);
    // Neither the unknown formats nor the short block reached the device.
    for (const DeviceCall& c : uploads) EXPECT_GE(c.texelCount, 64u);
}

TEST_F(TextureTableTest, AFullTableChangesNothing) {
    // Writing the count directly leaves one free slot without uploading to all the others.
    _ngr_Texture.count = plat::MAX_TEXTURE_SLOTS - 1;
    EXPECT_EQ(upload(), plat::MAX_TEXTURE_SLOTS - 1);
    EXPECT_EQ(_ngr_Texture.count, plat::MAX_TEXTURE_SLOTS);
    // With the list cleared, an empty list below proves that the refused upload stopped before the
    // device.
    dev.reset();
    EXPECT_EQ(upload(), -1);
    EXPECT_EQ(_ngr_Texture.count, plat::MAX_TEXTURE_SLOTS);
    EXPECT_TRUE(dev.calls.empty());
    NgrD3DReleaseAllTextures();
    EXPECT_EQ(_ngr_Texture.count, 0);
    EXPECT_EQ(NgrTextureHandle(plat::MAX_TEXTURE_SLOTS - 1), 0u);
}

TEST_F(TextureTableTest, ReleasesEmptyTheirSlots) {
    upload();
    upload();
    NgrD3DReleaseTexture(0);
    EXPECT_EQ(NgrTextureHandle(0), 0u);
    EXPECT_NE(NgrTextureHandle(1), 0u);
    // A single release empties the slot but keeps the count, so texture 1 keeps its number.
    EXPECT_EQ(_ngr_Texture.count, 2);
    NgrD3DReleaseTexture(-1);   // outside the table: nothing
    NgrD3DReleaseTexture(512);
    EXPECT_EQ(dev.count(DeviceCall::Release), 1);
    NgrD3DReleaseAllTextures();
    EXPECT_EQ(NgrTextureHandle(1), 0u);
    EXPECT_EQ(dev.count(DeviceCall::ReleaseAll), 1);
    // Releasing everything, unlike a single release, starts the numbering again from 0.
    EXPECT_EQ(upload(), 0);
}

TEST_F(TextureTableTest, SystemTexturesComeBackThroughBothPointers) {
    // Both start at a non-zero value, so a 0 after a failed call shows that the call wrote it.
    plat::SysTexId surface = 99, texture = 99;
    EXPECT_EQ(NgrD3DLoadTextureSurfToSystem(8, 8, 12, 0, 5, 5, texels.data(), 64, &surface, &texture), 1);
    EXPECT_NE(surface, 0u);
    EXPECT_EQ(surface, texture);
    EXPECT_TRUE(dev.systemTextureLive(surface));

    surface = texture = 99;
    EXPECT_EQ(NgrD3DLoadTextureSurfToSystem(8, 8, 14, 0, 5, 5, texels.data(), 64, &surface, &texture), 0);
    EXPECT_EQ(surface, 0u);
    EXPECT_EQ(texture, 0u);
    EXPECT_EQ(NgrD3DLoadTextureSurfToSystem(8, 8, 11, 0, 5, 5, texels.data(), 10, &surface, &texture), 0);
    dev.failUploads = 1;
    EXPECT_EQ(NgrD3DLoadTextureSurfToSystem(8, 8, 11, 0, 5, 5, texels.data(), 64, &surface, &texture), 0);
    EXPECT_EQ(surface, 0u);
    // The first texture is still alive and the three failed calls left nothing behind.
    EXPECT_EQ(dev.liveSystemTextures(), 1u);
    EXPECT_EQ(_ngr_Texture.count, 0);  // system textures take no number
}

}  // namespace

}  // namespace texture_table_test
