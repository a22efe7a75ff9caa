// Tamuron's compiled-in motions, generated at compile time from the record kTamuronMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/tamuron/tamuronMotion.h"

KS_FIGHTER_MOTION(4, standin::kTamuronMotion)
