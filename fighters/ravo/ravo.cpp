// Ravo's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/launcher.h"
#include "fighters/ravo/ravoScript.h"
#include "player/anim/facectrl.h"
#include "player/plsub.h"
#include "moves/ravo/ravoMoves.h"
#include "player/plact.h"
#include "player/state/records.h"

// His own rows: the fire shot (40, 41), the throw and his specials 50 to 60;
// his talk rows stand in neutral.
bool ravoAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_TALK0:
    case ACT_TALK1: neutral(pl); return true;
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1: flame1(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: ravoScript::throw_(pl); return true;
    case ACT_SPECIAL1: trail0(pl); return true;
    case ACT_SPECIAL1 + 1: trail1(pl); return true;
    case ACT_SPECIAL1 + 2: end0(pl); return true;
    case ACT_SPECIAL1 + 3: end1(pl); return true;
    case ACT_SPECIAL1 + 4: end2(pl); return true;
    case ACT_SPECIAL1 + 5: explode(pl); return true;
    case ACT_SPECIAL1 + 6: heat0(pl); return true;
    case ACT_SPECIAL1 + 7: heat1(pl); return true;
    case ACT_SPECIAL1 + 8: god(pl); return true;
    case ACT_SPECIAL1 + 9: nova0(pl); return true;
    case ACT_SPECIAL1 + 10: nova1(pl); return true;
    default: return false;
    }
}

void ravoEnter(PL_DATA* pl, int16_t attackPart) {
    launchEnter(pl, attackPart);
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);
}

void ravo(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    novaFlareWork[s].novaFlareFlag = 0;
    triangleHeatWork[s].triangleFA = nullptr;
    fighterMainLoop(pl);
}
