// The stages: the stage table, loading a stage and the stage process.
#include "stage/Haikei.h"

#include <cstring>
#include <string>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrFogGroup.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsStart.h"
#include "runtime/tsTypes.h"
#include "stage/Pworld.h"
#include "stage/camera.h"
#include "stage/cameraPath.h"
#include "stage/haikeiData.h"
#include "stage/haikeiRain.h"
#include "stage/haikeiSub.h"
#include "state/world.h"

EM_DATA bgData = {-1, -1, -1, {}};
TEX_ANIM_SYSTEM bgTaData = {};
uint8_t* bgFogTable = nullptr;
uint8_t texAnimSw = 0;
uint8_t reverseFlag = 0;
int16_t reverseRoll = 0;
const int16_t rollTarget[2] = {0, 2048};
uint8_t burstMode = 0;
int16_t firstDrawNumber = 0;
float stageMoveDirection[3] = {0, 0, 0};
float stageMovePosition[3] = {0, 0, 0};
int16_t stageMoveNumber = 0;
int16_t dispCtrlNum = 0;
int16_t dispCursor = 0;
// 0 counts as a hidden item with no flags, since only -1 means not hidden. haikeiMainTask
// therefore fills the array with -1 before its routine first calls displayControl.
int16_t dispBackUp[EM_ITEM_MAX] = {};
uint8_t darknessFlag = 0;

