// Fenro's water counter: the stance takes a fighter's blow that meets it on its
// keys flagged 0x40 (the barrier's body aside) into the water, costing another
// 225 of the gauge, and the counter and its finishing blow follow; a shot or a
// special move hits him as ever.
#include "fighters/fenro/fenroScript.h"
#include "fighters/launcher.h"
#include "moves/fenro/fenroMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/pldam.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/actions/fenroActions.h"

namespace {

constexpr int kSplashCost = 225;
constexpr int16_t kSplashHandPart = 8, kFootPart = 17;
constexpr int kSplashSoundCry = 26, kSoundWater = 29;  // own bank
constexpr int16_t kFinishPower = 350;
constexpr int16_t kFinishRadius = 200;
constexpr uint16_t kCounter = FENRO_SPLASH_COUNTER, kSplashFinish = FENRO_SPLASH_FINISH;

// A hit plPutObj reported during the stance: countered, or it stands.
void counter(PL_DATA* pl, const FA_REF& splash) {
    const DAMAGE_INFO* d = nullptr;
    if (launchCounterLook(pl, &d) != LAUNCH_HIT_COUNTERABLE) return;
    const DAM_ATTACKER a = damAttacker(d);
    const FA_DATA* fa = splash.get();
    if (!a.fighter || a.atkKind == DAM_BARRIER || !fa || fa->priv[3] != SPLASH_STANCE) return;
    launchCounterTake(pl, *d);
    pl->request = kCounter;
    launchPayCounter(pl, kSplashCost);
    // An opponent countered in an attack out of a dash counts as far into it.
    if (PL_DATA* opp = pl->opponent; opp && (opp->action == ACT_DATTACK_W || opp->action == ACT_DATTACK_S))
        opp->actionFrames = 100;
    TSCreateProcess(PROC_THROW_CAMERA, 4096, 0, pl);
}

// The stance: its end without a counter is cued at its key flagged 0x80.
constexpr LAUNCH_STANCE kSplashStance{.row = MV_AQUA_SPLASH, .atkKind = DAM_PRISON, .cost = kSplashCost, .paySound = -1,
                                .part = kSplashHandPart, .expression = 1, .cueFlag = MTK_CUE80,
                                .cue = SPLASH_CUE_STANCE_OVER};

}  // namespace

void splash0(PL_DATA* pl) { launchStance(pl, kSplashStance, counter); }

void splash1(PL_DATA* pl) {
    const FA_REF splash = takeHeldRef(pl, MV_AQUA_SPLASH);
    launchEnter(pl, pl->attackPart);
    if (FA_DATA* fa = splash.get()) fa->cue = SPLASH_CUE_CATCH;
    launchFace(pl, 0);
    bool risen = false;
    for (;;) {
        if (!launchFrame(pl)) return;
        FA_DATA* fa = splash.get();
        const bool ready = fa && (fa->priv[3] == SPLASH_STANCE || fa->priv[3] == SPLASH_CATCH);
        if (!risen && ready && (launchKeyFlags(pl) & MTK_CUE40)) {
            fa->cue = SPLASH_CUE_RUSH;
            if (ksRand() & 7) plSound(pl, kSplashSoundCry);
            plSound(pl, kSoundWater);
            risen = true;
        }
        if (!launchAnimate(pl)) break;
    }
    pl->request = kSplashFinish;
}

void splash2(PL_DATA* pl) {
    const FA_REF splash = takeHeldRef(pl, MV_AQUA_SPLASH);
    launchEnter(pl, kFootPart);
    launchFace(pl, 0);
    pl->status &= ~PL_ST_CONNECTED;
    pl->atkKind = DAM_BLOW4;
    pl->attackRadius = kFinishRadius;
    if (FA_DATA* fa = splash.get()) {
        fa->atkKind = DAM_BLOW4;
        fa->power = kFinishPower;
    }
    bool cued = false;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (!cued && (launchKeyFlags(pl) & MTK_RELEASE)) {
            if (FA_DATA* fa = splash.get()) fa->cue = SPLASH_CUE_FINISH;
            cued = true;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
