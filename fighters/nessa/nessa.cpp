// Nessa's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "game/state/world.h"
#include "moves/nessa/nessaMoves.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "player/state/records.h"
#include "runtime/Tssvc.h"

// None of the own rows has its routine yet: the shared frame's stand-ins run them.
bool nessaAction(PL_DATA*, uint16_t) { return false; }

void nessa(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    preludeKeyWork[s].preludeNum = 0;
    tinkerBellWork[s].optionFA = nullptr;
    holyPurgeMotherWork[s].holyPurgeFlag = 0;
    // Her fairy, except in the attract demo's matches; the move publishes its slot.
    if (!attractDemoFlag) {
        if (FA_DATA* fa = mainSlot(pl, MV_TINKER_BELL, 1)) {
            fa->power = 210;
            fa->priv[2] = 70;
            fa->priv[3] = 680;
            fa->attackMask = s ? 0x8000 : 0x4000;
            if (!TSCreateProcess(fa->ownerTag, 4096, 0, fa)) {
                fa->status = 0;
                pl->request = uint16_t(pl->originAction);
                pl->status |= PL_ST_SPECIAL_REFUSED;
            }
        }
    }
    fighterMainLoop(pl);
}
