// Where the select screen's pictures lie in its textures (texels of a 256 x 256
// texture; v 0 is the picture's bottom row, as the 2D primitives map it). The
// screen draws from these cells and the generator paints into the same ones:
// constexpr data only.
#pragma once

#include <cstdint>

namespace plselCells {

struct CELL {
    int16_t u, v, w, h;
};

// plsel.bin 2001 + f: each fighter's panel picture.
constexpr CELL PANEL = {192, 0, 40, 34};

// plsel.bin 2014, the sprite sheet.
constexpr CELL NAME[13] = {{0, 0, 72, 24},    {0, 24, 88, 24},  {0, 48, 88, 24},   {0, 72, 112, 24}, {0, 96, 120, 24},
                           {0, 120, 96, 24},  {0, 144, 96, 24}, {0, 168, 80, 24},  {0, 192, 88, 24}, {0, 216, 120, 24},
                           {88, 0, 88, 24},   {88, 24, 88, 24}, {88, 48, 96, 24}};
constexpr CELL NAME_PLATE = {112, 72, 144, 19};
// Digit d (0..9) and the player mark (d = 10).
constexpr CELL digit(int d) { return {int16_t(128 + 20 * (d % 6)), int16_t(159 + 32 * (d / 6)), 20, 32}; }
constexpr int PLAYER_MARK = 10;
constexpr CELL TIME_LABEL = {96, 120, 50, 24};
constexpr CELL CURSOR_HALF[2] = {{216, 0, 40, 17}, {216, 51, 40, 17}};
constexpr CELL PLAYER_TAG[2] = {{227, 25, 18, 9}, {227, 34, 18, 9}};

// The mode cards' pieces (modeSize): 0 the mode title, 1 the mode bar (its right
// 86 texels drawn, from u 58), 2 and 3 the sizes of the title bars and their
// slanted ends, 4 the NORMAL label, 5 the beginner label, 6 the card caption,
// 7 and 8 not drawn.
constexpr int32_t modeSize[9][4] = {{120, 96, 135, 18}, {0, 240, 144, 15}, {0, 0, 133, 15},
                                    {0, 0, 11, 15},     {152, 138, 86, 18}, {152, 120, 97, 18},
                                    {144, 240, 103, 13}, {0, 40, 116, 42},  {0, 0, 122, 40}};
enum : int { MODE_TITLE, MODE_BAR, MODE_TITLE_BAR, MODE_BAR_END, MODE_NORMAL, MODE_BEGINNER, MODE_CAPTION };
constexpr int MODE_BAR_SHOWN_U = 58;  // the bar's drawn part starts here
// plsel.bin 2015 (region 'J') and 2016: the explanation panels, 152 x 80: the
// beginner mode at rows 0..79, NORMAL at 80..159, the card backing from row 160.
constexpr int32_t greenBg[4] = {0, 0, 152, 80};
constexpr int EXPLAIN_BEGINNER_V = 0, EXPLAIN_NORMAL_V = 80, EXPLAIN_BACKING_V = 160;

// plselface.bin 2001 + f: the grid icon of fighter f.
constexpr CELL ICON = {3, 3, 133, 133};

// Texture numbers.
constexpr int TEX_PANEL = 2001;       // + fighter
constexpr int TEX_SHEET = 2014;
constexpr int TEX_EXPLAIN_J = 2015;
constexpr int TEX_EXPLAIN = 2016;
constexpr int TEX_ICON = 2001;        // + fighter, plselface.bin
constexpr int TEX_PORTRAIT = 2001;    // + 4 fighter + tile, plselbig.bin frames
constexpr int PORTRAIT_TILES = 4;

// The portrait tiles in the 640 x 480 space: side 0's quads; side 1's mirror
// them about x = 320. Texels: the tile's width and height.
constexpr CELL PORTRAIT_TILE[4] = {{0, 0, 256, 256}, {256, 0, 64, 256}, {0, 256, 256, 224}, {256, 256, 64, 224}};

}  // namespace plselCells
