// Ondrei's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of his moves it asks for.
// The strong circle is another move in costume 2, for the same gauge.
#include "fighters/ondrei/ondreiCommands.h"

#include "fighters/commands.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/plctrl.h"
#include "state/actions/ondreiActions.h"
#include "state/records.h"

namespace {

bool noReflecterDash(const PL_DATA* pl) { return !reflecterDashWork[commandSide(pl)].reflecterDashFlag; }
// Fewer than five prisms out.
bool prismFree(const PL_DATA* pl) { return prismReflecterWork[commandSide(pl)].prismNum < 5; }
bool inThirdCostume(const PL_DATA* pl) { return pl->costume == 2; }
bool noRing(const PL_DATA* pl) { return !ondreiRingWork[commandSide(pl)].ondreiRingFlag; }

}  // namespace

const FIGHTER_COMMANDS ondreiCommands{
    .weak = {{CMD_466, {{ONDREI_TRINITY, ONDREI_TRINITY_COST}}},
             {CMD_66, {{ONDREI_REFLECTER_DASH, ONDREI_REFLECTER_DASH_COST, noReflecterDash}}},
             {CMD_236, {{ONDREI_SEEKER_RAY, ONDREI_SEEKER_RAY_COST}}},
             {CMD_46, {{ONDREI_PRISM_REFLECTER, ONDREI_PRISM_REFLECTER_COST, prismFree}}}},
    .strong = {{CMD_466, {{ONDREI_ARC_ANGEL, ONDREI_ARC_ANGEL_COST}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{ONDREI_SEAL_FORM3, ONDREI_SEAL_COST, inThirdCostume}, {ONDREI_SEAL, ONDREI_SEAL_COST}}},
               {CMD_46, {{ONDREI_RING, ONDREI_RING_COST, noRing}}}},
};
