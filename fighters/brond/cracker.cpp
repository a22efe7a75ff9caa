// Brond's cracker: held in his hand, hidden, until the 0x40 key shows it and
// the next release key throws it.
#include "fighters/brond/brondScript.h"
#include "fighters/brond/brondCommands.h"
#include "fighters/launcher.h"
#include "moves/brond/brondMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

namespace {

// The cracker starts in his hand with its two settings: the kind and power
// its children start with.
constexpr int32_t kCrackerChildPower = 180;

void inHand(PL_DATA*, FA_DATA* fa, void*) {
    fa->cue = CRACKER_CUE_HIDDEN;
    fa->priv[0] = DAM_BLOW4;
    fa->priv[1] = kCrackerChildPower;
}

}  // namespace

void cracker(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_CUE40, CRACKER_CUE_SHOWN}, {MTK_RELEASE, CRACKER_CUE_THROWN}};
    LAUNCH_SPEC spec{MV_CRACKER_PARENT, BROND_CRACKER_COST, DAM_BLOW4, 260, 11};
    spec.reaimTurn = 340;
    spec.cues = cues;
    spec.cueNum = 2;
    spec.start = inHand;
    launchSpecial(pl, spec);
}
