// Vorlash's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/vorlash/vorlashScript.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/plact.h"
#include "state/actions/vorlashActions.h"
#include "state/records.h"

bool vorlashAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0: bullet1(pl); return true;
    case ACT_SHOOT_S1: bullet2(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: vorlashScript::throw_(pl); return true;
    case VORLASH_SEND_ROCK: satelite(pl, ASTEROID_CUE_ONE); return true;
    case VORLASH_SEND_ROCKS: satelite(pl, ASTEROID_CUE_ALL); return true;
    case VORLASH_ASTEROID_FIELD: asteroid(pl); return true;
    case VORLASH_METEO_HAMMER: meteo(pl); return true;
    case VORLASH_BUTCHER_GRAB: butcher0(pl); return true;
    case VORLASH_BUTCHER_CLIMB: butcher1(pl); return true;
    case VORLASH_BUTCHER_DROP: butcher2(pl); return true;
    case VORLASH_WALL_GRAB: wall0(pl); return true;
    case VORLASH_WALL_CARRY: wall1(pl); return true;
    case VORLASH_WALL_DRAG_UP:
    case VORLASH_WALL_DRAG_DOWN: wall2(pl); return true;
    case VORLASH_WALL_THROW_UP:
    case VORLASH_WALL_THROW_DOWN: wall3(pl); return true;
    case VORLASH_GRAVITY_FIELD: gravity(pl); return true;
    default: return false;
    }
}

void vorlash(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    asteroidMotherWork[s].asteroidFA = nullptr;
    gravityMotherWork[s].gravityFA = nullptr;
    fighterMainLoop(pl);
}
