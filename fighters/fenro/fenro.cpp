// Fenro's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "moves/fenro/fenroMoves.h"
#include "player/plact.h"
#include "player/state/records.h"

// His own rows: his strong special is a catch.
bool fenroAction(PL_DATA* pl, uint16_t action) {
    if (action != ACT_SHOOT_S1) return false;
    fighterCatch(pl);
    return true;
}

void fenro(PL_DATA* pl) {
    firstPose(pl);
    bubbleMineWork[pl->side & 1].bubbleMineFlag = 0;
    fighterMainLoop(pl);
}
