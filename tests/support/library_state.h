// Resets shared by the rendering-library tests: the command buffer and texture
// table emptied, the render state put back, and a fixture that binds the
// recording device as the library's device round an empty scene database.
#pragma once

#include <gtest/gtest.h>

#include "support/recording_device.h"

namespace kstest {

// A fresh command buffer and an empty texture table: no texture numbers handed
// out, no scene open.
void resetCommandBuffer();

// Blending at `alphaBlending` (-1 as loaded, 0 as start-up leaves it), the
// inverse-source-alpha blend, full colour alpha, depth always, texturing on with
// no texture current, bilinear wrapped sampling already recorded, and the clip
// window on the whole screen.
void resetRenderState(int alphaBlending);

// resetCommandBuffer with the recording device bound; the tear-down empties the
// scene database, replays what is left and frees the buffer.
class RecordingLibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Replays the buffer into a cleared call list.
    void replay();

    kstest::RecordingDevice dev;
};

}  // namespace kstest
