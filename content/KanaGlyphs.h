// The kana of the developer tools' font: 12 x 12 pixel glyphs of the full-width
// hiragana (Shift-JIS 0x829F-0x82F1) and katakana (0x8340-0x8396, without
// 0x837F, which is no code).
#pragma once

#include <cstdint>

namespace content {

inline constexpr int kKanaSize = 12;  // glyph width and height in pixels

// The rows of a kana code's glyph, top first, bit 11 the leftmost pixel; null
// for a code that is no kana.
const uint16_t* kanaGlyphRows(uint16_t sjis);

}  // namespace content
