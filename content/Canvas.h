// A small picture to draw the stand-in content into: RGBA bytes, row 0 at the
// top, with the few drawing operations the generators need (rectangles,
// gradients, lines, pixel text with outline and shadow) and the conversions to
// the game's texel formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 255}; }

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {});

    int width() const { return w_; }
    int height() const { return h_; }
    // Outside the canvas: a transparent black pixel (reads) or nothing (writes).
    Rgba at(int x, int y) const;
    void put(int x, int y, Rgba c);
    // c over the pixel by c's alpha (the result is as opaque as the more opaque).
    void blend(int x, int y, Rgba c);
    // Adds c's colour scaled by its alpha, each channel held at 255.
    void add(int x, int y, Rgba c);

    void fillRect(int x, int y, int w, int h, Rgba c);
    // Rows from top to bottom colour, opaque.
    void verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);
    // A line `thickness` pixels wide (round ends), blended or added.
    void line(float x0, float y0, float x1, float y1, float thickness, Rgba c, bool additive = false);

    void flipVertical();

    // Texels row after row: ARGB 1555 (alpha bit set from alpha 128 up) and
    // ARGB 4444.
    std::vector<uint16_t> toArgb1555() const;
    std::vector<uint16_t> toArgb4444() const;

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// How pixel text is coloured: a fill running from `top` to `bottom` over the
// glyphs' height, an outline `outlineWidth` pixels around them (0: none) and a
// drop shadow offset by (shadowDx, shadowDy) (alpha 0: none).
struct TextStyle {
    Rgba top = rgb(255, 255, 255);
    Rgba bottom = rgb(255, 255, 255);
    Rgba outline{};
    int outlineWidth = 0;
    Rgba shadow{};
    int shadowDx = 1, shadowDy = 1;
};

// Width in pixels of a text in glyphs scaled sx wide with `gap` pixels between
// glyphs.
int textWidth(const std::string& text, int sx, int gap);
// Draws the text with its top-left glyph corner at (x, y): each glyph pixel is
// sx x sy pixels, glyphs `gap` pixels apart.
void drawText(Canvas& canvas, const std::string& text, int x, int y, int sx, int sy, int gap,
              const TextStyle& style);

}  // namespace content
