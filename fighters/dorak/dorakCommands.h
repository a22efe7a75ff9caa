// Dorak's commands: the gauge each of his specials costs, named once here (his
// command rows and his launchers read it), and the rows themselves
// (dorakCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/dorakActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t DORAK_THUNDER_BREAK_COST    = 450;
constexpr int16_t DORAK_MAGNET_ANCHOR_COST    = 300;
constexpr int16_t DORAK_LIGHTNING_LANCER_COST = 400;
constexpr int16_t DORAK_EXECUTION_COST        = 600;
constexpr int16_t DORAK_LIGHTNING_SWORD_COST  = 400;

extern const FIGHTER_COMMANDS dorakCommands;
