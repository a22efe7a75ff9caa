// The CPU opponent's attacking building blocks: close attacks, the anti-barrier
// attack, normal shots, the first steps of combos, throws, the reach tests and the
// gauge test of every launch.
#include <cstdio>
#include <optional>

#include "ai/Think.h"
#include "ai/thinkTables.h"
#include "player/player.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "stage/camera.h"
#include "state/records.h"
#include "state/world.h"

namespace {
// The actions before the specials cost every fighter the same.
constexpr ColumnRun<ActionColumns<int16_t>> kSharedCosts = {
    {ACT_SHOOT_W, 0}, {ACT_SHOOT_S0, 300},   {ACT_SHOOT_S1, 300},  {ACT_CATCH, 0}, {ACT_THROW0, 0}, {ACT_THROW1, 0},
    {ACT_ABA, 0},     {ACT_REVERSAL0, 250}, {ACT_REVERSAL1, 250}, {ACT_WAIT, 250}, {ACT_DUMMY, 0},
};
}  // namespace

// Columns: SHOOT_W, SHOOT_S0, SHOOT_S1, CATCH, THROW0, THROW1, ABA, REVERSAL0,
// REVERSAL1, WAIT, DUMMY as kSharedCosts, then SPECIAL1..SPECIAL20 from each
// fighter's record, 0 after its run.
const FighterTable<ActionColumns<int16_t>> kirelaGageData =
    fighterColumns<ActionColumns<int16_t>>(0, &ThinkTraits::kirelaGageData, kSharedCosts);

// Dorak, Vorlash, Zhal, Nessa and Ylvane may fire the strong shot held.
const std::array<uint8_t, FIGHTER_NUM> shotSdata =
    byFighter([](const ThinkTraits& t) -> uint8_t { return t.shotSdata; });

// Columns: SHOOT_W, SHOOT_S0, SPECIAL1..SPECIAL20: 1 for the moves each
// fighter's record allows in the demo match's close-up.
const FighterTable<MoveColumns<uint8_t>> useDemoSpecialTable =
    fighterColumns<MoveColumns<uint8_t>>(0, &ThinkTraits::useDemoSpecialTable);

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
// close-up is on and the fighter may shoot there (his strong shot's entry of
// useDemoSpecialTable, for either shot), nothing at Solen in his effect-timer
// state.
bool shotAllowed(const PL_DATA* p) {
    if (gameFlag == 1 && !attractDemoFlag && !teachFlag) {
        if (viewNumber != 37 || useDemoSpecialTable.at(p->fighter, ACT_SHOOT_S0).value_or(0) == 0) return false;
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
    const std::optional<int16_t> cost = kirelaGageData.at(p->fighter, action);
    if (!cost) return 0;
    const int rest = p->gauge - *cost;
    return rest >= 0 ? int16_t(rest + 1) : 0;
}
