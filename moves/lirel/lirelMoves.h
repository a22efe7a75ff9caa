// Lirel's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

struct PL_DATA;

// Kept by triCrescent (row 2).
struct TRI_CRESCENT_WORK {
    int8_t triCrescentCtrlFlag;  // her live crescent blades
};
extern TRI_CRESCENT_WORK triCrescentWork[2];

// Kept by earthGale (row 118).
struct EARTH_GALE_WORK {
    int8_t earthGaleCtrlFlag;  // her wind corridor is live
};
extern EARTH_GALE_WORK earthGaleWork[2];

// When the opponent's wind corridor is live and the fighter lies within it, the
// corridor's direction in 4096ths of a turn; otherwise 0xffff.
uint16_t checkEarthGaleArea(PL_DATA* pl);
