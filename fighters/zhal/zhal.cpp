// Zhal's script: the main loop with its set-up, his own action hook, and the
// steps his routines share.
#include "fighters/fighters.h"

#include "fighters/launcher.h"
#include "fighters/zhal/zhalCommon.h"
#include "fighters/zhal/zhalScript.h"
#include "player/plact.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"

void zhalEnter(PL_DATA* pl, bool turn) {
    launchEnter(pl, pl->attackPart);
    if (turn) launchFace(pl, 0);
}

void zhalTurnNow(PL_DATA* pl, uint16_t after) {
    autoRotateFlag = 1;
    launchFace(pl, 0);
    autoRotateFlag = after;
}

// His own rows: the scent shot (40, 41), the throw (43, 44), the space step,
// the double image, the escape, the chain sword with its pull and replay, the
// time stop and the slow motion (50..58).
bool zhalAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0: danger0(pl); return true;
    case ACT_SHOOT_S1: danger1(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: zhalScript::throw_(pl); return true;
    case ZHAL_DIMENSION: dimension(pl); return true;
    case ZHAL_DESTINY: destiny(pl); return true;
    case ZHAL_ILLUSION: illusion(pl); return true;
    case ZHAL_CHAIN_SWORD: sword0(pl); return true;
    case ZHAL_CHAIN_PULL: sword1(pl); return true;
    case ZHAL_SHUDDER: shudder(pl); return true;
    case ZHAL_TIME_STOP_ALT:
    case ZHAL_TIME_STOP: world(pl); return true;
    case ZHAL_TWILIGHT: twilight(pl); return true;
    default: return false;
    }
}

void zhal(PL_DATA* pl) {
    firstPose(pl);
    fighterMainLoop(pl);
}
