// Solen's ice-spines launcher.
#include "fighters/launcher.h"
#include "fighters/solen/solenCommands.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

namespace {

constexpr int kSpineCost = SOLEN_FREEZIT_SPINE_COST;
constexpr int kSpinePower = 280;
constexpr int kSpineSoundPay = 20;  // own bank
constexpr int16_t kSpineHandPart = 8;
// The spikes appear at the release (cue 1) and shrink at the next cue (2).
constexpr LAUNCH_CUE kSpineCues[] = {{MTK_RELEASE, 1}, {MTK_CUE40, 2}};

}  // namespace

void spine(PL_DATA* pl) {
    LAUNCH_SPEC spec{MV_FREEZIT_SPINE, kSpineCost, DAM_BLOW4, kSpinePower, kSpineHandPart};
    spec.paySound = kSpineSoundPay;
    spec.cues = kSpineCues;
    spec.cueNum = 2;
    launchSpecial(pl, spec);
}
