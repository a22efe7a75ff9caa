// Ylvane's commands: the gauge each of her specials costs, named once here (her
// command rows and her launchers read it), and the rows themselves
// (ylvaneCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/ylvaneActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t YLVANE_FLAME_CHASER_COST  = 500;
constexpr int16_t YLVANE_BOMBER_COST        = 400;
constexpr int16_t YLVANE_SPARK_RAIN_COST    = 400;
constexpr int16_t YLVANE_ATOMIC_BURNER_COST = 800;
constexpr int16_t YLVANE_HYPER_NAPALM_COST  = 400;
constexpr int16_t YLVANE_FLARE_BLAST_COST   = 400;

extern const FIGHTER_COMMANDS ylvaneCommands;
