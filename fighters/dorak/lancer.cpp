// Dorak's lightning lancer: the launcher's wind-up, the chain of dashes that
// drives the lance through the held slot, and the landing.
#include <cmath>

#include "fighters/dorak/dorakCommands.h"
#include "fighters/dorak/dorakLaunch.h"
#include "fighters/dorak/dorakScript.h"
#include "fighters/launcher.h"
#include "moves/common/moveFrame.h"
#include "moves/dorak/dorakMoves.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/di.h"
#include "state/actions/dorakActions.h"

namespace dorakScript {

namespace {

constexpr int kLancerCost = DORAK_LIGHTNING_LANCER_COST;   // the first dash, and each chained one
constexpr int kLancerPower = 220;
constexpr int kLancerMaxTurn = 2048;  // a re-press may turn him all the way round
constexpr int16_t kLancerHandPart = 11;
constexpr float kDash = 50.0f;
constexpr float kDashCharged = 75.0f;  // while the thunder break's timer runs
constexpr uint16_t kFirstDash = DORAK_LANCER_DASH1;
constexpr uint16_t kLanding = DORAK_LANCER_LANDING;

// The dash runs into the wall it heads for.
bool atWall(const PL_DATA* pl) {
    const int f = pl->rotY & 0xfff;
    const uint32_t st = pl->status;
    if ((f > 3584 || f <= 512) && pl->posX < 0.0f && (st & PL_ST_WALL_X)) return true;
    if (f >= 513 && f <= 1536 && pl->posY > 0.0f && (st & PL_ST_WALL_Y)) return true;
    if (f >= 1537 && f <= 2560 && pl->posX > 0.0f && (st & PL_ST_WALL_X)) return true;
    if (f >= 2561 && f <= 3584 && pl->posY < 0.0f && (st & PL_ST_WALL_Y)) return true;
    return false;
}

// At the end of the cast he dashes with the lance, along his facing.
bool toFirstDash(PL_DATA* pl, int how, const FA_REF& lance, void*) {
    if (how != LAUNCH_ENDED_MOTION) return false;
    pl->request = kFirstDash;
    holdSlot(pl, lance.get());
    pl->param[0] = pl->rotY;
    return true;
}

}  // namespace

uint16_t getLancerVec(const PL_DATA* pl) {
    switch (pl->padLevel & PAD_LEVER) {
    case PAD_UP | PAD_RIGHT: return 512;
    case PAD_RIGHT | PAD_DOWN: return 3584;
    case PAD_UP | PAD_LEFT: return 1536;
    case PAD_DOWN | PAD_LEFT: return 2560;
    case PAD_RIGHT: return 0;
    case PAD_LEFT: return 2048;
    case PAD_UP: return 1024;
    case PAD_DOWN: return 3072;
    default: return pl->rotY;
    }
}

void lancer0(PL_DATA* pl) {
    LAUNCH_SPEC spec{MV_LIGHTNING_LANCER, kLancerCost, DAM_BLOW4, kLancerPower, kLancerHandPart};
    spec.reaimTurn = kLancerMaxTurn;
    spec.pitch = false;
    spec.end = toFirstDash;
    launchSpecial(pl, spec);
}

void lancer1(PL_DATA* pl) {
    pl->action = pl->request;
    pl->actSpeedX = pl->actSpeedY = 0.0f;
    pl->speedX = pl->speedY = 0.0f;
    plRotateX(pl, 1);
    // The lance this dash drives; without it (it ended, or the slot went to
    // another move) there is nothing to dash with: he lands.
    const HELD_MOVE held(pl, MV_LIGHTNING_LANCER);
    if (!held.live()) {
        pl->request = kLanding;
        return;
    }
    auto cue = [&held](uint16_t c) {
        if (FA_DATA* fa = held.live()) fa->cue = c;
    };
    bool started = false;
    do {
        pl->speedX = pl->actSpeedX;
        pl->speedY = pl->actSpeedY;
        plMove(pl);
        if (plPutObj(pl)) return;
        // The lance ended the dash (a guard, a clash), or is gone altogether.
        const FA_DATA* left = held.left();
        if (!left || left->priv[2] == LANCER_STOPPED) {
            pl->request = kLanding;
            return;
        }
        const int flags = launchKeyFlags(pl);
        if (flags & MTK_CUE100) {
            pl->actSpeedX = pl->actSpeedY = 0.0f;
            cue(LANCER_CUE_END);
        }
        if (pl->gauge >= kLancerCost && (flags & MTK_CUE80) && pl->request == uint16_t(pl->originAction)) {
            pl->request = uint16_t(pl->action + 1);
            pl->gauge = int16_t(pl->gauge - kLancerCost);
            pl->param[0] = getLancerVec(pl);
            cue(LANCER_CUE_CHAIN);
            return;
        }
        if (!started) {
            if (flags & MTK_CUE40) {
                pl->rotY = uint16_t(pl->param[0] & 0xfff);
                float dx, dy;
                faDirection(pl->rotY, &dx, &dy);
                const float v = pl->effectTimer ? kDashCharged : kDash;
                pl->actSpeedX = v * dx;
                pl->actSpeedY = v * dy;
                cue(LANCER_CUE_DASH);
                started = true;
            } else {
                plRotateY2(pl, uint16_t(pl->param[0] & 0xfff));
            }
        }
        if (atWall(pl)) {
            pl->request = kLanding;
            pl->actSpeedX = pl->actSpeedY = 0.0f;
            cue(LANCER_CUE_END);
            return;
        }
    } while (launchAnimate(pl));
    getNextAction(pl);
}

void hound1(PL_DATA* pl) {
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    if (!playStanding(pl)) return;
    getNextAction(pl);
}

}  // namespace dorakScript
