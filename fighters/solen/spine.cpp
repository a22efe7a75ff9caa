// Solen's ice-spines launcher.
#include "fighters/launcher.h"
#include "fighters/solen/solenCommands.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

namespace spineLocal {
namespace {

constexpr int kCost = SOLEN_FREEZIT_SPINE_COST;
constexpr int kPower = 280;
constexpr int kSoundPay = 20;  // own bank
constexpr int16_t kHandPart = 8;
// The spikes appear at the release (cue 1) and shrink at the next cue (2).
constexpr LAUNCH_CUE kCues[] = {{MTK_RELEASE, 1}, {MTK_CUE40, 2}};

}  // namespace
}  // namespace spineLocal

void spine(PL_DATA* pl) {
    using namespace spineLocal;
    LAUNCH_SPEC spec{MV_FREEZIT_SPINE, kCost, DAM_BLOW4, kPower, kHandPart};
    spec.paySound = kSoundPay;
    spec.cues = kCues;
    spec.cueNum = 2;
    launchSpecial(pl, spec);
}
