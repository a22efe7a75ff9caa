// Ylvane's chasing flames: launched without a cue and loosed only once her
// motion has played out (an interrupted action never looses them); her effect
// timer runs their time.
#include "fighters/launcher.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"

namespace {

constexpr int kCost = 500;
constexpr int kPower = 160;
constexpr int16_t kTimer = 420;

}  // namespace

void chaser(PL_DATA* pl) {
    const FA_REF flames = launchMove(pl, MV_FLAME_CHASER, DAM_BLOW4, kPower);
    if (!flames) return;
    launchEnter(pl, pl->attackPart);
    launchFace(pl, 0);
    faceAnimInit(pl, 1);
    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        launchPay(pl, st, kCost);
        if (!launchAnimate(pl)) break;
    }
    pl->effectTimer = kTimer;
    if (FA_DATA* fa = flames.get()) fa->cue = 1;
    getNextAction(pl);
}
