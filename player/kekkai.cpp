// The arena barrier: cube geometry, the match process with its lit walls, edge
// runners and flash sweeps, and the two area clamps.
#include "player/kekkai.h"

#include "effect/Poly.h"
#include "platform/plat.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsStart.h"
#include "stage/camera.h"
#include "state/world.h"

// Edge length of the barrier cube, centred on the origin, so its walls stand at half this value.
// The corners are derived from it by setKekkaiData and are out of date after a change until that
// runs again.
float kekkaiWidth = 4000.0f;
float kekkaiPoint[8][3];
// One bit per face lit in the current frame. The match process clears it, setSurfaceLine sets bits
// and drawKekkaiWork reads them, in that order.
uint8_t kekkaiLineStatus = 0;
// A set bit f keeps the match process from starting a flash sweep on face f.
uint8_t kekkaiStatus = 0;
// Limits of the stage itself rather than of the cube, used by playerAreaCheck2. The match process
// copies them from kekkaiHitPos.
float kekkaiUpperLimit = 0.0f;
float kekkaiUnderLimit = 0.0f;
float kekkaiLeftLimit[3];
float kekkaiRightLimit[3];
uint8_t kekkaiAlphaColor[2][4];
KEKKAI_WORK kekkaiWorkRam[KEKKAI_WORK_MAX];

// Corners are listed in order round each face, so neighbours in a row share an edge.
// setSurfaceLine depends on this when it joins corner i to corner i + 1.
const int32_t kekkaiSurfaceData[6][4] = {
    {0, 1, 5, 4},  // 0: -z
    {3, 0, 4, 7},  // 1: -x, left wall
    {2, 3, 7, 6},  // 2: +z
    {1, 2, 6, 5},  // 3: +x, right wall
    {4, 5, 6, 7},  // 4: +y, ceiling
    {3, 2, 1, 0},  // 5: -y, floor
};

// The cube's edges as corner pairs: the ring at the floor, the ring at the ceiling, then the four
// uprights.
const int32_t kekkaiConnect[12][2] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7},
};

const int32_t kekkaiColorTable[KEKKAI_STAGE_NUM] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

namespace {

// A colour group: colour 2 repeats colour 1 and colour 3 repeats colour 0.
#define KK_GROUP(r0, g0, b0, r1, g1, b1) \
    {{r0, g0, b0, 255}, {r1, g1, b1, 255}, {r1, g1, b1, 255}, {r0, g0, b0, 255}}

}  // namespace

// Runners take colours 0 and 1 of a group, lit walls colours 2 and 3. As the group is mirrored, a
// wall's corners get the runner's middle colour.
const uint8_t kekkaiColorN[16][4][4] = {
    KK_GROUP(0, 0, 255, 0, 127, 255),      // 0
    KK_GROUP(255, 127, 0, 255, 248, 0),    // 1
    KK_GROUP(0, 145, 255, 0, 255, 238),    // 2
    KK_GROUP(255, 127, 0, 255, 248, 0),    // 3
    KK_GROUP(0, 0, 255, 0, 127, 255),      // 4
    KK_GROUP(0, 255, 0, 127, 255, 0),      // 5
    KK_GROUP(3, 0, 255, 130, 0, 255),      // 6
    KK_GROUP(3, 0, 255, 130, 0, 255),      // 7
    KK_GROUP(0, 145, 255, 0, 255, 238),    // 8
    KK_GROUP(0, 255, 0, 127, 255, 0),      // 9
    KK_GROUP(255, 127, 0, 255, 248, 0),    // 10
    KK_GROUP(3, 0, 255, 130, 0, 255),      // 11
    KK_GROUP(255, 0, 0, 255, 0, 127),      // 12
    KK_GROUP(3, 0, 255, 130, 0, 255),      // 13
    KK_GROUP(0, 255, 70, 0, 255, 197),     // 14
    KK_GROUP(255, 0, 0, 255, 110, 0),      // 15
};
#undef KK_GROUP

const uint8_t kekkaiMakeColor[2][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}};

