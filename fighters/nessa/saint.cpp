// Nessa's requiem: the pillar of light leaves at her release key and falls at
// her next key flagged 0x40.
#include "fighters/launcher.h"
#include "fighters/nessa/nessaCommands.h"
#include "fighters/nessa/nessaScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace {

constexpr int32_t kSaintPriv[4] = {0, 0, 90, 700};
constexpr LAUNCH_CUE kSaintCues[] = {{MTK_RELEASE, 1}, {MTK_CUE40, 2}};

}  // namespace

void saint(PL_DATA* pl) {
    const LAUNCH_SPEC spec{.row = MV_SAINT_REQUIEM_PARENT, .cost = NESSA_SAINT_REQUIEM_COST, .atkKind = DAM_BLOW4, .power = 180,
                           .part = pl->attackPart, .paySound = 21, .cues = kSaintCues, .cueNum = 2,
                           .masks = &nessaDiscMasks, .priv = kSaintPriv};
    launchSpecial(pl, spec);
}
