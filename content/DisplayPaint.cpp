/*
 * Builds pixel masks from glyphs and shapes, then paints them onto a Canvas. Text, polygon and
 * ellipse functions return a Mask, which grown, shrunk or bold can reshape into a new one. stamp
 * blends that mask in layers, using grown for the outline and mix for the gradient. Mask reads
 * outside its bounds give false and writes there are dropped, so the loops here run past edges
 * without checks of their own.
 */
#include "content/DisplayPaint.h"

#include <algorithm>
#include <cmath>

#include "content/Glyphs.h"
#include "game/dispCells.h"

namespace content {

// The result is larger than the source and its origin moves: source pixel (x, y) lands at (x + rx,
// y + ry). Callers must subtract that offset to line the two up.
Mask Mask::grown(int rx, int ry) const {
    Mask out(w_ + 2 * rx, h_ + 2 * ry);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (at(x, y))
                for (int j = -ry; j <= ry; ++j)
                    for (int i = -rx; i <= rx; ++i) out.set(x + rx + i, y + ry + j);
    return out;
}

// Pixels outside count as uncovered, so for a positive r a shape touching the mask's border is
// eaten away there too.
Mask Mask::shrunk(int r) const {
    Mask out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            bool all = true;
            for (int j = -r; j <= r && all; ++j)
                for (int i = -r; i <= r && all; ++i) all = at(x + i, y + j);
            out.set(x, y, all);
        }
    return out;
}

Mask Mask::bold(int n) const {
    Mask out(w_ + n, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (at(x, y))
                for (int i = 0; i <= n; ++i) out.set(x + i, y);
    return out;
}

namespace {

// The lit columns of a glyph: first and last (first > last when none).
void litColumns(int c, int* first, int* last) {
    *first = kGlyphW;
    *last = -1;
    for (int x = 0; x < kGlyphW; ++x)
        for (int y = 0; y < kGlyphH; ++y)
            if (glyphPixel(c, x, y)) {
                *first = std::min(*first, x);
                *last = std::max(*last, x);
            }
}

}  // namespace

// Measures first, then draws. Both passes must advance alike, or Mask::set would silently cut off
// the end. Two 5-column glyphs with sx 2, bold 1 and gap 1 take 11 + 1 + 11 = 23 pixels.
Mask textMask(const std::string& text, int sx, int sy, int gap, bool proportional, int bold) {
    struct Span {
        int c, first, last;
    };
    std::vector<Span> spans;
    int width = 0;
    for (char ch : text) {
        // Through unsigned char, so that bytes above 127 don't become negative glyph codes.
        const int c = static_cast<unsigned char>(ch);
        int first = 0, last = kGlyphW - 1;
        if (proportional) {
            litColumns(c, &first, &last);
            if (first > last) {  // a space
                first = 0;
                last = 2;
            }
        }
        if (!spans.empty()) width += gap;
        spans.push_back({c, first, last});
        width += (last - first + 1) * sx + bold;
    }
    // A negative gap can pull the total below zero.
    Mask m(std::max(width, 0), kGlyphH * sy);
    int x0 = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        if (i) x0 += gap;
        for (int gy = 0; gy < kGlyphH; ++gy)
            for (int gx = s.first; gx <= s.last; ++gx)
                if (glyphPixel(s.c, gx, gy))
                    for (int j = 0; j < sy; ++j)
                        for (int k = 0; k < sx + bold; ++k) m.set(x0 + (gx - s.first) * sx + k, gy * sy + j);
        x0 += (s.last - s.first + 1) * sx + bold;
    }
    return m;
}

Mask glyphStretched(int c, int w, int h, int bold) {
    Mask m(w + bold, h);
    // Zero w or h skips the loops, so the divisions below never see it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (glyphPixel(c, x * kGlyphW / w, y * kGlyphH / h))
                for (int k = 0; k <= bold; ++k) m.set(x + k, y);
    return m;
}

// Points are x, y pairs and the last joins the first; they may lie outside the mask.
Mask polygonMask(int width, int height, const std::vector<float>& xy) {
    Mask m(width, height);
    const size_t n = xy.size() / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            bool inside = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
                // An edge counts when its ends lie on different sides of the pixel's row centre.
                // Horizontal edges therefore drop out before the division by yj - yi.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
            }
            if (inside) m.set(x, y);
        }
    return m;
}

Mask ellipseMask(int width, int height, float cx, float cy, float rx, float ry) {
    Mask m(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Measured at pixel centres: with cx 5 and rx 2, columns 3 to 6 are covered on the
            // middle row.
            const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) m.set(x, y);
        }
    return m;
}

void stamp(Canvas& canvas, const Mask& m, int x, int y, const Paint& p) {
    // Shadow and outline follow the outline's reach.
    const bool outlined = p.outline.a && (p.outlineX > 0 || p.outlineY > 0);
    const Mask body = outlined ? m.grown(p.outlineX, p.outlineY) : m;
    // Shifts the grown body back, so that m itself still starts at (x, y).
    const int ox = outlined ? p.outlineX : 0, oy = outlined ? p.outlineY : 0;
    if (p.shadow.a)
        for (int j = 0; j < body.height(); ++j)
            for (int i = 0; i < body.width(); ++i)
                if (body.at(i, j)) canvas.blend(x - ox + i + p.shadowX, y - oy + j + p.shadowY, p.shadow);
    // Skips pixels under the mask, so a translucent fill doesn't show the outline colour through
    // it.
    if (outlined)
        for (int j = 0; j < body.height(); ++j)
            for (int i = 0; i < body.width(); ++i)
                if (body.at(i, j) && !m.at(i - ox, j - oy)) canvas.blend(x - ox + i, y - oy + j, p.outline);
    const int h = m.height();
    for (int j = 0; j < h; ++j) {
        // Five rows get t = 0, 63, 127, 191, 255; a single row takes the top colour.
        const Rgba fill = mix(p.top, p.bottom, h > 1 ? j * 255 / (h - 1) : 0);
        for (int i = 0; i < m.width(); ++i) {
            if (!m.at(i, j)) continue;
            Rgba c = fill;
            // The light edge wins where a stroke is one pixel high.
            if (p.light.a && !m.at(i, j - 1))
                c = p.light;
            else if (p.dark.a && !m.at(i, j + 1))
                c = p.dark;
            canvas.blend(x + i, y + j, c);
        }
    }
}

// Centres the bare mask, leaving outline and shadow out of the sum. An odd spare pixel goes right
// or below; a larger mask overhangs.
void stampCentred(Canvas& canvas, const Mask& m, int x, int y, int w, int h, const Paint& p) {
    stamp(canvas, m, x + (w - m.width()) / 2, y + (h - m.height()) / 2, p);
}

// With side 256, v 0 and h 100 give y 156, the rows that the flip turns into 99 to 0.
CellRect uprightCell(int u, int v, int w, int h, int side) { return {u, side - v - h, w, h}; }

CellRect uprightCell(const DISP_CELL& c, int side) { return uprightCell(c.u, c.v, c.w, c.h, side); }

// t runs from 0 (all a) to 255 (all b); alpha is mixed too, and adding 127 rounds to nearest.
Rgba mix(Rgba a, Rgba b, int t) {
    auto l = [t](int p, int q) { return static_cast<uint8_t>((p * (255 - t) + q * t + 127) / 255); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

Rgba scaled(Rgba c, float k) {
    // Clamped before the cast, since a float beyond 255 doesn't fit uint8_t; fractions are cut
    // off.
    auto f = [k](uint8_t v) { return static_cast<uint8_t>(std::clamp(float(v) * k, 0.0f, 255.0f)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

}  // namespace content
