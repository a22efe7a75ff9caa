// Lirel's commands: the gauge each of her specials costs, named once here (her
// command rows and her launchers read it), and the rows themselves
// (lirelCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/lirelActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t LIREL_SYLPHEED_DANCE_COST = 450;
constexpr int16_t LIREL_VORTEX_STREAM_COST  = 500;
constexpr int16_t LIREL_SUPER_DASH_COST     = 500;
constexpr int16_t LIREL_SYLPHEED_SLASH_COST = 400;
constexpr int16_t LIREL_EARTH_GALE_COST     = 700;
constexpr int16_t LIREL_TRI_CRESCENT_COST   = 500;

extern const FIGHTER_COMMANDS lirelCommands;
