// Ikarumi's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by shadyCloud (row 93).
struct SHADY_CLOUD_WORK {
    int8_t shadyCloudCtrlFlag;   // her cloud is live
    int8_t shadyCloudTouchFlag;  // that cloud touches the opponent
};
extern SHADY_CLOUD_WORK shadyCloudWork[2];
