// Ravo's special moves until they land: their records (ravoMoves.h) and the
// stand-ins of their entry functions and processes (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

NOVA_FLARE_WORK novaFlareWork[2];

KS_PENDING_MOVE(sparkRain)
KS_PENDING_MOVE(flameShoot2)
KS_PENDING_MOVE(novaFlare)
KS_PENDING_MOVE(novaFlareShot)
KS_PENDING_MOVE(burstEnd)
KS_PENDING_MOVE(godPhoenix)

KS_PENDING_TASK(shootSparkRain)
