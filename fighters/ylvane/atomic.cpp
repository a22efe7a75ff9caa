// Ylvane's atomic burner: once its flames have caught the opponent (its report)
// her key flagged 0x40 closes the fire ring on it: the follow-up gives the ring
// its blows, follows the opponent while the ring holds, signals the camera at
// its key flagged 0x40 and tightens the ring at the release key from there.
#include "fighters/launcher.h"
#include "fighters/ylvane/ylvaneCommands.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/actions/ylvaneActions.h"

namespace {

constexpr LAUNCH_CUE kAtomicRelease[] = {{MTK_RELEASE, BURNER_CUE_RELEASE}};
constexpr uint16_t kCueRing = BURNER_CUE_GATHER, kCueClose = BURNER_CUE_FIRE, kCueSpread = BURNER_CUE_FADE;
constexpr int16_t kRingPower = 15;

bool atomicCaught(PL_DATA* pl, LAUNCH_STATE&, const FA_REF& burner, void*) {
    const FA_DATA* fa = burner.get();
    if (!fa || fa->priv[0] != BURNER_BALL_STRUCK || !(launchKeyFlags(pl) & MTK_CUE40)) return true;
    pl->request = YLVANE_ATOMIC_RING;
    return false;
}

}  // namespace

void atomic0(PL_DATA* pl) {
    const LAUNCH_SPEC spec{.row = MV_ATOMIC_BURNER, .cost = YLVANE_ATOMIC_BURNER_COST, .atkKind = DAM_CARRY2, .power = -380,
                           .part = pl->attackPart, .cues = kAtomicRelease, .cueNum = 1, .holdsSlot = true};
    launchSpecial(pl, spec, atomicCaught);
}

void atomic1(PL_DATA* pl) {
    const FA_REF ring = takeHeldRef(pl, MV_ATOMIC_BURNER);
    launchEnter(pl, pl->attackPart);
    launchFace(pl, 0);
    if (FA_DATA* fa = ring.get()) {
        fa->cue = kCueRing;
        fa->atkKind = DAM_CARRIED_FLINCH1;
        fa->power = kRingPower;
    }
    TSCreateProcess(PROC_THROW_CAMERA, 4096, 0, pl);
    bool marked = false, closed = false;
    for (;;) {
        if (!launchFrame(pl)) return;
        FA_DATA* fa = ring.get();
        if (fa && fa->cue < kCueSpread) {
            plRotateY(pl, 0);
            plRotateX(pl, 0);
        }
        const int flags = launchKeyFlags(pl);
        if (!marked && (flags & MTK_CUE40)) {
            cameraControlFlag = 1;
            marked = true;
        }
        if (marked && !closed && (flags & MTK_RELEASE)) {
            if (fa) fa->cue = kCueClose;
            closed = true;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
