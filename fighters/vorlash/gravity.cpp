// Vorlash's gravity field.
#include "fighters/launcher.h"
#include "fighters/vorlash/vorlashCommands.h"
#include "fighters/vorlash/vorlashScript.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/anim/mtctrl.h"

// Launches the gravity field by filling a spec with power 120 and the fixed part 11, then leaving
// payment, cue and motion to launchSpecial.
void gravity(PL_DATA* pl) {
    // The field opens on cue 2.
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 2}};
    LAUNCH_SPEC spec{MV_GRAVITY_MOTHER, VORLASH_GRAVITY_FIELD_COST, DAM_BLOW4, 120, 11};
    spec.paySound = 22;
    spec.cues = cues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}
