// Ravo's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/plact.h"
#include "player/state/records.h"

// His own rows: the fire shot (40, 41) and the throw; his talk rows stand in
// neutral.
bool ravoAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_TALK0:
    case ACT_TALK1:
        neutral(pl);
        return true;
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1:
        flame1(pl);
        return true;
    case ACT_THROW0:
    case ACT_THROW1:
        ravoScript::throw_(pl);
        return true;
    default:
        return false;
    }
}

void ravo(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    novaFlareWork[s].novaFlareFlag = 0;
    triangleHeatWork[s].triangleFA = nullptr;
    fighterMainLoop(pl);
}
