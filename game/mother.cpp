// The master sequence of the game.
#include "game/mother.h"

#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "moves/moves.h"
#include "player/player.h"
#include "player/plctrl.h"
#include "player/pldam.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "runtime/reg.h"

int32_t episodeDispTime = 0;
int32_t matchFighter[2] = {FT_RAVO, FT_FENRO};
int32_t matchCostume[2] = {0, 0};
int32_t matchBarrierShow = 1;
int32_t matchController[2] = {0, 1};
int32_t matchRounds = 2;
int32_t matchRoundFrames = 60 * 60;

void motherReset() {
    episodeDispTime = 0;
    matchFighter[0] = FT_RAVO;
    matchFighter[1] = FT_FENRO;
    matchCostume[0] = matchCostume[1] = 0;
    matchBarrierShow = 1;
    matchController[0] = 0;
    matchController[1] = 1;
    matchRounds = 2;
    matchRoundFrames = 60 * 60;
}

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

// The frame counter and both pad words as squares (they need no font), in the
// band below the fighters: player 1's pad on the left, player 2's on the right,
// the counter in binary along the bottom edge.
void motherPadDisplay() {
    NgrTextureID(-1);
    padSquares(p1Ctrl, 8, 36);
    padSquares(p2Ctrl, 250, 36);
    // The frame counter in binary, lowest bit right.
    for (int bit = 0; bit < 16; ++bit)
        square(330 - 18 * bit, 1, 12, (tsSysTime >> bit) & 1 ? kCounter : kDim);
}

}  // namespace

void MotherTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    freePlayFlag = 1;
    csFlag = 1;
    // A new game: its first match shows the barrier's build.
    cubeGrow = 0;
    cubeFirstFlag = 0;
    statusFlag = 0;
    for (;;) {
        play1Round();
        // After the match every game process goes; the next match pairs the
        // next two fighters of the roster.
        TSDealJob(TS_ALL_GAME, TS_JOB_KILL);
        TSNextProcess(1);
        for (int32_t& f : matchFighter) f = (f + 2) % FIGHTER_NUM;
    }
}

namespace {

constexpr int kIntroFrames = 60;
constexpr int kRoundOverFrames = 120;
// The longest wait for the barrier's build at the start of a game.
constexpr int kBuildFrames = 900;
// The longest wait for the beaten fighter's reaction to settle a knocked-out round.
constexpr int kSettleFrames = 600;

// The round number and the seconds left at the top of the screen, the pad
// display at the bottom.
void matchDisplay(int round) {
    motherPadDisplay();
    const int gw = ascNormalSize;
    ascPriority = 1;
    for (auto& corner : ascColor) corner[0] = corner[1] = corner[2] = corner[3] = 255;
    ascDispSize[0] = gw;
    ascDispSize[1] = gw * maskSizeRate[0] / maskSizeRate[1];
    ascKind = 0;
    textLine(0, 228);
    pstrC(playFlag < 0 ? "READY" : playFlag == 1 ? "FIGHT" : koFlag ? "K.O." : "TIME");
    ascDispSize[0] = 2 * gw;
    ascDispSize[1] = 2 * gw * maskSizeRate[0] / maskSizeRate[1];
    textLine(0, 206);
    const int seconds = gameTimer > 0 ? (gameTimer + 59) / 60 : 0;
    char text[16] = {char('0' + seconds / 10 % 10), char('0' + seconds % 10), 0};
    pstrC(text);
    ascDispSize[0] = gw;
    ascDispSize[1] = gw * maskSizeRate[0] / maskSizeRate[1];
    textLine(8, 228);
    pstr("ROUND ");
    pdec(round);
    // Both vitals under the round number.
    textLine(8, 216);
    pdec(pl1data.vital);
    textLine(320, 216);
    pdec(pl2data.vital);
}

void matchWait(int frames, int round) {
    for (int i = 0; i < frames; ++i) {
        matchDisplay(round);
        TSNextProcess(1);
    }
}

}  // namespace

