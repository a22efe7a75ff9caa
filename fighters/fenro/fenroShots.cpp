// Fenro's hydro spiral, the hydro blade and the bubble mine: launchers of the
// common shape.
#include "fighters/fenro/fenroScript.h"
#include "fighters/commands.h"
#include "fighters/fenro/fenroCommands.h"
#include "fighters/launcher.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace {

constexpr LAUNCH_CUE kSpiralCues[] = {{MTK_CUE40, 1}, {MTK_RELEASE, 2}};
constexpr LAUNCH_SPEC kSpiral{.row = MV_HYDRO_SPIRAL, .cost = STRONG_SHOT_COST, .atkKind = DAM_BLOW4, .power = 180, .part = 11,
                              .maxTurn = 350, .shotLauncher = true, .cues = kSpiralCues, .cueNum = 2};
constexpr LAUNCH_CUE kFenroShotsRelease[] = {{MTK_RELEASE, 1}};
// The mine is met as a normal shot is (target types 4 and 8) and strikes as a special.
constexpr LAUNCH_MASKS kMineMasks = {{4, 8}, {0xa222a, 0x51115}};
constexpr LAUNCH_SPEC kBubble{.row = MV_BUBBLE_MINE, .cost = FENRO_BUBBLE_MINE_COST, .atkKind = DAM_BUBBLE, .power = 120, .part = 11,
                              .cues = kFenroShotsRelease, .cueNum = 1, .masks = &kMineMasks};

}  // namespace

void spiral(PL_DATA* pl) { launchSpecial(pl, kSpiral); }

void blade(PL_DATA* pl) {
    const LAUNCH_SPEC spec{.row = MV_HYDRO_BLADE, .cost = FENRO_HYDRO_BLADE_COST, .atkKind = DAM_BLOW4, .power = 140,
                           .part = pl->attackPart, .paySound = 31, .cues = kFenroShotsRelease, .cueNum = 1};
    launchSpecial(pl, spec);
}

void bubble(PL_DATA* pl) { launchSpecial(pl, kBubble); }
