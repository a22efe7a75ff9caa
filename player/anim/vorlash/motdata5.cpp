// Compiled-in motions of fighter 4 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(5, 4)
