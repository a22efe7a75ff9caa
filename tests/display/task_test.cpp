// The display as a process: its first frame in the turn that takes the create
// event, one frame's work a turn, its textures by the numbers the loader gave,
// and the drawing order of its groups.
#include <gtest/gtest.h>

#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "display/display_fixture.h"
#include "game/Gamedisp.h"
#include "game/mother.h"
#include "game/dispCells.h"
#include "state/world.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"

namespace task_test {

namespace {

using disptest::DisplayTest;

class Task : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        TSInit();
    }
    void TearDown() override {
        TSDealJob(TS_ALL_OTHERS, TS_JOB_KILL);
        TSSortProcess();
        TSInit();
        DisplayTest::TearDown();
    }
    void pass() {
        TSServeProcess();
        TSSortProcess();
    }
};

TEST_F(Task, TheFirstFrameIsDrawnInTheTurnThatCreatesIt) {
    playFlag = 1;  // created in the middle of a fight: each frame counts the clock once
    gameTimer = 100;
    ASSERT_NE(TSCreateProcess(PROC_GAME_DISPLAY, 32768, 0, nullptr), nullptr);
    dispFlag = 9;
    pass();  // the creating pass: the new process waits for the next one
    EXPECT_EQ(dispFlag, 9);
    EXPECT_EQ(gameDispTexID, -1);
    (void)replay();

    pass();  // its first turn: create event, then the frame
    EXPECT_GE(gameDispTexID, 0);
    EXPECT_EQ(dispFlag, 1);
    EXPECT_EQ(gameTimer, 99) << "one frame's work, though a wake event came with the create event";
    const std::vector<disptest::Quad> first = replay();
    EXPECT_GT(first.size(), 60u) << "the frame is drawn";

    for (int i = 0; i < 5; ++i) pass();
    EXPECT_EQ(gameTimer, 94);
    (void)replay();
    pass();
    EXPECT_EQ(replay().size(), first.size()) << "every frame draws the same pieces";
}

TEST_F(Task, EachSheetIsSelectedByTheNumberItWasLoadedAs) {
    // The numbers need not follow each other: the display keeps one per sheet.
    build(true);
    const int sheet = w.texSheet, face1 = w.texFace[0], face2 = w.texFace[1];
    ASSERT_GE(sheet, 0);
    w.texSheet = face2;
    w.texFace[0] = sheet;
    w.texFace[1] = face1;
    playFlag = 1;
    (void)replay();
    frame();
    std::vector<disptest::Quad> q = replay();
    const uint32_t font = handle(NgrGetSceneTextureID(ascSceneID | 2001));
    while (!q.empty() && q.front().texture == font) q.erase(q.begin());  // the names
    ASSERT_FALSE(q.empty());
    // Step 1 and 2: the faces, each with its own texture.
    EXPECT_EQ(q[0].texture, handle(sheet));
    EXPECT_EQ(q[0].u0, dispcell::FACE_PICTURE.u);
    EXPECT_EQ(q[1].texture, handle(face1));
    // The sheet's pieces with the sheet's.
    int sheetPieces = 0;
    for (const disptest::Quad& d : q)
        if (d.u0 == dispcell::FACE_FRAME.u && d.v0 == dispcell::FACE_FRAME.v) {
            EXPECT_EQ(d.texture, handle(face2));
            ++sheetPieces;
        }
    EXPECT_EQ(sheetPieces, 2);
}

// The groups in their order: faces, the sheet's opaque pieces, its blended
// pieces, the untextured blended backing, the font's readouts, the bars.
TEST_F(Task, TheGroupsAreDrawnInTheirOrder) {
    pl1data.winStreak = 3;
    build(true);
    playFlag = 1;
    (void)replay();
    frame();
    const std::vector<disptest::Quad> q = replay();
    const uint32_t face1 = handle(w.texFace[0]), face2 = handle(w.texFace[1]), sheet = handle(w.texSheet);
    const uint32_t font = handle(NgrGetSceneTextureID(ascSceneID | 2001));
    // Each quad's group: 0 faces, 1 sheet opaque, 2 sheet blended, 3 untextured
    // blended, 4 font, 5 untextured opaque. The names come before the display's
    // own drawing (printed with the font, opaque).
    std::vector<int> groups;
    size_t i = 0;
    while (i < q.size() && q[i].texture == font) ++i;
    EXPECT_EQ(i, 9u) << "RAVO and FENRO first";
    for (; i < q.size(); ++i) {
        const disptest::Quad& d = q[i];
        int g = -1;
        if (d.texture == face1 || d.texture == face2)
            g = 0;
        else if (d.texture == sheet)
            g = d.blended ? 2 : 1;
        else if (d.texture == 0)
            g = d.blended ? 3 : 5;
        else if (d.texture == font)
            g = 4;
        if (groups.empty() || groups.back() != g) groups.push_back(g);
    }
    EXPECT_EQ(groups, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace

namespace {

// The teaching demo: the caption sheets instead of player 2's face (the region's
// sentence sheets), player 1's column alone, and no names, marks or timer.
TEST_F(Task, TheTeachingDemoLoadsItsSheetsAndShowsOnlyPlayerOnesColumn) {
    struct Case {
        uint8_t region;
        bool secondSheet;
    };
    const Case cases[] = {{'J', false}, {'A', true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(char(c.region));
        systemRam.region = c.region;
        teachFlag = 1;
        build(true);
        EXPECT_EQ(w.texFace[1], -1);
        EXPECT_GE(w.texTeach[0], 0);
        EXPECT_GE(w.texTeach[1], 0);
        EXPECT_EQ(w.texTeach[2] >= 0, c.secondSheet);
        playFlag = 1;
        (void)replay();
        frame();
        // On the right half only the caption block, cut from the teaching sheets
        // (and its blended shade).
        int left = 0, right = 0;
        for (const disptest::Quad& q : replay()) {
            if (q.x0 < 192.0f && q.x1 < 192.0f) {
                ++left;
                continue;
            }
            bool caption = q.blended;
            for (int k = 0; k < 3; ++k) caption = caption || (w.texTeach[k] >= 0 && q.texture == handle(w.texTeach[k]));
            if (!caption) ++right;
        }
        EXPECT_GT(left, 20);
        EXPECT_EQ(right, 0) << "nothing of player 2's side, the timer or the marks";
        EXPECT_FALSE(w.side[0].nameShown);
    }
}

}  // namespace

}  // namespace task_test
