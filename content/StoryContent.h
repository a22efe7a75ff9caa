// The files of story mode (layouts in game/Story.cpp, game/storyPicture.cpp and
// game/storyMessage.cpp; the text in game/storyScript.h):
//   BIN/p<h>e<n>a.bin   scene of six textures: an episode's first pre-rendered
//                       page (3 lines x 24 cells; texture k holds columns
//                       4k..4k+3, the cell of line l at u = (column mod 4) x 64,
//                       v = (3 - l) x 64 in 1/256 of the texture);
//   BIN/p<h>e<n>b.bin   multi-texture file: the later pages, six frames each;
//   BIN/p<h>mid.bin, p<h>end.bin  scenes: four (mid) or six (end) unused
//                       textures, then six per page (the caption of the
//                       endings of fighters 8 and 10 is their page 0);
//   BIN/p<h>midp.bin, p<h>endp.bin  multi-texture files: two and three
//                       pictures of 768 x 512 in six 256 x 256 tiles (tile k
//                       the lower row for k = 0..2, the upper for 3..5);
//   BIN/black.bin       scene of six black 256 x 256 textures the tiles are
//                       copied over;
//   BIN/charname.bin    scene: the name plates where storyName places them,
//                       the separator in record 20.
// <h> is the fighter number + 1 as one hex digit. The page textures are 64 x 64
// (a cell of 16 texels; the game's texel coordinates are in 1/256 of a
// texture). All ARGB 1555; pictures stored upside down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/Canvas.h"

namespace content {

// Side of a page texture and of a character cell in it.
inline constexpr int kStoryPageSide = 64;
inline constexpr int kStoryCell = 16;

// The six textures of one page (the text's lines split by '|'), stored order.
std::vector<std::vector<uint16_t>> storyPageTexels(const char* text);
// A picture of a sequence, upright, 768 x 512: `kind` 1 mid, 2 ending.
Canvas storyPicture(int fighter, int kind, int picture);
// Tile k (0..5) of a picture, 256 x 256 in stored order.
std::vector<uint16_t> storyPictureTile(const Canvas& picture, int k);
std::vector<uint16_t> storyNamePlateTexels();  // 256 x 256

bool writeStoryContent(const std::string& dataDir, std::string& err);

}  // namespace content
