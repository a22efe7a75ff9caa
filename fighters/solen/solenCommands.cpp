// Solen's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of her moves it asks for.
#include "fighters/solen/solenCommands.h"

#include "fighters/commands.h"
#include "moves/solen/solenMoves.h"
#include "player/damKind.h"
#include "player/plctrl.h"
#include "state/actions/solenActions.h"
#include "state/records.h"

namespace {

bool noShell(const PL_DATA* pl) { return !freezitShellWork[commandSide(pl)].shellFlag; }
bool noPrison(const PL_DATA* pl) { return !freezitPrisonWork[commandSide(pl)].prisonFlag; }
// The opponent is not already on a spear.
bool opponentNotSpeared(const PL_DATA* pl) {
    const PL_DATA* o = pl->opponent;
    return !(o && o->damKind >= DAM_SPEAR && o->damKind <= DAM_SPEAR2_BACK);
}

}  // namespace

const FIGHTER_COMMANDS solenCommands{
    .weak = {{CMD_466, {{SOLEN_FREEZIT_SHELL, SOLEN_FREEZIT_SHELL_COST, noShell}}},
             {CMD_236, {{SOLEN_FREEZIT_PRISON, SOLEN_FREEZIT_PRISON_COST, noPrison}}},
             {CMD_46, {{SOLEN_FREEZIT_SPEAR, SOLEN_FREEZIT_SPEAR_COST, opponentNotSpeared}}}},
    .strong = {{CMD_466, {{SOLEN_BLIZZARD_TOOTH, SOLEN_BLIZZARD_TOOTH_COST}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_46, {{SOLEN_FREEZIT_SPINE, SOLEN_FREEZIT_SPINE_COST}}}},
};
