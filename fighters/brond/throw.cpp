// Brond's throw: the caught victim held on his arm and beaten with the blows of
// the throw motion's active keys.
#include "fighters/brond/brondScript.h"
#include "fighters/launcher.h"
#include "fighters/throw.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/player.h"
#include "player/plsub.h"

void brondScript::throw_(PL_DATA* pl) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_PUSH_Y | PL_ST_PUSH_X | PL_ST_CONNECTED);
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->attackPart = 15;
    pl->power = 180;
    pl->attackRadius = 300;
    throwFaceVictim(pl);
    awayFlag = 1;
    for (;;) {
        // From the 0x40 key on the blows land on the held victim; a blow never
        // deals the throw kind, which would catch the victim anew.
        const int flags = launchKeyFlags(pl);
        if ((flags & MTK_CUE40) || ((flags & MTK_ATTACK) && pl->atkKind >= DAM_THROW)) pl->atkKind = DAM_BLOW6;
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!launchAnimate(pl)) break;
    }
    pl->attackMask = throwCloseMask(pl->side & 1);
    getNextAction(pl);
}
