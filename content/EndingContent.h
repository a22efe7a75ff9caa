// The files of the screens around a cleared game (layouts in game/Ranking.cpp,
// game/storyMessage.cpp, game/Clrdemo.cpp and game/staffTable.h):
//   BIN/font_01.bin    scene, texture 2001: the English page font, 24 x 24 cells
//                      ten a row from character 32, each glyph in the left 2w
//                      texels of its cell; "!?" in the cell of '#', "..." in '_';
//   BIN/rankdata.bin   scene: 2001 the ranking font (24 x 20 cells from '0'),
//                      place suffixes, the time label and the fighters' names;
//                      2002 the titles and tabs; 2003 + f the 160 x 120 portraits;
//   BIN/push_a.bin, push_b.bin  scenes of two textures, the backdrop's left and
//                      right 192 x 240 halves (region 'J' and the others);
//   BIN/staff.bin, staff2.bin   scenes of the staff roll's pieces (19 texels high);
//   BIN/logoeb.3df     the logo over the staff roll's heading.
// All ARGB 1555; pictures stored upside down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

std::vector<uint16_t> messageFontTexels();     // 256 x 256
std::vector<uint16_t> rankFontTexels();        // 256 x 256
std::vector<uint16_t> rankTitleTexels();       // 256 x 256
std::vector<uint16_t> rankPortraitTexels(int fighter);
std::vector<uint16_t> pushBackdropTexels(bool japan, int half);

bool writeEndingContent(const std::string& dataDir, std::string& err);

}  // namespace content
