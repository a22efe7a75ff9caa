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

}  // namespace

// Replaced by the attract sequence's screens: on the passes that have one the
// opening fight (the second on every eighth pass once Solen and Ravo are
// unlocked), the title, then a demo match and the ranking, over and over.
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
        ranking();
    }
}

// Replaced by the boot notice of the region: 120 frames of black.
void notice() { TSNextProcess(120); }
