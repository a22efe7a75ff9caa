// Zhal's special moves that have not landed yet (stand-ins, moves/common/movesPending.h).
#include "moves/common/movesPending.h"

KS_PENDING_MOVE(imashime)
KS_PENDING_MOVE(dangerousFragrance)
KS_PENDING_MOVE(unmei)
