// Brond's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/brond/brondScript.h"
#include "moves/brond/brondMoves.h"
#include "player/anim/Accmain.h"
#include "player/plact.h"
#include "player/state/records.h"

bool brondAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_W: machineGun(pl); return true;  // his normal shot
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1: tow(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: brondScript::throw_(pl); return true;
    case ACT_SPECIAL1: stan(pl); return true;
    case ACT_SPECIAL1 + 1: boost0(pl); return true;
    case ACT_SPECIAL1 + 2:
    case ACT_SPECIAL1 + 7: boost1(pl); return true;
    case ACT_SPECIAL1 + 3: pile0(pl); return true;
    case ACT_SPECIAL1 + 4: pile1(pl); return true;
    case ACT_SPECIAL1 + 5: wboost0(pl); return true;
    case ACT_SPECIAL1 + 6: wboost1(pl); return true;
    case ACT_SPECIAL1 + 8: missile(pl); return true;
    case ACT_SPECIAL1 + 9: cannon(pl); return true;
    case ACT_SPECIAL1 + 10: cracker(pl); return true;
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
