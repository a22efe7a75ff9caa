// The attract sequence's screens, each run in a process of a fresh kernel and
// recorded by a device double: the region 'A' signature screens, the sign, the
// title and the boot notice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "game/demo.h"
#include "game/mother.h"
#include "platform/plat.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/library_state.h"
#include "support/recording_device.h"

namespace attract_screens_test {

namespace {

// A quad as the device drew it: corners in device pixels (y up), depth priority,
// the colour of its first corner (ARGB).
struct Quad {
    float x0, y0, x1, y1;
    int priority;
    uint32_t colour;
};

// Set by start() before the process is created and called by runner, which gets a null argument
// and so has no other way to learn which screen to run.
void (*screen)() = nullptr;
bool done = false;
// Process body shared by the tests: it takes its creation event off the queue, narrows the event
// mask, runs the screen to its return and then raises done for the test's loop.
void runner(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    screen();
    done = true;
    // The process parks here instead of returning, so it still counts as one active PROC_FREE
    // after its screen has ended; the boot notice test relies on that count.
    for (;;) TSNextProcess(1);
}

class Screens : public ::testing::Test {
protected:
    void SetUp() override { open(kstest::displayDataDir()); }
    // Kept apart from SetUp so that a test can close the session and reopen it on another data
    // folder. The region falls back to 'J' here, so a test sets its own region afterwards.
    void open(const std::string& data) {
        kstest::resetGameState();
        TSInit();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data}));
        kstest::resetCommandBuffer();
        NgrSetD3DDevice(&dev);
        NgrD3DSetZMax(65000.0f);
        Ngr2DForceMode(1, 384, 240);  // the game's 2D space, whatever an earlier test left
        systemRam.region = 'J';
        done = false;
    }
    void close() { kstest::closeGameSession(); }
    void TearDown() override { close(); }
    // Starts the screen in a process; the frame that creates it is run, so the
    // next frame is the screen's first.
    void start(void (*s)()) {
        screen = s;
        ASSERT_NE(TSCreateProcess2(PROC_FREE, runner, 16384, 50, nullptr), nullptr);
        frame();
    }
    // One frame; the quads it drew.
    std::vector<Quad> frame() {
        // Dropping the calls of the frame before makes the result hold this frame's drawing alone.
        dev.reset();
        NgrD3DBeginScene();
        TSServeProcess();
        NgrD3DEndScene();
        // The buffered primitives have to reach the device before dev.calls is read below.
        NgrD3DDrawBufferedPrimitive();
        TSSortProcess();
        std::vector<Quad> out;
        for (const kstest::DeviceCall& c : dev.calls) {
            if (c.kind != kstest::DeviceCall::Draw || c.a != plat::PT_TRIANGLESTRIP || c.vertices.size() != 4) continue;
            const plat::TLVertex* v = c.vertices.data();
            // Corners 0 and 3 of a four-vertex strip are diagonal opposites, so they give the
            // whole rectangle. 240 - sy turns the device's downward y upward, and sz * 65536
            // recovers the priority: a depth of 10 / 65536 gives 10.
            out.push_back({v[0].sx, 240.0f - v[0].sy, v[3].sx, 240.0f - v[3].sy, int(std::lround(v[0].sz * 65536.0f)),
                           v[0].color});
        }
        return out;
    }
    // Counts exact priority matches. Zero for the picture's priority is how the loops below
    // recognise a frame that shows no picture.
    static int count(const std::vector<Quad>& q, int priority) {
        int n = 0;
        for (const Quad& x : q) n += x.priority == priority ? 1 : 0;
        return n;
    }

    // The same size as the forced 2D space, so positions in that space can be compared with device
    // pixels without scaling.
    kstest::RecordingDevice dev{384, 240};
};

void signature0() { sinOsDisp(0); }
void signature1() { sinOsDisp(1); }
void signature2() { sinOsDisp(2); }

