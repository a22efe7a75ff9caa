// Vorlash's special moves until they land: their records (vorlashMoves.h) and the
// stand-ins of their entry functions (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

ASTEROID_MOTHER_WORK asteroidMotherWork[2];
GRAVITY_MOTHER_WORK gravityMotherWork[2];

KS_PENDING_MOVE(asteroidMother)
KS_PENDING_MOVE(asteroidBelt)
KS_PENDING_MOVE(gravityMother)
KS_PENDING_MOVE(gravityInfinity)
KS_PENDING_MOVE(meteoHammer)
KS_PENDING_MOVE(gravityBullet)
KS_PENDING_MOVE(meteoButcherRock)
