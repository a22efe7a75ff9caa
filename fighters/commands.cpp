// The fighters' commands in roster order.
#include "fighters/commands.h"

#include "fighters/brond/brondCommands.h"
#include "fighters/dorak/dorakCommands.h"
#include "fighters/fenro/fenroCommands.h"
#include "fighters/ikarumi/ikarumiCommands.h"
#include "fighters/lirel/lirelCommands.h"
#include "fighters/nessa/nessaCommands.h"
#include "fighters/ondrei/ondreiCommands.h"
#include "fighters/ravo/ravoCommands.h"
#include "fighters/solen/solenCommands.h"
#include "fighters/tamuron/tamuronCommands.h"
#include "fighters/vorlash/vorlashCommands.h"
#include "fighters/ylvane/ylvaneCommands.h"
#include "fighters/zhal/zhalCommands.h"

// Gathers the fighters' command rows behind one table of pointers and gives them a shared
// condition, true only while effectTimer is exactly zero; Dorak's thunder break row asks for it.
bool commandNoEffectRunning(const PL_DATA* pl) { return pl->effectTimer == 0; }

// An entry's position is its fighter's roster number, so order matters; a missing entry would
// leave a null pointer at the end.
const FIGHTER_COMMANDS* const fighterCommands[FIGHTER_NUM] = {
    &ravoCommands,  &solenCommands,   &dorakCommands,  &tamuronCommands, &vorlashCommands,
    &lirelCommands, &ondreiCommands,  &zhalCommands,   &brondCommands,   &ikarumiCommands,
    &nessaCommands, &fenroCommands,   &ylvaneCommands,
};
