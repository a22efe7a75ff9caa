// Stand-ins for the parts of the match flow and the front-end that have not landed:
// each keeps the name and the contract the match flow relies on, and the line that
// says what replaces it. Delete a stand-in when its body lands.
#include <cstdio>
#include <initializer_list>

#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "game/Announce.h"
#include "game/Attend.h"
#include "game/Gamedisp.h"
#include "game/Plsel.h"
#include "game/Ranking.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/modelmes.h"
#include "game/mother.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/reg.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"

KS_PENDING_TASK(FadeOutTask)
KS_PENDING_TASK(storyDemoTask)
KS_PENDING_TASK(thDemoTask1)
KS_PENDING_TASK(thDemoTask2)

namespace {

// ---- text of the stand-in screens ------------------------------------------------

void textStyle(int scale, uint8_t r, uint8_t g, uint8_t b) {
    const int w = ascNormalSize * scale;
    ascDispSize[0] = w;
    ascDispSize[1] = maskSizeRate[1] ? w * maskSizeRate[0] / maskSizeRate[1] : w;
    for (auto& corner : ascColor) {
        corner[0] = r;
        corner[1] = g;
        corner[2] = b;
        corner[3] = 255;
    }
    ascPriority = 1;
    ascKind = 0;
}

// A line centred across the screen with its bottom at y.
void centredLine(const char* text, float y, int scale, uint8_t r, uint8_t g, uint8_t b) {
    textStyle(scale, r, g, b);
    ascPosition[1] = y;
    pstrC(text);
}

// ---- captions ------------------------------------------------------------------

// Shows a caption's words for `frames` frames (while it is not cancelled); the
// word may change on the way (READY, then GO).
bool showCaption(const char* text, int frames, int scale, uint8_t r, uint8_t g, uint8_t b) {
    for (int i = 0; i < frames; ++i) {
        if (mmConnect.state == -1) return false;
        centredLine(text, 110, scale, r, g, b);
        TSNextProcess(1);
    }
    return mmConnect.state != -1;
}

}  // namespace


// Replaced by the 3D captions: the caption's words in the sprite font.
MM_CONNECT mmConnect = {0, 0, 0, -1};

void conditionDisp(int kind) {
    mmConnect.kind = kind;
    mmConnect.state = 0;
    TSCreateProcess(PROC_MODEL_MES, 0, 0, nullptr);
}

void resultDisp(int result, int fighter) {
    mmConnect.kind = MM_RESULT;
    mmConnect.state = 0;
    mmConnect.fighter = fighter;
    mmConnect.result = result;
    TSCreateProcess(PROC_MODEL_MES, 0, 0, nullptr);
}

void modelMesTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    const int f = mmConnect.fighter >= 0 && mmConnect.fighter < FIGHTER_NUM ? mmConnect.fighter : 0;
    char line[32];
    switch (mmConnect.kind) {
    case MM_READY:
        soundOnSE(SE_READY);
        if (showCaption("READY", 60, 3, 255, 255, 255)) {
            soundOnSE(SE_GO);
            showCaption("GO", 40, 4, 255, 224, 64);
        }
        break;
    case MM_TIME_OVER: showCaption("TIME OVER", 60, 3, 255, 255, 255); break;
    case MM_GAME_OVER: showCaption("GAME OVER", 180, 3, 255, 64, 64); break;
    case MM_SUDDEN_DEATH: showCaption("SUDDEN DEATH", 60, 3, 255, 64, 64); break;
    case MM_CONTINUE:
        for (int i = 0; mmConnect.state != -1 && cntCount != 0; ++i) {
            if (i == 20) mmConnect.state = 1;
            std::snprintf(line, sizeof line, "CONTINUE %d", cntCount > 0 ? cntCount / 90 : 0);
            centredLine(line, 110, 3, 255, 255, 255);
            TSNextProcess(1);
        }
        break;
    case MM_RESULT:
        if (mmConnect.result == MM_DRAW_GAME) {
            showCaption("DRAW GAME", 60, 3, 255, 255, 255);
        } else if (mmConnect.result == MM_DOUBLE_KO) {
            showCaption("DOUBLE KO", 60, 3, 255, 255, 255);
        } else {
            std::snprintf(line, sizeof line, "%s %s", profile[f][0], mmConnect.result == MM_WON ? "WON" : "LOST");
            showCaption(line, 141, 3, 255, 224, 64);
        }
        break;
    default:  // the push and coin captions, while they are not withdrawn
        while (mmConnect.state == 0) TSNextProcess(1);
        break;
    }
    mmConnect.state = -1;
}

