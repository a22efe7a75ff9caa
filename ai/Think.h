// The CPU opponent: the input process of a computer-controlled side, and every
// routine and table it is built from.
//
// A CPU side is driven by one process (thinkTask, type 30) per round. It acts only
// through the fields a person's input process writes in the fighter record
// (`request`, `originAction`, `padLevel`, `padOld`, `padTrig`, `keyHistory`) and
// through its think record (thData). Routines that spend time call thinkBreath
// once a frame and answer with the shared result codes:
//   1  done;
//   3  interrupted: the own fighter was being hit (PL_ST_BEING_HIT) when the
//      routine looked; the request has been released;
//   0  refused or given up;
//   2  (launches only) the gauge cannot pay the move.
// The routines of the later layers of the opponent (decision loop, defences,
// counters, movement, launches, choices and combos) are declared here too.
#pragma once

#include <array>
#include <cstdint>

#include "ai/thinkColumns.h"
#include "ai/thinkTraits.h"
#include "player/plsense.h"
#include "state/think.h"

struct PL_DATA;
struct FA_DATA;

// ---- the think record ---------------------------------------------------------------

// Slots of the roll log (TH_DATA::rollLog), one per 8x8 table.
enum : int16_t {
    ROLL_GUARD_EXECUTE = 0,
    ROLL_USE_BARRIER = 1,
    ROLL_KIR_BARRIER = 2,
    ROLL_ATTACK_EXECUTE = 3,
    ROLL_USE_SPECIAL_ATTACK = 4,
    ROLL_USE_NORMAL_ATTACK = 5,
    ROLL_USE_COUNTER = 6,
    ROLL_USE_TRUE_CHECK = 7,
    ROLL_USE_NORMAL_SHOT = 8,
    ROLL_USE_QUICK_DASH_ATTACK = 9,
    ROLL_USE_QUICK_DASH_ATTACK2 = 10,
    ROLL_USE_KAIHI_WAZA = 11,
    ROLL_USE_COMBO_SPECIAL = 12,
};
static_assert(ROLL_USE_COMBO_SPECIAL + 1 == ROLL_LOG_NUM, "one roll-log slot per 8x8 table");

extern TH_DATA thData[2];

// Selects log slot `slot` for the next 8x8 roll (rollEntry and rollIndex).
void selectRollLog(PL_DATA* p, int slot);

// ---- difficulty ---------------------------------------------------------------------

extern int16_t gameLevel;    // CPU strength of the match, 0..31: indexes the per-level tables
extern int16_t episodeTemp;  // column 0..7 of the 8x8 tables

extern const int16_t gameLevelTable[8][8];  // gameLevel by difficulty setting and episodeTemp
extern const uint8_t levelTbl[8][9];        // movement level 1..9 by difficulty setting and episode - 1
extern const uint8_t thinkRate[6][9];       // movement-choice weights by movement level
extern const int16_t waitLevelTime[32];     // pause after an own move, by gameLevel

// The 8x8 percent tables, [difficulty setting][episodeTemp].
extern const uint8_t guardExecuteTable[8][8];
extern const uint8_t useBarrierTable[8][8];
extern const uint8_t kirBarrierTable[8][8];
extern const uint8_t attackExecuteTable[8][8];
extern const uint8_t useSpecialAttackTable[8][8];
extern const uint8_t useNormalAttackTable[8][8];
extern const uint8_t useCounterTable[9][8];  // a ninth row no index reaches
extern const uint8_t useComboSpecialTable[8][8];
extern const uint8_t useTrueCheckTable[8][8];
extern const uint8_t useNormalShotTable[8][8];
extern const uint8_t useKaihiWazaTable[8][8];
extern const uint8_t useQuickDashAttackTable[8][8];
extern const uint8_t useQuickDashAttack2Table[8][8];

// The per-level tables, [gameLevel]; all but barrierTime are percentages. The
// chances by level of one fighter's move stand below his record (liquidTable,
// ...: ai/<name>/<name>Think.h).
extern const uint8_t comboAttackTable[32];
extern const uint8_t counterJubakuTable[32];
extern const uint8_t throwTable[32];
extern const uint8_t specialTable[32];
extern const uint8_t csTable[32];
extern const uint8_t avoidBarrierTable[32];
extern const uint8_t impalseGuardTable[32];
extern const uint8_t extendTable[32];
extern const uint8_t reversalTable[32];
extern const uint8_t barrierTime[32];  // frames of a barrier guard
extern const uint8_t hcTable[32];

// ---- the process and its frame --------------------------------------------------------

