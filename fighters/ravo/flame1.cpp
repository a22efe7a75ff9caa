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

namespace {

// Casts a paid fire shot from one hand through launchSpecial, unless this side's nova flare flag
// is set, when it only requests the nova shot and returns.
constexpr int kFlame1Cost = STRONG_SHOT_COST;
constexpr int kFlame1Power = 180;
constexpr int kFlame1MaxTurn = 340;     // lever aim at entry
constexpr int16_t kFlame1HandPart = 8;  // the casting hand
constexpr uint16_t kNovaShot = RAVO_NOVA_SHOT;

}  // namespace

void flame1(PL_DATA* pl) {
    const int side = pl->side & 1;
    if (novaFlareWork[side].novaFlareFlag) {
        pl->request = kNovaShot;
        // Zero makes nova1 aim with the lever at once; otherwise it would wait for a second press.
        pl->param[0] = 0;
        return;
    }
    // The shot flies at the release.
    static constexpr LAUNCH_CUE kCues[] = {{MTK_RELEASE, 1}};
    // Filled by position: row, cost, attack kind, power, part, turn limit.
    LAUNCH_SPEC spec{MV_FLAME_SHOOT, kFlame1Cost, DAM_BLOW4, kFlame1Power, kFlame1HandPart, kFlame1MaxTurn};
    spec.shotLauncher = true;
    spec.cues = kCues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}
