// Dorak's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t DORAK_LIGHTNING_LANCER         = ACT_SPECIAL1;       // 50: the lancer's wind-up
constexpr uint16_t DORAK_LANCER_DASH1             = ACT_SPECIAL1 + 1;   // 51: the first dash
constexpr uint16_t DORAK_LANCER_DASH2             = ACT_SPECIAL1 + 2;   // 52: the second, chained dash
constexpr uint16_t DORAK_LANCER_DASH3             = ACT_SPECIAL1 + 3;   // 53: the third dash, which cannot chain
constexpr uint16_t DORAK_LIGHTNING_SWORD          = ACT_SPECIAL1 + 4;   // 54: the lightning sword
constexpr uint16_t DORAK_MAGNET_ANCHOR            = ACT_SPECIAL1 + 5;   // 55: the magnet anchor cast
constexpr uint16_t DORAK_MAGNET_REEL              = ACT_SPECIAL1 + 6;   // 56: the reel-in of a caught opponent
constexpr uint16_t DORAK_MAGNET_RECOVERY          = ACT_SPECIAL1 + 7;   // 57: the recovery of the anchor
constexpr uint16_t DORAK_EXECUTION                = ACT_SPECIAL1 + 8;   // 58: the execution cast
constexpr uint16_t DORAK_EXECUTION_RECOVERY       = ACT_SPECIAL1 + 9;   // 59: the recovery of the execution
constexpr uint16_t DORAK_EXECUTION_BLAST          = ACT_SPECIAL1 + 10;  // 60: the detonation of the construct
constexpr uint16_t DORAK_THUNDER_BREAK            = ACT_SPECIAL1 + 11;  // 61: the thunder break
constexpr uint16_t DORAK_LANCER_LANDING_ALT       = ACT_SPECIAL1 + 12;  // 62: a landing after a dash that nothing asks for
constexpr uint16_t DORAK_LANCER_LANDING           = ACT_SPECIAL1 + 13;  // 63: the landing after a dash
constexpr uint16_t DORAK_LIGHTNING_SWORD_ALT      = ACT_SPECIAL1 + 14;  // 64: the sword in the other hand, that nothing asks for
constexpr uint16_t DORAK_LIGHTNING_SWORD_MIRRORED = ACT_SPECIAL1 + 15;  // 65: the mirrored swing (54 asked while facing 1024..3071)
constexpr uint16_t DORAK_EMPTY0                   = ACT_SPECIAL1 + 16;  // 66: stands in neutral
constexpr uint16_t DORAK_EMPTY1                   = ACT_SPECIAL1 + 17;  // 67: stands in neutral
constexpr uint16_t DORAK_EMPTY2                   = ACT_SPECIAL1 + 18;  // 68: stands in neutral
constexpr uint16_t DORAK_LOST_POSE                = ACT_SPECIAL1 + 19;  // 69: a lose pose without hands (SPECIAL20)
