// Ravo's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by novaFlare (row 106).
struct NOVA_FLARE_WORK {
    uint8_t novaFlareFlag;  // he holds the nova-flare stance
};
extern NOVA_FLARE_WORK novaFlareWork[2];

// Kept by triangleHeat (row 102).
struct TRIANGLE_HEAT_WORK {
    FA_REF triangleFA;  // his live grab-shot slot
};
extern TRIANGLE_HEAT_WORK triangleHeatWork[2];

// ---- processes of the moves -------------------------------------------------
void shootSparkRain(void* work);  // the spark volley's hand glow (type 24, major 80)
