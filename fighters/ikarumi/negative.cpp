// Ikarumi's drain: a grab built as the catch (its contact brings the drain at
// once, with the grab's mask on the thrown target and the throw camera), then
// the drain itself. The victim's reaction drains its vital while her phase
// word is 1 (from her first key flagged 0x40 to the next flagged 0x80); the
// victim's button presses shorten it, each second press moving her motion on
// an extra frame. The final blow at the keys flagged 1 knocks out a victim
// drained to -1.
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/launcher.h"
#include "fighters/throw.h"
#include "game/state/world.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace {

constexpr int kDrainCost = 450;
constexpr int kPressesPerFrame = 2;  // the victim's presses that move the drain on a frame

}  // namespace

void negative0(PL_DATA* pl) {
    const int side = pl->side & 1;
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_KEEP_MOTION | PL_ST_SPECIAL_REFUSED | PL_ST_CONNECTED |
                    PL_ST_BODY_ATTACK_DONE | PL_ST_BODY_ATTACK);
    pl->action = pl->request;
    pl->speedX = pl->speedY = pl->speedZ = 0.0f;
    pl->accelX = pl->accelY = pl->accelZ = 0.0f;
    pl->attackRadius = int16_t(plSizeTbl[pl->fighter < FIGHTER_NUM ? pl->fighter : 0] - 30);
    pl->atkKind = DAM_THROW_NEGATIVE;
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        pl->status &= ~PL_ST_BODY_ATTACK;
        if (dashCheck(pl)) return;
        if (pl->status & PL_ST_CONNECTED) {
            pl->request = ACT_SPECIAL1 + 6;
            pl->attackId = -1;
            pl->attackMask = side ? 0x41u : 0x82u;
            TSCreateProcess(PROC_THROW_CAMERA, 4096, 0, pl);
            autoRotateFlag = 1;
            return;
        }
        // A grab that misses ends with its motion, choosing nothing (as the catch).
        if (!launchAnimate(pl)) return;
    }
}

void negative1(PL_DATA* pl) {
    PL_DATA* opp = pl->opponent;
    // Without a slot the grab goes on without the drain's effect.
    const FA_REF drain = launchExtra(pl, MV_NEGATIVE_DRAIN, 0, 0, 0);
    if (FA_DATA* fa = drain.get()) fa->targetType = fa->attackMask = 0;
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_PUSH_Y | PL_ST_PUSH_X | PL_ST_CONNECTED);
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->attackPart = 0;
    pl->power = 60;
    pl->attackRadius = 300;
    pl->gauge = int16_t(pl->gauge - kDrainCost);
    pl->actionFrames = 0;
    ikarumiScript::faceEachOther(pl);
    faceAnimInit(pl, 1);
    awayFlag = 1;

    int phase = 0, presses = kPressesPerFrame;
    for (;;) {
        const int flags = launchKeyFlags(pl);
        switch (phase) {
        case 0:
            if (!(flags & MTK_CUE40)) break;
            pl->actionFrames = 1;  // drained from now on
            if (FA_DATA* fa = drain.get()) fa->cue = 1;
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
            if (FA_DATA* fa = drain.get()) fa->cue = 2;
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
