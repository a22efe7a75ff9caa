// The teaching demo: three how-to-play lessons (dash, guard, charge) shown in
// turn, each a match of its own in which Dorak and Nessa are driven by recorded
// pad words exactly as two people pressing the buttons, while side 2's caption
// cues stop time and the in-match display explains what was just done.
#include "game/Teach.h"

#include <cmath>
#include <initializer_list>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "game/demo.h"
#include "game/mother.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/plctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"

int8_t teachItem = -1;
int8_t sentenceNo = 0;
int8_t teachKind = 2;
int32_t teachPlayFrames = 0;
TEACH_TEST teachTest{};

namespace teachRecordings {

// The recordings, in the pad bits' short names: lever up, right, down, left;
// weak, strong, guard; X the spare bit the recorder left on (cleared before
// use), C the caption cue.
constexpr uint16_t U = PAD_UP, R = PAD_RIGHT, D = PAD_DOWN, L = PAD_LEFT;
constexpr uint16_t W = PAD_WEAK, S = PAD_STRONG, G = PAD_GUARD;
constexpr uint16_t X = TEACH_PAD_SPARE, C = TEACH_PAD_CUE;
constexpr TEACH_ENTRY END = {0, TEACH_END};

const TEACH_ENTRY p1DashData[] = {
    {0, 42}, {X, 79}, {U | S | W | X, 10}, {U | S | W | C, 5}, {U | S | W, 91}, {U | S | W | X, 14}, {X, 153},
    {U | S | W | X, 29}, {X, 138}, {S | W | C, 5}, {S | W, 98}, {S | W | X, 17}, {C, 7}, {0, 44}, {X, 21},
    {C, 2}, {0, 50}, {X, 33}, {S | W | X, 27}, {X, 115}, {C, 5}, {0, 21}, {X, 15}, {L | C, 5}, {L, 54},
    {L | X, 1}, {R | X, 1}, {R | C, 3}, {R, 32}, {R | X, 24}, {S | W | C, 3}, {S | W, 38}, {S | W | X, 19},
    {X, 6}, {C, 4}, {0, 29}, {X, 21}, {C, 7}, {0, 32}, {X, 22}, {L | X, 5}, {R | X, 5}, {S | W | X, 20},
    {X, 24}, {S | X, 39}, {X, 28}, {C, 6}, {0, 46}, {X, 106}, END,
};

const TEACH_ENTRY p2DashData[] = {
    {0, 61}, {C, 1}, {0, 229}, {C, 1}, {0, 69}, {S, 2}, {0, 138}, {C, 1}, {0, 239}, {C, 1}, {0, 69}, {W, 1},
    {0, 149}, {C, 1}, {0, 289}, {C, 1}, {0, 69}, {W, 1}, {0, 13}, {W, 3}, {0, 5}, {W, 4}, {0, 5}, {W, 6},
    {0, 3}, {W, 7}, {0, 10}, {W, 3}, {0, 2}, {W, 5}, {0, 4}, {W, 2}, {0, 13}, {W, 3}, {0, 191}, END,
};

const TEACH_ENTRY p1GuardData[] = {
    {0, 48}, {X, 73}, {G | X, 90}, {X, 120}, {G | X, 71}, {X, 129}, {G | X, 90}, {X, 56}, {G | X, 32},
    {X, 224}, {L | G | X, 2}, {L | U | G | C, 2}, {U | G | X, 2}, {U | R | G | X, 2}, {R | G | X, 2},
    {D | R | G | X, 2}, {D | G | X, 2}, {L | D | G | X, 3}, {L | G | X, 3}, {G | X, 88}, {X, 60},
    {L | G | X, 2}, {L | U | G | C, 2}, {U | G | X, 2}, {U | R | G | X, 2}, {R | G | X, 2},
    {D | R | G | X, 2}, {D | G | X, 2}, {L | D | G | X, 2}, {L | G | X, 3}, {G | X, 271}, {X, 230},
    {L | X, 60}, {R | X, 61}, {G | X, 60}, {X, 52}, {L | X, 3}, {R | X, 3}, {G | X, 48}, {X, 126}, END,
};

const TEACH_ENTRY p2GuardData[] = {
    {0, 61}, {C, 1}, {0, 199}, {C, 1}, {0, 69}, {S, 1}, {0, 70}, {R, 39}, {0, 1}, {S, 2}, {0, 27}, {C, 1},
    {0, 199}, {C, 1}, {0, 169}, {S, 10}, {0, 20}, {C, 1}, {0, 219}, {C, 2}, {0, 68}, {C, 1}, {0, 129}, {C, 1},
    {0, 209}, {W, 12}, {S, 15}, {0, 10}, {L, 3}, {D, 2}, {R, 2}, {S, 12}, {0, 1}, {C, 2}, {0, 291}, {C, 2},
    {0, 181}, END,
};

const TEACH_ENTRY p1ChargeData[] = {
    {0, 54}, {X, 9}, {L | X, 1}, {D | X, 1}, {R | S | X, 1}, {X, 255}, {G | S | W | X, 91}, {X, 59},
    {G | S | W | X, 41}, {X, 54}, {R | X, 21}, {X, 486}, {L | G | S | W | X, 2}, {L | U | G | S | W | X, 2},
    {U | G | S | W | X, 2}, {U | R | G | S | W | X, 2}, {R | G | S | W | X, 2}, {D | R | G | S | W | X, 2},
    {D | G | S | W | X, 2}, {L | D | G | S | W | X, 2}, {L | G | S | W | X, 3}, {G | S | W | X, 98}, {X, 90},
    {L | G | S | W | X, 2}, {L | U | G | S | W | X, 2}, {U | G | S | W | X, 2}, {U | R | G | S | W | X, 2},
    {R | G | S | W | X, 2}, {D | R | G | S | W | X, 2}, {D | G | S | W | X, 2}, {L | D | G | S | W | X, 2},
    {L | G | S | W | X, 3}, {G | S | W | X, 80}, {X, 271}, {L | X, 1}, {D | X, 1}, {R | S | X, 1}, {X, 81},
    END,
};

const TEACH_ENTRY p2ChargeData[] = {
    {0, 80}, {C, 1}, {0, 130}, {C, 3}, {0, 47}, {C, 1}, {0, 199}, {C, 1}, {0, 104}, {L, 28}, {0, 1}, {L, 1},
    {D, 2}, {R, 1}, {S, 7}, {0, 64}, {C, 1}, {0, 116}, {C, 5}, {0, 30}, {L, 4}, {L | D, 4}, {L, 35}, {0, 137},
    {C, 2}, {0, 220}, {C, 4}, {0, 214}, {C, 2}, {0, 118}, {C, 1}, {0, 153}, END,
};

}  // namespace teachRecordings

