// Lirel's crescent: the choice of its direction and its launch.
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "state/actions/lirelActions.h"
#include "fighters/lirel/lirelScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/di.h"

namespace {

constexpr int kSlashCost = STRONG_SHOT_COST;

}  // namespace

void slash(PL_DATA* pl) {
    if (!launchGaugeOk(pl, kSlashCost)) return;
    const int aim = leverFacing(pl->padLevel);
    const bool other = aim >= 0 && ((int(pl->rotY) - aim) & 0xfff) < 2048;
    pl->request = other ? LIREL_AIR_CRESCENT2 : LIREL_AIR_CRESCENT;
}

void air(PL_DATA* pl) {
    // Loosed at 0x40, turned one way (2) or the other (3) at the release, sent at 0x80.
    static const LAUNCH_CUE kOneWay[] = {{MTK_CUE40, 1}, {MTK_RELEASE, 2}, {MTK_CUE80, 4}};
    static const LAUNCH_CUE kOtherWay[] = {{MTK_CUE40, 1}, {MTK_RELEASE, 3}, {MTK_CUE80, 4}};
    LAUNCH_SPEC spec{MV_AIR_CRESCENT, kSlashCost, DAM_BLOW4, 180, 8};
    spec.paySound = 20;
    spec.cues = pl->request == LIREL_AIR_CRESCENT2 ? kOtherWay : kOneWay;
    spec.cueNum = 3;
    launchSpecial(pl, spec);
}
