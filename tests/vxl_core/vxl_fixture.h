// Shared set-up of the rendering-library tests: a fresh command buffer, the
// recording device as the library's device, and the library state at its load
// values.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "VXLlib/Ngr.h"
#include "support/recording_device.h"

namespace vxl_test {

// Puts the library's global state back to its load values.
void resetLibraryState();

// The records of the command buffer as (operation, length in dwords).
std::vector<std::pair<uint32_t, uint32_t>> records();

class VxlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replays the buffer into a cleared call list.
    void replay() {
        dev.reset();
        NgrD3DDrawBufferedPrimitive();
    }

    kstest::RecordingDevice dev;
};

}  // namespace vxl_test
