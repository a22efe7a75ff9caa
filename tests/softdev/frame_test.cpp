// Presentation and clears: the buffers trade places on present and clears fill
// only what was drawn since the last fill with the same value, and neither may
// show: the device must behave as if present copied the back buffer to the
// front and every clear filled its whole rectangle.
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "softdev/soft_fixture.h"

namespace frame_test {

namespace {

using namespace softtest;

constexpr int W = 24, H = 16;

// What the device must hold: the buffers of a device whose present copies and
// whose clears fill everything they name.
struct Model {
    std::vector<uint16_t> back = std::vector<uint16_t>(W * H, 0), front = std::vector<uint16_t>(W * H, 0);
    std::vector<uint32_t> depth = std::vector<uint32_t>(W * H, 0x80000000u);
    uint16_t clear565 = 0;

    // An opaque untextured quad covering [x0, x1) x [y0, y1) at a constant depth
    // that is a multiple of 1/16 (stored exactly as z x 2^31), LESSEQUAL.
    void quad(int x0, int y0, int x1, int y1, uint32_t z, uint16_t c) {
        for (int y = std::max(y0, 0); y < std::min(y1, H); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, W); ++x)
                if (z <= depth[y * W + x]) {
                    depth[y * W + x] = z;
                    back[y * W + x] = c;
                }
    }
    void clear(int x0, int y0, int x1, int y1, uint32_t flags) {
        for (int y = std::max(y0, 0); y < std::min(y1, H); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, W); ++x) {
                if (flags & plat::CLEAR_TARGET) back[y * W + x] = clear565;
                if (flags & plat::CLEAR_ZBUFFER) depth[y * W + x] = 0x80000000u;
            }
    }
};

class Frames : public ::testing::Test {
protected:
    plat::SoftDevice dev{W, H};

    void quad(int x0, int y0, int x1, int y1, float z, uint32_t argb) {
        const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
        const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
        plat::TLVertex q[4] = {vtx(fx0, fy0, z, argb), vtx(fx1, fy0, z, argb), vtx(fx0, fy1, z, argb),
                               vtx(fx1, fy1, z, argb)};
        dev.drawPrimitive(plat::PT_TRIANGLESTRIP, q, 4);
    }
    std::vector<uint16_t> front() const { return {dev.frontBuffer(), dev.frontBuffer() + W * H}; }
    std::vector<uint16_t> back() const { return {dev.backBuffer(), dev.backBuffer() + W * H}; }
};

TEST_F(Frames, DrawingAfterAPresentGoesOnFromThePresentedFrame) {
    quad(0, 0, 8, 8, 0.5f, 0xFFFF0000u);
    dev.present();
    quad(10, 0, 18, 8, 0.5f, 0xFF00FF00u);
    dev.present();
    EXPECT_EQ(dev.frontBuffer()[2 * W + 2], to565(255, 0, 0));   // from the frame before
    EXPECT_EQ(dev.frontBuffer()[2 * W + 12], to565(0, 255, 0));  // drawn after it
    EXPECT_EQ(dev.backBuffer()[2 * W + 2], to565(255, 0, 0));
    EXPECT_EQ(0, std::memcmp(dev.frontBuffer(), dev.backBuffer(), W * H * 2));
}

TEST_F(Frames, PresentingTwiceShowsTheSameFrame) {
    quad(0, 0, 8, 8, 0.5f, 0xFFFF0000u);
    dev.present();
    const std::vector<uint16_t> first = front();
    dev.present();
    EXPECT_EQ(front(), first);
    EXPECT_EQ(back(), first);
}

