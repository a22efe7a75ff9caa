// The teaching demo's caption block in player 2's place: the panel's motion, the
// lever and button pictures, the lessons' titles and sentences with the lesson's
// advance, the region variants and the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display_fixture.h"
#include "game/Teach.h"
#include "game/dispCells.h"
#include "player/player.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "state/world.h"

namespace teach_test {

namespace {

using disptest::DisplayTest;
using disptest::Quad;

class Teach : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // The flag must be set before build(), which loads the caption sheets in place of player
        // 2's face only when it finds the flag on.
        teachFlag = 1;
        timeStop = 0;
        teachItem = -1;
        sentenceNo = 0;
        p1Ctrl = 0;
        gameFlag = 1;
        playFlag = 1;
        build(true);
        (void)replay();
    }
    void TearDown() override {
        teachFlag = 0;
        timeStop = 0;
        p1Ctrl = 0;
        DisplayTest::TearDown();
    }
    std::vector<Quad> drawn() {
        frame();
        return replay();
    }
    // The quads cut from one of the teaching sheets at this texel corner.
    static std::vector<Quad> cut(const std::vector<Quad>& q, uint32_t texture, const DISP_CELL& c) {
        // The sheet is part of the match because the same texel corner can hold a picture on
        // either one: the titles come from the first sheet or from the sentence sheet, depending
        // on the region.
        std::vector<Quad> out;
        for (const Quad& k : q)
            if (k.texture == texture && k.u0 == c.u && k.v0 == c.v && k.u1 - k.u0 == c.w) out.push_back(k);
        return out;
    }
    // The handle is looked up at each call, so it stays right after a test builds the display
    // again.
    uint32_t sheet() const { return handle(w.texTeach[0]); }
    uint32_t sentences() const { return handle(w.texTeach[1]); }
};

TEST_F(Teach, BeforeTheLessonsNothingButThePanelLeverAndButtonsShows) {
    // The pad is held before any lesson is chosen, so the neutral lever and the unpressed button
    // show that input is ignored while teachItem is -1.
    p1Ctrl = PAD_UP | PAD_STRONG;
    std::vector<Quad> q;
    for (int f = 0; f < 5; ++f) q = drawn();
    EXPECT_EQ(cut(q, sheet(), dispcell::teachLever(0)).size(), 1u) << "the lever shows no direction";
    EXPECT_TRUE(cut(q, sheet(), dispcell::teachLever(1)).empty());
    EXPECT_TRUE(cut(q, sheet(), dispcell::teachArrow(0)).empty());
    EXPECT_TRUE(cut(q, sheet(), dispcell::TEACH_MARKER).empty());
    EXPECT_TRUE(cut(q, sheet(), dispcell::teachTitle(0)).empty());
    EXPECT_EQ(cut(q, sheet(), dispcell::teachButton(2, false)).size(), 1u) << "strong never shows pressed";
    EXPECT_EQ(cut(q, sheet(), dispcell::TEACH_PANEL_LEFT).size(), 1u);
    // With a lesson the lever and its arrow follow the pad.
    teachItem = 0;
    q = drawn();
    EXPECT_EQ(cut(q, sheet(), dispcell::teachLever(1)).size(), 1u);
    ASSERT_EQ(cut(q, sheet(), dispcell::teachArrow(0)).size(), 1u);
    // The panel's top rests at 10 while time runs, and the arrow for up stands 64 below it.
    EXPECT_FLOAT_EQ(cut(q, sheet(), dispcell::teachArrow(0))[0].y0, 10 + 64);
    EXPECT_EQ(cut(q, sheet(), dispcell::teachButton(2, true)).size(), 1u);
}

TEST_F(Teach, ThePanelSlidesUpInSixFramesWhileTimeStandsStill) {
    teachItem = 3;
    timeStop = 1;
    std::vector<float> ys;
    for (int f = 0; f < 8; ++f) {
        const std::vector<Quad> q = drawn();
        ys.push_back(cut(q, sheet(), dispcell::TEACH_PANEL_LEFT).at(0).y0);
    }
    // The panel moves 14 units a frame from its rest at 10 and stops at 84: the sixth step would
    // reach 94 and is cut short. The way back is alike, where 14 - 14 = 0 is held at 10.
    EXPECT_EQ(ys, (std::vector<float>{24, 38, 52, 66, 80, 84, 84, 84}));
    timeStop = 0;
    ys.clear();
    for (int f = 0; f < 7; ++f) ys.push_back(cut(drawn(), sheet(), dispcell::TEACH_PANEL_LEFT).at(0).y0);
    EXPECT_EQ(ys, (std::vector<float>{70, 56, 42, 28, 14, 10, 10}));
}

TEST_F(Teach, ALessonWithoutAFurtherSentenceMovesToTheNext) {
    teachItem = 0;
    // Sentences count from 0, so 1 asks lesson 0 for a sentence it does not have. That moves the
    // lesson on and resets the sentence to 0, but only with timeStop set.
    sentenceNo = 1;  // lesson 0 has one sentence
    frame();
    EXPECT_EQ(teachItem, 0) << "only while time stands still";
    timeStop = 1;
    frame();
    EXPECT_EQ(teachItem, 1);
    EXPECT_EQ(sentenceNo, 0);
    frame();
    EXPECT_EQ(teachItem, 1);
    // Lesson 3's second sentence exists; its third does not.
    teachItem = 3;
    sentenceNo = 1;
    frame();
    EXPECT_EQ(teachItem, 3);
    sentenceNo = 2;
    frame();
    EXPECT_EQ(teachItem, 4);
}

