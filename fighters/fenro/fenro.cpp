// Fenro's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/fenro/fenroScript.h"
#include "moves/fenro/fenroMoves.h"
#include "player/plact.h"
#include "state/actions/fenroActions.h"
#include "state/records.h"

// His own rows: the spiral (40) and a catch (41), his leaping throw (43, 44),
// the gimlet and its stabs (50..53), the splash stance, counter and finish
// (54..56), the teeth and their bite (57, 58), the blade (59), the mine (60)
// and the serpent press with its follow-up (61, 62).
bool fenroAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0: spiral(pl); return true;
    case ACT_SHOOT_S1: fighterCatch(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: fenroScript::throw_(pl); return true;
    case FENRO_AQUA_GIMLET: gimlet0(pl); return true;
    case FENRO_GIMLET_ONE:
    case FENRO_GIMLET_TWO:
    case FENRO_GIMLET_THREE: gimlet1(pl); return true;
    case FENRO_AQUA_SPLASH: splash0(pl); return true;
    case FENRO_SPLASH_COUNTER: splash1(pl); return true;
    case FENRO_SPLASH_FINISH: splash2(pl); return true;
    case FENRO_LIQUID_TEETH: teeth0(pl); return true;
    case FENRO_TEETH_BITE: teeth1(pl); return true;
    case FENRO_HYDRO_BLADE: blade(pl); return true;
    case FENRO_BUBBLE_MINE: bubble(pl); return true;
    case FENRO_SERPENT_PRESS: press0(pl); return true;
    case FENRO_SERPENT_PRESS_DRIVE: press1(pl); return true;
    default: return false;
    }
}

void fenro(PL_DATA* pl) {
    firstPose(pl);
    bubbleMineWork[pl->side & 1].bubbleMineFlag = 0;
    fighterMainLoop(pl);
}