TEST_F(Screens, EachSignatureScreenShowsItsPicturesWithJoiningRefusedUntilItEnds) {
    systemRam.region = 'A';
    struct Case {
        void (*run)();
        // frames counts the frames that show the picture, not the screen's whole run; blocks is
        // the number of priority 9 quads, with their left edges in blockX.
        int frames, blocks;
        float blockX[2];
    };
    const Case cases[] = {{signature0, 120, 1, {192, 0}}, {signature1, 120, 2, {128, 256}}, {signature2, 180, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames * 10 + c.blocks);
        // The previous case's runner is still parked in its loop, so each case begins with a fresh
        // kernel.
        TSInit();
        done = false;
        // Both flags start at 1, so the 0 expected of attentionFlag during the screen and of
        // canNotStart after it must have been written by the screen itself.
        canNotStart = 1;
        attentionFlag = 1;
        start(c.run);
        int shown = 0, frames = 0;
        // The limit ends the loop if a screen hangs; the done check after it tells a real end from
        // a run cut short.
        while (!done && frames < 400) {
            const std::vector<Quad> q = frame();
            ++frames;
            if (count(q, 10) == 0) continue;
            ++shown;
            ASSERT_EQ(count(q, 10), 2) << "the two halves";
            ASSERT_EQ(count(q, 9), c.blocks);
            // The left half starts at -64 and the right at 192, the middle of the 384-wide space,
            // so a 256-wide left half meets the right one there.
            EXPECT_EQ(q[0].x0, 192 - 256) << "left half";
            EXPECT_EQ(q[1].x0, 192) << "right half";
            for (int b = 0; b < c.blocks; ++b) {
                // Blocks are looked up after the two halves, so the drawing order matters. In the
                // second case they cover 128 to 256 and 256 to 384.
                EXPECT_EQ(q[size_t(2 + b)].x0, c.blockX[b]);
                EXPECT_EQ(q[size_t(2 + b)].x1 - q[size_t(2 + b)].x0, 128);
            }
            EXPECT_EQ(canNotStart, 1);
            EXPECT_EQ(creditNotDisp, 1) << "no credit line";
            EXPECT_EQ(attentionFlag, 0) << "no notice overlay";
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(shown, c.frames);
        EXPECT_EQ(canNotStart, 0) << "joining allowed again";
        EXPECT_EQ(creditNotDisp, 0);
        EXPECT_EQ(attentionFlag, 1);
        EXPECT_EQ(TSCountActiveProcess(PROC_FADE_IN) + TSCountActiveProcess(PROC_FADE_OUT), 0) << "no fades";
    }
}

TEST_F(Screens, TheSignShowsNinetyFramesBetweenFifteenFrameFades) {
    start(dispSign);
    int frames = 0, shown = 0, fadeOutFrom = -1;
    while (!done && frames < 200) {
        const std::vector<Quad> q = frame();
        // Taken before the increment, so this is a zero-based frame index. 75 out of 90 shown
        // frames leaves 75 to 89, the fifteen frames of the fade.
        if (fadeOutFrom < 0 && TSCountActiveProcess(PROC_FADE_OUT)) fadeOutFrom = frames;
        if (frames == 0) {
            EXPECT_EQ(TSCountActiveProcess(PROC_FADE_IN), 1);
        }
        ++frames;
        if (count(q, 10) == 0) continue;
        ++shown;
        // A corner at (64, -8) centres a 256 x 256 picture on (192, 120), the middle of the
        // screen.
        EXPECT_EQ(q[0].x0, 192 - 128);
        EXPECT_EQ(q[0].y0, 120 - 128);
    }
    EXPECT_EQ(frames, 92) << "91 frames, ended on the next";
    EXPECT_EQ(shown, 90);
    EXPECT_EQ(fadeOutFrom, 75);
}

TEST_F(Screens, TheTitleFadesInFromWhiteOnlyAfterAnOpeningFight) {
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        TSInit();
        done = false;
        // The flag is the sole difference between the two passes: 0 expects a black fade and 1 a
        // white one, with the same length and fade-out frame.
        attractDemoFlag = uint8_t(opening);
        start(title);
        int frames = 0, fadeOutFrom = -1;
        uint32_t fadeColour = 0;
        while (!done && frames < 700) {
            const std::vector<Quad> q = frame();
            if (fadeOutFrom < 0 && TSCountActiveProcess(PROC_FADE_OUT)) fadeOutFrom = frames;
            // The fade quad is picked out by priority 2, and its alpha is masked off so that the
            // colour compares the same however far the fade has come.
            if (frames == 1) {
                for (const Quad& x : q)
                    if (x.priority == 2) fadeColour = x.colour & 0xFFFFFF;
            }
            if (frames == 2) {
                EXPECT_EQ(count(q, 10), 7) << "six logo tiles and the emblem";
                EXPECT_EQ(count(q, 256), 1) << "the backdrop";
            }
            ++frames;
        }
        EXPECT_EQ(frames, 602) << "601 frames, ended on the next";
        EXPECT_EQ(fadeOutFrom, 570);
        EXPECT_EQ(fadeColour, opening ? 0xFFFFFFu : 0u);
    }
}

