// Nessa's special moves until they land: their records (nessaMoves.h) and the
// stand-ins of their entry functions (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

PRELUDE_KEY_WORK preludeKeyWork[2];
HOLY_PURGE_MOTHER_WORK holyPurgeMotherWork[2];
TINKER_BELL_WORK tinkerBellWork[2];

KS_PENDING_MOVE(rabidlyCode)
KS_PENDING_MOVE(preludeKey)
KS_PENDING_MOVE(discode)
KS_PENDING_MOVE(sonicRhapsody)
KS_PENDING_MOVE(tyrantNoise)
KS_PENDING_MOVE(saintRequiemParent)
KS_PENDING_MOVE(saintRequiemChild)
KS_PENDING_MOVE(terrorSymphonyParent)
KS_PENDING_MOVE(terrorSymphonyChild)
KS_PENDING_MOVE(brutalHarpParent)
KS_PENDING_MOVE(brutalHarpChild)
KS_PENDING_MOVE(tinkerBell)
KS_PENDING_MOVE(holyPurgeMother)
KS_PENDING_MOVE(holyPurgeChild)
