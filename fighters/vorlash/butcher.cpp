// Vorlash's butcher grab: the grab, the climb with the caught victim and the
// rock it calls up, then the victim flung down and the rocks released one by one.
#include "fighters/launcher.h"
#include "fighters/throw.h"
#include "fighters/vorlash/vorlashScript.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/vorlashActions.h"
#include "state/world.h"

namespace {

constexpr int kButcherCost = 350;       // paid by the grab, and again by the climb
constexpr int16_t kButcherReach = 220;  // the grab's attack radius (body 30 more)
constexpr int kRockPower = 171;
constexpr float kClimbTo = 500.0f;    // he climbs with the victim to this height
constexpr float kClimbSpeed = 30.0f;
constexpr int kFlingSound = 24;
// His phase word, which the victim's butcher reaction follows: at his hand,
// then the second held pose, then flung down.
constexpr int16_t kPhaseHeld2 = 1;
constexpr int16_t kPhaseFlung = 2;

void butcherBodyBack(PL_DATA* pl) { pl->bodyRadius = plSizeTbl[FT_VORLASH]; }

}  // namespace

void butcher0(PL_DATA* pl) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_KEEP_MOTION | PL_ST_SPECIAL_REFUSED | PL_ST_CONNECTED |
                    PL_ST_BODY_ATTACK_DONE | PL_ST_BODY_ATTACK);
    pl->action = pl->request;
    pl->speedX = pl->speedY = pl->speedZ = 0.0f;
    pl->accelX = pl->accelY = pl->accelZ = 0.0f;
    pl->atkKind = DAM_THROW_BUTCHER;
    pl->attackRadius = kButcherReach;
    pl->bodyRadius = kButcherReach + 30;
    pl->actionFrames = 0;
    LAUNCH_STATE st;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (dashCheck(pl)) {
            butcherBodyBack(pl);
            return;
        }
        launchPay(pl, st, kButcherCost);
        pl->status &= ~PL_ST_BODY_ATTACK;
        if (pl->status & PL_ST_CONNECTED) {
            vorlashScript::grabbed(pl, VORLASH_BUTCHER_CLIMB);
            return;
        }
        if (!launchAnimate(pl)) break;
    }
    butcherBodyBack(pl);
    getNextAction(pl);
}

void butcher1(PL_DATA* pl) {
    // The rock strikes only the victim held in his reaction.
    FA_DATA* fa = launchMove(pl, MV_METEO_BUTCHER_ROCK, DAM_BUTCHER, kRockPower);
    if (!fa) return;
    fa->attackMask = (pl->side & 1) ? 0x41u : 0x82u;
    const FA_REF rock = fa;
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_PUSH_Y | PL_ST_PUSH_X);
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->gauge = int16_t(pl->gauge - kButcherCost);
    butcherBodyBack(pl);
    throwFaceVictim(pl);
    faceAnimInit(pl, 0);
    if (pl->opponent) pl->opponent->status &= ~PL_ST_REACTION;
    awayFlag = 1;
    bool ended = false;
    for (;;) {
        vorlashScript::holdTurn(pl);
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!ended && !launchAnimate(pl)) ended = true;
        if (pl->posY < kClimbTo) {
            pl->speedY = kClimbSpeed;
        } else if (ended) {
            pl->request = VORLASH_BUTCHER_DROP;
            pl->actionFrames = kPhaseHeld2;
            holdSlot(pl, rock.get());
            return;
        }
    }
}

void butcher2(PL_DATA* pl) {
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);
    const FA_REF rock = takeHeldRef(pl, MV_METEO_BUTCHER_ROCK);
    // The victim is flung at the release key, then rock k leaves at the k-th
    // of the keys flagged 0x40, 0x80, 0x100 and 0x200.
    static const uint16_t kRockKeys[] = {MTK_CUE40, MTK_CUE80, MTK_CUE100, MTK_CUE200};
    int step = 0;
    const auto letGo = [] {
        if (!koFlag) awayFlag = 0;
    };
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) {
            letGo();
            return;
        }
        const int flags = launchKeyFlags(pl);
        if (step == 0) {
            if (flags & MTK_RELEASE) {
                pl->actionFrames = kPhaseFlung;
                plSound(pl, kFlingSound);
                step = 1;
            }
        } else if (step <= 4 && (flags & kRockKeys[step - 1])) {
            if (FA_DATA* r = rock.get()) r->cue = uint16_t(step);
            ++step;
        }
        if (!launchAnimate(pl)) break;
    }
    letGo();
    getNextAction(pl);
}
