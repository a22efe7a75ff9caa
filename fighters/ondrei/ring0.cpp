// Ondrei's ring: loosed at the first key flagged 2 once paid; until then,
// pressing the command's button again points it anywhere with the lever (once).
#include "fighters/launcher.h"
#include "fighters/ondrei/ondreiCommands.h"
#include "fighters/ondrei/ondreiScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace {

constexpr LAUNCH_CUE kRing0Cues[] = {{MTK_RELEASE, 1}};

}  // namespace

void ring0(PL_DATA* pl) {
    LAUNCH_SPEC s{};
    s.row = MV_ONDREI_RING;
    s.cost = ONDREI_RING_COST;
    s.atkKind = DAM_RING;
    s.power = 0;
    s.part = 8;
    s.reaimTurn = 2048;
    s.cues = kRing0Cues;
    s.cueNum = 1;
    launchSpecial(pl, s);
}
