// Vorlash's throw: he carries the caught victim, turning to the nearer side,
// and casts it up into the ceiling from the floor or down onto the floor from
// above, where the victim's own reaction takes it into the wall.
#include "fighters/launcher.h"
#include "fighters/throw.h"
#include "fighters/vorlash/vorlashScript.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

namespace {

constexpr int16_t kVorlashThrowBodyRadius = 360;
constexpr int16_t kVorlashThrowHandPart = 11;
constexpr int16_t kVorlashThrowPower = 180;
constexpr int kVorlashThrowCarrySound = 40;  // looped while he carries the victim
constexpr int kCrashSound = 23;              // with the common bank's crash
// The victim's throw phase: thrown up into the ceiling, or down onto the floor.
constexpr int16_t kThrownUp = 1;
constexpr int16_t kThrownDown = 2;

void endCarry(PL_DATA* pl) { plSoundOff(pl, kVorlashThrowCarrySound); }

}  // namespace

void vorlashScript::holdTurn(PL_DATA* pl) {
    const int facing = pl->rotY & 0xfff;
    plRotateY2(pl, facing >= 1024 && facing < 3072 ? 2048 : 0);
    plRotateX2(pl, 0);
}

void vorlashScript::grabbed(PL_DATA* pl, uint16_t followUp) {
    pl->request = followUp;
    pl->attackId = -1;
    TSCreateProcess(PROC_THROW_CAMERA, 4096, 0, pl);
    autoRotateFlag = 1;
}

void vorlashScript::throw_(PL_DATA* pl) {
    PL_DATA* opp = pl->opponent;
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_PUSH_Y | PL_ST_PUSH_X | PL_ST_CONNECTED);
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->bodyRadius = kVorlashThrowBodyRadius;
    pl->attackPart = kVorlashThrowHandPart;
    pl->power = kVorlashThrowPower;
    throwFaceVictim(pl);
    faceAnimInit(pl, 1);
    plSound(pl, kVorlashThrowCarrySound);
    awayFlag = 1;

    bool crashed = false;
    for (;;) {
        holdTurn(pl);
        plMove(pl);
        if (plPutObj(pl)) {
            endCarry(pl);
            return;
        }
        const int flags = launchKeyFlags(pl);
        // From above the floor the throw goes on with the other motion (the
        // main loop restarts it); only the first motion hands over.
        if ((flags & MTK_CUE40) && pl->posY > 0.0f && pl->action == ACT_THROW0) {
            pl->request = ACT_THROW1;
            return;
        }
        if ((flags & MTK_CUE80) && opp) opp->actionFrames = pl->posY > 0.0f ? kThrownDown : kThrownUp;
        if ((flags & MTK_CUE100) && !crashed) {
            soundOnSE(SE_THROW_CRASH);
            plSound(pl, kCrashSound);
            crashed = true;
        }
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    endCarry(pl);
    pl->bodyRadius = plSizeTbl[FT_VORLASH];
    pl->attackMask = throwCloseMask(pl->side & 1);
    getNextAction(pl);
}
