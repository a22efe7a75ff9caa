// What the special moves tell the fighter core of their records (moves.h).
#include "moves/moves.h"

namespace {

// The cloud is looked up under oppSide, the nova flare under the fighter's own side and only for
// Ravo.
bool moveGaugeHeld(const PL_DATA* pl, int oppSide) {
    return shadyCloudWork[oppSide].shadyCloudTouchFlag ||
           (pl->fighter == FT_RAVO && novaFlareWork[pl->side & 1].novaFlareFlag);
}

const FA_DATA* moveGravityWell(int side) { return gravityMotherWork[side].gravityFA; }

bool moveEarthGaleOn(int side) { return earthGaleWork[side].earthGaleCtrlFlag; }

bool moveShellUp(int side) { return freezitShellWork[side].shellFlag; }

}  // namespace

// Filled by position, so the order must match PL_MOVE_HOOKS; moveEarthGaleOn and moveShellUp share
// a signature, and swapping them would still compile.
const PL_MOVE_HOOKS moveCoreHooks = {moveGaugeHeld, moveGravityWell,
                                     moveEarthGaleOn, checkEarthGaleArea,
                                     moveShellUp};
