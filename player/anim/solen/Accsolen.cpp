// Solen's accessories: two coat tails (parts 49 and 50) that trail the body every
// frame and that his legs push aside.
#include "player/anim/Accroutine.h"
#include "player/player.h"
#include "runtime/Tssvc.h"

void accSolen(PL_DATA* pl) {
    MIME_WORK work[2];
    for (int i = 0; i < 2; ++i) mimeDataInit(&mimeSolen[i], &work[i], pl);
    // The leg rotations are read through these pointers every frame.
    const ACC_LIMIT limit =
        accLegLimit(accPartRotation(pl->motion, 12), accPartRotation(pl->motion, 15), solenMoveBelong, solenMimeRate);
    for (;;) {
        for (int i = 0; i < 2; ++i) accChaseStep(&work[i], &mimeSolen[i], limit);
        accTail(pl);
        TSNextProcess(1);
    }
}
