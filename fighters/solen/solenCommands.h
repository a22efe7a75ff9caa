// Solen's commands: the gauge each of her specials costs, named once here (her
// command rows and her launchers read it), and the rows themselves
// (solenCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/solenActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t SOLEN_FREEZIT_SHELL_COST  = 600;
constexpr int16_t SOLEN_FREEZIT_PRISON_COST = 450;
constexpr int16_t SOLEN_FREEZIT_SPEAR_COST  = 500;
constexpr int16_t SOLEN_BLIZZARD_TOOTH_COST = 900;
constexpr int16_t SOLEN_FREEZIT_SPINE_COST  = 400;

extern const FIGHTER_COMMANDS solenCommands;
