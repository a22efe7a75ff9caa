// Ondrei's seeking rays: one straight at the opponent (54), or three fanned a
// third of a turn apart that leave one after the other (50). A ray with its
// first private word set steers through his prisms; its fourth is the frames
// it waits before it leaves.
#include "fighters/launcher.h"
#include "fighters/ondrei/ondreiScript.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/sound.h"

namespace {

constexpr int kRayPower = 180;
constexpr int kFanStep = 1365;           // a third of a turn
constexpr int32_t kFanDelay[3] = {1, 6, 11};
constexpr int kSilentCostume = 2;        // the form whose rays make no sound

// The direction from Ondrei to the opponent (his facing without one).
uint16_t towardOpponent(const PL_DATA* pl) {
    const PL_DATA* o = pl->opponent;
    if (!o) return uint16_t(pl->rotY & 0xfff);
    return uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, o->posX, o->posY) & 0xfff);
}

void aimRay(FA_DATA* fa, uint16_t direction, int32_t delay) {
    fa->rotY = direction;
    fa->priv[0] = SEEKER_STEER_STICK;  // through the prisms
    fa->priv[3] = delay;
}

// The casting once the rays are out: the entry, the payment with its sound
// after the cancel window, the motion to its end.
void cast(PL_DATA* pl, int cost, int sound) {
    launchStart(pl, pl->attackPart);
    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (launchPay(pl, st, cost) && pl->costume != kSilentCostume) plSound(pl, sound);
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}

}  // namespace

void trinity(PL_DATA* pl) {
    const int base = towardOpponent(pl);
    // A ray without a slot or process is left out; the others go all the same,
    // and the action is played and paid in any case. The last one leaves 1/4096
    // of a turn short of straight at the opponent.
    for (int i = 0; i < 3; ++i)
        if (FA_DATA* fa = launchExtra(pl, MV_SEEKER_RAY, DAM_BLOW4, kRayPower, 0).get())
            aimRay(fa, uint16_t((base + kFanStep * (i + 1)) & 0xfff), kFanDelay[i]);
    cast(pl, 900, 26);
}

void ray(PL_DATA* pl) {
    FA_DATA* fa = launchMove(pl, MV_SEEKER_RAY, DAM_BLOW4, kRayPower);
    if (!fa) return;
    aimRay(fa, towardOpponent(pl), 0);
    cast(pl, 400, 22);
}