const TEACH_ENTRY* const ctrlData[2 * TEACH_KIND_NUM] = {
    teachRecordings::p1DashData, teachRecordings::p1GuardData, teachRecordings::p1ChargeData,
    teachRecordings::p2DashData, teachRecordings::p2GuardData, teachRecordings::p2ChargeData};

namespace {

// The fighters of the lessons.
constexpr uint16_t TEACH_FIGHTER[2] = {FT_DORAK, FT_NESSA};
// The places lesson 1's assist pulls the fighters to, and its pace.
constexpr float ASSIST_PLACE[2][2] = {{600.0f, 0.0f}, {1000.0f, -100.0f}};
constexpr float ASSIST_STEP = 20.0f;
enum : uint8_t { ASSIST_STARTED = 1, ASSIST_SIDE1 = 2, ASSIST_SIDE2 = 4, ASSIST_DONE = 7 };
// The caption the assist belongs to: lesson 1's item 4, line 1.
constexpr int ASSIST_ITEM = 4, ASSIST_SENTENCE = 1;
constexpr int TEACH_FADE_FRAMES = 15;

const TEACH_ENTRY* lessonList(int side, int lesson) {
    const int k = side * TEACH_KIND_NUM + lesson;
    return teachTest.lists[k] ? teachTest.lists[k] : ctrlData[k];
}

int32_t entryFrames(const TEACH_ENTRY& e) { return e.frames < 1 ? 1 : e.frames; }

void zeroPads() { p1Ctrl = p1CtrlOld = p1CtrlTrg = p2Ctrl = p2CtrlOld = p2CtrlTrg = 0; }

// Everything but the master sequence and the caller gone, the scene and the
// sprite font reset.
void clearTheStage() {
    killGameProcesses();
    game2Demo();
}

// One fighter moved ASSIST_STEP units straight toward (x, y); true when it is
// already within that distance.
bool pullToward(PL_DATA* pl, const float* place) {
    const float dx = place[0] - pl->posX, dy = place[1] - pl->posY;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (!(d > ASSIST_STEP)) return true;
    pl->posX += dx / d * ASSIST_STEP;
    pl->posY += dy / d * ASSIST_STEP;
    return false;
}

void placeFighters(int lesson) {
    switch (lesson) {
    case 0:
        pl1data.posX = 750.0f, pl1data.posY = -500.0f;
        pl2data.posX = -750.0f, pl2data.posY = 0.0f;
        break;
    case 1:
        pl1data.posX = 250.0f;
        pl2data.posX = -250.0f;
        pl1data.vital = int16_t(pl1data.vital - 500);
        pl1data.gaugeCap = int16_t(pl1data.gauge + 500);
        pl1data.gauge = pl1data.gaugeCap;
        break;
    default:
        pl1data.posX = 300.0f;
        pl2data.posX = -300.0f;
        pl1data.gauge = 600;
        pl2data.attackBonus = 1000;
        pl2data.vital = 350;
        pl2data.gaugeCap = pl2data.gauge = 1650;
        break;
    }
}

// The lesson's match, first part: a clean stage, Dorak and Nessa as two people
// with their input processes.
void setUpLesson() {
    clearTheStage();
    initDrawList();
    playFlag = 0;
    storyDemoTime = 0;
    PL_DATA* const pl[2] = {&pl1data, &pl2data};
    for (int side = 0; side < 2; ++side) {
        pl[side]->fighter = TEACH_FIGHTER[side];
        pl[side]->costume = 0;
        pl[side]->roundsWon = uint8_t(systemRam.vsHuman > 0 ? systemRam.vsHuman - 1 : 0);
        pl[side]->attackBonus = 0;
        pl[side]->effectTimer = 0;
        pl[side]->controller = 0;
        // A person's AUTO mode of an earlier game would charge and guard by itself.
        pl[side]->ctrlMode = 0;
    }
    kouraijyuWork[0].jyuzuFA = nullptr;
    kouraijyuWork[1].jyuzuFA = nullptr;
    TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr);
    TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr);
    TSCreateProcess(PROC_PL_CTRL, 4096, 0, &pl1data);
    TSCreateProcess(PROC_PL_CTRL, 4096, 0, &pl2data);
    teachFlag = 1;
    soundAllStop();
    TSNextProcess(6);
}

