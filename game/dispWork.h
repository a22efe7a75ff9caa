// The in-match display's working state and its steps, shared by its units
// (Gamedisp: the process, the round clock and the drawing order; dispColumn: the
// vital and power columns; dispBand: faces, names, marks, timer, streak and
// clear time) and their tests. The process keeps one GAME_DISP in its own stack
// frame; nothing here allocates.
#pragma once

#include <cstdint>

#include "game/Gamedisp.h"
#include "game/Teach.h"

struct PL_DATA;

// Full length of a column in layout units: a gauge, vital or cap of 2000.
constexpr int DISP_COLUMN_LENGTH = 167;
// Round-win mark slots per side.
constexpr int DISP_MARK_SLOTS = 5;
// Clear-time cells: minutes, separator, seconds, separator, hundredths.
constexpr int DISP_CLEAR_CELLS = 8;

// One side's vital and power column (lengths in layout units).
struct DISP_COLUMN_STATE {
    int32_t gaugeLen;     // gauge x 167 / 2000
    int32_t shownGauge;   // the white trail: follows the gauge down 2 a frame, up at once
    int32_t capLen;       // gauge cap x 167 / 2000
    int32_t shownCap;     // the cap as drawn
    int32_t capHold;      // how far the shown cap may rise
    int32_t vitalLen;     // 167 - cap
    int32_t drawCap;      // the cap length the pieces are drawn from this frame
    uint32_t lastStatus;  // the fighter's status word of the previous frame
    int16_t lastCap;      // the gauge cap of the previous frame
    int16_t lastVital;    // the vital of the previous frame (held through a sudden-death round)
    float hitDistance;    // from the fighter to the contact point of the last hit it took
};

// One side's pieces and state.
struct DISP_SIDE {
    DISP_COLUMN_STATE col;
    // The column: bars (untextured), backing (untextured, blended), frame (sheet).
    DISP_SPRITE gaugeFill, gaugeAbove, gaugeTrail, trailAbove, vitalBar, vitalTrail;
    DISP_SPRITE backLow, backCap, backHigh;
    DISP_SPRITE frameLow, frameCap, frameHigh, frameTop, frameTopEmpty;
    // Readouts: gauge number, attack bonus, barrier stock (font texture).
    DISP_SPRITE gaugeNum[4], gaugeLabel, readoutFrame, readoutShade;
    DISP_SPRITE bonusNum[3], bonusLabel;
    DISP_SPRITE stockLabel, stockNum[2];
    // The top band: face, frame, tints, marks, streak (font texture).
    DISP_SPRITE face, faceFrame, faceTintUpper, faceTintLower;
    DISP_SPRITE emptyMark[DISP_MARK_SLOTS], wonMark[DISP_MARK_SLOTS];
    DISP_SPRITE streakIcon, streakNum[2];
    int32_t roundsLast;  // rounds won as the marks last saw them
    int8_t markStep[3];  // colour step of the newest won mark (red, green, blue)
    uint8_t nameShown;   // the name was printed this frame
};

struct GAME_DISP {
    DISP_SIDE side[2];
    DISP_SPRITE timerFrame[2], timerTint[2], timerNum[2];
    DISP_SPRITE dividerLight, dividerDark;
    DISP_SPRITE clearCell[DISP_CLEAR_CELLS];
    int32_t markCount;         // marks per side: the rounds to win, 1..5
    uint8_t clearEnabled;      // the clear time is kept (one human side, no debug mode)
    uint8_t finalWinHold;      // this frame: the last match is being won, streak and clear time hidden
    int32_t layoutW, layoutH;  // the 2D layout size the pieces were built for
    // Texture numbers, one per loaded sheet (-1: none).
    int32_t texSheet;
    int32_t texFace[2];
    int32_t texTeach[3];  // teaching demo: caption sheet, sentence sheets
    TEACH_CAPTION teach;  // teaching demo: the caption block in player 2's place
};

// The face file of a fighter ("rav_05c.3df" .. "ylv_05c.3df"); a number outside
// the roster takes the first fighter's.
const char* dispFaceFile(int fighter);

// The create event without its texture loading: the bar state from the fighter
// records, every piece's fixed geometry, texels, colours and priorities, the
// streak clamp, the marks and the clear-time cells; dispFlag 0. The textures
// stay as `w` has them.
void gameDispBuild(GAME_DISP* w);
// Loads the sheet, the faces and (teaching demo) the teaching sheets from
// ".\BIN\"; a file that does not load ends the program with its path.
void gameDispLoadTextures(GAME_DISP* w);
// One frame of the display: round clock, final-win hold, rain, visibility, the
// per-side values, names, timer and clear time, then the drawing.
void gameDispFrame(GAME_DISP* w);

// ---- steps (in the order of a frame) --------------------------------------------------
void dispRoundClock(GAME_DISP* w);
void dispFinalWinHold(GAME_DISP* w);
void dispVisibility();
// Per side: the column's values and pieces (vital and power columns).
void dispColumnFrame(GAME_DISP* w, int side);
// Per side: the name, printed while the side's condition allows it.
void dispName(GAME_DISP* w, int side);
void dispTimerFrame(GAME_DISP* w);
void dispClearTimeFrame(GAME_DISP* w);
// The marks' colours for this frame (before they are drawn); dispMarksDone
// remembers the rounds won afterwards.
void dispMarksFrame(GAME_DISP* w);
void dispMarksDone(GAME_DISP* w);
void dispDraw(GAME_DISP* w);

// ---- set-up of the groups ---------------------------------------------------------------
void dispColumnBuild(GAME_DISP* w, int side);
void dispBandBuild(GAME_DISP* w);

// ---- the pieces ---------------------------------------------------------------------------
// The rectangle x, y, w, h (mirrored to x' = W - x, w' = -w for side 1 when asked).
void dispRect(DISP_SPRITE* s, float x, float y, float w, float h);
void dispSideRect(const GAME_DISP* w, DISP_SPRITE* s, int side, float x, float y, float width, float h);
void dispTexels(DISP_SPRITE* s, float u, float v, float w, float h);
void dispTexels(DISP_SPRITE* s, const struct DISP_CELL& c);
void dispColour(DISP_SPRITE* s, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// Corners 0, 1 (the edge at y) and corners 2, 3 (the edge at y + h).
void dispGradient(DISP_SPRITE* s, const uint8_t* first, const uint8_t* second);
// Draws a piece with the selected texture, or without texels.
void dispPut(const DISP_SPRITE& s);
void dispPutFlat(const DISP_SPRITE& s);
// The side's fighter record.
PL_DATA* dispPlayer(int side);
