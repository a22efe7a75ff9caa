// The English page renderer: the speaker a page names, where typed and plain
// lines start, justified lines and their spread gap, typing and the key that
// fills a page, wait pages, and characters the font does not have; the
// pre-rendered pages' wait pages and opening cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Story.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "state/world.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace dialogue_test {
namespace {

class Dialogue : public kstest::RecordingLibraryTest {
protected:
    void SetUp() override {
        RecordingLibraryTest::SetUp();
        kstest::resetGameState();
        pl1data.side = 0;
        pl2data.side = 1;
        pl1data.opponent = &pl2data;
        pl2data.opponent = &pl1data;
        pl1data.condition = pl2data.condition = COND_NOTPLAYING;
        storyPlDataP = &pl1data;
        windowSizeX = 384;  // the 2D space the game sets at start-up
        windowSizeY = 240;
    }
    void TearDown() override {
        kstest::resetGameState();
        RecordingLibraryTest::TearDown();
    }
    // One typing-mode frame of a page already past its blank frames.
    static std::vector<MESSAGE_GLYPH> typed(const char* page, int revealed = 999, int x = 0) {
        storyDemoTime = revealed;
        storyDemoTime2 = 20;
        std::vector<MESSAGE_GLYPH> g;
        drawMessageE(page, x, 100, &g);
        return g;
    }
    static std::vector<MESSAGE_GLYPH> plain(const char* page, int x = 0) {
        storyDemoTime = 0;
        std::vector<MESSAGE_GLYPH> g;
        drawMessageE(page, x, 100, &g);
        return g;
    }
};

TEST_F(Dialogue, SpeakerOfAPage) {
    struct Case {
        int storyFighter;
        const char* page;
        int16_t before;
        uint16_t talk;
    } cases[] = {
        {7, "Zhal : +I am here.", 1, 0},          // the story player speaks
        {3, "Zhal : +I am here.", 0, 1},          // the opponent speaks
        {7, "?????? : +Who knows.", 0, 1},        // a stranger is always the other side
        {0, "?????? : +Who knows.", 0, 1},
        {7, "Somebody : +Hello.", 1, 1},          // not in the table: the speaker stays
        {7, "No prefix at all.", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        pl1data.fighter = uint16_t(c.storyFighter);
        prePlID = c.before;
        talkPlID = TALK_NOBODY;
        typed(c.page);
        EXPECT_EQ(talkPlID, c.talk);
        EXPECT_EQ(prePlID, int16_t(c.talk));
    }
    // A story player on side 2 speaking.
    storyPlDataP = &pl2data;
    pl2data.fighter = 10;
    typed("Nessa : +La la.");
    EXPECT_EQ(talkPlID, 1);
    // Plain mode looks for no speaker.
    talkPlID = TALK_NOBODY;
    plain("Zhal : +text");
    EXPECT_EQ(talkPlID, TALK_NOBODY);
}

TEST_F(Dialogue, LineStartsTypedAndPlain) {
    auto t = typed("AB|CD");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].x, 0);
    EXPECT_EQ(t[0].y, 100);
    EXPECT_EQ(t[2].x, 8) << "typed continuation lines hang by a space";
    EXPECT_EQ(t[2].y, 87);
    auto p = plain("AB|CD");
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[2].x, 0);
    EXPECT_EQ(p[1].x, 11) << "A is 9 wide, 2 between glyphs";
    // Centred: "AB" measures 9 + 2 + 8 = 19.
    auto c = plain("AB", -1);
    EXPECT_EQ(c[0].x, (384 - 19) / 2);
    // Ligatures.
    auto l = plain("A!?B...");
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[1].c, '#');
    EXPECT_EQ(l[3].c, '_');
}

TEST_F(Dialogue, JustifiedLineSpreadsItsGap) {
    // Words of 105 units ("A" and eight "M"s): three fit with two spaces to
    // stretch; the gap 384 - (315 + 16) = 53 gives 26 each and one more to the first.
    const std::string word = "AMMMMMMMM";
    const std::string page = word + " " + word + " " + word + " " + word;
    auto g = plain(page.c_str());
    ASSERT_EQ(g.size(), 36u);
    EXPECT_EQ(g[9].x, 107 + 6 + 27);
    EXPECT_EQ(g[18].x, g[9].x + 107 + 6 + 26);
    EXPECT_EQ(g[18 + 8].x + g[18 + 8].w, 384) << "the line ends at the edge";
    EXPECT_EQ(g[27].x, 0) << "the fourth word starts the next line";
    EXPECT_EQ(g[27].y, 87);

    // Nothing to stretch: one long word, or a word and one break; no extra space.
    auto one = plain(std::string(40, 'M').c_str());
    EXPECT_EQ(one[1].x, 12);
    const std::string two = "MM " + std::string(40, 'M');
    auto pair = plain(two.c_str());
    ASSERT_GE(pair.size(), 3u);
    EXPECT_EQ(pair[2].x, 24 + 6) << "the space keeps its own width";
}

