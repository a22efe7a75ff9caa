// The developer tilt menu and its time processes.
#include "tools/Tiltmenu.h"

#include <cstring>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPartCntl.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "effect/Draw.h"
#include "game/Attend.h"
#include "game/mother.h"
#include "player/Hitcheck.h"
#include "player/plctrl.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"
#include "tools/Effview.h"
#include "tools/Wdemovw.h"
#include "tools/kanjilib.h"

// Draws a developer menu over the running program and carries out the chosen line. tiltMenu clears
// the menu state and opens it; each tiltMenuStep call then draws it and reads the pad until a
// button closes it and hands the line to choiceTiltMenu. Most choices only flip a global flag,
// while others set the players' vitals or the game timer. The two time choices start processes
// that keep a caption up and run until their own flag, timeStop or timeSlow, is cleared. Those
// flags are the only link between the processes and the menu.
uint8_t pmFlag = 0;
int32_t tsFlag = 0;
uint8_t ssFlag = 0;
uint8_t piFlag = 0;
TILT_MENU tiltMenuWork{};

// The null entry ends the 16 menu lines. The texts after it are fetched by index only, so the
// order has to agree with the TILT_ constants. In a line with choices after "=", they belong to
// guard, weak and strong in that order.
const char* const tiltItem[TILT_TEXTS] = {
    "CANCEL",         "NO DEATH",      "TASK STATUS",
    "HIT DISP",       "STATUS DISP",   "TIME=STOP:SLOW:OVER",
    "DRAW=POS:ZBUF:WORK",              "SOUND DEBUG",
    "KEY STATUS",     "FA STATUS",     "P1VITAL=ZERO:MAX:NOHIT",
    "P2VITAL=ZERO:MAX:NOHIT",          "CONDITION DISP",
    "PROCESS METER",  "PIXEL INFO",    "STAGE CLEAR=1P:2P",
    nullptr,          "TILT MENU",     ">",
    "TIME STOP",      "TIME SLOW",
};

// Besides this menu's flags, it also clears the kanji, effect viewer and Wdemovw state. An open
// menu is closed by it, as running becomes 0.
void toolsReset() {
    pmFlag = 0;
    tsFlag = 0;
    ssFlag = 0;
    piFlag = 0;
    tiltMenuWork = TILT_MENU{};
    kanjiReset();
    effview = EFFVIEW_WORK{};
    wdvReset();
}

namespace {

// Any value other than 0 becomes 0, so the result is 0 or 1 whatever was held before.
void toggle(uint8_t& flag) { flag = flag == 0 ? 1 : 0; }
void toggle(int32_t& flag) { flag = flag == 0 ? 1 : 0; }

// The normal glyph cell of the sprite font, layout 0.
void normalCell(int* w, int* h) {
    *w = ascNormalSize;
    *h = maskSizeRate[1] ? ascNormalSize * maskSizeRate[0] / maskSizeRate[1] : ascNormalSize;
    // Sets the global print size as well as returning it, so text printed afterwards fits the cell
    // the caller lays out with.
    ascDispSize[0] = *w;
    ascDispSize[1] = *h;
    ascKind = 0;
}

void textColour(uint8_t r, uint8_t g, uint8_t b) {
    for (auto& corner : ascColor) {
        corner[0] = r;
        corner[1] = g;
        corner[2] = b;
        corner[3] = 255;
    }
}

void printAt(float x, float y, const char* text) {
    ascPosition[0] = x;
    ascPosition[1] = y;
    pstr(text);
}

// Vital and gauge of one side: zero vital with a doubled gauge, or both full.
void vitalZero(PL_DATA* pl) {
    pl->vital = 0;
    pl->gaugeCap = 2000;
    pl->gauge = 2000;
}
void vitalFull(PL_DATA* pl) {
    pl->gaugeCap = 1000;
    pl->gauge = 1000;
    pl->vital = 1000;
}

// The body to run travels as the free process's argument. Passing a function as void* relies on
// the platform letting function and data pointers convert both ways.
void startFree(void (*body)(void*)) {
    // No free process slot: this half of the option does nothing.
    TSCreateProcess(PROC_FREE, 0, 0, reinterpret_cast<void*>(body));
}

// The caption of a time mode, centred two rows up.
void timeCaption(const char* text) {
    int w, h;
    normalCell(&w, &h);
    textColour(255, 255, 255);
    ascPriority = 3;
    ascPosition[1] = static_cast<float>(2 * h);
    pstrC(text);
}

}  // namespace

