// The in-match display process: its textures, the round clock, the final-win
// hold, the visibility rule and the drawing order of all its pieces; and the
// combo counter, which draws from the display's sheet.
#include "game/Gamedisp.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "VXLlib/Ng3df.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrSet3DfTexture.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2DGradFunction.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "game/Attend.h"
#include "game/Story.h"
#include "game/dispCells.h"
#include "game/dispWork.h"
#include "game/mother.h"
#include "platform/files.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "state/records.h"
#include "state/world.h"

uint32_t playTimer = 0;
int16_t gameTime = 100;
uint8_t dispFlag = 0;
int32_t gameDispTexID = -1;

namespace {

// Round lengths in seconds by the settings block's round-time index.
constexpr int16_t kRoundSeconds[4] = {45, 60, 80, 99};
// Sudden death: 10 seconds, shown as 10 hundredths of a 100-second round.
constexpr int16_t kSuddenDeathSeconds = 100;
constexpr int16_t kSuddenDeathFrames = 600;
// The camera view of the victory and defeat shots: the columns step aside.
constexpr int32_t kWinShotView = 5;

const char* const kFaceFiles[FIGHTER_NUM] = {"rav_05c.3df", "sol_05c.3df", "dor_05c.3df", "tam_05c.3df", "vor_05c.3df",
                                             "lir_05c.3df", "ond_05c.3df", "zha_05c.3df", "bro_05c.3df", "ika_05c.3df",
                                             "nes_05c.3df", "fen_05c.3df", "ylv_05c.3df"};

// ".\BIN\" + file as a texture; a file that does not load is fatal.
int32_t loadSheet(const char* file) {
    const std::string path = std::string(".\\BIN\\") + file;
    const int id = NgrSet3DfTexture(plat::resolvePath(path.c_str()).c_str());
    if (id < 0) readErrorReport(path.c_str());
    return id;
}

bool oneHumanGame() { return (pl1data.controller == 0) != (pl2data.controller == 0); }

// The human side of a one-human game that a person is playing (controller 0 and
// now playing): player 1 first; -1 when neither is.
int playingHumanSide() {
    if (!oneHumanGame()) return -1;
    if (pl1data.controller == 0 && pl1data.condition == COND_NOWPLAYING) return 0;
    if (pl2data.controller == 0 && pl2data.condition == COND_NOWPLAYING) return 1;
    return -1;
}

// The round is over: phase 2, or phase 3 on its first frame or while either
// fighter is out of reach.
bool gamedispRoundOverPhase() {
    if (playFlag == 2) return true;
    if (playFlag != 3) return false;
    return attentionWork.prePlayFlag != 3 || ((pl1data.status | pl2data.status) & PL_ST_UNTARGET) != 0;
}

int roundsToWinCpu() { return std::clamp<int>(systemRam.vsCpu, 1, DISP_MARK_SLOTS); }

const uint8_t kGamedispWhite[4] = {255, 255, 255, 255};

}  // namespace

const char* const dispSheetFiles[DISP_SHEET_FILES] = {"ascii02a.3df", "t_demo01.3df", "t_demo02.3df", "t_demo04.3df",
                                                       "t_demo05.3df"};


// ---- the pieces ------------------------------------------------------------------------

void dispRect(DISP_SPRITE* s, float x, float y, float w, float h) {
    s->xy[0][0] = x;
    s->xy[0][1] = y;
    s->xy[1][0] = x + w;
    s->xy[1][1] = y;
    s->xy[2][0] = x + w;
    s->xy[2][1] = y + h;
    s->xy[3][0] = x;
    s->xy[3][1] = y + h;
}

void dispSideRect(const GAME_DISP* w, DISP_SPRITE* s, int side, float x, float y, float width, float h) {
    if (side == 1)
        dispRect(s, float(w->layoutW) - x, y, -width, h);
    else
        dispRect(s, x, y, width, h);
}

void dispTexels(DISP_SPRITE* s, float u, float v, float w, float h) {
    s->uv[0][0] = u;
    s->uv[0][1] = v;
    s->uv[1][0] = u + w;
    s->uv[1][1] = v;
    s->uv[2][0] = u + w;
    s->uv[2][1] = v + h;
    s->uv[3][0] = u;
    s->uv[3][1] = v + h;
}

