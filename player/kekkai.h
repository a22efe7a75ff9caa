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

// The wall test of the god phoenix, the blizzard tooth, the serpent press and
// the water effects: clamps the point p (x and y) into the arena barrier's
// square, walls at plus and minus half of kekkaiWidth truncated to whole
// numbers, the point's x and y truncated for the test; 0 when it was inside
// (unchanged), 1 when it was pulled onto the edge. z is neither read nor
// written.
int gpKekkaiHitCheck(float* p);

// Fills kekkaiPoint from the current kekkaiWidth.
void setKekkaiData();
// Frees all 64 runners.
void initKekkaiWork();
// The barrier's globals (the cube, its grids, its runners and its appearance)
// back to their program-start values; part of plReset.
void kekkaiReset();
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

// ---- the appearance and the flashes (kekkaiapp) --------------------------------------
//
// At the start of a match's first round the cube forms as a tiny glowing box at a
// point of the entering fighter's body, follows that fighter while the entrance
// motion plays, shrinks, drifts on, then glides back to the centre while growing
// to full size with its faces fading out; five faces flash and five sweeps cross
// them when it is complete. The entrance action drives the phases through
// cubeMoveFlag and kekkaiAppearFlag; the match flow asks for the show by setting
// cubeGrow, which the appearance clears when the cube is complete.
//
// Three flashes run as processes of their own: a sweep (a white band crossing a
// face diagonally, kekkaiFlushTask), a face flash (kekkaiSurfaceTask) and a wall
// shattering into 98 white shards that fly away from the fighter who broke it
// (kekkaiSurfaceTask2).

extern float kekkaiWidth2;       // side of the cube during the appearance
extern float kekkaiPosition[3];  // offset of the appearing cube from the origin
extern uint8_t cubeMoveFlag;     // set by the entrance action: the cube shows and moves
extern int32_t kekkaiAppearFlag; // appearance phase: 0 follow, 1 shrink, 3 drift, 2 grow
// The arena flash transform (identity) the barrier's polygons are placed with.
extern float flushTrans[3];
extern float flushRotate[3];
extern float flushScale[3];

// Point of the entering fighter where the cube forms, per fighter: 0 the origin,
// 1 a point in the frame of model part 11, 2 one of part 8, 3 their midpoint, 4
// 150 units to the side of the fighter's x on the line y = z = 0.
extern const int32_t kekkaiStageData[13];
// Colour of the faces during the appearance, per stage (alpha not used).
extern const uint8_t kekkaiSurfaceColor[KEKKAI_STAGE_NUM][4];
extern const uint8_t WhiteC[4];
// Sweep rows: direction A, direction B, start corner, corner reached along A,
// corner reached along B. Row 4 x face + 2 x b + a starts at one of the face's
// corners and runs along the two edges leaving it.
extern const int32_t kekkaiMoveLine[24][5];
// The sweep row by (a, face, b).
extern const int32_t kekkaiLineFlash[2][6][2];
// Shatter tables per face: base corner (smallest coordinates in the face's
// plane), outward normal, shard rotation in degrees about x, y, z.
extern const int32_t kekkaiSurfaceData2[6];
extern const float kekkaiSurfaceAdj[6][3];
extern const float kekkaiSurfaceDir[6][3];
// Shard templates by shard index mod 4: three vertices in cell units (z = 0), and
// the offset signs of the shard's centre within its cell.
extern const float flashPosit[4][3][3];
extern const float adjX[4];
extern const float adjY[4];

// Runs the appearance inside the calling process (the barrier's match process)
// and returns once the cube is complete.
void appearKekkaiSub();
// The entering fighter's point where the cube forms.
void getKekkaiPosition(const PL_DATA* pl, float* out);
// The matrix of a point given in the frame of a model part of the fighter: its
// world position is out[12..14]. Without a model the matrix is a translation to
// the given point.
void getPartPosByMatrix(const PL_DATA* pl, int16_t part, float x, float y, float z, float* out);
// kekkaiPoint for a cube of side kekkaiWidth2.
void setKekkaiData2();
// Draws the cube's twelve edges at kekkaiPosition (corners rotated by angles[0]
// about x, then angles[1] about y); the stage's colours, or white with bit 0 of
// mode. Counts faces 1, 3, 4 and 5 as lit this frame.
void drawKekkaiData(const float* angles, int mode);
// Draws the six faces at kekkaiPosition as flat quads behind the rest.
void dispKekkaiSurface(const uint8_t* colour, int16_t alpha);

// Starts a sweep across a face (0..5; others are ignored).
void setFlashLine(int face);
// Starts a face flash (only while the camera is 800 or more away, faces 0..5).
void setFlashSurface(int face, int side);
// Shatters a wall (faces 0..5); side: the fighter who broke it.
void setFlashSurface2(int face, int side);
// The three flash processes (types 12, 13 and 52).
void kekkaiFlushTask(void* work);
void kekkaiSurfaceTask(void* work);
void kekkaiSurfaceTask2(void* work);
// The barrier's edge runner as a process of its own (type 44, major 67): the
// table registers it but nothing creates it, so it ends at once.
void kekkaiLineTask(void* work);
// The frames a shard waits before it flies, from its distance to the breaker
// (about one frame per 256 units; distances beyond 32767 count as 32767).
int kekkaiShardDelay(float distance);
