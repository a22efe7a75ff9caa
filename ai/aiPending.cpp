// Stand-ins for the CPU opponent's routines that have not landed yet, one line
// each with the contract its callers rely on: a blocking routine that is not
// there refuses (0) without spending a frame, a check finds nothing to do. Delete
// a line when its body lands.
//
// thinkMain here is a stand-in too: a small plan built from the primitives that
// have landed. It walks in, strikes or throws at close range, guards a close
// attack aimed at the fighter (or raises the barrier), charges from afar, walks
// away and round the enemy, dashes to its side, quick-dashes into attacks, and
// when the gauge allows fires one of the fighter's specials through its launch
// or its move routine (moveSpecials below, until the choice tables land).
// The decision loop replaces it.
#include "ai/Think.h"
#include "game/state/world.h"
#include "moves/moves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "player/state/records.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "stage/Haikei.h"
#include "stage/camera.h"

namespace {

constexpr int32_t kShotFar2 = 1500 * 1500;  // shots only beyond 1500 units
constexpr int32_t kNear2 = 700 * 700;       // a close attack this near is guarded
constexpr int32_t kMid2 = 1200 * 1200;      // nearer than this the plan stays close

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

int side(const PL_DATA* p) { return p->side & 1; }
int roll(int n) { return (ksRand() * n) >> 15; }
int levelIndex() { return gameLevel < 0 ? 0 : gameLevel > 31 ? 31 : gameLevel; }

// ---- the fighters' specials until the choice tables land --------------------------------

// One special of a fighter: the action whose gauge it needs, whether its
// fighter's rule allows it now, and how it is fired (its launch or its move
// routine).
struct MOVE_SPECIAL {
    int16_t action;
    bool (*allowed)(const PL_DATA* p);
    uint8_t (*fire)(PL_DATA* p);
};

bool always(const PL_DATA*) { return true; }
const FA_DATA* asteroid(const PL_DATA* p) { return asteroidMotherWork[side(p)].asteroidFA; }
const FA_DATA* gravity(const PL_DATA* p) { return gravityMotherWork[side(p)].gravityFA; }
const FA_DATA* fairy(const PL_DATA* p) { return tinkerBellWork[side(p)].optionFA; }
bool enemyDamIn(const PL_DATA* p, int lo, int hi) { return p->opponent->damKind >= lo && p->opponent->damKind <= hi; }

#define PLAIN(a) [](PL_DATA* p) -> uint8_t { return setSpecialAttack(p, a); }
#define LEVER(a, t) [](PL_DATA* p) -> uint8_t { return setSpecialAttackL(p, a, 0, t); }
#define WHEN(expr) [](const PL_DATA* p) -> bool { return (expr); }
constexpr int16_t S1 = ACT_SPECIAL1;

const MOVE_SPECIAL kRavo[] = {
    {S1, always, PLAIN(S1)},
    {S1 + 2, always, PLAIN(S1 + 2)},
    {S1 + 5, always, PLAIN(S1 + 5)},
    {S1 + 6, WHEN(!enemyDamIn(p, DAM_HEAT, DAM_HEAT_BACK)), PLAIN(S1 + 6)},
    {S1 + 8, always, PLAIN(S1 + 8)},
    {S1 + 9, WHEN(!novaFlareWork[side(p)].novaFlareFlag), PLAIN(S1 + 9)},
};
const MOVE_SPECIAL kSolen[] = {
    {S1, always, PLAIN(S1)},
    {S1 + 1, WHEN(!freezitShellWork[side(p)].shellFlag), PLAIN(S1 + 1)},
    {S1 + 2, WHEN(!freezitPrisonWork[side(p)].prisonFlag), PLAIN(S1 + 2)},
    {S1 + 3, WHEN(!enemyDamIn(p, DAM_SPEAR, DAM_SPEAR2_BACK)), PLAIN(S1 + 3)},
    {S1 + 7, always, PLAIN(S1 + 7)},
};
const MOVE_SPECIAL kDorak[] = {
    {S1, always, setLightningLancer},
    {S1 + 4, always, PLAIN(S1 + 4)},
    {S1 + 5, WHEN(!enemyDamIn(p, DAM_MAGNET, DAM_MAGNET_BACK)), PLAIN(S1 + 5)},
    {S1 + 8, always, LEVER(S1 + 8, 0)},
    {S1 + 11, WHEN(p->effectTimer <= 0), PLAIN(S1 + 11)},
};
const MOVE_SPECIAL kTamuron[] = {
    {S1, WHEN(renenfuWork[side(p)].renenfuNum < 5),
     [](PL_DATA* p) -> uint8_t { return setSpecialAttackL(p, S1, 0, int16_t(roll(4))); }},
    {S1 + 1, WHEN(renenfuWork[side(p)].renenfuNum2 != 0), setGoHouKyaku},
    {S1 + 2, WHEN(kouraijyuWork[side(p)].jyuzuFA && kouraijyuWork[side(p)].jyuzuFA->priv[0] == 0), LEVER(S1 + 2, 1)},
    {S1 + 4, always, setJyuBakuSatsu},
    {S1 + 9, always, PLAIN(S1 + 9)},
};
const MOVE_SPECIAL kVorlash[] = {
    {S1, WHEN(asteroid(p) && asteroid(p)->priv[0] > 0 && asteroid(p)->priv[1] == 1), PLAIN(S1)},
    {S1 + 2, WHEN(!asteroid(p) && !gravity(p)), PLAIN(S1 + 2)},
    {S1 + 3, always, PLAIN(S1 + 3)},
    {S1 + 4, always, PLAIN(S1 + 4)},
    {S1 + 7, always, PLAIN(S1 + 7)},
    {S1 + 13, WHEN(!gravity(p)), PLAIN(S1 + 13)},
};
const MOVE_SPECIAL kLirel[] = {
    {S1 + 3, WHEN(p->effectTimer <= 0), PLAIN(S1 + 3)},
    {S1 + 7, WHEN(!earthGaleWork[side(p)].earthGaleCtrlFlag), PLAIN(S1 + 7)},
    {S1 + 8, WHEN(!triCrescentWork[side(p)].triCrescentCtrlFlag), PLAIN(S1 + 8)},
    {S1 + 9, WHEN(triCrescentWork[side(p)].triCrescentCtrlFlag != 0), PLAIN(S1 + 9)},
    {S1 + 14, always, PLAIN(S1 + 14)},
    {S1 + 15, always, PLAIN(S1 + 15)},
};
const MOVE_SPECIAL kOndrei[] = {
    {S1, WHEN(prismReflecterWork[side(p)].prismNum > 2), PLAIN(S1)},
    {S1 + 3, WHEN(prismReflecterWork[side(p)].prismNum < 5), PLAIN(S1 + 3)},
    {S1 + 4, always, PLAIN(S1 + 4)},
    {S1 + 5, WHEN(!reflecterDashWork[side(p)].reflecterDashFlag), PLAIN(S1 + 5)},
    {S1 + 6, always, PLAIN(S1 + 6)},
    {S1 + 9, WHEN(!ondreiRingWork[side(p)].ondreiRingFlag), LEVER(S1 + 9, 1)},
};
bool zhalTimeFree(const PL_DATA* p) { return !timeSlow && !timeStop && p->opponent->fighter != FT_ZHAL; }
const MOVE_SPECIAL kZhal[] = {
    {S1, always, [](PL_DATA* p) -> uint8_t {
         p->param[0] = roll(2);
         return setDimensionWarp(p);
     }},
    {S1 + 1, always, [](PL_DATA* p) -> uint8_t {
         p->param[0] = roll(2);
         return setSpecialAttack(p, S1 + 1);
     }},
    {S1 + 3, always,
     [](PL_DATA* p) -> uint8_t { return setImashimeNoSenrei(p, int16_t(checkExecuteAction(p, csTable)), 1); }},
    {S1 + 5, always, setSenrituNoFukusen},
    {S1 + 7, zhalTimeFree, PLAIN(S1 + 7)},
    {S1 + 8, zhalTimeFree, PLAIN(S1 + 8)},
};
bool brondArmHome(const PL_DATA* p) { return !checkSelectFa(p, p->slots, MV_BOOST_ARM_MOTHER, nullptr); }
const MOVE_SPECIAL kBrond[] = {
    {S1, always, PLAIN(S1)},
    {S1 + 1, brondArmHome, setBoostArm},
    {S1 + 1, brondArmHome, [](PL_DATA* p) -> uint8_t {
         p->think->followUp = 2;  // the pile bunker
         return setSpecialAttack(p, S1 + 1);
     }},
    {S1 + 8, WHEN(allRangeMissileWork[side(p)].allRangeCtrlFlag == 0), PLAIN(S1 + 8)},
    {S1 + 9, WHEN(!plasmaCannonWork[side(p)].plasmaCannonFlag), LEVER(S1 + 9, 1)},
    {S1 + 10, always, PLAIN(S1 + 10)},
};
const MOVE_SPECIAL kIkarumi[] = {
    {S1, always, PLAIN(S1)},
    {S1 + 2, WHEN(!shadyCloudWork[side(p)].shadyCloudCtrlFlag), PLAIN(S1 + 2)},
    {S1 + 3, always, [](PL_DATA* p) -> uint8_t {
         if (roll(10) > 5 && p->think->comboLink == 0) return setSpecialAttackP(p, S1 + 3, PAD_WEAK, 1);
         return setSpecialAttackL(p, S1 + 3, 0, 1);
     }},
    {S1 + 5, always, PLAIN(S1 + 5)},
    {S1 + 7, always, [](PL_DATA* p) -> uint8_t {
         if (roll(10) > 5 && p->think->comboLink == 0) return setSpecialAttackP(p, S1 + 7, PAD_STRONG, 0);
         return setSpecialAttack(p, S1 + 7);
     }},
    {S1 + 10, WHEN(!darknessFlag && p->opponent->action != S1 + 10), PLAIN(S1 + 10)},
    {S1 + 11, always, PLAIN(S1 + 11)},
};
const MOVE_SPECIAL kNessa[] = {
    {S1, WHEN(preludeKeyWork[side(p)].preludeNum < 9 && fairy(p) && fairy(p)->cue != 4), PLAIN(S1)},
    {S1 + 2, WHEN(fairy(p) && fairy(p)->cue == 1), PLAIN(S1 + 2)},
    {S1 + 3, WHEN(preludeKeyWork[side(p)].preludeNum != 0), setEtarnalHarp},
    {S1 + 4, always, PLAIN(S1 + 4)},
    {S1 + 6, always, [](PL_DATA* p) -> uint8_t { return setSpecialAttackL2(p, S1 + 6, 0); }},
    {S1 + 7, always, PLAIN(S1 + 7)},
    {S1 + 8, WHEN(fairy(p) && fairy(p)->cue == 2), PLAIN(S1 + 8)},
    {S1 + 9, WHEN(!holyPurgeMotherWork[side(p)].holyPurgeFlag), LEVER(S1 + 9, 1)},
};
const MOVE_SPECIAL kFenro[] = {
    {S1, always, [](PL_DATA* p) -> uint8_t { return setSpecialAttackB(p, S1, 10, 0); }},
    {S1 + 4, always, PLAIN(S1 + 4)},
    {S1 + 7, always, [](PL_DATA* p) -> uint8_t {
         if (rankSelect(p, 50)) return setLiquidTeeth(p);
         return setSpecialAttackB(p, S1 + 7, int16_t(45 + roll(30)), 0);
     }},
    {S1 + 9, always, PLAIN(S1 + 9)},
    {S1 + 10, WHEN(!bubbleMineWork[side(p)].bubbleMineFlag), PLAIN(S1 + 10)},
    {S1 + 11, always, PLAIN(S1 + 11)},
};
const MOVE_SPECIAL kYlvane[] = {
    {S1, always, [](PL_DATA* p) -> uint8_t {
         if (roll(10) < 5) return setSpecialAttackB(p, S1, int16_t(45 + roll(45)), 0);
         return setSpecialAttackL(p, S1, 0, 1);
     }},
    {S1 + 2, always, PLAIN(S1 + 2)},
    {S1 + 3, always, PLAIN(S1 + 3)},
    {S1 + 5, WHEN(!flameChaserWork[side(p)].flameChaserFlag), PLAIN(S1 + 5)},
    {S1 + 6, always, setBurstWhip},
    {S1 + 8, always, PLAIN(S1 + 8)},
};
#undef PLAIN
#undef LEVER
#undef WHEN

struct MOVE_LIST {
    const MOVE_SPECIAL* moves;
    int n;
};
template <int N>
constexpr MOVE_LIST listOf(const MOVE_SPECIAL (&m)[N]) {
    return {m, N};
}
const MOVE_LIST moveSpecials[FIGHTER_NUM] = {
    listOf(kRavo),  listOf(kSolen),   listOf(kDorak), listOf(kTamuron), listOf(kVorlash),
    listOf(kLirel), listOf(kOndrei),  listOf(kZhal),  listOf(kBrond),   listOf(kIkarumi),
    listOf(kNessa), listOf(kFenro),   listOf(kYlvane),
};

// One of the fighter's specials that the gauge pays and its rule allows, chosen
// at random and fired; 0 when there is none or it was not performed.
uint8_t fireSpecial(PL_DATA* p) {
    if (p->fighter >= FIGHTER_NUM) return 0;
    // In the attract's computer match only while its close-up is on (and, in
    // its second kind, only the moves the fighter may use there).
    const bool demoMatch = gameFlag == 1 && !attractDemoFlag && !teachFlag;
    if (demoMatch && viewNumber != 37) return 0;
    const MOVE_LIST& list = moveSpecials[p->fighter];
    const MOVE_SPECIAL* ready[12];
    int n = 0;
    for (int i = 0; i < list.n && n < 12; ++i) {
        const int16_t a = list.moves[i].action;
        if (demoMatch && cameraDemoType != 0 && !useDemoSpecialTable[p->fighter][moveColumn(a)]) continue;
        if (kirelaGageCheck(p, a) != 0 && list.moves[i].allowed(p)) ready[n++] = &list.moves[i];
    }
    if (n == 0) return 0;
    p->think->message = "SPECIAL ATTACK";
    return ready[roll(n)]->fire(p) == 1 ? 1 : 0;
}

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

// The plan beyond 1200 units: a special, a charge, a shot, or a walk in.
void farPlan(PL_DATA* p) {
    TH_DATA* r = p->think;
    const int pick = roll(100);
    if (pick < 35 && fireSpecial(p)) {
        setWaitTime(p);
    } else if (pick < 55 && p->gauge < p->gaugeCap) {
        r->message = "CHARGE";
        setKirelaCharge(p, 9999, 20 + roll(20));
        p->request = ACT_NEUTRAL;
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
    if (pick < 25 && fireSpecial(p)) {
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

// ---- per-fighter extra actions ----
uint8_t teachExtraAction1(PL_DATA*) { return 0; }
uint8_t ondreiExtraAction1(PL_DATA*) { return 0; }
uint8_t ondreiExtraAction2(PL_DATA*) { return 0; }
uint8_t vorlashExtraAction1(PL_DATA*) { return 0; }
uint8_t vorlashExtraAction2(PL_DATA*) { return 0; }
uint8_t zhalExtraAction1(PL_DATA*) { return 0; }

// ---- the combo plans ----
uint8_t choicePlayersCombo(PL_DATA*) { return 1; }             // no plan applied
