// Vorlash's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/launcher.h"
#include "fighters/vorlash/vorlashCommands.h"
#include "fighters/vorlash/vorlashScript.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "state/actions/vorlashActions.h"
#include "state/records.h"

namespace {

// His plain launchers.
constexpr LAUNCH_ROW kVorlashLaunchers[] = {
    // The meteor hammer (row 19) for 300.
    {.action = VORLASH_METEO_HAMMER, .row = MV_METEO_HAMMER, .cost = VORLASH_METEO_HAMMER_COST, .atkKind = DAM_BLOW4,
     .power = 240, .part = LAUNCH_ATTACK_PART, .paySound = 21, .cues = {{MTK_RELEASE, 1}}},
    // The gravity field (row 13) for 900; it opens on cue 2.
    {.action = VORLASH_GRAVITY_FIELD, .row = MV_GRAVITY_MOTHER, .cost = VORLASH_GRAVITY_FIELD_COST, .atkKind = DAM_BLOW4,
     .power = 120, .part = 11, .paySound = 22, .cues = {{MTK_RELEASE, 2}}},
};

}  // namespace

// Launcher rows are tried first, so an action that launchRow takes never reaches the switch; false
// means that neither the rows nor the switch handled it.
bool vorlashAction(PL_DATA* pl, uint16_t action) {
    if (launchRow(pl, action, kVorlashLaunchers)) return true;
    switch (action) {
    case ACT_SHOOT_S0: bullet1(pl); return true;
    case ACT_SHOOT_S1: bullet2(pl); return true;
    // Above the floor throw_ requests ACT_THROW1 and returns, so one throw can enter here twice.
    case ACT_THROW0:
    case ACT_THROW1: vorlashScript::throw_(pl); return true;
    case VORLASH_SEND_ROCK: satelite(pl, ASTEROID_CUE_ONE); return true;
    case VORLASH_SEND_ROCKS: satelite(pl, ASTEROID_CUE_ALL); return true;
    case VORLASH_ASTEROID_FIELD: asteroid(pl); return true;
    case VORLASH_BUTCHER_GRAB: butcher0(pl); return true;
    case VORLASH_BUTCHER_CLIMB: butcher1(pl); return true;
    case VORLASH_BUTCHER_DROP: butcher2(pl); return true;
    case VORLASH_WALL_GRAB: wall0(pl); return true;
    case VORLASH_WALL_CARRY: wall1(pl); return true;
    // wall2 reads its direction from pl->action: at posY -100 wall1 requests the upward drag,
    // which ends at a wall above 0 and requests VORLASH_WALL_THROW_UP.
    case VORLASH_WALL_DRAG_UP:
    case VORLASH_WALL_DRAG_DOWN: wall2(pl); return true;
    case VORLASH_WALL_THROW_UP:
    case VORLASH_WALL_THROW_DOWN: wall3(pl); return true;
    default: return false;
    }
}

void vorlash(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    // Both pointers are cleared before the main loop because the command conditions read them: a
    // stale gravityFA would refuse the gravity field, and a stale asteroidFA would have
    // ringHasRocks read an old slot. Only the entry of his own side is touched.
    asteroidMotherWork[s].asteroidFA = nullptr;
    gravityMotherWork[s].gravityFA = nullptr;
    fighterMainLoop(pl);
}
