// Zhal's compiled-in motions, generated at compile time from the record kZhalMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/zhal/zhalMotion.h"

KS_FIGHTER_MOTION(8, standin::kZhalMotion)
