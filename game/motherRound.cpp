// The match and round loop: play1Round sets up a match's processes, plays rounds
// until a side has the rounds to win, decides each round and books the match; the
// time-over process, sudden death, the interruption screen, the match music and
// the episode caption.
#include "game/mother.h"

#include "VXLlib/NgrEnvGroup.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/modelmes.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/anim/Accmain.h"
#include "player/anim/ondrei/Accondrei.h"
#include "player/kekkai.h"
#include "player/plctrl.h"
#include "player/pldam.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"

uint8_t maxWin = 0;
int16_t episodeDispTime = 0;

namespace {

PL_DATA* const kPl[2] = {&pl1data, &pl2data};

bool isPerson(const PL_DATA* pl) { return pl->controller == 0; }

// Rounds to win as stored, kept to what a match can show: 1..5. A stored 0
// plays one round, as it would anyway, but taken as it stands a won story match
// would skip its story scene (the story shot wants the rounds won to equal the
// rounds to win); more than 5 the five round marks cannot show.
uint8_t roundsToWin(uint8_t stored) {
    if (motherTest.roundsToWin > 0) stored = uint8_t(motherTest.roundsToWin > 5 ? 5 : motherTest.roundsToWin);
    if (stored < 1) return 1;
    if (stored > 5) return 5;
    return stored;
}

// A fighter's pad-fed requests and words cleared for this frame.
void clearPads(PL_DATA* pl, bool request) {
    if (request) pl->request = ACT_NEUTRAL;
    pl->padTrig = pl->padTrig1 = pl->padTrig2 = pl->padTrig3 = 0;
    pl->padLevel = 0;
}

// The person input processes locked between rounds.
void lockPersonInput() { TSDealJob(PROC_PL_CTRL, TS_JOB_LOCK); }

// The fighting frame's invincibility switch: the person of a person-against-CPU
// game cannot be hit.
void invincibility() {
    if (!motherInvincible()) return;
    if (isPerson(&pl1data) != isPerson(&pl2data)) (isPerson(&pl1data) ? pl1data : pl2data).status |= PL_ST_UNTARGET;
}

// The winner's hands back, the camera back to the fight and the fighters turning
// to face each other again.
void roundOverCommon() {
    viewNumber = stgViewNum;
    autoRotateFlag = 1;
    TSNextProcess(1);
    TSDealJob(PROC_PL_CTRL, TS_JOB_UNLOCK);
    TSDealJob(PROC_THINK, TS_JOB_UNLOCK);
    for (PL_DATA* pl : kPl) {
        pl->gaugeCap = 1000;
        pl->gauge = 1000;
        pl->vital = 1000;
        pl->attackBonus = 0;
    }
}

// The result caption of a round or match: won for the winner's fighter, lost for
// the loser's (verdict 1).
void resultCaption(int verdict, const PL_DATA* winner, const PL_DATA* loser) {
    if (verdict == 1)
        resultDisp(MM_LOST, loser->fighter);
    else
        resultDisp(MM_WON, winner->fighter);
}

// DRAW GAME while both stand, DOUBLE KO when both went down.
void drawCaption() {
    resultDisp(pl1data.vital >= 0 && pl2data.vital >= 0 ? MM_DRAW_GAME : MM_DOUBLE_KO, 0);
}

// Waits while the story scene plays (at least one frame); 1 on a join.
int waitStoryScene() {
    do {
        if (bargeInBreath(1)) return 1;
    } while (storyDemoTime != 0);
    return 0;
}

void releaseStoryScene() { TSDealJob(PROC_STORY_DEMO, TS_JOB_UNLOCK); }

// Match end by verdict; 1 when a side joined during a shot.
int matchEnd(int verdict, PL_DATA* winner, PL_DATA* loser) {
    lockPersonInput();
    koFlag = 0;
    if (gameTimer < 0) gameTimer = 0;
    switch (verdict) {
    case 0:  // the person beat the CPU
        ++episode;
        winner->episodeReached = episode;
        winner->status &= ~PL_ST_KO;
        savePlNumber(0, winner, loser);
        resultDisp(MM_WON, winner->fighter);
        if (waitCameraTime(5, winner, 1)) return 1;
        releaseStoryScene();
        if (waitStoryScene()) return 1;
        soundFadeOutBGM(storyFlag && checkInsertDemo() != 0 ? 20 : 50);
        goFadeOut(30);
        if (bargeInBreath(30)) return 1;
        haikeiEffectReset();
        NgrClear();
        playFlag = 0;
        TSDealJob(TS_ALL_GAME, TS_JOB_LOCK);
        releaseStoryScene();
        TSNextProcess(1);
        for (int i = 0; i < 2; ++i) {
            releaseStoryScene();
            if (waitStoryScene()) return 1;
        }
        return 0;
    case 1:  // the CPU beat the person
        if (loser->status & PL_ST_KO) winner->posX = winner->posY = winner->posZ = 0.0f;
        loser->winStreak = 0;
        lostPlayer(loser);
        savePlNumber(1, winner, loser);
        soundFadeOutBGM(20);
        resultDisp(MM_LOST, loser->fighter);
        waitCameraTime(5, winner, 0);
        return 0;
    case 3:
    case 4:  // a person beat a person
        if (!eventMode && winner->winStreak < 255) ++winner->winStreak;
        loser->winStreak = 0;
        winner->status &= ~PL_ST_KO;
        episode = winner->episodeReached;
        if (!eventMode) {
            lostPlayer(loser);
            savePlNumber(verdict, winner, loser);
        }
        resultDisp(MM_WON, winner->fighter);
        if (waitCameraTime(5, winner, 1)) return 1;
        soundFadeOutBGM(50);
        if (!eventMode) {
            goFadeOut(30);
            TSNextProcess(30);
            haikeiEffectReset();
            NgrClear();
            NgrD3DBeginScene();
        }
        return 0;
    default:  // 2, 5: a draw
        pl1data.winStreak = pl2data.winStreak = 0;
        if (!eventMode) {
            lostPlayer(&pl1data);
            lostPlayer(&pl2data);
            savePlNumber(verdict, winner, loser);
        }
        drawCaption();
        soundFadeOutBGM(20);
        TSNextProcess(150);
        return 0;
    }
}

// Round over (no side has the rounds to win yet); 1 when a side joined.
int motherRoundOver(int verdict, PL_DATA* winner, PL_DATA* loser) {
    pl1data.status &= ~PL_ST_KO;
    pl2data.status &= ~PL_ST_KO;
    lockPersonInput();
    koFlag = 0;
    if (gameTimer < 0) gameTimer = 0;
    if (verdict == 2 || verdict == 5) {
        drawCaption();
        for (PL_DATA* pl : kPl)
            if (pl->fighter == FT_ONDREI) accOndreiFlag[pl->side ? 1 : 0] |= ONDREI_REGROW;
        if (bargeInBreath(150)) return 1;
    } else {
        resultCaption(verdict, winner, loser);
        if (waitCameraTime(5, winner, 1)) return 1;
        if (loser->fighter == FT_ONDREI) {
            const int32_t bit = winner->roundsWon <= 1 && systemRam.region == 'J' ? ONDREI_HIDE : ONDREI_REGROW;
            accOndreiFlag[loser->side ? 1 : 0] |= bit;
        }
        if (winner->roundsWon == 1 && waitCameraTime(6, loser, 1)) return 1;
        changeHandPart(&pl1data, 0);
        changeHandPart(&pl2data, 0);
    }
    roundOverCommon();
    return 0;
}

// The fighters' requests and pad words held at 0 for a frame.
void holdStill() {
    for (PL_DATA* pl : kPl) clearPads(pl, true);
}

}  // namespace

