// Vorlash's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t VORLASH_SEND_ROCK       = ACT_SPECIAL1;       // 50: the first idle rock of the asteroid field sent
constexpr uint16_t VORLASH_SEND_ROCKS      = ACT_SPECIAL1 + 1;   // 51: all rocks of the asteroid field sent
constexpr uint16_t VORLASH_ASTEROID_FIELD  = ACT_SPECIAL1 + 2;   // 52: the asteroid field
constexpr uint16_t VORLASH_METEO_HAMMER    = ACT_SPECIAL1 + 3;   // 53: the meteor hammer
constexpr uint16_t VORLASH_BUTCHER_GRAB    = ACT_SPECIAL1 + 4;   // 54: the butcher grab
constexpr uint16_t VORLASH_BUTCHER_CLIMB   = ACT_SPECIAL1 + 5;   // 55: the climb with the caught victim and its rock
constexpr uint16_t VORLASH_BUTCHER_DROP    = ACT_SPECIAL1 + 6;   // 56: the victim flung down and hammered by the rocks
constexpr uint16_t VORLASH_WALL_GRAB       = ACT_SPECIAL1 + 7;   // 57: the wall grab's dash
constexpr uint16_t VORLASH_WALL_CARRY      = ACT_SPECIAL1 + 8;   // 58: the victim carried into the far side wall
constexpr uint16_t VORLASH_WALL_DRAG_UP    = ACT_SPECIAL1 + 9;   // 59: dragged up along the wall
constexpr uint16_t VORLASH_WALL_THROW_UP   = ACT_SPECIAL1 + 10;  // 60: thrown off after the drag up
constexpr uint16_t VORLASH_WALL_DRAG_DOWN  = ACT_SPECIAL1 + 11;  // 61: dragged down along the wall
constexpr uint16_t VORLASH_WALL_THROW_DOWN = ACT_SPECIAL1 + 12;  // 62: thrown off after the drag down
constexpr uint16_t VORLASH_GRAVITY_FIELD   = ACT_SPECIAL1 + 13;  // 63: the gravity field
