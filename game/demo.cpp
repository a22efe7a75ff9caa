// The attract sequence: the loop of one pass after another (sign, region 'A'
// signature screens, opening fight, title, teaching demo, demo match with its
// "GAME OVER" / "DEMO PLAY" line and the story announcement, ranking), its
// screens, and the boot notice.
#include "game/demo.h"

#include <string>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrSet3DfTexture.h"
#include "VXLlib/NgrSetMemTexture.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "game/Announce.h"
#include "game/Plsel.h"
#include "game/Ranking.h"
#include "game/Teach.h"
#include "game/frontQuad.h"
#include "game/mother.h"
#include "platform/files.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"

// ---- the notice texts --------------------------------------------------------------

const char* const noticeJ[NOTICE_J_LINES + 1] = {
    " THIS GAME IS FICTION.  ",
    "ITS FIGHTERS, PLACES AND",
    "EVENTS ARE ALL INVENTED.",
    " PLAY IN A BRIGHT ROOM  ",
    " AND SIT AWAY FROM THE  ",
    "SCREEN. REST FOR A WHILE",
    "AFTER EACH HOUR OF PLAY.",
    "    ENJOY THE SURGE!    ",
    nullptr,
};
const char* const noticeA[NOTICE_A_LINES + 1] = {
    "  THIS GAME IS A WORK OF  ",
    "  FICTION. ALL FIGHTERS,  ",
    " PLACES AND EVENTS IN IT  ",
    "      ARE INVENTED.       ",
    "COPYING, RENTING OR PUBLIC",
    "   SHOWING OF THIS GAME   ",
    "WITHOUT PERMISSION IS NOT ",
    "     ALLOWED BY LAW.      ",
    " TAKE A BREAK EVERY HOUR. ",
    nullptr,
};
const char* const noticeO[NOTICE_O_LINES + 1] = {
    " THIS GAME IS A WORK OF FICTION. ",
    " ALL FIGHTERS, PLACES AND EVENTS ",
    "SHOWN IN IT ARE INVENTED, AND ANY",
    "  LIKENESS TO REAL PEOPLE IS BY  ",
    "          CHANCE ALONE.          ",
    "  THIS GAME MAY NOT BE COPIED,   ",
    "    RENTED OR SHOWN IN PUBLIC    ",
    "       WITHOUT PERMISSION.       ",
    "PLAY IN A WELL LIT ROOM, SIT AWAY",
    " FROM THE SCREEN AND REST FOR A  ",
    " WHILE AFTER EVERY HOUR OF PLAY. ",
    nullptr,
};
// The order of the rows must match noticeIndex: 0 for 'J', 1 for 'A', 2 for every other letter.
const char* const* const noticeTbl[4] = {noticeJ, noticeA, noticeO, noticeO};

const char* const titleLegal[2] = {"(C)3030 KIRELAN SURGE PROJECT TEAM", "ALL RIGHTS RESERVED"};

// ---- the schedule ------------------------------------------------------------------

int attractOpeningRow(int pass, bool solenAndRavo) {
    // This test must come first, since passes 1, 9 and 17 satisfy the next one too. Pass 9 gives
    // row 1 with both fighters unlocked, else row 0; pass 5 fails here (5 % 8 is 5) but has 5 % 4
    // equal to 1, so row 0; pass 6 falls through to -1.
    if (pass % 8 == 1) return solenAndRavo ? 1 : 0;
    if (pass % 4 == 1) return 0;
    return -1;
}

// An unknown letter falls to row 2, so the result is a valid index into noticeTbl whatever the
// region byte holds.
int noticeIndex(uint8_t region) {
    switch (region) {
    case 'J':
        return 0;
    case 'A':
        return 1;
    default:
        return 2;
    }
}

