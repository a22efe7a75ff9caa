// Ondrei's throw: the victim put before him, the prisms of light closing on it
// (the effect's slot, row 41) and the blow. The throw cues the effect by the
// state the effect reports in its first private word: cue 1 at the first key
// flagged 0x40 while it still closes in (state 0), cue 2 on the keys flagged 1
// while its glints circle (state 1), so each cue is written once.
#include "fighters/launcher.h"
#include "fighters/ondrei/ondreiScript.h"
#include "fighters/throw.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/sound.h"

namespace {

constexpr float kNudge = 1.1f;   // two fighters on one point are parted this far
constexpr float kAhead = 300.0f;  // the victim is held this far before him
constexpr int32_t kClosing = 0, kCircling = 1;  // the effect's states the cues answer

// The victim put `d` along the thrower's facing.
void putAhead(const PL_DATA* pl, PL_DATA* opp, float d) {
    float ux, uy;
    plDirVector(pl->rotY & 0xfff, &ux, &uy);
    opp->posX = pl->posX + d * ux;
    opp->posY = pl->posY + d * uy;
}

}  // namespace

void ondreiScript::throw_(PL_DATA* pl) {
    PL_DATA* opp = pl->opponent;
    // The effect only draws: no attack of its own. Without a slot or process
    // the throw goes on without it.
    const FA_REF fx = launchExtra(pl, MV_ONDREI_THROW_EFFECT, 0, 0, 0);
    if (FA_DATA* fa = fx.get()) fa->targetType = fa->attackMask = 0;

    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_PUSH_Y | PL_ST_PUSH_X | PL_ST_CONNECTED);
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->attackPart = 0;
    pl->power = 180;
    pl->attackRadius = 300;
    pl->actionFrames = 0;
    if (opp && opp->posX == pl->posX && opp->posY == pl->posY) putAhead(pl, opp, kNudge);
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    if (opp) {
        plRotateY(opp, 1);
        plRotateX(opp, 1);
        putAhead(pl, opp, kAhead);
    }
    faceAnimInit(pl, 1);
    plSound(pl, 24);
    awayFlag = 1;

    bool raised = false;
    for (;;) {
        const int flags = launchKeyFlags(pl);
        FA_DATA* fa = fx.get();
        if (!raised && (flags & MTK_CUE40)) {
            raised = true;
            pl->atkKind = DAM_BLOW6;
            pl->actionFrames = 1;
            if (fa && fa->priv[0] == kClosing) fa->cue = 1;
        }
        if ((flags & MTK_ATTACK) && fa && fa->priv[0] == kCircling) fa->cue = 2;
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!launchAnimate(pl)) break;
    }
    pl->attackMask = throwCloseMask(pl->side & 1);
    getNextAction(pl);
}