void dispTexels(DISP_SPRITE* s, const DISP_CELL& c) { dispTexels(s, c.u, c.v, c.w, c.h); }

void dispColour(DISP_SPRITE* s, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (auto& c : s->rgba) {
        c[0] = r;
        c[1] = g;
        c[2] = b;
        c[3] = a;
    }
}

void dispGradient(DISP_SPRITE* s, const uint8_t* first, const uint8_t* second) {
    std::memcpy(s->rgba[0], first, 4);
    std::memcpy(s->rgba[1], first, 4);
    std::memcpy(s->rgba[2], second, 4);
    std::memcpy(s->rgba[3], second, 4);
}

void dispPut(const DISP_SPRITE& s) { NgruDraw2DGradRectangle(s.xy, s.priority, s.rgba, s.uv); }

void dispPutFlat(const DISP_SPRITE& s) { NgruDraw2DGradRectangle(s.xy, s.priority, s.rgba, nullptr); }

PL_DATA* dispPlayer(int side) { return side == 1 ? &pl2data : &pl1data; }

const char* dispFaceFile(int fighter) { return kFaceFiles[fighter >= 0 && fighter < FIGHTER_NUM ? fighter : 0]; }

// ---- the create event ------------------------------------------------------------------

void gameDispLoadTextures(GAME_DISP* w) {
    w->texSheet = loadSheet(dispSheetFiles[0]);
    gameDispTexID = w->texSheet;
    w->texFace[0] = loadSheet(dispFaceFile(pl1data.fighter));
    w->texFace[1] = -1;
    w->texTeach[0] = w->texTeach[1] = w->texTeach[2] = -1;
    if (!teachFlag) {
        w->texFace[1] = loadSheet(dispFaceFile(pl2data.fighter));
        return;
    }
    w->texTeach[0] = loadSheet(dispSheetFiles[1]);
    if (systemRam.region == 'J') {
        w->texTeach[1] = loadSheet(dispSheetFiles[2]);
    } else {
        w->texTeach[1] = loadSheet(dispSheetFiles[3]);
        w->texTeach[2] = loadSheet(dispSheetFiles[4]);
    }
}

void gameDispBuild(GAME_DISP* w) {
    w->layoutW = windowSizeX;
    w->layoutH = windowSizeY;
    dispColumnBuild(w, 0);
    dispColumnBuild(w, 1);
    Ngr2DForceMode(1, 384, 240);
    dispBandBuild(w);
    teachCaptionInit(&w->teach);
    w->finalWinHold = 0;
    dispFlag = 0;
}

// ---- one frame ----------------------------------------------------------------------------

void dispRoundClock(GAME_DISP* w) {
    if (playFlag == 1) {
        if (gameTimer >= 0 && !debugFlag && !ndFlag && !teachFlag) --gameTimer;
        // The clear time counts the fighting frames (its low 31 bits stop at their top).
        if (gameTimer >= 0 && (playTimer & ~PLAY_TIMER_PENALTY) != ~PLAY_TIMER_PENALTY) ++playTimer;
    } else if (playFlag == 0 || playFlag == -1) {
        if (w->clearEnabled && pl1data.roundsWon == 0 && pl2data.roundsWon == 0) {
            const int human = playingHumanSide();
            if (human >= 0) playTimer = uint32_t(dispPlayer(human)->savedPlayTime);
        }
        if (systemRam.roundTime < 4) gameTime = kRoundSeconds[systemRam.roundTime];
        gameTimer = int16_t(gameTime * 60);
        if (suddendeath) {
            gameTime = kSuddenDeathSeconds;
            gameTimer = kSuddenDeathFrames;
        }
        for (DISP_SIDE& s : w->side)
            for (DISP_SPRITE& d : s.bonusNum) dispColour(&d, 255, 255, 255);
        for (DISP_SPRITE& d : w->timerNum) dispColour(&d, 255, 255, 255);
    } else if (playFlag == 2) {
        // The ranking penalty: the computer's last hit taken landed farther from
        // its body than half its radius.
        const int human = playingHumanSide();
        if (human >= 0) {
            const int cpu = 1 - human;
            const PL_DATA* c = dispPlayer(cpu);
            if (float(c->bodyRadius) * 0.5f < w->side[cpu].col.hitDistance)
                playTimer |= PLAY_TIMER_PENALTY;
            else
                playTimer &= ~PLAY_TIMER_PENALTY;
        }
        if (gameTimer < 0) playTimer &= ~PLAY_TIMER_PENALTY;
    }
}