// Whole-frame clears after presents: what each of the two buffers had drawn in
// it, frames apart, is cleared, and a clear colour that changes fills it all.
TEST_F(Frames, WholeClearsReachWhatBothBuffersHeld) {
    const plat::ClearRect all{0, 0, W, H};
    dev.setClearColor(0, 0, 0);
    quad(0, 0, 4, 4, 0.5f, 0xFFFF0000u);  // into buffer A
    dev.present();
    dev.clear(&all, 1, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
    quad(8, 8, 12, 12, 0.5f, 0xFF00FF00u);  // into buffer B
    dev.present();
    dev.clear(&all, 1, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);  // A again: its quad goes
    EXPECT_EQ(back(), std::vector<uint16_t>(W * H, 0));
    dev.present();
    dev.clear(&all, 1, plat::CLEAR_TARGET);  // B again: its quad goes
    EXPECT_EQ(back(), std::vector<uint16_t>(W * H, 0));
    dev.setClearColor(1.0f, 0, 0);
    dev.clear(&all, 1, plat::CLEAR_TARGET);
    EXPECT_EQ(back(), std::vector<uint16_t>(W * H, to565(255, 0, 0)));
    for (int i = 0; i < W * H; ++i) ASSERT_EQ(dev.depthBuffer()[i], 0x80000000u) << i;
}

// Random sequences of draws (quads and lines), clears (whole and partial, colour and depth),
// clear colours, depth fills and presents against the model; the front and
// depth buffers are compared after every step, the back buffer (whose reading
// brings it up to date) now and then.
TEST_F(Frames, RandomSequencesMatchCopyingPresentsAndFullClears) {
    std::mt19937 rng(20261212u);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    const uint16_t palette[4] = {to565(0, 0, 0), to565(255, 0, 0), to565(0, 0, 255), to565(255, 255, 255)};
    const float clearOf[4][3] = {{0, 0, 0}, {1.0f, 0, 0}, {0, 0, 1.0f}, {1.0f, 1.0f, 1.0f}};
    for (int run = 0; run < 150; ++run) {
        plat::SoftDevice d(W, H);
        Model m;
        for (int step = 0; step < 40; ++step) {
            const int op = pick(11);
            if (op == 10) {
                // A horizontal line: pixels x0 .. x1 - 1 of row y.
                const int x0 = pick(W + 4) - 2, x1 = x0 + 1 + pick(W / 2), y = pick(H);
                const int zi = 1 + pick(15), ci = pick(4);
                const uint32_t argb = 0xFF000000u | (ci == 1 || ci == 3 ? 0xFF0000u : 0) |
                                      (ci == 3 ? 0xFF00u : 0) | (ci >= 2 ? 0xFFu : 0);
                plat::TLVertex l[2] = {vtx(float(x0), float(y), zi / 16.f, argb), vtx(float(x1), float(y), zi / 16.f, argb)};
                d.drawPrimitive(plat::PT_LINELIST, l, 2);
                m.quad(x0, y, x1, y + 1, static_cast<uint32_t>(zi) << 27, palette[ci]);
            } else if (op < 4) {
                int x0 = pick(W + 4) - 2, y0 = pick(H + 4) - 2;
                int x1 = x0 + 1 + pick(W / 2), y1 = y0 + 1 + pick(H / 2);
                const int zi = 1 + pick(15);  // z = zi / 16
                const int ci = pick(4);
                const uint32_t argb = 0xFF000000u | (ci == 1 || ci == 3 ? 0xFF0000u : 0) |
                                      (ci == 3 ? 0xFF00u : 0) | (ci >= 2 ? 0xFFu : 0);
                plat::TLVertex q[4] = {
                    vtx(float(x0), float(y0), zi / 16.f, argb), vtx(float(x1), float(y0), zi / 16.f, argb),
                    vtx(float(x0), float(y1), zi / 16.f, argb), vtx(float(x1), float(y1), zi / 16.f, argb)};
                d.drawPrimitive(plat::PT_TRIANGLESTRIP, q, 4);
                m.quad(x0, y0, x1, y1, static_cast<uint32_t>(zi) << 27, palette[ci]);
            } else if (op < 6) {
                const uint32_t flags = 1u + static_cast<uint32_t>(pick(3));
                if (pick(2)) {
                    d.clear(nullptr, 0, flags);
                    m.clear(0, 0, W, H, flags);
                } else {
                    plat::ClearRect r{pick(W) - 2, pick(H) - 2, 0, 0};
                    r.x2 = r.x1 + pick(W), r.y2 = r.y1 + pick(H);
                    d.clear(&r, 1, flags);
                    m.clear(r.x1, r.y1, r.x2, r.y2, flags);
                }
            } else if (op == 6) {
                const int ci = pick(4);
                d.setClearColor(clearOf[ci][0], clearOf[ci][1], clearOf[ci][2]);
                m.clear565 = palette[ci];
            } else if (op == 7) {
                if (pick(4) == 0) {
                    const int zi = pick(17);
                    d.depthFill(zi / 16.f);
                    std::fill(m.depth.begin(), m.depth.end(), static_cast<uint32_t>(zi) << 27);
                }
            } else {
                d.present();
                m.front = m.back;
            }
            ASSERT_EQ(0, std::memcmp(d.frontBuffer(), m.front.data(), W * H * 2)) << "run " << run << " step " << step;
            ASSERT_EQ(0, std::memcmp(d.depthBuffer(), m.depth.data(), W * H * 4)) << "run " << run << " step " << step;
            if (pick(8) == 0) {
                ASSERT_EQ(0, std::memcmp(d.backBuffer(), m.back.data(), W * H * 2)) << "run " << run << " step " << step;
            }
        }
        ASSERT_EQ(0, std::memcmp(d.backBuffer(), m.back.data(), W * H * 2)) << "run " << run;
    }
}

// Frames nobody looks at are not drawn (plat::setDrawing): their draws, clears
// and depth fills are dropped and their present keeps the picture before. A
// frame drawn after any run of skipped frames, starting with a whole clear as
// every frame of the game does, is byte for byte the frame a device drawing
// every frame presents, whatever the skipped frames drew, cleared or filled
// (the device's shortcuts: dirty columns, the stale back buffer, the known fill).
TEST_F(Frames, AFrameDrawnAfterSkippedFramesIsTheFrameDrawnWithAllOfThem) {
    std::mt19937 rng(20261213u);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    const float clearOf[3][3] = {{0, 0, 0}, {1.0f, 0, 0}, {0, 0, 1.0f}};
    const uint32_t colours[3] = {0xFFFFFFFFu, 0xFF00FF00u, 0xFFFF00FFu};
    for (int run = 0; run < 40; ++run) {
        plat::SoftDevice all(W, H), some(W, H);
        int drawn = 0;
        for (int frame = 0; frame < 12; ++frame) {
            const bool draw = frame == 11 || pick(3) == 0;
            drawn += draw ? 1 : 0;
            // One frame's calls, made on both devices.
            std::vector<std::function<void(plat::SoftDevice&)>> calls;
            const int ci = pick(3);
            calls.push_back([&, ci](plat::SoftDevice& d) { d.setClearColor(clearOf[ci][0], clearOf[ci][1], clearOf[ci][2]); });
            if (pick(3) == 0) {
                calls.push_back([](plat::SoftDevice& d) { d.depthFill(1.0f); });
                calls.push_back([](plat::SoftDevice& d) { d.clear(nullptr, 0, plat::CLEAR_TARGET); });
            } else {
                calls.push_back([](plat::SoftDevice& d) { d.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER); });
            }
            for (int n = pick(5); n > 0; --n) {
                const int x0 = pick(W + 4) - 2, y0 = pick(H + 4) - 2;
                const int x1 = x0 + 1 + pick(W / 2), y1 = y0 + 1 + pick(H / 2);
                const float z = float(1 + pick(15)) / 16.f;
                const uint32_t c = colours[pick(3)];
                if (pick(4) == 0) {
                    calls.push_back([=](plat::SoftDevice& d) {
                        plat::ClearRect r{x0, y0, x1, y1};
                        d.clear(&r, 1, plat::CLEAR_TARGET);
                    });
                } else {
                    calls.push_back([=](plat::SoftDevice& d) {
                        plat::TLVertex q[4] = {vtx(float(x0), float(y0), z, c), vtx(float(x1), float(y0), z, c),
                                               vtx(float(x0), float(y1), z, c), vtx(float(x1), float(y1), z, c)};
                        d.drawPrimitive(plat::PT_TRIANGLESTRIP, q, 4);
                    });
                }
            }
            calls.push_back([](plat::SoftDevice& d) { d.present(); });
            plat::setDrawing(true);
            for (auto& call : calls) call(all);
            plat::setDrawing(draw);
            for (auto& call : calls) call(some);
            plat::setDrawing(true);
            if (draw) {
                ASSERT_EQ(0, std::memcmp(some.frontBuffer(), all.frontBuffer(), W * H * 2))
                    << "run " << run << " frame " << frame;
            }
        }
        EXPECT_GE(drawn, 1);
    }
}

}  // namespace

}  // namespace frame_test
