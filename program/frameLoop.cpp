// The frame loop: one pass (a message or a frame), the frame itself in its
// order, the screenshot a run asked for, the credit line, the frame-rate text
// and the per-frame pad sampling.


#include "program/mainx.h"
#include "program/runState.h"

#include <cstdint>
#include <cstdio>

#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "VXLlib/NgrEnvGroup.h"
#include "game/Attend.h"
#include "platform/memory.h"
#include "platform/plat.h"
#include "platform/video.h"
#include "player/plctrl.h"
#include "program/coin.h"
#include "runtime/Ascii.h"
#include "runtime/PadScript.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/ds.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"
#include "stage/Haikei.h"
#include "stage/Pworld.h"
#include "state/records.h"
#include "state/world.h"
#include "tools/Tiltmenu.h"

namespace {

// Normal glyph cell of the sprite font: 9 wide, 8 high once the font is up.
void normalGlyph(int* w, int* h) {
    *w = ascNormalSize;
    *h = ascNormalSize * maskSizeRate[0] / maskSizeRate[1];
}

void setTextColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (auto& corner : ascColor) {
        corner[0] = r;
        corner[1] = g;
        corner[2] = b;
        corner[3] = a;
    }
}

// The bottom text row of the 2D space.
float bottomRow(int glyphH) {
    int w2d = 0, h2d = 0;
    NgrGetWindowSize(&w2d, &h2d);
    return static_cast<float>(h2d - 30 * glyphH);
}

}  // namespace

// Frame N's image is in the front buffer once N + 1 frames have been presented.
void ksCheckScreenshot() {
    const KS_OPTIONS& o = ksRun.opt;
    if (o.screenshotFrame < 0 || ksRun.screenshotDone) return;
    if (_ngr_PresentCount != static_cast<uint32_t>(o.screenshotFrame) + 1) return;
    ksRun.screenshotDone = true;
    if (!NgrD3DSnapShot(_ngr_d3dDevice, o.screenshotOut.c_str()))
        plat::debugf("ks3030: the screenshot %s cannot be written\n", o.screenshotOut.c_str());
    else
        plat::debugf("ks3030: frame %ld written to %s\n", o.screenshotFrame, o.screenshotOut.c_str());
}

// ---- frame loop --------------------------------------------------------------------------

void ksRunFrame() {
    if (tiltMenuRunning()) {
        // The developer tilt menu: the game stands still (no process runs) and
        // the menu's pass is this frame's picture.
        NgrClear();
        NgrD3DBeginScene();
        dispFps();
        setSystemCtrl();
        tiltMenuStep();
        NgrD3DDrawBufferedPrimitive();
        ksCheckScreenshot();
        NgrD3DEndScene();
        NgrSwapBuffers_Buff(1);
        ++ksFrameNo;
        return;
    }
    if (burstMode && drawFlag) {
        dispScene();
    } else {
        NgrClear();
        NgrD3DBeginScene();
    }
    dispPworld();
    dispFps();
    setSystemCtrl();
    TSServeProcess();
    TSSortProcess();
    NgrD3DDrawBufferedPrimitive();
    ksCheckScreenshot();
    soundBgmBlock();
    if (!nose_flag) {
        dsPlayCue();
        dsInitCue();
    }
    dispCredit();
    drawAttention();
    NgrD3DEndScene();
    NgrSwapBuffers_Buff(1);
    bAppInit = 1;
    ++ksFrameNo;
    // The heap backed a step a frame from the second frame on (a one-frame run
    // keeps start-up's own), ahead of the loads that fill it.
    if (ksFrameNo >= 2) plat::warmHeapStep();
}

int ksFrameLoopStep() {
    if (!bIsMainLoop) return 0;
    plat::Event msg;
    if (plat::peekEvent(msg)) {
        plat::Event command;
        if (plat::video().windowOpen() && NgrTranslateAccelerator(msg, &command)) {
            if (command.type != plat::EventType::None) AppWndProc(command);
        } else {
            AppWndProc(msg);
        }
        return bIsMainLoop;
    }
    if (plat::video().minimized() || fAppPaused) {
        // Nothing runs. On a real display do not spin the processor meanwhile, and
        // keep showing the paused frame (the window system may have lost it).
        if (plat::backend() != plat::Backend::Headless) {
            plat::sleep(5);
            static uint32_t lastRepaint = 0;
            if (fAppPaused && plat::ticks() - lastRepaint >= 200) {
                lastRepaint = plat::ticks();
                NgrRepaint();
            }
        }
        return bIsMainLoop;
    }
    if (bIsMainLoop <= 0) return 0;
    ksRunFrame();
    return bIsMainLoop;
}

