// Dorak's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "player/plact.h"
#include "player/state/records.h"

// His own rows: SPECIAL20 is a pose without hands.
bool dorakAction(PL_DATA* pl, uint16_t action) {
    if (action != ACT_SPECIAL20) return false;
    wl_demo(pl, nullptr);
    return true;
}

void dorak(PL_DATA* pl) {
    firstPose(pl);
    fighterMainLoop(pl);
}
