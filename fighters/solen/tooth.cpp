// Solen's blizzard-tooth launcher.
#include "fighters/launcher.h"
#include "fighters/solen/solenCommands.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace toothLocal {
namespace {

constexpr int kCost = SOLEN_BLIZZARD_TOOTH_COST;
constexpr int32_t kBitePower = -360;  // private word 3: the bite's power, negated for the final blow
constexpr int kMaxTurn = 320;         // aim by re-press before the launch
constexpr int16_t kHandPart = 8;
// The egg shows at the first 0x40 key, the serpent leaves at the next release.
constexpr LAUNCH_CUE kCues[] = {{MTK_CUE40, 1}, {MTK_RELEASE, 2}};

// A re-press aims him until the serpent has left.
bool toothAim(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF&, void*) {
    if (st.phase == 3) st.aimed = true;
    launchReaim(pl, st, kMaxTurn);
    return true;
}

}  // namespace
}  // namespace toothLocal

void tooth(PL_DATA* pl) {
    using namespace toothLocal;
    static constexpr int32_t kPriv[4] = {0, 0, 0, kBitePower};
    LAUNCH_SPEC spec{MV_BLIZZARD_TOOTH, kCost, DAM_PUSH1, 0, kHandPart};
    spec.priv = kPriv;
    spec.cues = kCues;
    spec.cueNum = 2;
    launchSpecial(pl, spec, toothAim);
}
