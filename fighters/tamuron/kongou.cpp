// Tamuron's ring attack: the cast that stays until the rings report, and its
// endings.
#include "fighters/launcher.h"
#include "fighters/tamuron/tamuronCommands.h"
#include "fighters/tamuron/tamuronScript.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "state/actions/tamuronActions.h"

namespace {

constexpr int kKongouCost = TAMURON_KONGOURIN_COST;
constexpr int kKongouPower = -260;
constexpr uint16_t kEnding = TAMURON_KONGOURIN_END;

}  // namespace

void kongou0(PL_DATA* pl) {
    const FA_REF ring = launchMove(pl, MV_KONGOURIN, DAM_BUTCHER, kKongouPower);
    if (!ring) return;
    tamuronEnter(pl, pl->attackPart);

    LAUNCH_STATE st;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        MTChangeAnim(pl->motion, 1);  // the last pose holds until the rings report
        if (dashCheck(pl)) return;
        if (st.phase == 0) {
            launchPay(pl, st, kKongouCost);
        } else if (st.phase == 1 && (MTKeyFlags(pl->motion) & MTK_RELEASE)) {
            if (FA_DATA* fa = ring.get()) fa->cue = KONGOU_CUE_RELEASE;
            st.phase = 2;
        }
        const FA_DATA* fa = ring.get();
        if (!fa) {
            // The rings are gone without their report: nothing to wait for.
            getNextAction(pl);
            return;
        }
        if (fa->priv[0] >= KONGOU_COLLAPSE) {
            pl->request = kEnding;
            return;
        }
    }
}

void kongou1(PL_DATA* pl) {
    launchEnter(pl, pl->attackPart);
    do {
        plMove(pl);
        if (plPutObj(pl)) return;
    } while (MTChangeAnim(pl->motion, 1));
    getNextAction(pl);
}
