// Nessa's command rows: per button the lever patterns in the order they are
// tried, each with what it gives and the state of her moves it asks for.
// The weak circle depends on her fairy's cue word.
#include "fighters/nessa/nessaCommands.h"

#include "fighters/commands.h"
#include "moves/nessa/nessaMoves.h"
#include "player/plctrl.h"
#include "state/actions/nessaActions.h"
#include "state/records.h"

namespace {

const FA_DATA* fairy(const PL_DATA* pl) { return tinkerBellWork[commandSide(pl)].optionFA; }
// Keys of the prelude played, for the harp.
bool preludePlayed(const PL_DATA* pl) { return preludeKeyWork[commandSide(pl)].preludeNum != 0; }
bool noHolyPurge(const PL_DATA* pl) { return !holyPurgeMotherWork[commandSide(pl)].holyPurgeFlag; }
// The fairy's cue word: sent out she may follow, orbiting her she may ring.
bool fairyFollows(const PL_DATA* pl) { return fairy(pl) && fairy(pl)->cue == BELL_OUT; }
bool fairyRings(const PL_DATA* pl) { return fairy(pl) && fairy(pl)->cue == BELL_ORBIT; }
// Fewer than nine keys played, and the fairy is not dashing.
bool preludeKeyFree(const PL_DATA* pl) {
    return preludeKeyWork[commandSide(pl)].preludeNum < 9 && fairy(pl) && fairy(pl)->cue != BELL_DASH;
}

}  // namespace

const FIGHTER_COMMANDS nessaCommands{
    .weak = {{CMD_466, {{NESSA_BRUTAL_HARP, NESSA_BRUTAL_HARP_COST, preludePlayed}}},
             {CMD_66, {{NESSA_HOLY_PURGE, NESSA_HOLY_PURGE_COST, noHolyPurge}}},
             {CMD_236, {{NESSA_BELL_FOLLOW, NESSA_BELL_FOLLOW_COST, fairyFollows}, {NESSA_BELL_RING, 0, fairyRings}}},
             {CMD_46, {{NESSA_PRELUDE_KEY, NESSA_PRELUDE_KEY_COST, preludeKeyFree}}}},
    .strong = {{CMD_466, {{NESSA_SAINT_REQUIEM, NESSA_SAINT_REQUIEM_COST}}},
               {CMD_66, {{ACT_SHOOT_S0, STRONG_SHOT_COST}}},
               {CMD_236, {{NESSA_RABIDLY_CODE, NESSA_RABIDLY_CODE_COST}}},
               {CMD_46, {{NESSA_TYRANT_NOISE, NESSA_TYRANT_NOISE_COST}}}},
};
