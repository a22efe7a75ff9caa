// Special-move slots: every projectile, beam, trap or other object a fighter puts
// into the arena is a special move that runs in a process of its own on one of
// its player's 20 slots.
//
// The protocol: an action takes a free slot (searchFA), fills it (or lets startFA
// fill it) and starts the player's shot process on it (type 15 for player 1, 16
// for player 2). The shot process first runs on the frame after its creation and
// calls the slot's entry function of the special-move table funcTbl; the entry
// function is the whole move (it loops frame by frame, moves its objects,
// registers hit circles and reads hit results) and returns when the move is
// over; the shot process then frees the slot (status 0) and ends.
//
// Slots are reused: a slot kept across frames by anyone but its own move is kept
// as an FA_REF, which reads as null once the slot has been freed or handed out
// again.
#pragma once

#include <cstdint>

#include "player/moveRows.h"
#include "state/records.h"

// Entry function of a move: takes its slot, returns when the move is over.
using FA_FUNC = void (*)(FA_DATA* slot);
// The special-move table (funcTbl, rows 0..138) is the fighters' scripts' and
// reaches the shot processes through start-up's hooks (plhooks.h).

// The first free slot of a player's array (or null): it presets the class to 2 x
// the slot's index, the threat to 0, the radius to -1 and the private words to 0
// and clears the owner's 0x80000 (special refused); the caller marks it used.
// With all 20 in use it sets the owner's 0x80000 and returns null.
FA_DATA* searchFA(FA_DATA* slots);
// Takes a slot, fills it and starts its shot process (first run next frame).
// Null when no slot is free, or when the process cannot be created (the slot is
// then free again and the owner's 0x80000 is left alone). Moves start their
// children with it.
FA_DATA* startFA(FA_DATA* slots, int32_t move, int32_t atkKind, int32_t power, uint32_t targetType,
                 uint32_t attackMask);

// The shot processes of player 1 and player 2 (types 15 and 16, priority 40);
// the creation event carries the slot.
void p1ShotTask(void* work);
void p2ShotTask(void* work);

// The normal shot's parameters per fighter.
struct NORMAL_SHOT_PARAM {
    const struct EFFECT_INFO* row;   // effect row
    const struct EFFECT_INFO* row2;  // second effect row (launch), or null
    float s1, s2;                    // scales of the first record
    float t1, t2;                    // second scales
    float speed;                     // units per frame
    uint16_t offset;                 // added to the direction for the records' rotation
    uint16_t option;                 // NS_OPT_* bits
};
enum : uint16_t {
    NS_OPT_SINGLE = 0x1,    // one effect record and no trail
    NS_OPT_FULL = 0x2,      // all records at full scale
    NS_OPT_FOLLOW = 0x4,    // records follow the trail entries one by one
    NS_OPT_SPIN = 0x8,      // spinning
    NS_OPT_STRAIGHT = 0x10, // no homing
};
extern const NORMAL_SHOT_PARAM normalShotParam[13];
// The normal shot's cue word: held at the fighter's hand until his shooting
// action's release key lets it fly.
enum : uint16_t { SHOT_CUE_HELD = 0, SHOT_CUE_RELEASE = 1 };

// The wake-up attack (row 42, fighters/wakeUpAttack.cpp): its cue word,
// charging until the reversal's key flagged 0x40 bursts it; its state (the
// first private word): charging, expanding, holding, fading, ended.
enum : uint16_t { WAKE_UP_CUE_CHARGE = 0, WAKE_UP_CUE_BURST = 1 };
enum : int32_t { WU_CHARGING = 0, WU_EXPANDING = 1, WU_HOLDING = 2, WU_FADING = 3, WU_ENDED = 4 };

// ---- what a move's slot gets by side, and the held slot ----------------------------------

// Target type and attack mask of a special move by side; `shotsToo` gives the
// mask of the moves that also strike shots and clouds.
uint32_t launchTargetType(int side);
uint32_t launchAttackMask(int side, bool shotsToo = false);

// The held slot (a special driven by several actions keeps its slot there):
// the follow-up takes it back only while the slot is still the same use of the
// slot and runs the expected row; otherwise null.
void holdSlot(PL_DATA* pl, FA_DATA* fa);
FA_DATA* takeHeldSlot(const PL_DATA* pl, int row);
