// Ikarumi's drain: a grab built as the catch (its contact brings the drain at
// once, with the grab's mask on the thrown target and the throw camera), then
// the drain itself. The victim's reaction drains its vital while her phase
// word is 1 (from her first key flagged 0x40 to the next flagged 0x80); the
// victim's button presses shorten it, each second press moving her motion on
// an extra frame. The final blow at the keys flagged 1 knocks out a victim
// drained to -1.
#include "fighters/ikarumi/ikarumiCommands.h"
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/launcher.h"
#include "fighters/throw.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "player/player.h"
#include "player/plsub.h"
#include "state/actions/ikarumiActions.h"

namespace {

constexpr int kDrainCost = IKARUMI_NEGATIVE_GRAB_COST;
constexpr int kPressesPerFrame = 2;  // the victim's presses that move the drain on a frame

}  // namespace

void negative0(PL_DATA* pl) {
    pl->atkKind = DAM_THROW_NEGATIVE;
    catch_(pl, IKARUMI_NEGATIVE_DRAIN);
}

void negative1(PL_DATA* pl) {
    PL_DATA* opp = pl->opponent;
    const FA_REF drain = ikarumiScript::holdVictim(pl, MV_NEGATIVE_DRAIN, 0, 60);
    pl->gauge = int16_t(pl->gauge - kDrainCost);  // at once

    int phase = 0, presses = kPressesPerFrame;
    for (;;) {
        const int flags = launchKeyFlags(pl);
        switch (phase) {
        case 0:
            if (!(flags & MTK_CUE40)) break;
            pl->actionFrames = 1;  // drained from now on
            if (FA_DATA* fa = drain.get()) fa->cue = DRAIN_CUE_DRAW;
            phase = 1;
            break;
        case 1:
            if (flags & MTK_CUE80) {
                pl->actionFrames = 0;
                phase = 2;
            }
            if (opp && opp->padTrig != 0 && --presses == 0) {
                launchAnimate(pl);
                presses = kPressesPerFrame;
            }
            break;
        case 2:
            if (opp && opp->vital == -1) {
                opp->status |= PL_ST_KO;
                pl->atkKind = DAM_KO;
            } else {
                pl->atkKind = DAM_BLOW6;
            }
            phase = 3;
            break;
        case 3:
            if (!(flags & MTK_ATTACK)) break;
            if (FA_DATA* fa = drain.get()) fa->cue = DRAIN_CUE_END;
            phase = 4;
            break;
        default: break;
        }
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!launchAnimate(pl)) break;
    }
    pl->attackMask = throwCloseMask(pl->side & 1);
    pl->bodyRadius = plSizeTbl[pl->fighter < FIGHTER_NUM ? pl->fighter : 0];
    getNextAction(pl);
}
