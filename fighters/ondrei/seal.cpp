// Ondrei's prism seal in two stages. The first casts the seal and looses it
// at the first key flagged 2 once paid (turning to the opponent at once as he
// does); it stays in its action past its motion until the seal reports its
// catch, which hands the seal's slot to the second stage, or the seal's life
// runs out. The second stage cues the held seal at its first key flagged 0x40.
// The costume picks the stages' actions: 51 then 52 in his third, 57 then 58
// otherwise.
#include "fighters/launcher.h"
#include "fighters/ondrei/ondreiCommands.h"
#include "fighters/ondrei/ondreiScript.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/ondreiActions.h"

namespace {

constexpr int kSealCost = ONDREI_SEAL_COST;
constexpr int kThirdCostume = 2;

bool sealThirdCostume(const PL_DATA* pl) { return pl->costume == kThirdCostume; }

}  // namespace

void seal1(PL_DATA* pl) {
    const FA_REF seal = launchMove(pl, MV_PRISM_SEAL_MOTHER, DAM_CAPTURE, -290);
    if (!seal) return;
    launchStart(pl, 8);
    LAUNCH_STATE st;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        // The motion runs on before the cancel window and holds at its end.
        launchAnimate(pl);
        if (dashCheck(pl)) return;
        if (st.phase == 0) {
            launchPay(pl, st, kSealCost);
        } else if (st.phase == 1 && (launchKeyFlags(pl) & MTK_RELEASE)) {
            plRotateY(pl, 1);
            plRotateX(pl, 1);
            if (FA_DATA* fa = seal.get()) fa->cue = SEAL_CUE_THROW;
            st.phase = 2;
        }
        FA_DATA* fa = seal.get();
        if (fa && fa->priv[0] == SEAL_SEALED) {
            holdSlot(pl, fa);
            pl->request = sealThirdCostume(pl) ? ONDREI_SEAL_STAGE2_FORM3 : ONDREI_SEAL_STAGE2;
            return;
        }
        // Its life ran out; or the seal ended without a word, which would
        // otherwise keep him in this action for good.
        if (!fa || (st.phase >= 1 && fa->priv[2] < 0)) break;
    }
    getNextAction(pl);
}

void seal2(PL_DATA* pl) {
    launchStart(pl, pl->attackPart);
    plSound(pl, sealThirdCostume(pl) ? 21 : 23);
    const FA_REF seal = takeHeldRef(pl, MV_PRISM_SEAL_MOTHER);
    bool cued = false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!cued && (launchKeyFlags(pl) & MTK_CUE40)) {
            if (FA_DATA* fa = seal.get()) fa->cue = SEAL_CUE_DETONATE;
            cued = true;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
