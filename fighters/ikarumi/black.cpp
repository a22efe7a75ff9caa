// Ikarumi's black sun: formed in her hand while the strong button stays held
// (holdLaunch, at most 181 frames past the motion); the follow-up turns her
// toward the lever by at most 1024, or to the opponent without one, and
// launches the sun along her facing at its first key flagged 2.
#include "fighters/ikarumi/ikarumiCommands.h"
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/launcher.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/di.h"
#include "runtime/sound.h"
#include "state/actions/ikarumiActions.h"

namespace {

constexpr int kMaxHold = 181;

// The sun comes with its words preset (the rate its size adds to the saved
// power, the kind of its crush) and takes its own target kind.
constexpr int32_t kPowerRate = 60;

void presetSun(FA_DATA* fa) {
    if (!fa) return;
    fa->priv[2] = kPowerRate;
    fa->priv[3] = DAM_BLOW4;
    fa->targetType = 0;
}

}  // namespace

void black0(PL_DATA* pl) {
    const ikarumiScript::HOLD_SPEC h{MV_BLACK_SUN, IKARUMI_BLACK_SUN_COST, DAM_CAPTURE, 300, PAD_STRONG, IKARUMI_BLACK_SUN_LAUNCH, false,
                                     kMaxHold};
    ikarumiScript::holdLaunch(pl, h, presetSun);
}

void black1(PL_DATA* pl) {
    const FA_REF sun = takeHeldRef(pl, MV_BLACK_SUN);
    launchEnter(pl, 11);
    if (pl->padLevel & PAD_LEVER)
        setShootVec(pl, 1024);
    else
        plRotateY(pl, 1);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);
    plSound(pl, 26);
    ikarumiScript::looseHeld(pl, sun, SUN_CUE_THROW, -1, true);
}