TEST_F(Dialogue, TypingAButtonAndTheNextPage) {
    const char* page = "HELLO";
    storyDemoTime = 1;
    storyDemoTime2 = 0;
    nextMessage = 0;
    std::vector<MESSAGE_GLYPH> g;
    for (int i = 0; i < 14; ++i) drawMessageE(page, 0, 100, &g);
    EXPECT_TRUE(g.empty()) << "nothing shows for 14 frames";
    drawMessageE(page, 0, 100, &g);
    EXPECT_EQ(g.size(), 1u);
    EXPECT_EQ(storyDemoTime, 2);
    EXPECT_EQ(nextMessage, 0u);
    // The key fills the page: every glyph at once, and the page counts as finished.
    storyDemoTime = 5;
    g.clear();
    drawMessageE(page, 0, 100, &g);
    EXPECT_EQ(g.size(), 5u);
    EXPECT_EQ(nextMessage, 1u);
    for (int i = 0; i < 150; ++i) drawMessageE(page, 0, 100);
    EXPECT_GT(nextMessage, 150u) << "the caller goes to the next page now";
    // A joined opponent stops the count.
    pl2data.condition = COND_NOWPLAYING;
    const uint32_t held = nextMessage;
    drawMessageE(page, 0, 100);
    EXPECT_EQ(nextMessage, held);
}

TEST_F(Dialogue, CodesWaitPagesAndUnknownCharacters) {
    storyDemoTime = 1;
    storyDemoTime2 = 20;
    nextMessage = 0;
    for (uintptr_t code : {MESSAGE_END, MESSAGE_SECTION, MESSAGE_GROUP}) drawMessageE(messageCode(code), 0, 100);
    EXPECT_EQ(storyDemoTime2, 20) << "codes 0..2 draw nothing";
    drawMessageE(messageCode(MESSAGE_WAIT), 0, 100);
    EXPECT_EQ(nextMessage, 60u);
    drawMessageE(messageCode(MESSAGE_WAIT), 0, 100);
    EXPECT_EQ(nextMessage, 61u);
    storyDemoTime = 0;
    drawMessageE(messageCode(MESSAGE_WAIT), 0, 100);  // plain mode: nothing, no crash
    // Bytes outside 32..122 and characters without a glyph are not drawn.
    auto g = plain("A\x7f{$\x01\xffZ");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].c, 'Z');
    EXPECT_EQ(messageCharWidth(200), 0);
    EXPECT_EQ(messageCharWidth(-5), 0);
}

TEST_F(Dialogue, PreRenderedPagesOpenWaitAndFill) {
    pl1data.fighter = 1;
    nextMessage = 0;
    storyDemoTime = 1;
    storyDemoTime2 = 20;
    int cells = -1;
    // Fighter 1's ending has 2 + 1 + 2 pages: page 5 is past the last.
    drawMessageJ(&pl1data, 2, 5, &cells);
    EXPECT_EQ(cells, 0);
    EXPECT_EQ(nextMessage, 60u);
    drawMessageJ(&pl1data, 2, 5, &cells);
    EXPECT_EQ(nextMessage, 61u);
    // An episode page past the table's seven waits too.
    nextMessage = 0;
    episode = 2;
    drawMessageJ(&pl1data, 0, 7, &cells);
    EXPECT_EQ(nextMessage, 60u);

    // A page of 5 + 3 cells: a key sets the total + 8, every cell open at once.
    int8_t keep[3];
    std::copy(demoMesString[1][1][0], demoMesString[1][1][0] + 3, keep);
    demoMesString[1][1][0][0] = 5;
    demoMesString[1][1][0][1] = 3;
    demoMesString[1][1][0][2] = 0;
    nextMessage = 0;
    storyDemoTime = 1;
    storyDemoTime2 = 14;
    drawMessageJ(&pl1data, 2, 0, &cells);
    EXPECT_EQ(cells, 1) << "one cell opens on the first frame";
    storyDemoTime = 8 + 8;
    drawMessageJ(&pl1data, 2, 0, &cells);
    EXPECT_EQ(cells, 8);
    drawMessageJ(&pl1data, 2, 0, &cells);
    EXPECT_GT(nextMessage, 0u) << "the page is finished";
    std::copy(keep, keep + 3, demoMesString[1][1][0]);
}

}  // namespace
}  // namespace dialogue_test
