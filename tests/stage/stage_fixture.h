// Shared set-up of the stage tests: the generated data (fighters, effect
// scenes, effect models, stages) in a data folder made once per test program,
// the headless platform on it, a fresh game state, command buffer, scene
// database and process kernel; and a match of two stand-in fighters in front
// of a stage, played frame by frame into the software device as the frame loop
// plays it (the clear colour is the stage's).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/soft/soft_device.h"
#include "state/records.h"
#include "support/store_sandbox.h"

namespace sttest {

class StageData : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The data folder of the test program.
    static const std::string& dataDir();

    // Player 1 (fighter a) against player 2 (fighter b) on `stage`: the stage
    // loaded as the match flow loads it, the fighters, camera, drawing and stage
    // processes made.
    void startMatch(int stage, int a, int b);
    // One frame as the frame loop runs it, presented on the device.
    void frame();
    // The stage alone: loaded as the match flow loads it and its process made
    // (the fighters' records say who fights); `pass` runs one frame of the
    // processes without drawing.
    void startStage(int stage, int a = FT_RAVO, int b = FT_FENRO);
    void pass();
    // The processes of a type made in the last pass (not yet run), in the order
    // they were made: the first four words of each one's work area.
    static std::vector<std::vector<float>> madeLastPass(int type);
    // Frames until the round-start fly-in has handed over to the fight view (at
    // most `limit`); the frames that ran.
    int untilFight(int limit = 400);
    // The presented picture.
    std::vector<uint16_t> picture() const;
    // Writes the presented picture to build/tests/<name>.
    void snapshot(const std::string& name) const;

    static constexpr int W = 320, H = 240;
    std::unique_ptr<plat::SoftDevice> soft = std::make_unique<plat::SoftDevice>(W, H);

private:
    static inline std::unique_ptr<kstest::TempDir> data_;
};

// Pixels that differ between two pictures.
int differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b);
// A pixel's red, green, blue (0..255).
void rgbOf(uint16_t p, int& r, int& g, int& b);

}  // namespace sttest
