// Lirel's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "fighters/lirel/lirelScript.h"
#include "moves/lirel/lirelMoves.h"
#include "player/plact.h"
#include "state/actions/lirelActions.h"
#include "state/records.h"

bool lirelAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0: slash(pl); return true;
    case ACT_SHOOT_S1: fighterCatch(pl); return true;  // her strong special is a catch
    case ACT_THROW0: lirelScript::throw0(pl); return true;
    case ACT_THROW1: lirelScript::throw1(pl); return true;
    case LIREL_AIR_CRESCENT:
    case LIREL_AIR_CRESCENT2: air(pl); return true;
    case LIREL_MISTRAL_TRAP: mistral(pl); return true;
    case LIREL_SYLPHEED_DANCE: silpheedDance(pl); return true;
    case LIREL_VORTEX_STREAM: vortex0(pl); return true;
    case LIREL_EARTH_GALE_ALT0:
    case LIREL_EARTH_GALE_ALT1:
    case LIREL_EARTH_GALE: gale(pl); return true;
    case LIREL_TRI_CRESCENT: tri0(pl); return true;
    case LIREL_TRI_CRESCENT2: tri1(pl); return true;
    case LIREL_VORTEX_POSE: vortex1(pl); return true;
    case LIREL_VORTEX_POSE_END: vortex2(pl); return true;
    case LIREL_RAMBU0:
    case LIREL_RAMBU1:
        // Her two empty rows: no command asks for them; a request that reaches
        // one stands in neutral, which spends its frames.
        neutral(pl);
        return true;
    case LIREL_SYLPHEED_SLASH: silsla(pl); return true;
    case LIREL_SUPER_DASH: superDash(pl); return true;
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
