// Fenro's serpent press: the serpent leaves at his release key and coils at his
// next key flagged 0x40; once it has caught the opponent, the follow-up drives
// its three last stages, each only when the serpent is ready for it.
#include "fighters/fenro/fenroActions.h"
#include "fighters/fenro/fenroCommands.h"
#include "fighters/fenro/fenroScript.h"
#include "fighters/launcher.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace {

constexpr int32_t kCaught = 1;  // the fourth private word's report of a catch
enum : int { PAID = 1, LOOSED, COILED };

bool steer(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& press, void*) {
    FA_DATA* fa = press.get();
    if (fa && pl->heldSlot != fa) holdSlot(pl, fa);
    if (fa && (fa->priv[3] & kCaught)) {
        pl->request = FENRO_SERPENT_PRESS_DRIVE;
        return false;
    }
    const int flags = launchKeyFlags(pl);
    if (st.phase == PAID && (flags & MTK_RELEASE) && fa && fa->priv[0] == 0) {
        fa->cue = 1;
        st.phase = LOOSED;
    } else if (st.phase == LOOSED && (flags & MTK_CUE40)) {
        if (fa) fa->cue = 5;
        st.phase = COILED;
    }
    return true;
}

constexpr LAUNCH_SPEC kSpec{.row = MV_SERPENT_PRESS_MOTHER, .cost = FENRO_SERPENT_PRESS_COST, .atkKind = DAM_CARRY2, .power = -380,
                            .part = 11};

// The follow-up's stages: cue n at its key while the serpent's first private
// word reads the stage before.
struct STAGE {
    int flag;
    int32_t ready;
    uint16_t cue;
};
constexpr STAGE kStages[] = {{MTK_CUE40, 1, 2}, {MTK_RELEASE, 2, 3}, {MTK_CUE80, 3, 4}};

}  // namespace

void press0(PL_DATA* pl) { launchSpecial(pl, kSpec, steer); }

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
