// Ylvane's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of her moves it asks for.
#include "fighters/ylvane/ylvaneCommands.h"

#include "fighters/commands.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/plctrl.h"
#include "state/actions/ylvaneActions.h"
#include "state/records.h"

namespace {

bool noFlameChaser(const PL_DATA* pl) { return !flameChaserWork[commandSide(pl)].flameChaserFlag; }

}  // namespace

const FIGHTER_COMMANDS ylvaneCommands{
    .weak = {{CMD_466, {{YLVANE_FLAME_CHASER, YLVANE_FLAME_CHASER_COST, noFlameChaser}}},
             {CMD_236, {{YLVANE_BOMBER, YLVANE_BOMBER_COST}}},
             {CMD_46, {{YLVANE_SPARK_RAIN, YLVANE_SPARK_RAIN_COST}}}},
    .strong = {{CMD_466, {{YLVANE_ATOMIC_BURNER, YLVANE_ATOMIC_BURNER_COST}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{YLVANE_HYPER_NAPALM, YLVANE_HYPER_NAPALM_COST}}},
               {CMD_46, {{YLVANE_FLARE_BLAST, YLVANE_FLARE_BLAST_COST}}}},
};