TEST_F(Screens, TheTitlesLogoTilesFormOneMosaicOverTheScreen) {
    start(title);
    frame();
    const std::vector<Quad> q = frame();
    // Guards the fixed indices below: 0 to 5 are the logo tiles and 6 is the emblem, in drawing
    // order.
    ASSERT_GE(q.size(), 7u);
    // The 640 x 480 space on the 384 x 240 device: a tile is 153.6 x 128.
    const float sx = 384.0f / 640.0f, sy = 240.0f / 480.0f;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Tile 4, for example, is column 1 of the second row: x is 256 * 0.6 = 153.6 and y is
        // 295.5 * 0.5 = 147.75.
        EXPECT_NEAR(q[size_t(i)].x0, 256 * (i % 3) * sx, 0.01);
        EXPECT_NEAR(q[size_t(i)].y0, (i < 3 ? 40.0f : 295.5f) * sy, 0.01);
    }
    EXPECT_NEAR(q[6].x0, 192 - 64, 0.01) << "the emblem in the 384 x 240 space";
    EXPECT_NEAR(q[6].y0, 120 - 132, 0.01);
}

TEST_F(Screens, TheBootNoticePrintsTheRegionsLinesFor120Frames) {
    // SetUp has already opened a session on the display data, so that one is closed before the
    // platform is started again on the other folder.
    close();
    open(kstest::storyDataDir());  // the sprite font
    struct Case {
        uint8_t region;
        int margin;
        const char* const* lines;
    };
    // 'X' stands for a region without lines of its own and expects the same text and margin as
    // 'O'.
    const Case cases[] = {{'J', 3, noticeJ}, {'A', 2, noticeA}, {'O', 0, noticeO}, {'X', 0, noticeO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        TSInit();
        done = false;
        systemRam.region = c.region;
        start(notice);
        int frames = 0;
        std::vector<Quad> q;
        while (!done && frames < 200) {
            std::vector<Quad> f = frame();
            // One frame from well inside the run is kept, because the last frames may no longer
            // hold the text.
            if (frames == 5) q = f;
            ++frames;
        }
        EXPECT_EQ(frames, 121);
        EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 1) << "the text process is gone";
        // One glyph per printed character; the heading's bottom and the last line's.
        size_t glyphs = std::strlen("NOTICE");
        // The list ends at a null pointer. Spaces draw no quad, so they are left out of the glyph
        // count.
        int lines = 0;
        for (; c.lines[lines]; ++lines)
            for (const char* p = c.lines[lines]; *p; ++p) glyphs += *p != ' ';
        ASSERT_EQ(q.size(), glyphs);
        EXPECT_FLOAT_EQ(q.front().y0, 240.0f - 8.0f * float(c.margin + 4));
        // Rows are 8 pixels high and the text lines are two rows apart, starting three rows below
        // the heading. With margin 3 the heading's bottom is 240 - 56 = 184 and the first line's
        // is 240 - 80 = 160.
        EXPECT_FLOAT_EQ(q.back().y0, 240.0f - 8.0f * float(c.margin + 2 * (lines - 1) + 7));
    }
}

}  // namespace

}  // namespace attract_screens_test
