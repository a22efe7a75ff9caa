// The stand-in data generator: the same bytes on every run, and every file it
// writes loads with the game's own readers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "VXLlib/Ng3df.h"
#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrSet3DfTexture.h"
#include "content/FontContent.h"
#include "game/attendCells.h"
#include "game/dispCells.h"
#include "content/Glyphs.h"
#include "content/NoticeContent.h"
#include "content/OpeningPicture.h"
#include "content/SoundContent.h"
#include "content/TestAnimation.h"
#include "content/generate.h"
#include "support/library_state.h"
#include "support/recording_device.h"

namespace generator_test {

namespace {

namespace fs = std::filesystem;

// This process's folder under the test temporary folder (tests run in parallel
// processes), removed when the process ends.
struct ProcessDir {
    fs::path path;
    ProcessDir() {
        const char* base = std::getenv("KS_TEST_TMP");
        path = base && *base ? fs::path(base) : fs::temp_directory_path();
        path /= "content-" + std::to_string(::getpid());
    }
    ~ProcessDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string tmpDir(const std::string& name) {
    static ProcessDir base;
    const fs::path dir = base.path / name;
    fs::remove_all(dir);
    return dir.string();
}

// In one read: a byte at a time, the folder's 40 MB took seconds in the
// unoptimised sanitizer build.
std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<uint8_t> bytes(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!in) return {};
    return bytes;
}

// Relative path -> bytes of every file under dir.
std::map<std::string, std::vector<uint8_t>> tree(const std::string& dir) {
    std::map<std::string, std::vector<uint8_t>> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).generic_string()] = readAll(e.path());
    return out;
}

// The generated pictures and fonts, written once per test process for the
// loading tests (the sound files are checked with the whole folder).
const std::string& generated() {
    static const std::string dir = [] {
        std::string d = tmpDir("pictures");
        fs::create_directories(d + "/BIN");
        std::string err;
        EXPECT_TRUE(content::writeFontContent(d, err)) << err;
        EXPECT_TRUE(content::writeTestAnimation(d, err)) << err;
        EXPECT_TRUE(content::writeOpeningPicture(d, err)) << err;
        return d;
    }();
    return dir;
}

// One run here, the other the folder ks3030-mkdata wrote in this test pass
// (CTest names it in KS_GENERATED_DATA: the two are separate processes, the
// program and this library); run on its own, the test makes both runs itself.
// Longer than a unit check: the whole generator runs once (about 30 s under the
// sanitizers).
TEST(Generator, TwoRunsWriteTheSameBytes) {
    const char* made = std::getenv("KS_GENERATED_DATA");
    const bool madeOnce = made && *made && fs::is_directory(made);
    const std::string a = tmpDir("first"), b = madeOnce ? std::string(made) : tmpDir("again");
    std::string err;
    ASSERT_TRUE(content::generateAll(a, err)) << err;
    if (!madeOnce) {
        ASSERT_TRUE(content::generateAll(b, err)) << err;
    }
    const auto ta = tree(a), tb = tree(b);
    ASSERT_EQ(ta.size(), tb.size());
    for (const auto& [name, bytes] : ta) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(tb.count(name));
        EXPECT_TRUE(bytes == tb.at(name));
    }
    // What the folder holds, and the sound files are the sound generator's.
    for (const char* name : {"BIN/ascii384.bin", "BIN/ascii01a.3df", "BIN/ascii01b.3df", "BIN/testanim.bin",
                             "opening.bmp", "wave/se.arc", "music/track02.wav", "music/track28.wav"})
        EXPECT_TRUE(ta.count(name)) << name;
    EXPECT_TRUE(ta.at("wave/se.arc") == content::buildSoundArchive());
    EXPECT_TRUE(ta.at("music/track17.wav") == content::synthMusicTrack(17));
    // The pieces are what their builders make.
    EXPECT_TRUE(ta.at("BIN/ascii384.bin") == content::buildFontScene());
    EXPECT_TRUE(ta.at("BIN/ascii01b.3df") == content::buildSecondLayout3df('b'));
    EXPECT_TRUE(ta.at("BIN/testanim.bin") == content::buildTestAnimation());
}

TEST(Generator, AnUnwritableFolderIsReported) {
    const std::string file = tmpDir("blocker");
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file) << "a file where the folder should be";
    std::string err;
    EXPECT_FALSE(content::generateAll(file + "/data", err));
    EXPECT_NE(err.find("cannot create"), std::string::npos) << err;
}