int abortChord() {
    constexpr uint32_t chord = PAD_GUARD | PAD_WEAK | PAD_STRONG;
    constexpr uint32_t buttons = chord | PAD_START;
    return gameFlag == -1 && !debugFlag && freePlayFlag && !vsFlag && (p1CtrlTrg & buttons) == chord &&
           (p2CtrlTrg & buttons) == chord;
}

int16_t checkWinner(PL_DATA** winner, PL_DATA** loser) {
    PL_DATA* const a = &pl1data;
    PL_DATA* const b = &pl2data;
    if (a->vital >= b->vital) ++a->roundsWon;
    if (b->vital >= a->vital) ++b->roundsWon;
    const bool people = isPerson(a) && isPerson(b);
    // The verdict when `w` won over `l`.
    auto decided = [&](PL_DATA* w, PL_DATA* l) -> int16_t {
        *winner = w;
        *loser = l;
        if (people) return w == a ? 3 : 4;
        return isPerson(w) ? 0 : 1;
    };
    if (a->vital != b->vital) return a->vital > b->vital ? decided(a, b) : decided(b, a);
    const bool atMax = a->roundsWon >= maxWin || b->roundsWon >= maxWin;
    if (atMax && a->roundsWon != b->roundsWon)
        return a->roundsWon > b->roundsWon ? decided(a, b) : decided(b, a);
    if (people) return 5;
    // A draw against the CPU at the rounds to win: the person loses.
    if (atMax) *loser = isPerson(a) ? a : b;
    return 2;
}

