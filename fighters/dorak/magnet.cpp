// Dorak's magnet anchor: the launcher that waits for the anchor's report, the
// reel-in that gives the pull, and the recovery.
#include "fighters/dorak/dorakCommands.h"
#include "fighters/dorak/dorakLaunch.h"
#include "fighters/dorak/dorakScript.h"
#include "fighters/launcher.h"
#include "moves/dorak/dorakMoves.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/dorakActions.h"

namespace dorakScript {

namespace {

constexpr int kMagnetCost = DORAK_MAGNET_ANCHOR_COST;
constexpr int kMagnetMaxTurn = 350;  // aim by re-press
constexpr int16_t kMagnetHandPart = 11;
constexpr int kSoundCast = 24;     // own bank, at the payment
constexpr uint16_t kReelIn = DORAK_MAGNET_REEL;
constexpr uint16_t kMagnetRecovery = DORAK_MAGNET_RECOVERY;

bool caught(const PL_DATA* opp) { return opp && (opp->damKind == DAM_MAGNET || opp->damKind == DAM_MAGNET_BACK); }

}  // namespace

void magnet1(PL_DATA* pl) {
    FA_DATA* const slot = launchMove(pl, MV_MAGNET_ANCHOR, DAM_MAGNET, 0);
    if (!slot) return;
    slot->priv[0] = MAGNET_LIVE;
    const FA_REF anchor = slot;
    launchEnter(pl, kMagnetHandPart);
    plRotateY(pl, 1);
    faceAnimInit(pl, 1);
    LAUNCH_STATE st;
    // The action outlasts its motion: it ends on the anchor's report.
    for (;;) {
        bool paid = false;
        if (!reportLaunchFrame(pl, st, kMagnetCost, anchor, MAGNET_CUE_RELEASE, kMagnetMaxTurn, &paid)) return;
        if (paid) plSound(pl, kSoundCast, 0);
        FA_DATA* fa = anchor.get();
        if (caught(pl->opponent) && fa) {
            pl->request = kReelIn;
            holdSlot(pl, fa);
            return;
        }
        // A miss or the anchor's end, and an anchor that is gone without a word.
        if (!fa || fa->priv[0] == MAGNET_ENDED) {
            pl->request = kMagnetRecovery;
            return;
        }
    }
}

void magnet2(PL_DATA* pl) {
    const HELD_MOVE held(pl, MV_MAGNET_ANCHOR);
    if (!enterFollowUp(pl, held, kMagnetRecovery)) return;
    do {
        plMove(pl);
        if (plPutObj(pl)) return;
        FA_DATA* fa = held.live();
        if (fa && (launchKeyFlags(pl) & MTK_CUE40) && fa->cue != MAGNET_CUE_PULL) fa->cue = MAGNET_CUE_PULL;
    } while (launchAnimate(pl));
    getNextAction(pl);
}

void magnet3(PL_DATA* pl) {
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    plRotateY(pl, 1);
    if (!playStanding(pl)) return;
    getNextAction(pl);
}

}  // namespace dorakScript
