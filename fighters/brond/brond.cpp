// Brond's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/brond/brondScript.h"
#include "moves/brond/brondMoves.h"
#include "player/anim/Accmain.h"
#include "player/plact.h"
#include "state/actions/brondActions.h"
#include "state/records.h"

bool brondAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_W: machineGun(pl); return true;  // his normal shot
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1: tow(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: brondScript::throw_(pl); return true;
    case BROND_STAN_CHOREDER: stan(pl); return true;
    case BROND_BOOST_ARM: boost0(pl); return true;
    case BROND_BOOST_CATCH:
    case BROND_WIRE_BOOST_CATCH: boost1(pl); return true;
    case BROND_PILE_PULL: pile0(pl); return true;
    case BROND_PILE_DRIVER: pile1(pl); return true;
    case BROND_WIRE_BOOST: wboost0(pl); return true;
    case BROND_WIRE_BOOST_WAIT: wboost1(pl); return true;
    case BROND_ALL_RANGE_MISSILE: missile(pl); return true;
    case BROND_PLASMA_CANNON: cannon(pl); return true;
    case BROND_CRACKER: cracker(pl); return true;
    default: return false;
    }
}

void brond(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    plasmaCannonWork[s].plasmaCannonFlag = 0;
    allRangeMissileWork[s].allRangeCtrlFlag = 0;
    accBrondFlag[s] = 0;
    startCartridges(pl);
    fighterMainLoop(pl);
}
