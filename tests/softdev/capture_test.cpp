// The benchmark's captured fight frames (bench/game_capture.h) against what
// the game draws in the same frames. A headless game draws only the frames it
// is asked for, and in the others the part display records none of the plain
// parts' triangles: a capture that stopped asking would time frames missing
// most of their triangles, silently. Two runs of the benchmark's fight up to
// the last of the six frames the benchmarks time (the boot, the attract pass
// and the select screen, then 1,200 frames from the first round's READY): the
// benchmark's, drawing the frames around each capture, and the reference,
// recording every frame from the first capture on as a game on a display
// does (its device drawing none: the calls are what is compared). On the data
// folder ks3030-mkdata wrote; listed in tests/ctest_cost.txt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/frame_stream.h"
#include "bench/game_capture.h"
#include "support/effect_data.h"
#include "support/store_sandbox.h"

namespace capture_test {

TEST(BenchCapture, CapturedFightFramesHoldEverythingTheGameDraws) {
    kstest::TempDir scratch;
    const std::string data = kstest::generatedDataFolder(scratch.path());
    // The frames the benchmarks time: both fighters, the stage, the display.
    const std::vector<int>& at = bench::kCaptureFrames;
    const int total = at.back() + 1;
    const bench::GameRun captured = bench::runGame(at, total, data);
    const bench::GameRun drawn = bench::runGame(at, total, data, bench::Drawn::EveryFrameFromTheFirst);
    ASSERT_TRUE(captured.ok);
    ASSERT_TRUE(drawn.ok);
    ASSERT_EQ(captured.frames.size(), at.size());
    ASSERT_EQ(drawn.frames.size(), at.size());
    for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE("captured frame " + std::to_string(at[i]));
        const bench::StreamFigures c = bench::figures(captured.frames[i]);
        const bench::StreamFigures d = bench::figures(drawn.frames[i]);
        // The game's own frame holds a fight: two fighters and a stage.
        EXPECT_GT(d.triangles, 1000);
        EXPECT_GT(d.pixels, 300000.0);
        EXPECT_GE(c.draws, d.draws);
        EXPECT_GE(c.triangles, d.triangles);
        EXPECT_GE(c.pixels, d.pixels);
    }
}

}  // namespace capture_test