// Second part: the processes of a round on stage 0, the in-match display, the
// lesson's places, the fade-in and the camera snapped into view 35.
void startRound(int lesson) {
    setPlayerSound();
    TSCreateProcess(PROC_AWAY, 4096, 0, nullptr);
    readEffectTexture();
    EMInitCommon();
    initEraseEffWork();
    TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr);
    stageNumber = 0;
    initSceneHaikei(stageData, stageNumber, &bgData);
    for (int type : {PROC_DRAW, PROC_CAMERA_MAIN, PROC_HAIKEI_MAIN, PROC_KEKKAI_MAIN})
        TSCreateProcess(type, 4096, 0, nullptr);

    gameTimer = 0;
    autoRotateFlag = 1;
    timeSlow = timeStop = 0;
    darknessFlag = 0;
    bgDispSw = 0;
    koFlag = 0;
    awayFlag = 0;
    teachItem = sentenceNo = -1;

    TSNextProcess(1);
    TSCreateProcess(PROC_GAME_DISPLAY, 0x8000, 0, nullptr);
    placeFighters(lesson);
    goFadeIn(TEACH_FADE_FRAMES);
    TSNextProcess(1);
    drawFlag = 1;
    for (int i = 0; i < TEACH_FADE_FRAMES; ++i) {
        initTeachSub();
        zeroPads();
        TSNextProcess(1);
    }
}

void startPlayback(TEACH_SIDE* sides, int lesson) {
    PL_DATA* const pl[2] = {&pl1data, &pl2data};
    zeroPads();
    for (int side = 0; side < 2; ++side) {
        pl[side]->padLevel = pl[side]->padOld = pl[side]->padTrig = 0;
        pl[side]->padTrig1 = pl[side]->padTrig2 = pl[side]->padTrig3 = 0;
        uint16_t* history = pl[side]->keyHistory ? pl[side]->keyHistory : side == 0 ? key1data : key2data;
        for (int k = 0; k < KEY_HISTORY_NUM; ++k) history[k] = 0;
        teachSideStart(&sides[side], side, lessonList(side, lesson));
    }
    playFlag = 1;
}

