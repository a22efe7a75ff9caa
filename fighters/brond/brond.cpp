// Brond's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "moves/brond/brondMoves.h"
#include "player/anim/Accmain.h"
#include "player/plact.h"
#include "player/state/records.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

// None of the own rows has its routine yet: the shared frame's stand-ins run them.
bool brondAction(PL_DATA*, uint16_t) { return false; }

void brond(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    plasmaCannonWork[s].plasmaCannonFlag = 0;
    allRangeMissileWork[s].allRangeCtrlFlag = 0;
    accBrondFlag[s] = 0;
    TSCreateProcess(PROC_CARTRIDGE, 4096, 0, nullptr);
    fighterMainLoop(pl);
}
