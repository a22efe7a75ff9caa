// The arena barrier ("kekkai"): a cube of side kekkaiWidth centred on the origin.
//
// The fighters move in the x/y plane, so four faces are walls they can strike:
// left and right (-x, +x), ceiling (+y) and floor (-y); the faces at -z and +z lie
// in front of and behind the fight plane. Faces are numbered 0 (-z), 1 (-x, left
// wall), 2 (+z), 3 (+x, right wall), 4 (+y, ceiling), 5 (-y, floor) wherever a
// face is named; edge directions 0 +x, 1 +z, 2 -x, 3 -z, 4 +y, 5 -y.
//
// The cube is mostly invisible: kekkaiMainTask lights a wall's outline while a
// fighter is close to it, sends glowing runners along the edges of walls that
// fighters approach, and now and then sweeps a flash across a random face. The
// clamps keep the fighters inside: playerAreaCheck against the cube every frame,
// playerAreaCheck2 against the stage's own scenery after a wall has shattered.
#pragma once

#include <cstdint>

struct PL_DATA;

constexpr int KEKKAI_WORK_MAX = 64;
constexpr int KEKKAI_STAGE_NUM = 16;

// One edge runner.
struct KEKKAI_WORK {
    int8_t use;         // 0 free
    uint8_t faceMask;   // gone when kekkaiLineStatus shares a bit with it
    int16_t adjust;     // row of linePosAdjust
    int32_t corner;     // 0..7
    int32_t direction;  // 0..5
    float head;         // position along the edge in 200ths of the edge
    float raw[3];
    float pos[3];       // raw limited to 0..200
};

// One obstacle grid of a stage's scenery: columns x rows square cells, row 0 at
// the bottom, column 0 nearest the anchor; a non-zero cell is solid.
struct STAGE_HIT_GRID {
    int32_t columns;
    int32_t rows;
    float spacing;
    float half;
    const uint8_t* cells;  // columns x rows bytes, row-major
};

extern float kekkaiWidth;               // side of the cube; 4000 while a match runs
extern float kekkaiPoint[8][3];         // the corners, from setKekkaiData
extern uint8_t kekkaiLineStatus;        // bit f: face f's outline is drawn this frame
extern uint8_t kekkaiStatus;            // bit f: face f has shattered in this match
extern float kekkaiUpperLimit;          // ceiling of the stage scenery
extern float kekkaiUnderLimit;          // floor of the stage scenery
extern float kekkaiLeftLimit[3];        // anchor of the left obstacle grid
extern float kekkaiRightLimit[3];       // anchor of the right obstacle grid
extern uint8_t kekkaiAlphaColor[2][4];  // colours of a lit outline (RGBA)
extern KEKKAI_WORK kekkaiWorkRam[KEKKAI_WORK_MAX];

extern const int32_t kekkaiSurfaceData[6][4];  // corners of each face, in drawing order
extern const int32_t kekkaiConnect[12][2];     // the twelve edges
extern const int32_t kekkaiColorTable[KEKKAI_STAGE_NUM];  // stage -> colour group
extern const uint8_t kekkaiColorN[16][4][4];   // colour groups of four RGBA colours
extern const uint8_t kekkaiMakeColor[2][4];    // opaque white pair
extern const float kekkaiHitPos[KEKKAI_STAGE_NUM][4];  // upper, under, left, right
extern const STAGE_HIT_GRID stageHitData[KEKKAI_STAGE_NUM][2];  // left, right grid
extern const int32_t lineDataTable[4];         // face of each wall

// The stage the per-stage tables are read for: stageNumber, or stage 0 when it
// lies outside 0..15.
int kekkaiStage();

// Fills kekkaiPoint from the current kekkaiWidth.
void setKekkaiData();
// Frees all 64 runners.
void initKekkaiWork();
// Starts an edge runner: 1, or 0 when all records are in use. A face outside 0..7
// (-1 is passed for "no second face") adds nothing to the runner's mask.
int setKekkaiWork(int corner, int direction, int faceA, int faceB, int adjust);
// Advances and draws every runner; once a frame.
void drawKekkaiWork();
// Draws the outline of a face for this frame and marks it lit; the outline
// fades over the last 60 frames of the timer.
void setSurfaceLine(int face, int timer);
// A point on the edge leaving `corner` in `direction`, t/total of the way along.
void calcKekkaiFlush(int corner, int direction, float* out, float t, float total);

// Clamps posX and posY into the cube less the margin; bit 0 when x was at or
// beyond a wall, bit 1 when y was. Compared on the truncated positions.
int playerAreaCheck(PL_DATA* pl, int margin);
// Clamps against the stage scenery (obstacle grids, floor and ceiling).
int playerAreaCheck2(PL_DATA* pl, int margin);
// Pushes the fighter out of the solid cells of one obstacle grid.
int checkHitCircles(PL_DATA* pl, const float* anchor, const STAGE_HIT_GRID* grid, int margin);

// The match process of the barrier (type 43).
void kekkaiMainTask(void* work);

// The barrier's appearance and flashes; stand-ins until they land: the
// appearance completes at once and no sweep is shown.
// The appearance stage the entrance pose sets at its flagged keys (0 none, 1 the
// cube starts to move in, 3 then 2 as it grows), and the cube's move-in flag.
extern int32_t kekkaiAppearFlag;
extern uint8_t cubeMoveFlag;
void appearKekkaiSub();
void setFlashLine(int face);
