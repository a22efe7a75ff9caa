// Ikarumi's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "moves/ikarumi/ikarumiMoves.h"
#include "player/plact.h"
#include "player/state/records.h"

// None of the own rows has its routine yet: the shared frame's stand-ins run them.
bool ikarumiAction(PL_DATA*, uint16_t) { return false; }

void ikarumi(PL_DATA* pl) {
    firstPose(pl);
    shadyCloudWork[pl->side & 1].shadyCloudCtrlFlag = 0;
    fighterMainLoop(pl);
}
