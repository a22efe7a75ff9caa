// The developer tools' kanji font, BIN/tmfonts.bin: a scene file of 24
// textures, ARGB 1555, lit texels white (the printer tints them), the rest
// transparent.
//   2001       128 x 128, the single-byte sheet: 8 x 12 cells, code c at column
//              c mod 16, row c / 16; codes 1-7 bar pieces 1-7 pixels wide from the
//              left, 8 a full cell, 9-15 pieces 16 - c wide from the right; 32-126
//              the printable characters.
//   2002-2024  256 x 256, the full-width sheets of the tools' font table
//              (tools/kanjilib.cpp), 16 x 12 cells from the sheet's first code
//              rounded down to 16: the full-width punctuation and signs, digits and
//              Latin letters drawn from the pixel font, the hiragana and katakana
//              and the kanji of the game's own Japanese texts drawn from strokes
//              (content/KanaGlyphs.h), every other code (kanji) a tile showing its
//              code in hexadecimal between two dim bars.
// Cells are stored upside down (the whole sheet flipped), as the printer reads
// them: a cell's smaller v is the glyph's bottom edge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// One sheet's texels (stored order), width x height.
std::vector<uint16_t> kanjiSheetTexels(int sheet, int* width, int* height);
// Whether a full-width code is drawn as a letter, a mark, a kana or a kanji
// (true) or as a code tile.
bool kanjiCodeDrawn(uint16_t code);
std::vector<uint8_t> buildKanjiFontScene();
// Writes BIN/tmfonts.bin under dataDir.
bool writeKanjiFontContent(const std::string& dataDir, std::string& err);

}  // namespace content
