// Fenro has no accessory pieces: his routine only runs the tail.
#include "player/anim/Accroutine.h"
#include "player/player.h"
#include "runtime/Tssvc.h"

void accFenro(PL_DATA* pl) {
    for (;;) {
        accTail(pl);
        TSNextProcess(1);
    }
}
