// Compiled-in motions of fighter 9 (generated at compile time).
#include "player/anim/motdata.h"

KS_FIGHTER_MOTION(A, 9)
