// Ravo's accessories: the tail of his coat (part 1) and a lock of hair (part 52),
// both gated by the camera and the follow flags.
#include "player/anim/Accroutine.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"

void accRavo(PL_DATA* pl) {
    MIME_WORK work[2];
    for (int i = 0; i < 2; ++i) mimeDataInit(&mimeRavo[i], &work[i], pl);
    int32_t prevView = viewNumber;
    for (;;) {
        accGatedStep(pl, work, mimeRavo, 2, prevView, true, 0.05f, 0.05f);
        accTail(pl);
        prevView = viewNumber;
        TSNextProcess(1);
    }
}
