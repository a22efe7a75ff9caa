// Tamuron's ghost-fire launcher.
#include "fighters/launcher.h"
#include "fighters/tamuron/tamuronScript.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kCost = 300;
constexpr int kPower = 180;
constexpr int kMaxTurn = 512;      // lever aim at entry
constexpr int16_t kHandPart = 11;  // the casting hand

}  // namespace

void onibi(PL_DATA* pl) {
    if (!launchGaugeOk(pl, kCost)) return;
    const FA_REF ball = launchMove(pl, MV_ONIBIDAMA, DAM_BLOW4, kPower);
    if (!ball) return;

    launchEnter(pl, kHandPart);
    plRotateY(pl, 1);
    setShootVec(pl, kMaxTurn);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);

    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (st.phase == 0) {
            launchPay(pl, st, kCost);
        } else if (st.phase == 1 && (MTKeyFlags(pl->motion) & MTK_RELEASE)) {
            if (FA_DATA* fa = ball.get()) fa->cue = 1;
            st.phase = 2;
        }
        if (MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
