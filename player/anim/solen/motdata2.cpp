// Compiled-in motions of fighter 1 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(2, 1)
