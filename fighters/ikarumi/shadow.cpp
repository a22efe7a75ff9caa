// Ikarumi's dagger volley: the daggers gather in her hand and charge while the
// weak button stays held (holdLaunch); the follow-up looses them at its first
// key flagged 2, aimed with the lever by at most 260 without turning to the
// opponent.
#include "fighters/ikarumi/ikarumiCommands.h"
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/launcher.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/di.h"
#include "state/actions/ikarumiActions.h"

void shadow0(PL_DATA* pl) {
    const ikarumiScript::HOLD_SPEC h{MV_DAGGERS_SHADOW_PARENT, IKARUMI_DAGGERS_SHADOW_COST, DAM_BLOW4, 180, PAD_WEAK, IKARUMI_DAGGERS_LOOSE,
                                     true, 0};
    ikarumiScript::holdLaunch(pl, h, nullptr);
}

void shadow1(PL_DATA* pl) {
    const FA_REF daggers = takeHeldRef(pl, MV_DAGGERS_SHADOW_PARENT);
    launchEnter(pl, 11);
    setShootVec(pl, 260);
    ikarumiScript::looseHeld(pl, daggers, DAGGERS_CUE_LOOSE, 30, false);
}
