// Ikarumi's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of her moves it asks for.
#include "fighters/ikarumi/ikarumiCommands.h"

#include "fighters/commands.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/plctrl.h"
#include "stage/Haikei.h"
#include "state/actions/ikarumiActions.h"
#include "state/records.h"

namespace {

bool noShadyCloud(const PL_DATA* pl) { return !shadyCloudWork[commandSide(pl)].shadyCloudCtrlFlag; }
// No darkness yet, nor the opponent Ikarumi casting hers.
bool noDarkness(const PL_DATA* pl) {
    const PL_DATA* o = pl->opponent;
    return !darknessFlag && !(o && o->fighter == FT_IKARUMI && o->action == IKARUMI_DARKNESS);
}

}  // namespace

const FIGHTER_COMMANDS ikarumiCommands{
    .weak = {{CMD_466, {{IKARUMI_SHADY_CLOUD, IKARUMI_SHADY_CLOUD_COST, noShadyCloud}}},
             {CMD_66, {{IKARUMI_NEGATIVE_GRAB, IKARUMI_NEGATIVE_GRAB_COST}}},
             {CMD_236, {{IKARUMI_DAGGERS_SHADOW, IKARUMI_DAGGERS_SHADOW_COST}}},
             {CMD_46, {{IKARUMI_DARK_WEDGE, IKARUMI_DARK_WEDGE_COST}}}},
    .strong = {{CMD_466, {{IKARUMI_DARKNESS, IKARUMI_DARKNESS_COST, noDarkness}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{IKARUMI_BLACK_SUN, IKARUMI_BLACK_SUN_COST}}},
               {CMD_46, {{IKARUMI_MIRRORS_COFFIN, IKARUMI_MIRRORS_COFFIN_COST}}}},
};
