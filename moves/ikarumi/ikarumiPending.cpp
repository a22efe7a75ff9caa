// Ikarumi's special moves until they land: their records (ikarumiMoves.h) and the
// stand-ins of their entry functions (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

SHADY_CLOUD_WORK shadyCloudWork[2];

KS_PENDING_MOVE(darksideSoul)
KS_PENDING_MOVE(daggersShadowParent)
KS_PENDING_MOVE(daggersShadowChild)
KS_PENDING_MOVE(blackSun)
KS_PENDING_MOVE(mirrorsCoffinMother)
KS_PENDING_MOVE(mirrorsCoffinChild)
KS_PENDING_MOVE(shadyCloud)
KS_PENDING_MOVE(darkWedge)
KS_PENDING_MOVE(negativeDrain)
