// Solen's compiled-in motions, generated at compile time from the record kSolenMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/solen/solenMotion.h"

KS_FIGHTER_MOTION(2, standin::kSolenMotion)
