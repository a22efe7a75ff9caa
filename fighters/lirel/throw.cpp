// Lirel's throw: the caught victim swung round her for 78 frames inside a
// whirlwind of wind blades, then the spinning blow.
#include "fighters/launcher.h"
#include "fighters/lirel/lirelScript.h"
#include "fighters/throw.h"
#include "moves/common/throwCue.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "player/plsub.h"

namespace {

constexpr int kSwingFrames = 78;  // the swing lasts this long whatever the motion does
constexpr int kSpinGrowth = 4;    // the spin grows this much a frame
constexpr int kSpinMax = 300;
constexpr int kBlowTurn = 300;    // her turn a frame until the blow
constexpr int16_t kSwingBody = 300;
constexpr int16_t kLirelThrowBlowPower = 180;
constexpr int16_t kBlowReach = 300;

void lirelThrowBodyBack(PL_DATA* pl) { pl->bodyRadius = plSizeTbl[FT_LIREL]; }

}  // namespace

void lirelScript::throw0(PL_DATA* pl) {
    const FA_REF fx = throwEffectSlot(pl, MV_LIREL_THROW_EFFECT);
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_PUSH_Y | PL_ST_PUSH_X | PL_ST_CONNECTED);
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->bodyRadius = kSwingBody;
    pl->actionFrames = 0;
    throwFaceVictim(pl);
    faceAnimInit(pl, 1);
    awayFlag = 1;
    int spin = 0;
    for (int frame = 0; frame < kSwingFrames; ++frame) {
        plMove(pl);
        if (plPutObj(pl)) {
            lirelThrowBodyBack(pl);
            return;
        }
        launchAnimate(pl);
        if (pl->actionFrames == 0 && (launchKeyFlags(pl) & MTK_CUE40)) pl->actionFrames = 1;
        if (pl->actionFrames == 1) {
            pl->rotY = uint16_t((pl->rotY - spin) & 0xfff);
            spin = spin + kSpinGrowth > kSpinMax ? kSpinMax : spin + kSpinGrowth;
        }
    }
    pl->request = ACT_THROW1;
    lirelThrowBodyBack(pl);
    if (FA_DATA* fa = fx.get()) fa->cue = THROW_CUE_FIRST;
}

void lirelScript::throw1(PL_DATA* pl) {
    pl->status &= ~PL_ST_CONNECTED;
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->attackPart = 0;
    pl->power = kLirelThrowBlowPower;
    pl->attackRadius = kBlowReach;
    pl->atkKind = DAM_SPIN_BLOW;
    pl->actionFrames = 1;
    faceAnimInit(pl, 1);
    bool blow = false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        // She spins on until the blow's key, its own frame included.
        if (!blow) {
            blow = (launchKeyFlags(pl) & MTK_ATTACK) != 0;
            pl->rotY = uint16_t((pl->rotY - kBlowTurn) & 0xfff);
        }
        if (!launchAnimate(pl)) break;
    }
    // Until now the catch's mask let the blow meet the thrown victim.
    pl->attackMask = throwCloseMask(pl->side & 1);
    getNextAction(pl);
}
