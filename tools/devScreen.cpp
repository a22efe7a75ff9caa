// The developer screens' entry.
#include "tools/devScreen.h"

#include <cstring>

#include "state/world.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "tools/Effview.h"
#include "tools/dmodelv.h"
#include "tools/Emodelv.h"
#include "tools/Haikeivw.h"
#include "tools/Wdemovw.h"
#include "tools/modelv.h"

// Turns a developer screen's option name into running processes. The table's order is the contract
// between the two steps: devScreenFind returns a row number and devScreenStart switches on that
// same number, so a row that is added or moved needs its case changed to match. Six of the screens
// are a single free process running a viewer's body; the debug select creates two, one of which
// runs devDebugSelectEntry.
const DEV_SCREEN devScreens[DEV_SCREENS] = {
    {"stage", "the stage viewer: fly the camera round each of the 16 stages"},
    {"select", "the debug select: set up two sides and a stage, then play that match"},
    {"model", "the model viewer: every fighter's model, costumes, actions and combo chains"},
    {"effect", "the effect viewer: every effect row of every set, frozen and edited on a working copy"},
    {"emodel", "the effect-model viewer: every effect model of the fighters, the common set and the logo"},
    {"reaction", "the reaction viewer: the shared hit, throw, guard and dodge motions on fighter 12's model"},
    {"winlose", "the win/lose camera editor: place a camera path round a fighter, play it, write it as a table"},
};

namespace {

constexpr int kViewerStack = 16384;  // the viewers load scenes on their own stack

}  // namespace

int devScreenFind(const char* name) {
    // strcmp needs a real string, so a null name is answered like an unknown one. The match is
    // exact, case included.
    if (!name) return -1;
    for (int i = 0; i < DEV_SCREENS; ++i)
        if (std::strcmp(devScreens[i].name, name) == 0) return i;
    return -1;
}

void devDebugSelectEntry(void*) {
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    // The master sequence runs first in the frame (major 0) and clears the flag
    // at its boot; this process (the free type's major) runs after it.
    debugFlag = 1;
}

// The -1 of a failed devScreenFind falls to the default case, so its result can be passed in
// unchecked.
bool devScreenStart(int index) {
    switch (index) {
        case 0:
            return TSCreateProcess(PROC_FREE, kViewerStack, 0, reinterpret_cast<void*>(&haikeiViewer)) != nullptr;
        case 1:
            // The && keeps the order: the entry process is created only after the mother process
            // exists, and not at all when that one fails.
            return TSCreateProcess(PROC_MOTHER, 8192, 0, nullptr) != nullptr &&
                   TSCreateProcess(PROC_FREE, 0, 0, reinterpret_cast<void*>(&devDebugSelectEntry)) != nullptr;
        case 2:
            return TSCreateProcess(PROC_FREE, kViewerStack, 0, reinterpret_cast<void*>(&modelv)) != nullptr;
        case 3:
            return TSCreateProcess(PROC_FREE, kViewerStack, 0, reinterpret_cast<void*>(&EffectViewer)) != nullptr;
        case 4:
            return TSCreateProcess(PROC_FREE, kViewerStack, 0, reinterpret_cast<void*>(&emodelv)) != nullptr;
        case 5:
            return TSCreateProcess(PROC_FREE, kViewerStack, 0, reinterpret_cast<void*>(&dmodelv)) != nullptr;
        case 6:
            return TSCreateProcess(PROC_FREE, kViewerStack, 0, reinterpret_cast<void*>(&winlosev)) != nullptr;
        default:
            return false;
    }
}
