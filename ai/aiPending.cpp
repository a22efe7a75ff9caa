// Stand-ins for the CPU opponent's routines that have not landed yet, one line
// each with the contract its callers rely on: a blocking routine that is not
// there refuses (0) without spending a frame, a check finds nothing to do. Delete
// a line when its body lands.
//
// thinkMain here is a stand-in too: a small plan built from the routines that
// have landed. It walks in, and at close range takes the close-attack choice
// (throw, single hit, the fighter's combo plan or a table combo with its special
// finisher); it guards a close attack aimed at the fighter (or raises the
// barrier), lays its trap and charges from afar, walks away and round the enemy,
// dashes to its side, quick-dashes into attacks, and fires its specials by the
// fighter's priority list (falling back to a shot). The decision loop replaces it.
#include "ai/Think.h"
#include "player/plsub.h"
#include "player/state/records.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"

namespace {

constexpr int32_t kShotFar2 = 1500 * 1500;  // shots only beyond 1500 units
constexpr int32_t kNear2 = 700 * 700;       // a close attack this near is guarded
constexpr int32_t kMid2 = 1200 * 1200;      // nearer than this the plan stays close
constexpr int32_t kTrap2 = 800 * 800;       // traps are laid only beyond 800 units

bool inCloseAttack(uint16_t action) { return action >= ACT_ATTACK_W && action <= ACT_COMBO_C3; }

// Whether the enemy's close attack is aimed at p: it runs, it is near, and the
// enemy faces p within a quarter turn.
bool closeAttackAimed(const PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    if (!inCloseAttack(e->action) || p->think->enemyDist2 < 0 || p->think->enemyDist2 > kNear2) return false;
    const int32_t toMe = vecAcchi2Kocchi(e->posX, e->posY, p->posX, p->posY);
    const int16_t off = get2AngleDiff(int16_t(e->rotY & 0xFFF), int16_t(toMe));
    return off > -1024 && off < 1024;
}

int roll(int n) { return (ksRand() * n) >> 15; }
int levelIndex() { return gameLevel < 0 ? 0 : gameLevel > 31 ? 31 : gameLevel; }

// The defence against a close attack aimed at p: the barrier when the gauge
// allows and the roll says so, else the guard for as long as the attack lasts.
void nearDefence(PL_DATA* p) {
    TH_DATA* r = p->think;
    r->nearHandled = 1;
    if (p->gauge >= 50 && rankSelect(p, 40)) {
        r->message = "BARRIER START";
        setBarrierGuardW(p, int16_t(barrierTime[levelIndex()]));
    } else {
        r->message = "GUARD START";
        r->label = "NEAR GUARD";
        if (waitEnemyActTime(p, ACT_GUARD, 60) == 1) setWaitTime(p);
    }
}

// The plan beyond 1200 units: a special (or a shot), a trap and a charge, a
// shot, a walk round or a walk in.
void farPlan(PL_DATA* p) {
    TH_DATA* r = p->think;
    const int pick = roll(100);
    if (pick < 35) {
        r->message = "SPECIAL ATTACK";
        choicePrioritySpecial(p);
        setWaitTime(p);
    } else if (pick < 55) {
        // A trap first when the way is clear, then the charge.
        if (r->enemyDist2 > kTrap2 && checkFrontObstacle(p) == 0) {
            r->message = "TRAP SPECIAL";
            setTrapSpecial(p);
        }
        if (p->gauge < p->gaugeCap) {
            r->message = "CHARGE";
            setKirelaCharge(p, 9999, 20 + roll(20));
            p->request = ACT_NEUTRAL;
        }
    } else if (pick < 65 && r->enemyDist2 > kShotFar2) {
        r->message = "SHOOT ATTACK";
        setNormalShotWW(p, 0);
        setWaitTime(p);
    } else if (pick < 75) {
        r->message = "SIDE STEP";
        moveSideEnemy(p, int16_t(40 + roll(20)), 2000, 1);
    } else {
        r->message = "APPROACH";
        moveNearEnemy(p, int16_t(40 + roll(10)), 900 + roll(300), 1);
    }
}

// The plan within 1200 units, out of reach: a special, a side dash, a quick
// dash into an attack, a slide, a retreat or a walk in.
void midPlan(PL_DATA* p) {
    TH_DATA* r = p->think;
    const int pick = roll(100);
    if (pick < 25) {
        r->message = "SPECIAL ATTACK";
        choicePrioritySpecial(p);
        setWaitTime(p);
    } else if (pick < 40) {
        r->message = "SIDE DASH";
        dashSideEnemy(p, 0);
    } else if (pick < 55) {
        r->message = "QUICK DASH ATTACK";
        if (setQuickDashAttack(p) == 1) setWaitTime(p);
    } else if (pick < 62) {
        r->message = "SLIDE DASH ATTACK";
        setSlideDashAttack(p, 0);
    } else if (pick < 72) {
        r->message = "RETREAT";
        moveFarEnemy(p, int16_t(20 + roll(10)), 1500, 1);
    } else {
        r->message = "APPROACH";
        moveNearEnemy(p, int16_t(40 + roll(10)), 400, 1);
    }
}

}  // namespace

