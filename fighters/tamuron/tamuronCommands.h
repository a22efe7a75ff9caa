// Tamuron's commands: the gauge each of his specials costs, named once here (his
// command rows and his launchers read it), and the rows themselves
// (tamuronCommands.cpp).
#pragma once

#include <cstdint>

#include "state/actions/tamuronActions.h"

struct FIGHTER_COMMANDS;

constexpr int16_t TAMURON_GOHOUJIN_COST    = 300;
constexpr int16_t TAMURON_KOURAIJYU_COST   = 400;
constexpr int16_t TAMURON_RENENFU_COST     = 300;
constexpr int16_t TAMURON_JUBAKUSATSU_COST = 600;
constexpr int16_t TAMURON_KONGOURIN_COST   = 400;

extern const FIGHTER_COMMANDS tamuronCommands;
