// Glyphs of the developer tools' font drawn here from strokes: the full-width
// hiragana (Shift-JIS 0x829F-0x82F1) and katakana (0x8340-0x8396, without
// 0x837F, which is no code), and the stroke drawing the kanji use too.
#pragma once

#include <array>
#include <cstdint>

namespace content {

inline constexpr int kStrokeCellW = 16;  // a full-width cell, in pixels
inline constexpr int kStrokeCellH = 12;

// The pixel rows of a full-width cell, top first, bit 15 the leftmost column.
using CellRows = std::array<uint16_t, kStrokeCellH>;

// Draws a stroke picture into a cell: strokes apart by '|', each a line through
// its points; a point is two hexadecimal digits, x (0-13) then y (0-11), on the
// glyph's grid, whose column 0 is the cell's third. Each point is scaled and
// moved first (x * sx + ox, y * sy + oy, rounded); pixels outside the cell are
// left out.
void drawStrokes(const char* strokes, CellRows& rows, float sx = 1.0f, float sy = 1.0f, float ox = 0.0f,
                 float oy = 0.0f);

// A kana code's glyph; false (and rows untouched) for a code that is no kana.
bool kanaGlyphRows(uint16_t sjis, CellRows& rows);

}  // namespace content
