// Solen's special moves until they land: their records (solenMoves.h) and the
// stand-ins of their entry functions (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

FREEZIT_PRISON_WORK freezitPrisonWork[2];

KS_PENDING_MOVE(freezitPrison)
KS_PENDING_MOVE(freezitSpear)
KS_PENDING_MOVE(blizzardTooth)
