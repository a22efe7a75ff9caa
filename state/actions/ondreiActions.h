// Ondrei's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t ONDREI_TRINITY           = ACT_SPECIAL1;       // 50: three seeking rays fanned a third of a turn apart
constexpr uint16_t ONDREI_SEAL_FORM3        = ACT_SPECIAL1 + 1;   // 51: the prism seal in his third costume
constexpr uint16_t ONDREI_SEAL_STAGE2_FORM3 = ACT_SPECIAL1 + 2;   // 52: the seal's second stage in his third costume
constexpr uint16_t ONDREI_PRISM_REFLECTER   = ACT_SPECIAL1 + 3;   // 53: a prism
constexpr uint16_t ONDREI_SEEKER_RAY        = ACT_SPECIAL1 + 4;   // 54: one seeking ray straight at the opponent
constexpr uint16_t ONDREI_REFLECTER_DASH    = ACT_SPECIAL1 + 5;   // 55: the dash prism
constexpr uint16_t ONDREI_ARC_ANGEL         = ACT_SPECIAL1 + 6;   // 56: the angel beam
constexpr uint16_t ONDREI_SEAL              = ACT_SPECIAL1 + 7;   // 57: the prism seal
constexpr uint16_t ONDREI_SEAL_STAGE2       = ACT_SPECIAL1 + 8;   // 58: the seal's second stage
constexpr uint16_t ONDREI_RING              = ACT_SPECIAL1 + 9;   // 59: the ring aimed by re-press
