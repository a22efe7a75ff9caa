// Compiled-in motions of fighter 10 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(B, 10)
