// The master sequence of the game.
#include "game/mother.h"

#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/mainx.h"
#include "runtime/reg.h"

int8_t gameFlag = 0;
int8_t playFlag = 0;
uint8_t timeStop = 0;
uint8_t timeSlow = 0;
int16_t gameTimer = 0;
uint8_t koFlag = 0;
uint8_t drawFlag = 0;
uint16_t autoRotateFlag = 0;
int32_t stageNumber = 0;
uint8_t episode = 1;
uint8_t storyOkFlag = 0;
uint8_t storyFlag = 0;
int32_t storyDemoTime = 0;
uint8_t dispEpisode = 0;
uint8_t freePlayFlag = 0;
uint8_t creditNotDisp = 0;
uint8_t wolfFlag = 0;
uint8_t attractDemoFlag = 0;
int16_t demoTimer = 0;
uint8_t teachFlag = 0;
uint8_t csFlag = 0;
uint8_t cubeGrow = 0;
uint8_t cubeFirstFlag = 0;
uint8_t debugFlag = 0;
uint8_t statusFlag = 0;
int32_t episodeDispTime = 0;

namespace {

// One square of the pad display: x, y of its bottom-left corner (2D units), side.
void square(float x, float y, float side, const uint8_t* colour) {
    const float pts[4][2] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    NgruDraw2DRectangle(pts, 2, colour, nullptr);
}

const uint8_t kDim[3] = {48, 48, 56};
const uint8_t kLever[3] = {64, 224, 64};
const uint8_t kGuard[3] = {255, 0, 255};
const uint8_t kWeak[3] = {255, 255, 0};
const uint8_t kStrong[3] = {0, 255, 255};
const uint8_t kStart[3] = {255, 255, 255};
const uint8_t kCounter[3] = {224, 96, 64};

// A lever cross and the four buttons of one pad word, left edge x, centre height y.
void padSquares(uint32_t pad, float x, float y) {
    const float s = 12, step = 14;
    const float cx = x + step, cy = y - s / 2;
    square(cx, cy + step, s, (pad & PAD_UP) ? kLever : kDim);
    square(cx + step, cy, s, (pad & PAD_RIGHT) ? kLever : kDim);
    square(cx, cy - step, s, (pad & PAD_DOWN) ? kLever : kDim);
    square(cx - step, cy, s, (pad & PAD_LEFT) ? kLever : kDim);
    const float bx = x + 3 * step + 16;
    square(bx, cy, s, (pad & PAD_GUARD) ? kGuard : kDim);
    square(bx + 18, cy, s, (pad & PAD_WEAK) ? kWeak : kDim);
    square(bx + 36, cy, s, (pad & PAD_STRONG) ? kStrong : kDim);
    square(bx + 54, cy, s, (pad & PAD_START) ? kStart : kDim);
}

void textLine(float x, float y) {
    ascPosition[0] = x;
    ascPosition[1] = y;
}

// The frame counter and both pad words: as text, and as squares that need no font.
void motherPadDisplay() {
    NgrTextureID(-1);
    padSquares(p1Ctrl, 40, 150);
    padSquares(p2Ctrl, 40, 90);
    // The frame counter in binary, lowest bit right.
    for (int bit = 0; bit < 16; ++bit)
        square(344 - 18 * bit, 30, 12, (tsSysTime >> bit) & 1 ? kCounter : kDim);

    const int gw = ascNormalSize;
    ascPriority = 1;
    for (auto& corner : ascColor) {
        corner[0] = corner[1] = corner[2] = corner[3] = 255;
    }
    ascDispSize[0] = gw;
    ascDispSize[1] = gw * maskSizeRate[0] / maskSizeRate[1];
    textLine(0, 210);
    pstrC("KIRELAN SURGE 3030");
    textLine(40, 180);
    pstr("FRAME ");
    pdecU(tsSysTime);
    textLine(200, 146);
    pstr("1P ");
    phex16(p1Ctrl);
    textLine(200, 86);
    pstr("2P ");
    phex16(p2Ctrl);
}

}  // namespace

void MotherTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    freePlayFlag = 1;
    csFlag = 1;
    statusFlag = 0;
    for (;;) {
        motherPadDisplay();
        TSNextProcess(1);
    }
}

void play1Round() {}

void episodeDispTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    while (episodeDispTime > 0) {
        drawEpisode();
        TSNextProcess(1);
        --episodeDispTime;
    }
}

void episodeClear() {
    systemRam.storyUnlocked = 1;
    systemRam.zhalUnlocked = 1;
    systemRam.solenUnlocked = 1;
    systemRam.ravoUnlocked = 1;
    int32_t flags[SPFLAG_COUNT] = {1, 1, 1, 1};
    regCreateSpflag();
    regSaveSpFlags(flags);
    releaseReplaceTexture();
    initAscii();
}
