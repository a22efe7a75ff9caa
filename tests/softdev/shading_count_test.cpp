// Counting what opaque draws shade: fragments that pass the depth test and
// the pixels they fall on; blended and cut-out draws are not counted, and
// counting leaves the pixels as they are drawn without it.
#include <vector>

#include "softdev/soft_fixture.h"

namespace shading_count_test {

namespace {

class ShadingCount : public softtest::SoftFixture {
protected:
    ShadingCount() {
        rs(plat::RS_ALPHABLENDENABLE, 0);
        rs(plat::RS_ALPHATESTENABLE, 0);
    }
};

// Two 8 x 8 quads overlapping in a 4 x 8 strip: drawn back to front the
// strip is shaded twice, front to back once.
TEST_F(ShadingCount, BackToFrontShadesTheOverlapTwice) {
    struct Case {
        float zFirst, zSecond;
        uint64_t fragments;
    };
    for (const Case c : {Case{0.8f, 0.2f, 128}, Case{0.2f, 0.8f, 96}}) {
        dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        dev.countShading(true);
        quad(0, 0, 8, 8, c.zFirst, 0xFFFF0000u);
        quad(4, 0, 12, 8, c.zSecond, 0xFF00FF00u);
        const plat::SoftDevice::ShadingCount n = dev.shadingCount();
        EXPECT_EQ(n.fragments, c.fragments) << c.zFirst;
        EXPECT_EQ(n.pixels, 96u) << c.zFirst;
    }
}

TEST_F(ShadingCount, BlendedDrawsAreNotCounted) {
    rs(plat::RS_ALPHABLENDENABLE, 1);
    dev.countShading(true);
    quad(0, 0, 8, 8, 0.5f, 0x80FF0000u);  // translucent
    EXPECT_EQ(dev.shadingCount().fragments, 0u);
    quad(0, 0, 8, 8, 0.4f, 0xFFFF0000u);  // alpha 255 at every vertex: opaque
    EXPECT_EQ(dev.shadingCount().fragments, 64u);
}

TEST_F(ShadingCount, CountingKeepsThePixels) {
    auto scene = [&] {
        dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        quad(0, 0, 20, 20, 0.6f, 0xFF3080F0u);
        quad(5, 3, 30, 17, 0.3f, 0xFFF08030u);
        const uint16_t* p = dev.backBuffer();
        return std::vector<uint16_t>(p, p + 32 * 32);
    };
    const std::vector<uint16_t> plain = scene();
    dev.countShading(true);
    EXPECT_EQ(scene(), plain);
}

}  // namespace

}  // namespace shading_count_test
