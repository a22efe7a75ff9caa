// Ondrei's arrow of light: drawn at the first key flagged 0x40 once paid,
// loosed at the next key flagged 2.
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "fighters/ondrei/ondreiScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace {

constexpr LAUNCH_CUE kShiningCues[] = {{MTK_CUE40, 1}, {MTK_RELEASE, 2}};

}  // namespace

void shining(PL_DATA* pl) {
    LAUNCH_SPEC s{};
    s.row = MV_SHINING_ARROW;
    s.cost = STRONG_SHOT_COST;
    s.atkKind = DAM_BIND;
    s.power = -160;  // the arrow's parts share it
    s.part = 11;
    s.maxTurn = 300;
    s.shotLauncher = true;
    s.cues = kShiningCues;
    s.cueNum = 2;
    launchSpecial(pl, s);
}
