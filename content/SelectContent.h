// The fighter select screen's files (cells in game/plselCells.h):
//   BIN/plsel.bin       scene of 16 textures: 2001..2013 each fighter's panel
//                       picture, 2014 the sprite sheet (names, plate, digits,
//                       time label, cursor halves, tags, mode-card pieces),
//                       2015 and 2016 the mode explanation panels (region 'J'
//                       and the others);
//   BIN/plselface.bin   scene of 13 textures: the grid icons;
//   BIN/plselbig.bin    multi-texture file of 52 frames: each fighter's portrait
//                       (320 x 480 in the 640 x 480 space) in four tiles;
//   BIN/dor_05a.bin     scene of four 256 x 256 textures the portrait tiles are
//                       copied over;
//   BIN/titlebg.3df     the backdrop (texels 0..255 x 0..191 drawn);
//   BIN/op1.3df .. op4.3df  four small opening pictures (loaded, not drawn).
// All ARGB 1555 with one level; pictures stored upside down.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/Canvas.h"

namespace content {

// Texels in stored order.
std::vector<uint16_t> plselPanelTexels(int fighter);     // 256 x 256
std::vector<uint16_t> plselSheetTexels();                // 256 x 256
std::vector<uint16_t> plselExplainTexels(bool japan);    // 256 x 256
std::vector<uint16_t> plselIconTexels(int fighter);      // 256 x 256
// The four portrait tiles of a fighter, 256 x 256 each (the tile's texels from
// (0, 0), the rest clear).
std::array<std::vector<uint16_t>, 4> plselPortraitTiles(int fighter);
// The whole portrait, 320 x 480, upright (the ranking's small portraits are cut from it).
Canvas plselPortrait(int fighter);
std::vector<uint16_t> titleBgTexels();                   // 256 x 256

bool writeSelectContent(const std::string& dataDir, std::string& err);

}  // namespace content
