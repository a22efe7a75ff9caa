// Solen's ice-spear launchers: the first shows the spear and hands its slot to
// the follow-up, which throws it along his facing.
#include "fighters/launcher.h"
#include "fighters/solen/solenCommands.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/solenActions.h"

namespace {

constexpr int kSpearCost = SOLEN_FREEZIT_SPEAR_COST;
constexpr int kSpearPower = -240;       // the hold deals nothing ...
constexpr int32_t kSpearBlowPower = 240;  // ... its final blow this (private word 3)
constexpr int kSoundThrow = 27;    // own bank
constexpr int16_t kSpearPart = 11;
constexpr LAUNCH_CUE kSpearCues[] = {{MTK_CUE40, 1}};
constexpr uint16_t kThrowCue = 2;

}  // namespace

void spear0(PL_DATA* pl) {
    static constexpr int32_t kPriv[4] = {0, 0, 0, kSpearBlowPower};
    LAUNCH_SPEC spec{MV_FREEZIT_SPEAR, kSpearCost, DAM_SPEAR, kSpearPower, kSpearPart};
    spec.cues = kSpearCues;
    spec.cueNum = 1;
    spec.priv = kPriv;
    spec.holdsSlot = true;
    spec.followUp = SOLEN_SPEAR_THROW;
    launchSpecial(pl, spec);
}

void spear1(PL_DATA* pl) {
    launchEnter(pl, kSpearPart);
    // He keeps his facing: the spear flies where he looks.
    FA_DATA* held = takeHeldSlot(pl, MV_FREEZIT_SPEAR);
    const FA_REF shot = held;
    plSound(pl, kSoundThrow);
    bool thrown = false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!thrown && pl->motion && (MTKeyFlags(pl->motion) & MTK_RELEASE)) {
            if (FA_DATA* fa = shot.get()) {
                fa->cue = kThrowCue;
                fa->rotY = pl->rotY;
            }
            thrown = true;
        }
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
