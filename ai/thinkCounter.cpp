// The counter watch: checkCounter answers what the enemy is doing right now (a
// guard against a close attack, a throw against a guard, an anti-barrier attack
// against a barrier, a shot against a charge, each fighter's answer to each
// enemy special), and quickDashAttackSub breaks off a walk to rush the enemy.
#include <optional>

#include "ai/Think.h"
#include "ai/thinkTables.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "state/actions/fenroActions.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/vorlashActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"

// ---- tables ------------------------------------------------------------------------------

// Frames before the next counter and the next quick-dash attack, by gameLevel
// (the low 16 bits are read).
const int32_t counterWaitTable[32] = {60, 60, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38, 36, 34, 32,
                                      30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8,  6,  4,  2,  0};
const int32_t quickDashWaitTable[32] = {60, 60, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38, 36, 34, 32,
                                        30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8,  6,  4,  2,  0};
// The distance within which a quick-dash attack starts, by own fighter.
const std::array<int32_t, FIGHTER_NUM> quickDashCheckArea =
    byFighter([](const ThinkTraits& t) -> int32_t { return t.quickDashCheckArea; });

namespace {

int counterLevel() { return gameLevel < 0 ? 0 : gameLevel > 31 ? 31 : gameLevel; }
int16_t waitFrames(const int32_t table[32]) { return int16_t(table[counterLevel()] & 0xFFFF); }
int counterDraw10() { return (ksRand() * 10) >> 15; }
bool counterZhalTimeStop(const PL_DATA* p) { return p->fighter == FT_ZHAL && timeStop; }
bool counterBeingHit(const PL_DATA* p) { return (p->status & PL_ST_BEING_HIT) != 0; }
bool enemyWaking(const PL_DATA* e) { return e->action == ACT_REVERSAL0 || e->action == ACT_REVERSAL1; }
int64_t counterSq(int64_t v) { return v * v; }
int16_t counterDirTo(const PL_DATA* from, const PL_DATA* to) {
    return int16_t(vecAcchi2Kocchi(from->posX, from->posY, to->posX, to->posY) & 0xFFF);
}

uint8_t counterCloseAttack(PL_DATA* p) { return attackAreaCheck(p) ? choiceNormalAttack(p) : setQuickDashAttack(p); }
uint8_t barrier(PL_DATA* p) { return setBarrierGuardT(p, int16_t(barrierTime[counterLevel()])); }
// The strong shot, and the weak one when the gauge cannot pay it.
uint8_t shotThenW(PL_DATA* p, int8_t mode, int8_t lever) {
    const uint8_t r = setNormalShotSW(p, mode, lever);
    return r == 2 ? setNormalShotWW(p, 0) : r;
}
// Within 1500 units a close attack, else the strong shot (2, 0) then the weak.
uint8_t closeOrShot(PL_DATA* p, int32_t D) { return D < 2250000 ? counterCloseAttack(p) : shotThenW(p, 2, 0); }
// A barrier within (own radius + r) units, else the strong shot (0, 0).
uint8_t barrierWithin(PL_DATA* p, int32_t D, float r) {
    return int64_t(D) < counterSq(int64_t(float(p->bodyRadius) + r)) ? barrier(p) : setNormalShotSW(p, 0, 0);
}
// Within 1500 units a coin: a quick-dash attack or the weak shot.
uint8_t coinRush(PL_DATA* p, int32_t D) {
    if (D >= 2250000) return 1;
    return ((ksRand() * 2) >> 15) == 1 ? setQuickDashAttack(p) : setNormalShotWW(p, 0);
}

// The specials answering an enemy quick dash, by own fighter (its record's
// quickDashSpecial).
constexpr auto kQuickDashSpecials =
    byFighter([](const ThinkTraits& t) { return t.quickDashSpecial.entries(); });

// The own fighter's special against an enemy quick dash, the first that
// started within its band; true when one did.
bool quickDashSpecial(PL_DATA* p, int32_t D) {
    if (p->fighter >= FIGHTER_NUM) return false;
    for (const TH_QUICK_DASH_SPECIAL& s : kQuickDashSpecials[p->fighter]) {
        if (s.action == 0) break;  // the places after the last
        if (D > s.nearDist2 && D < s.farDist2 && setSpecial2(p, s.action, s.method) == 1) return true;
    }
    return false;
}

// Ondrei's laser specials: his arch, and the laser's answer after it.
uint8_t answerOndreiLaser(PL_DATA* p) {
    const uint8_t r = defArchAngel(p);
    if (r == 1) antiLaser(p);
    return r;
}

// The answer to each enemy fighter's specials, by his action (his record's
// counterAnswers); a fighter without an answer to a special gets none.
using CounterAnswers = AnswerColumns<TH_COUNTER>;
constexpr FighterTable<CounterAnswers> kCounterAnswers =
    fighterColumns<CounterAnswers>(TH_COUNTER{}, &ThinkTraits::counterAnswers);

// The answer to an enemy's special: d the distance measured now and D the think
// record's (both squared); `direct` is set when the answer's result is the
// watch's (no timer, no charge).
uint8_t answerSpecial(PL_DATA* p, const TH_COUNTER& answer, int32_t d, int32_t D, bool& direct) {
    switch (answer.answer) {
    case COUNTER_DEF_SPECIAL: return defSpecialAttack(p);
    case COUNTER_DEF_SPECIAL_MARKED:
        p->think->counterMark = 1;
        return defSpecialAttack(p);
    case COUNTER_QUICK_DASH_ATTACK: return setQuickDashAttack(p);
    case COUNTER_DEF_DIMENSION_WARP: return defDimensionWarp(p);
    case COUNTER_DEF_STAN_COLLEDER: return defStanColleder(p);
    case COUNTER_DEF_METEOR_HAMMER: return defMeteorHammer(p);
    case COUNTER_DEF_ARCH_ANGEL: return answerOndreiLaser(p);
    case COUNTER_PRIORITY_SPECIAL: return choicePrioritySpecial(p);
    case COUNTER_IMPULSE_BARRIER:
        if (p->think->enemyActTime > 40 && D < 250000 && checkExecuteAction(p, impalseGuardTable)) {
            direct = true;
            barrier(p);
        }
        return 1;
    case COUNTER_BARRIER_WITHIN: return barrierWithin(p, D, float(answer.reach));
    case COUNTER_BARRIER_NEAR: return d < 160000 ? barrier(p) : setNormalShotSW(p, 0, 0);
    case COUNTER_CLOSE_OR_SHOT: return closeOrShot(p, D);
    case COUNTER_CLOSE_OR_W_SHOT: return D < 2250000 ? counterCloseAttack(p) : setNormalShotWW(p, 0);
    case COUNTER_SIDE_DASH: return d < 2250000 ? dashSideEnemy(p, 1) : 1;
    case COUNTER_COIN_RUSH: return coinRush(p, D);
    case COUNTER_W_SHOT: return setNormalShotWW(p, 0);
    default: return 1;
    }
}

// The answer by the enemy's current action (step 8 of the watch).
uint8_t answerAction(PL_DATA* p, int32_t d, int32_t D, bool& direct) {
    TH_DATA* r = p->think;
    const PL_DATA* e = p->opponent;
    const uint16_t a = e->action;
    if (a >= ACT_ATTACK_W && a <= ACT_COMBO_C3) {
        if (d >= 490000) return shotThenW(p, 2, 1);
        direct = true;
        if (p->fighter == FT_FENRO && checkExecuteAction(p, fenroSplashTable))
            return setSpecialAttack(p, FENRO_AQUA_SPLASH);
        const int16_t off = get2AngleDiff(counterDirTo(e, p), int16_t(e->rotY & 0xFFF));
        if (off >= 1024 || off <= -1024) return counterCloseAttack(p);
        direct = false;
        if (setNormalGuardC(p) != 1) setSlideDashAttack(p, 0);
        return 1;
    }
    if (columnOf<CounterAnswers>(a)) {
        // A CPU Zhal answers no special while time stands still.
        if (counterZhalTimeStop(p)) {
            direct = true;
            return 1;
        }
        return answerSpecial(p, kCounterAnswers.at(e->fighter, a).value_or(TH_COUNTER{}), d, D, direct);
    }
    switch (a) {
    case ACT_DASH:
        if (r->enemyActTime <= 30) return 1;
        return d < 2250000 ? counterCloseAttack(p) : setNormalShotSW(p, 2, 1);
    case ACT_DASH_T: return throwAreaCheck(p) ? setThrowAttack(p) : 1;
    case ACT_QDASH:
        if (d >= 2560000) return setNormalShotSW(p, 2, 0);
        if (quickDashSpecial(p, D)) {
            direct = true;
            return 1;
        }
        if (counterDraw10() < 5) {
            if (D < 490000 && e->action != ACT_DASH_T) return choiceNormalAttack(p);
            return setBarrierGuardW(p, 10);
        }
        return setSlideDashAttack(p, 0);
    case ACT_GUARD:
        if (d >= 160000) return 1;
        if (p->fighter == FT_VORLASH) return setSpecialAttack(p, VORLASH_BUTCHER_GRAB);
        if (p->fighter == FT_IKARUMI) return setSpecialAttack(p, IKARUMI_NEGATIVE_GRAB);
        return throwAreaCheck(p) ? setThrowAttack(p) : setSlideDashAttack(p, 0);
    case ACT_BGUARD:
        if (d < 490000) return setAntiBarrierAttack(p);
        return d < 2250000 ? setQuickDashAttack(p) : 1;
    case ACT_NCHARGE:
    case ACT_HCHARGE:
        if (throwAreaCheck(p)) return setThrowAttack(p);
        if (d >= 490000) return shotThenW(p, 0, 0);
        return counterCloseAttack(p);
    case ACT_SHOOT_W: return defShootWAttack(p);
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1: {
        const uint8_t res = defSpecialAttack(p);
        r->counterMark = 1;
        return res;
    }
    case ACT_CATCH:
        if (d >= 122500) return setNormalShotSW(p, 2, 1);
        return counterDraw10() < 5 ? barrier(p) : setSlideDashAttack(p, 0);
    case ACT_ABA:
        if (d >= 250000) return shotThenW(p, 2, 1);
        if (p->fighter == FT_FENRO && checkExecuteAction(p, fenroSplashTable))
            return setSpecialAttack(p, FENRO_AQUA_SPLASH);
        return setSlideDashAttack(p, 0);
    default: return 1;
    }
}

}  // namespace

