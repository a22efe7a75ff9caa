// Compiled-in motions of fighter 3 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(4, 3)
