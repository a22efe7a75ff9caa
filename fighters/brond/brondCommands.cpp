// Brond's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of his moves it asks for.
#include "fighters/brond/brondCommands.h"

#include "fighters/commands.h"
#include "moves/brond/brondMoves.h"
#include "player/anim/mtctrl.h"
#include "player/plctrl.h"
#include "state/actions/brondActions.h"
#include "state/records.h"

namespace {

bool noPlasmaCannon(const PL_DATA* pl) { return !plasmaCannonWork[commandSide(pl)].plasmaCannonFlag; }
bool noMissiles(const PL_DATA* pl) { return allRangeMissileWork[commandSide(pl)].allRangeCtrlFlag == 0; }
// His arm is on (the part of motion row 10 linked).
bool armLinked(const PL_DATA* pl) {
    const MT_DATA* mt = pl->motion;
    if (!mt) return false;
    const int row = mt->change[10];
    return row < MT_PART_MAX && (mt->mtd[row].flag & MT_LINK);
}

}  // namespace

const FIGHTER_COMMANDS brondCommands{
    .weak = {{CMD_66, {{BROND_CRACKER, BROND_CRACKER_COST}}},
             {CMD_236, {{BROND_PLASMA_CANNON, BROND_PLASMA_CANNON_COST, noPlasmaCannon}}},
             {CMD_46, {{BROND_STAN_CHOREDER, BROND_STAN_CHOREDER_COST}}}},
    .strong = {{CMD_466, {{BROND_ALL_RANGE_MISSILE, BROND_ALL_RANGE_MISSILE_COST, noMissiles}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{BROND_BOOST_ARM, BROND_BOOST_ARM_COST, armLinked}}}},
};
