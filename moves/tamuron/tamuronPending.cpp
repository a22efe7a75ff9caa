// Tamuron's special moves until they land: their records (tamuronMoves.h) and the
// stand-ins of their entry functions and processes (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

KOURAIJYU_WORK kouraijyuWork[2];
JUBAKUSATSU_WORK jubakusatsuWork[2];

KS_PENDING_MOVE(kouraijyu)
KS_PENDING_MOVE(kongourin)
KS_PENDING_MOVE(fuda)
KS_PENDING_MOVE(jubakusatsu)

KS_PENDING_TASK(fugojutsuFireTask)
KS_PENDING_TASK(bonjiTask)

// The talisman volley's talismans are not placed yet.
void fugojutsuShot(PL_DATA*) {}
