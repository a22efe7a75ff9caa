// Ikarumi's dark soul: gathered at the first key flagged 0x40 once paid, grown
// at the next flagged 0x80, loosed at the next flagged 2; aimed with the lever
// by at most 380 at entry.
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/commands.h"
#include "fighters/launcher.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace {

constexpr LAUNCH_CUE kSoulCues[] = {{MTK_CUE40, 1}, {MTK_CUE80, 2}, {MTK_RELEASE, 3}};

}  // namespace

void soul(PL_DATA* pl) {
    LAUNCH_SPEC s{};
    s.row = MV_DARKSIDE_SOUL;
    s.cost = STRONG_SHOT_COST;
    s.atkKind = DAM_FLINCH3;
    s.power = 40;
    s.part = 11;
    s.maxTurn = 380;
    s.shotLauncher = true;
    s.cues = kSoulCues;
    s.cueNum = 3;
    launchSpecial(pl, s);
}