void dispFinalWinHold(GAME_DISP* w) {
    bool hold = episode > 8;
    if (!hold && episode == 8 && cntCount < 0 && gamedispRoundOverPhase() && oneHumanGame()) {
        const PL_DATA* human = pl1data.controller == 0 ? &pl1data : &pl2data;
        const PL_DATA* cpu = human == &pl1data ? &pl2data : &pl1data;
        if (int(human->roundsWon) >= roundsToWinCpu() - 1 && human->vital > cpu->vital && (gameTimer < 0 || koFlag))
            hold = true;
    }
    w->finalWinHold = hold ? 1 : 0;
}

void dispVisibility() {
    if (cntCount >= 0 || storyDemoTime != 0 || (storyFlag && storyOkFlag && playFlag == 0 && checkInsertDemo() == 0))
        dispFlag = 0;
    else
        dispFlag = viewNumber == kWinShotView ? 2 : 1;
}

void gameDispFrame(GAME_DISP* w) {
    dispRoundClock(w);
    dispFinalWinHold(w);
    if (stageNumber == 13) drawRain();
    dispVisibility();
    const int sides = teachFlag ? 1 : 2;
    for (int side = 0; side < sides; ++side) {
        dispColumnFrame(w, side);
        dispName(w, side);
        w->side[side].col.lastStatus = dispPlayer(side)->status;
    }
    dispTimerFrame(w);
    dispClearTimeFrame(w);
    if (dispFlag) dispDraw(w);
    if (teachFlag) playFlag = 0;
}

// ---- drawing -------------------------------------------------------------------------------

namespace {

void putColumnFrame(const DISP_SIDE& s) {
    dispPut(s.frameLow);
    dispPut(s.frameCap);
    dispPut(s.frameHigh);
    dispPut(s.col.drawCap >= DISP_COLUMN_LENGTH ? s.frameTopEmpty : s.frameTop);
    for (const DISP_SPRITE& d : s.gaugeNum) dispPut(d);
    dispPut(s.gaugeLabel);
    dispPut(s.readoutFrame);
}

void putBonus(const DISP_SIDE& s) {
    for (const DISP_SPRITE& d : s.bonusNum) dispPut(d);
    dispPut(s.bonusLabel);
}

void putMarks(const GAME_DISP* w, int side) {
    const DISP_SIDE& s = w->side[side];
    const int won = std::min<int>(dispPlayer(side)->roundsWon, w->markCount);
    for (int i = 0; i < w->markCount; ++i) dispPut(s.emptyMark[i]);
    for (int i = 0; i < won; ++i) dispPut(s.wonMark[i]);
}

// The won-mark pieces of the rounds not yet won, drawn blended in black over the
// empty sockets.
void putUnlitMarks(const GAME_DISP* w, int side) {
    const DISP_SIDE& s = w->side[side];
    const int won = std::min<int>(dispPlayer(side)->roundsWon, w->markCount);
    for (int i = won; i < w->markCount; ++i) dispPut(s.wonMark[i]);
}

void putBacking(const DISP_SIDE& s) {
    dispPutFlat(s.backLow);
    dispPutFlat(s.backCap);
    dispPutFlat(s.backHigh);
    dispPutFlat(s.gaugeTrail);
    dispPutFlat(s.trailAbove);
    dispPutFlat(s.vitalTrail);
}

void putBars(const DISP_SIDE& s) {
    dispPutFlat(s.gaugeFill);
    dispPutFlat(s.gaugeAbove);
    dispPutFlat(s.vitalBar);
}

// The barrier stock of a fighter in AUTO mode, as two digits (font texture).
void putBarrierStock(DISP_SIDE& s, const PL_DATA* pl) {
    if (!pl->ctrlMode) return;
    const int stock = std::min<int>(pl->barrierStock, 99);
    dispTexels(&s.stockNum[0], dispcell::fontDigit(stock / 10));
    dispTexels(&s.stockNum[1], dispcell::fontDigit(stock % 10));
    dispPut(s.stockLabel);
    dispPut(s.stockNum[0]);
    dispPut(s.stockNum[1]);
}

void putStreak(DISP_SIDE& s, PL_DATA* pl) {
    if (!pl->winStreak) return;
    if (pl->winStreak > 99) pl->winStreak = 99;
    dispTexels(&s.streakNum[0], dispcell::fontDigit(pl->winStreak / 10));
    dispTexels(&s.streakNum[1], dispcell::fontDigit(pl->winStreak % 10));
    dispPut(s.streakIcon);
    dispPut(s.streakNum[0]);
    dispPut(s.streakNum[1]);
}

bool clearTimeDrawn(const GAME_DISP* w) {
    if (!w->clearEnabled || w->finalWinHold || storyFlag) return false;
    bool humanPlaying = false;
    for (int side = 0; side < 2; ++side) {
        const PL_DATA* pl = dispPlayer(side);
        if (pl->controller == 0 && pl->condition == COND_NOWPLAYING) humanPlaying = true;
    }
    if (!humanPlaying) return false;
    return !(gameFlag == 1 && playFlag >= 1 && storyOkFlag);
}

}  // namespace

