// The CPU's decision loop: thinkMain and the plans it runs (the extra attack on
// a helpless enemy, the recovery from a hit, the attack plan, the wait for a
// knocked-down enemy, the long-range shot, the movement choice by level), and
// the intro caption's wandering.
#include "ai/Think.h"
#include "moves/moves.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sysram.h"
#include "state/actions/dorakActions.h"
#include "state/actions/nessaActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"

// Frames between two presses of the quick-stand mashing, by gameLevel (1: every
// frame is a release, so the pad stays still).
const int16_t recoveryTimeTable[32] = {10, 10, 10, 10, 8, 8, 8, 8, 6, 6, 6, 6, 4, 4, 4, 4,
                                       3,  3,  3,  3,  2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1};

namespace {

// Clamped to 0..31, the index range of recoveryTimeTable's 32 entries, so a gameLevel outside it
// takes the nearest end.
int mainLevel() { return gameLevel < 0 ? 0 : gameLevel > 31 ? 31 : gameLevel; }
// Scales a 15-bit random value to 0..n-1 without a division: with ksRand() at 16384 and n at 100,
// 1638400 >> 15 gives 50. The range holds as long as ksRand() stays within 0..32767.
int draw(int n) { return (ksRand() * n) >> 15; }
bool mainZhalTimeStop(const PL_DATA* p) { return p->fighter == FT_ZHAL && timeStop; }
bool mainBeingHit(const PL_DATA* p) { return (p->status & PL_ST_BEING_HIT) != 0; }
bool dashFighter(const PL_DATA* p) { return (p->fighter == FT_LIREL || p->fighter == FT_YLVANE) && p->effectTimer != 0; }
// The slot looked up is the opponent's, not p's; the mask keeps the index at 0 or 1.
bool asteroidLive(const PL_DATA* p) { return asteroidMotherWork[p->opponent->side & 1].asteroidFA.get() != nullptr; }
int32_t mainDist2(const PL_DATA* p) { return currentEnemyDist2(p); }
// The slot is selected before the roll is made, and callers pass the slot and the table that
// belong together.
bool mainRoll(PL_DATA* p, int slot, const uint8_t table[8][8]) {
    selectRollLog(p, slot);
    return checkExecuteAction2(p, table) != 0;
}
// A plain range test, so it depends on the DAM_ values between these two staying in their present
// order.
bool wallImpact(uint16_t k) { return k >= DAM_WALL_BOUNCE && k <= DAM_WALL_SLIDE_FLOOR_BACK; }
void clearPad(PL_DATA* p) { p->padLevel = p->padOld = 0; }

// The charge the attack plan and the counters end with, which Zhal skips while
// his time stands or slows or his time stop runs.
void chargeAfter(PL_DATA* p) {
    if (p->fighter == FT_ZHAL && (timeStop || timeSlow || p->action == ZHAL_TIME_STOP)) return;
    setKirelaCharge(p, 9999, 120);
}

// The extra attack, rolled in two places of a pass.
void extraAttackChance(PL_DATA* p) {
    // The roll stands first, so it is made even when Zhal's time stop would let the attack through
    // anyway.
    if (mainRoll(p, ROLL_USE_TRUE_CHECK, useTrueCheckTable) || mainZhalTimeStop(p)) thinkExtraAttack(p);
}

// The movement choice of a pass; the result of the routine that moved (0 none).
uint8_t moveChoice(PL_DATA* p) {
    TH_DATA* r = p->think;
    const int lv = thinkMoveLevel();  // 1..9
    int d = draw(100);
    int row = 0;
    // Weighted pick: each row's rate is taken off a draw of 0..99 until it goes negative. With
    // rates of 30 and 20 in the first two rows, a draw of 45 falls to 15, then to -5, and picks
    // row 1. If the column adds up to less than 100, the remainder ends at row 5, the idle case.
    for (; row < 5; ++row) {
        d -= thinkRate[row][lv - 1];
        if (d < 0) break;
    }
    switch (row) {
    case 0:
        r->message = "APPROACH";
        if (dashFighter(p)) return setQuickDashAttack(p);
        return moveNearEnemy(p, int16_t(40 + draw(10)), 900 + draw(300), 1);
    case 1:
        r->message = "RETREAT";
        if (dashFighter(p)) return dashFrontEnemy(p, 0);
        return moveFarEnemy(p, int16_t(20 + draw(10)), 1500, 1);
    case 2:
        r->message = "TRAP OR CHARGE";
        // Distances are squared: 640000 is 800 units, and the trap also needs a clear front.
        if (r->enemyDist2 > 640000 && checkFrontObstacle(p) == 0) setTrapSpecial(p);
        // A full gauge has nothing to gain from charging, so the fighter stands still for a
        // similar 20 to 39 frames instead.
        if (p->gauge < p->gaugeCap)
            setKirelaCharge(p, 9999, 20 + draw(20));
        else
            waitThisPosition(p, int16_t(20 + draw(20)));
        // Reports no move although frames may have passed, so thinkMain adds one more breath.
        return 0;
    case 3:
        r->message = "SIDE STEP";
        if (dashFighter(p)) return dashSideEnemy(p, 0);
        return moveSideEnemy(p, int16_t(40 + draw(20)), 2000, 1);
    case 4: {
        r->message = "SIDE DASH";
        uint8_t moved = 0;
        // Within 500 units no dash is made and moved stays 0; the two checks below run either way,
        // and their results do not alter what is returned.
        if (r->enemyDist2 > 250000) moved = dashSideEnemy(p, 0);
        checkNearFa(p);
        checkCounter(p);
        return moved;
    }
    default: return 0;  // idle
    }
}

}  // namespace

