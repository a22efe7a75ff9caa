// What Zhal's own routines share beyond the launchers' steps (fighters/launcher.h):
// the entry and the instant turn (fighters/zhal/zhal.cpp).
#pragma once

#include <cstdint>

#include "player/anim/mtctrl.h"
#include "player/plsub.h"
#include "state/records.h"

// Entering one of his actions: no guard, no barrier, the requested action
// current, standing still in x and y and, with `turn`, facing the opponent at
// once (the launchers' entry and face, the attack part left as it is).
void zhalEnter(PL_DATA* pl, bool turn = true);
// Faces the opponent at once, free turning allowed around the turn, and
// autoRotateFlag then left as `after`.
void zhalTurnNow(PL_DATA* pl, uint16_t after);
