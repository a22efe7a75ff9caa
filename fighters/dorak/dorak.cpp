// Dorak's script: the main loop with its set-up, and his own action hook.
#include "fighters/fighters.h"

#include "fighters/dorak/dorakScript.h"
#include "player/plact.h"
#include "player/state/records.h"

// His own rows. The main writes the attack part of the rows that name one
// (the second dash 8, the third 11, the sword's swing 8, its mirrored swings
// 11); 66..68 stand in neutral, 69 is a pose without hands.
bool dorakAction(PL_DATA* pl, uint16_t action) {
    using namespace dorakScript;
    switch (action) {
    case ACT_WON0: won(pl); return true;
    case ACT_SHOOT_S0: elect1(pl); return true;
    case ACT_SHOOT_S1: elect2(pl); return true;
    case ACT_SPECIAL1: lancer0(pl); return true;
    case ACT_SPECIAL1 + 1: lancer1(pl); return true;
    case ACT_SPECIAL1 + 2:
        pl->attackPart = 8;
        lancer1(pl);
        return true;
    case ACT_SPECIAL1 + 3:
        pl->attackPart = 11;
        lancer1(pl);
        return true;
    case ACT_SPECIAL1 + 4:
        pl->attackPart = 8;
        light(pl);
        return true;
    case ACT_SPECIAL1 + 14:
    case ACT_SPECIAL1 + 15:
        pl->attackPart = 11;
        light(pl);
        return true;
    case ACT_SPECIAL1 + 5: magnet1(pl); return true;
    case ACT_SPECIAL1 + 6: magnet2(pl); return true;
    case ACT_SPECIAL1 + 7:
    case ACT_SPECIAL1 + 9: magnet3(pl); return true;
    case ACT_SPECIAL1 + 8: execute1(pl); return true;
    case ACT_SPECIAL1 + 10: execute2(pl); return true;
    case ACT_SPECIAL1 + 11: tbreak(pl); return true;
    case ACT_SPECIAL1 + 12:
    case ACT_SPECIAL1 + 13: hound1(pl); return true;
    case ACT_SPECIAL1 + 16:
    case ACT_SPECIAL1 + 17:
    case ACT_SPECIAL1 + 18: neutral(pl); return true;
    case ACT_SPECIAL20: wl_demo(pl, nullptr); return true;
    default: return false;
    }
}

void dorak(PL_DATA* pl) {
    firstPose(pl);
    fighterMainLoop(pl);
}