// Columns are the upper limit, the lower limit, and the x anchors of the left and right obstacle
// grids. The lower limit is also the y anchor of both grids.
const float kekkaiHitPos[KEKKAI_STAGE_NUM][4] = {
    {99999, -99999, 3000, -3000},    // 0
    {30000, -30000, 3000, -3000},    // 1
    {30000, -3680, 11140, -9040},    // 2
    {30000, -30000, 3000, -3000},    // 3
    {30000, -30000, 3000, -3000},    // 4
    {30000, -30000, 3000, -3000},    // 5
    {30000, -30000, 3000, -3000},    // 6
    {15000, -6200, 11500, -10100},   // 7
    {30000, -12400, 9900, -9900},    // 8
    {30000, -5100, 16800, -18100},   // 9
    {30000, -30000, 3000, -3000},    // 10
    {30000, -11500, 14400, -18350},  // 11
    {4400, -5000, 11000, -15000},    // 12
    {30000, -10500, 21320, -21900},  // 13
    {30000, -30000, 3000, -3000},    // 14
    {30000, -13000, 30000, -30000},  // 15
};

namespace {

// Cell tables of the obstacle grids (row-major, row 0 at the bottom).
const uint8_t hitDataTest[1] = {0};  // shared by every empty grid
const uint8_t st2hitData[1] = {1};   // one solid cell: stages 2, 8, 9, 13
const uint8_t st7hitData[2] = {1, 1};
// Two cells to a row: the two lowest rows are solid and the rows above keep only the column away
// from the arena's middle. The right table is its mirror image.
const uint8_t stBhitDataL[8] = {1, 1, 1, 1, 0, 1, 0, 1};
const uint8_t stBhitDataR[8] = {1, 1, 1, 1, 1, 0, 1, 0};
const uint8_t stChitDataL[5] = {1, 0, 0, 0, 0};
const uint8_t stChitDataR[10] = {1, 1, 1, 0, 1, 0, 1, 0, 1, 0};

// A single cell of value 0, so a stage without obstacles goes through checkHitCircles like the
// others and touches nothing.
constexpr STAGE_HIT_GRID kEmpty = {1, 1, 10000.0f, 5000.0f, hitDataTest};
constexpr STAGE_HIT_GRID kSolid = {1, 1, 10000.0f, 5000.0f, st2hitData};

}  // namespace

// Index 0 of a stage goes with kekkaiLeftLimit as its anchor, index 1 with kekkaiRightLimit.
const STAGE_HIT_GRID stageHitData[KEKKAI_STAGE_NUM][2] = {
    {kEmpty, kEmpty},                                                      // 0
    {kEmpty, kEmpty},                                                      // 1
    {kSolid, kSolid},                                                      // 2
    {kEmpty, kEmpty},                                                      // 3
    {kEmpty, kEmpty},                                                      // 4
    {kEmpty, kEmpty},                                                      // 5
    {kEmpty, kEmpty},                                                      // 6
    {{1, 2, 10000.0f, 5000.0f, st7hitData}, {1, 2, 10000.0f, 5000.0f, st7hitData}},  // 7
    {kSolid, kSolid},                                                      // 8
    {kSolid, kSolid},                                                      // 9
    {kEmpty, kEmpty},                                                      // 10
    {{2, 4, 4000.0f, 2000.0f, stBhitDataL}, {2, 4, 4000.0f, 2000.0f, stBhitDataR}},  // 11
    {{1, 5, 2800.0f, 1400.0f, stChitDataL}, {2, 5, 2800.0f, 1400.0f, stChitDataR}},  // 12
    {kSolid, kSolid},                                                      // 13
    {kEmpty, kEmpty},                                                      // 14
    {kEmpty, kEmpty},                                                      // 15
};

// Turns the wall index used by beyond() and the timers (right, left, ceiling, floor) into a face
// number of kekkaiSurfaceData.
const int32_t lineDataTable[4] = {3, 1, 4, 5};

