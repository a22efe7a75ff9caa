// Vorlash's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "moves/vorlash/vorlashMoves.h"
#include "player/plact.h"
#include "player/state/records.h"

// None of the own rows has its routine yet: the shared frame's stand-ins run them.
bool vorlashAction(PL_DATA*, uint16_t) { return false; }

void vorlash(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    asteroidMotherWork[s].asteroidFA = nullptr;
    gravityMotherWork[s].gravityFA = nullptr;
    fighterMainLoop(pl);
}
