// What a decided match means: the booking of its verdict (savePlNumber), and what
// follows it (episodeClear): the next opponent, the all clear after the last one
// (the unlocks saved, the ending, the staff roll, the name entry), or the continue
// offer with its countdown, ending in a continue or in game over.
#include <algorithm>
#include <initializer_list>

#include "effect/Emctrl.h"
#include "game/Attend.h"
#include "game/Gamedisp.h"
#include "game/Ranking.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/modelmes.h"
#include "game/mother.h"
#include "platform/store.h"
#include "player/pldam.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/fatal.h"
#include "runtime/reg.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "state/records.h"

int32_t judge = 0;
PL_DATA* winnerP = nullptr;
PL_DATA* loserP = nullptr;
int32_t cntCount = -1;
uint16_t cntPlNumber[2] = {0, 0};
uint8_t cntAutoFlag[2] = {0, 0};
uint8_t cntAutoCount[2] = {0, 0};
uint8_t cntStoryFlag[2] = {0, 0};
uint8_t preDemoFlag[2] = {0, 0};

namespace {

constexpr int kContinueFrames = 899;
constexpr int kContinueTrack = 20;
constexpr uint32_t kEndButtons = PAD_GUARD | PAD_WEAK | PAD_STRONG;

int clearSideOf(const PL_DATA* pl) { return pl && pl->side ? 1 : 0; }
PL_DATA* otherOf(const PL_DATA* pl) { return pl == &pl1data ? &pl2data : &pl1data; }

bool clearContinuesAllowed() { return (systemRam.continueSet & 0xf0) != 0; }

// The winner's beginner guard stock: one less per won match, never below 1.
void bookWinner(PL_DATA* w) {
    const int s = clearSideOf(w);
    cntAutoCount[s] = uint8_t(std::max(1, int(cntAutoCount[s]) - 1));
    w->barrierStock = cntAutoCount[s];
}

// What a later continue of the loser needs.
void bookLoser(PL_DATA* l) {
    const int s = clearSideOf(l);
    cntPlNumber[s] = l->fighter;
    cntAutoFlag[s] = l->ctrlMode;
}

int gameOver() {
    deadPlayer(&pl1data);
    deadPlayer(&pl2data);
    cntCount = 0;
    conditionDisp(MM_GAME_OVER);
    if (clearContinuesAllowed()) soundFadeOutBGM(30);
    attentionFlag = 0;
    for (int frame = 1; mmConnect.state != -1; ++frame) {
        if (frame == 152) goFadeOut(30);
        TSNextProcess(1);
    }
    attentionFlag = 1;
    return 1;
}

// The continue music, when continues are allowed, then 20 frames.
void continueMusic() {
    if (clearContinuesAllowed()) {
        soundAllStop();
        TSNextProcess(2);
        soundOnBGM(kContinueTrack);
    }
    TSNextProcess(20);
}

int continueOffer() {
    storyFlag = 0;
    if (!clearContinuesAllowed()) return gameOver();
    PL_DATA* l = loserP ? loserP : &pl1data;
    PL_DATA* w = otherOf(l);
    cntCount = kContinueFrames;
    conditionDisp(MM_CONTINUE);
    int joined = 0;
    // The caption's entrance: the countdowns held full.
    while (mmConnect.state == 0) {
        l->continueCount = kContinueFrames;
        if (w->condition == COND_CONTINUE) w->continueCount = kContinueFrames;
        if ((joined = bargeInBreath(1)) != 0) break;
    }
    // The countdown: the caption shows the side's count (the smaller of both when
    // both sides may continue).
    while (!joined && mmConnect.state != -1) {
        if ((joined = bargeInBreath(1)) != 0) break;
        if (l->condition == COND_CONTINUE && w->condition == COND_CONTINUE) {
            const int16_t c = std::min(l->continueCount, w->continueCount);
            l->continueCount = w->continueCount = c;
            cntCount = c;
        } else {
            cntCount = l->continueCount;
        }
        if (cntCount == 0) attentionWork.gameOverTime[0] = attentionWork.gameOverTime[1] = 0;
    }
    if (!joined) return gameOver();
    episode = (joined == 1 ? pl1data : pl2data).episodeReached;
    goFadeOut(30);
    soundFadeOutBGM(30);
    for (int i = 0; i < 31; ++i) bargeInBreath(1);
    return 2;
}

int allClear() {
    killGameProcesses();
    game2Demo();
    EMInitCommon();
    TSNextProcess(1);
    unlockAll();  // saved before the ending: they survive a program closed during it
    normalEnding(winnerP);
    attentionFlag = 0;
    staffRoll(winnerP);
    nameEntry(winnerP);
    conditionDisp(MM_GAME_OVER);
    soundFadeOutBGM(30);
    for (int frame = 1; mmConnect.state != -1; ++frame) {
        if (frame == 151) goFadeOut(30);
        TSNextProcess(1);
    }
    if (winnerP) {
        lostPlayer(winnerP);
        deadPlayer(winnerP);
    }
    attentionFlag = 1;
    return 1;
}

int eventEnd() {
    conditionDisp(MM_GAME_OVER);
    while (mmConnect.state != -1) {
        if ((p1CtrlTrg | p2CtrlTrg) & kEndButtons) mmConnect.state = -1;
        TSNextProcess(1);
    }
    goFadeOut(30);
    TSNextProcess(30);
    haikeiEffectReset();
    TSNextProcess(1);
    for (PL_DATA* pl : {&pl1data, &pl2data}) {
        lostPlayer(pl);
        deadPlayer(pl);
    }
    return 1;
}

}  // namespace

