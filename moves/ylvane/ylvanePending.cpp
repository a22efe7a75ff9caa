// Ylvane's special moves that have not landed yet (stand-ins, moves/common/movesPending.h).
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
