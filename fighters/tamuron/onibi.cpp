// Tamuron's ghost-fire launcher.
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "fighters/tamuron/tamuronScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

namespace onibiLocal {
namespace {

constexpr int kCost = STRONG_SHOT_COST;
constexpr int kPower = 180;
constexpr int kMaxTurn = 512;      // lever aim at entry
constexpr int16_t kHandPart = 11;  // the casting hand
// The ball leaves at the release (cue 1).
constexpr LAUNCH_CUE kCues[] = {{MTK_RELEASE, 1}};

}  // namespace
}  // namespace onibiLocal

void onibi(PL_DATA* pl) {
    using namespace onibiLocal;
    LAUNCH_SPEC spec{MV_ONIBIDAMA, kCost, DAM_BLOW4, kPower, kHandPart};
    spec.maxTurn = kMaxTurn;
    spec.shotLauncher = true;
    spec.cues = kCues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}
