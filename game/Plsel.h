// The fighter select screen.
#pragma once

#include <cstdint>

#include "game/profile.h"
#include "state/records.h"

// The select screen of a game with players, run inside the master sequence's
// process: every side that joined (COND_FIRSTSTART or COND_CONTSTART, or joins
// while it runs) chooses a fighter and costume on the icon grid and then NORMAL
// or the beginner mode (AUTO); a side already playing keeps its fighter. Returns
// with no side joining: the joined sides at COND_NOWPLAYING, person-controlled,
// with fighter, costume, mode and barrier stock; a side not playing set to CPU;
// playFlag 0, storyFlag 0 between two people, the music fading and the screen
// faded to black, every scene and texture set released.
void playerSelect();
// The debug select screen (debug mode only): a text menu that sets each side's
// fighter and costume, its control kind ("HUMAN", "AUTO HUMAN", "CPU") and the
// shared stage, then returns with both records at COND_NOWPLAYING, their control
// byte, mode byte and barrier stock set, and stageNumber chosen.
void playerSelectSimple();
// Its pieces, for the tests: each side's step (0 fighter, 1 control kind,
// 2 stage, 3 or more done), control kind and repeat counter.
constexpr int PLSEL_SIMPLE_KINDS = 3;
extern const char* const plselSimpleKind[PLSEL_SIMPLE_KINDS];
struct PLSEL_SIMPLE {
    int step[2];
    int kind[2];
    int16_t repeat[2];
    uint32_t startMask;
};
void plselSimpleInit(PLSEL_SIMPLE* s);     // the set-up (the backdrop not read)
void plselSimpleInput(PLSEL_SIMPLE* s);    // one frame of both pads
void plselSimpleDraw(const PLSEL_SIMPLE* s);
void plselSimpleFinish(const PLSEL_SIMPLE* s);  // the records' control fields

// One side's set-up on the screen from its condition (at every (re)start and on
// a join), and one frame of one side's pad (cursor, decisions, mode cards).
void conditionCheck(PL_DATA* pl);
void readPad(PL_DATA* pl);

// The drawing of the screen, one frame's primitives each.
void drawTitleBg();
void drawFace();
void drawName(PL_DATA* pl);
void drawMode(PL_DATA* pl);
void drawNormal(PL_DATA* pl, int back);
void drawBeginner(PL_DATA* pl, int back);
void drawTime(int frames);
void plselDrawNumber(int x, int y, int digit);
void drawProfile(PL_DATA* pl);

// The grid of icons: 5 rows of 8 cells, the fighter of each, -1 a wall.
constexpr int SEL_ROWS = 5, SEL_COLS = 8;
extern const int8_t selPlayer[SEL_ROWS * SEL_COLS];
// Each side's cursor cell: row selX, column selY.
extern int8_t selX[2], selY[2];
// Entry f is f when fighter f may be chosen, -1 when it is locked.
extern int8_t selOK_Flag[FIGHTER_NUM];

// Per side: 0 choosing a fighter (or not playing), 1 fighter chosen and mode
// pending, 2 done.
extern int8_t decidePlayer[2];
// The portrait's arrival, -286.5 up to 0 by 12.5 a frame; a side's input, cursor,
// name plate and profile are live at 0.
extern float faceZ[2];
constexpr float FACE_Z_START = -286.5f;
extern int32_t modeAngle[2];      // degrees of the mode cards; rest angles by side below
extern int32_t modeOfsAngle[2];   // +18, -18 or 0 a frame while the cards turn
extern uint8_t modeColor[2][6];   // grey levels of the NORMAL card (0..2) and the beginner card (3..5)
extern int32_t modeOfsPos[2];     // slide of a confirmed card, 0 down to -93
extern uint8_t ofsFaceCol[2];     // portrait dimming, 0..127
extern int32_t profileSize[2];    // profile glyph growth
extern int32_t modeSelFlag;       // 0 choosing fighters; 1.. frames of the mode phase
extern int8_t bargeInFlag;        // 0, or the frame (1..121) of the challenger announcement
extern int32_t profileY;          // slide of the profile text, 0..45

// The mode cards' rest angles: side 0 NORMAL 315, AUTO 135; side 1 NORMAL 225, AUTO 45.
constexpr int32_t MODE_REST_NORMAL[2] = {315, 225};
constexpr int32_t MODE_REST_AUTO[2] = {135, 45};

extern uint8_t playerSelectFlag;  // set while the select screen runs
extern uint8_t selCursorMove;     // a continuing side's cursor moved this frame
// The costume each side chose by button on the select screen.
extern uint8_t cntColor[2];
// The fighter a side's first start puts its cursor on (-1: Dorak for player 1,
// Nessa for player 2); the command line's --fighters sets it. A locked or unknown
// fighter is not taken.
extern int32_t selStartFighter[2];

// The screen's scenes and textures (-1 while not loaded).
extern int32_t plselSceneID, plselfaceSceneID, plselbigSceneID, plselbigSceneID2;
extern int32_t titleTexID, workNumberID;
extern int32_t sceneID2[4];

// The screen's files, in the order it loads them.
constexpr const char* PLSEL_FILE = ".\\BIN\\plsel.bin";
constexpr const char* TITLEBG_FILE = ".\\BIN\\titlebg.3df";
constexpr const char* PLSELFACE_FILE = "bin\\plselface.bin";
constexpr const char* PLSELBIG_HOLDER_FILE = "bin\\dor_05a.bin";
constexpr const char* PLSELBIG_FILE = "bin\\plselbig.bin";
// The same files by name in BIN, the four opening pictures included.
constexpr const char* PLSEL_DATA_FILES[] = {"plsel.bin",    "titlebg.3df", "plselface.bin", "dor_05a.bin",
                                            "plselbig.bin", "op1.3df",     "op2.3df",       "op3.3df",
                                            "op4.3df"};

// Every global of the screen back to its program-start value.
void plselReset();

