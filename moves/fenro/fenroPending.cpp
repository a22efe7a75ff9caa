// Fenro's special moves until they land: their records (fenroMoves.h) and the
// stand-ins of their entry functions (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

BUBBLE_MINE_WORK bubbleMineWork[2];

KS_PENDING_MOVE(hydroSpiral)
KS_PENDING_MOVE(hydroBlade)
KS_PENDING_MOVE(aquaGimletMother)
KS_PENDING_MOVE(aquaGimletChild)
KS_PENDING_MOVE(liquidTeethParent)
KS_PENDING_MOVE(liquidTeethChild)
KS_PENDING_MOVE(bubbleMine)
KS_PENDING_MOVE(aquaSplash)
KS_PENDING_MOVE(serpentPressMother)
KS_PENDING_MOVE(serpentPressChild)
KS_PENDING_MOVE(serpentPressWater)