// ---- the loop -------------------------------------------------------------------------------

void thinkMain(PL_DATA* p) {
    TH_DATA* r = p->think;
    // The loop has no exit. Each pass goes from attacks through damage handling to one movement
    // choice, and time passes only inside the routines that wait.
    for (;;) {
        const uint32_t passStart = tsSysTime;
        const PL_DATA* e = p->opponent;
        // While the opponent is in a reversal the attack steps are skipped; the pass only handles
        // p's own damage and then moves.
        if (e->action == ACT_REVERSAL0 || e->action == ACT_REVERSAL1) {
            damageCheck(p);
        } else {
            extraAttackChance(p);
            damageCheck(p);
            if (mainRoll(p, ROLL_ATTACK_EXECUTE, attackExecuteTable)) thinkAttack(p);
            extraAttackChance(p);
            checkEnemyDamage(p);
            // The roll is made before the distance is looked at; the shot needs more than 1500
            // units (2250000 squared).
            if (mainRoll(p, ROLL_USE_NORMAL_SHOT, useNormalShotTable) && r->enemyDist2 > 2250000) selectNormalShotW(p);
        }
        r->counterMark = 0;
        // A pass spends one frame at least, also when a routine reported a move
        // it made without waiting.
        if (moveChoice(p) == 0 || tsSysTime == passStart) thinkBreath(p);
    }
}