namespace {

// The runners of each wall: corner, direction and the two mask faces (-1: none).
const int32_t lineNumberTable[4][4] = {{5, 2, 5, 2}, {0, 7, 0, 7}, {5, 7, 5, 7}, {0, 2, 0, 2}};
// Directions are the codes of calcKekkaiFlush. For the right wall, corner 5 with code 5 runs down
// to corner 1, 2 goes up to 6, 5 along z to 6 and 2 back to 1: the four edges of face 3. The other
// rows cover their faces likewise.
const int32_t lineDirectTable[4][4] = {{5, 4, 1, 3}, {4, 5, 1, 3}, {1, 3, 2, 0}, {0, 2, 1, 3}};
// The two faces that meet at the runner's edge. Where the neighbour is one of the z faces, which
// the match process never lights, the second table has -1.
const int32_t lineStatusTable1[4][4] = {{3, 3, 4, 5}, {1, 1, 5, 4}, {4, 4, 4, 4}, {5, 5, 5, 5}};
const int32_t lineStatusTable2[4][4] = {{-1, -1, 3, 3}, {-1, -1, 1, 1}, {3, 1, -1, -1}, {-1, -1, 1, 3}};

// Lengths of the runner's two segments behind its head; the head starts at
// minus their sum.
const float addDataTable[3] = {0.0f, 140.0f, 140.0f};
// Offsets of the runners (all zero).
const float linePosAdjust[6][3] = {};

// Keeps the message about a bad stage number from being printed on each call, as kekkaiStage is
// used several times a frame.
bool reportedStage = false;

uint8_t faceBit(int face) { return face >= 0 && face < 8 ? uint8_t(1u << face) : 0; }

void drawLine(const float* a, const float* b, const uint8_t (*colours)[4]) {
    const float pts[6] = {a[0], a[1], a[2], b[0], b[1], b[2]};
    if (LINE* l = setLine(pts, colours[0], colours[1])) l->flags |= 2;
}

// Strict tests of either fighter beyond a threshold, per wall (right, left,
// ceiling, floor).
bool beyond(const PL_DATA& pl, int wall, float t) {
    switch (wall) {
    case 0: return pl.posX > t;
    case 1: return pl.posX < -t;
    case 2: return pl.posY > t;
    default: return pl.posY < -t;
    }
}

}  // namespace

// Clamps a point's x and y to the cube and returns 1 if it had to move it. The test uses whole
// numbers, so with walls at 2000 a value of 2000.9 still counts as inside and keeps its fraction.
int gpKekkaiHitCheck(float* p) {
    const float h = kekkaiWidth / 2.0f;
    const int X = int(p[0]), Y = int(p[1]);
    const int HI = int(0.0f + h), LO = int(0.0f - h);
    if (LO <= X && X <= HI && LO <= Y && Y <= HI) return 0;
    if (X > HI)
        p[0] = float(HI);
    else if (X < LO)
        p[0] = float(LO);
    if (Y > HI)
        p[1] = float(HI);
    else if (Y < LO)
        p[1] = float(LO);
    return 1;
}

// Gives an index that fits the stage tables here: a stage number out of range becomes 0 instead of
// reading past their ends.
int kekkaiStage() {
    if (stageNumber >= 0 && stageNumber < KEKKAI_STAGE_NUM) return stageNumber;
    if (!reportedStage) {
        plat::debugf("kekkai: stage %d outside 0..15, stage 0's barrier used\n", int(stageNumber));
        reportedStage = true;
    }
    return 0;
}

void kekkaiReset() {
    kekkaiWidth = 4000.0f;
    for (auto& p : kekkaiPoint) p[0] = p[1] = p[2] = 0.0f;
    kekkaiLineStatus = 0;
    kekkaiStatus = 0;
    kekkaiUpperLimit = 0.0f;
    kekkaiUnderLimit = 0.0f;
    for (int i = 0; i < 3; ++i) kekkaiLeftLimit[i] = kekkaiRightLimit[i] = 0.0f;
    for (auto& c : kekkaiAlphaColor) c[0] = c[1] = c[2] = c[3] = 0;
    for (KEKKAI_WORK& w : kekkaiWorkRam) w = {};
    // Lets a bad stage number be reported once more after a reset.
    reportedStage = false;
    // The appearance (player/kekkaiapp).
    kekkaiWidth2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        kekkaiPosition[i] = 0.0f;
        flushTrans[i] = 0.0f;
        flushRotate[i] = 0.0f;
        // Scale is the one value here that rests at 1 and not 0.
        flushScale[i] = 1.0f;
    }
    cubeMoveFlag = 0;
    kekkaiAppearFlag = 0;
}

// Corners 0 to 3 lie at the floor and 4 to 7 straight above them. With a width of 4000, corner 0
// is at -2000 on all three axes and corner 6 at +2000.
void setKekkaiData() {
    const float b = -kekkaiWidth / 2.0f;
    const float w = kekkaiWidth;
    const float p[8][3] = {
        {b, b, b},         {b + w, b, b},     {b + w, b, b + w}, {b, b, b + w},
        {b, b + w, b},     {b + w, b + w, b}, {b + w, b + w, b + w}, {b, b + w, b + w},
    };
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) kekkaiPoint[i][k] = p[i][k];
}

void initKekkaiWork() {
    for (KEKKAI_WORK& w : kekkaiWorkRam) w.use = 0;
}