void savePlNumber(int verdict, PL_DATA* winner, PL_DATA* loser) {
    switch (verdict) {
    case 0:
        if (winner) {
            bookWinner(winner);
            winner->savedPlayTime = playTimer;
            preDemoFlag[clearSideOf(winner)] = 0;
        }
        break;
    case 2:
        // A draw against the CPU: the person is the loser.
        if (!loser) loser = pl1data.controller == 0 ? &pl1data : &pl2data;
        winner = otherOf(loser);
        [[fallthrough]];
    case 1:
        if (loser) {
            bookLoser(loser);
            loser->savedPlayTime = playTimer;
        }
        break;
    case 3:
    case 4:
        if (winner) bookWinner(winner);
        if (loser) {
            bookLoser(loser);
            if (!clearContinuesAllowed()) {
                deadPlayer(loser);
                attentionWork.gameOverTime[clearSideOf(loser)] = 180;
            }
        }
        break;
    case 5:
        winner = &pl1data;
        loser = &pl2data;
        bookLoser(winner);
        bookLoser(loser);
        break;
    default:
        break;
    }
    winnerP = winner;
    loserP = loser;
    judge = verdict;
}

int unlockAll() {
    // One atomic write: either every unlock reaches the disk or none does.
    plat::storeBeginBatch();
    int failed = 0;
    if (regCreateSpflag() != 0) failed |= 1;
    systemRam.storyUnlocked = systemRam.zhalUnlocked = systemRam.solenUnlocked = systemRam.ravoUnlocked = 1;
    int32_t flags[SPFLAG_COUNT] = {1, 1, 1, 1};
    if (regSaveSpFlags(flags) != 0) failed |= 2;
    if (plat::storeEndBatch(failed == 0) != plat::STORE_OK) failed |= 4;
    if (failed) reportToUser("ks3030: the unlocks of the cleared game could not be saved; they are lost at exit");
    return failed;
}

int episodeClear() {
    if (eventMode) judge = 6;
    cntStart[0] = cntStart[1] = 0;
    int result = 1;
    switch (judge) {
    case 0:
        if (episode > EPISODE_NUM) {
            result = allClear();
            break;
        }
        [[fallthrough]];
    case 3:
    case 4:
        if (loserP && loserP->condition == COND_CONTINUE) {
            cntCount = -1;
            if (!clearContinuesAllowed()) loserP->continueCount = 1;
        }
        storyFlag = cntStoryFlag[clearSideOf(winnerP)];
        dispEpisode = 1;
        result = 0;
        break;
    case 1:
        continueMusic();
        if (loserP) {
            const bool knockedOut = loserP->vital < 0 && !wallCrashFlag[clearSideOf(loserP)];
            viewNumber = knockedOut ? CAM_VIEW_CLEAR_LOSER : CAM_VIEW_CLEAR_WINNER;
            cameraTargetPlayer = loserP;
        }
        result = continueOffer();
        break;
    case 2:
    case 5:
        continueMusic();
        viewNumber = CAM_VIEW_ORBIT;
        cameraTargetPlayer = loserP;
        result = continueOffer();
        break;
    default:  // 6: the end of an event game
        result = eventEnd();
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
