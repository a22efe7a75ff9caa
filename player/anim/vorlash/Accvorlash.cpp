// Vorlash's accessory: the tail on part 1, gated by the camera alone.
#include "player/anim/Accroutine.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"

void accVorlash(PL_DATA* pl) {
    MIME_WORK work[1];
    mimeDataInit(&mimeVorlash[0], &work[0], pl);
    int32_t prevView = viewNumber;
    for (;;) {
        accGatedStep(pl, work, mimeVorlash, 1, prevView, false, 0.05f, 0.05f);
        accTail(pl);
        prevView = viewNumber;
        TSNextProcess(1);
    }
}
