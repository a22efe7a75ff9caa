// Ravo's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/launcher.h"
#include "state/actions/ravoActions.h"
#include "fighters/ravo/ravoScript.h"
#include "player/anim/facectrl.h"
#include "player/plsub.h"
#include "moves/ravo/ravoMoves.h"
#include "player/plact.h"
#include "state/records.h"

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
    case RAVO_BURNING_TRAIL: trail0(pl); return true;
    case RAVO_TRAIL_LANDING: trail1(pl); return true;
    case RAVO_BURST_END: end0(pl); return true;
    case RAVO_BURST_END_GRIP: end1(pl); return true;
    case RAVO_BURST_END_BLAST: end2(pl); return true;
    case RAVO_SPARK_RAIN: explode(pl); return true;
    case RAVO_TRIANGLE_HEAT: heat0(pl); return true;
    case RAVO_TRIANGLE_SEND: heat1(pl); return true;
    case RAVO_GOD_PHOENIX: god(pl); return true;
    case RAVO_NOVA_STANCE: nova0(pl); return true;
    case RAVO_NOVA_SHOT: nova1(pl); return true;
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
