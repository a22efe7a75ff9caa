// Nessa's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t NESSA_PRELUDE_KEY   = ACT_SPECIAL1;       // 50: a key trap
constexpr uint16_t NESSA_BELL_CHARGE   = ACT_SPECIAL1 + 1;   // 51: the fairy's charge
constexpr uint16_t NESSA_BELL_RING     = ACT_SPECIAL1 + 2;   // 52: the fairy's ring
constexpr uint16_t NESSA_BRUTAL_HARP   = ACT_SPECIAL1 + 3;   // 53: the harp
constexpr uint16_t NESSA_TYRANT_NOISE  = ACT_SPECIAL1 + 4;   // 54: the noise stance
constexpr uint16_t NESSA_NOISE_COUNTER = ACT_SPECIAL1 + 5;   // 55: the noise stance's counter
constexpr uint16_t NESSA_RABIDLY_CODE  = ACT_SPECIAL1 + 6;   // 56: the code
constexpr uint16_t NESSA_SAINT_REQUIEM = ACT_SPECIAL1 + 7;   // 57: the requiem
constexpr uint16_t NESSA_BELL_FOLLOW   = ACT_SPECIAL1 + 8;   // 58: the follow-up of the fairy's ring
constexpr uint16_t NESSA_HOLY_PURGE    = ACT_SPECIAL1 + 9;   // 59: the holy purge
