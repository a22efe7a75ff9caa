/*
 * Holds a picture as rows of 8-bit RGBA pixels, top row first, and paints on it in software. The
 * shape and text painters work pixel by pixel through put(), blend() and add(), which drop
 * coordinates outside the picture, so callers may draw over the edges. Painting takes effect at
 * once, so later calls lie over earlier ones. When a picture is done, it can be flipped and packed
 * into 16-bit texels; packing leaves the canvas as it was.
 */
#include "content/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "content/Glyphs.h"

namespace content {

// Negative sizes become 0 and give an empty canvas. The pixel count is computed from w_ and h_, so
// both must be initialised before px_.
Canvas::Canvas(int width, int height, Rgba fill)
    : w_(std::max(width, 0)), h_(std::max(height, 0)), px_(static_cast<size_t>(w_) * h_, fill) {}

Rgba Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::put(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
    const int a = c.a;
    // Adding 127 before the division rounds to the nearest value; alpha 255 gives exactly the
    // source and alpha 0 exactly the old colour. The pixel's own alpha is not mixed but only ever
    // raised.
    auto mix = [a](int src, int dst) { return static_cast<uint8_t>((src * a + dst * (255 - a) + 127) / 255); };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), std::max(c.a, d.a)};
}

void Canvas::add(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
    // The light is weighted by its alpha and stops at 255: 100 at alpha 128 adds 50, so 200
    // becomes 250, while at alpha 255 it would be cut to 255.
    auto sum = [&c](int src, int dst) { return static_cast<uint8_t>(std::min(255, dst + (src * c.a + 127) / 255)); };
    d = {sum(c.r, d.r), sum(c.g, d.g), sum(c.b, d.b), std::max(c.a, d.a)};
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) put(i, j, c);
}

void Canvas::verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int j = 0; j < h; ++j) {
        // Runs from 0 in the first row to 255 in the last, so both end colours are met exactly; a
        // single row takes the top colour. The result is opaque whatever alpha the colours carry.
        const int t = h > 1 ? j * 255 / (h - 1) : 0;
        auto lerp = [t](int a, int b) { return static_cast<uint8_t>((a * (255 - t) + b * t + 127) / 255); };
        fillRect(x, y + j, w, 1, {lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), 255});
    }
}

void Canvas::line(float x0, float y0, float x1, float y1, float thickness, Rgba c, bool additive) {
    const float r = thickness * 0.5f;
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - r)) - 1;
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r)) + 1;
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - r)) - 1;
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r)) + 1;
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    for (int y = std::max(minY, 0); y <= std::min(maxY, h_ - 1); ++y)
        for (int x = std::max(minX, 0); x <= std::min(maxX, w_ - 1); ++x) {
            const float px = static_cast<float>(x) - x0, py = static_cast<float>(y) - y0;
            // Place of the nearest point along the line, 0 at the start and 1 at the end. The
            // clamp gives round ends, and a line without length becomes a dot instead of dividing
            // by zero.
            float t = len2 > 0 ? (px * dx + py * dy) / len2 : 0.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            const float ex = px - t * dx, ey = py - t * dy;
            const float d = std::sqrt(ex * ex + ey * ey);
            // One pixel of soft edge.
            const float cover = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            Rgba k = c;
            // Coverage scales the alpha. Thickness 3 is full up to 1 pixel from the line and gone
            // at 2.
            k.a = static_cast<uint8_t>(std::lround(c.a * cover));
            if (additive)
                add(x, y, k);
            else
                blend(x, y, k);
        }
}

void Canvas::flipVertical() {
    // Swaps rows from both ends towards the middle; with an odd height the middle row stays.
    for (int y = 0; y < h_ / 2; ++y)
        std::swap_ranges(px_.begin() + static_cast<std::ptrdiff_t>(y) * w_, px_.begin() + static_cast<std::ptrdiff_t>(y + 1) * w_,
                         px_.begin() + static_cast<std::ptrdiff_t>(h_ - 1 - y) * w_);
}

