// Brond's compiled-in motions, generated at compile time from the record kBrondMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/brond/brondMotion.h"

KS_FIGHTER_MOTION(9, standin::kBrondMotion)
