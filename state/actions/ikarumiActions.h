// Ikarumi's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t IKARUMI_MIRRORS_COFFIN   = ACT_SPECIAL1;       // 50: the mirrors' coffin
constexpr uint16_t IKARUMI_COFFIN_FINISH    = ACT_SPECIAL1 + 1;   // 51: the coffin's finishing blow
constexpr uint16_t IKARUMI_SHADY_CLOUD      = ACT_SPECIAL1 + 2;   // 52: the shady cloud
constexpr uint16_t IKARUMI_DAGGERS_SHADOW   = ACT_SPECIAL1 + 3;   // 53: the dagger volley, charged while the weak button is held
constexpr uint16_t IKARUMI_DAGGERS_LOOSE    = ACT_SPECIAL1 + 4;   // 54: the daggers loosed
constexpr uint16_t IKARUMI_NEGATIVE_GRAB    = ACT_SPECIAL1 + 5;   // 55: the drain grab
constexpr uint16_t IKARUMI_NEGATIVE_DRAIN   = ACT_SPECIAL1 + 6;   // 56: the drain and its final blow
constexpr uint16_t IKARUMI_BLACK_SUN        = ACT_SPECIAL1 + 7;   // 57: the black sun formed while the strong button is held
constexpr uint16_t IKARUMI_BLACK_SUN_LAUNCH = ACT_SPECIAL1 + 8;   // 58: the black sun launched
constexpr uint16_t IKARUMI_DARKNESS_ALT     = ACT_SPECIAL1 + 9;   // 59: darkness, an entry nothing asks for
constexpr uint16_t IKARUMI_DARKNESS         = ACT_SPECIAL1 + 10;  // 60: darkness over the arena
constexpr uint16_t IKARUMI_DARK_WEDGE       = ACT_SPECIAL1 + 11;  // 61: the two dark wedges
