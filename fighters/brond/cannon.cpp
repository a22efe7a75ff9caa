// Brond's plasma cannon: he holds his stance while the cannon lives, until it
// has caught a fighter or has gone.
#include "fighters/brond/brondScript.h"
#include "fighters/brond/brondCommands.h"
#include "fighters/launcher.h"
#include "moves/brond/brondMoves.h"
#include "player/anim/Accmain.h"
#include "player/anim/brond/Accbrond.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kCannonAfterFrames = 30;  // his stance after the cannon has gone
constexpr uint32_t kCannonOut = ACC_BROND_CANNON1_START | ACC_BROND_CANNON2_START;
constexpr uint32_t kCannonIn = ACC_BROND_CANNON1_END | ACC_BROND_CANNON2_END;

bool gone(const PL_DATA* pl, const FA_REF& move) {
    return !move.get() || !plasmaCannonWork[pl->side & 1].plasmaCannonFlag;
}

bool cannonCaught(const FA_REF& move) {
    const FA_DATA* fa = move.get();
    return fa && fa->priv[0] == PLASMA_CAUGHT;
}

// The cannon put away and the next action.
void putAway(PL_DATA* pl) {
    accBrondFlag[pl->side & 1] |= kCannonIn;
    getNextAction(pl);
}

// The stance's last frames once the cannon has gone.
void afterShot(PL_DATA* pl) {
    for (int i = 0; i < kCannonAfterFrames; ++i) {
        plMove(pl);
        if (plPutObj(pl)) return;
        launchAnimate(pl);
    }
    putAway(pl);
}

bool stance(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& move, void* ctx) {
    // The cannon comes out once, with the payment (the accessory machine takes
    // the bits).
    bool& out = *static_cast<bool*>(ctx);
    if (st.phase >= 1 && !out) accBrondFlag[pl->side & 1] |= kCannonOut;
    out = out || st.phase >= 1;
    if (cannonCaught(move)) {
        putAway(pl);
        return false;
    }
    if ((launchKeyFlags(pl) & MTK_CUE40) && gone(pl, move)) {
        afterShot(pl);
        return false;
    }
    return true;
}

// Past the motion's end he holds while the cannon lives and has caught
// nothing. The cannon's end lets him go whatever key the motion ended on.
bool cannonHoldOn(PL_DATA* pl, int how, const FA_REF& move, void*) {
    if (how != LAUNCH_ENDED_MOTION) return false;
    for (;;) {
        if (cannonCaught(move)) {
            putAway(pl);
            return true;
        }
        if (gone(pl, move)) {
            afterShot(pl);
            return true;
        }
        plMove(pl);
        if (plPutObj(pl)) return true;
    }
}

}  // namespace

void cannon(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_PLASMA_CANNON, BROND_PLASMA_CANNON_COST, DAM_CANNON, 0, 8};
    spec.reaimTurn = 280;
    spec.cues = cues;
    spec.cueNum = 1;
    spec.end = cannonHoldOn;
    bool out = false;
    launchSpecial(pl, spec, stance, &out);
}
