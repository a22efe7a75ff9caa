// Nessa's code: a bouncing disc, aimed by a second press of its button until it
// leaves her hand.
#include "fighters/launcher.h"
#include "fighters/nessa/nessaCommands.h"
#include "fighters/nessa/nessaScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace {

constexpr int32_t kCodePriv[4] = {0, 0, 60, 650};
constexpr LAUNCH_CUE kCodeCues[] = {{MTK_RELEASE, 1}};
constexpr LAUNCH_SPEC kCodeSpec{.row = MV_RABIDLY_CODE,
                                .cost = NESSA_RABIDLY_CODE_COST,
                                .atkKind = DAM_BLOW4,
                                .power = 200,
                                .part = 11,
                                .reaimTurn = 2048,
                                .cues = kCodeCues,
                                .cueNum = 1,
                                .masks = &nessaDiscMasks,
                                .priv = kCodePriv};

}  // namespace

void code(PL_DATA* pl) { launchSpecial(pl, kCodeSpec); }
