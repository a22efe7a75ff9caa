// Vorlash's gravity bullet: the launch, and the strong button let go during its
// steering key (or, held past the motion, whenever it is let go) stopping the
// ball in mid-air, where it hangs as a mine.
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "fighters/vorlash/vorlashScript.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/anim/mtctrl.h"
#include "player/plsub.h"
#include "runtime/di.h"

namespace {

constexpr int kBulletCost = STRONG_SHOT_COST;
constexpr int kVorlashBulletPower = 180;
constexpr int kBulletMaxTurn = 350;      // lever aim at entry
constexpr int16_t kBulletHandPart = 11;  // the casting hand
constexpr uint16_t kCueTurn = 2;         // the order to stop and hang
constexpr uint16_t kCueDeaf = 3;         // the bullet takes no more orders

struct Steer {
    bool released = false;  // the strong button has been let go since the start
};

bool bulletHeld(const PL_DATA* pl) { return (pl->padLevel & PAD_STRONG) != 0; }

// The stop order: the ball hangs and the steering hand follows.
void bulletOrder(PL_DATA* pl, FA_DATA* fa) {
    fa->cue = kCueTurn;
    pl->request = ACT_SHOOT_S1;
}

// A release during the steering key orders the stop at once.
bool bulletSteer(PL_DATA* pl, LAUNCH_STATE&, const FA_REF& move, void* ctx) {
    Steer& s = *static_cast<Steer*>(ctx);
    FA_DATA* fa = move.get();
    if ((launchKeyFlags(pl) & MTK_CUE40) && fa && fa->cue != kCueDeaf && !s.released &&
        (pl->padOld & PAD_STRONG) && !bulletHeld(pl)) {
        bulletOrder(pl, fa);
        return false;
    }
    if (!bulletHeld(pl)) s.released = true;
    return true;
}

// Still held past the motion: he stands and waits for the release while the
// bullet takes orders; he gives up (no request) when hit or once it takes none.
bool bulletHoldOn(PL_DATA* pl, int how, const FA_REF& move, void* ctx) {
    const Steer& s = *static_cast<const Steer*>(ctx);
    if (how != LAUNCH_ENDED_MOTION || s.released || !bulletHeld(pl)) return false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return true;
        FA_DATA* fa = move.get();
        if (!fa || fa->cue == kCueDeaf) return true;
        if (!bulletHeld(pl)) {
            bulletOrder(pl, fa);
            return true;
        }
    }
}

}  // namespace

void bullet1(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_GRAVITY_BULLET, kBulletCost, DAM_BLOW4, kVorlashBulletPower, kBulletHandPart};
    spec.maxTurn = kBulletMaxTurn;
    spec.shotLauncher = true;
    spec.cues = cues;
    spec.cueNum = 1;
    spec.end = bulletHoldOn;
    Steer s;
    launchSpecial(pl, spec, bulletSteer, &s);
}

void bullet2(PL_DATA* pl) { launchPlayMotion(pl); }