void dispDraw(GAME_DISP* w) {
    const bool bars = dispFlag == 1;
    const bool teach = teachFlag != 0;
    DISP_SIDE& p1 = w->side[0];
    DISP_SIDE& p2 = w->side[1];
    const int oldPointSample = NgrSetTexturePointSample(1);
    // The pieces lie in front of and behind each other by their priorities: the
    // depth test keeps a shade, a tint or a backing behind what it frames,
    // whatever the frame's drawing left the test at.
    const int oldDepth = NgrSetDepthMode(2);
    NgrAlphaBlendingMode(0);

    // 1, 2: the faces (the teaching demo's caption block takes player 2's place).
    NgrTextureID(w->texFace[0]);
    dispPut(p1.face);
    if (!teach) {
        NgrTextureID(w->texFace[1]);
        dispPut(p2.face);
    } else {
        teachCaptionDraw(&w->teach, w);
    }

    // 3, 4: the sheet's opaque pieces.
    NgrTextureID(w->texSheet);
    if (bars) putColumnFrame(p1);
    putBonus(p1);
    dispPut(p1.faceFrame);
    if (!teach) {
        if (bars) putColumnFrame(p2);
        putBonus(p2);
        dispMarksFrame(w);
        putMarks(w, 0);
        putMarks(w, 1);
        dispPut(p2.faceFrame);
        dispPut(w->timerFrame[0]);
        dispPut(w->timerFrame[1]);
        dispPut(w->timerNum[0]);
        dispPut(w->timerNum[1]);
    }

    // 5: the sheet's half-transparent pieces.
    NgrSetAlphaBlendFunction(0);
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(127.0f);
    if (bars) dispPut(p1.readoutShade);
    dispPut(p1.faceTintUpper);
    dispPut(p1.faceTintLower);
    if (!teach) {
        putUnlitMarks(w, 0);
        dispPut(p2.faceTintUpper);
        dispPut(p2.faceTintLower);
        putUnlitMarks(w, 1);
        if (bars) dispPut(p2.readoutShade);
        dispPut(w->timerTint[0]);
        dispPut(w->timerTint[1]);
        dispMarksDone(w);
    }

    // 6: the columns' backing and trails, untextured and still blended.
    NgrTextureID(-1);
    if (bars) putBacking(p1);
    if (!teach && bars) putBacking(p2);
    if (teach) teachCaptionShade(&w->teach);

    // 7: the readouts cut from the sprite font's texture, opaque.
    NgrAlphaBlendingMode(0);
    const int fontTexture = ascSceneID >= 0 ? NgrGetSceneTextureID(ascSceneID | 2001) : -1;
    if (!teach && fontTexture >= 0) {
        NgrTextureID(fontTexture);
        if (bars) {
            putBarrierStock(p1, &pl1data);
            putBarrierStock(p2, &pl2data);
        }
        if (!w->finalWinHold && !debugFlag) {
            putStreak(p1, &pl1data);
            putStreak(p2, &pl2data);
        }
        if (clearTimeDrawn(w))
            for (const DISP_SPRITE& d : w->clearCell) dispPut(d);
    }

    // 8: the bars, opaque and last; then the divider lines under the band.
    NgrTextureID(-1);
    if (bars) putBars(p1);
    if (teach) teachCaptionPointer(&w->teach, w);
    if (!teach) {
        if (bars) putBars(p2);
        dispPutFlat(w->dividerLight);
        dispPutFlat(w->dividerDark);
    }
    NgrSetDepthMode(oldDepth);
    NgrSetTexturePointSample(oldPointSample);
}

