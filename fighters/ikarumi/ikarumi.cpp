// Ikarumi's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "fighters/ikarumi/ikarumiScript.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/plact.h"
#include "player/state/records.h"

// Her own rows: the dark soul (40, 41), the throw, and her dark moves with
// their follow-ups (50..61).
bool ikarumiAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1: soul(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: ikarumiScript::throw_(pl); return true;
    case ACT_SPECIAL1: coffin0(pl); return true;
    case ACT_SPECIAL1 + 1: coffin1(pl); return true;
    case ACT_SPECIAL1 + 2: shady(pl); return true;
    case ACT_SPECIAL1 + 3: shadow0(pl); return true;
    case ACT_SPECIAL1 + 4: shadow1(pl); return true;
    case ACT_SPECIAL1 + 5: negative0(pl); return true;
    case ACT_SPECIAL1 + 6: negative1(pl); return true;
    case ACT_SPECIAL1 + 7: black0(pl); return true;
    case ACT_SPECIAL1 + 8: black1(pl); return true;
    case ACT_SPECIAL1 + 9:
    case ACT_SPECIAL1 + 10: darkness(pl); return true;
    case ACT_SPECIAL1 + 11: dark(pl); return true;
    default: return false;
    }
}

void ikarumi(PL_DATA* pl) {
    firstPose(pl);
    shadyCloudWork[pl->side & 1].shadyCloudCtrlFlag = 0;
    fighterMainLoop(pl);
}
