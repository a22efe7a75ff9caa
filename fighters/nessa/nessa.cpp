// Nessa's script: the main loop with its set-up, and her own action routines.
#include "fighters/fighters.h"

#include "fighters/launcher.h"
#include "fighters/nessa/nessaCommands.h"
#include "fighters/nessa/nessaScript.h"
#include "moves/nessa/nessaMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "runtime/Tssvc.h"
#include "state/actions/nessaActions.h"
#include "state/records.h"
#include "state/world.h"

const LAUNCH_MASKS nessaDiscMasks = {{0x10000, 0x20000}, {0xa622a, 0x59115}};

namespace {

constexpr int32_t kCodePriv[4] = {0, 0, 60, 650};
constexpr int32_t kSaintPriv[4] = {0, 0, 90, 700};

// Her plain launchers.
constexpr LAUNCH_ROW kNessaLaunchers[] = {
    // The code (row 64): a bouncing disc, aimed by a second press of its button
    // until it leaves her hand.
    {.action = NESSA_RABIDLY_CODE, .row = MV_RABIDLY_CODE, .cost = NESSA_RABIDLY_CODE_COST, .atkKind = DAM_BLOW4,
     .power = 200, .part = 11, .reaimTurn = 2048, .cues = {{MTK_RELEASE, 1}}, .masks = &nessaDiscMasks,
     .priv = kCodePriv},
    // The requiem (row 76): the pillar of light leaves at her release key and
    // falls at her next key flagged 0x40.
    {.action = NESSA_SAINT_REQUIEM, .row = MV_SAINT_REQUIEM_PARENT, .cost = NESSA_SAINT_REQUIEM_COST,
     .atkKind = DAM_BLOW4, .power = 180, .part = LAUNCH_ATTACK_PART, .paySound = 21,
     .cues = {{MTK_RELEASE, 1}, {MTK_CUE40, 2}}, .masks = &nessaDiscMasks, .priv = kSaintPriv},
    // The holy purge (row 136): a homing burst that leaves her left hand at the
    // release key, aimed by a second press of its button before that.
    {.action = NESSA_HOLY_PURGE, .row = MV_HOLY_PURGE_MOTHER, .cost = NESSA_HOLY_PURGE_COST, .atkKind = DAM_BLOW3,
     .power = 0, .part = 11, .reaimTurn = 512, .cues = {{MTK_RELEASE, PURGE_CUE_FLIGHT}}},
};

}  // namespace

// Her own rows: the wave (40, 41), the trap (50), the fairy's orders (51, 52,
// 58), the harp (53), the noise and its counter (54, 55), the code (56), the
// requiem (57) and the holy purge (59). Her throw is the shared one.
bool nessaAction(PL_DATA* pl, uint16_t action) {
    if (launchRow(pl, action, kNessaLaunchers)) return true;
    switch (action) {
    case ACT_SHOOT_S0: sonic0(pl); return true;
    case ACT_SHOOT_S1: sonic1(pl); return true;
    case NESSA_PRELUDE_KEY: prelude0(pl); return true;
    case NESSA_BELL_CHARGE: bell0(pl, 4); return true;
    case NESSA_BELL_RING: bell0(pl, 2); return true;
    case NESSA_BRUTAL_HARP: harp(pl); return true;
    case NESSA_TYRANT_NOISE: noise0(pl); return true;
    case NESSA_NOISE_COUNTER: noise1(pl); return true;
    case NESSA_BELL_FOLLOW: bell1(pl); return true;
    default: return false;
    }
}

void nessa(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    preludeKeyWork[s].preludeNum = 0;
    tinkerBellWork[s].optionFA = nullptr;
    holyPurgeMotherWork[s].holyPurgeFlag = 0;
    discodeWork[s].resonanceFlag = 0;
    // Her fairy, except in the attract demo's matches; the move publishes its slot.
    if (!attractDemoFlag) {
        if (FA_DATA* fa = mainSlot(pl, MV_TINKER_BELL, 1)) {
            // The life and largest radius of the discs her key traps answer her with.
            constexpr int32_t kDiscLife = 70, kDiscRadius = 680;
            fa->power = 210;
            fa->priv[2] = kDiscLife;
            fa->priv[3] = kDiscRadius;
            fa->attackMask = s ? 0x8000 : 0x4000;
            if (!TSCreateProcess(fa->ownerTag, 4096, 0, fa)) {
                fa->status = 0;
                pl->request = uint16_t(pl->originAction);
                pl->status |= PL_ST_SPECIAL_REFUSED;
            }
        }
    }
    fighterMainLoop(pl);
}
