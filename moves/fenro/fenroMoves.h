// Fenro's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by bubbleMine (row 89).
struct BUBBLE_MINE_WORK {
    int8_t bubbleMineFlag;  // his mine is live
};
extern BUBBLE_MINE_WORK bubbleMineWork[2];
