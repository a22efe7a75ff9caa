// Ravo's burning trail: the launcher that lights the trail and flies with it
// (SPECIAL1), and the landing after the flight (SPECIAL2).
#include "fighters/launcher.h"
#include "fighters/ravo/ravoCommands.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/ravoActions.h"

namespace {

constexpr int kTrailCost = RAVO_BURNING_TRAIL_COST;
constexpr float kFlight = 90.0f;   // units a frame while he rides the trail
constexpr int kTrailSoundPay = 23;
constexpr uint16_t kLanding = RAVO_TRAIL_LANDING;

// The wall ahead of him: mostly along y the y walls, otherwise the x walls.
bool atWallAhead(const PL_DATA* pl) {
    const int d = pl->rotY & 0xfff;
    const bool alongY = (d >= 512 && d <= 1535) || (d >= 2560 && d <= 3583);
    return (pl->status & (alongY ? PL_ST_WALL_Y : PL_ST_WALL_X)) != 0;
}

// He rides the trail: it starts at the release, he flies along his facing from
// the next 0x40 key, and the flight ends when the trail reports its end, or at
// the wall he flies toward (even if the trail flies on). His speed is set for
// the next frame's move.
bool trailRide(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& trail, void*) {
    const int flags = launchKeyFlags(pl);
    switch (st.paidNow ? 0 : st.phase) {
    case 1:
        if (!(flags & MTK_RELEASE)) break;
        if (FA_DATA* fa = trail.get()) fa->cue = TRAIL_CUE_TRIANGLE;
        st.phase = 2;
        break;
    case 2: {
        if (!(flags & MTK_CUE40)) break;
        float ux, uy;
        plDirVector(pl->rotY & 0xfff, &ux, &uy);
        pl->actSpeedX = kFlight * ux;
        pl->actSpeedY = kFlight * uy;
        if (FA_DATA* fa = trail.get()) fa->cue = TRAIL_CUE_FLIGHT;
        st.phase = 3;
        break;
    }
    case 3: {
        const FA_DATA* fa = trail.get();
        if ((fa && (fa->priv[1] == TRAIL_CLUNG || fa->priv[0] == TRAIL_FADE)) || atWallAhead(pl)) {
            pl->request = kLanding;
            return false;
        }
        break;
    }
    default:
        break;
    }
    pl->speedX = pl->actSpeedX;
    pl->speedY = pl->actSpeedY;
    return true;
}

void trailStart(PL_DATA* pl, FA_DATA*, void*) { pl->actSpeedX = pl->actSpeedY = 0.0f; }

}  // namespace

void trail0(PL_DATA* pl) {
    LAUNCH_SPEC spec{MV_BURNING_TRAIL, kTrailCost, DAM_PUSH1, 0, pl->attackPart};
    spec.paySound = kTrailSoundPay;
    spec.start = trailStart;
    launchSpecial(pl, spec, trailRide);
}

void trail1(PL_DATA* pl) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER);
    pl->action = pl->request;
    pl->actSpeedX = pl->actSpeedY = 0.0f;
    pl->speedX = pl->speedY = 0.0f;
    do {
        plMove(pl);
        if (plPutObj(pl)) return;
    } while (pl->motion && MTChangeAnim(pl->motion, 1));
    getNextAction(pl);
}
