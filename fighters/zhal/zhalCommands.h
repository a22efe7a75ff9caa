// Zhal's commands: the gauge each of his specials costs, named once here (his
// command rows and his launchers read it), and the rows themselves
// (zhalCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/zhalActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t ZHAL_TWILIGHT_COST    = 1000;
constexpr int16_t ZHAL_CHAIN_SWORD_COST = 350;
constexpr int16_t ZHAL_DESTINY_COST     = 300;
constexpr int16_t ZHAL_DIMENSION_COST   = 300;
constexpr int16_t ZHAL_SHUDDER_COST     = 600;
constexpr int16_t ZHAL_TIME_STOP_COST   = 1000;

extern const FIGHTER_COMMANDS zhalCommands;
