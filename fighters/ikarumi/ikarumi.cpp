// Ikarumi's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "fighters/commands.h"
#include "fighters/ikarumi/ikarumiCommands.h"
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/launcher.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "state/actions/ikarumiActions.h"
#include "state/records.h"

namespace {

// Her plain launcher: the dark soul (row 86) for 300 of the gauge, short of it
// the normal shot; gathered at the first key flagged 0x40 once paid, grown at
// the next flagged 0x80, loosed at the next flagged 2; aimed with the lever by
// at most 380 at entry.
constexpr LAUNCH_ROW kIkarumiLaunchers[] = {
    {.action = ACT_SHOOT_S0, .alsoAction = ACT_SHOOT_S1, .row = MV_DARKSIDE_SOUL, .cost = STRONG_SHOT_COST,
     .atkKind = DAM_FLINCH3, .power = 40, .part = 11, .maxTurn = 380, .shotLauncher = true,
     .cues = {{MTK_CUE40, 1}, {MTK_CUE80, 2}, {MTK_RELEASE, 3}}},
};

}  // namespace

// Her own rows: the dark soul (40, 41), the throw, and her dark moves with
// their follow-ups (50..61).
bool ikarumiAction(PL_DATA* pl, uint16_t action) {
    if (launchRow(pl, action, kIkarumiLaunchers)) return true;
    switch (action) {
    case ACT_THROW0:
    case ACT_THROW1: ikarumiScript::throw_(pl); return true;
    case IKARUMI_MIRRORS_COFFIN: coffin0(pl); return true;
    case IKARUMI_COFFIN_FINISH: coffin1(pl); return true;
    case IKARUMI_SHADY_CLOUD: shady(pl); return true;
    case IKARUMI_DAGGERS_SHADOW: shadow0(pl); return true;
    case IKARUMI_DAGGERS_LOOSE: shadow1(pl); return true;
    case IKARUMI_NEGATIVE_GRAB: negative0(pl); return true;
    case IKARUMI_NEGATIVE_DRAIN: negative1(pl); return true;
    case IKARUMI_BLACK_SUN: black0(pl); return true;
    case IKARUMI_BLACK_SUN_LAUNCH: black1(pl); return true;
    case IKARUMI_DARKNESS_ALT:
    case IKARUMI_DARKNESS: darkness(pl); return true;
    case IKARUMI_DARK_WEDGE: dark(pl); return true;
    default: return false;
    }
}

void ikarumi(PL_DATA* pl) {
    firstPose(pl);
    shadyCloudWork[pl->side & 1].shadyCloudCtrlFlag = 0;
    fighterMainLoop(pl);
}
