// Fenro's compiled-in motions, generated at compile time from the record kFenroMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/fenro/fenroMotion.h"

KS_FIGHTER_MOTION(C, standin::kFenroMotion)
