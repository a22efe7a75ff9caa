// The attract extras: the story-mode announcement as a process, and the texture
// check screen's stepping through its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "VXLlib/NgrScene.h"
#include "display/display_fixture.h"
#include "game/Announce.h"
#include "game/charCheck.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

namespace attract_test {

namespace {

using disptest::DisplayTest;
using disptest::Quad;

void idle(void*) {
    for (;;) TSNextProcess(1);
}

class Announce : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        TSInit();
        storyOkFlag = 1;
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
    void start() {
        announceFlag = 1;
        ASSERT_NE(TSCreateProcess2(PROC_FREE, storyAnnounce, ANNOUNCE_STACK, ANNOUNCE_MAJOR, (void*)1), nullptr);
    }
    bool running() { return TSCountActiveProcess(PROC_FREE) != 0; }
};

TEST_F(Announce, ALockedStoryModeEndsTheProcessAtOnce) {
    storyOkFlag = 0;
    start();
    pass();
    pass();
    EXPECT_FALSE(running());
    EXPECT_TRUE(replay().empty());
}

TEST_F(Announce, ShowsFor600FramesFromTheFrameAfterTheFadeIn) {
    start();
    for (int i = 0; i < 20; ++i) pass();
    EXPECT_TRUE(running());
    EXPECT_TRUE(replay().empty()) << "idle until the demo match fades in";
    ASSERT_NE(TSCreateProcess2(PROC_FADE_IN, idle, 4096, 127, nullptr), nullptr);
    int frames = 0;
    std::vector<Quad> first;
    while (running() && frames < 1000) {
        pass();
        std::vector<Quad> q = replay();
        if (!q.empty()) ++frames;
        if (frames == 1 && first.empty()) first = q;
    }
    EXPECT_EQ(frames, ANNOUNCE_FRAMES);
    EXPECT_EQ(announceFlag, 0);
    // Five quads over the middle of the screen: the picture's parts, the strips, the panel.
    ASSERT_EQ(first.size(), 5u);
    const float x[5][2] = {{46, 302}, {302, 338}, {46, 52}, {332, 338}, {52, 332}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(first[size_t(k)].x0, x[k][0]) << k;
        EXPECT_FLOAT_EQ(first[size_t(k)].x1, x[k][1]) << k;
        EXPECT_FLOAT_EQ(first[size_t(k)].y0, 72) << k;
        EXPECT_FLOAT_EQ(first[size_t(k)].y1, 168) << k;
    }
    EXPECT_FLOAT_EQ(first[2].u0, 42);  // the left strip mirrored
    EXPECT_FLOAT_EQ(first[2].u1, 36);
    EXPECT_FALSE(first[0].blended);
    EXPECT_TRUE(first[4].blended);
}

TEST_F(Announce, AFlagClearedFromOutsideHidesThePictureButTheProcessRunsOut) {
    ASSERT_NE(TSCreateProcess2(PROC_FADE_IN, idle, 4096, 127, nullptr), nullptr);
    start();
    for (int i = 0; i < 10; ++i) pass();
    EXPECT_FALSE(replay().empty());
    announceFlag = 0;
    int passes = 0;
    while (running() && passes < 1000) {
        pass();
        EXPECT_TRUE(replay().empty());
        ++passes;
    }
    EXPECT_EQ(passes, ANNOUNCE_FRAMES - 10 + 3);  // created, fade-in seen, 600 frames, the end
}

TEST(AnnounceFile, TheRegionChoosesThePicture) {
    EXPECT_STREQ(announceFile('J'), "st_demo.3df");
    EXPECT_STREQ(announceFile('A'), "st_demoe.3df");
    EXPECT_STREQ(announceFile(0), "st_demoe.3df");
}

// ---- the texture check screen ----------------------------------------------------------

class CharCheck : public DisplayTest {
protected:
    CHAR_CHECK c{};
    void SetUp() override {
        DisplayTest::SetUp();
        charCheckInit(&c);
        p1Ctrl = p1CtrlTrg = 0;
    }
    void TearDown() override {
        p1Ctrl = p1CtrlTrg = 0;
        DisplayTest::TearDown();
    }
    // One frame with these newly pressed bits; the entry and texture shown after it.
    std::pair<int, int> press(uint32_t trig) {
        p1CtrlTrg = trig;
        charCheckFrame(&c);
        p1CtrlTrg = 0;
        return {c.current, c.index};
    }
};

TEST_F(CharCheck, StepsThroughEveryTextureAndStopsAtBothEnds) {
    charCheckLoad(&c);
    for (int e = 0; e < 5; ++e) EXPECT_GE(c.entry[e].id, 0) << c.entry[e].file;
    EXPECT_EQ(c.entry[5].file, nullptr);
    EXPECT_EQ(press(PAD_LEFT), std::make_pair(0, 0));  // left at entry 0: nothing
    EXPECT_EQ(press(PAD_RIGHT), std::make_pair(0, 1));  // the scene's second texture
    EXPECT_EQ(press(PAD_RIGHT), std::make_pair(1, 0));
    EXPECT_EQ(press(PAD_RIGHT), std::make_pair(2, 0));
    EXPECT_EQ(press(PAD_RIGHT), std::make_pair(3, 0));
    EXPECT_EQ(press(PAD_RIGHT), std::make_pair(4, 0));
    EXPECT_EQ(press(PAD_RIGHT), std::make_pair(4, 0));  // right at the last: nothing
    EXPECT_EQ(press(PAD_LEFT), std::make_pair(3, 0));
    // The shown texture is the scene's 2001 + index, one 256 x 256 quad.
    (void)replay();
    c.current = 0;
    c.index = 1;
    charCheckFrame(&c);
    const std::vector<Quad> q = replay();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].texture, handle(NgrGetSceneTextureID(c.entry[0].id | 2002)));
    EXPECT_FLOAT_EQ(q[0].x0, 64);
    EXPECT_FLOAT_EQ(q[0].x1, 320);
    // The lever scrolls while held; a button ends the screen.
    p1Ctrl = PAD_UP;
    charCheckFrame(&c);
    charCheckFrame(&c);
    p1Ctrl = 0;
    EXPECT_EQ(c.scroll, 2);
    EXPECT_EQ(charCheckFrame(&c), 0);
    p1CtrlTrg = PAD_GUARD;
    EXPECT_EQ(charCheckFrame(&c), 1);
}

TEST_F(CharCheck, FilesThatFailToLoadAreNeverShown) {
    // The second-layout textures missing: their entries are passed over.
    c.entry[1].file = "missing1.3df";
    c.entry[2].file = "missing2.3df";
    c.entry[0].file = "missing0.bin";
    charCheckLoad(&c);
    EXPECT_LT(c.entry[0].id, 0);
    EXPECT_LT(c.entry[1].id, 0);
    EXPECT_EQ(c.current, 3);  // the first file that loaded
    EXPECT_EQ(press(PAD_LEFT), std::make_pair(3, 0));
    EXPECT_EQ(press(PAD_RIGHT), std::make_pair(4, 0));
    EXPECT_EQ(press(PAD_LEFT), std::make_pair(3, 0));
    (void)replay();
    charCheckFrame(&c);
    for (const Quad& q : replay()) EXPECT_NE(q.texture, 0xFFFFFFFFu);

    // Nothing loaded at all: nothing is drawn.
    for (int e = 0; e < 5; ++e) c.entry[e].file = "missing.bin";
    charCheckLoad(&c);
    EXPECT_EQ(c.current, -1);
    (void)replay();
    charCheckFrame(&c);
    EXPECT_TRUE(replay().empty());
}

}  // namespace

}  // namespace attract_test
