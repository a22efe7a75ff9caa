// Coverage: fill rule, primitives, clipping and vertex rejection.
#include <cmath>
#include <limits>

#include "softdev/soft_fixture.h"

namespace raster_test {

namespace {

using namespace softtest;
using plat::TLVertex;

// Coverage is read as a count rather than as a colour: drawing a pixel twice gives hits() of 2, so
// a gap and an overlap both fail an exact comparison. Expected values below rely on the 48 x 40
// frame, whose last pixel centre is (47, 39).
class Raster : public SoftFixture {
protected:
    Raster() : SoftFixture(48, 40) { additiveCounting(); }

    void tri(const TLVertex& a, const TLVertex& b, const TLVertex& c) {
        TLVertex t[3] = {a, b, c};
        dev.drawPrimitive(plat::PT_TRIANGLELIST, t, 3);
    }
    void quadStrip(float x0, float y0, float x1, float y1) { quad(x0, y0, x1, y1, 0.5f, kCountColor); }
};

// A jittered grid of quads split into triangles of both windings and both
// diagonals: every pixel centre inside the grid is drawn exactly once.
TEST_F(Raster, SharedEdgesLeaveNoGapAndNoOverlap) {
    constexpr int N = 6;
    // Neither the sides at 3.3 and 2.7 nor those at 42.3 and 41.7 pass through a pixel centre, so
    // the expected result needs no tie rule. The bottom side lies below row 39, so the last quads
    // are also clipped.
    const float x0 = 3.3f, y0 = 2.7f, cell = 6.5f;
    float gx[N + 1][N + 1], gy[N + 1][N + 1];
    for (int j = 0; j <= N; ++j)
        for (int i = 0; i <= N; ++i) {
            // Inner vertices jitter; the outer ring stays on the rectangle.
            float jx = (i == 0 || i == N) ? 0.f : 1.7f * std::sin(i * 1.3f + j * 2.1f);
            // Jitter stays well under the cell size: neighbours in a row remain at least 6.5 - 2 *
            // 1.7 = 3.1 apart in x, which keeps them in order.
            float jy = (j == 0 || j == N) ? 0.f : 1.9f * std::cos(i * 0.7f + j * 1.9f);
            gx[j][i] = x0 + i * cell + jx;
            gy[j][i] = y0 + j * cell + jy;
        }
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            TLVertex a = vtx(gx[j][i], gy[j][i], 0.5f, kCountColor);
            TLVertex b = vtx(gx[j][i + 1], gy[j][i + 1], 0.5f, kCountColor);
            TLVertex c = vtx(gx[j + 1][i + 1], gy[j + 1][i + 1], 0.5f, kCountColor);
            TLVertex d = vtx(gx[j + 1][i], gy[j + 1][i], 0.5f, kCountColor);
            // Neighbouring quads alternate between the diagonals a-c and b-d, and the two
            // triangles of each quad wind opposite ways, so a shared edge is met in different
            // vertex orders.
            if ((i + j) % 2) {
                tri(a, b, c);
                tri(a, d, c);  // opposite winding
            } else {
                tri(a, b, d);
                tri(c, b, d);
            }
        }
    const float x1 = x0 + N * cell, y1 = y0 + N * cell;
    for (int y = 0; y < dev.height(); ++y)
        for (int x = 0; x < dev.width(); ++x) {
            bool inside = x > x0 && x < x1 && y > y0 && y < y1;
            ASSERT_EQ(hits(x, y), inside ? 1 : 0) << "pixel " << x << "," << y;
        }
}

// A fan around a point with edges at odd angles, partly off the frame.
TEST_F(Raster, FanCoversEveryPixelOnceAndClipsToTheFrame) {
    std::vector<TLVertex> fan{vtx(20.37f, 18.61f, 0.5f, kCountColor)};
    for (int k = 0; k <= 17; ++k) {
        // The modulo makes the closing vertex (k = 17) exactly equal to the first rim vertex.
        // Computing it from a full extra turn could round differently and leave a crack or an
        // overlap at the seam.
        double a = (k % 17) * 2.0 * M_PI / 17.0 + 0.11;
        fan.push_back(vtx(20.37f + 90.f * static_cast<float>(std::cos(a)),
                          18.61f + 90.f * static_cast<float>(std::sin(a)), 0.5f, kCountColor));
    }
    dev.drawPrimitive(plat::PT_TRIANGLEFAN, fan.data(), static_cast<uint32_t>(fan.size()));
    // The rim is 90 pixels out and the farthest frame corner only about 34 from the hub, so the 17
    // triangles cover the whole frame and each pixel expects exactly one hit.
    for (int y = 0; y < dev.height(); ++y)
        for (int x = 0; x < dev.width(); ++x) ASSERT_EQ(hits(x, y), 1) << x << "," << y;
}

TEST_F(Raster, TopLeftRuleOnPixelCentres) {
    // Square with its edges exactly on pixel centres 2 and 6: the top and left
    // edges are in, the bottom and right edges out.
    quadStrip(2, 2, 6, 6);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(hits(x, y), (x >= 2 && x < 6 && y >= 2 && y < 6) ? 1 : 0) << x << "," << y;
}

TEST_F(Raster, HugeTrianglesAreClippedNotLost) {
    // At this size a product of two coordinates is around 1e14, far beyond 32 bits, so edge
    // arithmetic that overflowed would show up as missing or wrong pixels.
    const float big = 1.0e7f;
    tri(vtx(-big, -big, 0.5f, kCountColor), vtx(big, -big, 0.5f, kCountColor),
        vtx(0.f, big, 0.5f, kCountColor));
    // A second one, covering only the left half (its right edge is x = 23.5).
    tri(vtx(23.5f, -1.0e6f, 0.5f, kCountColor), vtx(23.5f, 1.0e6f, 0.5f, kCountColor),
        vtx(-3.0e6f, 0.f, 0.5f, kCountColor));
    // The first triangle covers the whole frame. The second ends at x = 23.5, between two centres,
    // so columns 0 to 23 count 2 and column 24 onwards counts 1.
    for (int y = 0; y < dev.height(); ++y)
        for (int x = 0; x < dev.width(); ++x) ASSERT_EQ(hits(x, y), x <= 23 ? 2 : 1) << x << "," << y;
}

TEST_F(Raster, NonFiniteVerticesDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each case spoils one field of an otherwise ordinary vertex, so a check that skipped that
    // field would fail under its own label.
    struct Case {
        const char* what;
        TLVertex bad;
    } cases[] = {
        {"x nan", vtx(nan, 30, 0.5f, kCountColor)},
        {"y inf", vtx(10, inf, 0.5f, kCountColor)},
        {"z nan", vtx(10, 30, nan, kCountColor)},
        {"rhw inf", vtx(10, 30, 0.5f, kCountColor, 0, 0, inf)},
        {"u nan", vtx(10, 30, 0.5f, kCountColor, nan, 0)},
        {"v -inf", vtx(10, 30, 0.5f, kCountColor, 0, -inf)},
    };
    for (const Case& c : cases) {
        dev.clear(nullptr, 0, plat::CLEAR_TARGET);
        // A list of two triangles: the first has the bad vertex, the second is fine.
        TLVertex list[6] = {vtx(0, 0, 0.5f, kCountColor), vtx(20, 0, 0.5f, kCountColor), c.bad,
                            vtx(30, 0, 0.5f, kCountColor), vtx(47, 0, 0.5f, kCountColor),
                            vtx(47, 20, 0.5f, kCountColor)};
        dev.drawPrimitive(plat::PT_TRIANGLELIST, list, 6);
        // (5, 2) would lie inside the first triangle if its third vertex were (10, 30). (44, 5)
        // lies in the second, whose left edge is at x = 34.25 there, so rejection has to be per
        // triangle and not per call.
        EXPECT_EQ(hits(5, 2), 0) << c.what;
        EXPECT_EQ(hits(44, 5), 1) << c.what;
        // Lines and points with it draw nothing either.
        TLVertex line[2] = {vtx(0, 35, 0.5f, kCountColor), c.bad};
        // A finite y of 30 is moved to 35 so that a line drawn by mistake would run along the row
        // checked below. The infinite y is kept, since it is what that case tests.
        line[1].sy = c.bad.sy == 30 ? 35 : c.bad.sy;
        dev.drawPrimitive(plat::PT_LINELIST, line, 2);
        dev.drawPrimitive(plat::PT_POINTLIST, &c.bad, 1);
        for (int x = 0; x < dev.width(); ++x) EXPECT_EQ(hits(x, 35), 0) << c.what;
        EXPECT_EQ(hits(10, 30), 0) << c.what;
    }
}

TEST_F(Raster, LinesDrawFirstPixelNotLastAndStripsJoinOnce) {
    TLVertex l[2] = {vtx(2, 3, 0.5f, kCountColor), vtx(10, 3, 0.5f, kCountColor)};
    dev.drawPrimitive(plat::PT_LINELIST, l, 2);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(hits(x, 3), (x >= 2 && x < 10) ? 1 : 0) << x;

    // A strip with a joint at (20, 10): the joint pixel is drawn once.
    TLVertex s[3] = {vtx(14, 10, 0.5f, kCountColor), vtx(20, 10, 0.5f, kCountColor),
                     vtx(20, 16, 0.5f, kCountColor)};
    // The first segment takes x = 14 to 19 and leaves out its end. The second starts on (20, 10),
    // so the joint gets its single hit from there, and the strip's own last pixel (20, 16) stays
    // empty.
    dev.drawPrimitive(plat::PT_LINESTRIP, s, 3);
    for (int x = 14; x < 20; ++x) EXPECT_EQ(hits(x, 10), 1) << x;
    EXPECT_EQ(hits(20, 10), 1);
    for (int y = 11; y < 16; ++y) EXPECT_EQ(hits(20, y), 1) << y;
    EXPECT_EQ(hits(20, 16), 0);

    // A steep diagonal: one pixel per row.
    TLVertex d[2] = {vtx(30, 2, 0.5f, kCountColor), vtx(34, 14, 0.5f, kCountColor)};
    dev.drawPrimitive(plat::PT_LINELIST, d, 2);
    // x moves 4 over 12 rows, a third of a pixel per row, so rows are the stepping axis. The
    // window of columns 28 to 36 keeps the earlier strip at x = 20 out of the sum.
    for (int y = 2; y < 14; ++y) {
        int n = 0;
        for (int x = 28; x < 37; ++x) n += hits(x, y);
        EXPECT_EQ(n, 1) << y;
    }
}

TEST_F(Raster, LinesReachingOffTheFrameAreClipped) {
    TLVertex l[4] = {vtx(-1000, 5, 0.5f, kCountColor), vtx(2000, 5, 0.5f, kCountColor),
                     vtx(7, -3.0e7f, 0.5f, kCountColor), vtx(7, 4.0e7f, 0.5f, kCountColor)};
    dev.drawPrimitive(plat::PT_LINELIST, l, 4);
    // The horizontal and vertical lines cross at (7, 5), the one pixel expected to count 2.
    for (int x = 0; x < dev.width(); ++x) EXPECT_EQ(hits(x, 5), x == 7 ? 2 : 1) << x;
    for (int y = 0; y < dev.height(); ++y) EXPECT_EQ(hits(7, y), y == 5 ? 2 : 1) << y;
    // Both ends beyond the same side: nothing.
    TLVertex off[2] = {vtx(-50, 8, 0.5f, kCountColor), vtx(-10, 30, 0.5f, kCountColor)};
    dev.drawPrimitive(plat::PT_LINELIST, off, 2);
    // Column 0 is where a line wrongly clamped to the left side would appear. Its only hit is row
    // 5, from the first line.
    for (int y = 0; y < dev.height(); ++y) EXPECT_EQ(hits(0, y), y == 5 ? 1 : 0) << y;
}

TEST_F(Raster, LineInterpolatesColour) {
    // Both ends have full alpha, so this factor becomes zero and the frame holds the line's own
    // colour instead of a running sum.
    rs(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
    TLVertex l[2] = {vtx(0, 1, 0.5f, 0xFF000000u), vtx(40, 1, 0.5f, 0xFFF80000u)};
    dev.drawPrimitive(plat::PT_LINELIST, l, 2);
    int last = -1;
    for (int x = 0; x < 40; ++x) {
        int r = rgb(x, 1).r;
        EXPECT_GE(r, last);
        // Red rises by 248 / 40 = 6.2 a pixel, for example 124 at x = 20. The tolerance of 9
        // leaves room for the steps of about 8 between 5-bit red levels.
        EXPECT_NEAR(r, 248.0 * x / 40.0, 9.0) << x;
        last = r;
    }
}

TEST_F(Raster, PointsCoverThePixelWhoseCentreIsNearest) {
    struct {
        float x, y;
        // Ties go to the lower pixel: 5.5 gives 5, while 5.51 gives 6. Rounding to 1/16 pixel
        // first would turn 5.51 into 5.5 and break the fourth case.
        int px, py;
    } cases[] = {{5.f, 7.f, 5, 7}, {5.2f, 7.8f, 5, 8}, {5.5f, 7.5f, 5, 7}, {5.51f, 7.49f, 6, 7},
                 {0.f, 0.f, 0, 0}, {47.4f, 39.4f, 47, 39}};
    for (auto c : cases) {
        dev.clear(nullptr, 0, plat::CLEAR_TARGET);
        TLVertex p = vtx(c.x, c.y, 0.5f, kCountColor);
        dev.drawPrimitive(plat::PT_POINTLIST, &p, 1);
        // The sum over the whole frame catches stray pixels that the check of the expected one
        // would miss.
        int total = 0;
        for (int y = 0; y < dev.height(); ++y)
            for (int x = 0; x < dev.width(); ++x) total += hits(x, y);
        EXPECT_EQ(total, 1) << c.x << "," << c.y;
        EXPECT_EQ(hits(c.px, c.py), 1) << c.x << "," << c.y;
    }
    // -0.6 is nearest to column -1 and 39.6 to row 40, each just one pixel off the frame.
    TLVertex outside[3] = {vtx(-0.6f, 3, 0.5f, kCountColor), vtx(3, 39.6f, 0.5f, kCountColor),
                           vtx(1.0e9f, 3, 0.5f, kCountColor)};
    dev.clear(nullptr, 0, plat::CLEAR_TARGET);
    dev.drawPrimitive(plat::PT_POINTLIST, outside, 3);
    for (int y = 0; y < dev.height(); ++y)
        for (int x = 0; x < dev.width(); ++x) ASSERT_EQ(hits(x, y), 0);
}

TEST_F(Raster, BothWindingsAreDrawnAndDegenerateOnesAreNot) {
    tri(vtx(1, 1, 0.5f, kCountColor), vtx(11, 1, 0.5f, kCountColor), vtx(1, 11, 0.5f, kCountColor));
    tri(vtx(21, 1, 0.5f, kCountColor), vtx(21, 11, 0.5f, kCountColor), vtx(31, 1, 0.5f, kCountColor));
    // These three points are collinear (9 * 10 - 18 * 5 = 0). The line passes exactly through
    // centres such as (10, 25), yet zero area must draw nothing.
    tri(vtx(1, 20, 0.5f, kCountColor), vtx(10, 25, 0.5f, kCountColor), vtx(19, 30, 0.5f, kCountColor));
    EXPECT_EQ(hits(3, 3), 1);
    EXPECT_EQ(hits(23, 3), 1);
    for (int y = 18; y < 32; ++y)
        for (int x = 0; x < 21; ++x) EXPECT_EQ(hits(x, y), 0);
}

}  // namespace

}  // namespace raster_test
