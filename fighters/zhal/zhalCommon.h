// What Zhal's own routines share beyond the launchers' steps (fighters/launcher.h):
// his action numbers, the entry and the instant turn (fighters/zhal/zhal.cpp).
#pragma once

#include <cstdint>

#include "player/anim/mtctrl.h"
#include "player/plsub.h"
#include "player/state/records.h"

enum : uint16_t {
    ZHAL_ACT_DIMENSION = ACT_SPECIAL1,     // 50, the space step
    ZHAL_ACT_DESTINY = ACT_SPECIAL1 + 1,   // 51, the double image
    ZHAL_ACT_ILLUSION = ACT_SPECIAL1 + 2,  // 52, the escape behind
    ZHAL_ACT_SWORD0 = ACT_SPECIAL1 + 3,    // 53, the chain sword
    ZHAL_ACT_SWORD1 = ACT_SPECIAL1 + 4,    // 54, its pull
    ZHAL_ACT_SHUDDER = ACT_SPECIAL1 + 5,   // 55, the chains sent again
    ZHAL_ACT_WORLD0 = ACT_SPECIAL1 + 6,    // 56, the time stop nothing asks for
    ZHAL_ACT_WORLD = ACT_SPECIAL1 + 7,     // 57, the time stop
    ZHAL_ACT_TWILIGHT = ACT_SPECIAL1 + 8,  // 58, the slow motion
};

// Entering one of his actions: no guard, no barrier, the requested action
// current, standing still in x and y and, with `turn`, facing the opponent at
// once (the launchers' entry and face, the attack part left as it is).
void zhalEnter(PL_DATA* pl, bool turn = true);
// Faces the opponent at once, free turning allowed around the turn, and
// autoRotateFlag then left as `after`.
void zhalTurnNow(PL_DATA* pl, uint16_t after);
