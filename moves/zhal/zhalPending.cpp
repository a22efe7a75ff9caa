// Zhal's special moves until they land: the stand-ins of their entry functions
// (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

KS_PENDING_MOVE(imashime)
KS_PENDING_MOVE(dangerousFragrance)
KS_PENDING_MOVE(unmei)
