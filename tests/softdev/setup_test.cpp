// The triangle set-up's shortcuts against the long way: the pixels a small
// triangle covers (thin slivers that fall between pixel centres end before
// the edge walk) are those whose centres pass the three edge functions with
// the top-left rule, and the dirty columns the set-up marks four rows at a
// time are cleared as those marked row by row are.
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "softdev/soft_fixture.h"

namespace setup_test {

namespace {

using plat::TLVertex;
using softtest::Rng;
using softtest::vtx;

constexpr int kW = 24, kH = 20;

// The covered pixel centres of a triangle by definition: vertices snapped to
// 1/16 pixel, edge i -> j (in the order with positive area) covering the
// centre (px, py) when dx (16 py - Yi) - dy (16 px - Xi) >= 0 for a top or
// left edge (dy < 0, or dy = 0 with dx > 0) and >= 1 for the others.
std::vector<bool> coverage(const TLVertex* v) {
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = static_cast<int64_t>(std::floor(static_cast<double>(v[i].sx) * 16 + 0.5));
        Y[i] = static_cast<int64_t>(std::floor(static_cast<double>(v[i].sy) * 16 + 0.5));
    }
    std::vector<bool> in(kW * kH, false);
    const int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return in;
    if (area < 0) {
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
    }
    for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px) {
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3;
                const int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
                const int64_t bias = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : 1;
                if (dx * (16 * py - Y[i]) - dy * (16 * px - X[i]) < bias) inside = false;
            }
            in[py * kW + px] = inside;
        }
    return in;
}

// A small triangle: a sliver thinner than a pixel across or along the rows
// (most fall between two columns' or rows' centres), or any small one, some
// reaching over the frame's edges.
void randomTriangle(Rng& rng, TLVertex* v, uint32_t colour) {
    const float x = rng.uni(-3, kW + 2), y = rng.uni(-3, kH + 2);
    const unsigned kind = rng.below(3);
    if (kind < 2) {  // a sliver: tall and thin (0) or wide and flat (1)
        const float w = kind == 0 ? rng.uni(0, 1.2f) : rng.uni(0.5f, 12);
        const float h = kind == 0 ? rng.uni(0.5f, 12) : rng.uni(0, 1.2f);
        v[0] = vtx(x, y, 0.5f, colour);
        v[1] = vtx(x + w, y + rng.uni(0, h), 0.5f, colour);
        v[2] = vtx(x + rng.uni(0, w), y + h, 0.5f, colour);
        return;
    }
    for (int i = 0; i < 3; ++i) v[i] = vtx(x + rng.uni(-4, 4), y + rng.uni(-4, 4), 0.5f, colour);
}

// Each triangle alone on a cleared frame, counted additively: every covered
// centre is drawn once, nothing else, on the scalar and the SIMD code.
TEST(SoftSetup, SmallTrianglesCoverTheCentresTheirEdgesTake) {
    for (bool simd : {false, true}) {
        plat::SoftDevice dev(kW, kH);
        dev.setPath(simd ? plat::SoftDevice::Path::Avx512 : plat::SoftDevice::Path::Scalar);
        dev.setClearColor(0, 0, 0);
        dev.setRenderState(plat::RS_TEXTUREHANDLE, 0);
        dev.setRenderState(plat::RS_SRCBLEND, plat::BLEND_SRCALPHA);
        dev.setRenderState(plat::RS_DESTBLEND, plat::BLEND_ONE);
        dev.setRenderState(plat::RS_ZFUNC, plat::CMP_ALWAYS);
        dev.setRenderState(plat::RS_ALPHATESTENABLE, 0);
        Rng rng{simd ? 11u : 7u};
        int drawnNone = 0, drawnSome = 0;
        for (int n = 0; n < 600; ++n) {
            dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
            TLVertex v[3];
            randomTriangle(rng, v, softtest::kCountColor);
            dev.drawPrimitive(plat::PT_TRIANGLELIST, v, 3);
            const std::vector<bool> want = coverage(v);
            int covered = 0;
            for (int i = 0; i < kW * kH; ++i) {
                const int hits = (dev.backBuffer()[i] >> 11) & 31;
                covered += want[i] ? 1 : 0;
                ASSERT_EQ(hits, want[i] ? 1 : 0)
                    << (simd ? "SIMD" : "scalar") << ", triangle " << n << " at " << i % kW << "," << i / kW << ": ("
                    << v[0].sx << "," << v[0].sy << ") (" << v[1].sx << "," << v[1].sy << ") (" << v[2].sx << ","
                    << v[2].sy << ")";
            }
            (covered ? drawnSome : drawnNone)++;
        }
        // Both kinds occur: triangles that cover no centre, and others.
        EXPECT_GT(drawnNone, 100);
        EXPECT_GT(drawnSome, 100);
    }
}

// Triangles of every height widen the dirty columns (four rows at a time on
// the SIMD code, the last four reaching past the triangle's rows, into the
// spare rows after the frame's last where it ends there); a clear
// with the same values, which fills only those columns, then leaves the
// whole frame as a clear of every pixel would, on both codes.
TEST(SoftSetup, AClearAfterTrianglesFillsEveryPixelTheyDrew) {
    for (bool simd : {false, true}) {
        plat::SoftDevice dev(kW, kH);
        dev.setPath(simd ? plat::SoftDevice::Path::Avx512 : plat::SoftDevice::Path::Scalar);
        dev.setClearColor(0.25f, 0.5f, 0.75f);
        dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        const std::vector<uint16_t> clearColour(dev.backBuffer(), dev.backBuffer() + kW * kH);
        const std::vector<uint32_t> clearDepth(dev.depthBuffer(), dev.depthBuffer() + kW * kH);
        dev.setRenderState(plat::RS_TEXTUREHANDLE, 0);
        dev.setRenderState(plat::RS_ALPHABLENDENABLE, 0);
        dev.setRenderState(plat::RS_ZFUNC, plat::CMP_ALWAYS);
        Rng rng{simd ? 5u : 3u};
        for (int round = 0; round < 20; ++round) {
            for (int n = 0; n < 12; ++n) {
                TLVertex v[3];
                randomTriangle(rng, v, 0xFF000000u | rng.next());
                for (TLVertex& p : v) p.sz = rng.uni(0.1f, 0.9f);
                dev.drawPrimitive(plat::PT_TRIANGLELIST, v, 3);
            }
            dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
            ASSERT_EQ(0, std::memcmp(dev.backBuffer(), clearColour.data(), kW * kH * 2))
                << (simd ? "SIMD" : "scalar") << ", round " << round;
            ASSERT_EQ(0, std::memcmp(dev.depthBuffer(), clearDepth.data(), kW * kH * 4))
                << (simd ? "SIMD" : "scalar") << ", round " << round;
        }
    }
}

}  // namespace

}  // namespace setup_test
