// Brond's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by plasmaCannon (row 63).
struct PLASMA_CANNON_WORK {
    uint8_t plasmaCannonFlag;  // his plasma cannon is live
};
extern PLASMA_CANNON_WORK plasmaCannonWork[2];

// Kept by allRangeMissile (row 65).
struct ALL_RANGE_MISSILE_WORK {
    int16_t allRangeCtrlFlag;  // his missiles in flight
};
extern ALL_RANGE_MISSILE_WORK allRangeMissileWork[2];

// The rocket fist (boostArmMother, row 69) publishes, through its third private
// word, a word of its own into which a second fist's launch writes 1 (launched)
// and then 2 (released): that word while the fist publishes it, else null.
int32_t* boostArmLaunchWord(FA_DATA* fist);

// The tow missile (Missile.cpp): the hand parts it leaves from (row 0 when it
// was launched by cue 1, else row 1; the flash at the first, the hand smoke at
// the second), the muzzle flash that follows the hand (owner word 0 the owner,
// word 4 the row) and the smoke puff shared with the all-range missile (owner
// words 1 and 2 its drift, 3 its growth as floats, 4 its alpha counter).
struct EFF_WORK;
extern const int16_t missileData[2][2];
void fireEffect(EFF_WORK* e);
void missileSmoke(EFF_WORK* e);
