// Ravo's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t RAVO_BURNING_TRAIL   = ACT_SPECIAL1;       // 50: the burning trail: he lights it and rides it
constexpr uint16_t RAVO_TRAIL_LANDING   = ACT_SPECIAL1 + 1;   // 51: the landing after the trail
constexpr uint16_t RAVO_BURST_END       = ACT_SPECIAL1 + 2;   // 52: the burst end's fire hand thrown out and swung
constexpr uint16_t RAVO_BURST_END_GRIP  = ACT_SPECIAL1 + 3;   // 53: the hand's grip on the opponent
constexpr uint16_t RAVO_BURST_END_BLAST = ACT_SPECIAL1 + 4;   // 54: the explosion in the hand
constexpr uint16_t RAVO_SPARK_RAIN      = ACT_SPECIAL1 + 5;   // 55: the spark volley
constexpr uint16_t RAVO_TRIANGLE_HEAT   = ACT_SPECIAL1 + 6;   // 56: the triangle heat set up
constexpr uint16_t RAVO_TRIANGLE_SEND   = ACT_SPECIAL1 + 7;   // 57: the blow that sends the waiting triangle
constexpr uint16_t RAVO_GOD_PHOENIX     = ACT_SPECIAL1 + 8;   // 58: the god phoenix
constexpr uint16_t RAVO_NOVA_STANCE     = ACT_SPECIAL1 + 9;   // 59: the nova stance
constexpr uint16_t RAVO_NOVA_SHOT       = ACT_SPECIAL1 + 10;  // 60: the nova shot from the stance
