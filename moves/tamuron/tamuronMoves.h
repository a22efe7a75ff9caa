// Tamuron's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by renenfu (row 27).
struct RENENFU_WORK {
    int8_t renenfuNum;   // his talismans thrown
    int8_t renenfuNum2;  // his talismans settled
};
extern RENENFU_WORK renenfuWork[2];

// Kept by kouraijyu (row 34).
struct KOURAIJYU_WORK {
    FA_REF jyuzuFA;  // his companion-orb (rosary) slot
};
extern KOURAIJYU_WORK kouraijyuWork[2];

// ---- processes of the moves -------------------------------------------------
void renenfuManageTask(void* work);  // the talisman manager (type 27, major 39)
void fugojutsuFireTask(void* work);  // the talisman volley's fire (type 29, major 80)
void bonjiTask(void* work);          // the binding spell (type 31, major 80)
