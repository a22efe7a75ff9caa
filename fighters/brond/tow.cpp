// Brond's towed missile.
#include "fighters/brond/brondScript.h"
#include "fighters/commands.h"
#include "fighters/launcher.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

// Describes the missile as a launch spec and leaves the whole action to launchSpecial; the single
// cue pairs the release key flag with cue 1.
void tow(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_TOW_MISSILE, STRONG_SHOT_COST, DAM_BLOW4, 180, 11};
    spec.shotLauncher = true;
    spec.paySound = 22;
    spec.cues = cues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}
