// Compiled-in motions of fighter 8 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(9, 8)
