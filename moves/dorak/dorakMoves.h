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

// ---- what a launcher and its move exchange ---------------------------------------

// The lightning sword's cue word, written by the sword's action: the blade
// drawn, swung back, put away, or the cast cut short.
enum : uint16_t {
    SWORD_CUE_GATHER = 0,
    SWORD_CUE_BLADE = 1,
    SWORD_CUE_WITHDRAW = 2,
    SWORD_CUE_PUT_AWAY = 3,
    SWORD_CUE_ABORT = 4,
};

// The lightning sword's second private word: the blade cuts (its circles on),
// set by his action at its strike key.
constexpr int32_t SWORD_CUTTING = 1;

// The lightning lancer's cue word: a dash starts, one is chained, the lance ends.
enum : uint16_t { LANCER_CUE_WAIT = 0, LANCER_CUE_DASH = 1, LANCER_CUE_CHAIN = 2, LANCER_CUE_END = 3 };
// Its third private word: the lance has ended the dash (a guard, a clash),
// which lands him.
constexpr int32_t LANCER_STOPPED = 1;

// The thunder break's cue word: his motion played out, the charge is his.
enum : uint16_t { BREAK_CUE_CAST = 0, BREAK_CUE_CHARGED = 1 };

// The electric trigger's cue word: the charge let go, stopped by the player,
// or the cast over.
enum : uint16_t { ELEC_CUE_CHARGE = 0, ELEC_CUE_RELEASE = 1, ELEC_CUE_STOP = 2, ELEC_CUE_END = 3 };

// The magnet anchor's cue word: the anchor thrown, the catch pulled in. Its
// first private word, which his cast waits on: live, or ended (a miss, or the
// anchor's end).
enum : uint16_t { MAGNET_CUE_GATHER = 0, MAGNET_CUE_RELEASE = 1, MAGNET_CUE_PULL = 2 };
enum : int32_t { MAGNET_ENDED = 0, MAGNET_LIVE = 1 };

// The execution's cue word: the construct fired, the held victim detonated.
enum : uint16_t { EXECUTION_CUE_RELEASE = 1, EXECUTION_CUE_DETONATE = 2 };

// The execution construct's state (its first private word), as its launcher
// and the CPU read it.
enum : int32_t {
    EXECUTION_CHARGING = 0,
    EXECUTION_FLIGHT = 1,
    EXECUTION_HOLDING = 2,
    EXECUTION_WINDING = 3,
    EXECUTION_FIZZLING = 6,
    EXECUTION_FINISHING = 8,
    EXECUTION_DONE = 9,
};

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
