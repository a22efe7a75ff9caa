// Solen's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t SOLEN_FREEZIT_SPINE  = ACT_SPECIAL1;       // 50: the crown of ice spines
constexpr uint16_t SOLEN_FREEZIT_SHELL  = ACT_SPECIAL1 + 1;   // 51: the ice shell
constexpr uint16_t SOLEN_FREEZIT_PRISON = ACT_SPECIAL1 + 2;   // 52: the ice prison
constexpr uint16_t SOLEN_FREEZIT_SPEAR  = ACT_SPECIAL1 + 3;   // 53: the ice spear shown
constexpr uint16_t SOLEN_SPEAR_THROW    = ACT_SPECIAL1 + 4;   // 54: the ice spear thrown
constexpr uint16_t SOLEN_BLIZZARD_TOOTH = ACT_SPECIAL1 + 7;   // 57: the blizzard tooth
