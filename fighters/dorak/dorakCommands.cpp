// Dorak's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of his moves it asks for.
#include "fighters/dorak/dorakCommands.h"

#include "fighters/commands.h"
#include "player/damKind.h"
#include "player/plctrl.h"
#include "state/actions/dorakActions.h"
#include "state/records.h"

namespace {

// The opponent is not already held by the magnet.
bool opponentNotMagnetised(const PL_DATA* pl) {
    const PL_DATA* o = pl->opponent;
    return !(o && o->damKind >= DAM_MAGNET && o->damKind <= DAM_MAGNET_BACK);
}

}  // namespace

const FIGHTER_COMMANDS dorakCommands{
    .weak = {{CMD_466, {{DORAK_THUNDER_BREAK, DORAK_THUNDER_BREAK_COST, commandNoEffectRunning}}},
             {CMD_236, {{DORAK_MAGNET_ANCHOR, DORAK_MAGNET_ANCHOR_COST, opponentNotMagnetised}}},
             {CMD_46, {{DORAK_LIGHTNING_LANCER, DORAK_LIGHTNING_LANCER_COST}}}},
    .strong = {{CMD_466, {{DORAK_EXECUTION, DORAK_EXECUTION_COST}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{DORAK_LIGHTNING_SWORD, DORAK_LIGHTNING_SWORD_COST}}}},
};