// ---- the menu --------------------------------------------------------------------

void tiltMenu() {
    TILT_MENU& m = tiltMenuWork;
    // Starts with the cursor on the first line and the key repeat cleared, whatever an earlier
    // opening left.
    m = TILT_MENU{};
    // Measures the list up to the null entry, so a new line resizes the box by itself. With the
    // present texts, count is 16 and longest 22, from the two vital lines.
    for (m.count = 0; tiltItem[m.count]; ++m.count) {
        const int len = static_cast<int>(std::strlen(tiltItem[m.count]));
        if (len > m.longest) m.longest = len;
    }
    m.running = 1;
}

bool tiltMenuRunning() { return tiltMenuWork.running != 0; }

// Meant to be called once per frame; it does nothing while the menu is closed. The menu is drawn
// before the keys are read, so a cursor move shows on the next call.
void tiltMenuStep() {
    TILT_MENU& m = tiltMenuWork;
    if (!m.running) return;
    // Switched off for the menu and on again at the end. There must be no return in between, or
    // the mode would stay off.
    NgrSetDepthMode(0);
    int w, h;
    normalCell(&w, &h);
    ascPriority = 1;
    const float H = static_cast<float>(windowSizeY);

    // One row more than the items, for the title, and one column more than the longest text, for
    // the cursor. With 16 items and 22 letters it spans x from w to 24w and y from H - h down to H
    // - 18h, which is just where the last item sits.
    const float box[4][2] = {{float(w), H - h},
                             {float(w), H - h - float((m.count + 1) * h)},
                             {float(w + (m.longest + 1) * w), H - h - float((m.count + 1) * h)},
                             {float(w + (m.longest + 1) * w), H - h}};
    NgrSceneTextureID(-1);
    NgruDraw2DRectangle(box, 2, colourBlack, nullptr);
    textColour(255, 255, 255);
    printAt(float(w), H - 2 * h, tiltItem[TILT_TEXT_TITLE]);
    textColour(255, 255, 0);
    // The 3 has to match the one in the item loop, or the mark would stand beside another line.
    printAt(float(w), H - float((m.cursor + 3) * h), tiltItem[TILT_TEXT_CURSOR]);
    for (int i = 0; i < m.count; ++i) {
        if (i == m.cursor)
            textColour(255, 255, 0);
        else
            textColour(255, 255, 255);
        printAt(float(2 * w), H - float((i + 3) * h), tiltItem[i]);
    }

    const uint16_t key = repeatCtrl(p1Ctrl, p1CtrlOld, 0, &m.repeat);
    if (key & PAD_UP) {
        m.cursor = m.cursor == 0 ? m.count - 1 : m.cursor - 1;
    } else if (key & PAD_DOWN) {
        m.cursor = m.cursor >= m.count - 1 ? 0 : m.cursor + 1;
    } else if (key & (PAD_WEAK | PAD_STRONG | PAD_GUARD)) {
        // Any of the three buttons closes the menu, whatever the line. Which one it was is read
        // again in choiceTiltMenu.
        m.running = 0;
        choiceTiltMenu(m.cursor);
    }
    NgrSetDepthMode(1);
}

// ---- the choices -----------------------------------------------------------------

