// Nessa's noise stance and its counter. On the stance's keys flagged 0x40 a
// special move that strikes her is taken into the noise instead of hurting her
// (its power, turned against its owner, becomes the noise's) and the counter's
// blow follows; a fighter's blow or a normal shot hits her as ever. The blow
// itself takes any attack on its keys flagged 0x40 and plays on.
//
// A special move is told by its slot's class: every special-move program gives
// its slot the special's class at its set-up and the normal shot the shot's, so
// the class is read as exactly the special's. A slot whose class is still the
// slot search's preset (twice its index) has had no program declare it, and is
// not taken for a special.
#include "fighters/launcher.h"
#include "fighters/nessa/nessaScript.h"
#include "moves/nessa/nessaMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/pldam.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/nessaActions.h"

namespace {

constexpr int kNoiseCost = 225;
constexpr int kNoiseSoundPay = 26;  // own bank
constexpr int16_t kNoiseHandPart = 8;
// The stance: its end dissolves the field at its key flagged 0x80.
constexpr LAUNCH_STANCE kNoiseStance{.row = MV_TYRANT_NOISE, .atkKind = DAM_NOISE, .cost = kNoiseCost,
                                     .paySound = kNoiseSoundPay, .part = kNoiseHandPart, .expression = 2,
                                     .cueFlag = MTK_CUE80, .cue = NOISE_CUE_DISSOLVE};

// A hit plPutObj reported: true when the noise takes it (no damage). Any
// attacker, or only a special move.
bool takeIntoNoise(PL_DATA* pl, const FA_REF& noise, bool anyAttacker) {
    const DAMAGE_INFO* d = nullptr;
    if (launchCounterLook(pl, &d) != LAUNCH_HIT_COUNTERABLE) return false;
    if (!anyAttacker) {
        const DAM_ATTACKER a = damAttacker(d);
        if (!a.slot || a.cls != FA_CLS_SPECIAL) return false;
    }
    if (FA_DATA* fa = noise.get()) fa->power = int16_t(d->power > 0 ? -d->power : d->power);
    launchCounterTake(pl, *d);
    return true;
}

}  // namespace

void noise0(PL_DATA* pl) {
    launchStance(pl, kNoiseStance, [](PL_DATA* pl, const FA_REF& noise) {
        if (takeIntoNoise(pl, noise, false)) pl->request = NESSA_NOISE_COUNTER;
    });
}

void noise1(PL_DATA* pl) {
    const FA_REF noise = takeHeldRef(pl, MV_TYRANT_NOISE);
    launchEnter(pl, kNoiseHandPart);
    plRotateX(pl, 1);
    faceAnimInit(pl, 0);
    launchPayCounter(pl, kNoiseCost);
    bool cued = false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl) && !takeIntoNoise(pl, noise, true)) return;
        if (dashCheck(pl)) return;
        FA_DATA* fa = noise.get();
        if (!cued && fa && fa->priv[1] == NOISE_LIVE && (launchKeyFlags(pl) & MTK_RELEASE)) {
            fa->cue = NOISE_CUE_BEAM;
            cued = true;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
