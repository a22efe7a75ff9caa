// Ravo's commands: the gauge each of his specials costs, named once here (his
// command rows and his launchers read it), and the rows themselves
// (ravoCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/ravoActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t RAVO_BURNING_TRAIL_COST = 400;
constexpr int16_t RAVO_BURST_END_COST     = 500;
constexpr int16_t RAVO_SPARK_RAIN_COST    = 400;
constexpr int16_t RAVO_GOD_PHOENIX_COST   = 900;
constexpr int16_t RAVO_TRIANGLE_HEAT_COST = 450;
constexpr int16_t RAVO_NOVA_STANCE_COST   = 3;

extern const FIGHTER_COMMANDS ravoCommands;
