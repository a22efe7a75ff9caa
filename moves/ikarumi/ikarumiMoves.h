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

// The callback of a gathering spark: each call shows the record, raises its
// alpha by 16 (to 255), lowers its orbit radius (owner word 1, float) by its
// step (word 2, float) and, while the radius is 0 or more, turns its bearing
// (word 4, 4096ths of a turn) by 64 and places it at that radius and bearing
// round the slot of word 0 (at the slot's height); once the radius is below 0
// the record is deleted and the slot's first private word lowered by 1 (the
// slot's live sparks). A slot freed or handed out again meanwhile deletes the
// record without touching the slot.
struct EFF_WORK;
void chargeEnergyEffect(EFF_WORK* e);
// Names the slot a gathering spark circles (owner word 0, and word 3 for the
// slot's use, so that a slot handed out again is no longer its slot).
void chargeEnergySlot(EFF_WORK* e, const FA_DATA* fa);
// The orb between Ikarumi's hands: the midpoint of a point of each hand (parts
// 8 and 11) and their distance / 100 as its size.
void calcSoulPosit(const PL_DATA* pl, float* position, float* size);
