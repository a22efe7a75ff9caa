// Lirel's special moves until they land: their records and the corridor check
// (lirelMoves.h) and the stand-ins of their entry functions (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

TRI_CRESCENT_WORK triCrescentWork[2];
EARTH_GALE_WORK earthGaleWork[2];

uint16_t checkEarthGaleArea(PL_DATA*) { return 0xffff; }

KS_PENDING_MOVE(airCrescent)
KS_PENDING_MOVE(triCrescent)
KS_PENDING_MOVE(triCrescent2)
KS_PENDING_MOVE(mistralTrap)
KS_PENDING_MOVE(sylpheedDance)
KS_PENDING_MOVE(sylpheedStorm)
KS_PENDING_MOVE(airSlasher)
KS_PENDING_MOVE(vortexStream)
KS_PENDING_MOVE(earthGale)
KS_PENDING_MOVE(earthGale2)
KS_PENDING_MOVE(crescentCombination)
KS_PENDING_MOVE(crescentCombination2)
KS_PENDING_MOVE(sylpheedSlash)
KS_PENDING_MOVE(sylpheedSlash2)
