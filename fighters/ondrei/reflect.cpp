// Ondrei's prisms: a standing prism (row 31) or the dash prism (row 32),
// placed at the first key flagged 0x40 once paid and set off at the next key
// flagged 2. The launcher deals nothing itself: the prisms write their own
// attack when they strike.
#include "fighters/launcher.h"
#include "fighters/ondrei/ondreiScript.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/anim/mtctrl.h"

namespace {

constexpr LAUNCH_CUE kReflectCues[] = {{MTK_CUE40, PRISM_SLIDING}, {MTK_RELEASE, PRISM_SETTLED}};

}  // namespace

void reflect(PL_DATA* pl, int row, int cost) {
    LAUNCH_SPEC s{};
    s.row = row;
    s.cost = cost;
    s.atkKind = 0;
    s.power = 0;
    s.part = pl->attackPart;
    s.cues = kReflectCues;
    s.cueNum = 2;
    launchSpecial(pl, s);
}
