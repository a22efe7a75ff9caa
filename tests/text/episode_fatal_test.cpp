// The episode caption's pictures and placement, the choice of the second-layout
// texture by region, and the fatal data error.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "content/FontContent.h"
#include "game/mother.h"
#include "platform/plat.h"
#include "player/player.h"
#include "program/mainx.h"
#include "runtime/Ascii.h"
#include "text/text_fixture.h"

namespace episode_fatal_test {

namespace {

using texttest::Quad;

class EpisodeTest : public texttest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        startText();
    }
    std::vector<Quad> caption() {
        dispEpisode = 0;
        drawEpisode();
        replay();
        return quads();
    }
};

struct Cell {
    int u, v, w, h;
};

// Both pictures at their texels, 2D size and place: white, depth 3, centred with
// a 16-unit gap.
void expectCaption(const std::vector<Quad>& q, Cell first, Cell second, uint32_t texture) {
    ASSERT_EQ(q.size(), 2u);
    const int span = first.w + second.w + 16;
    const int left[2] = {192 - span / 2, 192 + span / 2 - second.w};
    const Cell cells[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "first picture" : "second picture");
        const Cell& c = cells[k];
        EXPECT_FLOAT_EQ(q[k].x0, static_cast<float>(left[k]));
        EXPECT_FLOAT_EQ(q[k].x1, static_cast<float>(left[k] + c.w));
        EXPECT_FLOAT_EQ(q[k].y0, static_cast<float>(120 - c.h / 2));
        EXPECT_FLOAT_EQ(q[k].y1, static_cast<float>(120 - c.h / 2 + c.h));
        EXPECT_FLOAT_EQ(q[k].u0, static_cast<float>(2 * c.u));
        EXPECT_FLOAT_EQ(q[k].v0, static_cast<float>(2 * c.v));
        EXPECT_FLOAT_EQ(q[k].u1, static_cast<float>(2 * (c.u + c.w)));
        EXPECT_FLOAT_EQ(q[k].v1, static_cast<float>(2 * (c.v + c.h)));
        EXPECT_FLOAT_EQ(q[k].z, 3.0f / 65536.0f);
        for (uint32_t col : q[k].color) EXPECT_EQ(col, 0xFFFFFFFFu);
        EXPECT_EQ(q[k].texture, texture);
    }
}

// The picture the generator drew at a caption cell.
const char* pictureAt(Cell c) {
    for (const content::CaptionPicture& p : content::captionPictures())
        if (p.u == c.u && p.v == c.v && p.w == c.w && p.h == c.h) return p.text;
    return nullptr;
}

TEST_F(EpisodeTest, TwoHumansSeeTheVersusCaption) {
    pl1data.controller = pl2data.controller = 0;
    for (int e : {1, 5, 8, 0, 12}) {  // the episode does not matter
        episode = static_cast<uint8_t>(e);
        expectCaption(caption(), {0, 32, 112, 24}, {0, 8, 80, 24}, handleOfScene(ascSceneID | 2002));
        EXPECT_EQ(dispEpisode, 1);
    }
    // 88 and 216: (112 + 80 + 16) / 2 = 104 either side of the centre.
    std::vector<Quad> q = caption();
    EXPECT_FLOAT_EQ(q[0].x0, 88.0f);
    EXPECT_FLOAT_EQ(q[1].x0, 216.0f);
    EXPECT_STREQ(pictureAt({0, 32, 112, 24}), "VERSUS");
}

TEST_F(EpisodeTest, EpisodesAgainstTheComputer) {
    const Cell numbers[8] = {{96, 80, 16, 24}, {112, 80, 16, 24}, {112, 56, 16, 24}, {112, 32, 16, 24},
                             {80, 8, 16, 24},  {96, 8, 16, 24},   {112, 8, 16, 24},  {0, 80, 96, 24}};
    const Cell episodeLabel = {0, 56, 104, 24}, storyLabel = {0, 104, 128, 24};
    struct Mode {
        uint8_t side0, side1, storyOk, story;
        Cell label;
    };
    const Mode modes[] = {
        {1, 0, 0, 0, episodeLabel},   // player 2 against the computer
        {0, 1, 0, 1, episodeLabel},   // story chosen but not unlocked
        {0, 1, 1, 0, episodeLabel},   // unlocked but not chosen
        {0, 1, 1, 2, storyLabel},     // story mode (player 2's bit)
        {1, 1, 1, 1, storyLabel},     // demo play
    };
    for (const Mode& m : modes) {
        pl1data.controller = m.side0;
        pl2data.controller = m.side1;
        storyOkFlag = m.storyOk;
        storyFlag = m.story;
        for (int e = 1; e <= 8; ++e) {
            SCOPED_TRACE("episode " + std::to_string(e) + " story " + std::to_string(m.storyOk) + "/" +
                         std::to_string(m.story));
            episode = static_cast<uint8_t>(e);
            const Cell number = numbers[e - 1];
            // Episode 8 reads "FINAL EPISODE": the number picture comes first.
            if (e < 8)
                expectCaption(caption(), m.label, number, handleOfScene(ascSceneID | 2002));
            else
                expectCaption(caption(), number, m.label, handleOfScene(ascSceneID | 2002));
            const char* text = pictureAt(number);
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, e < 8 ? std::to_string(e).c_str() : "FINAL");
        }
    }
    EXPECT_STREQ(pictureAt(episodeLabel), "EPISODE");
    EXPECT_STREQ(pictureAt(storyLabel), "STORY");
}

