// Brond's cracker: held in his hand (cue 10) until the 0x40 key readies it (cue
// 0) and the next release key throws it (cue 1).
#include "fighters/brond/brondScript.h"
#include "fighters/brond/brondCommands.h"
#include "fighters/launcher.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

namespace {

constexpr uint16_t kInHand = 10;

// The cracker starts in his hand with its two settings.
void inHand(PL_DATA*, FA_DATA* fa, void*) {
    fa->cue = kInHand;
    fa->priv[0] = 12;
    fa->priv[1] = 180;
}

}  // namespace

void cracker(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_CUE40, 0}, {MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_CRACKER_PARENT, BROND_CRACKER_COST, DAM_BLOW4, 260, 11};
    spec.reaimTurn = 340;
    spec.cues = cues;
    spec.cueNum = 2;
    spec.start = inHand;
    launchSpecial(pl, spec);
}
