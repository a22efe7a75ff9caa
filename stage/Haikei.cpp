// Stage backgrounds. The stages themselves have not landed: the background draws
// nothing yet, and the reset does its whole job.
#include "stage/Haikei.h"

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrFogGroup.h"

uint8_t burstMode = 0;
uint8_t darknessFlag = 0;

namespace {
uint8_t* haikeiFogTable = nullptr;  // the current stage's fog table, if it made one
}  // namespace

void dispScene() {
    const int old = NgrSetDepthMode(0);
    // The stage's background models and shell list are drawn here once stages exist.
    NgrSetDepthMode(old);
}

void haikeiEffectReset() {
    NgrClearColor(0, 0, 0, 0);
    if (haikeiFogTable != nullptr) {
        NgrFreeFogTable(haikeiFogTable);
        haikeiFogTable = nullptr;
    }
    NgrSetFogMode(0);
}

int initSceneHaikei(void*, int, void*) { return 0; }