// Returns 0 when a roll fails or the enemy is not being hit, and 1 once the reaction has been
// looked at. During Zhal's time stop both tests are skipped and the result is that of the closing
// quick dash.
uint8_t thinkExtraAttack(PL_DATA* p) {
    TH_DATA* r = p->think;
    const PL_DATA* e = p->opponent;
    if (mainZhalTimeStop(p)) {
        r->message = "ZHAL TIMESTOP";
        if (mainDist2(p) < 2250000) {
            if (attackAreaCheck(p))
                choiceNormalAttack(p);
            else
                setQuickDashAttack(p);
        }
        // Runs after the attack above as well as when the enemy is 1500 units away or farther.
        return setQuickDash(p);
    }
    if (!mainRoll(p, ROLL_USE_NORMAL_ATTACK, useNormalAttackTable)) return 0;
    if (!(e->status & PL_ST_BEING_HIT)) return 0;
    r->message = "EXTRA ATTACK";
    const uint16_t k = e->damKind;
    const int32_t d2 = mainDist2(p);
    // Strictly between 700 and 1500 units: at 1000 units d2 is 1000000, so the dash attack is
    // taken; nearer or farther, a special is chosen.
    const bool rushBand = d2 > 490000 && d2 < 2250000;
    switch (k) {
    case DAM_MAGNET:
    case DAM_MAGNET_BACK:
        if (rushBand)
            setQuickDashAttack(p);
        else if (p->fighter == FT_DORAK)
            setSpecial2(p, DORAK_LIGHTNING_SWORD, 0);
        else
            choicePrioritySpecial(p);
        break;
    case DAM_WALL_BOUNCE:
    case DAM_WALL_BOUNCE_BACK:
    case DAM_MISTRAL:
    case DAM_MISTRAL_BACK:
    case DAM_CANNON:
    case DAM_CANNON_BACK:
    case DAM_BUBBLE:
    case DAM_BUBBLE_BACK:
    case DAM_PRISON:
    case DAM_PRISON_BACK:
    case DAM_CHAIN:
    case DAM_CHAIN_BACK:
        if (rushBand)
            setQuickDashAttack(p);
        else
            choicePrioritySpecial(p);
        break;
    case DAM_HEAT:
    case DAM_HEAT_BACK:
        if (p->fighter == FT_RAVO) setSpecial2(p, RAVO_TRIANGLE_SEND, 3);
        break;
    // Other reactions get no follow-up, yet the function still returns 1.
    default: break;
    }
    return 1;
}

// Returns 1 when an escape was attempted, not when it worked: setAvoidBarrier gives 0 without 500
// gauge, and that result is not passed on. Blow and roll reactions lead to an escape move or the
// barrier, bind reactions to the command against Tamuron.
uint8_t checkKokuuFugoKaihi(PL_DATA* p) {
    const uint16_t k = p->damKind;
    if ((k >= DAM_BLOW1 && k <= DAM_BLOW6_BACK) || (k >= DAM_ROLL && k <= DAM_SPIN_BLOW_BACK)) {
        if (p->fighter == FT_TAMURON || p->fighter == FT_ZHAL) {
            // For these two fighters a failed roll ends the matter; they do not fall through to
            // the barrier below.
            if (!mainRoll(p, ROLL_USE_KAIHI_WAZA, useKaihiWazaTable)) return 0;
            if (p->fighter == FT_TAMURON)
                setFugoJyutsu(p);
            else
                setKokuuNoGenei(p);
            return 1;
        }
        if (!checkExecuteAction(p, avoidBarrierTable)) return 0;
        setAvoidBarrier(p);
        return 1;
    }
    if (k == DAM_BIND || k == DAM_BIND_BACK) {
        if (p->opponent->fighter != FT_TAMURON) return 0;
        jyubakuCommand(p->opponent, p, 1);
        return 1;
    }
    return 0;
}

