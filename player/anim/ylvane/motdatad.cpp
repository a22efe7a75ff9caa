// Compiled-in motions of fighter 12 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(D, 12)
