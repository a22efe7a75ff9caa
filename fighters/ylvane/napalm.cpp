// Ylvane's hyper napalm: it forms (with her cry), swells and leaves her hands;
// a second press of its button at a key flagged 0x100 detonates it (and the
// detonation's motion). She holds her pose until the napalm is over (its
// report), or is gone.
#include "fighters/launcher.h"
#include "fighters/ylvane/ylvaneCommands.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/ylvaneActions.h"

namespace {

constexpr int32_t kNapalmPriv[4] = {0, 0, 220, 340};
constexpr LAUNCH_CUE kNapalmCues[] = {
    {MTK_CUE40, NAPALM_SPARKS}, {MTK_CUE80, NAPALM_CHARGE}, {MTK_RELEASE, NAPALM_FLIGHT}};
constexpr LAUNCH_SPEC kNapalmSpec{.row = MV_HYPER_NAPALM, .cost = YLVANE_HYPER_NAPALM_COST, .atkKind = DAM_BLOW4,
                                  .power = 280, .part = 11, .cues = kNapalmCues, .cueNum = 3, .untilReport = true,
                                  .priv = kNapalmPriv};
constexpr int kNapalmMaxTurn = 450;  // aim by re-press until it leaves her hands
constexpr int kSoundForm = 27;  // own bank
constexpr uint16_t kCueDetonate = NAPALM_DETONATE, kCueOver = NAPALM_OVER;
enum : int { FORMED = 2, NAPALM_LOOSED = 4 };

bool hold(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& napalm, void* ctx) {
    bool& cried = *static_cast<bool*>(ctx);
    FA_DATA* fa = napalm.get();
    if (st.phase >= 1 && fa && fa->cue == kCueOver) {
        getNextAction(pl);
        return false;
    }
    if (st.phase == FORMED && !cried) {
        plSound(pl, kSoundForm);
        cried = true;
    }
    if (st.phase < NAPALM_LOOSED) launchReaim(pl, st, kNapalmMaxTurn);
    if (st.phase == NAPALM_LOOSED && fa && fa->cue <= NAPALM_FLIGHT && pl->request == uint16_t(pl->originAction) &&
        (launchKeyFlags(pl) & MTK_CUE100)) {
        fa->cue = kCueDetonate;
        pl->request = YLVANE_NAPALM_DETONATE;
        return false;
    }
    return true;
}

}  // namespace

void hyperN(PL_DATA* pl) {
    bool cried = false;
    launchSpecial(pl, kNapalmSpec, hold, &cried);
}

void napalm(PL_DATA* pl) { launchPlay(pl, -1); }
