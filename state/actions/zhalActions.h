// Zhal's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t ZHAL_DIMENSION     = ACT_SPECIAL1;       // 50: the space step
constexpr uint16_t ZHAL_DESTINY       = ACT_SPECIAL1 + 1;   // 51: the double image
constexpr uint16_t ZHAL_ILLUSION      = ACT_SPECIAL1 + 2;   // 52: the escape behind the opponent
constexpr uint16_t ZHAL_CHAIN_SWORD   = ACT_SPECIAL1 + 3;   // 53: the chain sword
constexpr uint16_t ZHAL_CHAIN_PULL    = ACT_SPECIAL1 + 4;   // 54: the chain sword's pull
constexpr uint16_t ZHAL_SHUDDER       = ACT_SPECIAL1 + 5;   // 55: the chains sent again
constexpr uint16_t ZHAL_TIME_STOP_ALT = ACT_SPECIAL1 + 6;   // 56: the time stop, that nothing asks for
constexpr uint16_t ZHAL_TIME_STOP     = ACT_SPECIAL1 + 7;   // 57: the time stop
constexpr uint16_t ZHAL_TWILIGHT      = ACT_SPECIAL1 + 8;   // 58: the slow motion
// 60: the space step in its second form, a code of the CPU's only: it
// performs ZHAL_DIMENSION with param[0] 1.
constexpr uint16_t ZHAL_DIMENSION_SECOND = ACT_SPECIAL1 + 10;
