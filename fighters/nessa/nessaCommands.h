// Nessa's commands: the gauge each of her specials costs, named once here (her
// command rows and her launchers read it), and the rows themselves
// (nessaCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/nessaActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t NESSA_BRUTAL_HARP_COST   = 500;
constexpr int16_t NESSA_HOLY_PURGE_COST    = 900;
constexpr int16_t NESSA_BELL_FOLLOW_COST   = 200;
constexpr int16_t NESSA_PRELUDE_KEY_COST   = 200;
constexpr int16_t NESSA_SAINT_REQUIEM_COST = 800;
constexpr int16_t NESSA_RABIDLY_CODE_COST  = 400;
constexpr int16_t NESSA_TYRANT_NOISE_COST  = 450;

extern const FIGHTER_COMMANDS nessaCommands;
