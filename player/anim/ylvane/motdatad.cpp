// Ylvane's compiled-in motions, generated at compile time from the record kYlvaneMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/ylvane/ylvaneMotion.h"

KS_FIGHTER_MOTION(D, standin::kYlvaneMotion)