// The plan until the decision loop lands (stand-in).
void thinkMain(PL_DATA* p) {
    TH_DATA* r = p->think;
    uint32_t lastFrame = tsSysTime - 1;
    for (;;) {
        // Every pass spends a frame at least: a plan refused at once (being hit,
        // no gauge, no shot allowed, no pause at the top levels) must not spin.
        if (tsSysTime == lastFrame) thinkBreath(p);
        lastFrame = tsSysTime;
        p->request = ACT_NEUTRAL;
        p->padLevel = 0;
        const PL_DATA* e = p->opponent;
        if (!inCloseAttack(e->action)) r->nearHandled = 0;
        if (p->status & PL_ST_BEING_HIT) {
            r->message = "DAMAGE";
            thinkBreath(p);
            continue;
        }
        if (!r->nearHandled && closeAttackAimed(p)) {
            nearDefence(p);
            continue;
        }
        if (e->status & PL_ST_UNTARGET) {
            thinkBreath(p);
            continue;
        }
        if (attackAreaCheck(p)) {
            r->message = "THINK ATTACK";
            choiceNormalAttack(p);
            setWaitTime(p);
            continue;
        }
        if (r->enemyDist2 > kMid2)
            farPlan(p);
        else
            midPlan(p);
    }
}

// ---- decision loop ----
uint8_t thinkExtraAttack(PL_DATA*) { return 0; }                     // no attack
uint8_t damageCheck(PL_DATA*) { return 1; }                          // not being hit
uint8_t thinkAttack(PL_DATA*) { return 0; }                          // plan abandoned
uint8_t checkEnemyDamage(PL_DATA*) { return 1; }
uint8_t selectNormalShotW(PL_DATA*) { return 0; }                    // no shot is safe
uint8_t checkKokuuFugoKaihi(PL_DATA*) { return 0; }                  // no evasion started
uint8_t moveRandomActionW(PL_DATA* p) { thinkBreath(p); return 1; }  // one frame standing
uint8_t charactersExtraAction(PL_DATA*) { return 0; }

// ---- shot defence and near guard ----
uint8_t checkNearFa(PL_DATA*) { return 1; }  // nothing done
uint8_t checkNear(PL_DATA*, int32_t) { return 0; }
uint8_t checkActions(int32_t action) { return (action == 40 || action == 41 || (action >= 50 && action <= 69)) ? 1 : 0; }
uint8_t defSpecialAttack(PL_DATA*) { return 1; }
uint8_t defSpecialAttack2(PL_DATA*) { return 1; }  // safe
uint8_t defShootWAttack(PL_DATA*) { return 1; }
uint8_t defBurstEnd(PL_DATA*) { return 1; }
uint8_t defTrinityRay(PL_DATA*) { return 1; }
uint8_t defLightningSword(PL_DATA*) { return 1; }
uint8_t defMeteorHammer(PL_DATA*) { return 1; }
uint8_t defMeteorButcher(PL_DATA*) { return 1; }
uint8_t defVortexStream(PL_DATA*) { return 1; }
uint8_t defArchAngel(PL_DATA*) { return 1; }
uint8_t defStanColleder(PL_DATA*) { return 1; }
uint8_t defFreezitPrison(PL_DATA*) { return 1; }
uint8_t defMirrorsCoffin(PL_DATA*) { return 1; }
uint8_t defSarpentPress(PL_DATA*) { return 1; }
uint8_t defFreezitSpine(PL_DATA*) { return 1; }
uint8_t defFlameChaser(PL_DATA*) { return 1; }
uint8_t defDimensionWarp(PL_DATA*) { return 1; }
uint8_t defRenenfu(PL_DATA*) { return 0; }  // no response
uint8_t antiLaser(PL_DATA*) { return 1; }

// ---- counter reactions ----
uint8_t checkCounter(PL_DATA*) { return 0; }  // nothing to do now
uint8_t quickDashAttackSub(PL_DATA*) { return 0; }

// ---- per-fighter extra actions ----
uint8_t teachExtraAction1(PL_DATA*) { return 0; }
uint8_t ondreiExtraAction1(PL_DATA*) { return 0; }
uint8_t ondreiExtraAction2(PL_DATA*) { return 0; }
uint8_t vorlashExtraAction1(PL_DATA*) { return 0; }
uint8_t vorlashExtraAction2(PL_DATA*) { return 0; }
uint8_t zhalExtraAction1(PL_DATA*) { return 0; }