TEST_F(Teach, LessonNumbersOutsideTheTableAreLeftAlone) {
    timeStop = 1;
    // Lessons run from 0 to 7. The values sit just below, just above and far above that range, and
    // must neither be changed nor used to look up the table.
    for (int8_t lesson : {int8_t(-1), int8_t(8), int8_t(100)}) {
        teachItem = lesson;
        sentenceNo = 0;
        const std::vector<Quad> q = drawn();
        EXPECT_EQ(teachItem, lesson);
        EXPECT_TRUE(cut(q, sheet(), dispcell::TEACH_MARKER).empty());
    }
    // The last lesson ends into 8, which shows nothing further.
    teachItem = 7;
    sentenceNo = 2;
    frame();
    EXPECT_EQ(teachItem, 8);
    frame();
    EXPECT_EQ(teachItem, 8);
}

TEST_F(Teach, TheSentenceShowsWhileTimeStandsStill) {
    teachItem = 4;
    sentenceNo = 1;
    const TEACH_SENTENCE& s = teachSentenceTable[4][1];
    const DISP_CELL cell{s.u, s.v, s.w, s.h};
    EXPECT_TRUE(cut(drawn(), sentences(), cell).empty());
    timeStop = 1;
    const std::vector<Quad> q = drawn();
    ASSERT_EQ(cut(q, sentences(), cell).size(), 1u);
    const Quad k = cut(q, sentences(), cell)[0];
    EXPECT_FLOAT_EQ(k.x0, 241);
    // This is the first frame with time stopped, so the panel's top is at 10 + 14 = 24. The
    // sentence ends 52 below that top whatever its height, so a taller one grows upwards.
    EXPECT_FLOAT_EQ(k.y0, 24 + 52 - s.h);
    EXPECT_FLOAT_EQ(cut(q, sheet(), dispcell::teachTitle(4)).at(0).y0, 24 + 57);
    EXPECT_FLOAT_EQ(cut(q, sheet(), dispcell::TEACH_LABEL_J[0]).at(0).x0, 141);
}

TEST_F(Teach, OtherRegionsMoveTheTitleAndSentenceAndTakeLabelsFromTheSentenceSheet) {
    systemRam.region = 'A';
    build(true);
    (void)replay();
    teachItem = 4;
    sentenceNo = 1;
    timeStop = 1;
    const std::vector<Quad> q = drawn();
    // Sentence 1 is entry 4 here and entry 1 for region J: the other regions' sentences follow
    // three places later in the same row.
    const TEACH_SENTENCE& s = teachSentenceTable[4][4];
    const std::vector<Quad> sentence = cut(q, sentences(), DISP_CELL{s.u, s.v, s.w, s.h});
    ASSERT_EQ(sentence.size(), 1u);
    EXPECT_FLOAT_EQ(sentence[0].x0, 237);
    ASSERT_EQ(cut(q, sentences(), dispcell::teachTitle(4)).size(), 1u);
    EXPECT_FLOAT_EQ(cut(q, sentences(), dispcell::teachTitle(4))[0].y0, 24 + 55);
    ASSERT_EQ(cut(q, sentences(), dispcell::TEACH_LABEL_OTHER[1]).size(), 1u);
    EXPECT_FLOAT_EQ(cut(q, sentences(), dispcell::TEACH_LABEL_OTHER[1])[0].x0, 175);
    // The region is a global that the tear-down here does not reset, so it is put back for the
    // tests that follow.
    systemRam.region = 'J';
}

TEST_F(Teach, ThePointerShowsTheGaugeForLessonSix) {
    teachItem = 6;
    sentenceNo = 0;
    float x = 0, y = 0;
    ASSERT_TRUE(teachPointerTip(&w, &x, &y));
    EXPECT_FLOAT_EQ(x, 22);
    const std::vector<Quad> q = drawn();
    bool found = false;
    // The pointer is found by its corner: a white quad must start exactly at the tip that
    // teachPointerTip returned, which ties the computed position to the drawn one.
    for (const Quad& k : q)
        if (k.x0 == 22 && k.y0 == y && k.color[0] == 0xFFFFFFFFu) found = true;
    EXPECT_TRUE(found);
    teachItem = 5;
    EXPECT_FALSE(teachPointerTip(&w, &x, &y));
    // Lesson 4's second sentence points only while player 1 guards low.
    teachItem = 4;
    // The lesson and sentence alone give no pointer; it appears once player 1's action becomes
    // ACT_BGUARD.
    sentenceNo = 1;
    EXPECT_FALSE(teachPointerTip(&w, &x, &y));
    pl1data.action = ACT_BGUARD;
    EXPECT_TRUE(teachPointerTip(&w, &x, &y));
}

}  // namespace

}  // namespace teach_test
