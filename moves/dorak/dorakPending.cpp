// Dorak's special moves that have not landed yet (stand-ins, moves/common/movesPending.h).
#include "moves/common/movesPending.h"

KS_PENDING_MOVE(elecTrigger)
KS_PENDING_MOVE(magnetAnchor)
KS_PENDING_MOVE(lightningSword)
KS_PENDING_MOVE(executionMother)
KS_PENDING_MOVE(executionChield)
KS_PENDING_MOVE(lightningLancer)
KS_PENDING_MOVE(thunderBreak)

KS_PENDING_TASK(thunderBoltTask)
