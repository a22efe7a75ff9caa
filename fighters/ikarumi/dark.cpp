// Ikarumi's dark wedges: two slots, the first wedge and the second (their first
// private words 0 and 1); once paid both are readied at the first key flagged
// 0x40 (second private words 1) and loosed together at the next flagged 2.
// Without a second slot, or when the second's process cannot be made, the
// first goes alone: its program already runs on its slot, which therefore is
// never given back under it.
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/ikarumi/ikarumiCommands.h"
#include "fighters/launcher.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"

namespace {

constexpr int kDarkCost = IKARUMI_DARK_WEDGE_COST, kDarkPower = 210;

}  // namespace

void dark(PL_DATA* pl) {
    FA_REF wedge[2];
    wedge[0] = launchMove(pl, MV_DARK_WEDGE, DAM_BLOW4, kDarkPower);
    if (!wedge[0]) return;
    wedge[0]->priv[0] = WEDGE_FIRST;
    wedge[1] = launchExtra(pl, MV_DARK_WEDGE, DAM_BLOW4, kDarkPower, 0);
    if (FA_DATA* fa = wedge[1].get()) fa->priv[0] = WEDGE_SECOND;

    launchStart(pl, 11);
    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        const int flags = launchKeyFlags(pl);
        if (st.phase == 0) {
            launchPay(pl, st, kDarkCost);
        } else if (st.phase == 1 && (flags & MTK_CUE40)) {
            for (const FA_REF& w : wedge)
                if (FA_DATA* fa = w.get()) fa->priv[1] = WEDGE_AIMED;
            st.phase = 2;
        } else if (st.phase == 2 && (flags & MTK_RELEASE)) {
            for (const FA_REF& w : wedge)
                if (FA_DATA* fa = w.get()) fa->cue = WEDGE_CUE_FLY;
            st.phase = 3;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
