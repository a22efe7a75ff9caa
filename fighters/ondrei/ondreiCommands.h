// Ondrei's commands: the gauge each of his specials costs, named once here (his
// command rows and his launchers read it), and the rows themselves
// (ondreiCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/ondreiActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t ONDREI_TRINITY_COST         = 900;
constexpr int16_t ONDREI_REFLECTER_DASH_COST  = 400;
constexpr int16_t ONDREI_SEEKER_RAY_COST      = 400;
constexpr int16_t ONDREI_PRISM_REFLECTER_COST = 200;
constexpr int16_t ONDREI_ARC_ANGEL_COST       = 800;
constexpr int16_t ONDREI_SEAL_COST            = 400;
constexpr int16_t ONDREI_RING_COST            = 500;

extern const FIGHTER_COMMANDS ondreiCommands;
