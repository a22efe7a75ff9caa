// Solen's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by freezitShell (row 117).
struct FREEZIT_SHELL_WORK {
    int8_t shellFlag;  // his ice shell is up
};
extern FREEZIT_SHELL_WORK freezitShellWork[2];

// Kept by freezitPrison (row 114).
struct FREEZIT_PRISON_WORK {
    int8_t prisonFlag;  // his prison is live
};
extern FREEZIT_PRISON_WORK freezitPrisonWork[2];
