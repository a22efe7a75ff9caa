// Shared set-up of the effect tests: a fresh game state, the recording device
// behind a fresh command buffer, the process kernel, and a camera at the origin
// looking down -z (field of view 90 degrees, aspect 1, near distance 1), so that
// a point at z = -w has the sort depth 1 / w and sits at screen x = x / w.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "platform/soft/soft_device.h"
#include "support/recording_device.h"

namespace fxtest {

// A recorded primitive of the command buffer.
struct Prim {
    uint32_t type;
    std::vector<plat::TLVertex> v;
};

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The primitives recorded since the last clear, and a clear.
    static std::vector<Prim> recorded();
    static void clearRecords();
    // Loads the generated common effect scene into slot 2 (and the same file as
    // the players' slots 0 and 1).
    static void loadCommonScene();
    // A pooled sprite of the row at (x, y, z) with scale 1 and the given flags.
    static EFF_WORK* sprite(const EFFECT_INFO* row, float x, float y, float z, uint32_t flags = 0, int slot = 2);
    // The drawing process's frame, its recorded primitives counted.
    static int frameDraws();

    kstest::RecordingDevice dev;
};

// Effects drawn into pictures: a fresh game state and kernel, a W x H software
// device behind a fresh command buffer, a 60-degree camera (near distance 10) at
// the origin looking down -z, the draw lists empty and drawing on.
class PictureTest : public ::testing::Test {
protected:
    static constexpr int W = 320, H = 240;
    void SetUp() override;
    void TearDown() override;

    // Moves the camera to `eye`, still looking down -z.
    static void placeCamera(const float* eye);
    // Reads a generated effect scene (BIN/<file>) into the slot; false when it
    // does not load.
    static bool loadEffectScene(const char* file, int slot);
    // One frame of the drawing process on a cleared screen, presented.
    void drawPicture(uint8_t r, uint8_t g, uint8_t b);

    std::unique_ptr<plat::SoftDevice> dev = std::make_unique<plat::SoftDevice>(W, H);
};

// Two shots that strike each other's target circles at (0, y) in this frame's
// hit check (the round in play).
void meetShots(FA_DATA& a, FA_DATA& b, float y);

// A row of one frame made by a test: frame 0 on texture 2001, 64 texels, divisor 4.
struct TestRow {
    EFFECT_COORD frame[4];
    EFFECT_INFO row;
    TestRow(const uint8_t* anim, const uint8_t* end, uint32_t flags);
};

}  // namespace fxtest
