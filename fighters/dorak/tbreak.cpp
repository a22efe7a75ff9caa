// Dorak's thunder break: the launcher that powers him up once its motion has
// played out.
#include "fighters/dorak/dorakLaunch.h"
#include "fighters/dorak/dorakCommands.h"
#include "fighters/dorak/dorakScript.h"
#include "fighters/launcher.h"
#include "moves/dorak/dorakMoves.h"
#include "player/anim/facectrl.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace dorakScript {

namespace {

constexpr int kTbreakCost = DORAK_THUNDER_BREAK_COST;
constexpr int16_t kChargeFrames = 600;  // the effect timer the break leaves
constexpr int16_t kTbreakHandPart = 8;

// The motion played out powers him up and sets the break off; a cancel leaves
// him without the charge.
bool chargeUp(PL_DATA* pl, int how, const FA_REF& brk, void*) {
    if (how == LAUNCH_ENDED_CANCEL) pl->effectTimer = 0;
    if (how != LAUNCH_ENDED_MOTION) return false;
    pl->effectTimer = kChargeFrames;
    if (FA_DATA* fa = brk.get()) fa->cue = BREAK_CUE_CHARGED;
    return false;
}

}  // namespace

void tbreak(PL_DATA* pl) {
    // The slot carries the row and its process only: the break hurts nobody.
    LAUNCH_SPEC spec{MV_THUNDER_BREAK, kTbreakCost, 0, 0, kTbreakHandPart};
    spec.pitch = false;
    spec.end = chargeUp;
    launchSpecial(pl, spec);
}

}  // namespace dorakScript
