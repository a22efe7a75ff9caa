// Zhal's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "player/plact.h"
#include "player/state/records.h"

// None of the own rows has its routine yet: the shared frame's stand-ins run them.
bool zhalAction(PL_DATA*, uint16_t) { return false; }

void zhal(PL_DATA* pl) {
    firstPose(pl);
    fighterMainLoop(pl);
}
