// Dorak's accessory: the loincloth on part 1, gated by the camera and the follow
// flags.
#include "player/anim/Accroutine.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"

void accDorak(PL_DATA* pl) {
    MIME_WORK work[1];
    mimeDataInit(&mimeDorak[0], &work[0], pl);
    int32_t prevView = viewNumber;
    for (;;) {
        accGatedStep(pl, work, mimeDorak, 1, prevView, true, 0.05f, 0.05f);
        accTail(pl);
        prevView = viewNumber;
        TSNextProcess(1);
    }
}
