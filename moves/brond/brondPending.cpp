// Brond's special moves until they land: their records (brondMoves.h) and the
// stand-ins of their entry functions (moves/common/movesPending.h).
#include "moves/common/movesPending.h"

PLASMA_CANNON_WORK plasmaCannonWork[2];
ALL_RANGE_MISSILE_WORK allRangeMissileWork[2];

KS_PENDING_MOVE(stanChoreder)
KS_PENDING_MOVE(plasmaCannon)
KS_PENDING_MOVE(allRangeMissile)
KS_PENDING_MOVE(allRangeMissile2)
KS_PENDING_MOVE(towMissile)
KS_PENDING_MOVE(boostArmMother)
KS_PENDING_MOVE(boostArmChield)
KS_PENDING_MOVE(crackerParent)
KS_PENDING_MOVE(crackerChild)
