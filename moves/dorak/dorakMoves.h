// Dorak's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

// The work record of a thunder bolt aura (at the start of its process's work
// area), filled by its creator in the frame it makes the process: the world
// position it strikes (an entry of the owner's motion work, read live), the
// owner's side (its scene slot too) and the aura's length in frames.
struct THUNDER_BOLT_WORK {
    const float* anchor;
    uint16_t player;
    int16_t frames;
};

// ---- processes of the moves -------------------------------------------------
void thunderBoltTask(void* work);  // the thunder bolt aura (type 28, major 80)