// ---- the process ----------------------------------------------------------------------------

void GameDisplayTask(void*) {
    // All the display's state lives here, in this process's own stack frame.
    GAME_DISP w{};
    bool built = false;
    TS_EVENT ev;
    for (;;) {
        // The frame's work runs once a turn: in the creating turn the create
        // event draws the first frame, and the wake queued with it adds nothing.
        bool framed = false;
        while (TSGetEvent(&ev)) {
            if (ev.kind == TS_EV_CREATE && !built) {
                gameDispLoadTextures(&w);
                gameDispBuild(&w);
                built = true;
                gameDispFrame(&w);
                framed = true;
            } else if (ev.kind == TS_EV_WAKE && built && !framed) {
                gameDispFrame(&w);
                framed = true;
            }
        }
        TSNextProcess(1);
    }
}

// ---- the combo counter ------------------------------------------------------------------------

void dispCombo(PL_DATA* pl, int32_t hits, uint8_t r, uint8_t g, uint8_t b, int32_t damage, uint8_t dr, uint8_t dg,
               uint8_t db) {
    if (!pl || gameDispTexID < 0) return;
    hits = std::clamp(hits, 0, 99);
    damage = std::min(damage, 999);
    const float W = float(windowSizeX);
    const bool left = pl->side == 1;  // hits on player 2 count at the left edge
    const bool damageLine = damage >= 0;
    float hx[4], dx[4];
    if (left) {
        const float h[4] = {31, 42, 57, 84}, d[4] = {20, 31, 42, 57};
        std::copy(h, h + 4, hx);
        std::copy(d, d + 4, dx);
    } else if (!damageLine) {
        const float h[4] = {W - 95, W - 84, W - 69, W - 42};
        std::copy(h, h + 4, hx);
        std::fill(dx, dx + 4, 0.0f);
    } else {
        const float h[4] = {W - 110, W - 99, W - 84, W - 57}, d[4] = {W - 121, W - 110, W - 99, W - 84};
        std::copy(h, h + 4, hx);
        std::copy(d, d + 4, dx);
    }

    DISP_SPRITE s{};
    s.priority = 127;
    auto put = [&s](float x, float y, float w, float h, const DISP_CELL& cell) {
        dispRect(&s, x, y, w, h);
        dispTexels(&s, cell);
        dispPut(s);
    };
    const int oldPointSample = NgrSetTexturePointSample(1);
    const int oldBlend = NgrAlphaBlendingMode(0);
    NgrTextureID(gameDispTexID);

    dispColour(&s, r, g, b);
    if (hits / 10) put(hx[0], 185, 11, 16, dispcell::comboGlyph(hits / 10));
    put(hx[1], 185, 11, 16, dispcell::comboGlyph(hits % 10));
    put(hx[2], 185, 27, 16, dispcell::HITS_LABEL);
    if (hits > 1) put(hx[3], 185, 8, 13, dispcell::PLURAL_MARK);

    if (damage > 0) {
        dispColour(&s, dr, dg, db);
        const int hundreds = damage / 100, tens = damage / 10 % 10, units = damage % 10;
        if (hundreds) put(dx[0], 169, 11, 16, dispcell::comboGlyph(hundreds));
        if (hundreds || tens) {
            put(dx[1], 169, 11, 16, dispcell::comboGlyph(tens));
            put(dx[2], 169, 11, 16, dispcell::comboGlyph(units));
            put(dx[3], 169, 64, 16, dispcell::DAMAGE_LABEL);
        }
    }
    NgrAlphaBlendingMode(oldBlend > 0 ? oldBlend : 0);
    NgrSetTexturePointSample(oldPointSample);
}