// Returns 1 at once when p is not being hit. Otherwise it drops the pending plans, stays with the
// reaction until the hit status ends or playFlag leaves 1, and returns 0.
uint8_t damageCheck(PL_DATA* p) {
    TH_DATA* r = p->think;
    const PL_DATA* e = p->opponent;
    if (!mainBeingHit(p)) return 1;
    r->message = "DAMAGE";
    p->originAction = 0;
    p->request = ACT_NEUTRAL;
    r->pendingAction = 0;
    r->comboLink = 0;
    r->enemyActTime = 0;
    checkKokuuFugoKaihi(p);
    int n = 0;
    int state = 0;  // 1 reversal, 2 quick stand, 3 evasion
    // Read after the first escape attempt, which can spend frames in setAvoidBarrier. The loop
    // then decides again only when the kind changes from this one.
    uint16_t lastKind = p->damKind;
    p->request = ACT_NEUTRAL;
    while (mainBeingHit(p) && playFlag == 1) {
        const uint16_t k = p->damKind;
        if (k != lastKind) {  // decisions only where the reaction changes phase
            // A response under way is kept only while the new phase is still a wall impact; even
            // then a passed roll drops it against Nessa's noise beam.
            if (state != 0 && (!wallImpact(k) || (checkExecuteAction(p, reversalTable) && e->fighter == FT_NESSA &&
                                                  e->action == NESSA_TYRANT_NOISE))) {
                p->request = ACT_NEUTRAL;
                clearPad(p);
                state = 0;
            }
            // Deliberately tested after the reset, so a response dropped above can be replaced in
            // the same frame.
            if (state == 0) {
                if (checkExecuteAction(p, reversalTable) && p->gauge > 250 && wallImpact(k)) {
                    const int32_t d2 = mainDist2(p);
                    // Limits are 900 and 1400 units: at 1000 units d2 is 1000000 and ACT_REVERSAL1
                    // is requested; at 2000 units neither reversal is, and the quick stand is
                    // mashed.
                    if (d2 < 810000) {
                        state = 1;
                        p->request = ACT_REVERSAL0;
                    } else if (d2 < 1960000) {
                        state = 1;
                        p->request = ACT_REVERSAL1;
                    } else {
                        state = 2;
                        r->label = "QUICK STAND";
                    }
                } else if (checkKokuuFugoKaihi(p) == 1) {
                    state = 3;
                }
            }
        }
        if (state == 2) {
            const int t = recoveryTimeTable[mainLevel()];
            // With t at 10, frame 0 is a release, frames 1 to 9 hold the pattern, and frame 10
            // releases again. A smaller t brings the releases closer together.
            const uint16_t w = (n % t) != 0 ? 0xF0F0 : 0;
            p->padLevel = p->padOld = w;
        }
        lastKind = k;
        thinkBreath(p);
        ++n;
    }
    // The mashing pattern and any escape command must not carry over into the next plan.
    clearPad(p);
    setCommandData(p, 0);
    // A requested reversal is waited out before the nearby checks run.
    if (state == 1) waitNormalAction(p);
    checkNearFa(p);
    checkCounter(p);
    return 0;
}

// Returns 3 when p is being hit, 0 when the close approach is given up, and 1 otherwise. A normal
// attack is tried first if its roll passes; the special is the fallback.
uint8_t thinkAttack(PL_DATA* p) {
    TH_DATA* r = p->think;
    r->message = "THINK ATTACK";
    if (mainBeingHit(p)) return 3;
    const bool zts = mainZhalTimeStop(p);
    // Starts true, so a failed normal attack roll goes straight to the special.
    bool specialPlan = true;
    if (mainRoll(p, ROLL_USE_NORMAL_ATTACK, useNormalAttackTable) || zts) {
        specialPlan = false;
        const PL_DATA* e = p->opponent;
        const int16_t a = int16_t(vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY) & 0xFFF);
        const int32_t d2 = mainDist2(p);
        if (mainRoll(p, ROLL_USE_TRUE_CHECK, useTrueCheckTable)) {
            // The dash attack belongs to 500..1500 units with no live asteroid; outside that, only
            // an enemy already in reach is struck.
            if (d2 > 250000 && d2 < 2250000 && !asteroidLive(p)) {
                if ((checkFrontObstacle(p) == 0 && defSpecialAttack2(p) == 1) || zts) {
                    setQuickDashAttack(p);
                    return 1;
                }
                // With the way not open, p dashes aside and then still tries the special.
                dashSideEnemy2(p, a, 1);
                specialPlan = true;
            } else if (attackAreaCheck(p)) {
                choiceNormalAttack(p);
                return 1;
            } else {
                specialPlan = true;
            }
        } else if (d2 < 2250000) {
            if (asteroidLive(p)) return 0;
            // The walk happens only when the enemy is out of reach, and a result of 0 from it
            // leads to the strike.
            if (attackAreaCheck(p) || moveNearEnemy(p, 60, 400, 1) == 0) {
                choiceNormalAttack(p);
                return 1;
            }
            return 0;
        } else {
            specialPlan = true;
        }
    }
    if (!specialPlan) return 1;
    if (!mainRoll(p, ROLL_USE_SPECIAL_ATTACK, useSpecialAttackTable)) return 1;
    if (defSpecialAttack2(p) != 1 || checkFrontObstacle(p)) return 1;
    // Only a result of 1 counts as a special carried out and opens the follow-ups; otherwise p
    // just charges when beyond 1200 units.
    if (choicePrioritySpecial(p) == 1) {
        if (mainRoll(p, ROLL_USE_TRUE_CHECK, useTrueCheckTable) || mainZhalTimeStop(p)) {
            thinkExtraAttack(p);
        } else if (mainDist2(p) > 1440000) {
            // The second kind of shot is tried only when the first returns 2.
            if (setNormalShotSW(p, 2, 1) == 2) setNormalShotWW(p, 0);
            setKirelaCharge(p, 9999, 120);
        }
        return 1;
    }
    if (mainDist2(p) > 1440000) chargeAfter(p);
    return 1;
}

