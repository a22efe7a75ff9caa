// Ravo's burst end: the fire hand thrown out and swung (SPECIAL3), the grip on
// the caught opponent (SPECIAL4) and the explosion that ends it (SPECIAL5),
// all on the one slot held between them.
#include "fighters/launcher.h"
#include "fighters/ravo/ravoCommands.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/ravoActions.h"

namespace {

constexpr int kEndCost = RAVO_BURST_END_COST;
constexpr int kEndPower = -320;
constexpr int kBlastPower = 320;
constexpr int kSoundBlast = 21;
constexpr uint16_t kGrip = RAVO_BURST_END_GRIP, kBlast = RAVO_BURST_END_BLAST;

// The hand's report (first private word) and its grip (fourth).
int handState(const FA_DATA* fa) { return fa ? fa->priv[0] : -1; }
bool gripped(const FA_DATA* fa) { return fa && fa->priv[3] == BURST_CAUGHT; }

// The swing waits while the opponent is still in a burst-end hit of the hand's
// own kinds or was hit on this frame.
bool swingFree(const PL_DATA* pl) {
    const PL_DATA* opp = pl->opponent;
    if (!opp) return true;
    const bool inHand = (opp->damKind & ~1) == DAM_BURST_END;
    return !inHand && !(opp->status & PL_ST_HIT);
}

// end1 and end2 enter alike: standing, facing the opponent, the held slot.
FA_REF enterFollowUp(PL_DATA* pl) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER);
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    return takeHeldSlot(pl, MV_BURST_END);
}

int keyFlags(const PL_DATA* pl) { return pl->motion ? MTKeyFlags(pl->motion) : 0; }

// The hand closes at the first 0x40 key once it stands ready (risen); the
// swing follows through at a 0x80 key once it swings and the opponent
// is free of it; a grip takes him to the grip at once. `ctx`: whether it swung.
bool endSwing(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& hand, void* ctx) {
    bool& swung = *static_cast<bool*>(ctx);
    FA_DATA* fa = hand.get();
    const int flags = keyFlags(pl);
    if (st.paidNow) return true;  // no cue on the frame of the payment
    if (st.phase == 1) {
        if ((flags & MTK_CUE40) && handState(fa) == BURST_APPEAR) {
            fa->cue = BURST_CUE_SWING;
            st.phase = 2;
        }
    } else if (st.phase >= 2) {
        if (gripped(fa)) {
            pl->request = kGrip;
            return false;
        }
        if (!swung && (flags & MTK_CUE80) && handState(fa) == BURST_SWING && swingFree(pl)) {
            fa->cue = BURST_CUE_MISS;
            swung = true;
        }
    }
    return true;
}

}  // namespace

void end0(PL_DATA* pl) {
    LAUNCH_SPEC spec{MV_BURST_END, kEndCost, DAM_BURST_END, kEndPower, pl->attackPart};
    spec.holdsSlot = true;
    bool swung = false;
    launchSpecial(pl, spec, endSwing, &swung);
}

void end1(PL_DATA* pl) {
    const FA_REF hand = enterFollowUp(pl);
    int phase = 0;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        FA_DATA* fa = hand.get();
        const int flags = keyFlags(pl);
        if (phase == 0 && (flags & MTK_CUE40) && handState(fa) == BURST_FLY) {
            fa->cue = BURST_CUE_GRIP;
            phase = 1;
        } else if (phase == 1 && (flags & MTK_CUE80) && handState(fa) == BURST_GRIP) {
            fa->cue = BURST_CUE_DRAG;
            phase = 2;
        }
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    pl->request = kBlast;
}

void end2(PL_DATA* pl) {
    const FA_REF hand = enterFollowUp(pl);
    if (FA_DATA* fa = hand.get()) fa->power = kBlastPower;
    int phase = 0;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        FA_DATA* fa = hand.get();
        const int flags = keyFlags(pl);
        if (phase == 0 && (flags & MTK_CUE80)) {
            plSound(pl, kSoundBlast);
            phase = 1;
        } else if (phase == 1 && (flags & MTK_CUE40) && handState(fa) == BURST_DRAG) {
            fa->cue = BURST_CUE_EXPLODE;
            phase = 2;
        }
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
