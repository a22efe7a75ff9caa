// Nessa's orders to her fairy: the ring (SPECIAL3, free), the charge (SPECIAL2,
// 300 of the gauge) and the follow-up of a ring (SPECIAL9, 200). They take no
// slot: the order goes into the fairy's cue at her release key; without a fairy
// (none is made in the attract demo) the motion plays and nothing is ordered.
#include "fighters/launcher.h"
#include "fighters/nessa/nessaCommands.h"
#include "fighters/nessa/nessaScript.h"
#include "moves/nessa/nessaMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/plsub.h"

namespace {

constexpr uint16_t kRing = BELL_OUT, kFollow = BELL_FIRE, kCharge = BELL_DASH;
constexpr int kChargeCost = 300, kFollowCost = NESSA_BELL_FOLLOW_COST;
constexpr int kBellMaxTurn = 450;  // aim by re-press before the order

FA_DATA* fairyOf(const PL_DATA* pl) { return tinkerBellWork[pl->side & 1].optionFA.get(); }

void bellOrder(PL_DATA* pl, int cost, uint16_t cue, int maxTurn) {
    launchEnter(pl, pl->attackPart);
    launchFace(pl, 0);
    faceAnimInit(pl, 1);
    LAUNCH_STATE st;
    if (cost <= 0) st.phase = 1;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (maxTurn > 0 && st.phase <= 1) launchReaim(pl, st, maxTurn);
        if (st.phase == 0) {
            launchPay(pl, st, cost);
        } else if (st.phase == 1 && (launchKeyFlags(pl) & MTK_RELEASE)) {
            if (FA_DATA* bell = fairyOf(pl)) bell->cue = cue;
            st.phase = 2;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}

}  // namespace

void bell0(PL_DATA* pl, uint16_t cue) {
    bellOrder(pl, cue == kCharge ? kChargeCost : 0, cue, kBellMaxTurn);
}

void bell1(PL_DATA* pl) {
    // Only a ringing fairy takes the follow-up.
    const FA_DATA* bell = fairyOf(pl);
    if (!bell || bell->cue != kRing) {
        launchFallBack(pl);
        return;
    }
    bellOrder(pl, kFollowCost, kFollow, 0);
}
