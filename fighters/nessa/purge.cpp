// Nessa's holy purge: a homing burst that leaves her left hand at the release
// key, aimed by a second press of its button before that.
#include "fighters/launcher.h"
#include "fighters/nessa/nessaCommands.h"
#include "fighters/nessa/nessaScript.h"
#include "moves/nessa/nessaMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace {

constexpr LAUNCH_CUE kPurgeCues[] = {{MTK_RELEASE, PURGE_CUE_FLIGHT}};
constexpr LAUNCH_SPEC kPurgeSpec{.row = MV_HOLY_PURGE_MOTHER,
                                 .cost = NESSA_HOLY_PURGE_COST,
                                 .atkKind = DAM_BLOW3,
                                 .power = 0,
                                 .part = 11,
                                 .reaimTurn = 512,
                                 .cues = kPurgeCues,
                                 .cueNum = 1};

}  // namespace

void purge(PL_DATA* pl) { launchSpecial(pl, kPurgeSpec); }
