// Dorak's special moves until they land: the stand-ins of their entry functions
// and processes (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

KS_PENDING_MOVE(elecTrigger)
KS_PENDING_MOVE(magnetAnchor)
KS_PENDING_MOVE(lightningSword)
KS_PENDING_MOVE(executionMother)
KS_PENDING_MOVE(executionChield)
KS_PENDING_MOVE(lightningLancer)
KS_PENDING_MOVE(thunderBreak)

KS_PENDING_TASK(thunderBoltTask)
