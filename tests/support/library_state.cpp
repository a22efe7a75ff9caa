/*
 * Puts the rendering library's globals back to known values, since they outlive a single test. The
 * fixture binds its own recording device on a fresh command buffer, and replay sends the buffered
 * drawing to it.
 */
#include "support/library_state.h"

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DLoadTextureSurf.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"

namespace kstest {

void resetCommandBuffer() {
    NgrD3DInitBuffer();
    texture_num = 0;
    BeginScene = 0;
    NgrClearTextureTable();
}

void resetRenderState(int alphaBlending) {
    _alpha_blending_mode = alphaBlending;
    alpha_blend_function = plat::BLEND_INVSRCALPHA;
    _color_alpha = 255.0f;
    DepthMode = 0;
    texmap_mode = 1;
    crent_mipmap_id = -1;
    point_sample_mode = 0;
    texture_clamp_mode = 0;
    before_point_sample_mode = 1;
    before_texture_clamp_mode = 1;
    NgrClipWindow(-1, 0, 0, 0);
}

void RecordingLibraryTest::SetUp() {
    resetCommandBuffer();
    NgrSetD3DDevice(&dev);
}

void RecordingLibraryTest::TearDown() {
    NgrResetScene();
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    // The device is a member of the fixture and dies with it, so it is unbound last, after the
    // remaining drawing has been replayed.
    NgrSetD3DDevice(nullptr);
}

void RecordingLibraryTest::replay() {
    dev.reset();
    NgrD3DDrawBufferedPrimitive();
}

}  // namespace kstest
