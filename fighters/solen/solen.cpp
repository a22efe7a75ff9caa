// Solen's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/commands.h"
#include "fighters/launcher.h"
#include "fighters/solen/solenCommands.h"
#include "fighters/solen/solenScript.h"
#include "moves/solen/solenMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "state/actions/solenActions.h"
#include "state/records.h"

namespace {

// His plain launchers.
constexpr LAUNCH_ROW kSolenLaunchers[] = {
    // The ice lance (row 111) for 300 of the gauge; it leaves at the release.
    {.action = ACT_SHOOT_S0, .alsoAction = ACT_SHOOT_S1, .row = MV_FREEZIT_LANCE, .cost = STRONG_SHOT_COST,
     .atkKind = DAM_BLOW4, .power = 180, .part = 8, .maxTurn = 280, .shotLauncher = true, .cues = {{MTK_RELEASE, 1}}},
    // The crown of ice spines (row 110): up at the release, shrinking at the next cue.
    {.action = SOLEN_FREEZIT_SPINE, .row = MV_FREEZIT_SPINE, .cost = SOLEN_FREEZIT_SPINE_COST, .atkKind = DAM_BLOW4,
     .power = 280, .part = 8, .paySound = 20, .cues = {{MTK_RELEASE, 1}, {MTK_CUE40, 2}}},
};

}  // namespace

// His own rows: the ice lance (40, 41), the spines (50), the shell (51), the
// prison (52), the spear and its throw (53, 54) and the blizzard tooth (57).
bool solenAction(PL_DATA* pl, uint16_t action) {
    if (launchRow(pl, action, kSolenLaunchers)) return true;
    switch (action) {
    case SOLEN_FREEZIT_SHELL:
        shell(pl);
        return true;
    case SOLEN_FREEZIT_PRISON:
        prison(pl);
        return true;
    case SOLEN_FREEZIT_SPEAR:
        spear0(pl);
        return true;
    case SOLEN_SPEAR_THROW:
        spear1(pl);
        return true;
    case SOLEN_BLIZZARD_TOOTH:
        tooth(pl);
        return true;
    default:
        return false;
    }
}

void solen(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    freezitPrisonWork[s].prisonFlag = 0;
    freezitShellWork[s].shellFlag = 0;
    fighterMainLoop(pl);
}
