// Vorlash's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by asteroidMother (row 11).
struct ASTEROID_MOTHER_WORK {
    FA_REF asteroidFA;  // his live asteroid slot
};
extern ASTEROID_MOTHER_WORK asteroidMotherWork[2];

// Kept by gravityMother (row 13).
struct GRAVITY_MOTHER_WORK {
    FA_REF gravityFA;  // his live gravity well
};
extern GRAVITY_MOTHER_WORK gravityMotherWork[2];

// The gravity bullet's sprite callbacks (Gbullet.cpp): the tail laid behind the
// ball, the tail piece's blink, the lightning from the hand to a hanging ball
// and the spark of an arc between two hanging balls.
struct EFF_WORK;
void putTail(EFF_WORK* e);
void tailColorChange(EFF_WORK* e);
void handElecEffFunc(EFF_WORK* e);
void interElec(EFF_WORK* e);