// Replaced by the win and lose shots: a round shot of 200 frames, a match shot
// whose pose starts 220 frames in and ends 200 frames later, a defeat shot of 200
// frames with the defeat pose; a person's start press skips the shot.
int waitCameraTime(int view, PL_DATA* pl, int joinTest) {
    if (view == 6 && systemRam.region != 'J') return 0;
    autoRotateFlag = 0;
    pl->rotX = 0;
    const bool match = view == 5 && pl->roundsWon >= maxWin;
    int length = match ? 999 : 200;
    if (view == 6) pl->request = ACT_LOST0;
    viewNumber = view;
    cameraTargetPlayer = pl;
    auto wait = [joinTest] { return joinTest ? bargeInBreath(1) : (TSNextProcess(1), 0); };
    for (int i = 0; i < length; ++i) {
        if (wait()) return 1;
        const uint32_t start = wolfFlag ? PAD_WOLF_START : PAD_START;
        if (((p1CtrlTrg & start) && pl1data.controller == 0) || ((p2CtrlTrg & start) && pl2data.controller == 0)) {
            mmConnect.state = -1;
            if (wait()) return 1;
            pl->request = ACT_NEUTRAL;
            return 0;
        }
        if (match && i == 220) {
            length = 420;
            pl->request = ACT_WON0;
        }
    }
    if (!match) pl->request = ACT_NEUTRAL;
    return 0;
}

// Replaced by the episode clear and the continue offer: the next opponent after a
// won match, all clear after the eighth (the unlocks written, GAME OVER), and game
// over at once where the continue offer would come.
int32_t judge = 0;
PL_DATA* winnerP = nullptr;
PL_DATA* loserP = nullptr;
int32_t cntCount = -1;
uint8_t cntStart[2] = {0, 0};
uint8_t cntStoryFlag[2] = {0, 0};

void savePlNumber(int verdict, PL_DATA* winner, PL_DATA* loser) {
    if (verdict == 2) {
        // A draw against the CPU: the person is the loser.
        if (!loser) loser = pl1data.controller == 0 ? &pl1data : &pl2data;
        winner = loser == &pl1data ? &pl2data : &pl1data;
    } else if (verdict == 5) {
        winner = &pl1data;
        loser = &pl2data;
    }
    winnerP = winner;
    loserP = loser;
    judge = verdict;
}

void unlockAll() {
    regCreateSpflag();
    systemRam.storyUnlocked = systemRam.zhalUnlocked = systemRam.solenUnlocked = systemRam.ravoUnlocked = 1;
    int32_t flags[SPFLAG_COUNT] = {1, 1, 1, 1};
    regSaveSpFlags(flags);
}

namespace {

// GAME OVER until its caption has ended.
void gameOverCaption() {
    conditionDisp(MM_GAME_OVER);
    TSNextProcess(1);
    while (mmConnect.state != -1) TSNextProcess(1);
}

}  // namespace

int episodeClear() {
    if (eventMode) judge = 6;
    int result = 1;
    switch (judge) {
    case 0:
        if (episode > EPISODE_NUM) {
            // All clear: everything unlocked, then GAME OVER.
            killGameProcesses();
            game2Demo();
            TSNextProcess(1);
            unlockAll();
            attentionFlag = 0;
            nameEntry(winnerP);
            gameOverCaption();
            lostPlayer(winnerP);
            deadPlayer(winnerP);
            attentionFlag = 1;
            result = 1;
            break;
        }
        [[fallthrough]];
    case 3:
    case 4:
        if (loserP && loserP->condition == COND_CONTINUE) cntCount = -1;
        dispEpisode = 1;
        result = 0;
        break;
    default:  // 1, 2, 5: game over; 6: the end of an event game
        deadPlayer(&pl1data);
        deadPlayer(&pl2data);
        cntCount = 0;
        attentionFlag = 0;
        gameOverCaption();
        attentionFlag = 1;
        result = 1;
        break;
    }
    cntCount = -1;
    for (PL_DATA* pl : {&pl1data, &pl2data}) {
        if (pl->controller || pl->condition == COND_NOTPLAYING) {
            pl->barrierStock = 0;
            pl->ctrlMode = 0;
        }
    }
    return result;
}

