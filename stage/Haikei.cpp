// Stage backgrounds. The stages themselves have not landed: the stage table is
// here (the camera lights the scene by it), the background draws nothing yet,
// and the reset does its whole job.
#include "stage/Haikei.h"

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrFogGroup.h"
#include "game/state/world.h"
#include "stage/Pworld.h"
#include "stage/camera.h"

uint8_t burstMode = 0;
uint8_t darknessFlag = 0;

namespace {
uint8_t* haikeiFogTable = nullptr;  // the current stage's fog table, if it made one
}  // namespace

// Clear colour, light direction, light colour, diffuse, ambient, fog.
const STAGE_DATA stageData[STAGE_NUM] = {
    {"bg12.bin", "bg2tx.bin", 0, 0, {0, 0, 0}, {1, -1, 0}, {255, 255, 255}, 255, 127, 0, {0, 0, 0}, 0, 0, 0},
    {"bg2.bin", "bg2tx.bin", 0, 0, {0, 0, 0}, {0, -1, -0.5f}, {199, 199, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg3.bin", "bg2tx.bin", 0, 0, {222, 0, 0}, {0, 1, 1}, {255, 159, 63}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg2.bin", "bg2tx.bin", 0, 0, {0, 0, 0}, {0.25f, -1, 1}, {191, 255, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg5.bin", "bg5tx.bin", 0, 0, {0, 0, 0}, {0, -1, -0.5f}, {255, 0, 0}, 255, 127, 1, {0, 0, 0}, 15000, 60000, 2},
    {"bg6.bin", "bg2tx.bin", 0, 0, {0, 74, 206}, {-1, 1, 0}, {255, 255, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg7.bin", "bg7tx.bin", 0, 0, {0, 0, 0}, {-0.5f, -1, -0.5f}, {255, 223, 95}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg8.bin", "bg2tx.bin", 0, 0, {0, 0, 0}, {1, 1, 1}, {255, 223, 95}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg9.bin", "bg9tx.bin", 0, 0, {0, 0, 0}, {0.5f, -1, -1}, {231, 159, 255}, 255, 95, 0, {0, 0, 0}, 0, 0, 0},
    {"bg10.bin", "bg10tx.bin", 0, 0, {8, 8, 0}, {0.5f, -1, -1}, {239, 255, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg2.bin", "bg2tx.bin", 0, 0, {0, 0, 0}, {0, -1, -0.5f}, {199, 199, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg12.bin", "bg12tx.bin", 0, 0, {0, 0, 0}, {-0.5f, -1, -1}, {225, 255, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg13.bin", "bg13tx.bin", 0, 0, {8, 8, 33}, {-1, 1, 0.25f}, {255, 231, 143}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg14.bin", "bg14tx.bin", 0, 0, {0, 0, 5}, {1, 1, 0.5f}, {255, 199, 255}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
    {"bg15.bin", "bg15tx.bin", 0, 0, {0, 0, 0}, {-0.5f, -1, -1}, {127, 63, 255}, 255, 127, 0, {0, 0, 0}, 0, 0, 0},
    {"bg16.bin", "bg16tx.bin", 0, 0, {0, 15, 15}, {0.75f, -1, -1}, {215, 255, 239}, 255, 111, 0, {0, 0, 0}, 0, 0, 0},
};

int haikeiStage() { return stageNumber >= 0 && stageNumber < STAGE_NUM ? int(stageNumber) : 0; }

void dispScene() {
    const int old = NgrSetDepthMode(0);
    // The stage's background models and shell list are drawn here once stages exist.
    NgrSetDepthMode(old);
}

namespace {

void freeFogTable() {
    if (haikeiFogTable != nullptr) {
        NgrFreeFogTable(haikeiFogTable);
        haikeiFogTable = nullptr;
    }
}

}  // namespace

void haikeiEffectReset() {
    NgrClearColor(0, 0, 0, 0);
    freeFogTable();
    NgrSetFogMode(0);
}

void stageReset() {
    burstMode = 0;
    darknessFlag = 0;
    freeFogTable();
    pworldReset();
    cameraReset();
    bgDispSw = 0;
}

int initSceneHaikei(void*, int, void*) { return 0; }

void changeViewDisp(int32_t, int32_t) {}
