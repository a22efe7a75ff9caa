// The text fonts of the stand-in content:
//   BIN/ascii384.bin  a scene file with two textures: 2001 the sprite font
//                     (18 x 16-texel cells, character c at column (c - 32) mod 10,
//                     row (c - 32) / 10) and 2002 the episode caption pictures;
//   BIN/ascii01a.3df  the second layout (18 x 30-texel cells, character c at
//   BIN/ascii01b.3df  column (c - 48) mod 10, row (c - 48) / 10, up to 'a'), in two
//                     looks, with the notice overlay's wait notice and banners
//                     (content/NoticeContent.h).
// All three are 256 x 256 ARGB 1555; texels without a glyph have alpha 0.
//
// Texel rows: the text unit maps a cell's first texel row (the smaller v) to
// the bottom edge of the glyph on screen, so each picture is stored upside down
// within its cell. The generators draw upright and flip the finished texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

inline constexpr int kFontTextureSide = 256;

// A rectangle of texels as the texture stores them (v counts stored rows).
struct TexelCell {
    int u, v, w, h;
};

// The cell the text unit reads for character c in the sprite font.
TexelCell spriteFontCell(int c);
// The second layout's glyphs: the characters 48 up to (not including) this one.
inline constexpr int kSecondLayoutEnd = 98;
// The cell of character c in the second layout, c already remapped.
TexelCell secondLayoutCell(int c);
// The character whose glyph the second layout stores in the cell of c: the
// cells of '<', '_', '^', '`', 'a', '=' and '?' hold '!', '"', '\'', '(', ')',
// '-' and '.', the rest hold c itself.
int secondLayoutGlyph(int c);

// An episode caption picture: its cell in caption units {u, v, w, h} (texels
// are twice these numbers) and the text it shows.
struct CaptionPicture {
    const char* text;
    int u, v, w, h;
};
const std::vector<CaptionPicture>& captionPictures();

// The textures, 256 x 256 ARGB 1555 texels in stored order.
std::vector<uint16_t> spriteFontTexels();
std::vector<uint16_t> episodeCaptionTexels();
// look 'a' (ascii01a.3df: white to ice blue) or 'b' (ascii01b.3df: cream to amber).
std::vector<uint16_t> secondLayoutTexels(char look);

// The files' bytes.
std::vector<uint8_t> buildFontScene();
std::vector<uint8_t> buildSecondLayout3df(char look);

// Writes BIN/ascii384.bin, BIN/ascii01a.3df and BIN/ascii01b.3df under dataDir
// (BIN must exist); false with a message in err when a file cannot be written.
bool writeFontContent(const std::string& dataDir, std::string& err);

}  // namespace content
