// Ravo's compiled-in motions, generated at compile time from the record kRavoMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/ravo/ravoMotion.h"

KS_FIGHTER_MOTION(1, standin::kRavoMotion)
