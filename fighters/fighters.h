// The fighter scripts: each fighter's main loop, which runs one action after the
// other on the record's requested action and never returns.
#pragma once

#include "player/player.h"

using FIGHTER_FUNC = void (*)(PL_DATA* pl);

// The main loops in roster order.
extern const FIGHTER_FUNC funcTable[FIGHTER_NUM];

void ravo(PL_DATA* pl);
void solen(PL_DATA* pl);
void dorak(PL_DATA* pl);
void tamuron(PL_DATA* pl);
void vorlash(PL_DATA* pl);
void lirel(PL_DATA* pl);
void ondrei(PL_DATA* pl);
void zhal(PL_DATA* pl);
void brond(PL_DATA* pl);
void ikarumi(PL_DATA* pl);
void nessa(PL_DATA* pl);
void fenro(PL_DATA* pl);
void ylvane(PL_DATA* pl);

// The main loop shared by every fighter until each has its own script: dispatches
// the shared actions, and plays the motion of the fighter's own actions once.
[[noreturn]] void fighterMainLoop(PL_DATA* pl);
// One pass of the main loop: prepares and runs the action of the current request.
void fighterAction(PL_DATA* pl);

// Starts an ejected-cartridge effect at (x, y) in a free one of the 16 cartridge
// slots (Brond's guns); nothing while the effects have not landed.
void searchCartridge(float x, float y);
