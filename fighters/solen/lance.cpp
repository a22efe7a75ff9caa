// Solen's ice-lance launcher.
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

namespace {

constexpr int kLanceCost = STRONG_SHOT_COST;
constexpr int kLancePower = 180;
constexpr int kLanceMaxTurn = 280;     // lever aim at entry
constexpr int16_t kLanceHandPart = 8;  // the casting hand
// The lance leaves at the release (cue 1).
constexpr LAUNCH_CUE kLanceCues[] = {{MTK_RELEASE, 1}};

}  // namespace

void lance(PL_DATA* pl) {
    LAUNCH_SPEC spec{MV_FREEZIT_LANCE, kLanceCost, DAM_BLOW4, kLancePower, kLanceHandPart};
    spec.maxTurn = kLanceMaxTurn;
    spec.shotLauncher = true;
    spec.cues = kLanceCues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}
