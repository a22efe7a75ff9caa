// Fenro's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t FENRO_AQUA_GIMLET         = ACT_SPECIAL1;       // 50: the gimlet
constexpr uint16_t FENRO_GIMLET_ONE          = ACT_SPECIAL1 + 1;   // 51: one stab (both buttons)
constexpr uint16_t FENRO_GIMLET_TWO          = ACT_SPECIAL1 + 2;   // 52: two stabs (the weak button)
constexpr uint16_t FENRO_GIMLET_THREE        = ACT_SPECIAL1 + 3;   // 53: three stabs (the strong button or none)
constexpr uint16_t FENRO_AQUA_SPLASH         = ACT_SPECIAL1 + 4;   // 54: the splash stance
constexpr uint16_t FENRO_SPLASH_COUNTER      = ACT_SPECIAL1 + 5;   // 55: the splash stance's counter
constexpr uint16_t FENRO_SPLASH_FINISH       = ACT_SPECIAL1 + 6;   // 56: the counter's finishing blow
constexpr uint16_t FENRO_LIQUID_TEETH        = ACT_SPECIAL1 + 7;   // 57: the liquid teeth
constexpr uint16_t FENRO_TEETH_BITE          = ACT_SPECIAL1 + 8;   // 58: the teeth's bite
constexpr uint16_t FENRO_HYDRO_BLADE         = ACT_SPECIAL1 + 9;   // 59: the hydro blade
constexpr uint16_t FENRO_BUBBLE_MINE         = ACT_SPECIAL1 + 10;  // 60: the bubble mine
constexpr uint16_t FENRO_SERPENT_PRESS       = ACT_SPECIAL1 + 11;  // 61: the serpent press
constexpr uint16_t FENRO_SERPENT_PRESS_DRIVE = ACT_SPECIAL1 + 12;  // 62: the press driven once it has caught
