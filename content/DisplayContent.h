// The in-match display's pictures (cells in game/dispCells.h):
//   BIN/ascii02a.3df     the display sheet: column frame, readout frames, digits
//                        in four sizes, labels, face frame and tints, timer frame,
//                        round marks, combo counter;
//   BIN/rav_05c.3df ..   the 13 face pictures, one per fighter in roster order,
//   BIN/ylv_05c.3df      each in the colours of its fighter's model;
//   BIN/t_demo01.3df     the teaching demo's caption panel, lever, buttons,
//                        arrows and lesson titles;
//   BIN/t_demo02.3df     its sentences in region 'J', and in the other regions
//   BIN/t_demo04.3df     (04: the first sentence sheet with the titles and the
//   BIN/t_demo05.3df     button labels, 05: the second).
// and the cells the display cuts from the sprite font's texture (the digit
// block, the barrier label, the streak icon), drawn into that texture by the
// font's generator. All 256 x 256 ARGB 1555 with one level (the display's
// texel coordinates are those of a 256 x 256 texture; a face fills the lowest
// 100 rows). Pictures are stored upside down within their cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/Canvas.h"

namespace content {

// The face file of a fighter, "rav_05c.3df" .. "ylv_05c.3df".
std::string displayFaceName(int fighter);

// Texels in stored order.
std::vector<uint16_t> displaySheetTexels();
std::vector<uint16_t> displayFaceTexels(int fighter);
// Teaching sheets: 1 (t_demo01), 2 (t_demo02), 4 (t_demo04), 5 (t_demo05).
std::vector<uint16_t> teachSheetTexels(int number);

// Draws the display's cells of the sprite font's texture into its upright
// canvas (256 x 256, before the flip).
void drawFontDisplayCells(Canvas& upright);

// Writes the sheet, the faces and the teaching sheets into dataDir/BIN.
bool writeDisplayContent(const std::string& dataDir, std::string& err);

}  // namespace content
