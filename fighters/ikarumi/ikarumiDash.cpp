// Ikarumi's dash under darkness (process types 49 and 50, started by the
// shared dash actions in place of the trail while it is dark): one time in four
// her voice; then her body's parts vanish, three a frame in the order of
// ikarumiDashTbl, while she dashes in the dark unhit; she stays unseen as long
// as that lasts, and comes back three parts a frame.
#include "effect/Effect.h"
#include "fighters/fighters.h"
#include "fighters/ikarumi/ikarumiScript.h"
#include "player/anim/mtctrl.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/Haikei.h"

// Pelvis to head, arms from the shoulders down, the cape's two sheets, the legs
// from the thighs down.
const int ikarumiDashTbl[19] = {1, 2, 3, 6, 9, 4, 7, 10, 5, 8, 11, 53, 54, 12, 15, 13, 16, 14, 17};

namespace {

constexpr int kPerFrame = 3;

// Still dashing in the dark, unhit.
bool unseen(const PL_DATA* pl) {
    return pl->action >= ACT_DASH && pl->action <= ACT_QDASH && darknessFlag && !(pl->status & PL_ST_BEING_HIT);
}

// The opaque bit of entry i's part (its place in the part-index list).
void ikarumiDashShow(MT_DATA* mt, int i, bool on) {
    const int e = ikarumiDashTbl[i];
    if (!mt || e < 0 || e >= MT_PART_MAX) return;
    const int row = mt->change[e];
    if (row >= MT_PART_MAX) return;
    if (on)
        mt->mtd[row].flag = uint16_t(mt->mtd[row].flag | MT_OPAQUE);
    else
        mt->mtd[row].flag = uint16_t(mt->mtd[row].flag & ~MT_OPAQUE);
}

}  // namespace

void ikarumiDash(PL_DATA* pl) {
    if (!pl) return;
    if ((ksRand() & 3) == 0) plSound(pl, 28);
    for (int i = 0; i < 19;) {
        for (int k = 0; k < kPerFrame && i < 19; ++k, ++i) ikarumiDashShow(pl->motion, i, false);
        TSNextProcess(1);
        if (!unseen(pl)) break;
    }
    while (unseen(pl)) TSNextProcess(1);
    for (int i = 0; i < 19;) {
        for (int k = 0; k < kPerFrame && i < 19; ++k, ++i) ikarumiDashShow(pl->motion, i, true);
        TSNextProcess(1);
    }
}

void ikarumiDashTask1P(void*) { ikarumiDash(static_cast<PL_DATA*>(ikarumiScript::taskArgument())); }

void ikarumiDashTask2P(void*) { ikarumiDash(static_cast<PL_DATA*>(ikarumiScript::taskArgument())); }
