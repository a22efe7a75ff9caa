// Ylvane's special moves until they land: their records (ylvaneMoves.h) and the
// stand-ins of their entry functions (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

FLAME_CHASER_WORK flameChaserWork[2];

KS_PENDING_MOVE(atomicBurner)
KS_PENDING_MOVE(atomicBurner2)
KS_PENDING_MOVE(hyperNapalm)
KS_PENDING_MOVE(flareBlast)
KS_PENDING_MOVE(flareBlast2)
KS_PENDING_MOVE(flameChaser)
KS_PENDING_MOVE(blazeShotMother)
KS_PENDING_MOVE(blazeShotChild)
KS_PENDING_MOVE(bomberParent)
KS_PENDING_MOVE(bomberChild)
