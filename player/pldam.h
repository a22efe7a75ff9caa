// Damage, guard and barrier.
#pragma once

#include <cstdint>

struct PL_DATA;

// Runs the fighter's reaction to this frame's hit. Until the damage code lands
// it only takes the hit: the hit bit is cleared and 0 returned.
int32_t plDamage(PL_DATA* pl);
