// Dorak's execution: the launcher that waits for the construct's report, and
// the detonation under the throw camera.
#include "fighters/dorak/dorakCommands.h"
#include "fighters/dorak/dorakLaunch.h"
#include "fighters/dorak/dorakScript.h"
#include "fighters/launcher.h"
#include "moves/dorak/dorakMoves.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/actions/dorakActions.h"

namespace dorakScript {

namespace {

constexpr int kExecuteCost = DORAK_EXECUTION_COST;
constexpr int kExecutePower = -340;   // the catch does no damage
constexpr int kExecuteMaxTurn = 400;  // aim by re-press
constexpr int kSoundCharge = 20;      // own bank
constexpr int16_t kCastPart = 8;      // the construct itself charges on part 11
constexpr uint16_t kDetonate = DORAK_EXECUTION_BLAST;
constexpr uint16_t kExecuteRecovery = DORAK_EXECUTION_RECOVERY;

}  // namespace

void execute1(PL_DATA* pl) {
    const FA_REF construct = launchMove(pl, MV_EXECUTION_MOTHER, DAM_EXECUTION, kExecutePower);
    if (!construct) return;
    launchEnter(pl, kCastPart);
    faceAnimInit(pl, 1);
    LAUNCH_STATE st;
    // The action outlasts its motion: it ends on the construct's report.
    for (;;) {
        if (!reportLaunchFrame(pl, st, kExecuteCost, construct, EXECUTION_CUE_RELEASE, kExecuteMaxTurn)) return;
        FA_DATA* fa = construct.get();
        if (fa && fa->priv[0] == EXECUTION_HOLDING) {
            pl->request = kDetonate;
            holdSlot(pl, fa);
            return;
        }
        // The construct ended, or is gone without a word.
        if (!fa || fa->priv[0] >= EXECUTION_FIZZLING) {
            pl->request = kExecuteRecovery;
            return;
        }
    }
}

void execute2(PL_DATA* pl) {
    const HELD_MOVE held(pl, MV_EXECUTION_MOTHER);
    if (!enterFollowUp(pl, held, kExecuteRecovery)) return;
    TSCreateProcess(PROC_THROW_CAMERA, 4096, 0, pl);
    int phase = 0;
    do {
        plMove(pl);
        if (plPutObj(pl)) return;
        const int flags = launchKeyFlags(pl);
        FA_DATA* fa = held.live();
        if (phase == 0 && (flags & MTK_CUE80)) {
            plSound(pl, kSoundCharge, 0);
            phase = 1;
        } else if (phase == 1 && (flags & MTK_CUE40) && fa && fa->priv[0] == EXECUTION_HOLDING) {
            fa->cue = EXECUTION_CUE_DETONATE;
            cameraControlFlag = 1;
            phase = 2;
        }
    } while (launchAnimate(pl));
    getNextAction(pl);
}

}  // namespace dorakScript