namespace {

// The fight, a frame at a time, until a knock-out or the time running out
// (-1); 0 or 1 when the match is left (the demo match over, a barge-in, the
// abort chord).
int fightUntilRoundEnds() {
    for (;;) {
        if (ndFlag)
            for (PL_DATA* pl : kPl) pl->vital = pl->gaugeCap = 1000;
        invincibility();
        if (gameFlag == 1 && --demoTimer <= 0) return 0;  // the demo match is over
        if (bargeInBreath(1)) return 1;
        if ((pl1data.status | pl2data.status) & PL_ST_KO) koFlag = 1;
        if (gameTimer < 0 && !koFlag) {
            playFlag = 2;
            TSCreateProcess(PROC_FREE, 0, 0, reinterpret_cast<void*>(&dispTimeOverTask));
            return -1;
        }
        if (abortChord()) {
            lostPlayer(&pl1data);
            lostPlayer(&pl2data);
            deadPlayer(&pl1data);
            deadPlayer(&pl2data);
            soundOnBGM(0);
            gameFlag = 1;
            return 1;
        }
        if (koFlag) return -1;
    }
}

void suddenDeathRound() {
    // The round that ran out counts for nobody; the next is fought in a
    // small arena with vitals at 0.
    suddendeathStandBy();
    for (PL_DATA* pl : kPl) {
        pl->status &= ~PL_ST_UNTARGET;
        pl->vital = 0;
        pl->gaugeCap = pl->gauge = 2000;
        pl->effectTimer = 0;
    }
    while (kekkaiWidth > 2000.0f) {
        TSNextProcess(1);
        kekkaiWidth -= 50.0f;
    }
    conditionDisp(MM_SUDDEN_DEATH);
    TSNextProcess(100);
}

}  // namespace

