// `.3df` files, in-memory texture blocks and multi-texture sets.
#include <cstring>

#include "VXLlib/Ng3df.h"
#include "VXLlib/NgrMulti3dftextureManager.h"
#include "VXLlib/NgrSet3DfTexture.h"
#include "VXLlib/NgrSetMemTexture.h"
#include "content/Tex3dfWriter.h"
#include "sample_scenes.h"
#include "scene_fixture.h"

namespace texture_files_test {

using content::Compression;
using kstest::DeviceCall;

using namespace scenetest;

namespace {

// Writes exactly the characters of the text, with no terminator, so an empty text makes a file of
// 0 bytes. Calls with the same name share one path, and each file is read before the next is
// written.
std::string headerFile(const std::string& name, const std::string& text) {
    return writeTemp(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// None of these files has texel data after the header, yet each must be accepted: the byte count
// comes from the header alone, and a missing body shows up only when the texels are loaded.
TEST(Tex3dfHeader, SizesCodesAndByteCounts) {
    struct Case {
        const char* header;
        uint32_t w, h;
        int32_t small, large, aspect, format;
        uint32_t bytes;
    };
    // The larger side takes the lod size and the ratio divides the other. A lod code is 0 for side
    // 256 and one more per halving, so 32 gives 3 and 1 gives 8. Aspect codes run from 0 for 8:1
    // through 3 for 1:1 to 6 for 1:8. The shorter side stops at 1: the P8 case has levels 32x4,
    // 16x2, 8x1, 4x1, 2x1 and 1x1, which makes 175 bytes.
    const Case cases[] = {
        // lower-case name; all nine levels of 256 x 256, 2 bytes a texel
        {"3df v1.0\nargb1555\nlod range: 1 256\naspect ratio: 1 1\n", 256, 256, 8, 0, 3, 11, 174762},
        {"3df v1.0\nARGB4444\nlod range: 128 128\naspect ratio: 2 1\n", 128, 64, 1, 1, 2, 12, 128 * 64 * 2},
        {"3df v1.0\nrgb565\nlod range: 64 64\naspect ratio: 1 4\n", 16, 64, 2, 2, 5, 10, 16 * 64 * 2},
        {"3df v1.0\nP8\nlod range: 1 32\naspect ratio: 8 1\n", 32, 4, 8, 3, 0, 5, 128 + 32 + 8 + 4 + 2 + 1},
        {"3df v1.0\nAi44\nlod range: 4 8\naspect ratio: 1 8\n", 1, 8, 6, 5, 6, 4, 8 + 4},
        {"3df v1.0\nayiq8422\nlod range: 2 2\naspect ratio: 1 2\n", 1, 2, 7, 7, 4, 9, 4},
    };
    for (const Case& c : cases) {
        // Zeroed anew for each header, so a field the reader leaves unset cannot pass with the
        // value of the case before.
        Gu3dfInfo info{};
        ASSERT_EQ(Ngu3dfGetInfo(headerFile("h.3df", c.header).c_str(), &info), 1) << c.header;
        EXPECT_EQ(info.width, c.w) << c.header;
        EXPECT_EQ(info.height, c.h) << c.header;
        EXPECT_EQ(info.small_lod, c.small) << c.header;
        EXPECT_EQ(info.large_lod, c.large) << c.header;
        EXPECT_EQ(info.aspect, c.aspect) << c.header;
        EXPECT_EQ(info.format, c.format) << c.header;
        EXPECT_EQ(info.texel_bytes, c.bytes) << c.header;
    }
    const char* names[] = {"RGB332", "YIQ",    "A8",       "I8",       "AI44", "P8",  "ARGB8332",
                           "AYIQ8422", "RGB565", "ARGB1555", "ARGB4444", "AI88", "AP88"};
    // Pairs with the names by position. The codes 6 and 7 have no name here, so a name's place in
    // the list is not its code from ARGB8332 on.
    const int32_t codes[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Ngu3dfFormatCode(names[i]), codes[i]) << names[i];
}

TEST(Tex3dfHeader, RefusedHeaders) {
    // Most entries spoil one thing in an otherwise good header, so only the check for that thing
    // can refuse them. The large numbers are picked so that wrapping to 32 bits would give a valid
    // header: 4294967297 and -4294967295 both become 1, and 0x100000040 becomes 64.
    const char* bad[] = {
        "3df v1.0\nargb1555\nlod range: 1 256\naspect ratio: 3 1\n",   // not a power-of-two ratio
        "3df v1.0\nargb1555\nlod range: 1 256\naspect ratio: 16 1\n",  // beyond 8:1
        "3df v1.0\nargb1555\nlod range: 1 256\naspect ratio: 2 2\n",   // not written with a side 1
        "3df v1.0\nargb1555\nlod range: 1 256\naspect ratio: 0 1\n",
        "3df v1.0\nargb1555\nlod range: 1 256\naspect ratio: -2 1\n",
        "3df v1.0\nargb1555\nlod range: 1 100\naspect ratio: 1 1\n",   // side not a power of two
        "3df v1.0\nargb1555\nlod range: 1 512\naspect ratio: 1 1\n",
        "3df v1.0\nargb1555\nlod range: 256 1\naspect ratio: 1 1\n",   // smallest above largest
        "3df v1.0\nargb2222\nlod range: 1 256\naspect ratio: 1 1\n",   // unknown format
        "3df v1.0\nargb1555\nlod range: 1 256\n",                      // ends before the fourth line
        "",
        "not a texture\nat all\nreally\nno\n",
        // Numbers that do not fit are refused, never wrapped (4294967360 is 64 mod 2^32).
        "3df v1.0\nargb1555\nlod range: 4294967360 64\naspect ratio: 1 1\n",
        "3df v1.0\nargb1555\nlod range: 64 4294967360\naspect ratio: 1 1\n",
        "3df v1.0\nargb1555\nlod range: 1 256\naspect ratio: 4294967297 1\n",
        "3df v1.0\nargb1555\nlod range: 1 256\naspect ratio: 1 -4294967295\n",
        "3df v1.0\nargb1555\nlod range: 0x100000040 64\naspect ratio: 1 1\n",
        "3df v1.0\nargb1555\nlod range: 99999999999999999999999 64\naspect ratio: 1 1\n",
        "3df v1.0\nargb1555\nlod range: 64\naspect ratio: 1 1\n",  // a number missing
    };
    for (const char* h : bad) {
        Gu3dfInfo info{};
        EXPECT_EQ(Ngu3dfGetInfo(headerFile("bad.3df", h).c_str(), &info), 0) << h;
    }
    // A header that does not end within the 100-byte buffer.
    std::string longName = "3df v1.0\n" + std::string(120, 'A') + "\nlod range: 1 256\naspect ratio: 1 1\n";
    Gu3dfInfo info{};
    EXPECT_EQ(Ngu3dfGetInfo(headerFile("long.3df", longName).c_str(), &info), 0);
    // The same numbers in range are read as the C notation writes them.
    EXPECT_EQ(Ngu3dfGetInfo(headerFile("hex.3df", "3df v1.0\nargb1555\nlod range: 0x40 64\naspect ratio: 1 1\n").c_str(),
                            &info),
              1);
    EXPECT_EQ(info.width, 64u);
    // With no line feed at all, the search for the end of the first line has to give up rather
    // than run through the whole file.
    std::string noLineFeeds(5000, 'x');
    EXPECT_EQ(Ngu3dfGetInfo(headerFile("nolf.3df", noLineFeeds).c_str(), &info), 0);
    EXPECT_EQ(Ngu3dfGetInfo("/nonexistent.3df", &info), 0);
}

// Loading takes two steps: Ngu3dfGetInfo reports the size, the caller provides a buffer of that
// size in info.data, then Ngu3dfLoad fills it. The buffer stays the caller's.
TEST(Tex3dfBody, WriterAndReaderAgree) {
    // 16-bit format with mip levels: every level, host order after reading.
    content::Texture3df t;
    t.format = 12;
    t.largeSide = 16;
    t.smallSide = 1;
    t.aspectW = 2;
    t.aspectH = 1;
    // The levels are 16x8, 8x4, 4x2, 2x1 and 1x1, where the height stays at 1 instead of halving
    // to 0.
    size_t n = content::texelCount3df(16, 1, 2, 1);
    ASSERT_EQ(n, size_t(128 + 32 + 8 + 2 + 1));
    // The high byte is k and the low byte k + 3, for instance 0x0508 for k = 5. The two always
    // differ, so a wrong byte order cannot go unnoticed.
    for (size_t k = 0; k < n; ++k) t.texels.push_back(uint16_t(k * 0x0101 + 3));
    std::string p = writeTemp("body.3df", content::write3df(t));
    Gu3dfInfo info{};
    ASSERT_EQ(Ngu3dfGetInfo(p.c_str(), &info), 1);
    EXPECT_EQ(info.width, 16u);
    EXPECT_EQ(info.height, 8u);
    // 342 bytes make 171 texels. As the vector is sized from the header, comparing it with
    // t.texels checks the byte count as well.
    std::vector<uint16_t> got(info.texel_bytes / 2);
    info.data = got.data();
    ASSERT_EQ(Ngu3dfLoad(p.c_str(), &info), 1);
    EXPECT_EQ(got, t.texels);

    // Palette format: table then bytes.
    content::Texture3df pal;
    pal.format = 5;
    pal.largeSide = pal.smallSide = 4;
    // The four bytes of an entry differ, as in 0x050A0F14 for entry 5, so swapped bytes would
    // show. The product is unsigned because the last entry passes 32 bits and has to wrap.
    for (int i = 0; i < 256; ++i) pal.palette[size_t(i)] = 0x01020304u * uint32_t(i);
    // The writer takes 8-bit texels in 16-bit elements, so the values must fit a byte; the largest
    // is 15 * 11 = 165.
    for (int k = 0; k < 16; ++k) pal.texels.push_back(uint16_t(k * 11));
    p = writeTemp("pal.3df", content::write3df(pal));
    Gu3dfInfo pi{};
    ASSERT_EQ(Ngu3dfGetInfo(p.c_str(), &pi), 1);
    std::vector<uint8_t> bytes(pi.texel_bytes);
    pi.data = bytes.data();
    ASSERT_EQ(Ngu3dfLoad(p.c_str(), &pi), 1);
    EXPECT_EQ(pi.table.palette[5], 0x01020304u * 5);
    EXPECT_EQ(bytes[15], 165);

    // YIQ: the values and their packed form.
    content::Texture3df yiq;
    yiq.format = 1;
    yiq.largeSide = yiq.smallSide = 2;
    for (int i = 0; i < 16; ++i) yiq.y[size_t(i)] = uint8_t(i + 1);
    yiq.i[1] = {0x1FF, 2, 3};
    yiq.q[3] = {4, 5, 0x3FF};  // stored masked to 9 bits
    yiq.texels = {1, 2, 3, 4};
    p = writeTemp("yiq.3df", content::write3df(yiq));
    Gu3dfInfo yi{};
    ASSERT_EQ(Ngu3dfGetInfo(p.c_str(), &yi), 1);
    uint8_t yb[4];
    yi.data = yb;
    ASSERT_EQ(Ngu3dfLoad(p.c_str(), &yi), 1);
    // The 16 y values fill the first four packed words, four to a word with the first in the
    // lowest byte.
    EXPECT_EQ(yi.table.ncc.packed[0], 0x04030201u);
    // The i entries follow the four y words, so i[1] is word 4 + 1 = 5, and q[3] is word 4 + 4 + 3
    // = 11. Each holds three 9-bit fields, the first one highest.
    EXPECT_EQ(yi.table.ncc.packed[5], (0x1FFu << 18) | (2u << 9) | 3u);
    EXPECT_EQ(yi.table.ncc.packed[11], (4u << 18) | (5u << 9) | 0x1FFu);
}

TEST_F(SceneTest, Set3DfTextureRecordsTheUpload) {
    content::Texture3df t;
    t.formatName = "argb1555";
    t.largeSide = 256;
    t.smallSide = 1;
    // The top level has 65536 texels, so it holds each 16-bit value once; the smaller levels start
    // again from 0. A copy that began at the wrong level or stopped early would end on another
    // value than 65535.
    for (size_t k = 0; k < content::texelCount3df(256, 1, 1, 1); ++k) t.texels.push_back(uint16_t(k));
    std::string p = writeTemp("full.3df", content::write3df(t));
    // Both counters are set to the same number, which is the one the next texture gets.
    texture_num = _ngr_Texture.count = 3;  // numbers handed out before
    EXPECT_EQ(NgrSet3DfTexture(p.c_str()), 3);
    auto ups = recordedUploads();
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].w, 256u);
    EXPECT_EQ(ups[0].h, 256u);
    // The lod codes describe the full chain from 256 down to 1, but the record carries the texels
    // of the largest level only.
    EXPECT_EQ(ups[0].format, 11u);
    EXPECT_EQ(ups[0].mipmapMode, 2u);
    EXPECT_EQ(ups[0].smallLod, 8u);
    EXPECT_EQ(ups[0].largeLod, 0u);
    ASSERT_EQ(ups[0].texels.size(), 65536u);  // the top level
    EXPECT_EQ(ups[0].texels[65535], 65535);
    // The recording device sees the upload once the command buffer is replayed, and the slot must
    // be the number returned above.
    replay();
    ASSERT_EQ(dev.count(DeviceCall::Upload), 1);
    EXPECT_EQ(dev.of(DeviceCall::Upload)[0].slot, 3);
}

TEST_F(SceneTest, Set3DfTextureFailures) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(NgrSet3DfTexture("/nonexistent/logo.3df"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error /nonexistent/logo.3df : Not found!\n");

    // A file that is there is never "Not found!": it says why it is refused.
    const std::string bad = headerFile("ratio.3df", "3df v1.0\nargb1555\nlod range: 1 256\naspect ratio: 3 1\n");
    const std::string empty = headerFile("empty.3df", "");
    // Each pair is a path and the entire stderr text expected, so an extra message fails the test
    // too.
    for (const auto& [file, says] : {std::pair{bad, bad + ": unsupported aspect ratio 3 1\n"},
                                     std::pair{empty, empty + ": empty (0 bytes): the file is cut short\n"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(NgrSet3DfTexture(file.c_str()), -1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), says);
    }

    // A body cut short.
    content::Texture3df t;
    // One level of 8 x 8, so the 64 texels fill the body exactly and dropping a single byte makes
    // it too short.
    t.largeSide = t.smallSide = 8;
    t.texels.assign(64, 1);
    auto bytes = content::write3df(t);
    bytes.resize(bytes.size() - 1);
    std::string cut = writeTemp("cut.3df", bytes);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(NgrSet3DfTexture(cut.c_str()), -1);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error 128 : load .3df image data into system memory!\n"), std::string::npos) << err;
    EXPECT_NE(err.find(cut), std::string::npos) << err;
    // Checked once at the end, this covers all the failed calls above: none may leave an upload in
    // the command buffer.
    EXPECT_TRUE(recordedUploads().empty());
}

TEST_F(SceneTest, MemoryBlocks) {
    std::vector<content::SceneTexture> two = {texture(8, 8, 1), texture(4, 4, 2, 12)};
    auto block = content::writeMemTextureBlock(two);
    // The two textures take the numbers 5 and 6 in block order, and the call returns the last one.
    texture_num = 5;
    EXPECT_EQ(NgrSetMemTexture(block.data(), int(block.size())), 6);  // the second texture's number
    auto ups = recordedUploads();
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[1].w, 4u);
    EXPECT_EQ(ups[1].format, 12u);

    // Every record other than a texture section, MR tags included, is five bytes.
    content::SceneStream w;
    w.record(240, 12345);
    w.record(0, 3);
    w.record(241, 0);
    w.textures(std::vector<content::SceneTexture>{texture(2, 2)});
    // The numbering carries on from the block above, so 7 also shows that the three skipped
    // records used up no texture number.
    EXPECT_EQ(NgrSetMemTexture(w.bytes().data(), int(w.bytes().size())), 7);

    // Nothing to make: -1.
    EXPECT_EQ(NgrSetMemTexture(nullptr, 0), -1);
    // A complete five-byte record that is no texture section: the block is well formed but yields
    // no texture.
    const uint8_t none[] = {7, 0, 0, 0, 0};
    EXPECT_EQ(NgrSetMemTexture(none, 5), -1);

    // Bad lengths and blocks.
    struct Bad {
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The messages give the length in hexadecimal: 1057 is 0421, and the 65 bytes of the other
    // item are 0041.
    content::SceneStream tooLong;
    tooLong.record(64, 1);
    tooLong.item(65, std::vector<uint8_t>(1057, 0));
    content::SceneStream tooLong4;
    tooLong4.record(64, 1);
    tooLong4.item(67, std::vector<uint8_t>(0x41, 0));
    auto cut = block;
    cut.resize(cut.size() - 1);  // ends before the second texture's end item
    const Bad bad[] = {
        {tooLong.bytes(), "Error illigal mem texture info length : 0421 - NgrSetMemTexture\n"},
        {tooLong4.bytes(), "Error illigal mem texture info length : 0041d - NgrSetMemTexture\n"},
        {cut, "ends inside the texture section"},
        {{64, 1, 0}, "ends inside a record"},
    };
    // Each message is searched for as a part of stderr, since some entries give only a fragment of
    // the line.
    for (const Bad& b : bad) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(NgrSetMemTexture(b.bytes.data(), int(b.bytes.size())), -1) << b.message;
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(b.message), std::string::npos) << err;
    }
}

// Twelve bytes are asked for and ten are there, so the result is 10, where the scene file stream
// would count 2 whole items. At the end the read gives -1, not 0.
TEST(MemoryStream, ReadsBytesNotItems) {
    const uint8_t data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    NgrMemFSfopen(data, 10);
    uint8_t buf[12] = {};
    EXPECT_EQ(NgrMemFSfread(buf, 4, 3), 10);  // partial item included
    EXPECT_EQ(buf[9], 10);
    EXPECT_EQ(NgrMemFSfread(buf, 1, 1), -1);
    EXPECT_EQ(NgrMemFSfgetc(), -1);
    // Opening again without closing starts over at the first byte with the new length.
    NgrMemFSfopen(data, 2);
    EXPECT_EQ(NgrMemFSfgetc(), 1);
    EXPECT_EQ(NgrMemFSfgetc(), 2);
    EXPECT_EQ(NgrMemFSfgetc(), -1);
    NgrMemFSfclose();
}

// Multi-texture sets.
struct MultiTest : SceneTest {
    // Zeroed because drop() also runs on a set that was never filled, at the end of a test or
    // before its first read.
    TEXTURE_ANIM_INFO set{};
    void TearDown() override {
        // The free record has to be replayed before the base class takes down what the replay
        // works with.
        drop();
        SceneTest::TearDown();
    }
    // Frees the set the way the game does: recorded after its uploads, so the
    // uploads still pending write into arrays that are still there.
    void drop() {
        NgrFreeMulti3dfTexture_Buff(&set);
        replay();
    }
    // Returns 1 on success and -1 on failure, and keeps the path so that a test can look for it in
    // the message. The set is not emptied first, so a test that reads twice calls drop() in
    // between.
    int read(const std::vector<uint8_t>& bytes, std::string* err = nullptr) {
        path = writeTemp("multi.bin", bytes);
        if (err) ::testing::internal::CaptureStderr();
        int r = NgrReadMulti3dfTexture(path.c_str(), &set);
        if (err) *err = ::testing::internal::GetCapturedStderr();
        return r;
    }
};

TEST_F(MultiTest, FramesLoadIntoSystemTextures) {
    std::vector<content::SceneTexture> frames = {texture(8, 8, 10), texture(8, 8, 20), texture(8, 8, 30)};
    for (Compression c : {Compression::None, Compression::Whole}) {
        // Frees an empty set in the first round and the uncompressed frames in the second, so both
        // rounds start alike.
        drop();
        ASSERT_EQ(read(content::writeMultiTexture(frames, c)), 1);
        ASSERT_EQ(set.count, 3);
        // Read before the replay, while the records are still in the command buffer.
        auto ups = recordedUploads();
        ASSERT_EQ(ups.size(), 3u);
        EXPECT_EQ(ups[2].op, NGR_OP_LOADTEXTURETOSYSTEM);
        EXPECT_EQ(ups[2].texels[0], 30);
        replay();
        auto made = dev.of(DeviceCall::CreateSystem);
        ASSERT_EQ(made.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // The replay of the uploads fills in these ids, in frame order; a zero would mean that
            // no texture was made for the frame.
            EXPECT_NE(set.texture[i], 0u);
            EXPECT_EQ(set.surface[i], set.texture[i]);
            EXPECT_EQ(set.texture[i], made[size_t(i)].result);
        }
    }
    replay();
    NgrD3DFreeMulti3dfTexture(&set);  // what the replay of the free record does
    EXPECT_EQ(set.count, 0);
    EXPECT_EQ(set.texture, nullptr);
    // Zero live textures covers both rounds: the first round's were freed by drop(), these by the
    // direct call.
    EXPECT_EQ(dev.liveSystemTextures(), 0u);
}

TEST_F(MultiTest, OverwriteTargets) {
    ASSERT_EQ(read(content::writeMultiTexture(std::vector<content::SceneTexture>{texture(8, 8, 1), texture(8, 8, 2)})),
              1);
    // A scene whose second texture is the animation's target.
    content::Scene s;
    s.textures = {texture(8, 8), texture(8, 8)};
    // The scene's two textures get the numbers 4 and 5, which the targets below rely on.
    texture_num = _ngr_Texture.count = 4;
    ASSERT_EQ(load(content::writeScene(s)), 0);
    replay();
    // Taken after the replay, because the ids do not exist until the recorded uploads have run.
    const plat::SysTexId first = set.texture[0], second = set.texture[1];

    // A slot of -1 means that no overwrite may reach the device; src is not looked at then.
    struct Case {
        int target, frame, result, slot;
        plat::SysTexId src;
    };
    // A target with 0xFE in its top byte names a texture number directly in the low bits. With 0
    // there, the low part counts the scene's textures from 2001, so 2002 is the second one, number
    // 5. Frames count from 2001 as well, so 2002 takes the set's second texture.
    const Case cases[] = {
        {-1, 2001, 0, -1, 0},                     // no target
        {int(0xFE000005u), 2001, 1, 5, first},    // texture number 5, first frame
        {int(0xFE000004u), 2002, 1, 4, second},
        {(0 << 24) | 2002, 2001, 1, 5, first},   // scene texture 2 is number 5
        {int(0xFE000005u), 2000, 0, -1, 0},       // frames are numbered from 2001
        {int(0xFE000005u), 2003, 0, -1, 0},       // beyond the set's frames
        {int(0xFE000005u), -5, 0, -1, 0},
        {(0 << 24) | 2009, 2001, 0, -1, 0},      // no such scene texture
        {int(0xFE000200u), 2001, 0, -1, 0},       // no such slot
    };
    for (const Case& c : cases) {
        dev.reset();
        EXPECT_EQ(NgrD3DOverWriteMultiTexture(c.target, &set, c.frame), c.result) << c.target << " " << c.frame;
        auto ow = dev.of(DeviceCall::Overwrite);
        if (c.slot < 0) {
            EXPECT_TRUE(ow.empty());
        } else {
            ASSERT_EQ(ow.size(), 1u);
            // The device call logs the slot written to in a and the source texture in b.
            EXPECT_EQ(int(ow[0].a), c.slot);
            EXPECT_EQ(ow[0].b, c.src);
        }
    }
    // Through the command buffer.
    NgrOverWriteMultiTexture_Buff(int(0xFE000004u), &set, 2002);
    replay();
    ASSERT_EQ(dev.count(DeviceCall::Overwrite), 1);
    EXPECT_EQ(dev.of(DeviceCall::Overwrite)[0].b, second);
}

TEST_F(MultiTest, BrokenFiles) {
    std::string err;
    EXPECT_EQ(NgrReadMulti3dfTexture("/nonexistent/anim.bin", &set), -1);

    content::SceneStream tooLong;
    tooLong.record(64, 1);
    tooLong.item(65, std::vector<uint8_t>(1057, 0));
    EXPECT_EQ(read(tooLong.bytes(), &err), -1);
    // The length is decimal here, unlike in the message for memory blocks, and the line ends with
    // the file's path.
    EXPECT_EQ(err, "Error illigal texture info length : 1057 - " + path + "\n");
    // A failed read can leave the set partly filled, so it is freed before the next file is read
    // into it.
    drop();

    content::SceneTexture shortTex = texture(8, 8);
    shortTex.texels.resize(10);
    EXPECT_EQ(read(content::writeMultiTexture(std::vector<content::SceneTexture>{texture(8, 8), shortTex}), &err), -1);
    EXPECT_NE(err.find(path + " : texture 2 has 10 bytes"), std::string::npos) << err;
    // The first frame's upload is recorded and its slot kept until the set is freed.
    EXPECT_EQ(set.count, 2);
    replay();
    EXPECT_NE(set.texture[0], 0u);
    EXPECT_EQ(set.texture[1], 0u);
    drop();

    auto twice = content::writeMultiTexture(std::vector<content::SceneTexture>{texture(2, 2)});
    // A separate copy is needed because a vector may not insert a range of its own elements into
    // itself.
    auto again = twice;
    twice.insert(twice.end(), again.begin(), again.end());
    EXPECT_EQ(read(twice, &err), -1);
    EXPECT_NE(err.find("more than one texture section"), std::string::npos) << err;
    drop();

    auto packed = content::writeMultiTexture(std::vector<content::SceneTexture>{texture(8, 8)}, Compression::Whole);
    // The cut takes the last bytes of the packed data, so the block cannot be unpacked and the
    // file is refused as a whole.
    packed.resize(packed.size() - 3);
    EXPECT_EQ(read(packed, &err), -1);
    EXPECT_NE(err.find("is unreadable"), std::string::npos) << err;
}

}  // namespace

}  // namespace texture_files_test
