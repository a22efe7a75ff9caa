// Sprite-font text: one shared text state (cursor, glyph size, corner colours,
// depth, layout) that every caller sets before printing; printing advances the
// cursor. Also the episode caption and the fatal data-error screen.
//
// Positions are in the 2D space of the rendering library (384 x 240, origin at
// the bottom left, y up); the cursor's y is the bottom edge of the glyphs.
//
// Layouts (ascKind):
//   0  the sprite font: texture 2001 of the font scene ".\BIN\ascii384.bin",
//      character c in the 18 x 16-texel cell at column (c - 32) mod 10,
//      row (c - 32) / 10;
//   1  the second layout: the texture ascTexID (".\BIN\ascii01a.3df" in region
//      'J', else "ascii01b.3df"), character c (after the remapping of
//      asciiSecondLayoutChar) in the 18 x 30-texel cell at column (c - 48) mod 10,
//      row (c - 48) / 10; glyphs are drawn one unit narrower on each side;
//   2  the third layout, which draws only in a 512-wide 2D space: nothing here.
// Any other value prints nothing. A space is never drawn but takes its cell.
//
// Texel rows: a glyph cell's first texel row (the smaller v) is the glyph's
// bottom line on screen, so the pictures are stored upside down within their
// cells (see content/README.md).
#pragma once

#include <cstdint>

#include "runtime/fatal.h"

extern float ascPosition[2];      // cursor (x, y) in 2D units; y is the glyphs' bottom edge
extern int ascDispSize[2];        // glyph cell on screen (width, height)
extern uint8_t ascColor[4][4];    // corner colours, RGBA, in the glyph rectangle's corner order
extern int ascPriority;           // depth of the glyphs
extern uint8_t ascKind;           // 0 sprite font, 1 second layout, 2 third layout

// Sizes fixed by initAscii (0 until the font scene has loaded, so that text is
// invisible without it); the two ratios are constant.
extern int ascNormalSize;         // normal glyph width (9)
extern int maskSizeRate[2];       // normal height = width x [0] / [1] (8 / 9, so 9 x 8)
extern int asciiSizeRate[2];      // the ratio callers use for larger text (15 / 9)
extern int maskSize[2];           // a sprite-font cell in its texture: 18 x 16 texels
extern int asciiSize[2];          // a second-layout cell: 18 x 30 texels
extern int ascii2Size[2];         // a third-layout cell (never set)
extern int windowSizeX;           // the 2D size read at initialisation (384)
extern int windowSizeY;           // (240)
extern int ascSceneID;            // the font scene (-1 when not loaded)
extern int ascTexID;              // the second-layout texture (texture number, -1 when none)
extern int overseaFile;           // 1 when the second texture file was chosen

// Exit status of the program after a fatal data error.
enum : int { READ_ERROR_EXIT_STATUS = FATAL_EXIT_READ_ERROR };

// Loads the font scene and the second-layout texture, sets the sizes and resets
// the text state (normal cell, layout 0, white, depth 1, cursor at the top left).
// A font scene that is missing leaves every size 0 (text invisible; said once a
// run); one that is there but cannot be read is a READ ERROR, as is a missing
// or damaged second-layout texture.
void initAscii();
// The font's files: the sprite-font scene and both second-layout textures.
extern const char* const asciiDataFiles[3];

void pstr(const char* text);
void pstrC(const char* text);                 // centred horizontally, y kept
void pstrR(const char* text);                 // the last character starts at the cursor
void pstrOrder(const char* text, int n);      // at most the first n characters
void pstrCOrder(const char* text, int n);     // centred by the whole text, then n characters

void pdecU(unsigned value);
void pdec(int value);
void pdec8(int value);     // low byte, right-aligned in 3
void pdec16(int value);    // low 16 bits, right-aligned in 5
void pdecF(float value);   // "%g"
void phex4(unsigned value);
void phex8(unsigned value);
void phex16(unsigned value);
void phex32(unsigned value);
void pbin8(unsigned value);

void pstr2(const char* text);
void pstr2C(const char* text);
void pstr2R(const char* text);
void pstr2Order(const char* text, int n);
void pstr2COrder(const char* text, int n);
void pdec2(int value);     // "-" in the sprite font, the digits in the second layout

void pstr3(const char* text);
void pstr3C(const char* text);
void pstr3R(const char* text);
void pstr3Order(const char* text, int n);
void pstr3COrder(const char* text, int n);
void pdec3(int value);

// The character whose cell the second layout uses for c ('!' -> '<', '"' -> '_',
// '\'' -> '^', '(' -> '`', ')' -> 'a', '-' -> '=', '.' -> '?'; others unchanged).
char asciiSecondLayoutChar(char c);

// Puts the cursor at the screen position of a 3D point when it lies on screen.
void LOCATE3D(float x, float y, float z);
// A blinking block one glyph wide and `height` high at the cursor.
void drawCursor(int height);
// The fatal data error: shows "READ ERROR! " and the name, writes
// "READ ERROR!! name" to the debug output, and below it, for a name that is a
// path, the file's path on this machine, and ends the program.
// `detail`, when given, is shown on the row below and added to the log line in
// brackets (the file behind a fatal error that names itself by its text).
[[noreturn]] void readErrorReport(const char* fileName, const char* detail = nullptr);
// printf-like text to the debug output (at most 128 characters of format).
void debugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The episode caption: "VERSUS" between two humans, else the episode's number
// (1..8) with "EPISODE", or "STORY" in a story game; 0 when there is none to
// draw (an episode beyond 8), else 1.
int drawEpisodeCaption(int versus, int episode, int story);
