// The fighter select screen.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// The select screen of a game with players: returns with every joined side
// (COND_FIRSTSTART or COND_CONTSTART) at COND_NOWPLAYING, person-controlled, with
// fighter, costume, mode and guard stock chosen; sets playFlag to 0 and clears
// storyFlag when both sides are people.
void playerSelect();
// The debug text select screen (debug mode only).
void playerSelectSimple();

extern uint8_t playerSelectFlag;  // set while the select screen runs
extern uint8_t selCursorMove;     // a select cursor moved this frame
// The fighter a side's choice starts from (-1: the screen's own start); the
// command line's --fighters sets it.
extern int32_t selStartFighter[2];

// The fighter profiles, one row per fighter: NAME (the display name in capitals),
// AGE, SEX, BLOOD, KIR, COUNTRY, GROUP.
constexpr int PROFILE_COLUMNS = 7;
extern const char* const profile[FIGHTER_NUM][PROFILE_COLUMNS];
