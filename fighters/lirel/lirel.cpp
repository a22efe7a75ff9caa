// Lirel's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "fighters/lirel/lirelScript.h"
#include "moves/lirel/lirelMoves.h"
#include "player/plact.h"
#include "player/state/records.h"

bool lirelAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0: slash(pl); return true;
    case ACT_SHOOT_S1: fighterCatch(pl); return true;  // her strong special is a catch
    case ACT_THROW0: lirelScript::throw0(pl); return true;
    case ACT_THROW1: lirelScript::throw1(pl); return true;
    case ACT_SPECIAL1:
    case ACT_SPECIAL1 + 1: air(pl); return true;
    case ACT_SPECIAL1 + 2: mistral(pl); return true;
    case ACT_SPECIAL1 + 3: silpheedDance(pl); return true;
    case ACT_SPECIAL1 + 4: vortex0(pl); return true;
    case ACT_SPECIAL1 + 5:
    case ACT_SPECIAL1 + 6:
    case ACT_SPECIAL1 + 7: gale(pl); return true;
    case ACT_SPECIAL1 + 8: tri0(pl); return true;
    case ACT_SPECIAL1 + 9: tri1(pl); return true;
    case ACT_SPECIAL1 + 10: vortex1(pl); return true;
    case ACT_SPECIAL1 + 11: vortex2(pl); return true;
    case ACT_SPECIAL1 + 12:
    case ACT_SPECIAL1 + 13:
        // Her two empty rows: no command asks for them; a request that reaches
        // one stands in neutral, which spends its frames.
        neutral(pl);
        return true;
    case ACT_SPECIAL1 + 14: silsla(pl); return true;
    case ACT_SPECIAL1 + 15: superDash(pl); return true;
    default: return false;
    }
}

void lirel(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    earthGaleWork[s].earthGaleCtrlFlag = 0;
    triCrescentWork[s].triCrescentCtrlFlag = 0;
    triP[s] = nullptr;
    fighterMainLoop(pl);
}

void lirelScriptReset() {
    for (int s = 0; s < 2; ++s) {
        lirelSdXpos1[s] = lirelSdYpos1[s] = 0.0f;
        lirelSdXpos0[s] = lirelSdYpos0[s] = 0.0f;
        triP[s] = nullptr;
    }
}
