// Ikarumi's throw. Her victim's reaction follows her phase word (PL_DATA's
// actionFrames): held at her hand in phase 0, free in phase 1, struck with the
// dark and held at her forearm in phase 2 (the reaction deals the damage), cast
// off in phase 3. The phases come at her motion's first keys flagged 0x40,
// 0x80 and 0x100; at 0x80 her dark hands (the effect's slot, row 109) are
// released; at the first key flagged 0x200 the throw camera moves on.
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/launcher.h"
#include "fighters/throw.h"
#include "moves/common/throwCue.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "stage/camera.h"

namespace {

constexpr int kIkarumiThrowBodyRadius = 360;

}  // namespace

FA_REF ikarumiScript::holdVictim(PL_DATA* pl, int row, int16_t attackPart, int16_t power) {
    // The effect only draws; without a slot or process the hold goes on without it.
    const FA_REF fx = throwEffectSlot(pl, row);
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_PUSH_Y | PL_ST_PUSH_X | PL_ST_CONNECTED);
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->attackPart = attackPart;
    pl->power = power;
    pl->attackRadius = 300;
    pl->actionFrames = 0;
    throwFaceVictim(pl);
    faceAnimInit(pl, 1);
    awayFlag = 1;
    return fx;
}

void ikarumiScript::throw_(PL_DATA* pl) {
    const FA_REF fx = holdVictim(pl, MV_IKARUMI_THROW_EFFECT, 11, 180);
    pl->bodyRadius = kIkarumiThrowBodyRadius;
    plSound(pl, 27);

    bool camera = false;
    for (;;) {
        const int flags = launchKeyFlags(pl);
        switch (pl->actionFrames) {
        case 0:
            if (!(flags & MTK_CUE40)) break;
            soundOnSE(SE_DARK_LIFT);
            pl->actionFrames = 1;
            break;
        case 1:
            if (!(flags & MTK_CUE80)) break;
            pl->actionFrames = 2;
            if (FA_DATA* fa = fx.get()) fa->cue = THROW_CUE_FIRST;
            break;
        case 2:
            if (flags & MTK_CUE100) pl->actionFrames = 3;
            break;
        default: break;
        }
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!camera && (flags & MTK_CUE200)) {
            plSound(pl, 25);
            cameraControlFlag = 1;
            camera = true;
        }
        if (!launchAnimate(pl)) break;
    }
    pl->attackMask = throwCloseMask(pl->side & 1);
    pl->bodyRadius = plSizeTbl[pl->fighter < FIGHTER_NUM ? pl->fighter : 0];
    getNextAction(pl);
}
