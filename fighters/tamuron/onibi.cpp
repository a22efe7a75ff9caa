// Tamuron's ghost-fire launcher.
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "fighters/tamuron/tamuronScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

namespace {

constexpr int kOnibiCost = STRONG_SHOT_COST;
constexpr int kOnibiPower = 180;
constexpr int kOnibiMaxTurn = 512;      // lever aim at entry
constexpr int16_t kOnibiHandPart = 11;  // the casting hand
// The ball leaves at the release (cue 1).
constexpr LAUNCH_CUE kOnibiCues[] = {{MTK_RELEASE, 1}};

}  // namespace

void onibi(PL_DATA* pl) {
    LAUNCH_SPEC spec{MV_ONIBIDAMA, kOnibiCost, DAM_BLOW4, kOnibiPower, kOnibiHandPart};
    spec.maxTurn = kOnibiMaxTurn;
    spec.shotLauncher = true;
    spec.cues = kOnibiCues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}
