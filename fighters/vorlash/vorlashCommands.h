// Vorlash's commands: the gauge each of his specials costs, named once here (his
// command rows and his launchers read it), and the rows themselves
// (vorlashCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/vorlashActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t VORLASH_WALL_GRAB_COST      = 600;
constexpr int16_t VORLASH_BUTCHER_GRAB_COST   = 700;
constexpr int16_t VORLASH_METEO_HAMMER_COST   = 300;
constexpr int16_t VORLASH_GRAVITY_FIELD_COST  = 900;
constexpr int16_t VORLASH_ASTEROID_FIELD_COST = 700;

extern const FIGHTER_COMMANDS vorlashCommands;
