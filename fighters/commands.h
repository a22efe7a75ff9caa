// The fighters' commands as the core reads them: every fighter's rows
// (fighters/<name>/<name>Commands.cpp) in one table in roster order, which
// start-up hands to the core (commandSetTable), and the cost they share.
#pragma once

#include <cstdint>

#include "player/plctrl.h"
#include "state/records.h"

// The strong shot (ACT_SHOOT_S0), every fighter's strong double tap.
constexpr int16_t STRONG_SHOT_COST = 300;

extern const FIGHTER_COMMANDS* const fighterCommands[FIGHTER_NUM];

// A condition several fighters' rows share: no effect of his own still running.
bool commandNoEffectRunning(const PL_DATA* pl);
