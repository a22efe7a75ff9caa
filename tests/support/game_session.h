// A whole game started in-process on the headless backend, for the start-up,
// frame-loop and window tests: every game global at its start value
// (resetGameState), a sandboxed settings store, a fresh data folder holding the
// fighters' models and faces and the in-match display's pictures (the game plays
// a match from its second frame),
// a private single-instance lock, and helpers to step the frame loop and to write
// the files a data folder may hold (opening picture, sound archive).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "program/mainx.h"
#include "support/store_sandbox.h"

namespace kstest {

class GameSession : public ::testing::Test {
protected:
    StoreSandbox store;
    TempDir data;
    TempDir run;  // the lock file and any output files

    // Platform up (headless, data folder `data`) but the game not started, so a
    // test can set the headless controls first.
    void SetUp() override;
    void TearDown() override;

    // ksStartup with these options (headless, platform ready, data folder set).
    // Like every headless run, the game draws only its screenshot frame and the
    // frames of opt.drawnFrames; drawEveryFrame draws them all, for tests that
    // look at the picture wherever the game happens to be.
    bool start(KS_OPTIONS opt = {});
    bool drawEveryFrame = false;
    // Loop passes until `frames` more frames have run (at most `frames` * 4 + 64
    // passes); returns the frames that ran.
    int runFrames(int frames);
    // Runs `frames` frames (two at least) drawing only the one whose picture is
    // presented at their end, for a test that looks at it; returns the frames
    // that ran.
    int runFramesToLook(int frames);
    // Exactly `passes` loop passes; returns the frames that ran meanwhile.
    int step(int passes);
    void shutdownGame();

    bool started() const { return started_; }
    int exitCode() const { return exitCode_; }
    std::string lockPath() const { return run.file("instance.lock"); }

    // The frames about to be built are drawn (runFramesToLook sets it).
    bool drawNow = false;

private:
    bool started_ = false;
    int exitCode_ = 0;
};

// The frame whose picture is presented once the frame loop has run n frames
// (ksFrameNo == n): frame n - 1 is drawn but its swap only recorded.
constexpr uint32_t presentedAfter(uint32_t n) { return n - 2; }

// A 24-bit bottom-up bitmap file of width x height, pixel (x, y) (y from the top)
// coloured by colour(x, y) as 0xRRGGBB.
void writeBitmap24(const std::string& path, int width, int height, uint32_t (*colour)(int x, int y));
// The picture colour of writeBitmap24 as the RGB565 word the game shows.
uint16_t rgb565(uint32_t rrggbb);
// A sound archive at <dir>/wave/se.arc holding only the given sounds of the common
// bank (each a short tone).
void writeCommonSounds(const std::string& dir, const std::vector<int>& sounds);
// A pixel of an RGB565 frame (row 0 at the top).
inline uint16_t pixel(const std::vector<uint16_t>& frame, int width, int x, int y) {
    return frame[static_cast<size_t>(y) * width + x];
}

}  // namespace kstest
