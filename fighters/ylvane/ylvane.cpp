// Ylvane's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "moves/ylvane/ylvaneMoves.h"
#include "player/anim/mtctrl.h"
#include "player/plact.h"
#include "player/state/records.h"

// None of the own rows has its routine yet: the shared frame's stand-ins run them.
bool ylvaneAction(PL_DATA*, uint16_t) { return false; }

void ylvane(PL_DATA* pl) {
    firstPose(pl);
    // Her flame parts fully opaque.
    for (int part : {3, 18, 19}) MTSetAlpha(pl->motion, part, 255);
    flameChaserWork[pl->side & 1].flameChaserFlag = 0;
    fighterMainLoop(pl);
}
