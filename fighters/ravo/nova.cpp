// Ravo's nova flare: the fireball he throws from the stance that lights the
// flame in his hand (SPECIAL11; the stance, SPECIAL10, is a row of ravo.cpp).
#include "fighters/launcher.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kShotPower = 210;
constexpr int kNovaMaxTurn = 260;      // the shot's lever aim
constexpr int16_t kShotPart = 11;

}  // namespace

void nova1(PL_DATA* pl) {
    const FA_REF shot = launchMove(pl, MV_NOVA_FLARE_SHOT, DAM_BLOW4, kShotPower);
    if (!shot) return;
    launchEnter(pl, kShotPart);
    plRotateY(pl, 1);
    LAUNCH_STATE st;
    // Reached from the fire-shot command it aims at once; from the stance's own
    // command only by a second press before the release.
    if (pl->param[0] == 0) {
        setShootVec(pl, kNovaMaxTurn);
        st.aimed = true;
    }
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);

    bool released = false;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (!released && pl->motion && (MTKeyFlags(pl->motion) & MTK_RELEASE)) {
            if (FA_DATA* fa = shot.get()) fa->cue = NOVA_SHOT_FLIGHT;
            released = true;
            st.aimed = true;
        }
        launchReaim(pl, st, kNovaMaxTurn);
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
