// Dorak's special moves until they land: the stand-ins of their entry functions
// and processes (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

KS_PENDING_MOVE(magnetAnchor)
KS_PENDING_MOVE(lightningSword)
KS_PENDING_MOVE(executionMother)
KS_PENDING_MOVE(executionChield)
