// Dorak's electric shot: the launcher of the electric trigger and its
// alternate release.
#include "fighters/dorak/dorakLaunch.h"
#include "fighters/commands.h"
#include "fighters/dorak/dorakScript.h"
#include "fighters/launcher.h"
#include "moves/dorak/dorakMoves.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sound.h"

namespace dorakScript {

namespace {

constexpr int kElectCost = STRONG_SHOT_COST;
constexpr int kElectPower = 200;
constexpr int kElectMaxTurn = 500;  // lever aim at entry
constexpr int16_t kElectHandPart = 11;
constexpr int kSoundPay = 27;      // own bank, now and then at the payment
constexpr int kSoundStop = 22;

// The cues follow the keys, paid or not: the release, the cast's end, and the
// stop when the strong button, held from the start, is let go in the window
// (the key flagged 0x40): the alternate release then follows. `ctx`: whether
// the button has been up on some frame of the action.
bool triggerKeys(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& shot, void* ctx) {
    bool& letGo = *static_cast<bool*>(ctx);
    if (st.paidNow && (ksRand() & 3) == 0) plSound(pl, kSoundPay, 0);
    auto cue = [&shot](uint16_t c) {
        if (FA_DATA* fa = shot.get()) fa->cue = c;
    };
    const int flags = launchKeyFlags(pl);
    const FA_DATA* fa = shot.get();
    const uint16_t now = fa ? fa->cue : 0;
    if (now < ELEC_CUE_RELEASE && (flags & MTK_RELEASE)) cue(ELEC_CUE_RELEASE);
    if (flags & MTK_CUE80) cue(ELEC_CUE_END);
    if ((flags & MTK_CUE40) && (fa ? fa->cue : now) != ELEC_CUE_END && !letGo && !(pl->padLevel & PAD_STRONG) &&
        (pl->padOld & PAD_STRONG)) {
        pl->request = ACT_SHOOT_S1;
        cue(ELEC_CUE_STOP);
        return false;
    }
    if (!(pl->padLevel & PAD_STRONG)) letGo = true;
    return true;
}

}  // namespace

void elect1(PL_DATA* pl) {
    LAUNCH_SPEC spec{MV_ELEC_TRIGGER, kElectCost, DAM_BLOW4, kElectPower, kElectHandPart, kElectMaxTurn};
    spec.shotLauncher = true;
    bool letGo = false;  // the strong button has been up on some frame of the action
    launchSpecial(pl, spec, triggerKeys, &letGo);
}

void elect2(PL_DATA* pl) {
    pl->action = pl->request;
    plSound(pl, kSoundStop, 0);
    if (!playStanding(pl)) return;
    getNextAction(pl);
}

}  // namespace dorakScript
