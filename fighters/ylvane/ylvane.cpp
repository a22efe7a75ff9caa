// Ylvane's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "fighters/ylvane/ylvaneScript.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/anim/mtctrl.h"
#include "player/plact.h"
#include "state/actions/ylvaneActions.h"
#include "state/records.h"

// Her own rows: the blazing shot and its split (40, 41), her leaping throw (43,
// 44), the napalm and its detonation (50, 51), the blast (52), the burner and
// its fire ring (53, 54), the chasing flames (55), the bomber and its drop (56,
// 57) and the spark volley (58).
bool ylvaneAction(PL_DATA* pl, uint16_t action) {
    switch (action) {
    case ACT_SHOOT_S0: blaze1(pl); return true;
    case ACT_SHOOT_S1: blaze2(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: ylvaneScript::throw_(pl); return true;
    case YLVANE_HYPER_NAPALM: hyperN(pl); return true;
    case YLVANE_NAPALM_DETONATE: napalm(pl); return true;
    case YLVANE_FLARE_BLAST: blast(pl); return true;
    case YLVANE_ATOMIC_BURNER: atomic0(pl); return true;
    case YLVANE_ATOMIC_RING: atomic1(pl); return true;
    case YLVANE_FLAME_CHASER: chaser(pl); return true;
    case YLVANE_BOMBER: burst0(pl); return true;
    case YLVANE_BOMBER_DROP: burst1(pl); return true;
    case YLVANE_SPARK_RAIN: spark(pl); return true;
    default: return false;
    }
}

void ylvane(PL_DATA* pl) {
    firstPose(pl);
    // Her flame parts fully opaque.
    for (int part : {3, 18, 19}) MTSetAlpha(pl->motion, part, 255);
    flameChaserWork[pl->side & 1].flameChaserFlag = 0;
    fighterMainLoop(pl);
}