// Process type 30: drives the fighter record given as its argument for one round.
void thinkTask(void* work);
// Binds p to thData[p->side] and starts the record afresh.
void thinkInitialize(PL_DATA* p);
// gameLevel and episodeTemp for the current match.
void setDifficult(PL_DATA* p);
// The movement level (1..9) of the match: levelTbl by the difficulty setting and
// the route's episode itself (a person's continue does not lower it).
int thinkMoveLevel();
// One CPU frame: timers, the enemy's action time and distance, the debug panel,
// one yield; at round end the restart (the caller never resumes).
void thinkBreath(PL_DATA* p);
// Percent rolls: a draw ksRand() * 100 >> 15 (0..99) below `percent`.
int rankSelect(PL_DATA* p, int32_t percent);
int checkExecuteAction(PL_DATA* p, const uint8_t table[32]);
// The same roll, logged in p's selected log entry.
int rankSelect2(PL_DATA* p, int8_t percent);
int checkExecuteAction2(PL_DATA* p, const uint8_t table[8][8]);
// Called once a frame by the waiting loops; shows nothing.
void dispGameLevel();
// The debug panel of one CPU side (drawn while statusFlag is set).
void dispThinkStatus(PL_DATA* p);

// Switches only tests and developers set.
struct THINK_TEST {
    // 1: every CPU side stands still: its process lives through the rounds (and
    // restarts at each) but takes no decision, as a second person who joined and
    // never touches the pad would.
    int32_t standStill;
};
extern THINK_TEST thinkTest;

// The opponent's globals back to their program-start values (the test switches
// included).
void thinkReset();

// ---- decision loop ----------------------------------------------------------------------

void thinkMain(PL_DATA* p);
uint8_t thinkExtraAttack(PL_DATA* p);
uint8_t damageCheck(PL_DATA* p);
uint8_t thinkAttack(PL_DATA* p);
uint8_t checkEnemyDamage(PL_DATA* p);
uint8_t selectNormalShotW(PL_DATA* p);
uint8_t checkKokuuFugoKaihi(PL_DATA* p);
uint8_t moveRandomActionW(PL_DATA* p);
uint8_t charactersExtraAction(PL_DATA* p);
extern const int16_t recoveryTimeTable[32];

// ---- shot defence and near guard ----------------------------------------------------------

uint8_t checkNearFa(PL_DATA* p);
uint8_t checkNear(PL_DATA* p, int32_t dist2);
uint8_t checkActions(int32_t action);
// 1 when the enemy is in a close attack (26..38) and the two fighters face each
// other within a quarter turn (the attack is aimed at p), else 0.
uint8_t checkEnemyAttack(PL_DATA* p);
uint8_t defSpecialAttack(PL_DATA* p);
uint8_t defSpecialAttack2(PL_DATA* p);
uint8_t defShootWAttack(PL_DATA* p);
uint8_t defBurstEnd(PL_DATA* p);
uint8_t defTrinityRay(PL_DATA* p);
uint8_t defLightningSword(PL_DATA* p);
uint8_t defMeteorHammer(PL_DATA* p);
uint8_t defMeteorButcher(PL_DATA* p);
uint8_t defVortexStream(PL_DATA* p);
uint8_t defArchAngel(PL_DATA* p);
uint8_t defStanColleder(PL_DATA* p);
uint8_t defFreezitPrison(PL_DATA* p);
uint8_t defMirrorsCoffin(PL_DATA* p);
uint8_t defSarpentPress(PL_DATA* p);
uint8_t defFreezitSpine(PL_DATA* p);
uint8_t defFlameChaser(PL_DATA* p);
uint8_t defDimensionWarp(PL_DATA* p);
uint8_t defRenenfu(PL_DATA* p);
uint8_t antiLaser(PL_DATA* p);
extern const int16_t barrierCheckTime[32];
extern const int16_t checkNearTime[32];
extern const std::array<float, FIGHTER_NUM> antiRenenfuDist;

// ---- counter reactions --------------------------------------------------------------------

uint8_t checkCounter(PL_DATA* p);
uint8_t quickDashAttackSub(PL_DATA* p);
extern const int32_t counterWaitTable[32];
extern const int32_t quickDashWaitTable[32];
extern const std::array<int32_t, FIGHTER_NUM> quickDashCheckArea;  // distance within which a quick-dash attack starts

// ---- sensing (pure functions of the records) ----------------------------------------------
// The distances, crossing points and nearest slots the fighters and the camera
// use too are the core's (player/plsense.h).

