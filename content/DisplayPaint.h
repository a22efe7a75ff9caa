// Pixel-art drawing for the in-match display's pictures: hard-edged masks of
// text and shapes, stamped onto a Canvas with a drop shadow, an outline, a
// gradient fill and an embossed edge; and the cells of a texture addressed in
// upright coordinates (the texture is flipped when finished, so a cell's first
// stored row is the bottom of its picture).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/Canvas.h"

struct DISP_CELL;

namespace content {

// Which pixels a picture covers.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height)
        : w_(width), h_(height), px_(static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0), 0) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && px_[static_cast<size_t>(y) * w_ + x]; }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = on ? 1 : 0;
    }
    // Every pixel within rx columns and ry rows of a covered one.
    Mask grown(int rx, int ry) const;
    // Only the pixels whose whole neighbourhood of r columns and rows is covered.
    Mask shrunk(int r) const;
    // Thicker strokes: each covered pixel also covers `n` pixels to its right.
    Mask bold(int n) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

// How a mask is painted, back to front: shadow, outline, fill (a gradient from
// the top row to the bottom row of the mask), then the embossed edge: a lighter
// pixel where the row above is uncovered, a darker one where the row below is.
struct Paint {
    Rgba top = rgb(255, 255, 255);
    Rgba bottom = rgb(255, 255, 255);
    Rgba outline{};
    int outlineX = 1, outlineY = 1;  // outline reach; 0, 0 or no alpha: none
    Rgba shadow{};
    int shadowX = 1, shadowY = 1;
    Rgba light{};  // embossed top edge (no alpha: none)
    Rgba dark{};   // embossed bottom edge
};

// Text from the stand-in 5 x 7 font, each glyph pixel sx x sy; `proportional`
// trims each glyph to its lit columns (a space keeps 3), `bold` thickens the
// strokes to the right. Glyphs are `gap` pixels apart.
Mask textMask(const std::string& text, int sx, int sy, int gap, bool proportional = true, int bold = 0);
// One glyph stretched to w x h pixels (nearest pixel of the 5 x 7 glyph).
Mask glyphStretched(int c, int w, int h, int bold = 0);
// A filled polygon (pixel centres inside, even-odd), an ellipse.
Mask polygonMask(int width, int height, const std::vector<float>& xy);
Mask ellipseMask(int width, int height, float cx, float cy, float rx, float ry);

// Paints `m` with its top-left corner at canvas pixel (x, y).
void stamp(Canvas& canvas, const Mask& m, int x, int y, const Paint& p);
// A mask centred in the rectangle (x, y, w, h) of the canvas.
void stampCentred(Canvas& canvas, const Mask& m, int x, int y, int w, int h, const Paint& p);

// The upright canvas rectangle of a stored texel cell of a side x side texture.
struct CellRect {
    int x, y, w, h;
};
CellRect uprightCell(const DISP_CELL& c, int side = 256);
CellRect uprightCell(int u, int v, int w, int h, int side = 256);

// Colour helpers.
Rgba mix(Rgba a, Rgba b, int t255);
Rgba scaled(Rgba c, float k);

}  // namespace content
