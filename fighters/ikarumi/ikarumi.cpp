// Ikarumi's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "fighters/ikarumi/ikarumiScript.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/plact.h"
#include "state/actions/ikarumiActions.h"
#include "state/records.h"

// Her own rows: the dark soul (40, 41), the throw, and her dark moves with
// their follow-ups (50..61).
bool ikarumiAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1: soul(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: ikarumiScript::throw_(pl); return true;
    case IKARUMI_MIRRORS_COFFIN: coffin0(pl); return true;
    case IKARUMI_COFFIN_FINISH: coffin1(pl); return true;
    case IKARUMI_SHADY_CLOUD: shady(pl); return true;
    case IKARUMI_DAGGERS_SHADOW: shadow0(pl); return true;
    case IKARUMI_DAGGERS_LOOSE: shadow1(pl); return true;
    case IKARUMI_NEGATIVE_GRAB: negative0(pl); return true;
    case IKARUMI_NEGATIVE_DRAIN: negative1(pl); return true;
    case IKARUMI_BLACK_SUN: black0(pl); return true;
    case IKARUMI_BLACK_SUN_LAUNCH: black1(pl); return true;
    case IKARUMI_DARKNESS_ALT:
    case IKARUMI_DARKNESS: darkness(pl); return true;
    case IKARUMI_DARK_WEDGE: dark(pl); return true;
    default: return false;
    }
}

void ikarumi(PL_DATA* pl) {
    firstPose(pl);
    shadyCloudWork[pl->side & 1].shadyCloudCtrlFlag = 0;
    fighterMainLoop(pl);
}
