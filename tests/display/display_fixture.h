// Shared set-up of the in-match display's tests: a data folder with the fonts and
// the display's pictures, the rendering library round a recording device (384 x
// 240, so 2D units are pixels), the text output initialised, and a fight frame
// of two fighter records and world flags that a test changes as it needs. The
// display is driven by its steps directly (no process) unless a test starts the
// kernel itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/dispWork.h"
#include "platform/device.h"
#include "support/recording_device.h"

namespace disptest {

// Generated once per test program: BIN/ with the fonts and the display content.
const std::string& displayDataDir();

// A quad as the device received it: corners 0 and 2 in 2D units (y up), their
// texels, the corner colours in corner order, depth and the texture handle.
struct Quad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    uint32_t color[4];
    float z;
    uint32_t texture;
    bool blended;  // drawn while blending was on
};

// The library, the text output and the game state for the display's tests.
void resetDisplayWorld(plat::Device3D* dev);
// Tears the library down again.
void closeDisplayWorld();

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The create event: textures loaded (or not), every piece built.
    void build(bool textures = false);
    // One frame of the display (the clock, the values, the drawing).
    void frame();
    // `n` frames, the frame counter advancing between them.
    void frames(int n);
    // Replays the recorded buffer into a fresh call list; the quads drawn.
    std::vector<Quad> replay();
    uint32_t handle(int textureNumber) const { return dev.textureHandle(textureNumber); }

    kstest::RecordingDevice dev{384, 240};
    GAME_DISP w{};
};

// A sprite's rectangle as x, y, w, h (corner 0 and corner 2).
struct Rect {
    float x, y, w, h;
};
Rect rectOf(const DISP_SPRITE& s);
Rect texelsOf(const DISP_SPRITE& s);
// Its corner colour k as 0xRRGGBBAA.
uint32_t colourOf(const DISP_SPRITE& s, int k = 0);

}  // namespace disptest
