// Lirel's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "moves/lirel/lirelMoves.h"
#include "player/plact.h"
#include "player/state/records.h"

// Her own rows: her strong special is a catch.
bool lirelAction(PL_DATA* pl, uint16_t action) {
    if (action != ACT_SHOOT_S1) return false;
    fighterCatch(pl);
    return true;
}

void lirel(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    earthGaleWork[s].earthGaleCtrlFlag = 0;
    triCrescentWork[s].triCrescentCtrlFlag = 0;
    fighterMainLoop(pl);
}
