// The pixel font of the stand-in content: 5 x 7 glyphs for the characters 32
// (space) to 127 (a filled diamond used as a one-cell mark), drawn for this game.
#pragma once

namespace content {

inline constexpr int kGlyphW = 5;
inline constexpr int kGlyphH = 7;
inline constexpr int kFirstGlyph = 32;
inline constexpr int kGlyphCount = 96;  // 32..127

// Whether pixel (x, y) of character c's glyph is lit; row 0 is the top, column 0
// the left. False outside the glyph or for characters without one.
bool glyphPixel(int c, int x, int y);
// True when character c has no lit pixel (the space, or no glyph).
bool glyphEmpty(int c);

}  // namespace content
