// The in-match display: the flat pieces of the match screen (the vital and power
// columns with their readouts, faces, names, round-win marks, timer, win streak
// and clear time), the round clock, and the combo counter.
#pragma once

#include <cstdint>

struct PL_DATA;

// One quad of the display in the 2D layout space (origin bottom left, y up).
// Corners in the order (x, y), (x + w, y), (x + w, y + h), (x, y + h); a negative w
// mirrors the piece to the left of x. Colours and texels follow the same order, so
// a vertical gradient is the bottom pair against the top pair.
struct DISP_SPRITE {
    float xy[4][2];
    int32_t priority;    // 2D depth: priority / 65536, smaller is nearer
    uint8_t rgba[4][4];  // corner colours
    float uv[4][2];      // corner texels in the selected texture
};

// The round clock and the display's switches.
extern uint32_t playTimer;  // clear time: frames of fighting in bits 0..30; bit 31 the ranking penalty
extern int16_t gameTime;    // round length in seconds the timer divides by (100 at program start and in sudden death)
extern uint8_t dispFlag;    // 0 hidden, 1 shown, 2 shown without the vital and power columns
extern int32_t gameDispTexID;  // the display sheet's texture number (-1 while none is loaded)

// Bit 31 of playTimer: the clear time carries a penalty in the ranking.
constexpr uint32_t PLAY_TIMER_PENALTY = 0x80000000u;
// The clear time shows at most 99'59"99.
constexpr uint32_t PLAY_TIMER_MAX = 360000;

// Draws, for this frame, the combo counter of the side being hit (`pl`): `hits`
// hits in the colour (r, g, b), and `damage` (negative: no damage line) in the
// colour (dr, dg, db). Needs the display's sheet; draws nothing without it.
void dispCombo(PL_DATA* pl, int32_t hits, uint8_t r, uint8_t g, uint8_t b, int32_t damage, uint8_t dr, uint8_t dg,
               uint8_t db);

// The in-match display (type 19, major 124), created once per match with a
// 32 KiB stack: loads its textures, then each frame runs the round clock and
// draws the display (the first frame in its first turn).
void GameDisplayTask(void* work);

// The display's texture files in BIN: the display sheet, then the teaching
// demo's panel and sentence sheets; and each fighter's face picture.
constexpr int DISP_SHEET_FILES = 5;
extern const char* const dispSheetFiles[DISP_SHEET_FILES];
const char* dispFaceFile(int fighter);
