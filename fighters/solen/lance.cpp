// Solen's ice-lance launcher.
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

namespace lanceLocal {
namespace {

constexpr int kCost = STRONG_SHOT_COST;
constexpr int kPower = 180;
constexpr int kMaxTurn = 280;     // lever aim at entry
constexpr int16_t kHandPart = 8;  // the casting hand
// The lance leaves at the release (cue 1).
constexpr LAUNCH_CUE kCues[] = {{MTK_RELEASE, 1}};

}  // namespace
}  // namespace lanceLocal

void lance(PL_DATA* pl) {
    using namespace lanceLocal;
    LAUNCH_SPEC spec{MV_FREEZIT_LANCE, kCost, DAM_BLOW4, kPower, kHandPart};
    spec.maxTurn = kMaxTurn;
    spec.shotLauncher = true;
    spec.cues = kCues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}
