// The developer tools' bitmap font: Shift-JIS text (single-byte characters and
// full-width kana and kanji) drawn in the 2D space from the glyph sheets of
// "tmfonts.bin", and a formatted print on top of it.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// One glyph sheet: a texture of the font scene and the codes it holds.
struct FONT_TAB {
    int32_t texture;  // texture number within the font scene (2001..2024)
    uint16_t first;   // first and last code of the sheet
    uint16_t last;
    int32_t width;    // sheet size in texels
    int32_t height;
};

constexpr int FONT_SHEETS = 24;
// Entry 0 the single-byte sheet (8 x 12 cells), 1..23 the full-width sheets
// (16 x 12 cells); the entry after them ends the table (first code 0).
extern const FONT_TAB fontTab[FONT_SHEETS + 1];

constexpr int KANJI_CELL_H = 12;     // a glyph's height in pixels
constexpr int KANJI_HALF_W = 8;      // a single-byte glyph's width
constexpr int KANJI_FULL_W = 16;     // a full-width glyph's width
constexpr uint16_t KANJI_SPACE = 0x8140;  // the full-width space: every code the font lacks

extern int32_t myWinGeom[2];  // width and height of the 2D space, taken by KanjiInit
extern int sceneID;           // the font scene (scene << 24), -1 when it did not load

// The font file, as a game path.
inline constexpr const char KANJI_FONT_FILE[] = ".\\BIN\\tmfonts.bin";

// Colours, red, green, blue, alpha.
extern const uint8_t colourBlack[4];
extern const uint8_t colourBlue[4];
extern const uint8_t colourRed[4];
extern const uint8_t colourMagenta[4];
extern const uint8_t colourGreen[4];
extern const uint8_t colourCyan[4];
extern const uint8_t colourYellow[4];
extern const uint8_t colourWhite[4];

// Takes the 2D size and loads the font; returns the loader's result.
int KanjiInit();
// Draws a Shift-JIS text with its top-left corner at (x, y), y counted down from
// the top edge of the 2D space; colour is 3 bytes RGB scaled by brightness / 255.
void KanjiRawPut(int x, int y, const uint8_t* colour, int brightness, const char* text);
// Formats (%c %s %d %x %X, width, zero padding, "l", "z" full-width), then draws
// with KanjiRawPut; x = -1 centres the text. A null format draws nothing.
void KanjiPut(int x, int y, const uint8_t* colour, int brightness, const char* format, ...);

// ---- the pieces, for the menus and the tests ------------------------------------
// The formatted text's room, terminator included: a longer text is cut.
constexpr size_t KANJI_TEXT_MAX = 1024;
// Formats into out (size bytes, terminator included; the text is cut to fit, and
// never in the middle of a two-byte code); returns its length in bytes.
size_t KanjiFormat(char* out, size_t size, const char* format, va_list args);
size_t KanjiFormatTo(char* out, size_t size, const char* format, ...);

// One decoded glyph: its code (two-byte codes after their substitution), the
// sheet (index into fontTab) and its cell.
struct KANJI_GLYPH {
    uint16_t code;
    uint8_t sheet;
    uint8_t column;
    uint8_t row;
    uint8_t width;  // 8 or 16 pixels
};
// Decodes the next glyph of text at *p and moves *p past it; false at the end
// of the text.
bool KanjiNextGlyph(const char** p, KANJI_GLYPH* glyph);

// The tools' globals back to their program-start values (the font unloaded).
void kanjiReset();
