// Ravo's fire-shot launcher.
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "state/actions/ravoActions.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace flame1Local {
namespace {

constexpr int kCost = STRONG_SHOT_COST;
constexpr int kPower = 180;
constexpr int kMaxTurn = 340;     // lever aim at entry
constexpr int16_t kHandPart = 8;  // the casting hand
constexpr uint16_t kNovaShot = RAVO_NOVA_SHOT;

}  // namespace
}  // namespace flame1Local

void flame1(PL_DATA* pl) {
    using namespace flame1Local;
    const int side = pl->side & 1;
    if (novaFlareWork[side].novaFlareFlag) {
        pl->request = kNovaShot;
        pl->param[0] = 0;
        return;
    }
    // The shot flies at the release.
    static constexpr LAUNCH_CUE kCues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_FLAME_SHOOT, kCost, DAM_BLOW4, kPower, kHandPart, kMaxTurn};
    spec.shotLauncher = true;
    spec.cues = kCues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}
