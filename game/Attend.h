// The notice overlay: the strip of per-side notices along the top edge of the
// screen (PUSH START, the wait notice, the CONTINUE countdown with its digit,
// GAME OVER, CANNOT JOIN, and the banners a playing side puts up on the empty
// half), recorded once a frame by the frame loop after the process pass. It also
// counts each continuing side's countdown down and ends the side when it runs
// out. Its pictures are flat quads cut from the sprite font's texture and from
// the notice sheet (ascTexID); a 512-wide layout and region 'A' use text forms.
#pragma once

#include <cstdint>

#include "game/Gamedisp.h"
#include "game/attendCells.h"

struct PL_DATA;

// ---- the overlay's state -----------------------------------------------------------------

struct ATTENTION_WORK {
    int32_t gameOverTime[2] = {};  // per side, frames left of the GAME OVER notice (0: none)
    uint32_t playFlagTime = 0;     // frames spent so far in the round intro of a game
    int32_t attentionTime = 0;     // the overlay clock; -2 while the overlay is off
    int32_t preCredit[2] = {};     // credits and reserved coins as they were at the end of the previous frame
    int32_t preResCoin[2] = {};
    uint8_t conditionFlag = 0;     // the developer readout of both sides (only a developer menu sets it)
    int8_t prePlayFlag = 0;        // playFlag as it was at the end of the previous frame
    int8_t dispMess[2] = {};       // per side, the banner shown on the empty half: 0 none, 1 challenger, 2 beginner
    uint8_t overseaFlag = 0;       // the notice sheet the pictures were built for: 0 ascii01a, 1 ascii01b
    uint8_t spare[3] = {};         // no padding: a reset puts back every byte
};
static_assert(sizeof(ATTENTION_WORK) == 40, "no padding: the reset puts back every byte");
extern ATTENTION_WORK attentionWork;

// A continuing side's countdown: 899 frames, 90 to a shown digit.
constexpr int16_t CONTINUE_COUNT_START = 899;
constexpr int32_t CONTINUE_DIGIT_FRAMES = 90;
// Frames of the GAME OVER notice after a countdown runs out.
constexpr int32_t GAME_OVER_FRAMES = 180;
// One notice slot of the overlay clock.
constexpr int32_t ATTENTION_SLOT_FRAMES = 45;

// ---- the notice pictures --------------------------------------------------------------------

// Per side (index 0 or 1) the quads of every notice, built by initAttentionPrim
// from the layout size and the notice sheet; several pieces make one notice
// where it is assembled from parts. The banners of a side lie in the other
// side's half.
struct ATTENTION_PRIM {
    DISP_SPRITE pushStart[2];        // PUSH START             (sprite font)
    DISP_SPRITE insertCoin[2];       // INSERT COIN(S)         (sprite font)
    DISP_SPRITE cannotJoin[2];       // CANNOT JOIN            (sprite font)
    DISP_SPRITE gameOver[2];         // GAME OVER              (sprite font, second row)
    DISP_SPRITE continueString[2];   // CONTINUE               (sprite font, second row)
    DISP_SPRITE continueCount[2];    // the countdown's digit  (sprite font, second row)
    DISP_SPRITE insert[2][3];        // INSERT, digit, COIN(S) (sprite font)
    DISP_SPRITE add[2][3];           // ADD, digit, COIN(S)    (sprite font)
    DISP_SPRITE toStart[2][2];       // TO, START              (sprite font)
    DISP_SPRITE toContinue[2][2];    // TO, CONTINUE           (sprite font)
    DISP_SPRITE wait[2][4];          // the wait notice        (notice sheet)
    DISP_SPRITE story[2];            // story mode banner      (notice sheet)
    DISP_SPRITE challenger[2];       // challenger banner      (notice sheet)
    DISP_SPRITE beginner[2];         // beginner banner        (notice sheet)
};
extern ATTENTION_PRIM attentionPrim;


// Builds every notice quad from windowSizeX x windowSizeY and the overlay's
// overseaFlag.
void initAttentionPrim();
// The texels of a digit piece: the large digit d (0..9).
void attentionDigit(DISP_SPRITE* s, int d);

// ---- the overlay --------------------------------------------------------------------------

// Resets the overlay's state and builds its pictures for the region. Once at
// start-up, after the text output is ready.
void initAttention();
// The overlay's state and pictures back to program start.
void attentionReset();
// The overlay of this frame (after the credit line): the countdowns, the final-win
// hold and each side's notice.
void drawAttention();
// The overlay as a process (type 36, major 0); nothing creates it, the frame
// loop's call is the overlay's driver.
void attention(void* work);

// ---- text notices (512-wide layout, region 'A') -------------------------------------------

// "CONTINUE" and the countdown in seconds (countdown / 60) for the side.
void drawContinueCount(PL_DATA* pl);
// "GAME OVER" for the side.
void drawGameOver(PL_DATA* pl);
// The text for the side, red over white and underlined; drawn in the even
// 45-frame slots of the overlay clock only.
void drawMessage(PL_DATA* pl, const char* text);
// Region 'A': the side's line of how to continue or start, centred at y = (9 - side) cells.
void addCntExplain(PL_DATA* pl);
// Region 'A': the lines under the continue screen for a counting-down side (how to
// continue for both sides, and the countdown in 90-frame steps).
void drawContinueExplain(PL_DATA* pl);