// Replaced by the select screen: every joined side becomes a person playing the
// fighter the command line chose for it (the first of the roster without one) in
// its first costume and NORMAL mode.
uint8_t playerSelectFlag = 0;
uint8_t selCursorMove = 0;
int32_t selStartFighter[2] = {-1, -1};

void playerSelect() {
    playerSelectFlag = 1;
    for (int s = 0; s < 2; ++s) {
        PL_DATA* pl = s ? &pl2data : &pl1data;
        if (pl->condition != COND_FIRSTSTART && pl->condition != COND_CONTSTART) continue;
        const int32_t f = selStartFighter[s];
        pl->fighter = uint16_t(f >= 0 && f < FIGHTER_NUM ? f : FT_RAVO);
        pl->costume = 0;
        pl->ctrlMode = 0;
        pl->barrierStock = 0;
        pl->controller = 0;
        pl->condition = COND_NOWPLAYING;
    }
    playFlag = 0;
    if (pl1data.controller == 0 && pl2data.controller == 0) storyFlag = 0;
    playerSelectFlag = 0;
}

void playerSelectSimple() { playerSelect(); }

// Replaced by the attract sequence's screens: on the passes that have one the
// opening fight (the second on every eighth pass once Solen and Ravo are
// unlocked), the title, then a demo match, over and over.
void DemoTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    for (;;) {
        const int pass = ++demoCount;
        if (pass % 8 == 1 && selSolenFlag && selRavoFlag)
            openingStart(1);
        else if (pass % 4 == 1)
            openingStart(0);
        for (int i = 0; i < 600; ++i) {
            centredLine("KIRELAN SURGE 3030", 140, 2, 255, 224, 64);
            if ((i / 30) & 1) centredLine("PUSH START BUTTON", 80, 1, 255, 255, 255);
            TSNextProcess(1);
        }
        // Every other pass once story mode is open: the announcement over the demo match.
        if (storyOkFlag && !eventMode && (demoCount & 1)) {
            announceFlag = 1;
            TSCreateProcess2(PROC_FREE, storyAnnounce, ANNOUNCE_STACK, ANNOUNCE_MAJOR, reinterpret_cast<void*>(1));
        }
        playDemo();
    }
}

// Replaced by the camera work of the opening fights and the teaching demo: the
// stage's fight view, glided into and followed until the view changes.
void attract1CameraSub() {
    initStandInSub();
    viewStandInSub();
}
void attract2CameraSub() {
    initStandInSub();
    viewStandInSub();
}
void initTeachSub() { initStandInSub(); }
void teachCameraSub() { viewStandInSub(); }

// Replaced by the boot notice of the region: 120 frames of black.
void notice() { TSNextProcess(120); }
// Replaced by the push-start screen (a game that needs credits only).
void dispPushStart(void*) {}
// Replaced by the screen fades.
void goFadeOut(int) {}
// The fade-in is a process of its type that lasts the fade's frames (it draws nothing).
void goFadeIn(int frames) {
    TSCreateProcess(PROC_FADE_IN, 4096, 0, reinterpret_cast<void*>(intptr_t(frames)));
}
void FadeInTask(void*) {
    TS_EVENT ev;
    const int frames = TSGetEvent(&ev) ? int(ev.param) : 0;
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    if (frames > 0) TSNextProcess(frames);
}
// Replaced by the ranking's loading (start-up has loaded it already).
void initRankData() {}

// The select screen's profile table replaces this: the display names only.
const char* const profile[FIGHTER_NUM][PROFILE_COLUMNS] = {
    {"RAVO", "", "", "", "", "", ""},    {"SOLEN", "", "", "", "", "", ""}, {"DORAK", "", "", "", "", "", ""},
    {"TAMURON", "", "", "", "", "", ""}, {"VORLASH", "", "", "", "", "", ""}, {"LIREL", "", "", "", "", "", ""},
    {"ONDREI", "", "", "", "", "", ""},  {"ZHAL", "", "", "", "", "", ""},  {"BROND", "", "", "", "", "", ""},
    {"IKARUMI", "", "", "", "", "", ""}, {"NESSA", "", "", "", "", "", ""}, {"FENRO", "", "", "", "", "", ""},
    {"YLVANE", "", "", "", "", "", ""},
};
