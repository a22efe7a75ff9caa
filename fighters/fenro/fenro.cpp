// Fenro's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/commands.h"
#include "fighters/fenro/fenroCommands.h"
#include "fighters/fenro/fenroScript.h"
#include "fighters/launcher.h"
#include "moves/fenro/fenroMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "state/actions/fenroActions.h"
#include "state/records.h"

namespace {

// The mine is met as a normal shot is (target types 4 and 8) and strikes as a special.
constexpr LAUNCH_MASKS kMineMasks = {{4, 8}, {0xa222a, 0x51115}};

// His plain launchers.
constexpr LAUNCH_ROW kFenroLaunchers[] = {
    // The hydro spiral (row 68) for 300 of the gauge.
    {.action = ACT_SHOOT_S0, .row = MV_HYDRO_SPIRAL, .cost = STRONG_SHOT_COST, .atkKind = DAM_BLOW4, .power = 180,
     .part = 11, .maxTurn = 350, .shotLauncher = true, .cues = {{MTK_CUE40, 1}, {MTK_RELEASE, 2}}},
    // The hydro blade (row 71).
    {.action = FENRO_HYDRO_BLADE, .row = MV_HYDRO_BLADE, .cost = FENRO_HYDRO_BLADE_COST, .atkKind = DAM_BLOW4,
     .power = 140, .part = LAUNCH_ATTACK_PART, .paySound = 31, .cues = {{MTK_RELEASE, 1}}},
    // The bubble mine (row 89).
    {.action = FENRO_BUBBLE_MINE, .row = MV_BUBBLE_MINE, .cost = FENRO_BUBBLE_MINE_COST, .atkKind = DAM_BUBBLE,
     .power = 120, .part = 11, .cues = {{MTK_RELEASE, 1}}, .masks = &kMineMasks},
};

}  // namespace

// His own rows: the spiral (40) and a catch (41), his leaping throw (43, 44),
// the gimlet and its stabs (50..53), the splash stance, counter and finish
// (54..56), the teeth and their bite (57, 58), the blade (59), the mine (60)
// and the serpent press with its follow-up (61, 62).
bool fenroAction(PL_DATA* pl, uint16_t action) {
    if (launchRow(pl, action, kFenroLaunchers)) return true;
    switch (action) {
    case ACT_SHOOT_S1: fighterCatch(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: fenroScript::throw_(pl); return true;
    case FENRO_AQUA_GIMLET: gimlet0(pl); return true;
    case FENRO_GIMLET_ONE:
    case FENRO_GIMLET_TWO:
    case FENRO_GIMLET_THREE: gimlet1(pl); return true;
    case FENRO_AQUA_SPLASH: splash0(pl); return true;
    case FENRO_SPLASH_COUNTER: splash1(pl); return true;
    case FENRO_SPLASH_FINISH: splash2(pl); return true;
    case FENRO_LIQUID_TEETH: teeth0(pl); return true;
    case FENRO_TEETH_BITE: teeth1(pl); return true;
    case FENRO_SERPENT_PRESS: press0(pl); return true;
    case FENRO_SERPENT_PRESS_DRIVE: press1(pl); return true;
    default: return false;
    }
}

void fenro(PL_DATA* pl) {
    firstPose(pl);
    bubbleMineWork[pl->side & 1].bubbleMineFlag = 0;
    fighterMainLoop(pl);
}
