// Vorlash's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of his moves it asks for.
// The strong circle drives a live rock ring, or starts one; both buttons fire its
// rocks (the only fighter with a command on both).
#include "fighters/vorlash/vorlashCommands.h"

#include "fighters/commands.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/plctrl.h"
#include "state/actions/vorlashActions.h"
#include "state/records.h"

namespace {

const FA_DATA* rockRing(const PL_DATA* pl) { return asteroidMotherWork[commandSide(pl)].asteroidFA; }
bool noGravityField(const PL_DATA* pl) { return !gravityMotherWork[commandSide(pl)].gravityFA; }
bool noRockRing(const PL_DATA* pl) { return !rockRing(pl); }
// A circling rock ring with at least `rocks` rocks left.
bool ringHasRocks(const PL_DATA* pl, int rocks) {
    const FA_DATA* fa = rockRing(pl);
    return fa && fa->priv[1] == ASTEROID_CIRCLING && fa->priv[0] >= rocks;
}
bool ringHasRock(const PL_DATA* pl) { return ringHasRocks(pl, 1); }
bool ringHasRocksToFire(const PL_DATA* pl) { return ringHasRocks(pl, 2); }

}  // namespace

const FIGHTER_COMMANDS vorlashCommands{
    .weak = {{CMD_466, {{VORLASH_WALL_GRAB, VORLASH_WALL_GRAB_COST}}},
             {CMD_236X8, {{VORLASH_BUTCHER_GRAB, VORLASH_BUTCHER_GRAB_COST}}},
             {CMD_46, {{VORLASH_METEO_HAMMER, VORLASH_METEO_HAMMER_COST}}}},
    .strong = {{CMD_466, {{VORLASH_GRAVITY_FIELD, VORLASH_GRAVITY_FIELD_COST, noGravityField}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{VORLASH_SEND_ROCK, 0, ringHasRock},
                          {VORLASH_ASTEROID_FIELD, VORLASH_ASTEROID_FIELD_COST, noRockRing}}}},
    .both = {{CMD_236, {{VORLASH_SEND_ROCKS, 0, ringHasRocksToFire}, {VORLASH_SEND_ROCK, 0, ringHasRock}}}},
};
