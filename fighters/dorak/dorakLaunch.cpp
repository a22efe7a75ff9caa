// What Dorak's launchers share (dorakLaunch.h).
#include "fighters/dorak/dorakLaunch.h"

#include "fighters/launcher.h"
#include "player/plsub.h"

namespace dorakScript {

bool playStanding(PL_DATA* pl) {
    do {
        plMove(pl);
        if (plPutObj(pl)) return false;
    } while (launchAnimate(pl));
    return true;
}

bool reportLaunchFrame(PL_DATA* pl, LAUNCH_STATE& st, int cost, const FA_REF& move, uint16_t release, int maxTurn,
                       bool* paid) {
    plMove(pl);
    if (plPutObj(pl)) return false;
    launchAnimate(pl);
    if (dashCheck(pl)) return false;
    // Paying comes after dashCheck, so a cancel on this same frame costs no gauge.
    const bool pays = st.phase == 0 && launchPay(pl, st, cost);
    if (paid) *paid = pays;
    // The paying frame is excluded, so the release comes a frame later at the earliest; phase 2 is
    // set even if the move is gone.
    if (!pays && st.phase == 1 && (launchKeyFlags(pl) & MTK_RELEASE)) {
        if (FA_DATA* fa = move.get()) fa->cue = release;
        st.phase = 2;
    }
    if (st.phase < 2) launchReaim(pl, st, maxTurn);
    return true;
}

bool enterFollowUp(PL_DATA* pl, const HELD_MOVE& held, uint16_t fallback) {
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    plRotateY(pl, 1);
    // Action, speeds and facing have already changed here, so on false the caller has only to
    // return and let the fallback request run.
    if (held.live()) return true;
    pl->request = fallback;
    return false;
}

}  // namespace dorakScript
