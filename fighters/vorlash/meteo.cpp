// Vorlash's meteor hammer.
#include "fighters/launcher.h"
#include "fighters/vorlash/vorlashCommands.h"
#include "fighters/vorlash/vorlashScript.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/anim/mtctrl.h"

// Launches the meteor hammer through launchSpecial at power 240, released on cue 1, from whichever
// part pl->attackPart holds at the call.
void meteo(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_METEO_HAMMER, VORLASH_METEO_HAMMER_COST, DAM_BLOW4, 240, pl->attackPart};
    spec.paySound = 21;
    spec.cues = cues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}
