// The master sequence of the game.
#include "game/mother.h"

#include "game/Attend.h"
#include "game/Gamedisp.h"
#include "VXLlib/NgrPrjGroup.h"
#include "moves/moves.h"
#include "player/player.h"
#include "player/plctrl.h"
#include "player/pldam.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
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
    // The in-match display's clock and switches, the notice overlay's state.
    playTimer = 0;
    gameTime = 100;
    dispFlag = 0;
    gameDispTexID = -1;
    gameOverTime[0] = gameOverTime[1] = 0;
    prePlayFlag = 0;
}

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

// Waits `frames` frames, one at a time.
void matchWait(int frames) {
    for (int i = 0; i < frames; ++i) TSNextProcess(1);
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
        p->condition = p->controller ? COND_NOTPLAYING : COND_NOWPLAYING;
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
    TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr);
    TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr);
    awayFlag = 0;
    TSCreateProcess(PROC_AWAY, 4096, 0, nullptr);         // separation
    TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr);
    TSCreateProcess(PROC_KEKKAI_MAIN, 4096, 0, nullptr);  // arena barrier
    TSCreateProcess(PROC_CAMERA_MAIN, 4096, 0, nullptr);
    TSCreateProcess(PROC_DRAW, 4096, 0, nullptr);
    TSCreateProcess(PROC_GAME_DISPLAY, 32768, 0, nullptr);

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
        matchWait(kIntroFrames);
        // The fight waits for the barrier's build (the entrance and the cube's growth).
        for (int i = 0; cubeGrow && i < kBuildFrames; ++i) matchWait(1);
        playFlag = 1;
        // The round's length; the in-match display counts it down.
        gameTimer = int16_t(matchRoundFrames);
        while (gameTimer >= 0) {
            TSNextProcess(1);
            if ((pl1data.status | pl2data.status) & PL_ST_KO) {
                koFlag = 1;
                break;
            }
        }
        playFlag = 2;
        TSDealJob(PROC_PL_CTRL, TS_JOB_LOCK);
        // A knock-out: the beaten fighter's reaction settles the round (phase 3).
        for (int i = 0; koFlag && playFlag != 3 && i < kSettleFrames; ++i) TSNextProcess(1);
        // The round goes to the fighter left standing, or at time over to the one
        // with more vital.
        const int winner = koFlag ? ((pl1data.status & PL_ST_KO) ? 1 : 0) : (pl1data.vital > pl2data.vital ? 0 : 1);
        if (!(koFlag && (pl1data.status & pl2data.status & PL_ST_KO)) &&
            (koFlag || pl1data.vital != pl2data.vital))
            ++pl[winner]->roundsWon;
        matchWait(kRoundOverFrames);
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
