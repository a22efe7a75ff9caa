// Lirel's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of her moves it asks for.
#include "fighters/lirel/lirelCommands.h"

#include "fighters/commands.h"
#include "moves/lirel/lirelMoves.h"
#include "player/plctrl.h"
#include "state/actions/lirelActions.h"
#include "state/records.h"

namespace {

bool noEarthGale(const PL_DATA* pl) { return !earthGaleWork[commandSide(pl)].earthGaleCtrlFlag; }
// The crescents fly and wait for the second throw.
bool crescentsFlying(const PL_DATA* pl) { return triCrescentWork[commandSide(pl)].triCrescentCtrlFlag != 0; }

}  // namespace

const FIGHTER_COMMANDS lirelCommands{
    .weak = {{CMD_466, {{LIREL_SYLPHEED_DANCE, LIREL_SYLPHEED_DANCE_COST, commandNoEffectRunning}}},
             {CMD_66, {{LIREL_VORTEX_STREAM, LIREL_VORTEX_STREAM_COST}}},
             {CMD_236, {{LIREL_SUPER_DASH, LIREL_SUPER_DASH_COST}}},
             {CMD_46, {{LIREL_SYLPHEED_SLASH, LIREL_SYLPHEED_SLASH_COST}}}},
    .strong = {{CMD_466, {{LIREL_EARTH_GALE, LIREL_EARTH_GALE_COST, noEarthGale}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{LIREL_TRI_CRESCENT2, 0, crescentsFlying}, {LIREL_TRI_CRESCENT, LIREL_TRI_CRESCENT_COST}}}},
};
