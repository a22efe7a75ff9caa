// Ikarumi's commands: the gauge each of her specials costs, named once here (her
// command rows and her launchers read it), and the rows themselves
// (ikarumiCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/ikarumiActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t IKARUMI_SHADY_CLOUD_COST    = 400;
constexpr int16_t IKARUMI_NEGATIVE_GRAB_COST  = 450;
constexpr int16_t IKARUMI_DAGGERS_SHADOW_COST = 400;
constexpr int16_t IKARUMI_DARK_WEDGE_COST     = 400;
constexpr int16_t IKARUMI_DARKNESS_COST       = 1000;
constexpr int16_t IKARUMI_BLACK_SUN_COST      = 700;
constexpr int16_t IKARUMI_MIRRORS_COFFIN_COST = 500;

extern const FIGHTER_COMMANDS ikarumiCommands;
