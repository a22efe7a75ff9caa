// Vorlash's compiled-in motions, generated at compile time from the record kVorlashMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/vorlash/vorlashMotion.h"

KS_FIGHTER_MOTION(5, standin::kVorlashMotion)
