// Ondrei's compiled-in motions, generated at compile time from the record kOndreiMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/ondrei/ondreiMotion.h"

KS_FIGHTER_MOTION(7, standin::kOndreiMotion)
