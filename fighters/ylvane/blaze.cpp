// Ylvane's blazing shot: it leaves her hand at the release key; letting the
// strong button go on a frame of a key flagged 0x40 splits it into its fan and
// the split's motion follows. Let go on another frame, the split is forfeit;
// held past the motion, she holds her pose until it is let go and splits it
// then (unless she is hit, or the blaze is gone or takes no more orders).
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/di.h"

namespace {

constexpr int kBlazeCost = STRONG_SHOT_COST;
constexpr int kBlazePower = 200;
constexpr int kBlazeMaxTurn = 400;
constexpr int16_t kBlazeHandPart = 11;
constexpr int32_t kBlazeChildPower = 60;  // the fan's shots (third private word)
constexpr LAUNCH_CUE kBlazeCues[] = {{MTK_RELEASE, BLAZE_CUE_RELEASE}};

bool blazeHeld(const PL_DATA* pl) { return (pl->padLevel & PAD_STRONG) != 0; }

// The split on a release: true when it was ordered (the split's motion requested).
bool split(PL_DATA* pl, const FA_REF& blaze, bool& released) {
    FA_DATA* fa = blaze.get();
    if (!released && fa && fa->cue != BLAZE_CUE_LATE && (launchKeyFlags(pl) & MTK_CUE40) && (pl->padOld & PAD_STRONG) &&
        !blazeHeld(pl)) {
        fa->cue = BLAZE_CUE_BURST;
        pl->request = ACT_SHOOT_S1;
        return true;
    }
    if (!blazeHeld(pl)) released = true;
    return false;
}

}  // namespace

void blaze1(PL_DATA* pl) {
    if (!launchGaugeOk(pl, kBlazeCost)) return;
    const FA_REF blaze = launchMove(pl, MV_BLAZE_SHOT_MOTHER, DAM_BLOW4, kBlazePower);
    if (!blaze) return;
    blaze->priv[2] = kBlazeChildPower;
    launchEnter(pl, kBlazeHandPart);
    launchFace(pl, kBlazeMaxTurn);
    faceAnimInit(pl, 1);
    LAUNCH_STATE st;
    bool released = false;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (st.phase == 0)
            launchPay(pl, st, kBlazeCost);
        else
            launchCues(pl, st, blaze, kBlazeCues, 1);
        if (split(pl, blaze, released)) return;
        if (!launchAnimate(pl)) break;
    }
    if (!released && blazeHeld(pl)) {
        for (;;) {
            plMove(pl);
            if (plPutObj(pl)) return;
            FA_DATA* fa = blaze.get();
            if (!fa || fa->cue == BLAZE_CUE_LATE) return;
            if (!blazeHeld(pl)) {
                fa->cue = BLAZE_CUE_BURST;
                pl->request = ACT_SHOOT_S1;
                return;
            }
        }
    }
    getNextAction(pl);
}

void blaze2(PL_DATA* pl) { launchPlay(pl); }