class LoadTest : public kstest::RecordingLibraryTest {
protected:
    void SetUp() override {
        NgrResetScene();
        kstest::RecordingLibraryTest::SetUp();
    }
    std::string path(const std::string& rel) const { return generated() + "/" + rel; }
};

TEST_F(LoadTest, FontSceneHoldsTheSpriteFontAndTheCaptionPictures) {
    const int scene = NgrReadSceneInfBin(path("BIN/ascii384.bin").c_str());
    ASSERT_EQ(scene, 0);
    EXPECT_EQ(NgrSceneTextureNum(0), 2);
    EXPECT_EQ(NgrScenePartNum(0), 0);
    replay();
    const auto uploads = dev.of(kstest::DeviceCall::Upload);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].slot, NgrGetSceneTextureID(scene | 2001));
    EXPECT_EQ(uploads[1].slot, NgrGetSceneTextureID(scene | 2002));
    for (const auto& u : uploads) {
        EXPECT_EQ(u.w, 256);
        EXPECT_EQ(u.h, 256);
        EXPECT_EQ(u.format, plat::TexFormat::ARGB1555);
        EXPECT_NE(u.result, 0u);
    }
    EXPECT_TRUE(uploads[0].texels == content::spriteFontTexels());
    EXPECT_TRUE(uploads[1].texels == content::episodeCaptionTexels());
}

TEST_F(LoadTest, SecondLayoutTexturesLoadAndLookDifferent) {
    std::vector<std::vector<uint16_t>> texels;
    for (const char* name : {"BIN/ascii01a.3df", "BIN/ascii01b.3df"}) {
        SCOPED_TRACE(name);
        Gu3dfInfo info{};
        ASSERT_EQ(Ngu3dfGetInfo(path(name).c_str(), &info), 1);
        EXPECT_EQ(info.width, 256u);
        EXPECT_EQ(info.height, 256u);
        EXPECT_EQ(info.format, NGU3DF_ARGB1555);
        EXPECT_EQ(info.small_lod, 0);
        EXPECT_EQ(info.large_lod, 0);
        EXPECT_EQ(info.texel_bytes, 256u * 256u * 2u);
        const int n = NgrSet3DfTexture(path(name).c_str());
        ASSERT_GE(n, 0);
        replay();
        const auto uploads = dev.of(kstest::DeviceCall::Upload);
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_NE(uploads[0].result, 0u);
        texels.push_back(uploads[0].texels);
    }
    EXPECT_TRUE(texels[0] == content::secondLayoutTexels('a'));
    EXPECT_TRUE(texels[1] == content::secondLayoutTexels('b'));
    EXPECT_FALSE(texels[0] == texels[1]);
    // Same glyphs, other colours: the two agree on which texels of the glyph
    // cells are opaque (the notice banners below them have a layout of their own).
    for (size_t i = 0; i < texels[0].size(); ++i)
        if (i % 256 < 180 && i / 256 < 150) {
            ASSERT_EQ(texels[0][i] & 0x8000, texels[1][i] & 0x8000) << i;
        }
}

TEST_F(LoadTest, TestSetLoadsAsEightFrames) {
    TEXTURE_ANIM_INFO set{};
    ASSERT_EQ(NgrReadMulti3dfTexture(path("BIN/testanim.bin").c_str(), &set), 1);
    EXPECT_EQ(set.count, content::kTestAnimFrames);
    replay();
    const auto frames = dev.of(kstest::DeviceCall::CreateSystem);
    ASSERT_EQ(frames.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(frames[i].w, 64);
        EXPECT_EQ(frames[i].h, 64);
        EXPECT_NE(frames[i].result, 0u);
        EXPECT_TRUE(frames[i].texels == content::testAnimationFrame(i));
        if (i > 0) {
            EXPECT_FALSE(frames[i].texels == frames[i - 1].texels);
        }
    }
    NgrFreeMulti3dfTexture_Buff(&set);
    replay();
    EXPECT_EQ(dev.liveSystemTextures(), 0u);
}