// The signed shortest turn from a to b, -2048..2047.
int16_t get2AngleDiff(int16_t a, int16_t b);
// 1 when an enemy shot or special object (flying or placed) lies within 400 units
// of the line to the enemy; 2: special objects only; 3: placed objects on the
// segment from..to.
int32_t checkFrontObstacle(PL_DATA* p);
int32_t checkFrontObstacle2(PL_DATA* p);
int32_t checkFrontObstacle3(PL_DATA* p, const float from[2], const float to[2]);
// 1 when a settled enemy talisman lies on the way to the enemy; *outDist the
// distance to the nearest such talisman.
int8_t checkFrontRenenfu(PL_DATA* p, float* outDist);
// The squared distance to the enemy: the think record's figure of the frame, or
// the positions' own before the first frame has measured it.
int32_t currentEnemyDist2(const PL_DATA* p);
// The enemy's flying object that passes p soonest (passed up to two frames ago
// counts): frames until then and the squared miss distance.
FA_DATA* checkFaTime(PL_DATA* p, int32_t* outTime, int32_t* outDist2);
// The direction to move in: dir, or a right angle away from a near placed enemy
// object dir leads towards (a 16-bit sum, not reduced to 0..4095).
uint16_t checkLeftFa(PL_DATA* p, uint16_t dir);

// ---- action requests and waits --------------------------------------------------------------

uint8_t setNewAction(PL_DATA* p, uint16_t action);
uint8_t setNewActionW(PL_DATA* p, uint16_t action);
uint8_t setNewActionSp(PL_DATA* p, uint16_t action);
uint8_t setNewActionWsp(PL_DATA* p, uint16_t action);
uint8_t waitNewAction(PL_DATA* p, uint16_t action, int16_t frames);
uint8_t waitEnemyActTime(PL_DATA* p, uint16_t action, int16_t frames);
uint8_t waitEnemyAction(PL_DATA* p);
uint8_t waitTargetAction(PL_DATA* p);
uint8_t waitNormalAction(PL_DATA* p);
uint8_t setWaitTime(PL_DATA* p);

// ---- movement, dash, guard and barrier --------------------------------------------------------

uint16_t setMoveDirection(int16_t dir);
uint8_t checkDirectionMove(PL_DATA* p, int16_t dir);
uint8_t checkDash2Kekkai(PL_DATA* p, int16_t dir);
uint8_t setNormalDash(PL_DATA* p, int16_t dir);
uint8_t setSlideDash(PL_DATA* p);
uint8_t setSlideDashAttack(PL_DATA* p, uint8_t noQuick);
uint8_t setNormalDashA(PL_DATA* p, int16_t dir);
uint8_t setQuickDash(PL_DATA* p);
uint8_t setQuickDashAttack(PL_DATA* p);
uint8_t setNormalGuardT(PL_DATA* p, int16_t frames);
uint8_t setNormalGuardW(PL_DATA* p, int16_t frames);
uint8_t setNormalGuardC(PL_DATA* p);
uint8_t setBarrierGuardT(PL_DATA* p, int16_t frames);
uint8_t setBarrierGuardTP(PL_DATA* p, int16_t frames);
uint8_t setBarrierGuardW(PL_DATA* p, int16_t frames);
uint8_t setBarrierGuardWP(PL_DATA* p, int16_t frames);
uint8_t setAvoidBarrier(PL_DATA* p);
uint8_t setBarrierEndWait(PL_DATA* p);
extern const uint16_t directData[8];  // move action of each octant
extern const float dash2KekkaiDataX[8];
extern const float dash2KekkaiDataY[8];
// 1 when a connection of the enemy's ABA or SPECIAL1..SPECIAL13 counts
// one hit of a guarded series, 0 when it ends the series; see setNormalGuardC
// for the enemy's other actions.
extern const FighterTable<GuardColumns<uint8_t>> guardNumberTable;

// ---- attack, shot, combo-start and throw -------------------------------------------------------

uint8_t setNormalAttack(PL_DATA* p, uint16_t action);
uint8_t setNormalAttackW(PL_DATA* p, uint16_t action);
uint8_t setAntiBarrierAttack(PL_DATA* p);
uint8_t setRecoveryAttack(PL_DATA* p);
uint8_t setNormalShotWW(PL_DATA* p, int8_t lever);
uint8_t setNormalShotSW(PL_DATA* p, int8_t mode, int8_t lever);
uint8_t setComboAttackN(PL_DATA* p, uint16_t action);
uint8_t setComboAttack(PL_DATA* p, uint16_t action);
uint8_t setComboAttackC(PL_DATA* p, uint16_t action);
uint8_t setComboAttackW(PL_DATA* p, uint16_t action);
uint8_t attackAreaCheck(PL_DATA* p);
uint8_t attackAreaCheck2(PL_DATA* p);
uint8_t throwAreaCheck(PL_DATA* p);
uint8_t throwAreaCheck2(PL_DATA* p);
uint8_t setThrowAttack(PL_DATA* p);
// 0 when the gauge cannot pay `action` (39..69), else gauge - cost + 1.
int16_t kirelaGageCheck(PL_DATA* p, int16_t action);
extern const FighterTable<ActionColumns<int16_t>> kirelaGageData;  // gauge cost of actions 39..69 per fighter
extern const std::array<uint8_t, FIGHTER_NUM> shotSdata;  // 1: the strong shot may be fired held

