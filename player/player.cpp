// The two fighter records.
#include "player/player.h"

PL_DATA pl1data = {0, 0};
PL_DATA pl2data = {0, 1};
