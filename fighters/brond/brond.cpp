// Brond's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/brond/brondCommands.h"
#include "fighters/brond/brondScript.h"
#include "fighters/commands.h"
#include "fighters/launcher.h"
#include "moves/brond/brondMoves.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "state/actions/brondActions.h"
#include "state/records.h"

namespace {

// His plain launcher: the towed missile (row 67) for 300; short of it, the
// machine gun.
constexpr LAUNCH_ROW kBrondLaunchers[] = {
    {.action = ACT_SHOOT_S0, .alsoAction = ACT_SHOOT_S1, .row = MV_TOW_MISSILE, .cost = STRONG_SHOT_COST,
     .atkKind = DAM_BLOW4, .power = 180, .part = 11, .shotLauncher = true, .paySound = 22, .cues = {{MTK_RELEASE, 1}}},
};

}  // namespace

// The launcher table is tried first, so an action it handles never reaches the switch. False means
// that neither has a routine for the action.
bool brondAction(PL_DATA* pl, uint16_t action) {
    if (launchRow(pl, action, kBrondLaunchers)) return true;
    switch (action) {
    case ACT_SHOOT_W: machineGun(pl); return true;  // his normal shot
    // Both throws share one routine, which copies the request into the current action, so the two
    // stay distinct there.
    case ACT_THROW0:
    case ACT_THROW1: brondScript::throw_(pl); return true;
    case BROND_STAN_CHOREDER: stan(pl); return true;
    case BROND_BOOST_ARM: boost0(pl); return true;
    case BROND_BOOST_CATCH:
    case BROND_WIRE_BOOST_CATCH: boost1(pl); return true;
    case BROND_PILE_PULL: pile0(pl); return true;
    case BROND_PILE_DRIVER: pile1(pl); return true;
    case BROND_WIRE_BOOST: wboost0(pl); return true;
    case BROND_WIRE_BOOST_WAIT: wboost1(pl); return true;
    case BROND_ALL_RANGE_MISSILE: missile(pl); return true;
    case BROND_PLASMA_CANNON: cannon(pl); return true;
    case BROND_CRACKER: cracker(pl); return true;
    default: return false;
    }
}

void brond(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    // Cleared before the main loop: a flag left set would make noPlasmaCannon refuse the cannon
    // command, as a nonzero missile flag would make noMissiles refuse the salvo.
    plasmaCannonWork[s].plasmaCannonFlag = 0;
    allRangeMissileWork[s].allRangeCtrlFlag = 0;
    // The action routines only OR bits into this word, so it must start at zero or old accessory
    // requests would linger.
    accBrondFlag[s] = 0;
    // The result is ignored: the fighter runs on even when no new cartridge process was made.
    startCartridges(pl);
    fighterMainLoop(pl);
}