int play1Round() {
    // Set-up.
    demo2Game();
    initDrawList();
    for (PL_DATA* pl : kPl) {
        pl->roundsWon = 0;
        pl->attackBonus = 0;
        pl->effectTimer = 0;
    }
    playFlag = 0;
    suddendeath = 0;
    timeSlow = timeStop = 0;
    darknessFlag = 0;
    kouraijyuWork[0].jyuzuFA = nullptr;
    kouraijyuWork[1].jyuzuFA = nullptr;
    TSCreateProcess(PROC_STORY_DEMO, 4096, 0, nullptr);
    drawFlag = 0;
    soundFadeOutBGM(20);
    const bool players = gameFlag == -1 && !debugFlag;
    if (players) {
        haikeiEffectReset();
        TSCreateProcess(PROC_EPISODE_DISP, 4096, 0, nullptr);
        episodeDispTime = 60;
        goFadeIn(30);
        if (bargeInBreath(30)) return 1;
        if (checkInsertDemo() == 1) {
            // A story scene comes first: the caption goes sooner.
            episodeDispTime = 60;
            while (episodeDispTime > 30)
                if (bargeInBreath(1)) return 1;
            goFadeOut(30);
            if (bargeInBreath(30)) return 1;
        }
    }
    releaseStoryScene();
    if (waitStoryScene()) return 1;

    for (PL_DATA* pl : kPl) TSCreateProcess(isPerson(pl) ? PROC_PL_CTRL : PROC_THINK, 4096, 0, pl);
    TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr);
    TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr);
    TSCreateProcess(PROC_AWAY, 4096, 0, nullptr);
    readEffectTexture();
    EMInitCommon();
    initEraseEffWork();
    TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr);
    initSceneHaikei(stageData, stageNumber, &bgData);
    TSCreateProcess(PROC_DRAW, 4096, 0, nullptr);
    vsFlag = isPerson(&pl1data) && isPerson(&pl2data) ? 1 : 0;
    maxWin = roundsToWin(vsFlag ? systemRam.vsHuman : systemRam.vsCpu);
    // Only the first match of a game against the CPU shows the barrier's build.
    cubeGrow = !storyFlag && !cubeFirstFlag && !vsFlag && !debugFlag && gameFlag == -1 && motherTest.barrierShow ? 1 : 0;
    if (players && episodeDispTime != 0) {
        while (episodeDispTime > 30)
            if (bargeInBreath(1)) return 1;
        goFadeOut(30);
        if (bargeInBreath(30)) return 1;
    }
    soundAllStop();
    if (bargeInBreath(8)) return 1;
    drawFlag = 1;
    TSCreateProcess(PROC_CAMERA_MAIN, 4096, 0, nullptr);
    TSCreateProcess(PROC_GAME_DISPLAY, 32768, 0, nullptr);
    TSCreateProcess(PROC_HAIKEI_MAIN, 4096, 0, nullptr);
    TSCreateProcess(PROC_KEKKAI_MAIN, 4096, 0, nullptr);
    setPlayerSound();
    goFadeIn(30);
    if (bargeInBreath(2)) return 1;
    choiseBGM();
    do {  // the round-start shot
        if (bargeInBreath(1)) return 1;
    } while (startCameraFlag);
    shadyCloudWork[0].shadyCloudTouchFlag = shadyCloudWork[1].shadyCloudTouchFlag = 0;
    releaseStoryScene();
    if (waitStoryScene()) return 1;

    for (;;) {
        // Round start.
        gameTimer = 0;
        playFlag = -1;
        autoRotateFlag = 1;
        timeSlow = timeStop = 0;
        darknessFlag = 0;
        bgDispSw = 0;
        koFlag = 0;
        awayFlag = 0;
        wallCrashFlag[0] = wallCrashFlag[1] = 0;
        conditionDisp(MM_READY);
        if (bargeInBreath(100)) return 1;
        playFlag = 1;
        if (motherTest.roundFrames > 0 && !suddendeath) gameTimer = int16_t(motherTest.roundFrames);

        const int left = fightUntilRoundEnds();
        if (left >= 0) return left;

        // Round end.
        if (gameFlag == 1) return 0;
        suddendeath = vsFlag && gameTimer == -1 && !suddendeath && pl1data.vital >= 0 && pl2data.vital >= 0 ? 1 : 0;
        playFlag = 2;
        for (PL_DATA* pl : kPl)
            if (pl->vital < 0) pl->vital = -1;
        while (playFlag != 3) TSNextProcess(1);  // the knock-out reaction or the time-over process
        plActionKeepInit(0);
        plActionKeepInit(1);
        while (pl1data.action != ACT_NEUTRAL || pl2data.action != ACT_NEUTRAL) {
            holdStill();
            TSNextProcess(1);
        }
        darknessFlag = timeSlow = timeStop = 0;
        if (suddendeath) {
            suddenDeathRound();
            continue;
        }
        while (kekkaiWidth < 3200.0f) {
            TSNextProcess(1);
            kekkaiWidth += 50.0f;
        }
        PL_DATA* winner = nullptr;
        PL_DATA* loser = nullptr;
        const int verdict = checkWinner(&winner, &loser);
        if (verdict != 2 && verdict != 5 && !(winner->status & PL_ST_KO))
            while (winner->damKind != 0) TSNextProcess(1);
        pl1data.status &= ~PL_ST_UNTARGET;
        pl2data.status &= ~PL_ST_UNTARGET;
        if (pl1data.roundsWon >= maxWin || pl2data.roundsWon >= maxWin) return matchEnd(verdict, winner, loser);
        if (motherRoundOver(verdict, winner, loser)) return 1;
    }
}

void dispTimeOverTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    conditionDisp(MM_TIME_OVER);
    TSNextProcess(100);
    while (pl1data.action != ACT_NEUTRAL || pl2data.action != ACT_NEUTRAL || pl1data.damKind != 0 ||
           pl2data.damKind != 0) {
        holdStill();
        TSNextProcess(1);
    }
    playFlag = 3;
}

uint8_t movePlayer(PL_DATA* pl, float tx, float ty, uint8_t* state) {
    // Actions by direction index: bit 0 up, 1 down, 2 left, 3 right.
    static const uint16_t moveTbl[12] = {ACT_NEUTRAL, ACT_MOVE_U,  ACT_MOVE_D,  ACT_NEUTRAL,
                                         ACT_MOVE_L,  ACT_MOVE_LU, ACT_MOVE_LD, ACT_NEUTRAL,
                                         ACT_MOVE_R,  ACT_MOVE_RU, ACT_MOVE_RD, ACT_NEUTRAL};
    pl->speedX = pl->speedY = 0.0f;
    pl->accelX = pl->accelY = 0.0f;
    uint8_t m = 0;
    if (pl->posX == tx)
        m |= 0x0c;
    else
        m |= pl->posX < tx ? 0x04 : 0x08;
    if (pl->posY == ty)
        m |= 0x03;
    else
        m |= pl->posY < ty ? 0x01 : 0x02;
    const uint8_t seen = uint8_t(m | *state);
    uint8_t index = m;
    if ((seen & 0x0c) == 0x0c) {  // x reached or crossed
        pl->posX = tx;
        index &= uint8_t(~0x0c);
    }
    if ((seen & 0x03) == 0x03) {  // y reached or crossed
        pl->posY = ty;
        index &= uint8_t(~0x03);
    }
    pl->request = moveTbl[index];
    *state = seen;
    return seen;
}

