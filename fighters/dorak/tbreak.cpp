// Dorak's thunder break: the launcher that powers him up once its motion has
// played out.
#include "fighters/dorak/dorakLaunch.h"
#include "fighters/dorak/dorakScript.h"
#include "fighters/launcher.h"
#include "player/anim/facectrl.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace dorakScript {

namespace {

constexpr int kCost = 450;
constexpr int16_t kChargeFrames = 600;  // the effect timer the break leaves
constexpr int16_t kHandPart = 8;

}  // namespace

void tbreak(PL_DATA* pl) {
    // The slot carries the row and its process only: the break hurts nobody.
    const FA_REF brk = launchMove(pl, MV_THUNDER_BREAK, 0, 0);
    if (!brk) return;
    launchEnter(pl, kHandPart);
    plRotateY(pl, 1);
    faceAnimInit(pl, 1);
    LAUNCH_STATE st;
    do {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (dashCheck(pl)) {
            pl->effectTimer = 0;
            return;
        }
        launchPay(pl, st, kCost);
    } while (launchAnimate(pl));
    pl->effectTimer = kChargeFrames;
    if (FA_DATA* fa = brk.get()) fa->cue = 1;
    getNextAction(pl);
}

}  // namespace dorakScript
