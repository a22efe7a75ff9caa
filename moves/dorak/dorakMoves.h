// Dorak's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

struct EFF_WORK;
struct PL_DATA;

// ---- the thunder bolt aura (thunderBolt.cpp) ----------------------------------

// The aura's work area, filled by its creator in the frame it creates the
// process (type 28, 4096 bytes): the point the bolt strikes, whose fighter it
// serves and for how long.
struct THUNDER_BOLT_WORK {
    const float* anchor;  // the world position (x, y, z) of a part of the owner's model, read live
    uint16_t player;      // 0 or 1: the owner (pl1data, pl2data) and the scene slot of every effect
    int16_t frames;       // the creator's length; once running the bolt's stroke window (13), and 0
                          // when the owner was struck (the aura then ends)
};

// Starts an aura on the fighter's attack part (its world position in the
// motion work) lasting `frames`: the process made and its work filled. Null
// when no process can be made (the caller goes on without an aura).
THUNDER_BOLT_WORK* startThunderBolt(PL_DATA* pl, int frames);

// ---- processes of the moves -------------------------------------------------------
void thunderBoltTask(void* work);  // the thunder bolt aura (type 28, major 80)

// ---- effect callbacks the electric moves share ---------------------------------------
// A streak converging on the aura's anchor: owner word 0 the anchor point, 1..3
// its offset (floats).
void gatherElecFunc(EFF_WORK* e);
// A spark along one limb of Dorak's model: owner word 0 the fighter, 4 the part
// index k (the limb runs from part k to k + 1), 1 a float flag asking for one
// more link on the next limb.
void dorakElecEffFunc(EFF_WORK* e);
// Makes the first link of a limb spark on part k of the fighter (the chain's
// second link follows by itself); null when the pool is full.
EFF_WORK* dorakLimbSpark(PL_DATA* pl, int k);
