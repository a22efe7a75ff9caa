// Solen's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/solen/solenScript.h"
#include "moves/solen/solenMoves.h"
#include "player/plact.h"
#include "state/actions/solenActions.h"
#include "state/records.h"

// His own rows: the ice lance (40, 41), the spines (50), the shell (51), the
// prison (52), the spear and its throw (53, 54) and the blizzard tooth (57).
bool solenAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1:
        lance(pl);
        return true;
    case SOLEN_FREEZIT_SPINE:
        spine(pl);
        return true;
    case SOLEN_FREEZIT_SHELL:
        shell(pl);
        return true;
    case SOLEN_FREEZIT_PRISON:
        prison(pl);
        return true;
    case SOLEN_FREEZIT_SPEAR:
        spear0(pl);
        return true;
    case SOLEN_SPEAR_THROW:
        spear1(pl);
        return true;
    case SOLEN_BLIZZARD_TOOTH:
        tooth(pl);
        return true;
    default:
        return false;
    }
}

void solen(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    freezitPrisonWork[s].prisonFlag = 0;
    freezitShellWork[s].shellFlag = 0;
    fighterMainLoop(pl);
}