std::vector<uint16_t> Canvas::toArgb1555() const {
    std::vector<uint16_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        // Alpha becomes one bit, set from 128 up, and each colour keeps its top five bits: opaque
        // (255, 128, 8) packs to 0xFE01.
        out[i] = static_cast<uint16_t>((p.a >= 128 ? 0x8000 : 0) | ((p.r >> 3) << 10) | ((p.g >> 3) << 5) | (p.b >> 3));
    }
    return out;
}

std::vector<uint16_t> Canvas::toArgb4444() const {
    std::vector<uint16_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        out[i] = static_cast<uint16_t>(((p.a >> 4) << 12) | ((p.r >> 4) << 8) | ((p.g >> 4) << 4) | (p.b >> 4));
    }
    return out;
}

int textWidth(const std::string& text, int sx, int gap) {
    if (text.empty()) return 0;
    const int n = static_cast<int>(text.size());
    // Gaps lie only between characters: three characters take three cells and two gaps.
    return n * kGlyphW * sx + (n - 1) * gap;
}

void drawText(Canvas& canvas, const std::string& text, int x, int y, int sx, int sy, int gap,
              const TextStyle& style) {
    const int w = textWidth(text, sx, gap), h = kGlyphH * sy;
    if (w <= 0 || h <= 0) return;
    // The lit pixels of the whole text, then shadow, outline and fill from it.
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        // Through unsigned char, so that bytes above 127 do not become negative glyph codes.
        const int c = static_cast<unsigned char>(text[i]);
        const int left = static_cast<int>(i) * (kGlyphW * sx + gap);
        for (int gy = 0; gy < kGlyphH; ++gy)
            for (int gx = 0; gx < kGlyphW; ++gx)
                if (glyphPixel(c, gx, gy))
                    for (int j = 0; j < sy; ++j)
                        for (int k = 0; k < sx; ++k) mask[static_cast<size_t>(gy * sy + j) * w + left + gx * sx + k] = 1;
    }
    // Answers false outside the mask, which lets the passes below probe ow pixels past its edges.
    auto lit = [&](int mx, int my) { return mx >= 0 && my >= 0 && mx < w && my < h && mask[static_cast<size_t>(my) * w + mx]; };
    const int ow = style.outlineWidth;
    if (style.shadow.a)
        for (int my = -ow; my < h + ow; ++my)
            for (int mx = -ow; mx < w + ow; ++mx) {
                // The shadow has the shape of the text grown by the outline width. Finding it from
                // the mask blends each pixel once, so a translucent shadow does not darken where
                // glyphs' borders overlap.
                bool covered = false;
                for (int j = -ow; j <= ow && !covered; ++j)
                    for (int k = -ow; k <= ow && !covered; ++k) covered = lit(mx + k, my + j);
                if (covered) canvas.blend(x + mx + style.shadowDx, y + my + style.shadowDy, style.shadow);
            }
    if (ow > 0 && style.outline.a)
        for (int my = -ow; my < h + ow; ++my)
            for (int mx = -ow; mx < w + ow; ++mx) {
                // Lit pixels are left to the fill, so a translucent fill does not mix with the
                // outline colour.
                if (lit(mx, my)) continue;
                bool near = false;
                for (int j = -ow; j <= ow && !near; ++j)
                    for (int k = -ow; k <= ow && !near; ++k) near = lit(mx + k, my + j);
                if (near) canvas.blend(x + mx, y + my, style.outline);
            }
    for (int my = 0; my < h; ++my) {
        const int t = h > 1 ? my * 255 / (h - 1) : 0;
        auto lerp = [t](int a, int b) { return static_cast<uint8_t>((a * (255 - t) + b * t + 127) / 255); };
        const Rgba fill = {lerp(style.top.r, style.bottom.r), lerp(style.top.g, style.bottom.g),
                           lerp(style.top.b, style.bottom.b), lerp(style.top.a, style.bottom.a)};
        for (int mx = 0; mx < w; ++mx)
            if (lit(mx, my)) canvas.blend(x + mx, y + my, fill);
    }
}

}  // namespace content
