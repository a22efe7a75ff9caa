// Screenshots: bitmap header, bottom-up rows, the RGB565 conversion and row padding.
#include <cstdio>
#include <string>

#include "support/golden_bmp.h"
#include "vxl_fixture.h"

namespace snapshot_test {

namespace {

std::string tmpFile(const char* name) {
    return ::testing::TempDir() + name;
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is cast before the shift because a uint8_t promotes to int, and a value of 128
    // or more shifted by 24 would not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint32_t le16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}

TEST(SnapShot, WritesThePresentedFrameBottomUp) {
    kstest::RecordingDevice dev(640, 480);
    // The front buffer is stored top row first, so a pixel sits at row x 640 + column.
    dev.front[0] = 0xF800;                      // top left: red
    dev.front[479 * 640] = 0xFFFF;              // bottom left: white
    dev.front[479 * 640 + 1] = 0x07E0;          // green
    dev.front[479 * 640 + 2] = 0x001F;          // blue
    const std::string path = tmpFile("ks_snapshot_640.bmp");
    ASSERT_EQ(NgrD3DSnapShot(&dev, path.c_str()), 1);
    const std::vector<uint8_t> b = kstest::readFileBytes(path);
    ASSERT_EQ(b.size(), 640u * 480 * 3 + 54);

    // Offset, size in bytes and expected value of each header field. The file size at offset 2 is
    // 640 x 480 x 3 + 54 = 921654.
    const struct {
        size_t at, size;
        uint32_t value;
    } fields[] = {{2, 4, 921654}, {6, 4, 0},  {10, 4, 54}, {14, 4, 40},   {18, 4, 640},
                  {22, 4, 480},   {26, 2, 1}, {28, 2, 24}, {30, 4, 0},    {34, 4, 0},
                  {38, 4, 2834},  {42, 4, 2834}, {46, 4, 0}, {50, 4, 0}};
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    for (const auto& f : fields)
        EXPECT_EQ(f.size == 4 ? le32(b, f.at) : le16(b, f.at), f.value) << "offset " << f.at;

    // The first triple is the bottom-left pixel; blue, green, red.
    const std::vector<uint8_t> firstRow(b.begin() + 54, b.begin() + 54 + 9);
    // Five-bit channels are shifted up by 3 and the six-bit green by 2, with the low bits left
    // zero. White therefore comes out as F8 FC F8, not FF FF FF.
    EXPECT_EQ(firstRow, (std::vector<uint8_t>{0xF8, 0xFC, 0xF8, 0x00, 0xFC, 0x00, 0xF8, 0x00, 0x00}));
    // The top-left pixel starts the last row.
    const size_t last = 54 + 479 * 640 * 3;
    EXPECT_EQ(b[last], 0x00);
    EXPECT_EQ(b[last + 1], 0x00);
    EXPECT_EQ(b[last + 2], 0xF8);
    std::remove(path.c_str());
}

TEST(SnapShot, RowsArePaddedToFourBytes) {
    // 3 x 2, bottom row first: 9 pixel bytes and 3 zero bytes per row.
    const uint16_t pixels[6] = {0xFFFF, 0x0000, 0xF800, 0x001F, 0x07E0, 0xFFFF};
    const std::string path = tmpFile("ks_snapshot_odd.bmp");
    ASSERT_EQ(NgrWriteFbImage(path.c_str(), 3, 2, pixels), 1);
    const std::vector<uint8_t> b = kstest::readFileBytes(path);
    // Three pixels take 9 bytes, padded to 12. The size field counts the padding as well: 54 + 2 x
    // 12 = 78.
    ASSERT_EQ(b.size(), 54u + 2 * 12);
    EXPECT_EQ(le32(b, 2), 78u);
    const std::vector<uint8_t> pix(b.begin() + 54, b.end());
    // The second input row (blue, green, white) comes first in the file.
    EXPECT_EQ(pix, (std::vector<uint8_t>{0xF8, 0xFC, 0xF8, 0, 0, 0, 0, 0, 0xF8, 0, 0, 0,  //
                                         0xF8, 0, 0, 0, 0xFC, 0, 0xF8, 0xFC, 0xF8, 0, 0, 0}));
    std::remove(path.c_str());

    // 512 wide needs no filling.
    kstest::RecordingDevice small(512, 384);
    // A row of 512 x 3 = 1536 bytes is already a multiple of four.
    const std::string p2 = tmpFile("ks_snapshot_512.bmp");
    ASSERT_EQ(NgrD3DSnapShot(&small, p2.c_str()), 1);
    EXPECT_EQ(kstest::readFileBytes(p2).size(), 512u * 384 * 3 + 54);
    std::remove(p2.c_str());
}

TEST(SnapShot, FailuresWriteNothing) {
    const uint16_t pixel = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(NgrWriteFbImage("/nonexistent-folder/x.bmp", 1, 1, &pixel), 0);
    // The capture ends here, so err holds only what the failed open printed.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(NgrD3DSnapShot(nullptr, tmpFile("ks_none.bmp").c_str()), 0);
    // A zero width is refused, and the check below finds no bytes under that name after either
    // failure.
    EXPECT_EQ(NgrWriteFbImage(tmpFile("ks_none.bmp").c_str(), 0, 1, &pixel), 0);
    EXPECT_TRUE(kstest::readFileBytes(tmpFile("ks_none.bmp")).empty());
    // The message is looked for only when neither variable is set; the return values are checked
    // regardless.
    if (std::getenv("KS_QUIET") == nullptr && std::getenv("KS_DEBUG_LOG") == nullptr) {
        EXPECT_NE(err.find("Write Open"), std::string::npos) << err;
    }
}

}  // namespace

}  // namespace snapshot_test
