// Ravo's god phoenix (SPECIAL9): the phoenix summoned, then launched along his
// facing; the slot is held for the move's own course.
#include "fighters/launcher.h"
#include "fighters/ravo/ravoCommands.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kGodCost = RAVO_GOD_PHOENIX_COST;
constexpr int kGodMaxTurn = 300;    // lever aim before the launch
constexpr int32_t kGodRise = -360;  // the phoenix's fourth private word at the start

// The phoenix forms at the first 0x40 key once it stands ready, and flies at
// the release once it has formed; the lever aims it until then. No cue on the
// frame of the payment.
bool godCues(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& phoenix, void*) {
    FA_DATA* fa = phoenix.get();
    const int flags = launchKeyFlags(pl);
    if (!st.paidNow && st.phase == 1 && (flags & MTK_CUE40) && fa && fa->priv[0] == PHOENIX_HELD) {
        fa->cue = PHOENIX_CUE_FORM;
        st.phase = 2;
    } else if (st.phase == 2 && (flags & MTK_RELEASE) && fa && fa->priv[0] == PHOENIX_FORMING) {
        fa->cue = PHOENIX_CUE_RELEASE;
        st.aimed = true;
        st.phase = 3;
    }
    launchReaim(pl, st, kGodMaxTurn);
    return true;
}

}  // namespace

void god(PL_DATA* pl) {
    static constexpr int32_t kPriv[4] = {0, 0, 0, kGodRise};
    LAUNCH_SPEC spec{MV_GOD_PHOENIX, kGodCost, DAM_PUSH1, 0, pl->attackPart};
    spec.priv = kPriv;
    spec.holdsSlot = true;
    launchSpecial(pl, spec, godCues);
}
