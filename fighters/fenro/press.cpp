// Fenro's serpent press: the serpent leaves at his release key and coils at his
// next key flagged 0x40; once it has caught the opponent, the follow-up drives
// its three last stages, each only when the serpent is ready for it.
#include "fighters/fenro/fenroCommands.h"
#include "fighters/fenro/fenroScript.h"
#include "fighters/launcher.h"
#include "moves/fenro/fenroMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "state/actions/fenroActions.h"

namespace {

enum : int { PRESS_PAID = 1, PRESS_LOOSED, COILED };

bool pressSteer(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& press, void*) {
    FA_DATA* fa = press.get();
    if (fa && pl->heldSlot != fa) holdSlot(pl, fa);
    if (fa && (fa->priv[3] & SERPENT_CAUGHT)) {
        pl->request = FENRO_SERPENT_PRESS_DRIVE;
        return false;
    }
    const int flags = launchKeyFlags(pl);
    if (st.phase == PRESS_PAID && (flags & MTK_RELEASE) && fa && fa->priv[0] == SERPENT_GATHER) {
        fa->cue = SERPENT_CUE_RISE;
        st.phase = PRESS_LOOSED;
    } else if (st.phase == PRESS_LOOSED && (flags & MTK_CUE40)) {
        if (fa) fa->cue = SERPENT_CUE_COIL;
        st.phase = COILED;
    }
    return true;
}

constexpr LAUNCH_SPEC kPressSpec{
    .row = MV_SERPENT_PRESS_MOTHER, .cost = FENRO_SERPENT_PRESS_COST, .atkKind = DAM_CARRY2, .power = -380, .part = 11};

// The follow-up's stages: each cue at its key once the head stands in the
// state before it.
struct STAGE {
    int flag;
    int32_t ready;
    uint16_t cue;
};
constexpr STAGE kStages[] = {{MTK_CUE40, SERPENT_RISING, SERPENT_CUE_REAR},
                             {MTK_RELEASE, SERPENT_REARING, SERPENT_CUE_TRUNK},
                             {MTK_CUE80, SERPENT_TRUNK, SERPENT_CUE_STRIKE}};

}  // namespace

void press0(PL_DATA* pl) { launchSpecial(pl, kPressSpec, pressSteer); }

void press1(PL_DATA* pl) {
    const FA_REF press = takeHeldRef(pl, MV_SERPENT_PRESS_MOTHER);
    launchEnter(pl, pl->attackPart);
    launchFace(pl, 0);
    TSCreateProcess(PROC_THROW_CAMERA, 4096, 0, pl);
    size_t stage = 0;
    for (;;) {
        if (!launchFrame(pl)) return;
        FA_DATA* fa = press.get();
        if (fa && stage < sizeof kStages / sizeof kStages[0]) {
            const STAGE& s = kStages[stage];
            if ((launchKeyFlags(pl) & s.flag) && fa->priv[0] == s.ready) {
                fa->cue = s.cue;
                ++stage;
            }
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
