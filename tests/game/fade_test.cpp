// The screen fades as processes of the kernel: the alpha of the full-screen
// rectangle frame by frame (the float sums of the step), the colour, the black
// clear colour on the fade-out's last rising frame, the frames a fade lives and
// the short fades of one and two frames.
#include <gtest/gtest.h>

#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrEnvGroup.h"
#include "game/demo.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace fade_test {

namespace {

struct FADE_FRAME {
    int alpha;        // the rectangle's alpha, -1 when nothing was drawn
    uint32_t rgb;     // its colour
    bool clearBlack;  // the clear colour is black after the frame
    bool alive;       // the fade is still a process after the frame
};

class Fade : public kstest::RecordingLibraryTest {
protected:
    void SetUp() override {
        RecordingLibraryTest::SetUp();
        kstest::resetGameState();
        TSInit();
    }
    void TearDown() override {
        TSInit();
        RecordingLibraryTest::TearDown();
    }
    // Runs frames until the fade is gone (at most `limit`), one entry a frame.
    std::vector<FADE_FRAME> run(int type, int limit) {
        TSSortProcess();  // created in frame F: first runs in F + 1
        std::vector<FADE_FRAME> out;
        for (int i = 0; i < limit && TSCountActiveProcess(type) > 0; ++i) {
            NgrClearColor(255, 0, 0, 0);
            TSServeProcess();
            replay();
            FADE_FRAME f{-1, 0, false, false};
            for (const kstest::DeviceCall& c : dev.calls)
                if (c.kind == kstest::DeviceCall::Draw && !c.vertices.empty()) {
                    f.alpha = int(c.vertices[0].color >> 24);
                    f.rgb = c.vertices[0].color & 0xFFFFFF;
                }
            f.clearBlack = _ngr_ClearMaterial.diffuse[0] == 0.0f;
            TSSortProcess();
            f.alive = TSCountActiveProcess(type) > 0;
            out.push_back(f);
        }
        // A fade-out's process ends in the frame after its last draw, drawing nothing.
        ranFrames = int(out.size());
        while (!out.empty() && out.back().alpha < 0) out.pop_back();
        return out;
    }
    int ranFrames = 0;  // frames the fade's process ran, its ending one included
};

TEST_F(Fade, ABlackFadeOutOfThirtyRisesByRepeatedSumsAndHoldsFullOnItsLastFrame) {
    ASSERT_NE(goFadeOut(30), nullptr);
    const std::vector<FADE_FRAME> f = run(PROC_FADE_OUT, 40);
    ASSERT_EQ(f.size(), 30u) << "drawn on frames F + 1 .. F + 30";
    float sum = 0.0f;
    const float step = 256.0f / 29.0f;
    for (int k = 0; k < 29; ++k) {
        sum += step;
        EXPECT_EQ(f[k].alpha, sum > 255.0f ? 255 : int(sum)) << "frame " << k + 1;
        EXPECT_EQ(f[k].rgb, 0u);
        EXPECT_EQ(f[k].clearBlack, k == 28) << "the clear colour turns black on the 29th frame only";
    }
    EXPECT_EQ(f[0].alpha, 8);
    EXPECT_EQ(f[1].alpha, 17);
    EXPECT_EQ(f[2].alpha, 26);
    EXPECT_EQ(f[28].alpha, 255) << "256 clamped";
    EXPECT_EQ(f[29].alpha, 255);
    EXPECT_EQ(ranFrames, 31) << "it ends in the next frame, drawing nothing";
}

TEST_F(Fade, AWhiteFadeOutOfFortyIsWhiteAndStillLeavesTheClearColourBlack) {
    ASSERT_NE(goFadeOutW(40), nullptr);
    const std::vector<FADE_FRAME> f = run(PROC_FADE_OUT, 50);
    ASSERT_EQ(f.size(), 40u);
    for (const FADE_FRAME& x : f) EXPECT_EQ(x.rgb, 0xFFFFFFu);
    EXPECT_TRUE(f[38].clearBlack) << "frame 39";
    EXPECT_FALSE(f[37].clearBlack);
    EXPECT_EQ(f[38].alpha, 255);
}

TEST_F(Fade, AFadeInOfFifteenFallsToZeroAndEndsWithoutAnotherFrame) {
    ASSERT_NE(goFadeIn(15), nullptr);
    const std::vector<FADE_FRAME> f = run(PROC_FADE_IN, 20);
    ASSERT_EQ(f.size(), 15u) << "14 falling frames, then the final draw at 0 in the frame the fade ends";
    float a = 255.0f;
    for (int k = 0; k < 14; ++k) {
        a -= 256.0f / 14.0f;
        EXPECT_EQ(f[k].alpha, a < 0.0f ? 0 : int(a)) << "frame " << k + 1;
        EXPECT_FALSE(f[k].clearBlack) << "a fade-in never touches the clear colour";
    }
    EXPECT_EQ(f[0].alpha, 236);
    EXPECT_EQ(f[1].alpha, 218);
    EXPECT_EQ(f[13].alpha, 0);
    EXPECT_TRUE(f[13].alive);
    EXPECT_EQ(f[14].alpha, 0);
    EXPECT_FALSE(f[14].alive);
    EXPECT_EQ(ranFrames, 15);
}

TEST_F(Fade, ShortFadesHaveNoStepToDivideBy) {
    struct Case {
        bool out;
        int n;
        std::vector<int> alphas;
        int blackAt;  // the frame whose clear colour turns black, -1 none
    };
    const Case cases[] = {
        {true, 2, {255, 255}, 0},  // one rising frame at 256 clamped, then the final frame
        {true, 1, {255}, -1},      // a single frame at full alpha
        {true, 0, {255}, -1},
        {false, 2, {0, 0}, -1},    // one loop frame at 255 - 256 clamped, then the final draw at 0
        {false, 1, {0}, -1},       // only the final draw at 0
        {false, 0, {0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.out ? "out " : "in ") << c.n);
        TSInit();
        const int type = c.out ? PROC_FADE_OUT : PROC_FADE_IN;
        ASSERT_NE(c.out ? goFadeOut(c.n) : goFadeIn(c.n), nullptr);
        const std::vector<FADE_FRAME> f = run(type, 5);
        ASSERT_EQ(f.size(), c.alphas.size());
        for (size_t k = 0; k < f.size(); ++k) {
            EXPECT_EQ(f[k].alpha, c.alphas[k]) << "frame " << k + 1;
            EXPECT_EQ(f[k].clearBlack, int(k) == c.blackAt);
        }
    }
}

}  // namespace

}  // namespace fade_test
