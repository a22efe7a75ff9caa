// Brond's commands: the gauge each of his specials costs, named once here (his
// command rows and his launchers read it), and the rows themselves
// (brondCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/brondActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t BROND_CRACKER_COST           = 400;
constexpr int16_t BROND_PLASMA_CANNON_COST     = 450;
constexpr int16_t BROND_STAN_CHOREDER_COST     = 400;
constexpr int16_t BROND_ALL_RANGE_MISSILE_COST = 800;
constexpr int16_t BROND_BOOST_ARM_COST         = 300;

extern const FIGHTER_COMMANDS brondCommands;
