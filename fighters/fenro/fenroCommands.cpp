// Fenro's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of his moves it asks for.
#include "fighters/fenro/fenroCommands.h"

#include "fighters/commands.h"
#include "moves/fenro/fenroMoves.h"
#include "player/plctrl.h"
#include "state/actions/fenroActions.h"
#include "state/records.h"

namespace {

bool noBubbleMine(const PL_DATA* pl) { return !bubbleMineWork[commandSide(pl)].bubbleMineFlag; }

}  // namespace

const FIGHTER_COMMANDS fenroCommands{
    .weak = {{CMD_466, {{FENRO_BUBBLE_MINE, FENRO_BUBBLE_MINE_COST, noBubbleMine}}},
             {CMD_236, {{FENRO_LIQUID_TEETH, FENRO_LIQUID_TEETH_COST}}},
             {CMD_46, {{FENRO_AQUA_SPLASH, FENRO_AQUA_SPLASH_COST}}}},
    .strong = {{CMD_466, {{FENRO_SERPENT_PRESS, FENRO_SERPENT_PRESS_COST}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{FENRO_AQUA_GIMLET, FENRO_AQUA_GIMLET_COST}}},
               {CMD_46, {{FENRO_HYDRO_BLADE, FENRO_HYDRO_BLADE_COST}}}},
};
