// Tamuron's own actions, the special actions SPECIAL1.. (from 50) by name, each
// defined once here: the script, the moves, the motions' keys, the camera and
// the tests use these names instead of a sum on ACT_SPECIAL1.
#pragma once

#include <cstdint>

#include "state/records.h"

constexpr uint16_t TAMURON_RENENFU            = ACT_SPECIAL1;       // 50: a ring of five talismans
constexpr uint16_t TAMURON_GOHOUJIN           = ACT_SPECIAL1 + 1;   // 51: a settled talisman turned into the protective circle
constexpr uint16_t TAMURON_KOURAIJYU          = ACT_SPECIAL1 + 2;   // 52: the rosary armed and thrown
constexpr uint16_t TAMURON_KOURAIJYU_ORDER    = ACT_SPECIAL1 + 3;   // 53: the rosary's later order
constexpr uint16_t TAMURON_JUBAKUSATSU        = ACT_SPECIAL1 + 4;   // 54: the binding spell
constexpr uint16_t TAMURON_JUBAKU_CONTEST     = ACT_SPECIAL1 + 5;   // 55: the binding spell's chanting contest
constexpr uint16_t TAMURON_FUGOJUTSU          = ACT_SPECIAL1 + 6;   // 56: the talisman volley, an escape from a hit reaction
constexpr uint16_t TAMURON_KONGOURIN_ALT0     = ACT_SPECIAL1 + 7;   // 57: the ring attack, an entry nothing asks for
constexpr uint16_t TAMURON_KONGOURIN_ALT1     = ACT_SPECIAL1 + 8;   // 58: the ring attack, an entry nothing asks for
constexpr uint16_t TAMURON_KONGOURIN          = ACT_SPECIAL1 + 9;   // 59: the ring attack
constexpr uint16_t TAMURON_KONGOURIN_END      = ACT_SPECIAL1 + 10;  // 60: the ring attack's ending
constexpr uint16_t TAMURON_KONGOURIN_END_ALT1 = ACT_SPECIAL1 + 11;  // 61: an ending nothing asks for
constexpr uint16_t TAMURON_KONGOURIN_END_ALT2 = ACT_SPECIAL1 + 12;  // 62: an ending nothing asks for
constexpr uint16_t TAMURON_KONGOURIN_END_ALT3 = ACT_SPECIAL1 + 13;  // 63: an ending nothing asks for
