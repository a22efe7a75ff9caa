// Zhal's special moves until they land: the stand-ins of their entry functions
// (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/zhal/zhalMoves.h"

KS_PENDING_MOVE(imashime)
KS_PENDING_MOVE(dangerousFragrance)
KS_PENDING_MOVE(unmei)

// The after-image move keeps its positions here until it lands (it replaces this line).
UNMEI_WORK unmeiWork[2] = {};
