#include "vxl_fixture.h"

namespace vxl_test {

void resetLibraryState() {
    NgrD3DInitBuffer();
    texture_num = 0;
    BeginScene = 0;
    NgrClearTextureTable();
    _ngr_ScreenSize[0] = 640;
    _ngr_ScreenSize[1] = 480;

    _alpha_blending_mode = -1;
    alpha_blend_function = plat::BLEND_INVSRCALPHA;
    _color_alpha = 255.0f;
    DepthMode = 0;
    mipmap_mode = 1;
    texmap_mode = 1;
    crent_mipmap_id = -1;
    point_sample_mode = 0;
    texture_clamp_mode = 0;
    before_point_sample_mode = 1;
    before_texture_clamp_mode = 1;
    NgrClipWindow(-1, 0, 0, 0);
    Ngr2DForceMode(0, 0, 0);
    NgrSetMillerMode(0);
    _znear = 1.0f;
}

std::vector<std::pair<uint32_t, uint32_t>> records() {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const uint32_t* p = buffer_base; p != nullptr && p < buffer_stack; p += p[1]) {
        out.emplace_back(p[0], p[1]);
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
