// Zhal's throw (THROW0, THROW1): the victim set 350 in front of him, five
// strikes each marked by a flash at one of his limbs and followed by a vanish
// and a return, then the blow. It has no effect slot of its own.
#include "fighters/throw.h"
#include "fighters/launcher.h"
#include "fighters/zhal/zhalCommon.h"
#include "moves/common/moveFrame.h"
#include "fighters/zhal/zhalScript.h"
#include "effect/Effect.h"
#include "state/world.h"
#include "player/damKind.h"
#include "player/player.h"
#include "runtime/sound.h"

namespace {

// The limb each strike's flash marks.
constexpr int hmTbl[] = {8, 11, 14, 17, 14};
constexpr int kStrikes = int(sizeof hmTbl / sizeof hmTbl[0]);
// The warp: frames after its start at which he is hidden, comes back, and is seen.
constexpr int kWarpHide = 7, kWarpBack = 8, kWarpShow = 13;

void warpAt(PL_DATA* pl, int mode) {
    float p[3];
    faPartPosition(pl, 0, p);
    zhalWarpEffect(pl, mode, &p[0], &p[1], &p[2]);
}

}  // namespace

void zhalScript::throw_(PL_DATA* pl) {
    throwEnter(pl, throwTbl[FT_ZHAL]);

    bool blowKind = false, armed = true;
    int strike = 0;
    int warp = -1;  // frames into the running warp, -1 idle
    do {
        const int flags = launchKeyFlags(pl);
        if (!blowKind && (flags & MTK_CUE40)) {
            blowKind = true;
            pl->atkKind = throwTbl[FT_ZHAL].blowAtk;
        }
        if (warp < 0) {
            if (flags & MTK_CUE200) {
                warpAt(pl, ZHAL_WARP_VANISH);
                warp = 0;
            }
        } else {
            ++warp;
            if (warp == kWarpHide) pl->status |= PL_ST_HIDDEN;
            if (warp == kWarpBack) warpAt(pl, ZHAL_WARP_APPEAR);
            if (warp == kWarpShow) {
                pl->status &= ~PL_ST_HIDDEN;
                warp = -1;
            }
        }
        if (armed && (flags & MTK_CUE80)) {
            if (strike < kStrikes) {
                float p[3];
                faPartPosition(pl, hmTbl[strike], p);
                if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[6], 2, 0)) {
                    e->pos[0] = p[0];
                    e->pos[1] = p[1];
                    e->pos[2] = p[2];
                    e->scaleX = e->scaleY = 0.96f;
                }
                soundOnSE(SE_FLINCH);
            }
            armed = false;
        } else if (!armed && (flags & MTK_CUE100)) {
            armed = true;
            ++strike;
        }
        plMove(pl);
        if (plPutObj(pl)) {
            // Struck mid-warp, he is seen again.
            if (warp >= 0) pl->status &= ~PL_ST_HIDDEN;
            return;
        }
    } while (launchAnimate(pl));
    pl->attackMask = throwCloseMask(pl->side & 1);
    getNextAction(pl);
}
