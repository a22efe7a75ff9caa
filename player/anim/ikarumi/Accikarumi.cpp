// Ikarumi's accessories: a cape (part 53) that trails the body every frame and
// that her legs push aside, and its inner side (part 54), which always shows the
// cape's vertices with the planes reversed.
#include "player/anim/Accroutine.h"
#include "player/player.h"
#include "runtime/Tssvc.h"

void accIkarumi(PL_DATA* pl) {
    MIME_WORK work[2];
    for (int i = 0; i < 2; ++i) mimeDataInit(&mimeIkarumi[i], &work[i], pl);
    const ACC_LIMIT limit = accLegLimit(accPartRotation(pl->motion, 12), accPartRotation(pl->motion, 15),
                                        ikarumiMoveBelong, ikarumiMimeRate);
    for (;;) {
        accChaseStep(&work[0], &mimeIkarumi[0], limit);
        copyVertSpe(work[0].part, work[1].part, work[0].triList, &mimeIkarumi[0]);
        accTail(pl);
        TSNextProcess(1);
    }
}