// A data folder without the sprite font: no flat boxes, but the caption still
// counts as up.
TEST_F(EpisodeTest, WithoutTheFontNothingIsDrawnButTheCaptionCountsAsShown) {
    pl2data.controller = 1;
    episode = 3;
    const int font = ascSceneID;
    ascSceneID = -1;
    EXPECT_TRUE(caption().empty());
    EXPECT_EQ(dispEpisode, 1);
    ascSceneID = font;
}

TEST_F(EpisodeTest, NoCaptionOutsideTheEightEpisodes) {
    pl2data.controller = 1;
    for (int e : {0, 9, 255}) {
        episode = static_cast<uint8_t>(e);
        EXPECT_TRUE(caption().empty());
        EXPECT_EQ(dispEpisode, 0);
    }
}

TEST_F(EpisodeTest, CaptionKeepsPointSamplingAsItWas) {
    NgrSetTexturePointSample(0);
    caption();
    EXPECT_EQ(NgrGetTexturePointSample(), 0);
}

// At start-up the settings block is still zero: the second layout is
// "ascii01b.3df"; once the region letter is 'J' it is "ascii01a.3df".
class RegionTest : public texttest::TextTest {};

TEST_F(RegionTest, SecondLayoutTextureFollowsTheRegionLetter) {
    struct Case {
        uint8_t region;
        char look;
        int oversea;
    };
    for (Case c : {Case{0, 'b', 1}, Case{'J', 'a', 0}, Case{'A', 'b', 1}}) {
        SCOPED_TRACE(c.look);
        texttest::resetLibrary(&dev);
        systemRam.region = c.region;
        initAscii();
        replay();
        EXPECT_EQ(overseaFile, c.oversea);
        const std::vector<uint16_t> want = content::secondLayoutTexels(c.look);
        bool found = false;
        for (const auto& u : dev.of(kstest::DeviceCall::Upload))
            if (u.slot == ascTexID) {
                found = true;
                EXPECT_EQ(u.w, 256);
                EXPECT_EQ(u.h, 256);
                EXPECT_TRUE(u.texels == want);
            }
        EXPECT_TRUE(found);
    }
}

// The fatal path, in a child process each.
class FatalTest : public texttest::TextTest {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        TextTest::SetUp();
    }
};

// What readErrorReport draws before it ends the program, reported by the child
// from an exit handler: the glyphs' place, size, colour and depth, and whether
// the frame was presented.
kstest::RecordingDevice* g_childDevice = nullptr;

void reportDrawnMessage() {
    if (!g_childDevice) return;
    int glyphs = 0;
    const plat::TLVertex* first = nullptr;
    const plat::TLVertex* last = nullptr;
    uint32_t texture = 0, firstTexture = 0;
    for (const auto& c : g_childDevice->calls) {
        if (c.kind == kstest::DeviceCall::RenderState && c.a == plat::RS_TEXTUREHANDLE) texture = c.b;
        if (c.kind != kstest::DeviceCall::Draw) continue;
        if (!first) {
            first = &c.vertices[0];
            firstTexture = texture;
        }
        last = &c.vertices[0];
        ++glyphs;
    }
    if (!first) return;
    const plat::TLVertex* v = first;
    std::fprintf(stderr, "drawn: %d glyphs from %g,%g size %gx%g colour %08X depth %g font %d presented %d\n", glyphs,
                 v[0].sx, 240.0f - v[0].sy, v[3].sx - v[0].sx, v[0].sy - v[3].sy, v[0].color, v[0].sz * 65536.0f,
                 firstTexture == g_childDevice->textureHandle(NgrGetSceneTextureID(ascSceneID | 2001)),
                 g_childDevice->count(kstest::DeviceCall::Present));
    std::fprintf(stderr, "last glyph from %g,%g\n", last->sx, 240.0f - last->sy);
}

