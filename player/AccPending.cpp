// Accessory routines whose own mechanisms have not landed yet (swing chains,
// keyed part poses, wings, attachment machines, cape and leg cloth): until then
// each runs only the tail, so the plane operation works on every fighter. When a
// routine lands, its owner deletes its line here and defines it in its own unit.
#include "player/Accroutine.h"
#include "player/player.h"
#include "player/mtctrl.h"
#include "runtime/Tssvc.h"

#define KS_PENDING_ACCESSORY(name) \
    void name(PL_DATA* pl) {       \
        for (;;) {                 \
            accTail(pl);           \
            TSNextProcess(1);      \
        }                          \
    }


// Brond's tail runs his own plane operation when one of his arms is away.
void accBrond(PL_DATA* pl) {
    for (;;) {
        int32_t& f = accessoryFlag[pl->side];
        if (f & ACC_PLANE_START) {
            MT_DATA* mt = pl->motion;
            const bool arms = (mt->mtd[mt->change[7]].flag & MT_LINK) && (mt->mtd[mt->change[10]].flag & MT_LINK);
            if (arms)
                planeOperate(pl, &f);
            else
                planeOperateBrond(pl, &f);
        } else if (f & ACC_PLANE_END) {
            f &= ~ACC_PLANE_END;
        }
        TSNextProcess(1);
    }
}
