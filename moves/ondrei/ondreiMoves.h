// Ondrei's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by prismReflecter (row 31).
struct PRISM_REFLECTER_WORK {
    int8_t prismNum;  // his settled prisms
};
extern PRISM_REFLECTER_WORK prismReflecterWork[2];

// Kept by reflecterDash (row 32).
struct REFLECTER_DASH_WORK {
    int8_t reflecterDashFlag;  // his dash prism is live
};
extern REFLECTER_DASH_WORK reflecterDashWork[2];

// Kept by ondreiRing (row 135).
struct ONDREI_RING_WORK {
    int8_t ondreiRingFlag;  // his ring is live
};
extern ONDREI_RING_WORK ondreiRingWork[2];

// The shining arrow's helpers (Shining.cpp): the two hand points of this frame
// as matrices (the drawing hand's, part 11, and the bow hand's, part 8; the
// point is elements 12 to 14), and the callback of the sparks that gather in a
// stuck arrow.
struct EFF_WORK;
void calcBowPosition(const PL_DATA* pl, float* drawMatrix, float* bowMatrix);
void moveCenterEffect(EFF_WORK* e);
