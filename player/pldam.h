// Damage, guard and barrier.
#pragma once

#include <cstdint>

struct PL_DATA;

// Per side: 2 after the knocked-out fighter broke through the arena wall (the
// per-frame step then clamps it against the stage's scenery); reset at round start.
extern uint8_t wallCrashFlag[2];

// Runs the fighter's reaction to this frame's hit. Until the damage code lands
// it only takes the hit: the hit bit is cleared and 0 returned.
int32_t plDamage(PL_DATA* pl);
