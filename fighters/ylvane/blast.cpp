// Ylvane's flare blast: it carries its victim on, and at her keys flagged 0x40
// she follows it; a blast that has struck nobody ends there.
#include "fighters/launcher.h"
#include "fighters/ylvane/ylvaneCommands.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"

namespace {

constexpr LAUNCH_CUE kBlastRelease[] = {{MTK_RELEASE, 1}};

bool follow(PL_DATA* pl, LAUNCH_STATE&, const FA_REF&, void*) {
    if (!(launchKeyFlags(pl) & MTK_CUE40)) return true;
    const PL_DATA* opp = pl->opponent;
    if (!opp || (opp->status & PL_ST_KO) || !(opp->status & PL_ST_BEING_HIT)) {
        getNextAction(pl);
        return false;
    }
    plRotateY(pl, 0);
    plRotateX(pl, 0);
    return true;
}

}  // namespace

void blast(PL_DATA* pl) {
    const LAUNCH_SPEC spec{.row = MV_FLARE_BLAST, .cost = YLVANE_FLARE_BLAST_COST, .atkKind = DAM_CARRY, .power = -280,
                           .part = pl->attackPart, .paySound = 22, .cues = kBlastRelease, .cueNum = 1};
    launchSpecial(pl, spec, follow);
}
