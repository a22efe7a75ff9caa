// Ylvane's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by flameChaser (row 17).
struct FLAME_CHASER_WORK {
    int8_t flameChaserFlag;  // her chaser is live
};
extern FLAME_CHASER_WORK flameChaserWork[2];