// Takes the first free runner of the pool and returns 1. With none free it returns 0 and the
// runner is simply not shown.
int setKekkaiWork(int corner, int direction, int faceA, int faceB, int adjust) {
    for (KEKKAI_WORK& w : kekkaiWorkRam) {
        if (w.use) continue;
        w.use = 1;
        w.corner = corner;
        w.direction = direction;
        // The bits are added, not OR-ed, so the two faces must differ: face 3 twice would give 16,
        // the bit of face 4.
        w.adjust = int16_t(adjust);
        // A negative face (the tables' "no second face") sets no bit.
        w.faceMask = uint8_t(faceBit(faceA) + faceBit(faceB));
        // -(0 + 140 + 140) = -280, which puts the foremost point, head + 280, exactly on the
        // starting corner.
        w.head = -(addDataTable[0] + addDataTable[1] + addDataTable[2]);
        return 1;
    }
    return 0;
}

// Finds the point t / total of the way along an edge from a corner. With a width of 4000, corner
// 5, direction 5 and 100 of 200 lead from y = 2000 down to 0. The total must not be 0, and an
// unknown direction yields the corner itself.
void calcKekkaiFlush(int corner, int direction, float* out, float t, float total) {
    if (corner < 0) corner = 0;
    if (corner > 7) corner = 7;
    for (int k = 0; k < 3; ++k) out[k] = kekkaiPoint[corner][k];
    const float d = t / total * kekkaiWidth;
    switch (direction) {
    case 0: out[0] += d; break;
    case 1: out[2] += d; break;
    case 2: out[0] -= d; break;
    case 3: out[2] -= d; break;
    case 4: out[1] += d; break;
    case 5: out[1] -= d; break;
    default: break;
    }
}

// Moves and draws the runners in use. It has to come after the walls are lit for the frame, as it
// tests kekkaiLineStatus.
void drawKekkaiWork() {
    const uint8_t(*colour)[4] = kekkaiColorN[kekkaiColorTable[kekkaiStage()]];
    const uint8_t c01[2][4] = {{colour[0][0], colour[0][1], colour[0][2], colour[0][3]},
                               {colour[1][0], colour[1][1], colour[1][2], colour[1][3]}};
    for (KEKKAI_WORK& w : kekkaiWorkRam) {
        if (!w.use) continue;
        // A lit wall draws its own edges, so a runner on one of them is given up for good rather
        // than hidden for a while.
        if (kekkaiLineStatus & w.faceMask) {
            w.use = 0;
            continue;
        }
        // The edge counts as 200 long and a runner goes 5 per call, whether or not time runs. From
        // -280 it takes 97 calls to get past 200.
        w.head += 5.0f;
        w.raw[0] = w.head;
        w.raw[1] = w.raw[0] + addDataTable[1];
        w.raw[2] = w.raw[1] + addDataTable[2];
        float p[3][3];
        const float* adj = (w.adjust >= 0 && w.adjust < 6) ? linePosAdjust[w.adjust] : linePosAdjust[0];
        for (int i = 0; i < 3; ++i) {
            float v = w.raw[i];
            // Holding the three points between 0 and 200 makes the streak grow out of its starting
            // corner and shrink into the far one.
            if (v < 0.0f) v = 0.0f;
            if (v > 200.0f) v = 200.0f;
            w.pos[i] = v;
            calcKekkaiFlush(w.corner, w.direction, p[i], w.pos[i], 200.0f);
            for (int k = 0; k < 3; ++k) p[i][k] += adj[k];
        }
        // Both pieces end at the middle point, so the second colour sits in the middle of the
        // streak and the first at its two ends.
        drawLine(p[0], p[1], c01);
        drawLine(p[2], p[1], c01);
        if (w.head > 200.0f) w.use = 0;
    }
}

