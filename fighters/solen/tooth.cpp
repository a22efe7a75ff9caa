// Solen's blizzard-tooth launcher.
#include "fighters/launcher.h"
#include "fighters/solen/solenCommands.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kToothCost = SOLEN_BLIZZARD_TOOTH_COST;
constexpr int32_t kToothBitePower = -360;  // private word 3: the bite's power, negated for the final blow
constexpr int kToothMaxTurn = 320;         // aim by re-press before the launch
constexpr int16_t kToothHandPart = 8;
// The egg shows at the first 0x40 key, the serpent leaves at the next release.
constexpr LAUNCH_CUE kToothCues[] = {{MTK_CUE40, 1}, {MTK_RELEASE, 2}};

// A re-press aims him until the serpent has left.
bool toothAim(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF&, void*) {
    if (st.phase == 3) st.aimed = true;
    launchReaim(pl, st, kToothMaxTurn);
    return true;
}

}  // namespace

void tooth(PL_DATA* pl) {
    static constexpr int32_t kPriv[4] = {0, 0, 0, kToothBitePower};
    LAUNCH_SPEC spec{MV_BLIZZARD_TOOTH, kToothCost, DAM_PUSH1, 0, kToothHandPart};
    spec.priv = kPriv;
    spec.cues = kToothCues;
    spec.cueNum = 2;
    launchSpecial(pl, spec, toothAim);
}
