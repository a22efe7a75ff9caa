// Compiled-in motions of fighter 11 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(C, 11)
