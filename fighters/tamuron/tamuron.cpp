// Tamuron's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "moves/tamuron/tamuronMoves.h"
#include "player/anim/Accmain.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "player/state/records.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

// His own rows: his strong special is a catch, his second throw the dash attack.
bool tamuronAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S1:
        fighterCatch(pl);
        return true;
    case ACT_THROW1:
        fighterABA(pl);
        return true;
    default:
        return false;
    }
}

void tamuron(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    TSCreateProcess(PROC_RENENFU_MANAGE, 4096, 0, pl);
    // The rosary lives for the whole match; its power, ATK and masks come with
    // the action that sends it.
    if (!kouraijyuWork[s].jyuzuFA) {
        FA_DATA* fa = mainSlot(pl, MV_KOURAIJYU, 0);
        if (fa && !TSCreateProcess(fa->ownerTag, 4096, 0, fa)) fa->status = 0;
        kouraijyuWork[s].jyuzuFA = fa && fa->status ? fa : nullptr;
    }
    renenfuWork[s].renenfuNum = 0;
    renenfuWork[s].renenfuNum2 = 0;
    accTamuronFlag[s] = 0;
    fighterMainLoop(pl);
}
