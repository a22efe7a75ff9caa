// Zhal's dash attack shows the strike flash and nothing of its own; like all of
// his effects it runs through his own time stop.
#include "fighters/abaEffect.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"

void zhalABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !abaGuardB(fa)) return;
    // A strike already begun when the guard ends shows no flash.
    uint16_t prevCue = fa->cue;
    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        prevCue = cue;
        TSNextProcess(1);
        if (abaEnded(fa)) break;
    }
}
