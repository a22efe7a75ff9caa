// Solen's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "moves/solen/solenMoves.h"
#include "player/plact.h"
#include "player/state/records.h"

// None of the own rows has its routine yet: the shared frame's stand-ins run them.
bool solenAction(PL_DATA*, uint16_t) { return false; }

void solen(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    freezitPrisonWork[s].prisonFlag = 0;
    freezitShellWork[s].shellFlag = 0;
    fighterMainLoop(pl);
}
