// Solen's ice-shell launcher: the shell stands for as long as his effect timer
// runs (the fighter core counts it down), and from its raising on his body is a
// target only for what meets a guarding fighter.
#include "fighters/launcher.h"
#include "fighters/solen/solenScript.h"
#include "moves/solen/solenMoves.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kCost = 600;
constexpr int16_t kShellTime = 480;  // frames of the effect timer
constexpr int16_t kHandPart = 8;
constexpr int kCues[] = {MTK_RELEASE};

// The shell's slot meets shots, not fighters: the normal shots' target type of
// the side, and the mask of the moves that strike shots and clouds.
constexpr uint32_t shellTargetType(int side) { return side ? 0x8 : 0x4; }

}  // namespace

void shell(PL_DATA* pl) {
    const int side = pl->side & 1;
    // The shell deals nothing: power 0 (and no damage kind of its own).
    const FA_REF shot = launchMove(pl, MV_FREEZIT_SHELL, 0, 0, true);
    if (!shot) return;
    if (FA_DATA* fa = shot.get()) fa->targetType = shellTargetType(side);
    solenCastEnter(pl, kHandPart);
    pl->effectTimer = kShellTime;
    LAUNCH_STATE st;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (dashCheck(pl)) {
            pl->effectTimer = 0;  // a cancelled shell is taken down at once
            return;
        }
        if (!launchPay(pl, st, kCost) && solenCueStep(pl, shot.get(), st, kCues, 1))
            pl->targetType = shellGuardTarget(side);
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    pl->effectTimer = kShellTime;
    getNextAction(pl);
}