namespace {

// Every attract screen, in the order the pass calls them; tests replace pieces.
constexpr ATTRACT_STEPS kGameSteps = {dispSign, sinOsDisp, openingStart, title, teachDemo, playDemo, ranking};

// The text defaults of the screens: the normal glyph, the sprite font, one colour.
void textDefaults(uint8_t r, uint8_t g, uint8_t b) {
    ascDispSize[0] = ascNormalSize;
    // The glyph height follows from the width by the ratio maskSizeRate[0] to maskSizeRate[1]; a
    // zero divisor makes the height equal to the width instead of dividing by zero.
    ascDispSize[1] = maskSizeRate[1] ? ascNormalSize * maskSizeRate[0] / maskSizeRate[1] : ascNormalSize;
    ascKind = 0;
    for (auto& corner : ascColor) {
        corner[0] = r;
        corner[1] = g;
        corner[2] = b;
        corner[3] = 255;
    }
}

// The body of every process here: the create event taken, the rest dropped.
void processPrologue() {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
}

// A negative id means the load failed; it is reported with the label and the path as given, before
// plat::resolvePath.
int demoLoadTexture(const char* path, const char* label) {
    const int id = NgrSet3DfTexture(plat::resolvePath(path).c_str());
    if (id < 0) readErrorReport(label, path);
    return id;
}

void clearTo(uint8_t r, uint8_t g, uint8_t b) {
    NgrClearColor(r, g, b, 0);
    NgrClear();
    NgrD3DBeginScene();
}

// Stretches texels 0 to 256 of the currently selected texture over the rectangle in both
// directions, so NgrTextureID has to be called first.
void whole(float x, float y, float w, float h, int priority) {
    frontQuad::quad(x, y, w, h, priority, frontQuad::kWhite, 0, 0, 256, 256);
}

}  // namespace

// A writable copy of the table: DemoTask reads the pointer at each call, so a replaced step takes
// effect the next time the loop reaches it.
ATTRACT_STEPS attractSteps = kGameSteps;

void attractStepsReset() { attractSteps = kGameSteps; }

// ---- the loop ----------------------------------------------------------------------

void DemoTask(void*) {
    processPrologue();
    // Read once at entry: a change of systemRam.region is not noticed until this process starts
    // anew.
    const bool oversea = systemRam.region == 'A';
    // An announcement cut short by a join left its flag up; none runs now.
    announceFlag = 0;
    // The loop raises canNotStart before screen 2 and sinOsDisp lowers it at the end. If it is
    // still up on entry, the screen is shown from its beginning, which also clears the flag.
    if (oversea && canNotStart) attractSteps.signature(2);
    for (;;) {
        // Tested before the increment: counts 0, 4 and 8 show the sign, so it opens passes 1, 5
        // and 9. Everything below sees the count already raised.
        if (demoCount % 4 == 0) attractSteps.sign();
        ++demoCount;
        if (oversea) attractSteps.signature(demoCount & 1 ? 0 : 1);
        bNoLoopBGM = 1;
        const int row = attractOpeningRow(demoCount, selSolenFlag && selRavoFlag);
        if (row >= 0) attractSteps.opening(row);
        bNoLoopBGM = 0;
        soundOnBGM(0);
        attractSteps.title();
        soundOnBGM(0);
        // title reads this flag to choose its fade-in, so it can be cleared only afterwards. Left
        // set, it would make the next title fade in from white even without an opening fight.
        attractDemoFlag = 0;
        if (oversea) {
            // There is no matching reset here because sinOsDisp lowers the flag itself; a step put
            // in its place has to do the same.
            canNotStart = 1;
            attractSteps.signature(2);
        }
        attractSteps.teach();
        if (storyOkFlag && !eventMode && (demoCount & 1)) {
            // Raised before demoMessTask is created below, so that the message already finds it up
            // at its first check and holds its line back.
            announceFlag = 1;
            // No room for the announcement: the message must not wait for it.
            if (!TSCreateProcess2(PROC_FREE, storyAnnounce, ANNOUNCE_STACK, ANNOUNCE_MAJOR, reinterpret_cast<void*>(1)))
                announceFlag = 0;
        }
        // Created before the demo match is called, because that call returns only when the match
        // is done and the line has to run beside it.
        TSCreateProcess(PROC_FREE, 0, 0, reinterpret_cast<void*>(&demoMessTask));
        attractSteps.demo();
        attractSteps.ranking();
    }
}

