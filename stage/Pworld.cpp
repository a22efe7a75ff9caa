// The backdrop swap during time stop, slow motion and darkness: the swap
// process, its fades (a box around the arena drawn as five flat quads), the
// swaps done at a fade's full point, the backdrop and the layer bookkeeping of
// two swaps running at once.
#include "stage/Pworld.h"

#include <cstring>

#include "VXLlib/NgrBackGround.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrFogGroup.h"
#include "VXLlib/NgrScene.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "player/kekkai.h"
#include "runtime/Tssvc.h"
#include "runtime/tsStart.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "state/records.h"
#include "state/world.h"

uint8_t pworldStatus = 0;
uint8_t inOutFlag[2] = {0, 0};
uint8_t bgDispSw = 0;

const uint8_t perfectC[3] = {32, 32, 32};
const uint8_t twilightC[3] = {63, 48, 14};
const uint8_t darknessC[3] = {0, 0, 0};

// Corners 0, 1, 4 and 5 of the cube (its -z side) reach far out toward the
// viewer, corners 2, 3, 6 and 7 stay close behind the arena.
const float rateTable[6][4] = {
    {2.5f, 2.5f, 2.5f, 2.5f}, {1.1f, 2.5f, 2.5f, 1.1f}, {1.1f, 1.1f, 1.1f, 1.1f},
    {2.5f, 1.1f, 1.1f, 2.5f}, {2.5f, 2.5f, 1.1f, 1.1f}, {1.1f, 1.1f, 2.5f, 2.5f},
};
const float rateTable2[6][4] = {
    {2.7f, 2.7f, 2.7f, 2.7f}, {1.3f, 2.7f, 2.7f, 1.3f}, {1.3f, 1.3f, 1.3f, 1.3f},
    {2.7f, 1.3f, 1.3f, 2.7f}, {2.7f, 2.7f, 1.3f, 1.3f}, {1.3f, 1.3f, 2.7f, 2.7f},
};

void pworldReset() {
    pworldBgFlag = 0;
    pworldStatus = 0;
    inOutFlag[0] = inOutFlag[1] = 0;
    bgDispSw = 0;
}

// ---- the backdrop -------------------------------------------------------------------------

void dispPworld() {
    if (!pworldBgFlag) return;
    NgrBackgroundDisplay(-cameraPosition[0] / 20.0f, cameraPosition[1] / 20.0f, 256.0f, 256.0f);
}

namespace {

// The side that plays Zhal (player 1 first), -1 for none.
int zhalSide() {
    if (pl1data.fighter == FT_ZHAL) return 0;
    if (pl2data.fighter == FT_ZHAL) return 1;
    return -1;
}

void backdrop(int texture) {
    pworldBgFlag = 0;
    const int side = zhalSide();
    // Without Zhal (or without his effect scene) the quad stays as it was.
    if (side < 0 || effectSceneID[side] < 0) return;
    NgrSceneBackgroundInit(effectSceneID[side] | texture, PWORLD_DEPTH);
}

// The stage's clear colour and fog back, or black and no fog.
const STAGE_DATA& stageRow() { return stageData[haikeiStage()]; }

void stageOut() {
    NgrClearColor(0, 0, 0, 0);
    if (stageRow().fog) NgrSetFogMode(0);
}

}  // namespace

void initPworld() { backdrop(PWORLD_STOP_TEXTURE); }
void initTwilight() { backdrop(PWORLD_SLOW_TEXTURE); }

// ---- the swaps ----------------------------------------------------------------------------

void backGroundOff1() {
    stageOut();
    initPworld();
    pworldBgFlag = 1;
    bgDispSw = 1;
}

void backGroundOff2() {
    stageOut();
    initTwilight();
    pworldBgFlag = 1;
    bgDispSw = 1;
}

void backGroundOff3() {
    stageOut();
    pworldBgFlag = 0;
    bgDispSw = 1;
}

void backGroundOn() {
    if (!timeStop && !timeSlow && !darknessFlag) {
        const STAGE_DATA& row = stageRow();
        NgrClearColor(row.clearColor[0], row.clearColor[1], row.clearColor[2], 0);
        if (row.fog) NgrSetFogMode(1);
        bgDispSw = 0;
    } else {
        NgrClearColor(0, 0, 0, 0);
    }
    pworldBgFlag = 0;
}

// ---- the fade -----------------------------------------------------------------------------

