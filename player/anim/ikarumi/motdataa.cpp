// Ikarumi's compiled-in motions, generated at compile time from the record kIkarumiMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/ikarumi/ikarumiMotion.h"

KS_FIGHTER_MOTION(A, standin::kIkarumiMotion)
