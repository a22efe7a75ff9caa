/*
 * Gives each VxlTest the same start: SetUp() resets the library's globals before it attaches the
 * recording device, TearDown() frees the buffer before detaching it, and records() lists what the
 * buffer holds.
 */
#include "vxl_fixture.h"

#include "support/library_state.h"

namespace vxl_test {

void resetLibraryState() {
    kstest::resetCommandBuffer();
    _ngr_ScreenSize[0] = 640;
    _ngr_ScreenSize[1] = 480;

    mipmap_mode = 1;
    kstest::resetRenderState(-1);
    Ngr2DForceMode(0, 0, 0);
    NgrSetMillerMode(0);
    _znear = 1.0f;
}

std::vector<std::pair<uint32_t, uint32_t>> records() {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const uint32_t* p = buffer_base; p != nullptr && p < buffer_stack; p += p[1]) {
        out.emplace_back(p[0], p[1]);
        // Each record's length moves the walk on, so a length of 0 would loop for ever.
        if (p[1] < 2) break;
    }
    return out;
}

void VxlTest::SetUp() {
    resetLibraryState();
    NgrSetD3DDevice(&dev);
}

void VxlTest::TearDown() {
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
}

}  // namespace vxl_test