void endLesson() {
    goFadeOut(TEACH_FADE_FRAMES);
    for (int i = 0; i < TEACH_FADE_FRAMES; ++i) {
        zeroPads();
        TSNextProcess(1);
    }
    clearTheStage();
    teachFlag = 0;
    pl1data.controller = pl2data.controller = 1;
}

}  // namespace

void teachReset() {
    teachKind = 2;
    teachItem = -1;
    sentenceNo = 0;
    teachPlayFrames = 0;
    teachTest = TEACH_TEST{};
}

void teachSideStart(TEACH_SIDE* s, int side, const TEACH_ENTRY* list) {
    PL_DATA* const pl = side == 0 ? &pl1data : &pl2data;
    *s = TEACH_SIDE{list, 0, 0, 0, pl, side == 0 ? &p1Ctrl : &p2Ctrl, side == 0 ? &p1CtrlOld : &p2CtrlOld,
                    side == 0 ? &p1CtrlTrg : &p2CtrlTrg};
    if (list[0].frames == TEACH_END) return;  // an empty list ends on its first frame
    s->word = list[0].pad;
    s->left = entryFrames(list[0]);
    *s->ctrl = s->word;
}

bool teachSideStep(TEACH_SIDE* s) {
    *s->old = s->pl->padLevel;
    if (s->list[s->index].frames == TEACH_END) return false;  // an empty list
    if (s->left <= 0) {
        const TEACH_ENTRY& e = s->list[s->index + 1];
        if (e.frames == TEACH_END) return false;
        ++s->index;
        s->word = e.pad;
        s->left = entryFrames(e);
    }
    --s->left;
    if (s->pl == &pl2data) *s->ctrl &= ~uint32_t(TEACH_PAD_CUE);
    *s->ctrl = (s->word & ~uint32_t(TEACH_PAD_SPARE)) | (*s->ctrl & ~TEACH_PAD_REPLACED);
    *s->trg = *s->ctrl & ~*s->old;
    keySave(s->pl, uint16_t(*s->ctrl));
    return true;
}

bool teachCueRises(const TEACH_SIDE& side2) {
    return ((side2.word & TEACH_PAD_CUE) && !(*side2.old & TEACH_PAD_CUE)) || (*side2.trg & TEACH_PAD_CUE);
}

void teachCue(int lesson) {
    if (!timeStop) {
        if (teachItem < 0) teachItem = int8_t(lesson * 3);
        if (++sentenceNo > 2) {
            ++teachItem;
            sentenceNo = 0;
        }
    }
    TSCreateProcess(PROC_FREE, 4096, 0, reinterpret_cast<void*>(&changeTimeStop));
}

void teachAssist(uint8_t* flags) {
    if (timeStop || teachItem != ASSIST_ITEM || sentenceNo != ASSIST_SENTENCE || (pl1data.status & PL_ST_BARRIER) ||
        *flags == ASSIST_DONE)
        return;
    if (pullToward(&pl1data, ASSIST_PLACE[0])) *flags |= ASSIST_SIDE1;
    if (pullToward(&pl2data, ASSIST_PLACE[1])) *flags |= ASSIST_SIDE2;
    if (*flags == 0) *flags = ASSIST_STARTED;
}

void changeTimeStop(void*) {
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    if (timeStop) {
        timeStop = 0;
        return;
    }
    timeStop = 1;
    while (timeStop) TSNextProcess(1);
}

void teachDemo() {
    setUpLesson();
    teachKind = int8_t((teachKind + 1) % TEACH_KIND_NUM);
    const int lesson = teachKind;
    startRound(lesson);

    TEACH_SIDE sides[2];
    uint8_t assist = 0;
    teachPlayFrames = 0;
    startPlayback(sides, lesson);
    for (;;) {
        // The in-match display clears the round phase at the end of every
        // lesson frame; set again before the input processes run, it lets the
        // recorded words become the fighters' actions.
        playFlag = 1;
        if (!teachSideStep(&sides[0]) || !teachSideStep(&sides[1])) break;
        teachAssist(&assist);
        if (teachCueRises(sides[1])) teachCue(lesson);
        ++teachPlayFrames;
        TSNextProcess(1);
    }
    endLesson();
}
