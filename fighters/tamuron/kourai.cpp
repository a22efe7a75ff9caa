// Tamuron's rosary actions: the strike that gathers and throws it, and its
// later order. The rosary is his persistent slot (jyuzuFA), made by his main
// loop; no slot is taken here.
#include "fighters/launcher.h"
#include "fighters/tamuron/tamuronCommands.h"
#include "fighters/tamuron/tamuronScript.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kKouraiCost = TAMURON_KOURAIJYU_COST;
constexpr int kKouraiPower = -220;   // the contact deals no damage; the lock-on strikes
constexpr int kKouraiMaxTurn = 400;  // aim by re-press
constexpr int16_t kKouraiHandPart = 8;

}  // namespace

void kourai0(PL_DATA* pl) {
    const int side = pl->side & 1;
    const FA_REF rosary = kouraijyuWork[side].jyuzuFA;
    if (!rosary) {
        // His main loop found no slot for it this match: nothing to throw.
        pl->request = uint16_t(pl->originAction);
        return;
    }
    rosary->power = kKouraiPower;
    rosary->atkKind = DAM_ROSARY;
    rosary->targetType = launchTargetType(side);
    rosary->attackMask = launchAttackMask(side);
    tamuronEnter(pl, kKouraiHandPart);

    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        FA_DATA* fa = rosary.get();
        if (fa && fa->priv[0] == JYUZU_BACK) break;
        const int flags = MTKeyFlags(pl->motion);
        if (st.phase == 0) {
            launchPay(pl, st, kKouraiCost);
        } else if (st.phase == 1 && (flags & MTK_CUE40)) {
            if (fa) fa->cue = JYUZU_CUE_GATHER;
            st.phase = 2;
        } else if (st.phase == 2 && (flags & MTK_RELEASE)) {
            if (fa) fa->cue = JYUZU_CUE_THROW;
            st.phase = 3;
        }
        if (st.phase < 3) launchReaim(pl, st, kKouraiMaxTurn);
        if (MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}

void kourai1(PL_DATA* pl) {
    launchEnter(pl, pl->attackPart);
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    const FA_REF rosary = kouraijyuWork[pl->side & 1].jyuzuFA;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (MTKeyFlags(pl->motion) & MTK_CUE40)
            if (FA_DATA* fa = rosary.get()) fa->cue = JYUZU_CUE_ORDER;
        if (MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
