// Ikarumi's mirrors' coffin: the coffin loosed at the first key flagged 2 once
// paid, its slot held; as soon as the opponent is caught in it (hit by the
// coffin's kind, from the front or from behind) the finish follows at once. The
// finish gives the held coffin its last blow's values, starts the throw camera,
// sounds at its key flagged 0x80, moves the camera on at the next flagged 0x40
// and cues the blow at the next flagged 2 on which the coffin still holds.
#include "fighters/ikarumi/ikarumiCommands.h"
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/launcher.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/actions/ikarumiActions.h"

namespace {

constexpr LAUNCH_CUE kCoffinCues[] = {{MTK_RELEASE, COFFIN_CUE_LOOSE}};
constexpr uint16_t kCoffinFinish = IKARUMI_COFFIN_FINISH;

bool coffinCaught(const PL_DATA* pl) {
    const PL_DATA* o = pl->opponent;
    return o && (o->damKind == DAM_COFFIN || o->damKind == DAM_COFFIN_BACK);
}

bool coffinStep(PL_DATA* pl, LAUNCH_STATE&, const FA_REF& move, void* held) {
    auto* h = static_cast<bool*>(held);
    if (!*h) {
        holdSlot(pl, move.get());
        *h = true;
    }
    if (!coffinCaught(pl)) return true;
    pl->request = kCoffinFinish;
    return false;
}

}  // namespace

void coffin0(PL_DATA* pl) {
    LAUNCH_SPEC s{};
    s.row = MV_MIRRORS_COFFIN_MOTHER;
    s.cost = IKARUMI_MIRRORS_COFFIN_COST;
    s.atkKind = DAM_COFFIN;
    s.power = -300;
    s.part = 11;
    s.cues = kCoffinCues;
    s.cueNum = 1;
    bool held = false;
    launchSpecial(pl, s, coffinStep, &held);
}

void coffin1(PL_DATA* pl) {
    const FA_REF coffin = takeHeldRef(pl, MV_MIRRORS_COFFIN_MOTHER);
    if (FA_DATA* fa = coffin.get()) {
        fa->power = 150;
        fa->atkKind = DAM_BLOW4;
    }
    TSCreateProcess(PROC_THROW_CAMERA, 4096, 0, pl);
    launchStart(pl, pl->attackPart);
    int step = 0;
    for (;;) {
        if (!launchFrame(pl)) return;
        const int flags = launchKeyFlags(pl);
        if (step == 0 && (flags & MTK_CUE80)) {
            plSound(pl, 23);
            step = 1;
        } else if (step == 1 && (flags & MTK_CUE40)) {
            cameraControlFlag = 1;
            step = 2;
        } else if (step == 2 && (flags & MTK_RELEASE)) {
            FA_DATA* fa = coffin.get();
            if (fa && fa->priv[1] == COFFIN_HOLDS) {  // it still holds
                fa->cue = COFFIN_CUE_BLOW;
                step = 3;
            }
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
