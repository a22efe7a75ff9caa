// The master sequence: boot, the attract pass, joining, the select screen, the
// opponent, the match and what follows a decided match, for ever.
#include "game/mother.h"

#include "effect/Draw.h"
#include "fighters/fighters.h"
#include "game/Announce.h"
#include "game/Attend.h"
#include "game/Clrdemo.h"
#include "game/Teach.h"
#include "game/Gamedisp.h"
#include "game/Plsel.h"
#include "game/Ranking.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/modelmes.h"
#include "player/pldam.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"

int8_t enemyTableNumber = 0;
int8_t selZhalFlag = 0;
int8_t selSolenFlag = 0;
int8_t selRavoFlag = 0;
uint8_t canNotStart = 0;
uint8_t eventMode = 0;
int8_t bargeInPlayer = 0;
uint8_t vsFlag = 0;
uint8_t attentionFlag = 0;
uint8_t faFlag = 0;
uint8_t ndFlag = 0;
uint8_t demoCount = 0;
uint8_t nonWaitVSync = 0;
MOTHER_TEST motherTest = {-1, 0, 0, 1, -1};

namespace {

MOTHER_SERVICES services{};

int needCoin(int side, int continuing) {
    return services.checkNeedCoin ? services.checkNeedCoin(side, continuing) : 0;
}
void takeCredit(int side, int continuing) {
    if (services.subCredit) services.subCredit(side, continuing);
}
int creditEndsDemo() { return services.checkExitDemo ? services.checkExitDemo() : 0; }

PL_DATA* side(int s) { return s == 0 ? &pl1data : &pl2data; }

// An unlock byte of the settings block as the flag it is: any non-zero value
// counts once, so a stored 2..255 cannot push the route past the tables.
int8_t motherUnlocked(uint8_t stored) { return stored ? 1 : 0; }

bool sideStillJoining() {
    for (int s = 0; s < 2; ++s) {
        const uint8_t c = side(s)->condition;
        if (c == COND_FIRSTSTART || c == COND_CONTSTART) return true;
    }
    return false;
}

// Opponent and match, for each opponent of the game. 0: back to the select
// screen; 1: on to the end of the attract pass.
int playGame() {
    for (;;) {
        if (!debugFlag) {
            if (pl1data.controller)
                selectEnemy(&pl1data, enemyTableNumber);
            else if (pl2data.controller)
                selectEnemy(&pl2data, enemyTableNumber);
            else
                selectVersusStage();
        }
        if (play1Round() != 0) {
            // A side joined, or the abort chord ended the game.
            newChallenger();
            killGameProcesses();
            game2Demo();
            return gameFlag == 1 ? 1 : 0;
        }
        if (debugFlag) {
            killGameProcesses();
            game2Demo();
            return 0;
        }
        switch (episodeClear()) {
        case 0:  // the next opponent
            killGameProcesses();
            break;
        case 1:  // game over or all clear
            killGameProcesses();
            soundAllStop();
            game2Demo();
            return 1;
        case 2:  // a side continued or joined
            killGameProcesses();
            game2Demo();
            return 0;
        default:  // on to the next opponent with the match's processes still there
            break;
        }
    }
}

}  // namespace

void motherSetServices(const MOTHER_SERVICES& s) { services = s; }

int motherInvincible() { return services.invincible && services.invincible() ? 1 : 0; }

int motherCheckNeedCoin(int side, int continuing) { return needCoin(side, continuing); }
int motherCredit(int index) { return services.credit && (index == 0 || index == 1) ? services.credit[index] : 0; }
int motherResCoin(int index) { return services.resCoin && (index == 0 || index == 1) ? services.resCoin[index] : 0; }

int routeCount() {
    return 1 + motherUnlocked(storyOkFlag) + motherUnlocked(uint8_t(selZhalFlag)) + motherUnlocked(uint8_t(selSolenFlag)) +
           motherUnlocked(uint8_t(selRavoFlag));
}

void killGameProcesses() {
    TSDealJob(TS_ALL_GAME, TS_JOB_KILL);
    // The victims' stacks are released at the next sort: the lists drop the
    // records those stacks hold (without reading them) and every pool is emptied.
    initDrawList();
}