TEST(GeneratedFiles, OpeningPictureIsA640By480TwentyFourBitBitmap) {
    const std::vector<uint8_t> f = readAll(generated() + "/opening.bmp");
    ASSERT_EQ(f.size(), 54u + 640u * 480u * 3u);
    auto le32 = [&f](size_t at) { return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | uint32_t(f[at + 3]) << 24; };
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(le32(2), f.size());
    EXPECT_EQ(le32(10), 54u);
    EXPECT_EQ(le32(14), 40u);
    EXPECT_EQ(le32(18), 640u);
    EXPECT_EQ(le32(22), 480u);
    EXPECT_EQ(f[26] | f[27] << 8, 1);
    EXPECT_EQ(f[28] | f[29] << 8, 24);
    EXPECT_EQ(le32(30), 0u);
    // Bottom-up rows: the file's last row is the picture's top row.
    const content::Canvas c = content::openingPicture();
    for (int x : {0, 100, 320, 639}) {
        const content::Rgba top = c.at(x, 0), bottom = c.at(x, 479);
        const size_t lastRow = 54 + 479u * 640u * 3u + size_t(x) * 3u, firstRow = 54 + size_t(x) * 3u;
        EXPECT_EQ(f[lastRow + 2], top.r);
        EXPECT_EQ(f[lastRow + 1], top.g);
        EXPECT_EQ(f[lastRow], top.b);
        EXPECT_EQ(f[firstRow + 2], bottom.r);
    }
    // The title is drawn: the title rows hold many colours, the picture is opaque.
    std::set<uint32_t> colours;
    for (int y = 40; y < 200; ++y)
        for (int x = 0; x < 640; ++x) {
            const content::Rgba p = c.at(x, y);
            EXPECT_EQ(p.a, 255);
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 50u);
}

TEST(Glyphs, EveryPrintableCharacterHasItsOwnGlyph) {
    EXPECT_TRUE(content::glyphEmpty(' '));
    std::map<std::string, int> seen;
    for (int c = 33; c < content::kFirstGlyph + content::kGlyphCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(content::glyphEmpty(c));
        std::string bits;
        for (int y = 0; y < content::kGlyphH; ++y)
            for (int x = 0; x < content::kGlyphW; ++x) bits += content::glyphPixel(c, x, y) ? '#' : '.';
        EXPECT_EQ(seen.count(bits), 0u) << "same glyph as " << seen[bits];
        seen[bits] = c;
    }
    EXPECT_FALSE(content::glyphPixel(31, 0, 0));
    EXPECT_FALSE(content::glyphPixel(128, 2, 2));
    EXPECT_FALSE(content::glyphPixel('A', 5, 0));
    EXPECT_FALSE(content::glyphPixel('A', 0, 7));
}

