// Zhal's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of his moves it asks for.
// The destiny and the space step come on both buttons, told apart by param[0].
#include "fighters/zhal/zhalCommands.h"

#include "fighters/commands.h"
#include "player/plctrl.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"

namespace {

// His time moves: time runs, and the opponent is not Zhal in his own.
bool timeFree(const PL_DATA* pl) {
    const PL_DATA* o = pl->opponent;
    const bool oppBusy =
        o && o->fighter == FT_ZHAL && (o->action == ZHAL_TIME_STOP || o->action == ZHAL_TWILIGHT);
    return !timeSlow && !timeStop && !oppBusy;
}

}  // namespace

const FIGHTER_COMMANDS zhalCommands{
    .weak = {{CMD_236X8, {{ZHAL_TWILIGHT, ZHAL_TWILIGHT_COST, timeFree}}},
             {CMD_66, {{ZHAL_CHAIN_SWORD, ZHAL_CHAIN_SWORD_COST}}},
             {CMD_236, {{ZHAL_DESTINY, ZHAL_DESTINY_COST, nullptr, 1}}},
             {CMD_46, {{ZHAL_DIMENSION, ZHAL_DIMENSION_COST, nullptr, 0}}}},
    .strong = {{CMD_466, {{ZHAL_SHUDDER, ZHAL_SHUDDER_COST}}},
               {CMD_236X8, {{ZHAL_TIME_STOP, ZHAL_TIME_STOP_COST, timeFree}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{ZHAL_DESTINY, ZHAL_DESTINY_COST, nullptr, 0}}},
               {CMD_46, {{ZHAL_DIMENSION, ZHAL_DIMENSION_COST, nullptr, 1}}}},
};
