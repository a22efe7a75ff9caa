// Nessa's compiled-in motions, generated at compile time from the record kNessaMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/nessa/nessaMotion.h"

KS_FIGHTER_MOTION(B, standin::kNessaMotion)
