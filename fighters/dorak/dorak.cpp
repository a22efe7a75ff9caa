// Dorak's script: the main loop with its set-up, and his own action hook.
#include "fighters/fighters.h"

#include "fighters/dorak/dorakScript.h"
#include "player/plact.h"
#include "state/actions/dorakActions.h"
#include "state/records.h"

// His own rows. The main writes the attack part of the rows that name one
// (the second dash 8, the third 11, the sword's swing 8, its mirrored swings
// 11); 66..68 stand in neutral, 69 is a pose without hands.
bool dorakAction(PL_DATA* pl, uint16_t action) {
    using namespace dorakScript;
    switch (action) {
    case ACT_WON0: won(pl); return true;
    case ACT_SHOOT_S0: elect1(pl); return true;
    case ACT_SHOOT_S1: elect2(pl); return true;
    case DORAK_LIGHTNING_LANCER: lancer0(pl); return true;
    case DORAK_LANCER_DASH1: lancer1(pl); return true;
    case DORAK_LANCER_DASH2:
        pl->attackPart = 8;
        lancer1(pl);
        return true;
    case DORAK_LANCER_DASH3:
        pl->attackPart = 11;
        lancer1(pl);
        return true;
    case DORAK_LIGHTNING_SWORD:
        pl->attackPart = 8;
        light(pl);
        return true;
    case DORAK_LIGHTNING_SWORD_ALT:
    case DORAK_LIGHTNING_SWORD_MIRRORED:
        pl->attackPart = 11;
        light(pl);
        return true;
    case DORAK_MAGNET_ANCHOR: magnet1(pl); return true;
    case DORAK_MAGNET_REEL: magnet2(pl); return true;
    case DORAK_MAGNET_RECOVERY:
    case DORAK_EXECUTION_RECOVERY: magnet3(pl); return true;
    case DORAK_EXECUTION: execute1(pl); return true;
    case DORAK_EXECUTION_BLAST: execute2(pl); return true;
    case DORAK_THUNDER_BREAK: tbreak(pl); return true;
    case DORAK_LANCER_LANDING_ALT:
    case DORAK_LANCER_LANDING: hound1(pl); return true;
    case DORAK_EMPTY0:
    case DORAK_EMPTY1:
    case DORAK_EMPTY2: neutral(pl); return true;
    case ACT_SPECIAL20: wl_demo(pl, nullptr); return true;
    default: return false;
    }
}

void dorak(PL_DATA* pl) {
    firstPose(pl);
    fighterMainLoop(pl);
}