// Clear colour, light direction, light colour, diffuse, ambient, fog.
const STAGE_DATA stageData[STAGE_NUM] = {
    {"bg12.bin", "bg2tx.bin", 0, 0, {0, 0, 0}, {1, -1, 0}, {255, 255, 255}, 255, 127, 0, {0, 0, 0}, 0, 0, 0},
    {"bg2.bin", "bg2tx.bin", 0, 0, {0, 0, 0}, {0, -1, -0.5f}, {199, 199, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg3.bin", "bg2tx.bin", 0, 0, {222, 0, 0}, {0, 1, 1}, {255, 159, 63}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg2.bin", "bg2tx.bin", 0, 0, {0, 0, 0}, {0.25f, -1, 1}, {191, 255, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg5.bin", "bg5tx.bin", 0, 0, {0, 0, 0}, {0, -1, -0.5f}, {255, 0, 0}, 255, 127, 1, {0, 0, 0}, 15000, 60000, 2},
    {"bg6.bin", "bg2tx.bin", 0, 0, {0, 74, 206}, {-1, 1, 0}, {255, 255, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg7.bin", "bg7tx.bin", 0, 0, {0, 0, 0}, {-0.5f, -1, -0.5f}, {255, 223, 95}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg8.bin", "bg2tx.bin", 0, 0, {0, 0, 0}, {1, 1, 1}, {255, 223, 95}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg9.bin", "bg9tx.bin", 0, 0, {0, 0, 0}, {0.5f, -1, -1}, {231, 159, 255}, 255, 95, 0, {0, 0, 0}, 0, 0, 0},
    {"bg10.bin", "bg10tx.bin", 0, 0, {8, 8, 0}, {0.5f, -1, -1}, {239, 255, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg2.bin", "bg2tx.bin", 0, 0, {0, 0, 0}, {0, -1, -0.5f}, {199, 199, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg12.bin", "bg12tx.bin", 0, 0, {0, 0, 0}, {-0.5f, -1, -1}, {225, 255, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg13.bin", "bg13tx.bin", 0, 0, {8, 8, 33}, {-1, 1, 0.25f}, {255, 231, 143}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg14.bin", "bg14tx.bin", 0, 0, {0, 0, 5}, {1, 1, 0.5f}, {255, 199, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg15.bin", "bg15tx.bin", 0, 0, {0, 0, 0}, {-0.5f, -1, -1}, {127, 63, 255}, 255, 127, 0, {0, 0, 0}, 0, 0, 0},
    {"bg16.bin", "bg16tx.bin", 0, 0, {0, 15, 15}, {0.75f, -1, -1}, {215, 255, 239}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
};

// Stages 1, 3 and 10 share one script list because they load the same bg2.bin. A null entry makes
// initSceneHaikei clear bgTaData.
const TEX_ANIM_SCRIPT* const* const stageTexAnimTable[STAGE_NUM] = {
    nullptr,     st2TaTable,  nullptr,     st2TaTable,  st5TaTable,  nullptr,     st7TaTable,  nullptr,
    st9TaTable,  st10TaTable, st2TaTable,  st12TaTable, st13TaTable, st14TaTable, st15TaTable, st16TaTable,
};

// Sub-process numbers that stage1MainSub starts in turn. Stage 10 cycles through entries 0 to 5;
// stage 1 runs on, and the value 1 ends its schedule. Entry 7 is the target of its early jump, so
// moving entries means changing the indices there.
const int16_t gateDataTable[10] = {14, 15, 16, 14, 15, 16, 18, 13, 1, 0};

// Control points 19584 apart in z, the same spacing as the segments stage4MainSub lays. Only x is
// read here, through trackX.
const int32_t st4TestData[22][3] = {
    {0, 0, -19584},      {0, 0, 0},          {0, 0, 19584},      {-2611, 0, 39168},  {-7834, 0, 58752},
    {-15667, 0, 78336},  {-20890, 0, 97920}, {-28723, 0, 117504}, {-31334, 0, 137088}, {-47002, 0, 156672},
    {-62669, 0, 176256}, {-54835, 0, 195840}, {-39168, 0, 215424}, {-23501, 0, 235008}, {-7834, 0, 254592},
    {0, 0, 274176},      {0, 0, 293760},     {0, 0, 313344},     {0, 0, 332928},     {0, 0, 352512},
    {0, 0, 372096},      {0, 0, 391680},
};

// The x step from one canyon segment to the next. The values repeat every 15 entries and one cycle
// adds up to 0, so the canyon comes back to the same x.
const float st4PositOffset[33] = {
    15667.2f, 15667.2f, 7833.6f,   0,         0,         -2611.2f,  -5222.4f, -7833.6f, -5222.4f,
    -7833.6f, -2611.2f, -15667.2f, -15667.2f, 7833.6f,   15667.2f,  15667.2f, 15667.2f, 7833.6f,
    0,        0,        -2611.2f,  -5222.4f,  -7833.6f,  -5222.4f,  -7833.6f, -2611.2f, -15667.2f,
    -15667.2f, 7833.6f, 15667.2f,  15667.2f,  15667.2f,  7833.6f,
};

const float cloudSetNumber[3] = {48, 49, 47};

int haikeiStage() { return stageNumber >= 0 && stageNumber < STAGE_NUM ? int(stageNumber) : 0; }

namespace {

// Clearing the pointer lets the stage process and both resets call this in any order without
// freeing a table twice.
void freeFogTable() {
    if (bgFogTable != nullptr) {
        NgrFreeFogTable(bgFogTable);
        bgFogTable = nullptr;
    }
}

// A frame on which the stage stands still: time stopped, or a frame slow motion holds.
bool frozen() { return timeStop != 0 || (timeSlow & 1) != 0; }

void startSub(float index) { haikeiSubCreate(index, 0.0f, 0.0f, 0.0f); }

void stepTexAnim() {
    if (texAnimSw) mainTexAnimSystem(&bgTaData);
}

// The main routines' frame end: the debug keys and one frame's wait.
void frameEnd() {
    // The routines call this on frozen frames too, so the debug keys still answer while the stage
    // stands still.
    displayControl();
    TSNextProcess(1);
}

// The first sub-process of a routine, and the roll back at rest.
void mainStart(float index) {
    startSub(index);
    reverseFlag = 0;
    reverseRoll = 0;
}

// A routine whose only work is the roll and, when it has any, the texture animation.
[[noreturn]] void plainMain(float index, bool texAnim) {
    mainStart(index);
    for (;;) {
        if (!frozen()) {
            rollControl();
            if (texAnim) stepTexAnim();
        }
        frameEnd();
    }
}

// Stages 1 and 10: the gate schedule; stage 1 arrives at the end.
[[noreturn]] void stage1MainSub() {
    mainStart(17.0f);
    const bool stage10 = haikeiStage() == 10;
    int counter = 0, i = 0;
    bool done = false, forced = false;
    for (;;) {
        if (!frozen()) {
            // Once either side has won a round, stage 1 skips ahead to entry 7, one time only. The
            // i < 7 test keeps a schedule already past that point from going back.
            if (!stage10 && !forced && i < 7 && (pl1data.roundsWon != 0 || pl2data.roundsWon != 0)) {
                forced = true;
                i = 7;
            }
            stepTexAnim();
            rollControl();
            // The counter moves only on running frames, so entries start at counts 0, 540, 1080
            // and so on. A jump made at count 600 therefore shows its first effect at 1080.
            if (counter % 540 == 0 && !done && i >= 0 && i < 10) {
                const int16_t v = gateDataTable[i];
                if (v == 1) done = true;
                // The index advances only when the sub-process was created, so a refused gate is
                // tried again 540 running frames later.
                if (haikeiSubCreate(float(v), 0.0f, 0.0f, 0.0f)) {
                    ++i;
                    if (stage10 && i > 5) i = 0;
                }
            }
            ++counter;
        }
        frameEnd();
    }
}

// The x of the quadratic B-spline through the track's points at t (12-bit
// fraction), as the camera paths' curve is read.
float trackX(int32_t t) {
    float p[3];
    // The point count must match st4TestData, and t has 4096 units per control point.
    splineLoop12(t, st4TestData, 22, p);
    return p[0];
}

// Stage 4: the canyon's first segments, then the track's lateral motion and shake.
[[noreturn]] void stage4MainSub() {
    float shake = 0.0f, t = 0.0f, previousX = 0.0f;
    int k = 0;
    for (int c = 0; c < 3; ++c) stageMoveDirection[c] = stageMovePosition[c] = 0.0f;
    mainStart(4.0f);
    stageMoveNumber = 0;
    // x starts at minus the sum of the first three offsets, so the third segment lands on x 0. z
    // starts three and a half segments back: the first segment lies at -48960, the third at -9792
    // and the ninth at 107712.
    float x = -(15667.2f + 15667.2f + 7833.6f), z = -68544.0f;
    const float y = 0.0f;
    for (int s = 0; s < 9; ++s) {
        x += st4PositOffset[stageMoveNumber];
        z += 19584.0f;
        // Segment n is sub-process n + 20. When all nine start, stageMoveNumber is left at 9, the
        // next segment to lay.
        if (haikeiSubCreate(float(stageMoveNumber + 20), x, y, z)) ++stageMoveNumber;
    }
    for (;;) {
        if (!frozen()) {
            rollControl();
            stepTexAnim();
            const float px = trackX(int32_t(t));
            // The step is the old position minus the new one, so it has the opposite sign to the
            // track's own motion: from 0 to 5 gives -5.
            stageMoveDirection[0] = previousX - px;
            previousX = px;
            stageMovePosition[0] = px;
            // At this step one control point passes about every 306 running frames.
            t += 13.3856211f;
            // The wrap takes off 61440, which is 15 control points, and keeps the overshoot: 63490
            // becomes 2050. Those 15 points match the 15-entry cycle of st4PositOffset.
            if (t > 63488.0f) t = t - 63488.0f + 2048.0f;
            // The shake grows by 0.3 a frame and reaches its limit of 100 after about 334 frames.
            // From k = 600 it fades at the same rate, then stays at 0 until k starts over.
            if (k < 600)
                shake = shake + 0.3f > 100.0f ? 100.0f : shake + 0.3f;
            else
                shake = shake - 0.3f < 0.0f ? 0.0f : shake - 0.3f;
            // Bit 1 of k switches every two frames, so the height is 0 for two frames and the full
            // shake for the next two.
            stageMovePosition[1] = (k & 2) ? shake : 0.0f;
            if (++k > 1800) k = 0;
        }
        frameEnd();
    }
}

// Stage 13: the ship, three clouds, the night paint of the ship, the rain.
[[noreturn]] void stage13MainSub() {
    mainStart(19.0f);
    // The clouds stand side by side at x -25600, 0 and 25600.
    for (int n = 0; n < 3; ++n) haikeiSubCreate(cloudSetNumber[n], float(n - 1) * 25600.0f, 0.0f, 0.0f);
    const int set = bgTaData.setNumber;
    // setNumber counts from 1, so it is checked before it indexes textureAnimInfo. Without a valid
    // set or a loaded scene the ship keeps the textures it was loaded with.
    if (set >= 1 && set <= TEX_ANIM_MAX_SETS && bgData.sceneId >= 0) {
        const TEXTURE_ANIM_INFO* info = &textureAnimInfo[set - 1];
        NgrOverWriteMultiTexture_Buff(bgData.sceneId | BG14_OVERWRITE_TEXTURE1, info, BG14_OVERWRITE_FRAME1);
        NgrOverWriteMultiTexture_Buff(bgData.sceneId | BG14_OVERWRITE_TEXTURE2, info, BG14_OVERWRITE_FRAME2);
    }
    int n = 0;
    for (;;) {
        if (!frozen()) {
            rollControl();
            stepTexAnim();
            // Multiplying a 15-bit random value by 16 and shifting by 15 gives 0 to 15, so sy runs
            // from -24 to -39 and sx from 36 to 51.
            const float sy = -float(24 + ((ksRand() * 16) >> 15));
            const float sx = float(36 + ((ksRand() * 16) >> 15));
            // One drop is added each running frame, by turns on the edge x = 0 and on the edge y =
            // 240. Both kinds move toward larger x and smaller y. The result is ignored, so a full
            // store just skips a drop.
            if ((n & 1) == 0)
                setRain(0.0f, float((ksRand() * 240) >> 15), sx, sy);
            else
                setRain(float((ksRand() * 384) >> 15), 240.0f, sx, sy);
            ++n;
        }
        frameEnd();
    }
}

[[noreturn]] void stage0MainSub() { plainMain(0.0f, false); }
[[noreturn]] void stage1aMainSub() { plainMain(1.0f, true); }
[[noreturn]] void stage2MainSub() { plainMain(2.0f, false); }
[[noreturn]] void stage5MainSub() { plainMain(5.0f, false); }
[[noreturn]] void stage6MainSub() { plainMain(6.0f, true); }
[[noreturn]] void stage7MainSub() { plainMain(7.0f, false); }
[[noreturn]] void stage8MainSub() { plainMain(8.0f, true); }
[[noreturn]] void stage9MainSub() { plainMain(9.0f, true); }
[[maybe_unused]] [[noreturn]] void stage10MainSub() { plainMain(10.0f, false); }
[[noreturn]] void stage11MainSub() { plainMain(11.0f, true); }
[[noreturn]] void stage12MainSub() { plainMain(12.0f, true); }
// Stages 14 and 15 start sub-processes 51 and 52, because gateDataTable already uses 14 and 15 for
// gates.
[[noreturn]] void stage14MainSub() { plainMain(51.0f, true); }
[[noreturn]] void stage15MainSub() { plainMain(52.0f, true); }

using StageMain = void (*)();
// Indexed by haikeiStage(). Stage 3 runs stage1aMainSub, and stage 10 shares stage1MainSub, which
// tells the two apart itself. No entry returns.
const StageMain stageMainTbl[STAGE_NUM] = {
    stage0MainSub,  stage1MainSub,  stage2MainSub,  stage1aMainSub, stage4MainSub,  stage5MainSub,
    stage6MainSub,  stage7MainSub,  stage8MainSub,  stage9MainSub,  stage1MainSub,  stage11MainSub,
    stage12MainSub, stage13MainSub, stage14MainSub, stage15MainSub,
};

// The backdrop swap of a fighter who changes the world: mode 0 for Zhal's time
// stop and slow motion, 1 for Ikarumi's darkness.
void startWorldSwap(int32_t mode) {
    auto* w = static_cast<int32_t*>(TSCreateProcess(PROC_PERFECT_WORLD, 4096, 0, nullptr));
    // The mode goes into the first word of the new process's work area. When no process could be
    // created, the match runs without the swap.
    if (w) w[0] = mode;
}

}  // namespace

// ---- loading ------------------------------------------------------------------------------

int initSceneHaikei(const STAGE_DATA* table, int stage, EM_DATA* set) {
    if (!set) return 0;
    // This check comes before anything in the set is touched, because a running process may still
    // be using its items.
    if (const int live = EMLiveItems(set)) {
        plat::debugf("initSceneHaikei: stage %d not loaded: %d background items are still in use\n", stage, live);
        return 0;
    }
    if (!table || stage <= 0 || stage >= STAGE_NUM) {
        if (stage != 0) plat::debugf("initSceneHaikei: no stage %d; nothing is loaded\n", stage);
        EMInitWork(set);
        return 0;
    }
    const STAGE_DATA& row = table[stage];
    set->owner = -1;
    // strnlen stops at the field's 32 bytes, so a name that fills the whole field needs no
    // terminator.
    const std::string path = std::string(".\\BIN\\") + std::string(row.modelFile, strnlen(row.modelFile, 32));
    const int id = NgrReadSceneInfBin(plat::resolvePath(path.c_str()).c_str());
    if (id < 0) {
        plat::debugOut("…背景用のBinデータのロード時にエラーが発生しました\n");
        readErrorReport("Bg Data Read Error.", path.c_str());
    }
    set->sceneId = id;
    if (const TEX_ANIM_SCRIPT* const* scripts = stageTexAnimTable[stage]) {
        const std::string tx =
            std::string(".\\BIN\\") + std::string(row.texAnimFile, strnlen(row.texAnimFile, 32));
        const int r = initTexAnimSystem(tx.c_str(), id, &bgTaData, scripts);
        // Only the low 16 bits of the result tell of a failure.
        if ((r & 0xffff) != 0) {
            plat::debugOut("…背景用の置き換えテクスチャのロード時にエラーが発生しました\n");
            readErrorReport("Replace Texture Overflow.", tx.c_str());
        }
    } else {
        // No texture animation: nothing of an earlier stage's is stepped.
        bgTaData = TEX_ANIM_SYSTEM{};
    }
    EMInitWork(set);
    return 0;
}

void haikeiEffectReset() {
    NgrClearColor(0, 0, 0, 0);
    freeFogTable();
    NgrSetFogMode(0);
    pworldBgFlag = 0;
}

// ---- the stage process ----------------------------------------------------------------------

void haikeiMainTask(void*) {
    // The argument itself is not needed. The call drops the queued events, so that the waits in
    // frameEnd end by frame count alone.
    TSTakeArgument();

    const int stage = haikeiStage();
    const STAGE_DATA& row = stageData[stage];
    NgrClearColor(row.clearColor[0], row.clearColor[1], row.clearColor[2], 0);
    setLightData(row.lightColor, row.lightDirection, row.diffuse, row.ambient);
    changeViewDisp(viewNumber, stageNumber);
    burstMode = row.burst;
    // Both values must be set before initScene, which reads firstDrawNumber to find where its list
    // starts.
    firstDrawNumber = row.firstDrawn;
    if (burstMode) initScene();
    if (row.fog) {
        NgrSetFogColor(row.fogColor[0], row.fogColor[1], row.fogColor[2]);
        // The old table is freed before its pointer is overwritten, and fog goes on only once the
        // new table is set. Stage 4 is the one row with fog, from 15000 to 60000.
        freeFogTable();
        bgFogTable = NgrCreateFogTable2(row.fogNear, row.fogFar, row.fogPower);
        NgrSetFogTable(bgFogTable);
        NgrSetFogMode(1);
    } else {
        NgrSetFogMode(0);
    }
    initRain();
    dispCursor = 0;
    dispCtrlNum = 0;
    for (int16_t& b : dispBackUp) b = -1;
    bgDispSw = 0;
    texAnimSw = 1;
    // Each mode is started at most once, even when both sides play the same fighter. Zhal against
    // Ikarumi starts both.
    if (pl1data.fighter == FT_ZHAL || pl2data.fighter == FT_ZHAL) startWorldSwap(0);
    if (pl1data.fighter == FT_IKARUMI || pl2data.fighter == FT_IKARUMI) startWorldSwap(1);
    stageMainTbl[stage]();
}

int rollControl() {
    // The mask turns the difference into 0 to 4095, and anything above 2047 is shorter going down.
    // From 0 toward 2048 the difference is exactly 2048, so the roll goes down through 4064 and
    // arrives after 64 frames. Both targets are multiples of 32, so a roll that starts at 0 lands
    // on them exactly; another step size could overshoot forever.
    const int d = (rollTarget[reverseFlag & 1] - reverseRoll) & 0xfff;
    if (d > 2047)
        reverseRoll = int16_t(reverseRoll - 32);
    else if (d != 0)
        reverseRoll = int16_t(reverseRoll + 32);
    reverseRoll = int16_t(reverseRoll & 0xfff);
    return d;
}

void changeViewDisp(int32_t, int32_t) {}

// ---- the burst path ---------------------------------------------------------------------

namespace {
int firstDrawn() {
    // Clamps the count to the item array. dispScene draws the items below this index itself and
    // initScene lists those from it on, so neither loop leaves the array and no item is handled by
    // both.
    return firstDrawNumber < 0 ? 0 : (firstDrawNumber > EM_ITEM_MAX ? EM_ITEM_MAX : firstDrawNumber);
}
}  // namespace

void initScene() {
    for (int i = firstDrawn(); i < EM_ITEM_MAX; ++i)
        if (EMCheck(&bgData, i) == EM_BG_SHELL) insertDrawList(&bgData.item[i].head, DRAW_KIND_EM_ITEM, 2);
}

void dispScene() {
    // With the depth test off, later parts cover earlier ones, so the call order decides what is
    // seen. The test is switched back on at the end for whatever is drawn next.
    NgrSetDepthMode(0);
    for (int i = 0; i < firstDrawn(); ++i)
        if (EMCheck(&bgData, i) == EM_BG_SHELL) EMPut(&bgData.item[i], EM_BG_SHELL);
    drawBgShell();
    NgrSetDepthMode(1);
}

// ---- debug keys and readout ----------------------------------------------------------------

void displayControl() {
    // The cursor counts from 1, and 0 turns the readout off. J and K wrap at the ends; from 0, J
    // goes to the first item and K to the last.
    switch (globalKey) {
    case 'H':
    case 'h':
        dispCtrlNum = dispCtrlNum ? 0 : 1;
        break;
    case 'J':
    case 'j':
        dispCtrlNum = int16_t(dispCtrlNum >= EM_ITEM_MAX ? 1 : dispCtrlNum + 1);
        break;
    case 'K':
    case 'k':
        dispCtrlNum = int16_t(dispCtrlNum <= 1 ? EM_ITEM_MAX : dispCtrlNum - 1);
        break;
    case 'L':
    case 'l':
        if (dispCtrlNum >= 1 && dispCtrlNum <= EM_ITEM_MAX) {
            EM_ITEM& it = bgData.item[dispCtrlNum - 1];
            int16_t& kept = dispBackUp[dispCtrlNum - 1];
            if (kept == -1) {
                // Keeping only the low 15 bits makes the saved value non-negative, so it can never
                // be mistaken for the -1 that means not hidden.
                kept = int16_t(it.flags & 0x7fff);
                it.flags &= ~uint32_t(EM_BG_SHELL | EM_BG_OPAQUE | EM_BG_TRANSLUCENT);
            } else {
                it.flags = uint16_t(kept);
                kept = -1;
            }
        }
        break;
    case 'X':
    case 'x':
        texAnimSw ^= 1;
        break;
    default:
        break;
    }
    if (dispCtrlNum == 0) return;
    for (int i = 0; i < EM_ITEM_MAX; ++i) {
        // The cursor's item is red, even when hidden; other hidden items are green and the rest
        // white.
        const uint8_t* c = i == dispCtrlNum - 1 ? (const uint8_t*)"\xff\x40\x40" : (dispBackUp[i] != -1 ? (const uint8_t*)"\x40\xff\x40" : (const uint8_t*)"\xff\xff\xff");
        for (auto& corner : ascColor) {
            corner[0] = c[0];
            corner[1] = c[1];
            corner[2] = c[2];
            corner[3] = 255;
        }
        // Columns hold 16 items, filled downward from y 224. Item index 17 is printed at x 96, y
        // 212.
        ascPosition[0] = float(8 + (i / 16) * 88);
        ascPosition[1] = float(224 - (i % 16) * 12);
        phex32(bgData.item[i].flags);
    }
}

// ---- reset ----------------------------------------------------------------------------------

void stageReset() {
    burstMode = 0;
    firstDrawNumber = 0;
    darknessFlag = 0;
    freeFogTable();
    pworldReset();
    emClear(&bgData);
    std::memset(static_cast<void*>(&bgTaData), 0, sizeof bgTaData);
    bgDispSw = 0;
    texAnimSw = 0;
    reverseFlag = 0;
    reverseRoll = 0;
    for (int k = 0; k < 3; ++k) stageMoveDirection[k] = stageMovePosition[k] = 0.0f;
    stageMoveNumber = 0;
    dispCtrlNum = 0;
    dispCursor = 0;
    // 0 is the program-start value; the next haikeiMainTask puts the -1 marks back.
    for (int16_t& b : dispBackUp) b = 0;
    freeParts = nullptr;
    rainReset();
    cameraReset();
    bgDispSw = 0;
}