// ---- stick and command input ----------------------------------------------------------------------

// The octant 0..7 of an angle (octant k covers k * 512 - 256 .. k * 512 + 255).
int angleOctant(int angle);
uint8_t setDirectJoy(PL_DATA* p, int16_t type, int16_t action);
void setDirectJoy2(PL_DATA* p, int16_t type, int16_t action);
uint8_t setNextAction(PL_DATA* p, int16_t action);
uint8_t setCommandData(PL_DATA* p, int16_t row);
extern const uint32_t normalDashData[8];  // lever word of each octant (low 16 bits)
extern const uint32_t joyData[8];
extern const FighterTable<MoveColumns<int16_t>> rollData;
extern const FighterTable<MoveColumns<int16_t>> specialNextTable;
extern const uint32_t commandData[10][8];  // newest entry first
extern const FighterTable<SpecialColumns<uint8_t>> exCommandData;

// ---- special-move launch routines ---------------------------------------------------------------------

// The head every launch shares: the move in range (ATTACK_W and ATTACK_S stand
// for the two shots), the gauge (2 when it cannot pay), the originating action,
// and the start of the action (queued as pendingAction while comboLink is set;
// with `wait` the start waits for NEUTRAL too); 0 when the start was refused,
// else 1.
uint8_t specialHead(PL_DATA* p, int16_t action, bool wait);
uint8_t setSpecialAttack(PL_DATA* p, int16_t action);
uint8_t setSpecialAttackL(PL_DATA* p, int16_t action, int16_t unused, int16_t aimType);
uint8_t setSpecialAttackL2(PL_DATA* p, int16_t action, int16_t unused);
uint8_t setSpecialAttackP(PL_DATA* p, int16_t action, uint16_t heldWord, int16_t aimOnRelease);
uint8_t setSpecialAttackP2(PL_DATA* p, int16_t action, uint16_t heldWord);
uint8_t setSpecialAttackC(PL_DATA* p, int16_t action, uint16_t row, int16_t frames);
uint8_t setSpecialAttackJ(PL_DATA* p, int16_t action);
uint8_t setSpecialAttackJ2(PL_DATA* p, int16_t action);
uint8_t setSpecialAttackB(PL_DATA* p, int16_t action, int16_t frames, int16_t unused);
extern const std::array<int16_t, FIGHTER_NUM> buttonHoldTime;

// ---- move-specific special routines --------------------------------------------------------------------

uint8_t jyubakuCommand(PL_DATA* caster, PL_DATA* input, int16_t asVictim);
uint8_t setJyuBakuSatsu(PL_DATA* p);
uint8_t setLightningLancer(PL_DATA* p);
uint8_t setBoostArm(PL_DATA* p);
uint8_t setSenrituNoFukusen(PL_DATA* p);
uint8_t setLiquidTeeth(PL_DATA* p);
uint8_t setImashimeCommand(PL_DATA* p);
uint8_t setImashimeNoSenrei(PL_DATA* p, int16_t follow, int16_t aim);
uint8_t setEtarnalHarp(PL_DATA* p);
uint8_t setGoHouKyaku(PL_DATA* p);
uint8_t setFugoJyutsu(PL_DATA* p);
uint8_t setKokuuNoGenei(PL_DATA* p);
uint8_t setDimensionWarp(PL_DATA* p);
uint8_t setBurstWhip(PL_DATA* p);
extern const uint16_t jyubakuCmd1A[12];
extern const uint16_t jyubakuCmd2A[12];

// ---- special-move choice ----------------------------------------------------------------------------------
// (The entries' types, TH_TIMERAG, TH_PRIORITY and TH_MOVE, and the input
// methods METHOD_*: ai/thinkTraits.h.)

