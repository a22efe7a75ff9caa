// Ravo's special moves until they land: their records (ravoMoves.h) and the
// stand-ins of their entry functions and processes (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

TRIANGLE_HEAT_WORK triangleHeatWork[2];

KS_PENDING_MOVE(flameShoot2)
KS_PENDING_MOVE(triangleHeat)
KS_PENDING_MOVE(burningTrail)
KS_PENDING_MOVE(burstEnd)
KS_PENDING_MOVE(godPhoenix)