int play1Round() {
    // The fighters' scenes and faces of the previous match go; the font comes back.
    releaseReplaceTexture();
    initAscii();
    NgrLoadIdentity();
    timeStop = 0;
    timeSlow = 0;
    darknessFlag = 0;
    shadyCloudWork[0].shadyCloudTouchFlag = shadyCloudWork[1].shadyCloudTouchFlag = 0;
    koFlag = 0;
    gameFlag = 1;
    playFlag = 0;
    stageNumber = 0;
    PL_DATA* const pl[2] = {&pl1data, &pl2data};
    for (int side = 0; side < 2; ++side) {
        PL_DATA* p = pl[side];
        p->fighter = uint16_t(matchFighter[side] >= 0 && matchFighter[side] < FIGHTER_NUM ? matchFighter[side] : 0);
        p->costume = uint8_t(matchCostume[side] & 3);
        p->controller = uint8_t(matchController[side] ? 1 : 0);
        p->ctrlMode = 0;
        p->condition = 0;
        p->roundsWon = 0;
        p->winStreak = 0;
        // The input process of a human side, the CPU opponent's of the other.
        TSCreateProcess(p->controller ? PROC_THINK : PROC_PL_CTRL, 4096, 0, p);
    }
    // The first match of a game with a player in it (not story mode, not two
    // players against each other) opens with the arena barrier building itself
    // round the human fighter's entrance; the barrier sets cubeFirstFlag when
    // the build begins, so later matches start inside the finished cube.
    const bool human0 = !matchController[0], human1 = !matchController[1];
    cubeGrow = uint8_t(matchBarrierShow && !storyFlag && !cubeFirstFlag && !debugFlag && (human0 != human1) ? 1 : 0);
    // The effects start empty, with the match's effect scenes; drawing is on.
    initDrawList();
    readEffectTexture();
    drawFlag = 1;
    TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr);
    TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr);
    awayFlag = 0;
    TSCreateProcess(PROC_AWAY, 4096, 0, nullptr);         // separation
    TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr);
    TSCreateProcess(PROC_KEKKAI_MAIN, 4096, 0, nullptr);  // arena barrier
    TSCreateProcess(PROC_CAMERA_MAIN, 4096, 0, nullptr);
    TSCreateProcess(PROC_DRAW, 4096, 0, nullptr);

    for (int round = 1; round <= matchRounds; ++round) {
        timeStop = 0;
        timeSlow = 0;
        darknessFlag = 0;
        shadyCloudWork[0].shadyCloudTouchFlag = shadyCloudWork[1].shadyCloudTouchFlag = 0;
        autoRotateFlag = 1;
        koFlag = 0;
        awayFlag = 0;
        wallCrashFlag[0] = wallCrashFlag[1] = 0;
        gameTimer = int16_t(matchRoundFrames);
        playFlag = -1;
        matchWait(kIntroFrames, round);
        // The fight waits for the barrier's build (the entrance and the cube's growth).
        for (int i = 0; cubeGrow && i < kBuildFrames; ++i) matchWait(1, round);
        playFlag = 1;
        while (gameTimer >= 0) {
            matchDisplay(round);
            TSNextProcess(1);
            if ((pl1data.status | pl2data.status) & PL_ST_KO) {
                koFlag = 1;
                break;
            }
            --gameTimer;
        }
        playFlag = 2;
        TSDealJob(PROC_PL_CTRL, TS_JOB_LOCK);
        // A knock-out: the beaten fighter's reaction settles the round (phase 3).
        for (int i = 0; koFlag && playFlag != 3 && i < kSettleFrames; ++i) {
            matchDisplay(round);
            TSNextProcess(1);
        }
        matchWait(kRoundOverFrames, round);
        for (int side = 0; side < 2; ++side) {
            // Revived for the next round, standing.
            pl[side]->status &= ~(PL_ST_KO | PL_ST_UNTARGET);
            pl[side]->request = ACT_NEUTRAL;
            plActionKeepInit(uint16_t(side));
            pl[side]->vital = 1000;
            pl[side]->gauge = 1000;
            pl[side]->gaugeCap = 1000;
        }
        TSDealJob(PROC_PL_CTRL, TS_JOB_UNLOCK);
    }
    playFlag = 3;
    return 0;
}

void drawEpisode() {
    const int versus = pl1data.controller == 0 && pl2data.controller == 0;
    if (drawEpisodeCaption(versus, episode, storyOkFlag && storyFlag)) dispEpisode = 1;
}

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
