// The scene stream: file mode, block mode and the switch between them.
#include <gtest/gtest.h>

#include "VXLlib/NgrFileSystem.h"
#include "content/SceneWriter.h"
#include "scene_files.h"

namespace stream_test {
using namespace scenetest;
namespace {

struct StreamTest : ::testing::Test {
    void TearDown() override { NgrFSfclose(); }
};

TEST_F(StreamTest, BlockModeReadsWholeItemsAndResumesInTheFile) {
    // Ten bytes in a block closed by its 241 record, then one byte in the file.
    content::SceneStream w;
    w.beginBlock();
    w.raw(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    w.endBlock();
    w.raw(std::vector<uint8_t>{0x5A});
    const auto& bytes = w.bytes();
    ASSERT_EQ(bytes[0], 240);
    const uint32_t packed = getLE32(bytes, 1);
    ASSERT_EQ(NgrFSfopen(writeTemp("stream.bin", bytes).c_str()), 1);

    EXPECT_EQ(NgrFSfgetc(), 240);
    uint32_t v;
    ASSERT_EQ(NgrFSfread(&v, 4, 1), 1u);
    EXPECT_EQ(v, packed);
    ASSERT_EQ(NgrFSSetMRCompress(v), 1);
    EXPECT_EQ(NgrFSInBlock(), 1);
    EXPECT_EQ(NgrFSBytesLeft(), 15);
    uint8_t five[5];
    ASSERT_EQ(NgrFSfread(five, 5, 1), 1u);
    EXPECT_EQ(five[4], 5);
    // Ten bytes left (5 data bytes and the closing record): 3 items of 4 give 2.
    uint8_t buf[12] = {};
    EXPECT_EQ(NgrFSfread(buf, 4, 3), 2u);
    EXPECT_EQ(buf[0], 6);
    EXPECT_EQ(buf[4], 10);
    EXPECT_EQ(buf[5], 241);
    EXPECT_EQ(NgrFSBytesLeft(), 2);
    EXPECT_EQ(NgrFSfgetc(), 0);
    EXPECT_EQ(NgrFSfgetc(), 0);
    EXPECT_EQ(NgrFSfgetc(), -1);  // a used-up block reads as the end
    NgrFSResetMRCompress();
    EXPECT_EQ(NgrFSInBlock(), 0);
    EXPECT_EQ(NgrFSfgetc(), 0x5A);  // right after the packed bytes
    EXPECT_EQ(NgrFSfgetc(), -1);
}

TEST_F(StreamTest, ResetInFileModeChangesNothing) {
    ASSERT_EQ(NgrFSfopen(writeTemp("plain.bin", {1, 2, 3}).c_str()), 1);
    EXPECT_EQ(NgrFSfgetc(), 1);
    NgrFSResetMRCompress();
    EXPECT_EQ(NgrFSfgetc(), 2);
    EXPECT_EQ(NgrFSBytesLeft(), 1);
}

TEST_F(StreamTest, UnreadableBlockLeavesFileMode) {
    std::vector<uint8_t> junk(2000, 0x77);
    ASSERT_EQ(NgrFSfopen(writeTemp("junk.bin", junk).c_str()), 1);
    EXPECT_EQ(NgrFSSetMRCompress(1500), 0);
    EXPECT_EQ(NgrFSInBlock(), 0);
    EXPECT_EQ(NgrFSBytesLeft(), 500);
    EXPECT_EQ(NgrFSSetMRCompress(0xFFFFFFF0u), 0);
}

TEST(Stream, MissingFile) {
    EXPECT_EQ(NgrFSfopen("/nonexistent/none.bin"), 0);
    EXPECT_EQ(NgrFSfgetc(), -1);
}

}  // namespace
}  // namespace stream_test
