// Solen's ice-spines launcher.
#include "fighters/launcher.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/sound.h"

namespace {

constexpr int kCost = 400;
constexpr int kPower = 280;
constexpr int kSoundPay = 20;  // own bank
constexpr int16_t kHandPart = 8;
// The spikes appear at the release (cue 1) and shrink at the next cue (2).
constexpr int kCues[] = {MTK_RELEASE, MTK_CUE40};

}  // namespace

void spine(PL_DATA* pl) {
    const FA_REF shot = launchMove(pl, MV_FREEZIT_SPINE, DAM_BLOW4, kPower);
    if (!shot) return;
    solenCastEnter(pl, kHandPart);
    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (launchPay(pl, st, kCost))
            plSound(pl, kSoundPay);
        else
            solenCueStep(pl, shot.get(), st, kCues, 2);
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