void choiceTiltMenu(int item) {
    // These are the held buttons, not the newly pressed ones, so with two held both halves of a
    // choice run, in the order guard, weak, strong.
    const bool G = (p1Ctrl & PAD_GUARD) != 0;
    const bool W = (p1Ctrl & PAD_WEAK) != 0;
    const bool S = (p1Ctrl & PAD_STRONG) != 0;
    switch (item) {
        case TILT_NO_DEATH:
            toggle(ndFlag);
            // The other two flags are made equal to ndFlag rather than toggled, so an earlier HIT
            // DISP choice is overwritten here.
            csFlag = ndFlag;
            hitFlag = ndFlag;
            break;
        case TILT_TASK_STATUS:
            toggle(tsFlag);
            break;
        case TILT_HIT_DISP:
            toggle(hitFlag);
            break;
        case TILT_STATUS_DISP:
            toggle(statusFlag);
            break;
        case TILT_TIME:
            // The same choice turns the mode on and off: a second process finds the flag set,
            // clears it and ends, and the first then leaves its loop. Clearing the other mode's
            // flag ends that process too, so stop and slow do not stay on together.
            if (G) {
                startFree(timeStopBebug);
                timeSlow = 0;
            }
            if (W) {
                startFree(timeSlowBebug);
                timeStop = 0;
            }
            if (S) gameTimer = -1;
            break;
        case TILT_DRAW:
            // Each draw mode puts out the other two, so at most one is on after a choice. With
            // guard and weak both held, the weak half runs later and its mode is the one left.
            if (G) {
                toggle(drawPosFlag);
                drawzBufferFlag = drawWorkFlag = 0;
            }
            if (W) {
                toggle(drawzBufferFlag);
                drawPosFlag = drawWorkFlag = 0;
            }
            if (S) {
                toggle(drawWorkFlag);
                drawPosFlag = drawzBufferFlag = 0;
            }
            break;
        case TILT_SOUND_DEBUG:
            toggle(ssFlag);
            break;
        case TILT_KEY_STATUS:
            toggle(keyFlag);
            break;
        case TILT_FA_STATUS:
            toggle(faFlag);
            break;
        case TILT_P1_VITAL:
        case TILT_P2_VITAL: {
            PL_DATA* pl = item == TILT_P1_VITAL ? &pl1data : &pl2data;
            // Done for whichever button was used, so even the strong choice ends NO DEATH. csFlag
            // and hitFlag keep their values.
            ndFlag = 0;
            if (G) vitalZero(pl);
            if (W) vitalFull(pl);
            // A toggle of one status bit; a second choice puts it back.
            if (S) pl->status ^= PL_ST_UNTARGET;
            break;
        }
        case TILT_CONDITION_DISP:
            attentionWork.conditionFlag = attentionWork.conditionFlag == 0 ? 1 : 0;
            break;
        case TILT_PROCESS_METER:
            toggle(pmFlag);
            break;
        case TILT_PIXEL_INFO:
            toggle(piFlag);
            break;
        case TILT_STAGE_CLEAR:
            // Guard clears the stage for player 1, so it is player 2's vital that goes to zero;
            // weak does the reverse.
            if (G) {
                vitalZero(&pl2data);
                gameTimer = -1;
            }
            if (W) {
                vitalZero(&pl1data);
                gameTimer = -1;
            }
            break;
        default:  // "CANCEL" and anything past the list
            break;
    }
}

// ---- the time processes ----------------------------------------------------------

void timeStopBebug(void*) {
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    // The flag being set already means another such process is running. This one then only
    // switches it off and ends without a caption.
    if (timeStop) {
        timeStop = 0;
        return;
    }
    timeStop = 1;
    // The flag may be cleared from outside, by a second start or by the slow choice. It is looked
    // at once per frame, after the wait.
    while (timeStop) {
        timeCaption(tiltItem[TILT_TEXT_STOP]);
        TSNextProcess(1);
    }
}

void timeSlowBebug(void*) {
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    if (timeSlow) {
        timeSlow = 0;
        return;
    }
    do {
        // Counts 1, 2, 1, 2 on successive frames: from 2 it reaches 3 and is put back to 1. It
        // never comes to 0 by itself, so 0 is free to mean that the mode is off.
        timeSlow = uint8_t(timeSlow + 1);
        if (timeSlow == 3) timeSlow = 1;
        timeCaption(tiltItem[TILT_TEXT_SLOW]);
        // The loop's test must follow the wait directly. If the count went up first, a flag
        // cleared during the wait would turn into 1 and the mode would carry on.
        TSNextProcess(1);
    } while (timeSlow != 0);
}
