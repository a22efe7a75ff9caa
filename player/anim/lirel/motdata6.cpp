// Compiled-in motions of fighter 5 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(6, 5)