void demoMessTask(void*) {
    processPrologue();
    while (announceFlag) TSNextProcess(1);
    // Once past the wait, announceFlag is not looked at again.
    for (;;) {
        for (int kind = 0; kind < 2; ++kind) {
            for (int f = 0; f < DEMO_MESS_FRAMES; ++f) {
                // The asc settings are globals shared with other text, so each frame sets them all
                // again before pstr and puts the priority back to 3 before yielding. A lower
                // number lies further in front.
                ascPriority = 1;
                if (kind == 0)
                    textDefaults(255, 31, 31);
                else
                    textDefaults(79, 79, 255);
                // Sixteen glyph widths from the left and fifteen heights below the top. Both texts
                // have nine characters, so the line does not shift when they alternate.
                ascPosition[0] = float(16 * ascDispSize[0]);
                ascPosition[1] = float(windowSizeY - 15 * ascDispSize[1]);
                pstr(kind == 0 ? "GAME OVER" : "DEMO PLAY");
                ascPriority = 3;
                TSNextProcess(1);
            }
        }
    }
}

// ---- the screens -------------------------------------------------------------------

void dispSign() {
    NgrResetScene();
    initAscii();
    const int tex = demoLoadTexture(SIGN_FILE, "SIGN BMP");
    clearTo(0, 0, 0);
    goFadeIn(SIGN_FADE);
    TSNextProcess(1);
    const float x = float(windowSizeX / 2 - 128), y = float(windowSizeY / 2 - 128);
    for (int f = 0; f < SIGN_FRAMES; ++f) {
        // The fade starts at f = 90 - 15 - 1 = 74 and draws from the following frame, thus on
        // frames 75 to 89, and the screen is covered just as the loop ends.
        if (f == SIGN_FRAMES - SIGN_FADE - 1) goFadeOut(SIGN_FADE);
        const int old = NgrSetTexturePointSample(1);
        NgrTextureID(tex);
        whole(x, y, 256, 256, 10);
        NgrSetTexturePointSample(old);
        TSNextProcess(1);
    }
}

void sinOsDisp(int n) {
    // n indexes signatureFiles and signatureFrames. A bad value returns before any flag is
    // touched, so canNotStart keeps its state too.
    if (n < 0 || n > 2) return;
    NgrResetScene();
    initAscii();
    const int left = demoLoadTexture(signatureFiles[n][0], "OVERSEA SIGNATURE 0");
    const int right = demoLoadTexture(signatureFiles[n][1], "OVERSEA SIGNATURE 1");
    // Screen 2 has no built-in block, so both entries stay -1 and the drawing below skips them.
    int block[2] = {-1, -1};
    if (n == 0) {
        block[0] = NgrSetMemTexture(fbi.data(), fbi_len);
        if (block[0] < 0) readErrorReport("OVERSEA SIGNATURE 2");
    } else if (n == 1) {
        block[0] = NgrSetMemTexture(eco0.data(), eco0_len);
        if (block[0] < 0) readErrorReport("OVERSEA SIGNATURE 3");
        block[1] = NgrSetMemTexture(eco1.data(), eco1_len);
        if (block[1] < 0) readErrorReport("OVERSEA SIGNATURE 4");
    }
    clearTo(0, 0, 0);
    creditNotDisp = 1;
    attentionFlag = 0;
    const float cx = float(windowSizeX / 2);
    for (int f = 0; f < signatureFrames[n]; ++f) {
        const int old = NgrSetTexturePointSample(1);
        NgrTextureID(left);
        whole(cx - 256, 0, 256, 256, 10);
        NgrTextureID(right);
        whole(cx, 0, 256, 256, 10);
        if (n == 0) {
            NgrTextureID(block[0]);
            // Priority 9 puts the block in front of the halves, which are drawn at 10.
            whole(cx, 0, 128, 128, 9);
        } else if (n == 1) {
            NgrTextureID(block[0]);
            whole(128, 0, 128, 128, 9);
            NgrTextureID(block[1]);
            whole(256, 0, 128, 128, 9);
        }
        NgrSetTexturePointSample(old);
        TSNextProcess(1);
    }
    // Leaves one black frame before the overlays return: canNotStart drops before the wait, the
    // credit line and the notice overlay come back after it.
    clearTo(0, 0, 0);
    canNotStart = 0;
    TSNextProcess(1);
    creditNotDisp = 0;
    attentionFlag = 1;
}