int16_t checkTime(PL_DATA* q, int16_t action);
int16_t checkArea(PL_DATA* q, int16_t action);
uint8_t checkQdTime(PL_DATA* p);
uint8_t checkFireTime(PL_DATA* p, int16_t action);
uint8_t checkFireTime2(PL_DATA* p, int16_t action, int32_t frames);
uint8_t choiceRandomAttack(PL_DATA* p);
uint8_t randomPrioritySpecial(PL_DATA* p);
uint8_t choicePrioritySpecial(PL_DATA* p);
uint8_t choicePrioritySpecial2(PL_DATA* p);
uint8_t choiceFaAttack(PL_DATA* p);
uint8_t setTrapSpecial(PL_DATA* p);
extern const FighterTable<MoveColumns<TH_TIMERAG>> specialTimerag;
extern const std::array<std::array<TH_PRIORITY, 7>, FIGHTER_NUM> priorityData;
extern const std::array<std::array<uint8_t, FIGHTER_NUM>, THINK_RANGE_NUM> rangeNumber;
extern const std::array<std::array<std::array<TH_MOVE, 10>, FIGHTER_NUM>, THINK_RANGE_NUM> rangeOfSpecial;
extern const std::array<std::array<TH_MOVE, 3>, FIGHTER_NUM> faSpecial;

// ---- combo routines and close-attack choice ------------------------------------------------------------------

// (The combo types COMBO_TYPE_*, the routines' indices COMBO_* and
// TH_COMBO_SPECIAL: ai/thinkTraits.h.)
using TH_COMBO = uint8_t (*)(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboL1(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboL2(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboL3(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboL4(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboM1(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboM2(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboM3(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboS1(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboS2(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboS3(PL_DATA* p, int16_t action, int16_t method);
uint8_t setComboS4(PL_DATA* p, int16_t action, int16_t method);
uint8_t choiceComboAttack(PL_DATA* p);
uint8_t choiceComboAttack2(PL_DATA* p);
uint8_t choiceComboSpecial(PL_DATA* p);
uint8_t checkBlowDir(PL_DATA* p, int16_t angle);
uint8_t choiceNormalAttack(PL_DATA* p);
extern const TH_COMBO comboDataTable[12];
extern const TH_COMBO comboDataTable2[12];
extern const std::array<int16_t, FIGHTER_NUM> comboTypeTable;
extern const std::array<std::array<TH_COMBO_SPECIAL, 10>, FIGHTER_NUM> comboSpecialTable2;
extern const std::array<int16_t, FIGHTER_NUM> comboFailTable;
extern const std::array<std::array<TH_MOVE, 5>, FIGHTER_NUM> normalCspecial;

// ---- charging, positioning and approach ------------------------------------------------------------------------

uint8_t setKirelaCharge(PL_DATA* p, int16_t stopGauge, int32_t frames);
uint8_t setHyperCharge(PL_DATA* p);
uint8_t waitThisPosition(PL_DATA* p, int16_t frames);
uint8_t chargeThisPosition(PL_DATA* p, int16_t frames);
uint8_t moveNearEnemy(PL_DATA* p, int16_t frames, int32_t stopDistance, uint8_t counter);
uint8_t moveFarEnemy(PL_DATA* p, int16_t frames, int32_t farDistance, uint8_t counter);
uint8_t moveSideEnemy(PL_DATA* p, int16_t frames, int32_t minDistance, uint8_t counter);
uint8_t dashSideEnemy(PL_DATA* p, uint8_t attack);
uint8_t dashSideEnemy2(PL_DATA* p, int16_t refAngle, uint8_t attack);
uint8_t dashNearEnemy(PL_DATA* p, uint8_t attack);
uint8_t dashFaSideEnemy(PL_DATA* p, FA_DATA* object);
uint8_t dashFrontEnemy(PL_DATA* p, uint8_t attack);
extern const int16_t dashData[6];  // direction offsets dashFaSideEnemy tries in turn

// ---- per-fighter extra actions -----------------------------------------------------------------------------------

uint8_t teachExtraAction1(PL_DATA* p);
uint8_t ondreiExtraAction1(PL_DATA* p);
uint8_t ondreiExtraAction2(PL_DATA* p);
uint8_t vorlashExtraAction1(PL_DATA* p);
uint8_t vorlashExtraAction2(PL_DATA* p);
uint8_t zhalExtraAction1(PL_DATA* p);

// ---- special-move performer and combo plans ------------------------------------------------------------------------

uint8_t setSpecial2(PL_DATA* p, int16_t action, int16_t method);
// 1 for the moves a fighter may use in the attract's demo match while its
// close-up camera is on, by move column.
extern const FighterTable<MoveColumns<uint8_t>> useDemoSpecialTable;
uint8_t choicePlayersCombo(PL_DATA* p);
