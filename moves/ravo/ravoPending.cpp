// Ravo's special moves that have not landed yet (stand-ins, moves/common/movesPending.h).
#include "moves/common/movesPending.h"

NOVA_FLARE_WORK novaFlareWork[2];
TRIANGLE_HEAT_WORK triangleHeatWork[2];

KS_PENDING_MOVE(sparkRain)
KS_PENDING_MOVE(flameShoot)
KS_PENDING_MOVE(flameShoot2)
KS_PENDING_MOVE(triangleHeat)
KS_PENDING_MOVE(burningTrail)
KS_PENDING_MOVE(novaFlare)
KS_PENDING_MOVE(novaFlareShot)
KS_PENDING_MOVE(burstEnd)
KS_PENDING_MOVE(godPhoenix)

KS_PENDING_TASK(shootSparkRain)
