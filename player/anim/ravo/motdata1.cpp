// Compiled-in motions of fighter 0 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(1, 0)