void setSurfaceLine(int face, int timer) {
    if (face < 0 || face > 5) return;
    // The bit is set even when the light has almost faded, so runners stay away from the wall
    // until its timer is used up.
    kekkaiLineStatus |= uint8_t(1u << face);
    // Full strength down to a timer of 60, then a linear fade: at 30 the factor is 0.5 and an
    // alpha of 255 becomes 127.
    const float a = timer > 60 ? 1.0f : float(timer) / 60.0f;
    const uint8_t(*group)[4] = kekkaiColorN[kekkaiColorTable[kekkaiStage()]];
    for (int i = 0; i < 4; ++i) {
        kekkaiAlphaColor[0][i] = group[2][i];
        kekkaiAlphaColor[1][i] = group[3][i];
    }
    kekkaiAlphaColor[0][3] = uint8_t(int(float(group[2][3]) * a));
    kekkaiAlphaColor[1][3] = uint8_t(int(float(group[3][3]) * a));
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const float* ci = kekkaiPoint[kekkaiSurfaceData[face][i]];
        const float* cj = kekkaiPoint[kekkaiSurfaceData[face][j]];
        float m[3];
        // Each edge is drawn as two halves from its corners to the midpoint, so the colour changes
        // towards the middle and back.
        for (int k = 0; k < 3; ++k) m[k] = ci[k] + (cj[k] - ci[k]) / 2.0f;
        drawLine(ci, m, kekkaiAlphaColor);
        drawLine(cj, m, kekkaiAlphaColor);
    }
}

// Keeps a fighter inside the cube less the margin and returns bit 1 for x and bit 2 for y. With a
// width of 4000 and a margin of 100 the limit is 1900. Standing exactly on it is reported too, so
// contact lasts as long as he leans on the wall.
int playerAreaCheck(PL_DATA* pl, int margin) {
    const float h = kekkaiWidth / 2.0f;
    const int ix = int(pl->posX);
    const int iy = int(pl->posY);
    const int hi = int(h - float(margin));
    const int lo = int(-h + float(margin));
    int r = 0;
    if (ix >= hi) {
        pl->posX = float(hi);
        r |= 1;
    } else if (ix <= lo) {
        pl->posX = float(lo);
        r |= 1;
    }
    if (iy >= hi) {
        pl->posY = float(hi);
        r |= 2;
    } else if (iy <= lo) {
        pl->posY = float(lo);
        r |= 2;
    }
    return r;
}

// Pushes a fighter out of the solid cells of one grid. Bit 1 means he was moved in x, bit 2 in y.
// A later cell tests the position an earlier one has left him at.
int checkHitCircles(PL_DATA* pl, const float* anchor, const STAGE_HIT_GRID* grid, int /*margin*/) {
    // The fighter is taken as a point: the margin is not used.
    int r = 0;
    if (!grid || !grid->cells) return 0;
    const float half = grid->half;
    for (int i = 0; i < grid->rows; ++i) {
        for (int j = 0; j < grid->columns; ++j) {
            if (!grid->cells[i * grid->columns + j]) continue;
            // A grid of one column is centred on its anchor. Stage 11's left grid, with two
            // columns, half 2000 and anchor 14400, has its centres at 16400 and 20400. Rows are
            // stacked upwards from the anchor's y.
            const float cx = anchor[0] + float(grid->columns - 1) * half + float(j) * grid->spacing;
            const float cy = anchor[1] + half + float(i) * grid->spacing;
            // The borders belong to the cell, so a fighter just put on a face is found again next
            // time and the contact is still reported.
            if (!(cx - half <= pl->posX && pl->posX <= cx + half && cy - half <= pl->posY &&
                  pl->posY <= cy + half))
                continue;
            // The direction between the cell's centre and the fighter chooses the face he leaves
            // by. The bounds split the turn into four nearly equal parts, so he goes out on the
            // side he is nearest to.
            const int32_t a = vecAcchi2Kocchi(cx, cy, pl->posX, pl->posY);
            if (a < 520 || a > 3576) {
                pl->posX = cx - half;
                r |= 1;
            } else if (a < 1528) {
                pl->posY = cy + half;
                r |= 2;
            } else if (a < 2568) {
                pl->posX = cx + half;
                r |= 1;
                break;  // the rest of this row is not tested
            } else {
                pl->posY = cy - half;
                r |= 2;
            }
        }
    }
    return r;
}

int playerAreaCheck2(PL_DATA* pl, int margin) {
    const int s = kekkaiStage();
    int r = checkHitCircles(pl, kekkaiLeftLimit, &stageHitData[s][0], margin) |
            checkHitCircles(pl, kekkaiRightLimit, &stageHitData[s][1], margin);
    // Runs after the obstacle grids, so the floor and ceiling have the last word on y. On stage 2,
    // with its lower limit of -3680, a margin of 100 stops him at -3580.
    if (float(margin) + kekkaiUnderLimit >= pl->posY) {
        pl->posY = float(margin) + kekkaiUnderLimit;
        r |= 2;
    } else if (float(margin) + kekkaiUpperLimit <= pl->posY) {
        // The margin is added at the ceiling as at the floor.
        pl->posY = float(margin) + kekkaiUpperLimit;
        r |= 2;
    }
    return r;
}

