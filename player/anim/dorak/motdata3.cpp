// Compiled-in motions of fighter 2 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(3, 2)