// Every opaque texel of a font texture lies inside a cell of a character that
// has a glyph (or a caption picture), so nothing bleeds into a neighbour's cell.
TEST(Glyphs, TexturesHoldNothingOutsideTheirCells) {
    auto owned = [](auto cellOf, int first, int last) {
        std::vector<uint8_t> mine(256 * 256, 0);
        for (int c = first; c <= last; ++c) {
            const content::TexelCell cell = cellOf(c);
            for (int v = cell.v; v < cell.v + cell.h && v < 256; ++v)
                for (int u = cell.u; u < cell.u + cell.w; ++u) mine[size_t(v) * 256 + u] = 1;
        }
        return mine;
    };
    struct Case {
        const char* name;
        std::vector<uint16_t> texels;
        std::vector<uint8_t> cells;
    };
    std::vector<uint8_t> captionCells(256 * 256, 0);
    for (const auto& p : content::captionPictures())
        for (int v = 2 * p.v; v < 2 * (p.v + p.h); ++v)
            for (int u = 2 * p.u; u < 2 * (p.u + p.w); ++u) captionCells[size_t(v) * 256 + u] = 1;
    // Beside the glyphs the sprite font holds the in-match display's cells.
    std::vector<uint8_t> fontCells = owned(content::spriteFontCell, 33, 127);
    auto own = [&fontCells](const DISP_CELL& c) {
        for (int v = c.v; v < c.v + c.h; ++v)
            for (int u = c.u; u < c.u + c.w; ++u) fontCells[size_t(v) * 256 + size_t(u)] = 1;
    };
    for (int n = 0; n <= dispcell::FONT_DIGIT_SEPARATOR; ++n) own(dispcell::fontDigit(n));
    own(dispcell::BARRIER_LABEL);
    own(dispcell::STREAK_ICON);
    // ... and the notice overlay's words.
    auto ownNotice = [](std::vector<uint8_t>& cells, const ATTENTION_CELL& c) {
        for (int v = c.v; v < c.v + c.h; ++v)
            for (int u = c.u; u < c.u + c.w; ++u) cells[size_t(v) * 256 + size_t(u)] = 1;
    };
    // (The 512-wide layout's two pictures are not drawn: their cells overlap these.)
    for (const ATTENTION_CELL& c : {attcell::PUSH_START, attcell::INSERT_COIN, attcell::CANNOT_JOIN, attcell::GAME_OVER,
                                    attcell::CONTINUE, attcell::ADD, attcell::TO})
        ownNotice(fontCells, c);
    // The second layout's glyphs reach up to 'a'; the notice sheet's pictures lie beside and below them.
    std::vector<uint8_t> sheetCells[2];
    for (int look = 0; look < 2; ++look) {
        sheetCells[look] = owned(content::secondLayoutCell, 48, content::kSecondLayoutEnd - 1);
        for (const ATTENTION_CELL& c : attcell::WAIT) ownNotice(sheetCells[look], c);
        ownNotice(sheetCells[look], attcell::STORY[look]);
        ownNotice(sheetCells[look], attcell::CHALLENGER[look]);
        ownNotice(sheetCells[look], attcell::BEGINNER[look]);
    }
    const Case cases[] = {
        {"sprite font", content::spriteFontTexels(), fontCells},
        {"second layout a", content::secondLayoutTexels('a'), sheetCells[0]},
        {"second layout b", content::secondLayoutTexels('b'), sheetCells[1]},
        {"caption", content::episodeCaptionTexels(), captionCells},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.texels.size(), 65536u);
        for (size_t i = 0; i < c.texels.size(); ++i)
            if (c.texels[i] & 0x8000) {
                ASSERT_TRUE(c.cells[i]) << "texel " << i % 256 << "," << i / 256;
            }
    }
    // Each caption picture has something in it.
    const std::vector<uint16_t> caption = content::episodeCaptionTexels();
    for (const auto& p : content::captionPictures()) {
        int opaque = 0;
        for (int v = 2 * p.v; v < 2 * (p.v + p.h); ++v)
            for (int u = 2 * p.u; u < 2 * (p.u + p.w); ++u) opaque += (caption[size_t(v) * 256 + u] & 0x8000) != 0;
        EXPECT_GT(opaque, 40) << p.text;
    }
}

// Every picture the notice overlay cuts holds something, in both notice sheets,
// and the announcement's picture fills its cells.
TEST(NoticePictures, EveryNoticeCellHoldsAPicture) {
    auto opaque = [](const std::vector<uint16_t>& t, const ATTENTION_CELL& c) {
        int n = 0;
        for (int v = c.v; v < c.v + c.h; ++v)
            for (int u = c.u; u < c.u + c.w; ++u) n += (t[size_t(v) * 256 + size_t(u)] & 0x8000) != 0;
        return n;
    };
    const std::vector<uint16_t> font = content::spriteFontTexels();
    for (const ATTENTION_CELL& c : {attcell::PUSH_START, attcell::INSERT_COIN, attcell::CANNOT_JOIN,
                                    attcell::GAME_OVER, attcell::CONTINUE, attcell::INSERT, attcell::COINS,
                                    attcell::ADD, attcell::TO, attcell::START})
        EXPECT_GT(opaque(font, c), 60) << c.u << "," << c.v;
    for (int look = 0; look < 2; ++look) {
        const std::vector<uint16_t> sheet = content::secondLayoutTexels(look ? 'b' : 'a');
        for (const ATTENTION_CELL& c : attcell::WAIT) EXPECT_GT(opaque(sheet, c), 20) << look;
        EXPECT_GT(opaque(sheet, attcell::STORY[look]), 1000) << look;
        EXPECT_GT(opaque(sheet, attcell::CHALLENGER[look]), 1000) << look;
        EXPECT_GT(opaque(sheet, attcell::BEGINNER[look]), 1000) << look;
    }
    for (char look : {'a', 'b'}) {
        const std::vector<uint16_t> a = content::announceTexels(look);
        EXPECT_EQ(opaque(a, {0, 0, 256, 96}), 256 * 96) << look;
        EXPECT_EQ(opaque(a, {0, 96, 42, 96}), 42 * 96) << look;
    }
}

}  // namespace

}  // namespace generator_test
