// Dorak's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

// ---- processes of the moves -------------------------------------------------
void thunderBoltTask(void* work);  // the thunder bolt aura (type 28, major 80)
