// Ylvane's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t YLVANE_HYPER_NAPALM    = ACT_SPECIAL1;       // 50: the hyper napalm
constexpr uint16_t YLVANE_NAPALM_DETONATE = ACT_SPECIAL1 + 1;   // 51: the napalm detonated
constexpr uint16_t YLVANE_FLARE_BLAST     = ACT_SPECIAL1 + 2;   // 52: the flare blast
constexpr uint16_t YLVANE_ATOMIC_BURNER   = ACT_SPECIAL1 + 3;   // 53: the atomic burner
constexpr uint16_t YLVANE_ATOMIC_RING     = ACT_SPECIAL1 + 4;   // 54: the fire ring closed on the caught opponent
constexpr uint16_t YLVANE_FLAME_CHASER    = ACT_SPECIAL1 + 5;   // 55: the chasing flames
constexpr uint16_t YLVANE_BOMBER          = ACT_SPECIAL1 + 6;   // 56: the bomber flight
constexpr uint16_t YLVANE_BOMBER_DROP     = ACT_SPECIAL1 + 7;   // 57: the bomber's fire dropped
constexpr uint16_t YLVANE_SPARK_RAIN      = ACT_SPECIAL1 + 8;   // 58: the spark volley
