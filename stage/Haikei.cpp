// Stage backgrounds. The stages themselves have not landed: the background draws
// nothing yet, and the reset does its whole job.
#include "stage/Haikei.h"

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrFogGroup.h"
#include "stage/Pworld.h"
#include "stage/camera.h"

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

void stageReset() {
    burstMode = 0;
    darknessFlag = 0;
    if (haikeiFogTable != nullptr) {
        NgrFreeFogTable(haikeiFogTable);
        haikeiFogTable = nullptr;
    }
    pworldBgFlag = 0;
    globalKey = 0;
    viewNumber = 0;
    stgViewNum = 0;
    cameraTargetPlayer = nullptr;
    cameraDistance = 0.0f;
    impactCameraFlag = 0;
    impactCameraDir = 0;
    faceCheckFlag = 0;
    startCameraFlag = 0;
    bgDispSw = 0;
}

int initSceneHaikei(void*, int, void*) { return 0; }
