// Where the notice overlay's pictures lie in the sprite font's texture and in
// the notice sheets; the overlay cuts its pieces from these cells and the
// stand-in generator draws its pictures into them.
#pragma once

#include <cstdint>

// Where the notice pictures lie in their textures (u, v, w, h; the smaller v is
// the bottom edge on screen, as for every 2D picture of the game).
struct ATTENTION_CELL {
    int16_t u, v, w, h;
};
namespace attcell {
// The sprite font's texture (texture 2001 of the font scene).
constexpr ATTENTION_CELL PUSH_START = {90, 208, 150, 24};
constexpr ATTENTION_CELL INSERT_COIN = {0, 232, 176, 24};
constexpr ATTENTION_CELL CANNOT_JOIN = {64, 160, 160, 24};
constexpr ATTENTION_CELL GAME_OVER = {0, 184, 132, 24};
constexpr ATTENTION_CELL CONTINUE = {134, 184, 114, 24};
constexpr ATTENTION_CELL INSERT = {2, 232, 84, 24};
constexpr ATTENTION_CELL COINS = {90, 232, 86, 24};
constexpr ATTENTION_CELL ADD = {0, 208, 50, 24};
constexpr ATTENTION_CELL TO = {220, 136, 34, 24};
constexpr ATTENTION_CELL START = {162, 208, 78, 24};
// The large digits d = 0..9 (the in-match display's digit block).
constexpr ATTENTION_CELL digit(int d) { return {int16_t(192 + 16 * (d % 4)), int16_t(24 * (d / 4)), 16, 24}; }
// The notice sheet: the wait notice's four pieces and the banners of both sheets.
constexpr ATTENTION_CELL WAIT[4] = {{180, 136, 64, 24}, {180, 112, 20, 24}, {180, 88, 52, 24}, {180, 64, 48, 24}};
constexpr ATTENTION_CELL STORY[2] = {{0, 158, 178, 32}, {0, 160, 182, 30}};
constexpr ATTENTION_CELL CHALLENGER[2] = {{0, 190, 132, 32}, {0, 190, 192, 32}};
constexpr ATTENTION_CELL BEGINNER[2] = {{0, 222, 160, 32}, {0, 222, 224, 32}};
// The two pictures of a 512-wide layout (sprite font). That layout reads a font
// of its own: these cells overlap the notices above, and this game, always 384
// wide, has no picture in them.
constexpr ATTENTION_CELL WIDE_INSERT_COIN = {0, 160, 214, 26};
constexpr ATTENTION_CELL WIDE_PUSH_START = {0, 186, 214, 26};
}  // namespace attcell
