// Ravo's special moves until they land: their records (ravoMoves.h) and the
// stand-ins of their entry functions and processes (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

KS_PENDING_MOVE(flameShoot2)
