// Stand-ins for the CPU opponent's routines that have not landed yet, one line
// each with the contract its callers rely on: a blocking routine that is not
// there refuses (0) without spending a frame, a check finds nothing to do. Delete
// a line when its body lands.
//
// thinkMain here is a stand-in too: a small plan built from the primitives that
// have landed (walk in, throw or strike at close range, guard a close attack
// aimed at the fighter, shoot from afar, pause between plans). Each later layer
// widens it; the decision loop replaces it.
#include "ai/Think.h"
#include "player/plsub.h"
#include "player/state/records.h"
#include "runtime/Tssvc.h"

namespace {

constexpr int32_t kShotFar2 = 1500 * 1500;  // shots only beyond 1500 units
constexpr int32_t kNear2 = 700 * 700;       // a close attack this near is guarded
constexpr int16_t kWalkFrames = 4;          // frames of one walking step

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

}  // namespace

// The plan until the decision loop lands (stand-in).
void thinkMain(PL_DATA* p) {
    TH_DATA* r = p->think;
    uint32_t lastFrame = tsSysTime - 1;
    for (;;) {
        // Every pass spends a frame at least: a plan refused at once (being hit,
        // no shot allowed, no pause at the top levels) must not spin.
        if (tsSysTime == lastFrame) thinkBreath(p);
        lastFrame = tsSysTime;
        const PL_DATA* e = p->opponent;
        if (!inCloseAttack(e->action)) r->nearHandled = 0;
        if (p->status & PL_ST_BEING_HIT) {
            r->message = "DAMAGE";
            p->request = ACT_NEUTRAL;
            thinkBreath(p);
            continue;
        }
        if (!r->nearHandled && closeAttackAimed(p)) {
            r->nearHandled = 1;
            r->message = "GUARD START";
            r->label = "NEAR GUARD";
            if (waitEnemyActTime(p, ACT_GUARD, 60) == 1) setWaitTime(p);
            continue;
        }
        if (e->status & PL_ST_UNTARGET) {
            thinkBreath(p);
            continue;
        }
        if (throwAreaCheck(p) && rankSelect(p, 30)) {
            r->message = "THROW";
            setThrowAttack(p);
            setWaitTime(p);
            continue;
        }
        if (attackAreaCheck(p)) {
            r->message = "THINK ATTACK";
            setNormalAttackW(p, rankSelect(p, 50) ? ACT_ATTACK_W : ACT_ATTACK_S);
            setWaitTime(p);
            continue;
        }
        if (r->enemyDist2 > kShotFar2 && rankSelect(p, 30)) {
            r->message = "SHOOT ATTACK";
            setNormalShotWW(p, 0);
            setWaitTime(p);
            continue;
        }
        const int32_t dir = vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY);
        r->label = "MOVE NEAR ENEMY";
        waitNewAction(p, setMoveDirection(int16_t(dir)), kWalkFrames);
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

// ---- movement, dash, guard and barrier ----
uint8_t checkDirectionMove(PL_DATA*, int16_t) { return 1; }
uint8_t checkDash2Kekkai(PL_DATA*, int16_t) { return 0; }
uint8_t setNormalDash(PL_DATA*, int16_t) { return 0; }
uint8_t setSlideDash(PL_DATA*) { return 0; }
uint8_t setSlideDashAttack(PL_DATA*, uint8_t) { return 0; }
uint8_t setNormalDashA(PL_DATA*, int16_t) { return 0; }
uint8_t setQuickDash(PL_DATA*) { return 0; }
uint8_t setQuickDashAttack(PL_DATA*) { return 0; }
uint8_t setNormalGuardT(PL_DATA*, int16_t) { return 0; }
uint8_t setNormalGuardW(PL_DATA*, int16_t) { return 0; }
uint8_t setNormalGuardC(PL_DATA*) { return 0; }
uint8_t setBarrierGuardT(PL_DATA*, int16_t) { return 0; }
uint8_t setBarrierGuardTP(PL_DATA*, int16_t) { return 0; }
uint8_t setBarrierGuardW(PL_DATA*, int16_t) { return 0; }
uint8_t setBarrierGuardWP(PL_DATA*, int16_t) { return 0; }
uint8_t setAvoidBarrier(PL_DATA*) { return 0; }
uint8_t setBarrierEndWait(PL_DATA*) { return 0; }

// ---- special-move launches ----
uint8_t setSpecialAttackL(PL_DATA*, int16_t, int16_t, int16_t) { return 0; }
uint8_t setSpecialAttackL2(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setSpecialAttackP(PL_DATA*, int16_t, uint16_t, int16_t) { return 0; }
uint8_t setSpecialAttackP2(PL_DATA*, int16_t, uint16_t) { return 0; }
uint8_t setSpecialAttackC(PL_DATA*, int16_t, uint16_t, int16_t) { return 0; }
uint8_t setSpecialAttackJ2(PL_DATA*, int16_t) { return 0; }
uint8_t setSpecialAttackB(PL_DATA*, int16_t, int16_t, int16_t) { return 0; }

// ---- move-specific special routines ----
uint8_t jyubakuCommand(PL_DATA*, PL_DATA*, int16_t) { return 0; }
uint8_t setJyuBakuSatsu(PL_DATA*) { return 0; }
uint8_t setLightningLancer(PL_DATA*) { return 0; }
uint8_t setBoostArm(PL_DATA*) { return 0; }
uint8_t setSenrituNoFukusen(PL_DATA*) { return 0; }
uint8_t setLiquidTeeth(PL_DATA*) { return 0; }
uint8_t setImashimeCommand(PL_DATA*) { return 0; }
uint8_t setImashimeNoSenrei(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setEtarnalHarp(PL_DATA*) { return 0; }
uint8_t setGoHouKyaku(PL_DATA*) { return 0; }
uint8_t setFugoJyutsu(PL_DATA*) { return 0; }
uint8_t setKokuuNoGenei(PL_DATA*) { return 0; }
uint8_t setDimensionWarp(PL_DATA*) { return 0; }
uint8_t setBurstWhip(PL_DATA*) { return 0; }

// ---- special-move choice ----
int16_t checkTime(PL_DATA*, int16_t) { return -1; }  // no threat
int16_t checkArea(PL_DATA*, int16_t) { return -1; }
uint8_t checkQdTime(PL_DATA*) { return 0; }
uint8_t checkFireTime(PL_DATA*, int16_t) { return 0; }
uint8_t checkFireTime2(PL_DATA*, int16_t, int32_t) { return 0; }
uint8_t choiceRandomAttack(PL_DATA*) { return 0; }
uint8_t randomPrioritySpecial(PL_DATA*) { return 0; }
uint8_t choicePrioritySpecial(PL_DATA*) { return 0; }
uint8_t choicePrioritySpecial2(PL_DATA*) { return 0; }
uint8_t choiceFaAttack(PL_DATA*) { return 0; }
uint8_t setTrapSpecial(PL_DATA*) { return 0; }

// ---- combos and the close-attack choice ----
uint8_t setComboL1(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setComboL2(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setComboL3(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setComboL4(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setComboM1(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setComboM2(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setComboM3(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setComboS1(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setComboS2(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setComboS3(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t setComboS4(PL_DATA*, int16_t, int16_t) { return 0; }
uint8_t choiceComboAttack(PL_DATA*) { return 0; }
uint8_t choiceComboAttack2(PL_DATA*) { return 0; }
uint8_t choiceComboSpecial(PL_DATA*) { return 0; }
uint8_t checkBlowDir(PL_DATA*, int16_t) { return 0; }
uint8_t choiceNormalAttack(PL_DATA*) { return 0; }

// ---- charging, positioning and approach ----
uint8_t setKirelaCharge(PL_DATA*, int16_t, int32_t) { return 0; }
uint8_t setHyperCharge(PL_DATA*) { return 0; }
uint8_t waitThisPosition(PL_DATA*, int16_t) { return 0; }
uint8_t chargeThisPosition(PL_DATA*, int16_t) { return 0; }
uint8_t moveNearEnemy(PL_DATA*, int16_t, int32_t, uint8_t) { return 0; }
uint8_t moveFarEnemy(PL_DATA*, int16_t, int32_t, uint8_t) { return 0; }
uint8_t moveSideEnemy(PL_DATA*, int16_t, int32_t, uint8_t) { return 0; }
uint8_t dashSideEnemy(PL_DATA*, uint8_t) { return 0; }
uint8_t dashSideEnemy2(PL_DATA*, int16_t, uint8_t) { return 0; }
uint8_t dashNearEnemy(PL_DATA*, uint8_t) { return 0; }
uint8_t dashFaSideEnemy(PL_DATA*, FA_DATA*) { return 0; }
uint8_t dashFrontEnemy(PL_DATA*, uint8_t) { return 0; }

// ---- per-fighter extra actions ----
uint8_t teachExtraAction1(PL_DATA*) { return 0; }
uint8_t ondreiExtraAction1(PL_DATA*) { return 0; }
uint8_t ondreiExtraAction2(PL_DATA*) { return 0; }
uint8_t vorlashExtraAction1(PL_DATA*) { return 0; }
uint8_t vorlashExtraAction2(PL_DATA*) { return 0; }
uint8_t zhalExtraAction1(PL_DATA*) { return 0; }

// ---- the performer and the combo plans ----
uint8_t setSpecial2(PL_DATA*, int16_t, int16_t) { return 0; }  // not performed
uint8_t choicePlayersCombo(PL_DATA*) { return 1; }             // no plan applied