// ---- credit line -------------------------------------------------------------------------

void dispCredit() {
    int gw, gh;
    normalGlyph(&gw, &gh);
    const float y = bottomRow(gh);
    if (muteki_flag > 0 && muteki_use) {
        ascPosition[0] = 0;
        ascPosition[1] = y;
        ascDispSize[0] = gw;
        ascDispSize[1] = gh;
        setTextColour(255, 255, 255, 255);
        ascPriority = 1;
        pstr("*");
    }
    if (gameFlag == 0 || creditNotDisp) return;
    if (freePlayFlag) {
        ascPriority = 3;
        return;
    }
    setTextColour(255, 255, 255, 255);
    ascPriority = 1;
    ascDispSize[0] = gw;
    ascDispSize[1] = gh;
    // Each side's count at column 6, then its word at column 1; side 2's 32
    // columns further right.
    for (int side = 0; side < 2; ++side) {
        ascPosition[0] = static_cast<float>((6 + 32 * side) * gw);
        ascPosition[1] = y;
        pdec8(credit[side]);
        ascPosition[0] = static_cast<float>((1 + 32 * side) * gw);
        ascPosition[1] = y;
        pstr("CREDIT ");
    }
    ascPriority = 3;
}

// ---- pad sampling ------------------------------------------------------------------------

namespace {

// Where one side's pad goes each frame: the three words everything that reads
// the players reads, and the fighter record whose key history takes the word
// while a round is on.
struct PAD_SIDE {
    uint32_t* ctrl;     // p1Ctrl, p2Ctrl: this frame's word
    uint32_t* ctrlOld;  // p1CtrlOld, p2CtrlOld: the previous frame's
    uint32_t* ctrlTrg;  // p1CtrlTrg, p2CtrlTrg: the bits newly pressed
    PL_DATA* record;    // pl1data, pl2data
};
const PAD_SIDE kPadSides[2] = {
    {&p1Ctrl, &p1CtrlOld, &p1CtrlTrg, &pl1data},
    {&p2Ctrl, &p2CtrlOld, &p2CtrlTrg, &pl2data},
};

// Both players' words of this frame: the pad script's while one is loaded,
// else the devices'.
void readPads(uint32_t words[2]) {
    words[0] = words[1] = 0;
    if (padScriptActive()) {
        padScriptWords(ksFrameNo, &words[0], &words[1]);
    } else if (dipad_flag) {
        words[0] = ReadJoystickInput(0);
        words[1] = ReadJoystickInput(1);
    }
    // (The multimedia joystick reader of old is never selected: 0.)
}

}  // namespace

void setSystemCtrl() {
    uint32_t words[2];
    readPads(words);
    const bool roundOn = playFlag != 0 && !tiltMenuRunning();
    for (int side = 0; side < 2; ++side) {
        const PAD_SIDE& pad = kPadSides[side];
        *pad.ctrlOld = *pad.ctrl;
        *pad.ctrl = words[side];
        *pad.ctrlTrg = *pad.ctrl & ~*pad.ctrlOld;
        if (roundOn) keySave(pad.record, static_cast<uint16_t>(*pad.ctrl));
    }
    if (systemRam.cabinet == 'E') p2Ctrl = p2CtrlOld = p2CtrlTrg = 0;
}

// ---- frame-rate text -----------------------------------------------------------------------

void dispFps() {
    if (fps_flag <= 0) return;
    ++fps;
    const uint32_t now = plat::ticks();
    if (static_cast<int32_t>(now - dwCountNew) >= 0) {
        std::snprintf(fpsbuf, sizeof fpsbuf, "%d", fps);
        fps = 0;
        dwCountNew = now + 1000;
    }
    int gw, gh;
    normalGlyph(&gw, &gh);
    setTextColour(255, 127, 127, 255);
    ascPriority = 1;
    ascDispSize[0] = gw;
    ascDispSize[1] = gh;
    ascPosition[0] = static_cast<float>(gw);
    ascPosition[1] = bottomRow(gh);
    pstr(fpsbuf);
}

