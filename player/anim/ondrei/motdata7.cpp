// Compiled-in motions of fighter 6 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(7, 6)
