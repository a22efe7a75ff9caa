// Ondrei's special moves until they land: their records (ondreiMoves.h) and the
// stand-ins of their entry functions (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

PRISM_REFLECTER_WORK prismReflecterWork[2];
REFLECTER_DASH_WORK reflecterDashWork[2];
ONDREI_RING_WORK ondreiRingWork[2];

KS_PENDING_MOVE(prismReflecter)
KS_PENDING_MOVE(reflecterDash)
KS_PENDING_MOVE(seekerRay)
KS_PENDING_MOVE(shiningArrow)
KS_PENDING_MOVE(prismSealMother)
KS_PENDING_MOVE(prismSealChield)
KS_PENDING_MOVE(arcAngel)
KS_PENDING_MOVE(ondreiRing)