void suddendeathStandBy() {
    lockPersonInput();
    uint8_t s1 = 0, s2 = 0;
    for (;;) {
        awayFlag = 1;
        movePlayer(&pl1data, 400.0f, 0.0f, &s1);
        movePlayer(&pl2data, -400.0f, 0.0f, &s2);
        TSNextProcess(1);
        if (s1 == 0x0f && s2 == 0x0f) break;
    }
    TSDealJob(PROC_PL_CTRL, TS_JOB_UNLOCK);
    awayFlag = 0;
}

void newChallenger() {
    TSDealJob(PROC_PL_CTRL, TS_JOB_KILL);
    TSDealJob(PROC_THINK, TS_JOB_KILL);
    soundOnBGM(0);
    soundOnSE(SE_CHALLENGER);
    plActionKeepInit(0);
    plActionKeepInit(1);
    playFlag = 2;
    auto clearFrame = [] {
        const bool shot = viewNumber == 5 || viewNumber == 6;
        for (PL_DATA* pl : kPl) clearPads(pl, !shot);
    };
    if (gameFlag == -1) {
        for (int i = 0; i < 120; ++i) {
            clearFrame();
            const int w = ascNormalSize + 2;
            ascDispSize[0] = w;
            ascDispSize[1] = asciiSizeRate[1] ? w * asciiSizeRate[0] / asciiSizeRate[1] : w;
            for (auto& corner : ascColor) {
                corner[0] = 63;
                corner[1] = 255;
                corner[2] = 63;
                corner[3] = 255;
            }
            ascPriority = 1;
            ascPosition[1] = float((windowSizeY - ascDispSize[1]) / 2);
            pstr2C("ANOTHER CHALLENGER APPEARS!");
            TSNextProcess(1);
        }
    }
    goFadeOut(30);
    for (int i = 0; i < 30; ++i) {
        clearFrame();
        TSNextProcess(1);
    }
    soundAllStop();
    game2Demo();
}

void choiseBGM() {
    if (gameFlag != -1) return;
    auto track = [](const PL_DATA* pl) { return bgmTbl[pl->fighter < FIGHTER_NUM ? pl->fighter : 0]; };
    if (isPerson(&pl1data) && isPerson(&pl2data)) {
        if (!pl1data.winStreak && !pl2data.winStreak)
            soundOnBGM(track(ksRand() & 1 ? &pl1data : &pl2data));
        else
            soundOnBGM(track(pl2data.winStreak ? &pl1data : &pl2data));
        return;
    }
    const PL_DATA* person = isPerson(&pl1data) ? &pl1data : &pl2data;
    const PL_DATA* cpu = person == &pl1data ? &pl2data : &pl1data;
    if (storyFlag && episode == 8) {
        soundOnBGM(person->fighter == FT_ONDREI ? 16 : person->fighter == FT_SOLEN ? 14 : 7);
    } else if (storyFlag && episode == 4) {
        soundOnBGM(person->fighter == FT_ZHAL ? 17 : track(cpu));
    } else if (episode == 8) {
        soundOnBGM(7);
    } else {
        soundOnBGM(track(cpu));
    }
}

void soundAllStop() {
    soundBuffClear();
    soundOnBGM(0);
    // The looping sounds: both charges, Vorlash's, Lirel's and Ikarumi's.
    dsstop(SE_BANK_COMMON, SE_CHARGE_1P);
    dsstop(SE_BANK_COMMON, SE_CHARGE_2P);
    dsstop(SE_BANK_VORLASH, 40);
    dsstop(SE_BANK_LIREL, 46);
    dsstop(SE_BANK_IKARUMI, 41);
    dsstop(SE_BANK_IKARUMI, 42);
    dsstop(SE_BANK_IKARUMI, 46);
}

void setPlayerSound() {}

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
