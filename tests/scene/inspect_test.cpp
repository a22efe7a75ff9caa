// The inspection command on files from the writers, and on a broken one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "content/Inspect.h"
#include "content/SeArcWriter.h"
#include "content/Tex3dfWriter.h"
#include "content/WaveWriter.h"
#include "sample_scenes.h"
#include "scene_files.h"

namespace inspect_test {
using namespace scenetest;
namespace {

// Runs the inspection; its result, with what it printed and what went to stderr.
int inspect(const std::string& path, std::string* out, std::string* err) {
    // The inspection prints to a FILE*, so a temporary file collects the text; it is deleted when
    // closed below.
    FILE* f = std::tmpfile();
    ::testing::internal::CaptureStderr();
    // Stderr is captured only around this call, and the capture has to be ended before the next
    // one can start.
    int r = content::inspect(path.c_str(), f);
    *err = ::testing::internal::GetCapturedStderr();
    // A stream that was written to must be repositioned before it is read.
    std::rewind(f);
    // Tests pass the same string to several calls, so text from an earlier call must not remain in
    // it.
    out->clear();
    char buf[512];
    while (std::fgets(buf, sizeof buf, f)) *out += buf;
    std::fclose(f);
    return r;
}

struct InspectTest : ::testing::Test {
    // Runs after a failed ASSERT too, so an early return from a test does not skip the release.
    void TearDown() override { NgrD3DFreeBuffer(); }
};

TEST_F(InspectTest, SceneFile) {
    std::string p = writeTemp("inspect.bin", content::writeScene(sampleScene(), content::Compression::PerSection));
    std::string out, err;
    ASSERT_EQ(inspect(p, &out, &err), 0) << err;
    EXPECT_NE(out.find(p + ": scene file, 2 parts, 1 part tree, 2 textures\n"), std::string::npos) << out;
    EXPECT_NE(out.find("part 2 (id 2): 4 vertices, 2 triangles, 2 normals, 4 uvs, 2 colours; shading 1, textured 1, "
                       "mapping 0; box (0, 0, 2) - (1, 1, 2)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("tree 1 (id 1001): 5 commands, 2 parts ( 2 1 ), 1 constants, 2 parameters\n"), std::string::npos)
        << out;
    // The lod number falls as the side grows: 32 gives 3, 16 gives 4, 8 gives 5 and 1 gives 8. A
    // single-level 16 x 4 texture goes by its larger side, hence 4..4.
    EXPECT_NE(out.find("texture 2 (id 2002): 16 x 4, format 12 ARGB4444, lod 4..4\n"), std::string::npos) << out;
}

TEST_F(InspectTest, TextureFiles) {
    content::Texture3df t;
    // Levels run from 32 down to 1, six in all: 1024 + 256 + 64 + 16 + 4 + 1 = 1365 texels, at two
    // bytes each the 2730 bytes expected below.
    t.largeSide = 32;
    t.smallSide = 1;
    t.texels.assign(content::texelCount3df(32, 1, 1, 1), 0);
    std::string p = writeTemp("inspect.3df", content::write3df(t));
    std::string out, err;
    ASSERT_EQ(inspect(p, &out, &err), 0) << err;
    // Compared whole, so an additional line in the output fails the test as well.
    EXPECT_EQ(out, p + ": .3df texture, 32 x 32, format 11 ARGB1555, lod 3..8 (6 levels), 2730 texel bytes\n");

    std::vector<content::SceneTexture> frames = {texture(8, 8), texture(8, 8), texture(8, 8)};
    p = writeTemp("inspect-multi.bin", content::writeMultiTexture(frames, content::Compression::Whole));
    ASSERT_EQ(inspect(p, &out, &err), 0) << err;
    EXPECT_NE(out.find(p + ": multi-texture file, 3 frames\n"), std::string::npos) << out;
    EXPECT_NE(out.find("frame 3 (id 2003): 8 x 8, format 11 ARGB1555, lod 5..5\n"), std::string::npos) << out;
}

// The sound archive and WAVE files are recognised (not read as scenes) and their
// entries listed with name, format, rate, length and a looping sound's restart.
TEST_F(InspectTest, SoundArchiveAndWaveFiles) {
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("RAV07.wav", content::makeWave(content::WaveFormat{1, 11025, 8}, std::vector<uint8_t>(441, 0x80)),
                        err));
    ASSERT_TRUE(arc.add("ETC20.wav",
                        content::makeWave(content::WaveFormat{2, 22050, 16}, std::vector<uint8_t>(22050 * 4, 0)), err));
    ASSERT_TRUE(arc.add("ETC21.wav", std::vector<uint8_t>(40, 0x55), err));  // not a WAVE
    std::string p = writeTemp("se.arc", arc.bytes());
    std::string out;
    ASSERT_EQ(inspect(p, &out, &err), 0) << err;
    // The entry that is not a WAVE still counts, and the result stays 0: a bad entry does not fail
    // the archive.
    EXPECT_NE(out.find(p + ": sound archive, 3 entries\n"), std::string::npos) << out;
    // 44 header bytes, 441 samples and one pad byte to an even length make 486; 441 / 11025 is
    // 0.040 s.
    EXPECT_NE(out.find("RAV07.wav at 16, 486 bytes: PCM 8-bit mono 11025 Hz, 441 frames (0.040 s)\n"), std::string::npos)
        << out;
    // The first entry ends at 16 + 486 = 502, and 16 bytes precede each entry's data, hence 518.
    // The size is 44 + 22050 * 4 = 88244.
    EXPECT_NE(out.find("ETC20.wav at 518, 88244 bytes: PCM 16-bit stereo 22050 Hz, 22050 frames (1.000 s), loops "
                       "from byte 18408\n"),
              std::string::npos)
        << out;
    // 518 + 88244 + 16 = 88778.
    EXPECT_NE(out.find("ETC21.wav at 88778, 40 bytes: refused: not a RIFF/WAVE image\n"), std::string::npos) << out;
    // Scene listings contain this word. The output also includes the file's path, so a temporary
    // directory with "part" in its name would fail this check.
    EXPECT_EQ(out.find("part"), std::string::npos) << out;

    // Damaged after its second entry: what comes before is listed, the damage named.
    content::SeArcWriter cut;
    ASSERT_TRUE(cut.add("ETC01.wav", content::makeWave(content::WaveFormat{1, 8000, 8}, std::vector<uint8_t>(80, 0x80)),
                        err));
    // States 0x7FFFFFFF bytes but supplies 30, so the entry runs far past the end of the archive.
    cut.addRaw("ETC02.wav", 0x7FFFFFFF, std::vector<uint8_t>(30, 1));
    p = writeTemp("cut.arc", cut.bytes());
    ASSERT_EQ(inspect(p, &out, &err), 0) << err;
    EXPECT_NE(out.find("sound archive, 1 entry\n"), std::string::npos) << out;
    EXPECT_NE(out.find("damaged: entry \"ETC02.wav\" states 2147483647 bytes"), std::string::npos) << out;

    p = writeTemp("track02.wav", content::makeWave(content::WaveFormat{1, 11025, 16}, std::vector<uint8_t>(22050, 0)));
    ASSERT_EQ(inspect(p, &out, &err), 0) << err;
    EXPECT_EQ(out, p + ": WAVE file, PCM 16-bit mono 11025 Hz, 11025 frames (1.000 s)\n");
    std::vector<uint8_t> bad = content::makeWave(content::WaveFormat{1, 11025, 16}, std::vector<uint8_t>(64, 0));
    // Bytes 4 to 7 hold the size, low byte first. It was 44 + 64 - 8 = 100 and becomes 255, in a
    // file of 108 bytes.
    bad[4] = 0xFF;  // a RIFF size past the end
    p = writeTemp("bad.wav", bad);
    // A damaged WAVE file on its own fails the command, unlike a bad entry inside an archive.
    EXPECT_EQ(inspect(p, &out, &err), 1);
    EXPECT_NE(err.find("RIFF size runs past"), std::string::npos) << err;
}

TEST_F(InspectTest, BrokenFilesGiveTheReadersMessage) {
    content::Scene s = sampleScene();
    // The writer lets the bad index through, so it is the reader that has to notice it. Messages
    // count parts from 1, so parts[0] is reported as part 1.
    s.parts[0].vertexIndex[0][0] = 9;
    std::string p = writeTemp("inspect-bad.bin", content::writeScene(s));
    std::string out, err;
    EXPECT_EQ(inspect(p, &out, &err), 1);
    EXPECT_EQ(err, "Error " + p + " : part 1 has a vertex index out of range\n");
    EXPECT_EQ(out, "");

    // Only the first header line, with nothing after it to complete the header.
    p = writeTemp("inspect-bad.3df", {'3', 'd', 'f', ' ', 'v', '1', '\n'});
    EXPECT_EQ(inspect(p, &out, &err), 1);
    EXPECT_NE(err.find(p + ": .3df header does not end within"), std::string::npos) << err;
    // The file exists, so its damage must not be reported as a missing file.
    EXPECT_EQ(err.find("Not found!"), std::string::npos) << err;
}

}  // namespace
}  // namespace inspect_test
