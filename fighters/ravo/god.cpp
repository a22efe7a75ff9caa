// Ravo's god phoenix (SPECIAL9): the phoenix summoned, then launched along his
// facing; the slot is held for the move's own course.
#include "fighters/launcher.h"
#include "fighters/ravo/ravoScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kCost = 900;
constexpr int kMaxTurn = 300;      // lever aim before the launch
constexpr int32_t kRise = -360;    // the phoenix's fourth private word at the start

}  // namespace

void god(PL_DATA* pl) {
    const FA_REF phoenix = launchMove(pl, MV_GOD_PHOENIX, DAM_PUSH1, 0);
    if (!phoenix) return;
    phoenix->priv[3] = kRise;
    ravoEnter(pl, pl->attackPart);
    holdSlot(pl, phoenix);

    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        FA_DATA* fa = phoenix.get();
        const int flags = pl->motion ? MTKeyFlags(pl->motion) : 0;
        if (st.phase == 0) {
            launchPay(pl, st, kCost);
        } else if (st.phase == 1 && (flags & MTK_CUE40) && fa && fa->priv[0] == 0) {
            fa->cue = 1;
            st.phase = 2;
        } else if (st.phase == 2 && (flags & MTK_RELEASE) && fa && fa->priv[0] == 1) {
            fa->cue = 2;
            st.aimed = true;
            st.phase = 3;
        }
        launchReaim(pl, st, kMaxTurn);
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
