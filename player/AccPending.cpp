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

KS_PENDING_ACCESSORY(accTamuron)
KS_PENDING_ACCESSORY(accLirel)
KS_PENDING_ACCESSORY(accOndrei)
KS_PENDING_ACCESSORY(accZhal)
KS_PENDING_ACCESSORY(accNessa)
KS_PENDING_ACCESSORY(accYlvane)