// Process of the barrier during a match; its loop has no exit of its own. A pass rebuilds the
// corners, lights the walls, starts sweeps and runners and then draws the runners, each step using
// what the earlier ones left.
void kekkaiMainTask(void*) {
    TSTakeArgument();

    kekkaiStatus = 0;
    int frame = 0;
    kekkaiWidth = 4000.0f;
    initKekkaiWork();
    const int s = kekkaiStage();
    kekkaiUpperLimit = kekkaiHitPos[s][0];
    kekkaiUnderLimit = kekkaiHitPos[s][1];
    kekkaiLeftLimit[0] = kekkaiHitPos[s][2];
    // Both grids stand on the stage's lower limit, so their row 0 begins at the floor.
    kekkaiLeftLimit[1] = kekkaiHitPos[s][1];
    kekkaiLeftLimit[2] = 0.0f;
    kekkaiRightLimit[0] = kekkaiHitPos[s][3];
    kekkaiRightLimit[1] = kekkaiHitPos[s][1];
    kekkaiRightLimit[2] = 0.0f;
    for (int i = 0; i < 4; ++i) {
        kekkaiAlphaColor[0][i] = kekkaiColorN[kekkaiColorTable[s]][2][i];
        kekkaiAlphaColor[1][i] = kekkaiColorN[kekkaiColorTable[s]][3][i];
    }
    int lightTimer[4], flashPeriod[4], flashCount[4];
    for (int k = 0; k < 4; ++k) {
        // All four walls are lit when the match starts: 180 frames normally, practically without
        // end when teachFlag is set.
        lightTimer[k] = teachFlag ? 99999 : 180;
        flashPeriod[k] = 240;
        flashCount[k] = 240;
    }
    if (cubeGrow) appearKekkaiSub();

    for (;;) {
        // Done anew in each pass, so that a changed kekkaiWidth reaches the corners before
        // anything is drawn from them.
        setKekkaiData();
        kekkaiLineStatus = 0;
        // With a width of 4000 a wall lights up once a fighter is beyond 1460, and its runners
        // come more often beyond 920.
        const float near = kekkaiWidth / 2.0f - 540.0f;
        const float far = kekkaiWidth / 2.0f - 1080.0f;
        if ((pl1data.status & PL_ST_UNTARGET) || (pl2data.status & PL_ST_UNTARGET)) {
            for (int& t : lightTimer) t = 120;
        } else {
            // Set again in each frame a fighter stays close, so the wall keeps shining and fades
            // only after he has left. It also cuts a longer count, such as the opening 180, down
            // to 65.
            for (int k = 0; k < 4; ++k)
                if (beyond(pl1data, k, near) || beyond(pl2data, k, near)) lightTimer[k] = 65;
        }
        for (int k = 0; k < 4; ++k) {
            if (lightTimer[k] <= 0) continue;
            setSurfaceLine(lineDataTable[k], lightTimer[k]);
            // Before playFlag reaches 1 the timers stand still, and the walls stay lit however
            // long that lasts.
            if (playFlag >= 1) --lightTimer[k];
        }
        if (!timeStop && !(timeSlow & 1)) {
            // Frame 0 qualifies, so the first sweep comes at once and the following ones every 120
            // frames of running time.
            if (frame % 120 == 0) {
                int f;
                if (viewNumber == 0 || viewNumber == 2 || viewNumber == 3)
                    f = 1 + ((ksRand() * 5) >> 15);
                else
                    f = (ksRand() * 6) >> 15;
                if (!(kekkaiStatus & (1u << f))) setFlashLine(f);
            }
            for (int k = 0; k < 4; ++k)
                flashPeriod[k] = (beyond(pl1data, k, far) || beyond(pl2data, k, far)) ? 110 : 240;
            for (int k = 0; k < 4; ++k) {
                // Lets 240 frames pass and acts on the next, so runners start every 241 running
                // frames, or every 111 with the short period.
                if (--flashCount[k] >= 0) continue;
                flashCount[k] = flashPeriod[k];
                for (int n = 0; n < 4; ++n)
                    setKekkaiWork(lineNumberTable[k][n], lineDirectTable[k][n], lineStatusTable1[k][n],
                                  lineStatusTable2[k][n], lineDataTable[k]);
            }
            ++frame;
        }
        // Outside the time test, so runners already under way go on while time is stopped, though
        // no new ones start.
        drawKekkaiWork();
        TSNextProcess(1);
    }
}
