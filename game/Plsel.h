// The fighter select screen.
#pragma once

#include "player/state/records.h"

// The fighter profiles, one row per fighter: NAME (the display name in capitals),
// AGE, SEX, BLOOD, KIR, COUNTRY, GROUP.
constexpr int PROFILE_COLUMNS = 7;
extern const char* const profile[FIGHTER_NUM][PROFILE_COLUMNS];
