// Brond's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t BROND_STAN_CHOREDER     = ACT_SPECIAL1;       // 50: the fan
constexpr uint16_t BROND_BOOST_ARM         = ACT_SPECIAL1 + 1;   // 51: the rocket fist
constexpr uint16_t BROND_BOOST_CATCH       = ACT_SPECIAL1 + 2;   // 52: the fist caught again
constexpr uint16_t BROND_PILE_PULL         = ACT_SPECIAL1 + 3;   // 53: the pull toward the opponent the second strike hooked
constexpr uint16_t BROND_PILE_DRIVER       = ACT_SPECIAL1 + 4;   // 54: the pile driver
constexpr uint16_t BROND_WIRE_BOOST        = ACT_SPECIAL1 + 5;   // 55: the second fist
constexpr uint16_t BROND_WIRE_BOOST_WAIT   = ACT_SPECIAL1 + 6;   // 56: the wait for the second fist
constexpr uint16_t BROND_WIRE_BOOST_CATCH  = ACT_SPECIAL1 + 7;   // 57: the second fist caught again
constexpr uint16_t BROND_ALL_RANGE_MISSILE = ACT_SPECIAL1 + 8;   // 58: the missile salvo
constexpr uint16_t BROND_PLASMA_CANNON     = ACT_SPECIAL1 + 9;   // 59: the plasma cannon
constexpr uint16_t BROND_CRACKER           = ACT_SPECIAL1 + 10;  // 60: the cracker
