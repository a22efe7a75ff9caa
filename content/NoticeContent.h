// The notice overlay's pictures (cells in game/Attend.h) and the attract
// sequence's extra pictures:
//   in the sprite font's texture (BIN/ascii384.bin, texture 2001), beside the
//   glyphs: PUSH START, INSERT COIN(S), ADD, CANNOT JOIN, GAME OVER, CONTINUE, TO;
//   in the notice sheets (BIN/ascii01a.3df, BIN/ascii01b.3df), below and beside
//   the second layout's glyphs: the wait notice and the story, challenger and
//   beginner banners (each sheet in its own layout and look);
//   BIN/st_demo.3df, BIN/st_demoe.3df  the story-mode announcement picture
//                      (292 x 96: the first 256 columns, then the last 36 below
//                      them, and the frame's edge strip).
// All 256 x 256 ARGB 1555; pictures are stored upside down within their cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/Canvas.h"

namespace content {

// Draws the notice words into the sprite font's upright canvas.
void drawFontNoticeCells(Canvas& upright);
// Draws the wait notice and the banners into a notice sheet's upright canvas;
// look 'a' (ascii01a.3df) or 'b' (ascii01b.3df, the other layout).
void drawNoticeSheetCells(Canvas& upright, char look);

// The announcement picture: look 'a' (st_demo.3df) or 'b' (st_demoe.3df).
std::vector<uint16_t> announceTexels(char look);

// Writes st_demo.3df and st_demoe.3df into dataDir/BIN.
bool writeNoticeContent(const std::string& dataDir, std::string& err);

}  // namespace content
