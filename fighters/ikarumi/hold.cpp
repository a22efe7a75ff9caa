// The launchers of Ikarumi's that a held button prolongs (the dagger volley,
// the black sun): the move's slot is held for the follow-up from the launch;
// the move forms at the first key flagged 0x40 once paid (DAGGERS_CUE_FORMED,
// SUN_CUE_FORMED); with a charge the cue then rises with it, the first level
// plus counter / 30 from a counter of 30, a frame at a time while the button
// has not been let go. At the motion's end a
// button already let go brings the follow-up at once; otherwise she holds her
// last pose (nothing but the per-frame step) while the button stays held, the
// charge going on, until it is let go, the charge passes 150 or the longest
// hold has passed, and then the follow-up.
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/launcher.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/plsub.h"
#include "runtime/sound.h"

namespace {

constexpr int kChargeFrom = DAGGERS_CHARGE_FRAMES, kChargeMax = 150;

struct Charge {
    int counter = kChargeFrom;
    bool released = false;
};

// One frame of the charge (after the move formed, until the button is let go).
void chargeStep(const ikarumiScript::HOLD_SPEC& h, Charge& c, const FA_REF& move) {
    if (!h.charge || c.released) return;
    ++c.counter;
    if (FA_DATA* fa = move.get()) fa->cue = uint16_t(DAGGERS_CUE_FORMED + c.counter / kChargeFrom);
}

}  // namespace

void ikarumiScript::holdLaunch(PL_DATA* pl, const HOLD_SPEC& h, void (*preset)(FA_DATA* fa)) {
    const FA_REF move = launchMove(pl, h.row, h.atkKind, h.power);
    if (!move) return;
    if (preset) preset(move.get());
    holdSlot(pl, move.get());
    launchStart(pl, 11);
    LAUNCH_STATE st;
    Charge c;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (st.phase == 0) {
            launchPay(pl, st, h.cost);
        } else if (st.phase == 1) {
            if (launchKeyFlags(pl) & MTK_CUE40) {
                if (FA_DATA* fa = move.get()) fa->cue = DAGGERS_CUE_FORMED;
                st.phase = 2;
            }
        } else {
            chargeStep(h, c, move);
        }
        if (!(pl->padLevel & h.button)) c.released = true;
        if (!launchAnimate(pl)) break;
    }
    for (int held = 0; !c.released; ++held) {
        if (h.maxHold > 0 && held >= h.maxHold) break;
        if (plPutObj(pl)) return;
        if (st.phase >= 2) chargeStep(h, c, move);
        if (h.charge && c.counter > kChargeMax) break;
        if (!(pl->padLevel & h.button)) c.released = true;
    }
    pl->request = h.next;
}

void ikarumiScript::looseHeld(PL_DATA* pl, const FA_REF& move, uint16_t cue, int sound, bool alongFacing) {
    bool loosed = false;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (!loosed && (launchKeyFlags(pl) & MTK_RELEASE)) {
            if (FA_DATA* fa = move.get()) {
                if (alongFacing) fa->rotY = uint16_t(pl->rotY & 0xfff);
                fa->cue = cue;
            }
            if (sound >= 0) plSound(pl, sound);
            loosed = true;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
