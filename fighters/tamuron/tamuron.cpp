// Tamuron's script: the main loop with its set-up, and his own action hook.
#include "fighters/fighters.h"

#include "fighters/launcher.h"
#include "fighters/tamuron/tamuronScript.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/anim/Accmain.h"
#include "player/anim/facectrl.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "player/plsub.h"
#include "player/state/records.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

void tamuronEnter(PL_DATA* pl, int16_t attackPart) {
    launchEnter(pl, attackPart);
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);
}

// His own rows: the ghost fire (40); his strong special is a catch, his second
// throw the dash attack; the talismans, the protective circle, the rosary, the
// binding spell and its contest, the talisman volley and the ring attack (50 to
// 63; 64 to 69 stand in neutral).
bool tamuronAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0: onibi(pl); return true;
    case ACT_SHOOT_S1: fighterCatch(pl); return true;
    case ACT_THROW1: fighterABA(pl); return true;
    case ACT_SPECIAL1: renen(pl); return true;
    case ACT_SPECIAL1 + 1: gohou(pl); return true;
    case ACT_SPECIAL1 + 2: kourai0(pl); return true;
    case ACT_SPECIAL1 + 3: kourai1(pl); return true;
    case ACT_SPECIAL1 + 4: jyubaku0(pl); return true;
    case ACT_SPECIAL1 + 5: jyubaku1(pl); return true;
    case ACT_SPECIAL1 + 6: fugo(pl); return true;
    case ACT_SPECIAL1 + 7:
    case ACT_SPECIAL1 + 8:
    case ACT_SPECIAL1 + 9: kongou0(pl); return true;
    case ACT_SPECIAL1 + 10:
    case ACT_SPECIAL1 + 11:
    case ACT_SPECIAL1 + 12:
    case ACT_SPECIAL1 + 13: kongou1(pl); return true;
    default: return false;
    }
}

void tamuron(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    TSCreateProcess(PROC_RENENFU_MANAGE, 4096, 0, pl);
    // The rosary lives for the whole match (the match's set-up clears its
    // reference); its power, ATK and masks come with the action that sends it.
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
