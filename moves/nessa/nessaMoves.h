// Nessa's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by preludeKey (row 72).
struct PRELUDE_KEY_WORK {
    int8_t preludeNum;  // her live key traps
};
extern PRELUDE_KEY_WORK preludeKeyWork[2];

// Kept by holyPurgeMother (row 136).
struct HOLY_PURGE_MOTHER_WORK {
    int8_t holyPurgeFlag;  // her holy purge is live
};
extern HOLY_PURGE_MOTHER_WORK holyPurgeMotherWork[2];

// Kept by discode (row 73), her resonant discs.
struct DISCODE_WORK {
    uint8_t resonanceFlag;  // bit n set while disc n sounds
};
extern DISCODE_WORK discodeWork[2];

// Kept by tinkerBell (row 134).
struct TINKER_BELL_WORK {
    FA_REF optionFA;  // her fairy slot
};
extern TINKER_BELL_WORK tinkerBellWork[2];
