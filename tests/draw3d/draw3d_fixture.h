// Shared set-up of the 3D drawing tests: a fresh command buffer and the recording
// device, the library state at its load values, and a camera at the origin
// looking down -z (x right, y up; the eye depth w of a point is -z), field of view
// 90 degrees, aspect 1, near plane 1, on the whole 640 x 480 screen. One world
// unit at depth w is 320 / w pixels across and 240 / w pixels up.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "VXLlib/Ngr.h"
#include "support/recording_device.h"

namespace d3test {

// The library's state back to its load values, with the test camera.
void resetState();

// The primitives in the command buffer, as recorded (before any replay).
struct Prim {
    uint32_t type;
    std::vector<plat::TLVertex> v;
};
std::vector<Prim> recorded();
// Every vertex of the recorded triangle lists, in order (three per triangle).
std::vector<plat::TLVertex> triangleVertices();
// The number of primitives of a type.
size_t countOf(uint32_t type);

inline uint32_t alphaOf(uint32_t color) { return color >> 24; }
inline uint32_t redOf(uint32_t color) { return (color >> 16) & 0xFF; }
inline uint32_t greenOf(uint32_t color) { return (color >> 8) & 0xFF; }
inline uint32_t blueOf(uint32_t color) { return color & 0xFF; }

// Screen position of a point (x, y, -w) under the test camera.
inline float screenX(float x, float w) { return 320.0f + x / w * 320.0f; }
inline float screenY(float y, float w) { return 240.0f - y / w * 240.0f; }

class Draw3DTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Empties the command buffer (after set-up records, for instance).
    void clearRecords();
    // Replays the buffer into a cleared call list.
    void replay() {
        dev.reset();
        NgrD3DDrawBufferedPrimitive();
    }

    kstest::RecordingDevice dev;
};

}  // namespace d3test
