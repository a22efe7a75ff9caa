// Ravo's fire-shot launcher.
#include "fighters/launcher.h"
#include "fighters/ravo/ravoActions.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kCost = 300;
constexpr int kPower = 180;
constexpr int kMaxTurn = 340;     // lever aim at entry
constexpr int16_t kHandPart = 8;  // the casting hand
constexpr uint16_t kNovaShot = RAVO_NOVA_SHOT;

}  // namespace

void flame1(PL_DATA* pl) {
    const int side = pl->side & 1;
    if (novaFlareWork[side].novaFlareFlag) {
        pl->request = kNovaShot;
        pl->param[0] = 0;
        return;
    }
    if (!launchGaugeOk(pl, kCost)) return;
    FA_REF shot = launchMove(pl, MV_FLAME_SHOOT, DAM_BLOW4, kPower);
    if (!shot) return;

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
        } else if (st.phase == 1 && pl->motion && (MTKeyFlags(pl->motion) & MTK_RELEASE)) {
            if (FA_DATA* fa = shot.get()) fa->cue = 1;
            st.phase = 2;
        }
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
