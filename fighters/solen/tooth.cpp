// Solen's blizzard-tooth launcher.
#include "fighters/launcher.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kCost = 900;
constexpr int32_t kBitePower = -360;  // private word 3: the bite's power, negated for the final blow
constexpr int kMaxTurn = 320;         // aim by re-press before the launch
constexpr int16_t kHandPart = 8;
// The egg shows at the first 0x40 key, the serpent leaves at the next release.
constexpr int kCues[] = {MTK_CUE40, MTK_RELEASE};

}  // namespace

void tooth(PL_DATA* pl) {
    const FA_REF shot = launchMove(pl, MV_BLIZZARD_TOOTH, DAM_PUSH1, 0);
    if (!shot) return;
    if (FA_DATA* fa = shot.get()) fa->priv[3] = kBitePower;
    solenCastEnter(pl, kHandPart);
    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (!launchPay(pl, st, kCost) && solenCueStep(pl, shot.get(), st, kCues, 2) && st.phase == 3)
            st.aimed = true;  // launched: no aim after it
        launchReaim(pl, st, kMaxTurn);
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