void title() {
    NgrResetScene();
    initAscii();
    int tex[TITLE_TEXTURES];
    for (int i = 0; i < TITLE_TEXTURES; ++i) tex[i] = demoLoadTexture(titleFiles[i], "TITLE");
    if (attractDemoFlag) {
        goFadeInW(TITLE_FADE);
        // The fade draws only from the next frame on, so the white clear covers the current one.
        clearTo(255, 255, 255);
    } else {
        goFadeIn(TITLE_FADE);
    }
    TSNextProcess(1);
    const float w = float(windowSizeX), h = float(windowSizeY);
    for (int f = 0; f < TITLE_FRAMES; ++f) {
        // Here the fade starts at f = 600 - 30 - 1 = 569 and covers frames 570 to 599.
        if (f == TITLE_FRAMES - TITLE_FADE - 1) goFadeOut(TITLE_FADE);
        const int old = NgrGetTexturePointSample();
        for (int layer = 0; layer < TITLE_TEXTURES; ++layer) {
            // Logo tiles and emblem are point sampled, the backdrop is not; the former setting is
            // put back after the last layer.
            NgrSetTexturePointSample(layer < 7 ? 1 : 0);
            NgrTextureID(tex[layer]);
            if (layer == 7) {
                // drawTitleBg is handed its texture through the global titleTexID, so this has to
                // be set first.
                titleTexID = tex[7];
                drawTitleBg();
            } else if (layer < 6) {
                Ngr2DForceMode(1, 640, 480);
                // Three tiles to a row, 256 apart: layer 4 lands at x = 256 * (4 % 3) = 256, y =
                // 295.5. As y grows upwards, layers 0 to 2 form the lower row.
                whole(float(256 * (layer % 3)), layer < 3 ? 40.0f : 295.5f, 256, 256, 10);
            } else {
                Ngr2DForceMode(1, 384, 240);
                whole(w / 2 - 64, h / 2 - 132, 128, 128, 10);
            }
        }
        NgrSetTexturePointSample(old);
        textDefaults(255, 255, 255);
        ascPriority = 3;
        ascPosition[1] = h - float(28 * ascDispSize[1]);
        pstrC(titleLegal[0]);
        ascPosition[1] = h - float(29 * ascDispSize[1]);
        pstrC(titleLegal[1]);
        TSNextProcess(1);
    }
}

// ---- the boot notice ---------------------------------------------------------------

void NoticeTask(void*) {
    processPrologue();
    for (;;) {
        const int k = noticeIndex(systemRam.region);
        const char* const* lines = noticeTbl[k];
        // Shorter lists start lower to stay balanced. The heading sits at row margin + 4 and the
        // last line at row 24 for 'J' (3 + 14 + 7), 25 for 'A' and 27 for the rest.
        const int margin = k == 0 ? 3 : k == 1 ? 2 : 0;
        textDefaults(255, 255, 255);
        const float h = float(windowSizeY), gh = float(ascDispSize[1]);
        ascPosition[1] = h - float(margin + 4) * gh;
        pstrC("NOTICE");
        // The closing null is the only end mark, so a list without it would be read past its end.
        for (int line = 0; lines[line]; ++line) {
            ascPosition[1] = h - float(margin + 2 * line + 7) * gh;
            pstrC(lines[line]);
        }
        TSNextProcess(1);
    }
}

void notice() {
    NgrResetScene();
    initAscii();
    // Without room for the text the notice is 120 black frames.
    TSCreateProcess(PROC_FREE, 0, 0, reinterpret_cast<void*>(&NoticeTask));
    // NoticeTask draws during this single wait; as its loop has no end, it must be killed
    // afterwards.
    TSNextProcess(NOTICE_FRAMES);
    TSDealJob(PROC_FREE, TS_JOB_KILL);
}
