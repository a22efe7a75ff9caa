// Lirel's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t LIREL_AIR_CRESCENT    = ACT_SPECIAL1;       // 50: the crescent, turned one way
constexpr uint16_t LIREL_AIR_CRESCENT2   = ACT_SPECIAL1 + 1;   // 51: the crescent, turned the other way
constexpr uint16_t LIREL_MISTRAL_TRAP    = ACT_SPECIAL1 + 2;   // 52: the wind trap
constexpr uint16_t LIREL_SYLPHEED_DANCE  = ACT_SPECIAL1 + 3;   // 53: the dance
constexpr uint16_t LIREL_VORTEX_STREAM   = ACT_SPECIAL1 + 4;   // 54: the vortex
constexpr uint16_t LIREL_EARTH_GALE_ALT0 = ACT_SPECIAL1 + 5;   // 55: the gale, an entry nothing asks for
constexpr uint16_t LIREL_EARTH_GALE_ALT1 = ACT_SPECIAL1 + 6;   // 56: the gale, an entry nothing asks for
constexpr uint16_t LIREL_EARTH_GALE      = ACT_SPECIAL1 + 7;   // 57: the gale
constexpr uint16_t LIREL_TRI_CRESCENT    = ACT_SPECIAL1 + 8;   // 58: the triple crescent
constexpr uint16_t LIREL_TRI_CRESCENT2   = ACT_SPECIAL1 + 9;   // 59: the triple crescent's second stage
constexpr uint16_t LIREL_VORTEX_POSE     = ACT_SPECIAL1 + 10;  // 60: the pose she holds until the vortex lets her go
constexpr uint16_t LIREL_VORTEX_POSE_END = ACT_SPECIAL1 + 11;  // 61: the pose's end
constexpr uint16_t LIREL_RAMBU0          = ACT_SPECIAL1 + 12;  // 62: an empty row: stands in neutral
constexpr uint16_t LIREL_RAMBU1          = ACT_SPECIAL1 + 13;  // 63: an empty row: stands in neutral
constexpr uint16_t LIREL_SYLPHEED_SLASH  = ACT_SPECIAL1 + 14;  // 64: the slash
constexpr uint16_t LIREL_SUPER_DASH      = ACT_SPECIAL1 + 15;  // 65: the super dash
