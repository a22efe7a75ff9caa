// Compiled-in motions of fighter 7 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(8, 7)
