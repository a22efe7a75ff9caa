// The stage viewer.
#include "tools/Haikeivw.h"

#include <cstdio>
#include <initializer_list>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "game/profile.h"
#include "player/kekkai.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/world.h"

// Shows a stage and flies a free camera round it. Each pass of the process body turns the pads
// into one command, carries it out and draws a frame. The eye, the target and reverseFlag are
// globals that the command changes and the drawing or the status text reads back. A stage change
// instead comes back as a step, on which the body kills the stage's processes, waits a frame and
// loads the new stage. The load must have run before the first draw.
const float positAddData[HV_MOVES][3] = {
    {0.0f, -32.0f, 0.0f},  // down
    {32.0f, 0.0f, 0.0f},   // left
    {-32.0f, 0.0f, 0.0f},  // right
    {0.0f, 32.0f, 0.0f},   // up
    {0.0f, 0.0f, -32.0f},  // weak
    {0.0f, 0.0f, 32.0f},   // strong
};

namespace {

// The held inputs in positAddData's order.
constexpr uint32_t kMoveBits[HV_MOVES] = {PAD_DOWN, PAD_LEFT, PAD_RIGHT, PAD_UP, PAD_WEAK, PAD_STRONG};

void setVec(float* v, const float* from) {
    v[0] = from[0];
    v[1] = from[1];
    v[2] = from[2];
}

}  // namespace

// Each test overwrites the one before, so the order of the lines is the order of priority, lowest
// first. With player 1 holding left and player 2 holding up, only the target moves.
HV_COMMAND haikeiViewerCommand() {
    HV_COMMAND c{HV_NONE, 0};
    if (p1CtrlTrg & PAD_GUARD) c = {HV_NEXT_STAGE, 0};
    if (p2CtrlTrg & PAD_GUARD) c = {HV_PREV_STAGE, 0};
    // Of several held inputs the highest row wins, so left with up gives row 3, up. There are no
    // diagonal moves.
    for (int r = 0; r < HV_MOVES; ++r)
        if (p1Ctrl & kMoveBits[r]) c = {HV_MOVE_EYE, r};
    for (int r = 0; r < HV_MOVES; ++r)
        if (p2Ctrl & kMoveBits[r]) c = {HV_MOVE_TARGET, r};
    if (p2CtrlTrg & HV_PAD_EYE_HOME) c = {HV_EYE_HOME_CMD, 0};
    if (p2CtrlTrg & HV_PAD_TARGET_HOME) c = {HV_TARGET_HOME_CMD, 0};
    if (p2CtrlTrg & PAD_START) c = {HV_REVERSE, 0};
    return c;
}

// Moves are added once per call, so a held input travels 32 units each frame along one axis. The
// eye and the target move separately, so shifting one alone also turns the view.
int haikeiViewerApply(const HV_COMMAND& cmd) {
    static constexpr float kOrigin[3] = {0.0f, 0.0f, 0.0f};
    switch (cmd.kind) {
        case HV_NEXT_STAGE:
            return 1;
        case HV_PREV_STAGE:
            return -1;
        case HV_MOVE_EYE:
        case HV_MOVE_TARGET: {
            float* v = cmd.kind == HV_MOVE_EYE ? cameraPosition : targetPosition;
            // A row outside the table falls back to row 0, the downward move, rather than reading
            // past the array.
            const int r = cmd.row >= 0 && cmd.row < HV_MOVES ? cmd.row : 0;
            for (int k = 0; k < 3; ++k) v[k] += positAddData[r][k];
            return 0;
        }
        case HV_EYE_HOME_CMD:
            setVec(cameraPosition, HV_EYE_HOME);
            return 0;
        case HV_TARGET_HOME_CMD:
            setVec(targetPosition, kOrigin);
            return 0;
        case HV_REVERSE:
            reverseFlag = reverseFlag ? 0 : 1;
            return 0;
        default:
            return 0;
    }
}

// Used for the first stage and for every change. stageNumber must already hold the wanted stage,
// and the old stage's processes must be gone, since this starts a new one.
void haikeiViewerLoad() {
    releaseReplaceTexture();
    haikeiEffectReset();
    initAscii();
    readEffectTexture();
    initSceneHaikei(stageData, stageNumber, &bgData);
    fov = 63.0f;  // the fight views' field of view (the camera process is not running)
    initCameraWork();
    viewNumber = 0;
    nowListNo = 0;
    drawFlag = 1;
    initDrawList();
    // Started last, once the scene, the camera work and the draw list have been set up.
    TSCreateProcess(PROC_HAIKEI_MAIN, 4096, 0, nullptr);
}

