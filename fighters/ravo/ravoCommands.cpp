// Ravo's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of his moves it asks for.
// His stance changes the strong double tap; a live triangle waiting for its blow,
// the strong circle.
#include "fighters/ravo/ravoCommands.h"

#include "fighters/commands.h"
#include "moves/ravo/ravoMoves.h"
#include "player/plctrl.h"
#include "state/actions/ravoActions.h"
#include "state/records.h"

namespace {

// No nova stance running yet.
bool novaStanceFree(const PL_DATA* pl) { return !novaFlareWork[commandSide(pl)].novaFlareFlag; }
// In the nova stance: the double tap is the nova shot.
bool inNovaStance(const PL_DATA* pl) { return novaFlareWork[commandSide(pl)].novaFlareFlag != 0; }
// A live triangle waits for its blow (it has caught).
bool triangleWaits(const PL_DATA* pl) {
    const FA_DATA* fa = triangleHeatWork[commandSide(pl)].triangleFA;
    return fa && fa->cue == TRIANGLE_CUE_CAUGHT;
}

}  // namespace

const FIGHTER_COMMANDS ravoCommands{
    .weak = {{CMD_466, {{RAVO_NOVA_STANCE, RAVO_NOVA_STANCE_COST, novaStanceFree}}},
             {CMD_66, {{RAVO_BURNING_TRAIL, RAVO_BURNING_TRAIL_COST}}},
             {CMD_236, {{RAVO_BURST_END, RAVO_BURST_END_COST}}},
             {CMD_46, {{RAVO_SPARK_RAIN, RAVO_SPARK_RAIN_COST}}}},
    .strong = {{CMD_466, {{RAVO_GOD_PHOENIX, RAVO_GOD_PHOENIX_COST}}},
               {CMD_66, {{RAVO_NOVA_SHOT, 0, inNovaStance, 1}, {ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{RAVO_TRIANGLE_SEND, 0, triangleWaits}, {RAVO_TRIANGLE_HEAT, RAVO_TRIANGLE_HEAT_COST}}}},
};