uint8_t checkEnemyDamage(PL_DATA* p) {
    TH_DATA* r = p->think;
    const PL_DATA* e = p->opponent;
    constexpr uint32_t kDown = PL_ST_BEING_HIT | PL_ST_UNTARGET;
    // Both bits must be set; an enemy who is being hit but can still be targeted does not hold p
    // here.
    while ((e->status & kDown) == kDown) {
        r->label = "WAIT ENEMY RECOVERY";
        p->originAction = 0;
        p->request = ACT_NEUTRAL;
        thinkBreath(p);
        const int32_t d2 = mainDist2(p);
        const bool long12 = r->enemyActTime > 12;
        // The roll comes before the distance test, so it is made even beyond the limit of 1100
        // units; the other reversal below reaches to 1600.
        if (long12 && e->action == ACT_REVERSAL0 && checkExecuteAction(p, impalseGuardTable) && d2 < 1210000) {
            setBarrierGuardT(p, 60);
            return 1;
        }
        if (long12 && e->action == ACT_REVERSAL1 && checkExecuteAction(p, impalseGuardTable) && d2 < 2560000) {
            setBarrierGuardT(p, 60);
            return 1;
        }
        // This case has no distance limit, unlike the two reversals.
        if (long12 && e->action == ACT_SPECIAL1 + 6 && p->fighter == FT_TAMURON &&
            checkExecuteAction(p, impalseGuardTable)) {
            setBarrierGuardT(p, 60);
            return 1;
        }
    }
    return 1;
}

uint8_t selectNormalShotW(PL_DATA* p) {
    // Zhal's time stop overrides both the obstacle and the defence test.
    const bool safe = (checkFrontObstacle2(p) == 0 && defSpecialAttack2(p) == 1) || mainZhalTimeStop(p);
    if (!safe) return 0;
    p->think->message = "SHOOT ATTACK";
    return setNormalShotWW(p, int8_t(draw(4)));
}

uint8_t moveRandomActionW(PL_DATA* p) {
    // A draw of 0 lands in the default, so waiting is one of four equal choices.
    switch (draw(4)) {
    case 1: return moveSideEnemy(p, 30, 4000, 0);
    case 2: return moveFarEnemy(p, 30, 4000, 0);
    case 3: return moveNearEnemy(p, 30, 1500, 0);
    default: return waitThisPosition(p, 60);
    }
}

uint8_t charactersExtraAction(PL_DATA* p) {
    // Returns 1 without acting unless episodeTemp is 4 and the enemy is nearer than 500 units.
    if (episodeTemp != 4 || mainDist2(p) >= 250000) return 1;
    // The barrier gives 2 without enough gauge and 3 on a hit; either one skips the guard and the
    // charge.
    if (setBarrierGuardT(p, 60) != 1) return 0;
    setNormalGuardT(p, 60);
    setKirelaCharge(p, 9999, 20);
    return 1;
}
