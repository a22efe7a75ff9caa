// The CPU opponent's attacking building blocks: close attacks, the anti-barrier
// attack, normal shots, the first steps of combos, throws, the reach tests and the
// gauge test of every launch.
#include <cstdio>

#include "ai/Think.h"
#include "player/player.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "stage/camera.h"
#include "state/records.h"
#include "state/world.h"

// Columns: SHOOT_W, SHOOT_S0, SHOOT_S1, CATCH, THROW0, THROW1, ABA, REVERSAL0,
// REVERSAL1, WAIT, DUMMY, then SPECIAL1..SPECIAL20.
#define COMMON 0, 300, 300, 0, 0, 0, 0, 250, 250, 250, 0
const int16_t kirelaGageData[13][31] = {
    {COMMON, 400, 400, 500, 500, 500, 400, 450, 0, 900, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // Ravo
    {COMMON, 400, 600, 450, 500, 500, 900, 900, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // Solen
    {COMMON, 400, 400, 400, 400, 400, 300, 300, 300, 600, 600, 600, 450, 400, 400, 400, 400, 0, 0, 0, 0},  // Dorak
    {COMMON, 300, 300, 400, 400, 600, 600, 700, 400, 400, 400, 400, 300, 300, 300, 0, 0, 0, 0, 0, 0},  // Tamuron
    {COMMON, 0, 0, 700, 300, 700, 700, 700, 600, 600, 600, 600, 600, 600, 900, 0, 0, 0, 0, 0, 0},      // Vorlash
    {COMMON, 300, 300, 300, 450, 500, 700, 700, 700, 500, 0, 500, 500, 1100, 1100, 400, 500, 0, 0, 0, 0},  // Lirel
    {COMMON, 900, 400, 400, 200, 400, 400, 800, 400, 400, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},          // Ondrei
    {COMMON, 300, 300, 400, 350, 150, 600, 1000, 1000, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         // Zhal
    {COMMON, 400, 300, 300, 300, 300, 300, 300, 300, 800, 450, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0},        // Brond
    {COMMON, 500, 500, 400, 400, 400, 450, 450, 700, 700, 1000, 1000, 400, 0, 0, 0, 0, 0, 0, 0, 0},    // Ikarumi
    {COMMON, 200, 300, 200, 500, 450, 450, 400, 800, 200, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},          // Nessa
    {COMMON, 500, 500, 500, 500, 450, 450, 450, 400, 400, 400, 500, 800, 800, 0, 0, 0, 0, 0, 0, 0},    // Fenro
    {COMMON, 400, 400, 400, 800, 800, 500, 400, 400, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},            // Ylvane
};
#undef COMMON

// Dorak, Vorlash, Zhal, Nessa and Ylvane may fire the strong shot held.
const uint8_t shotSdata[13] = {0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1};

// Columns: SHOOT_W, SHOOT_S0, SPECIAL1..SPECIAL20.
const uint8_t useDemoSpecialTable[13][22] = {
    {1, 1, 1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Ravo 39 40 50 52 55 58 59
    {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Solen 39 40 50 51 52 53 57
    {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // Dorak 39 55 58 61
    {1, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Tamuron 39 40 50 51 54 56
    {1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // Vorlash 39 40 50..54 57 63
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},  // Lirel 39 53 65
    {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Ondrei 39 51 53 55 59
    {1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Zhal 39 50..53 55 57 58
    {1, 1, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Brond 39 40 51..53 55 58..60
    {1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Ikarumi 39 50 52 55 57 60
    {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Nessa 39 40 50..54 58
    {1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // Fenro 39 54 57 59 60 61
    {1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Ylvane 39 52 53 56 58
};

namespace {

bool attackBeingHit(const PL_DATA* p) { return (p->status & PL_ST_BEING_HIT) != 0; }
void attackRelease(PL_DATA* p) { p->request = ACT_NEUTRAL; }

// A button attack out of a dash becomes the dash attack.
uint16_t dashForm(const PL_DATA* p, uint16_t action) {
    if (p->action != ACT_DASH) return action;
    if (action == ACT_ATTACK_W) return ACT_DATTACK_W;
    if (action == ACT_ATTACK_S) return ACT_DATTACK_S;
    return action;
}

// The shots' common gate: nothing in the attract's computer match unless its
// close-up is on and the fighter may shoot there, nothing at Solen in his
// effect-timer state.
bool shotAllowed(const PL_DATA* p) {
    if (gameFlag == 1 && !attractDemoFlag && !teachFlag) {
        if (viewNumber != 37 || p->fighter >= FIGHTER_NUM || !useDemoSpecialTable[p->fighter][1]) return false;
    }
    const PL_DATA* e = p->opponent;
    return !(e->fighter == FT_SOLEN && e->effectTimer > 0);
}

// Whether the enemy, four frames ahead, stands within `shrink` less than the two
// bodies' radii.
uint8_t inReach(PL_DATA* p, int shrink) {
    const PL_DATA* e = p->opponent;
    if (p->fighter >= FIGHTER_NUM || e->fighter >= FIGHTER_NUM) return 0;
    const int r = plSizeTbl[e->fighter] + plSizeTbl[p->fighter] - shrink;
    const float own[2] = {p->posX, p->posY};
    const float ahead[2] = {e->posX + 4.0f * e->speedX, e->posY + 4.0f * e->speedY};
    return getDist2(own, ahead) <= r * r ? 1 : 0;
}

}  // namespace

uint8_t setNormalAttack(PL_DATA* p, uint16_t action) {
    p->think->label = "NORMAL ATTACK(NO WAIT)";
    setNewAction(p, dashForm(p, action));
    return 1;
}

uint8_t setNormalAttackW(PL_DATA* p, uint16_t action) {
    p->think->label = "NORMAL ATTACK(WAIT)";
    setNewAction(p, dashForm(p, action));
    bool hit = false;
    while (p->action != ACT_NEUTRAL) {
        if (attackBeingHit(p)) {
            attackRelease(p);
            return 3;
        }
        thinkBreath(p);
        if ((p->opponent->status & PL_ST_BEING_HIT) && (p->status & PL_ST_CONNECTED)) hit = true;
    }
    return hit ? 1 : 0;
}

uint8_t setAntiBarrierAttack(PL_DATA* p) {
    p->think->label = "ANTI BARRIER ATTACK";
    const uint16_t action = p->action == ACT_DASH ? ACT_DATTACK_S : ACT_ATTACK_S;
    p->padLevel = PAD_UP;
    setNewActionW(p, action);
    p->padLevel = 0;
    return 1;
}

uint8_t setRecoveryAttack(PL_DATA* p) {
    p->think->label = "RECOVERY ATTACK";
    while (p->action != ACT_REVERSAL0) {
        p->request = ACT_REVERSAL0;
        thinkBreath(p);
    }
    return 1;
}

uint8_t setNormalShotWW(PL_DATA* p, int8_t lever) {
    if (!shotAllowed(p)) return 0;
    p->think->label = "NORMAL SHOT W(WAIT)";
    if (lever) setDirectJoy2(p, lever, ACT_SHOOT_W);
    const uint8_t r = p->fighter == FT_BROND ? setSpecialAttackJ(p, ACT_ATTACK_W) : setSpecialAttack(p, ACT_ATTACK_W);
    p->padLevel = 0;
    return r == 2 ? 2 : 1;
}

uint8_t setNormalShotSW(PL_DATA* p, int8_t mode, int8_t lever) {
    if (!shotAllowed(p)) return 0;
    p->think->label = "NORMAL SHOT S(WAIT)";
    if (lever || p->fighter == FT_LIREL) setDirectJoy2(p, lever, ACT_SHOOT_S0);
    const bool held = p->fighter < FIGHTER_NUM && shotSdata[p->fighter];
    uint8_t r = 0;
    if (mode == 0 || !held) {
        r = setSpecialAttack(p, ACT_SHOOT_S0);
    } else if (mode == 1) {
        r = setSpecialAttackP(p, ACT_SHOOT_S0, PAD_STRONG, 0);
    } else if (p->fighter == FT_DORAK) {
        r = setSpecialAttackP2(p, ACT_SHOOT_S0, PAD_STRONG);
    } else if (p->opponent->action == ACT_GUARD || ((ksRand() * 10) >> 15) < 5) {
        r = setSpecialAttack(p, ACT_SHOOT_S0);
    } else {
        r = setSpecialAttackP(p, ACT_SHOOT_S0, PAD_STRONG, 0);
    }
    p->padLevel = 0;
    return r;
}

uint8_t setComboAttackN(PL_DATA* p, uint16_t action) {
    setNewAction(p, action);
    return 1;
}

uint8_t setComboAttack(PL_DATA* p, uint16_t action) {
    setNewActionW(p, action);
    return 1;
}

uint8_t setComboAttackC(PL_DATA* p, uint16_t action) {
    uint8_t hit = 0;
    uint16_t a = p->action;
    do {
        p->request = hit ? action : uint16_t(ACT_NEUTRAL);
        if (attackBeingHit(p)) {
            attackRelease(p);
            return 3;
        }
        if (p->request == 0 && p->action == 0 && p->originAction == 0 && p->think->pendingAction == 0) return 0;
        a = p->action;
        thinkBreath(p);
        if (p->status & PL_ST_CONNECTED) hit = 1;
    } while (p->action == a && p->action != ACT_NEUTRAL && p->action != ACT_SHOOT_W && p->action != ACT_SHOOT_S0);
    attackRelease(p);
    selectRollLog(p, ROLL_USE_TRUE_CHECK);
    return hit;
}

uint8_t setComboAttackW(PL_DATA* p, uint16_t action) {
    std::printf(" %dP COMMAND %d\n", p->side + 1, action);
    setNewAction(p, action);
    attackRelease(p);
    while (p->action != ACT_NEUTRAL) {
        if (attackBeingHit(p)) return 3;
        if (p->status & PL_ST_CONNECTED) return 1;
        thinkBreath(p);
    }
    return 0;
}

uint8_t attackAreaCheck(PL_DATA* p) { return inReach(p, 0); }
uint8_t attackAreaCheck2(PL_DATA* p) { return inReach(p, 0); }
uint8_t throwAreaCheck(PL_DATA* p) { return inReach(p, 30); }
uint8_t throwAreaCheck2(PL_DATA* p) { return inReach(p, 30); }

uint8_t setThrowAttack(PL_DATA* p) {
    p->think->label = "THROW TARGET";
    setNewAction(p, ACT_CATCH);
    while (p->action != ACT_NEUTRAL) {
        attackRelease(p);
        if (attackBeingHit(p)) return 3;
        thinkBreath(p);
    }
    return 1;
}

int16_t kirelaGageCheck(PL_DATA* p, int16_t action) {
    if (action < ACT_SHOOT_W || action > ACT_SPECIAL20 || p->fighter >= FIGHTER_NUM) return 0;
    const int rest = p->gauge - kirelaGageData[p->fighter][action - ACT_SHOOT_W];
    return rest >= 0 ? int16_t(rest + 1) : 0;
}
