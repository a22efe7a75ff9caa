// The text of the developer viewers: lines of the game's ASCII font counted
// from the top of the screen, in whole glyph cells.
#pragma once

#include <cstdint>

// The height of a glyph at the font's normal size and the screen's aspect.
int viewerGlyphH();
// Every corner of the next text in one opaque colour.
void viewerColour(uint8_t r, uint8_t g, uint8_t b);
// The next text at `line` (0 the top) and `column`, at the normal size.
void viewerAt(int line, int column);
// `text` drawn at `line` and `column`.
void viewerPrint(int line, int column, const char* text);
