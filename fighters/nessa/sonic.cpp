// Nessa's sound wave: it leaves her hand at the release key; once it has
// reported back to her (its first private word) or is gone, her next key
// flagged 0x40 ends the action.
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "fighters/nessa/nessaScript.h"
#include "moves/nessa/nessaMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"

namespace {

constexpr int32_t kSonicPriv[4] = {0, 0, 30, 600};
constexpr LAUNCH_CUE kSonicCues[] = {{MTK_RELEASE, RHAPSODY_CUE_FLY}};
constexpr LAUNCH_SPEC kSonicSpec{.row = MV_SONIC_RHAPSODY, .cost = STRONG_SHOT_COST, .atkKind = DAM_BLOW4, .power = 160,
                                 .part = 8, .maxTurn = 500, .shotLauncher = true, .cues = kSonicCues, .cueNum = 1,
                                 .masks = &nessaDiscMasks, .priv = kSonicPriv};

// The wave keeps its slot two frames after its report, then frees it: a wave
// gone from its slot has reported.
bool endOnReport(PL_DATA* pl, LAUNCH_STATE&, const FA_REF& wave, void*) {
    const FA_DATA* fa = wave.get();
    if ((fa && fa->priv[0] == RHAPSODY_RUNNING) || !(launchKeyFlags(pl) & MTK_CUE40)) return true;
    getNextAction(pl);
    return false;
}

}  // namespace

void sonic0(PL_DATA* pl) { launchSpecial(pl, kSonicSpec, endOnReport); }

void sonic1(PL_DATA* pl) { launchPlay(pl, -1, false); }
