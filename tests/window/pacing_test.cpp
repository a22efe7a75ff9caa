// Frame presentation and its pacing on the virtual clock: the lag accounting of a
// window (or a full-screen mode that is not exactly 60 Hz), and the display's own
// pace at 60 Hz full screen.
#include <gtest/gtest.h>

#include <memory>

#include "VXLlib/NgrAppWindow.h"
#include "platform/headless/headless.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"
#include "support/game_session.h"
#include "support/store_sandbox.h"

namespace pacing_test {

namespace {

class PacingTest : public ::testing::Test {
protected:
    kstest::TempDir data;
    std::unique_ptr<plat::SoftDevice> dev;

    void SetUp() override {
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
        dev = std::make_unique<plat::SoftDevice>(8, 8);
        NgrSetD3DDevice(dev.get());
        window_mode = 1;
        refresh_not_60Hz = 1;
        NgrResetFramePacing();
        _ngr_PresentCount = 0;
    }
    void TearDown() override {
        NgrSetD3DDevice(nullptr);
        refresh_not_60Hz = 0;
        window_mode = 0;
        NgrResetFramePacing();
        plat::shutdown();
    }
    // Milliseconds one presentation took on the virtual clock.
    uint32_t present() {
        const uint32_t t = plat::ticks();
        NgrD3DSwapBuffers(1);
        return plat::ticks() - t;
    }
};

TEST_F(PacingTest, WaitsOfExactly17MsGrowTheLagUntilAFrameGoesWithoutWaiting) {
    for (int k = 1; k <= 56; ++k) {
        ASSERT_EQ(present(), 17u) << "frame " << k;
        ASSERT_NEAR(stack_count, 0.3f * k, 1e-3f) << "frame " << k;
    }
    // The lag has reached 16.7: the next frame is presented at once.
    EXPECT_EQ(present(), 0u);
    EXPECT_NEAR(stack_count, 0.3f * 56 - 16.7f, 1e-3f);
    EXPECT_EQ(_ngr_PresentCount, 57u);
    // The next wait counts from the last frame that waited, not from the one that did not.
    plat::headless::advanceClock(10);
    EXPECT_EQ(present(), 7u);
}

TEST_F(PacingTest, LargeLagsArePaidOffWithoutWaiting) {
    struct Case {
        float lag;
        uint32_t waited;
        float after;
    };
    const Case cases[] = {
        {100.0f, 0, 16.5f},         // above 90: steps of 16.7 until at most 16.7 (five of them)
        {90.0f, 0, 73.3f},          // up to 90: one step
        {50.0f, 0, 33.3f},
        {16.7f, 0, 0.0f},
        {16.6f, 17, 16.6f + 0.3f},  // below 16.7: a 17 ms wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lag);
        NgrResetFramePacing();
        ASSERT_EQ(present(), 17u);  // the first presentation starts the clock
        stack_count = c.lag;
        EXPECT_EQ(present(), c.waited);
        EXPECT_NEAR(stack_count, c.after, 1e-3f);
        if (c.waited == 0) {
            EXPECT_LE(stack_count, c.lag > 90.0f ? 16.7f : c.lag);
        }
    }
}

TEST_F(PacingTest, WithoutPacingNothingWaits) {
    refresh_not_60Hz = 0;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(present(), 0u);
    EXPECT_EQ(_ngr_PresentCount, 10u);
}

// ---- the display's refresh against the lag accounting, through the frame loop ----------------

class RefreshTest : public kstest::GameSession {
protected:
    // Average milliseconds per frame over `frames` frames after the first few.
    double frameTime(int frames) {
        runFrames(5);
        const uint32_t t0 = plat::ticks();
        EXPECT_EQ(runFrames(frames), frames);
        return static_cast<double>(plat::ticks() - t0) / frames;
    }
};

TEST_F(RefreshTest, FullScreenAtExactly60HzNeedsNoPacingOtherRatesPace) {
    struct Case {
        int hz;
        int paced;
        double msLo, msHi;
    };
    const Case cases[] = {
        {60, 0, 16.5, 16.85},  // the flip waits for the display's refresh
        {75, 1, 16.6, 17.0},   // 17 ms waits (with a frame let through now and then: 16.7 on
                               // average); the 13.3 ms refresh never holds the flip
        {50, 1, 19.8, 20.2},   // slower than 60: each flip waits for the next 20 ms refresh
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        shutdownGame();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
        plat::headless::setDisplayModes({{640, 480, 16, c.hz}, {640, 480, 32, 60}});
        KS_OPTIONS opt;
        opt.windowMode = 0;
        ASSERT_TRUE(start(opt));
        EXPECT_EQ(refresh_not_60Hz, c.paced);
        EXPECT_EQ(_ngr_RefreshRate, c.hz);
        const double ms = frameTime(120);
        EXPECT_GE(ms, c.msLo);
        EXPECT_LE(ms, c.msHi);
    }
}

TEST_F(RefreshTest, AWindowIsPacedTo60FramesASecond) {
    KS_OPTIONS opt;
    opt.windowMode = 1;
    ASSERT_TRUE(start(opt));
    EXPECT_EQ(refresh_not_60Hz, 1);
    // 17 ms waits, and every 57th frame goes without one: 16.7 ms on average.
    const double ms = frameTime(570);
    EXPECT_NEAR(ms, 16.7, 0.02);
}

}  // namespace

}  // namespace pacing_test