uint8_t checkCounter(PL_DATA* p) {
    TH_DATA* r = p->think;
    PL_DATA* e = p->opponent;
    r->noReaction = 1;
    if (counterBeingHit(p)) return 3;
    if (!e || (e->status & PL_ST_UNTARGET) || counterZhalTimeStop(p) || enemyWaking(e)) return 0;
    const float a[2] = {p->posX, p->posY};
    const float b[2] = {e->posX, e->posY};
    const int32_t d = getDist2(a, b);
    if (checkNear(p, d) == 1) return 0;
    if (r->counterTimer > 0 || checkFrontObstacle2(p)) return 0;
    selectRollLog(p, ROLL_USE_COUNTER);
    if (!checkExecuteAction2(p, useCounterTable)) return 1;
    r->message = "COUNTER START";
    r->noReaction = 0;
    bool direct = false;
    const uint8_t res = answerAction(p, d, currentEnemyDist2(p), direct);
    if (direct) return res;
    r->counterTimer = waitFrames(counterWaitTable);
    const bool zhalHolds = p->fighter == FT_ZHAL && (timeStop || timeSlow || p->action == ZHAL_TIME_STOP);
    if (!zhalHolds) setKirelaCharge(p, 9999, 120);
    return 1;
}

uint8_t quickDashAttackSub(PL_DATA* p) {
    TH_DATA* r = p->think;
    const PL_DATA* e = p->opponent;
    if (counterBeingHit(p)) return 3;
    if (!e || (e->status & PL_ST_UNTARGET) || counterZhalTimeStop(p) || enemyWaking(e) || r->quickDashTimer > 0) return 0;
    uint8_t res = 0;
    selectRollLog(p, ROLL_USE_COUNTER);
    if (checkExecuteAction2(p, useCounterTable)) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            selectRollLog(p, attempt == 0 ? ROLL_USE_QUICK_DASH_ATTACK : ROLL_USE_QUICK_DASH_ATTACK2);
            if (!checkExecuteAction2(p, attempt == 0 ? useQuickDashAttackTable : useQuickDashAttack2Table)) break;
            if (checkFrontObstacle2(p)) continue;
            if (attackAreaCheck(p)) {
                choiceNormalAttack(p);
                res = 1;
                break;
            }
            const int f = p->fighter < FIGHTER_NUM ? p->fighter : 0;
            if (int64_t(currentEnemyDist2(p)) < counterSq(quickDashCheckArea[f])) {
                if (setQuickDashAttack(p) == 1) {
                    res = 1;
                    break;
                }
                continue;
            }
            break;
        }
    }
    r->quickDashTimer = waitFrames(quickDashWaitTable);
    return res;
}