namespace {

// The box around the arena for one frame: faces 1 to 5 of the cube (the face
// toward the viewer stays open), widened in x and y and stretched far out toward
// the viewer, in one flat colour at strength `level`.
void drawBox(int level, const uint8_t* colour, bool inner) {
    const float widen = inner ? 1.1f : 1.3f;
    const float(*stretch)[4] = inner ? rateTable : rateTable2;
    for (int face = 1; face < 6; ++face) {
        float v[12];
        for (int c = 0; c < 4; ++c) {
            const float* p = kekkaiPoint[kekkaiSurfaceData[face][c]];
            v[3 * c] = p[0] * widen;
            v[3 * c + 1] = p[1] * widen;
            v[3 * c + 2] = p[2] * stretch[face][c];
        }
        POLY_WORK* poly = SetPolyFT4(calcSpe(v, 0), nullptr, -1, int16_t(level));
        if (!poly) return;
        poly->bias = 0.0f;
        // Blended over the stage (an added black would hide nothing), and gone
        // after its frame even while time is stopped.
        poly->flags = POLY_ONE_FRAME | POLY_DEPTH_LESS | POLY_BLEND;
        std::memcpy(poly->vertex, v, sizeof v);
        for (auto& c : poly->color) c[0] = colour[0], c[1] = colour[1], c[2] = colour[2], c[3] = 255;
        setPolyMatrix(poly, nullptr, flushTrans, flushRotate, flushScale);
        decideSortPos(poly, flushTrans, v);
    }
}

}  // namespace

void pworldFadeSub(int step, void (*callback)(), const uint8_t* colour, int, int, int pauses, int entry) {
    const int e = entry & 1;
    int level = 0;
    bool rising = true;
    for (;;) {
        const bool held = pauses && (timeStop || (timeSlow & 1));
        if (!held) {
            if (rising) {
                level += step;
                if (level > 255) {
                    level = 255;
                    rising = false;
                    // The inner box leaves the swap to the outer one while that runs.
                    const bool outerRuns = inOutFlag[e] != 0 && (pworldStatus & 1);
                    if ((!outerRuns || (!pauses && timeStop)) && callback) callback();
                }
            } else {
                level -= step;
                if (level < 0) return;
            }
        }
        if (level != 0) drawBox(level, colour, inOutFlag[e] != 0);
        TSNextProcess(1);
    }
}

// ---- the layers and the process -----------------------------------------------------------

void pworldStatusShift() {
    pworldStatus = uint8_t(pworldStatus >> 1);
    for (uint8_t& f : inOutFlag)
        if (f != 0) --f;
}

namespace {

// The first swap takes the inner box, one that starts meanwhile the outer.
void takeLayer(int entry) {
    inOutFlag[entry] = (pworldStatus & 2) ? 0 : 1;
    pworldStatus = uint8_t(pworldStatus | (1 << inOutFlag[entry]));
}

void releaseLayer(int entry) {
    pworldStatus = uint8_t(pworldStatus & ~(1 << inOutFlag[entry]));
    if (inOutFlag[entry] == 1) pworldStatusShift();
}

void waitWhile(bool (*busy)()) {
    while (busy()) TSNextProcess(1);
}

void timeLoop() {
    for (;;) {
        waitWhile([] { return !timeStop && !timeSlow; });
        const bool stopped = timeStop != 0;
        const uint8_t* colour = stopped ? perfectC : twilightC;
        takeLayer(0);
        pworldFadeSub(16, stopped ? backGroundOff1 : backGroundOff2, colour, 0, 0, 0, 0);
        waitWhile([] { return timeStop || timeSlow; });
        pworldFadeSub(16, backGroundOn, colour, 0, 0, 0, 0);
        releaseLayer(0);
    }
}

void darknessLoop() {
    for (;;) {
        waitWhile([] { return !darknessFlag; });
        takeLayer(1);
        pworldFadeSub(8, backGroundOff3, darknessC, 0, 0, 1, 1);
        waitWhile([] { return darknessFlag != 0; });
        pworldFadeSub(8, backGroundOn, darknessC, 0, 0, 1, 1);
        releaseLayer(1);
    }
}

}  // namespace

void perfectWorldTask(void* work) {
    TSTakeArgument();
    int32_t mode = -1;
    if (work) std::memcpy(&mode, work, sizeof mode);
    pworldStatus = 0;
    inOutFlag[0] = inOutFlag[1] = 0;
    if (mode != PWORLD_TIME && mode != PWORLD_DARKNESS) return;
    bgDispSw = 0;
    darknessFlag = 0;
    if (mode == PWORLD_TIME)
        timeLoop();
    else
        darknessLoop();
}
