// Vorlash's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/vorlash/vorlashScript.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/plact.h"
#include "player/state/records.h"

bool vorlashAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0: bullet1(pl); return true;
    case ACT_SHOOT_S1: bullet2(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: vorlashScript::throw_(pl); return true;
    case ACT_SPECIAL1: satelite(pl, 1); return true;
    case ACT_SPECIAL1 + 1: satelite(pl, 2); return true;
    case ACT_SPECIAL1 + 2: asteroid(pl); return true;
    case ACT_SPECIAL1 + 3: meteo(pl); return true;
    case ACT_SPECIAL1 + 4: butcher0(pl); return true;
    case ACT_SPECIAL1 + 5: butcher1(pl); return true;
    case ACT_SPECIAL1 + 6: butcher2(pl); return true;
    case ACT_SPECIAL1 + 7: wall0(pl); return true;
    case ACT_SPECIAL1 + 8: wall1(pl); return true;
    case ACT_SPECIAL1 + 9:
    case ACT_SPECIAL1 + 11: wall2(pl); return true;
    case ACT_SPECIAL1 + 10:
    case ACT_SPECIAL1 + 12: wall3(pl); return true;
    case ACT_SPECIAL1 + 13: gravity(pl); return true;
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