TEST_F(FatalTest, MissingSecondLayoutTextureIsAReadError) {
    const std::string dir = texttest::freshDir("no3df");
    std::filesystem::create_directories(dir + "/BIN");
    std::filesystem::copy_file(texttest::fontDataDir() + "/BIN/ascii384.bin", dir + "/BIN/ascii384.bin");
    std::filesystem::copy_file(texttest::fontDataDir() + "/BIN/ascii01a.3df", dir + "/BIN/ascii01a.3df");
    EXPECT_EXIT(
        {
            texttest::useDataDir(dir);
            texttest::resetLibrary(&dev);
            systemRam.region = 0;  // start-up: looks for ascii01b.3df
            g_childDevice = &dev;
            std::at_quick_exit(reportDrawnMessage);
            initAscii();
        },
        testing::ExitedWithCode(READ_ERROR_EXIT_STATUS),
        "READ ERROR!! \\.\\\\BIN\\\\ascii01b\\.3df\n(.|\n)*drawn: 28 glyphs from 9,208 size 9x8 colour FFFFFFFF depth 1 "
        "font 1 presented 1");
    // With region 'J' the file that is there loads.
    texttest::useDataDir(dir);
    texttest::resetLibrary(&dev);
    systemRam.region = 'J';
    initAscii();
    EXPECT_GE(ascTexID, 0);
}

// A font scene that is there but cut short (as an interrupted copy leaves it) is
// a damaged data file like any other: READ ERROR, not a game without text.
TEST_F(FatalTest, CutShortFontIsAReadError) {
    const std::string dir = texttest::freshDir("cutfont");
    std::filesystem::create_directories(dir + "/BIN");
    for (const char* f : {"ascii384.bin", "ascii01a.3df", "ascii01b.3df"})
        std::filesystem::copy_file(texttest::fontDataDir() + "/BIN/" + f, dir + "/BIN/" + f);
    std::filesystem::resize_file(dir + "/BIN/ascii384.bin", 7);
    EXPECT_EXIT(
        {
            texttest::useDataDir(dir);
            texttest::resetLibrary(&dev);
            initAscii();
        },
        testing::ExitedWithCode(READ_ERROR_EXIT_STATUS), "READ ERROR!! \\.\\\\BIN\\\\ascii384\\.bin\n");
}

TEST_F(FatalTest, ReadErrorShowsTheMessageAndEnds) {
    startText();
    EXPECT_EXIT(readErrorReport("BIN\\stage99.bin"), testing::ExitedWithCode(READ_ERROR_EXIT_STATUS),
                "READ ERROR!! BIN\\\\stage99\\.bin\n");
}

TEST_F(FatalTest, TheMessageIsDrawnAndPresentedBeforeTheEnd) {
    startText();
    // What the previous caller left is reset: cell, layout, colours, depth.
    ascDispSize[0] = 20;
    ascDispSize[1] = 20;
    ascKind = 1;
    ascPriority = 99;
    ascColor[0][1] = ascColor[1][1] = 0;
    ascPosition[0] = 300.0f;
    EXPECT_EXIT(
        {
            g_childDevice = &dev;
            std::at_quick_exit(reportDrawnMessage);
            readErrorReport("X.bin");
        },
        testing::ExitedWithCode(READ_ERROR_EXIT_STATUS),
        "READ ERROR!! X\\.bin\n(.|\n)*drawn: 15 glyphs from 9,208 size 9x8 colour FFFFFFFF depth 1 font 1 presented 1");
}

// A fatal error that names itself by its text shows the file on the row below.
TEST_F(FatalTest, TheFileBehindTheErrorIsShownOnTheNextRow) {
    startText();
    EXPECT_EXIT(
        {
            g_childDevice = &dev;
            std::at_quick_exit(reportDrawnMessage);
            readErrorReport("Replace Texture Read Error.", ".\\BIN\\p2face.bin");
        },
        testing::ExitedWithCode(READ_ERROR_EXIT_STATUS),
        "READ ERROR!! Replace Texture Read Error\\. \\(\\.\\\\BIN\\\\p2face\\.bin\\)\n(.|\n)*drawn: 50 glyphs from 9,208 "
        "size 9x8 colour FFFFFFFF depth 1 font 1 presented 1\nlast glyph from [0-9.]+,216");
}

}  // namespace

}  // namespace episode_fatal_test
