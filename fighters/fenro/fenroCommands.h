// Fenro's commands: the gauge each of his specials costs, named once here (his
// command rows and his launchers read it), and the rows themselves
// (fenroCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/fenroActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t FENRO_BUBBLE_MINE_COST   = 500;
constexpr int16_t FENRO_LIQUID_TEETH_COST  = 400;
constexpr int16_t FENRO_AQUA_SPLASH_COST   = 450;
constexpr int16_t FENRO_SERPENT_PRESS_COST = 800;
constexpr int16_t FENRO_AQUA_GIMLET_COST   = 500;
constexpr int16_t FENRO_HYDRO_BLADE_COST   = 400;

extern const FIGHTER_COMMANDS fenroCommands;