void game2Demo() {
    haikeiEffectReset();
    releaseReplaceTexture();
    initAscii();
}

void demo2Game() { game2Demo(); }

void lostPlayer(PL_DATA* pl) {
    if (pl->condition != COND_NOWPLAYING) return;
    pl->condition = COND_CONTINUE;
    pl->continueCount = 899;
    pl->controller = 1;
}

void deadPlayer(PL_DATA* pl) {
    if (pl->condition != COND_CONTINUE && episode <= EPISODE_NUM) return;
    pl->condition = COND_NOTPLAYING;
    pl->episodeReached = 1;
    pl->winStreak = 0;
}

int8_t checkBargeIn(PL_DATA* pl) {
    if (episode > EPISODE_NUM) return 0;  // the game is cleared
    if (canNotStart) return 0;
    const int s = pl->side ? 1 : 0;
    const uint32_t trigger = s == 0 ? p1CtrlTrg : p2CtrlTrg;
    const uint32_t start = wolfFlag ? PAD_WOLF_START : PAD_START;
    if (!(trigger & start)) return 0;
    bNoLoopBGM = 0;
    const int continuing = pl->condition == COND_CONTINUE ? 1 : 0;
    if (!freePlayFlag && !needCoin(s, continuing)) return 0;
    switch (pl->condition) {
    case COND_NOTPLAYING: {
        pl->condition = COND_FIRSTSTART;
        takeCredit(s, 0);
        // Story mode is chosen by holding a button while pressing start in the
        // attract sequence.
        const uint32_t held = s == 0 ? p1Ctrl : p2Ctrl;
        if (gameFlag != -1 && storyOkFlag && !eventMode && (held & (PAD_GUARD | PAD_WEAK | PAD_STRONG)))
            storyFlag |= uint8_t(1u << s);
        return 1;
    }
    case COND_CONTINUE:
        pl->condition = COND_CONTSTART;
        takeCredit(s, 1);
        return 1;
    default:
        return 0;
    }
}

int8_t bargeInBreath(int n) {
    if (n < 1) n = 1;
    for (;;) {
        if (gameFlag == -1) {
            if (checkBargeIn(&pl1data)) return bargeInPlayer = 1;
            if (checkBargeIn(&pl2data)) return bargeInPlayer = 2;
        }
        TSNextProcess(1);
        if (--n == 0) return 0;
    }
}

int checkFreePlay() {
    if (!freePlayFlag) return 0;
    const int a = checkBargeIn(&pl1data);
    const int b = checkBargeIn(&pl2data);
    if (!a && !b) return 0;
    if (eventMode) pl1data.condition = pl2data.condition = COND_FIRSTSTART;
    return 1;
}

void demoStart() {
    TSCreateProcess(PROC_DEMO, 4096, 0, nullptr);
    for (;;) {
        const int joined = checkFreePlay() == 1 || creditEndsDemo();
        if (joined && !canNotStart) break;
        TSNextProcess(1);
    }
    bgDispSw = 0;
    killGameProcesses();  // the attract sequencer and everything it started
    game2Demo();
}

void pushStart() {
    haikeiEffectReset();
    TSCreateProcess(PROC_FREE, 0, 0, reinterpret_cast<void*>(&dispPushStart));
    attentionFlag = 0;
    for (;;) {
        const int a = checkBargeIn(&pl1data);
        const int b = checkBargeIn(&pl2data);
        if (a || b) break;
        TSNextProcess(1);
    }
    goFadeOut(30);
    bargeInBreath(30);
    attentionFlag = 1;
    mmConnect.state = -1;
    game2Demo();
}

void MotherTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);

    // Boot.
    vsFlag = 0;
    eventMode = 0;
    storyFlag = 0;
    canNotStart = 0;
    debugFlag = 0;
    freePlayFlag = 0;
    faFlag = ndFlag = statusFlag = 0;
    creditNotDisp = 0;
    demoCount = 0;
    attractDemoFlag = 0;
    teachFlag = 0;
    cubeFirstFlag = 0;
    cubeGrow = 0;
    csFlag = 1;
    nonWaitVSync = 1;
    storyOkFlag = uint8_t(motherUnlocked(systemRam.storyUnlocked));
    selZhalFlag = motherUnlocked(systemRam.zhalUnlocked);
    selSolenFlag = motherUnlocked(systemRam.solenUnlocked);
    selRavoFlag = motherUnlocked(systemRam.ravoUnlocked);
    initRankData();
    freePlayFlag = 1;
    gameFlag = 1;
    episode = 0;
    player1WorkInit();
    player2WorkInit();
    for (int s = 0; s < 2; ++s) {
        side(s)->condition = COND_NOTPLAYING;
        side(s)->controller = 1;
        side(s)->winStreak = 0;
    }
    // Zhal's saved chain start.
    shudderPosX[0] = 400.0f;
    shudderPosX[1] = -400.0f;
    shudderPosY[0] = shudderPosY[1] = 0.0f;
    shudderVecY[0] = 0;
    shudderVecY[1] = 2048;
    TSNextProcess(2);
    if (!debugFlag) notice();

    for (;;) {
        // The attract pass.
        attentionFlag = 1;
        gameFlag = 1;
        playFlag = 0;
        cntCount = -1;
        storyFlag = 0;
        creditNotDisp = 0;
        cubeGrow = cubeFirstFlag = 0;
        pl1data.episodeReached = pl2data.episodeReached = 1;
        episode = 1;
        wallCrashFlag[0] = wallCrashFlag[1] = 0;
        // Region 'A' refuses joining until its pass reaches the last signature
        // screen, the first attract after the boot included.
        canNotStart = systemRam.region == 'A' ? 1 : 0;
        if (!debugFlag) demoStart();
        soundAllStop();
        for (int s = 0; s < 2; ++s) {
            side(s)->costume = 0;
            side(s)->winStreak = 0;
        }
        attractDemoFlag = creditNotDisp = teachFlag = 0;
        // The route holds for the whole game, continues included.
        enemyTableNumber = int8_t(ksRand() % routeCount());
        if (!freePlayFlag && !debugFlag) pushStart();

        for (;;) {
            // Select.
            gameFlag = -1;
            creditNotDisp = 0;
            attentionFlag = 1;
            soundOnBGM(3);
            if (debugFlag)
                playerSelectSimple();
            else
                playerSelect();
            // The select screen never returns so; should it, nothing goes on.
            while (sideStillJoining()) TSNextProcess(1);
            if (playGame() != 0) break;
        }
    }
}

void motherReset() {
    enemyTableNumber = 0;
    selZhalFlag = selSolenFlag = selRavoFlag = 0;
    canNotStart = 0;
    eventMode = 0;
    bargeInPlayer = 0;
    vsFlag = 0;
    attentionFlag = 0;
    faFlag = ndFlag = 0;
    demoCount = 0;
    nonWaitVSync = 0;
    motherTest = MOTHER_TEST{-1, 0, 0, 1, -1};
    attractStepsReset();
    maxWin = 0;
    episodeDispTime = 0;
    demoLastP1Number = demoLastP2Number = 0xffff;
    demoLastStage = -1;
    judge = 0;
    winnerP = loserP = nullptr;
    cntCount = -1;
    for (int s = 0; s < 2; ++s) {
        cntPlNumber[s] = 0;
        cntAutoFlag[s] = cntAutoCount[s] = cntStoryFlag[s] = preDemoFlag[s] = 0;
    }
    modelMesReset();
    prePlID = 0;
    storyDemoTime2 = 0;
    nextMessage = 0;
    storyPlDataP = nullptr;
    messageTexID = storyTexID = demoTexID = nameTexID = -1;
    targetHeight[0] = BAR_TOP_TARGET;
    targetHeight[1] = BAR_BOTTOM_TARGET_J;
    storyBarY = 240;
    storyBarY2 = 0;
    storyPageSet = dammyTexID = pictureSet = -1;
    pictureWork = PICTURE_WORK{};
    pushBgSceneID = -1;
    rankingReset();
    plselReset();
    // The in-match display's clock and switches, the notice overlay's state.
    playTimer = 0;
    gameTime = 100;
    dispFlag = 0;
    gameDispTexID = -1;
    teachReset();
    announceFlag = 0;
    cntStoryFlag[0] = cntStoryFlag[1] = 0;
    // The notice overlay's state and pictures.
    attentionReset();
}
