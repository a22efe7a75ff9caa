// Ikarumi's shady cloud: formed at the first key flagged 0x40 once paid, sent
// at the next flagged 2. The cloud is a target of its own kind (it strikes
// nothing by the attack mask).
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/ikarumi/ikarumiCommands.h"
#include "fighters/launcher.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace {

constexpr LAUNCH_CUE kShadyCues[] = {{MTK_CUE40, 1}, {MTK_RELEASE, 3}};

// Its target kind by side; written before the cloud's program first runs.
bool cloudTarget(PL_DATA* pl, LAUNCH_STATE&, const FA_REF& move, void* done) {
    auto* set = static_cast<bool*>(done);
    if (!*set) {
        if (FA_DATA* fa = move.get()) {
            fa->targetType = (pl->side & 1) ? 0x80000u : 0x40000u;
            fa->attackMask = 0;
        }
        *set = true;
    }
    return true;
}

}  // namespace

void shady(PL_DATA* pl) {
    LAUNCH_SPEC s{};
    s.row = MV_SHADY_CLOUD;
    s.cost = IKARUMI_SHADY_CLOUD_COST;
    s.atkKind = DAM_BLOW4;
    s.power = 0;
    s.part = 8;
    s.paySound = 29;
    s.cues = kShadyCues;
    s.cueNum = 2;
    bool set = false;
    launchSpecial(pl, s, cloudTarget, &set);
}
