// Lirel's compiled-in motions, generated at compile time from the record kLirelMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/lirel/lirelMotion.h"

KS_FIGHTER_MOTION(6, standin::kLirelMotion)