// Runs after the frame's command, so a move shows at once.
void haikeiViewerDraw() {
    cameraPositionSet(stageData, stageNumber, cameraPosition, targetPosition, upperRotation);
    EMCalcFinClear();
    // Flips between 0 and 1, so successive frames use the two lists in turn.
    nowListNo = int8_t(nowListNo ^ 1);
    // Solid models are listed and drawn before any blended one is added, because blending needs
    // what lies behind to be there already. An item whose check shows bits of both classes goes
    // into both passes.
    for (int i = 0; i < EM_ITEM_MAX; ++i)
        if (EMCheck(&bgData, i) & (EM_OPAQUE | EM_BG_OPAQUE)) insertDrawList(&bgData.item[i].head, DRAW_KIND_EM_ITEM, 0);
    drawNonAlpha();
    for (int i = 0; i < EM_ITEM_MAX; ++i)
        if (EMCheck(&bgData, i) & (EM_TRANSLUCENT | EM_BG_TRANSLUCENT))
            insertDrawList(&bgData.item[i].head, DRAW_KIND_EM_ITEM, 1);
    drawAlpha();
    static constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};
    // Put back to the origin on every frame, before the cube's data is worked out from it.
    setVec(kekkaiPosition, kZero);
    setKekkaiData();
    static const float angles[3] = {0.0f, 0.0f, 0.0f};
    drawKekkaiData(angles, 0);
}

void haikeiViewer(void*) {
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    stageNumber = 0;
    viewNumber = 0;
    setVec(cameraPosition, HV_EYE_HOME);
    static constexpr float kOrigin[3] = {0.0f, 0.0f, 0.0f};
    setVec(targetPosition, kOrigin);
    setVec(kekkaiPosition, kOrigin);
    haikeiViewerLoad();
    TSNextProcess(1);
    for (;;) {
        const int step = haikeiViewerApply(haikeiViewerCommand());
        if (step != 0) {
            // The low four bits make the step wrap both ways: 15 + 1 gives 0, and 0 - 1 gives 15.
            stageNumber = haikeiStageStep(stageNumber, step);
            // The kill goes by process type, so it has to come before the load. After it, the
            // newly made stage process would be hit as well.
            for (int type : {PROC_HAIKEI_MAIN, PROC_HAIKEI_SUB, PROC_PERFECT_WORLD}) TSDealJob(type, TS_JOB_KILL);
            TSNextProcess(1);
            haikeiViewerLoad();
            TSNextProcess(1);
        }
        haikeiViewerDraw();
        TSNextProcess(1);
    }
}

void dispHaikeiStatus() {
    const int w = ascNormalSize;
    // The glyph height follows the maskSizeRate ratio. A zero divisor gives a square cell instead
    // of a division by zero.
    const int h = maskSizeRate[1] ? ascNormalSize * maskSizeRate[0] / maskSizeRate[1] : ascNormalSize;
    ascDispSize[0] = w;
    ascDispSize[1] = h;
    for (auto& corner : ascColor) corner[0] = corner[1] = corner[2] = corner[3] = 255;
    const float H = float(windowSizeY);
    char line[128];
    ascPosition[0] = 0;
    // Heights count up from the bottom of the screen, so line n from the top sits at H - n * h.
    ascPosition[1] = H - h;
    pstr("STAGE NAME:");
    pstr(stageNumber >= 1 && stageNumber <= 12 ? profile[stageNumber][PROF_NAME] : "UNKNOWN");
    ascPosition[0] = 0;
    ascPosition[1] = H - 2 * h;
    pstr(reverseFlag ? "VIEW:REVERSE" : "VIEW:NORMAL");
    std::snprintf(line, sizeof line, "CAMERA POS:%g %g %g", cameraPosition[0], cameraPosition[1], cameraPosition[2]);
    ascPosition[0] = 0;
    ascPosition[1] = H - 3 * h;
    pstr(line);
    std::snprintf(line, sizeof line, "TARGET POS:%g %g %g", targetPosition[0], targetPosition[1], targetPosition[2]);
    ascPosition[0] = 0;
    ascPosition[1] = H - 4 * h;
    pstr(line);
}
