// Damage, guard and barrier (pldam); hit reactions and wall impacts (plreact);
// being thrown (plthrow); the holds of special moves (pldamhold).
//
// When the hit check marks a fighter (status bit 0x20000), the fighter's action
// returns and its script calls plDamage, which reads the hit result and decides,
// in a fixed order, what the hit becomes: a throw, a guard, a barrier
// deflection, or damage with a hit reaction chosen by the damage kind. The
// reactions run inside the fighter's process frame by frame; a new hit returns
// to the script, which calls plDamage again, so a combo is a chain of plDamage
// calls. A reaction that carries the fighter into the arena wall names the next
// reaction (a wall impact) and plDamage runs it at once.
//
// The hit result of the hit check lives only until the next pass of the hit
// check; plDamage copies it when it starts, together with the attacker's common
// head words, and every reaction reads that copy.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "player/damKind.h"

struct PL_DATA;
struct FA_DATA;
struct DAMAGE_INFO;
struct MOT_ANIM;

// ---- globals ----------------------------------------------------------------------
// Per side: 0 nothing, 1 the deciding knock-out is armed to break the wall, 2 the
// wall has broken (the per-frame step then clamps the knocked-out fighter against
// the stage's scenery). Reset by the next hit's plDamage and at round start.
extern uint8_t wallCrashFlag[2];

// The attacker of a hit as the damage code reads it: the common head of a fighter
// record or a special-move slot. `cls` is a fighter's side (0, 1) or a slot's
// class (2 small shot, 3 special move); `number` a fighter's number or a slot's
// row of the special-move table; `word4` a fighter's current action or a slot's
// counter word.
struct DAM_ATTACKER {
    uint32_t status;
    uint16_t cls;
    uint16_t number;
    uint16_t word4;
    uint16_t atkKind;
    uint32_t targetType;
    PL_DATA* fighter;  // the attacker when it is a fighter (cls below 2), else null
    FA_DATA* slot;     // the attacker when it is a slot (cls 2 and above), else null
};
// The attacker's head words now (an empty head for a null result or attacker).
DAM_ATTACKER damAttacker(const DAMAGE_INFO* info);

// ---- damage, guard and barrier (pldam) --------------------------------------------
// Runs the fighter's reaction to this frame's hit (waits frames inside); returns
// when the fighter is free again or was hit anew. The result is not used.
int32_t plDamage(PL_DATA* pl);
// Applies damage (counter hit, attacker bonus, scaling over the combo); 1 when it
// knocked the fighter out. A non-zero `silent` keeps the knock-out voice quiet.
int addDamage(PL_DATA* pl, int16_t power, int16_t silent);
// Chip damage through a guard (special moves only): 1 when the guard broke.
int shaveDamage(PL_DATA* pl, const DAMAGE_INFO* info, int16_t silent);
// The three guard reactions: the normal guard, the guard against a special move
// (1 when its push ended against a wall) and the barrier deflection.
void guardNormal(PL_DATA* pl, const DAMAGE_INFO* info);
int guardSpecial(PL_DATA* pl, const DAMAGE_INFO* info);
void guardBarrier(PL_DATA* pl, const DAMAGE_INFO* info);
// The guard sparks at the contact point.
void setGuardEffect0(const DAMAGE_INFO* info);
void setGuardEffect1(const DAMAGE_INFO* info);

// ---- hit reactions and wall impacts (plreact) -------------------------------------
// Runs the reaction of the fighter's damKind; 1 when it ended against a wall (or
// a slide reached the floor) and damKind holds the next kind, 0 when it is over
// or a new hit arrived. `info` is null for the wall kinds chained by plDamage.
int damActionSelect(PL_DATA* pl, const DAMAGE_INFO* info);
// The reaction routines (1: hit a wall, the next kind is set).
void damCombo(PL_DATA* pl, const DAMAGE_INFO* info);
int damBlow(PL_DATA* pl, const DAMAGE_INFO* info);
int damBlowKo(PL_DATA* pl, const DAMAGE_INFO* info);
int damWall(PL_DATA* pl);
int damWall_R(PL_DATA* pl);
int damWall_F(PL_DATA* pl);
int damWall_H(PL_DATA* pl);
int damWall_L(PL_DATA* pl);
int damWall_RKo(PL_DATA* pl);
int damWall_FKo(PL_DATA* pl);
int damWall_LKo(PL_DATA* pl);
// 1 when the fighter is against a wall in the direction of the last blow; sets
// damKind to the wall kind. A non-zero `flash` lights the face struck.
int checkWallHit(PL_DATA* pl, int flash);
// Arms the wall break of a deciding knock-out by a special move.
void wallCrashCheck(PL_DATA* pl, const DAMAGE_INFO* info);
// The camera shake request of a heavy hit.
void hitImpact(PL_DATA* pl, const DAMAGE_INFO* info, int force);
// The knock-back weight of a fighter applied to both speed components.
void getWeightSpeed(uint16_t fighter, float* x, float* y);
// Counts one hit of a combo (the combo counter starts at the second).
void hitComboSet(PL_DATA* pl);
// The hit sparks.
void setHitEffect0(PL_DATA* pl, const DAMAGE_INFO* info);
void setHitEffect1(PL_DATA* pl, const DAMAGE_INFO* info);
void setBarrierEffect(const DAMAGE_INFO* info);
// The escapes from a blow: the avoid into a barrier guard, and the special moves
// of Tamuron and Zhal.
int avoidCheck(PL_DATA* pl);
int specialAvoidCheck(PL_DATA* pl);
// The escape as a reaction runs it, a frame at a time: from the 7th to the 39th
// frame an avoid turns the fighter toward its opponent, and 13 frames later it
// becomes a barrier guard paid with 500 gauge; a special avoid ends the reaction
// at once.
struct DAM_ESCAPE {
    int frames = 0;          // frames of the reaction, then of the avoid (1000: none)
    bool avoiding = false;
    uint16_t direction = 0;  // toward the opponent when the avoid began
};
enum DAM_ESCAPE_STATE { DAM_NOT_AVOIDING, DAM_AVOIDING, DAM_ESCAPED };
// One frame of the escape, after the frame is put: DAM_ESCAPED when the fighter
// got away (its hit state and combo are cleared; the reaction returns 0),
// DAM_AVOIDING when it turned toward the opponent in place of the reaction's own
// turning, DAM_NOT_AVOIDING otherwise.
DAM_ESCAPE_STATE damEscapeFrame(PL_DATA* pl, DAM_ESCAPE& esc);

// ---- being thrown and the holds of special moves ----------------------------------
// The thrown reaction of the throw kinds (plthrow); 1 when it ended against a
// wall with the next kind in damKind. It keeps its own copy of `info`.
int thrActionSelect(PL_DATA* pl, const DAMAGE_INFO* info);
// The thrown reactions, called only by thrActionSelect. The int routines return 1
// at a wall (the next kind set), -1 when they changed the kind and the reaction
// starts again with its motion, 0 when done or interrupted by a new hit.
void thrFlick(PL_DATA* pl, const DAMAGE_INFO* info);
int thrVorlash(PL_DATA* pl);
int thrButcher(PL_DATA* pl);
int thrWall(PL_DATA* pl);
int thrIkarumi(PL_DATA* pl);
void thrYlvane(PL_DATA* pl, int turn);
void thrDorak(PL_DATA* pl);
void thrLirel(PL_DATA* pl);
void thrBrond(PL_DATA* pl);
void thrNessa(PL_DATA* pl);
void thrZhal(PL_DATA* pl);
void thrNegative(PL_DATA* pl);
// The hold reactions of special moves, called only by damActionSelect (pldamhold):
// each holds the victim until the striking slot's cue, private words or end, the
// move's owner being struck, or its own time lets go; a new hit returns at once.
// damRoll returns 1 against a wall, damSpear 1 on a new hit (phase 0 names the
// second phase's kind, DAM_SPEAR2 or its back).
void damMistral(PL_DATA* pl, const DAMAGE_INFO* info);
void damMagnet(PL_DATA* pl, const DAMAGE_INFO* info);
void damExecute(PL_DATA* pl, const DAMAGE_INFO* info, int watch);
int damRoll(PL_DATA* pl, const DAMAGE_INFO* info);
void damButcher(PL_DATA* pl, const DAMAGE_INFO* info);
void damCannon(PL_DATA* pl, const DAMAGE_INFO* info);
void damPile0(PL_DATA* pl, const DAMAGE_INFO* info);
void damPrison(PL_DATA* pl, const DAMAGE_INFO* info);
void damCoffin(PL_DATA* pl, const DAMAGE_INFO* info);
void damVortex(PL_DATA* pl, const DAMAGE_INFO* info);
void damNoise(PL_DATA* pl, const DAMAGE_INFO* info);
void damHeat(PL_DATA* pl, const DAMAGE_INFO* info);
int damSpear(PL_DATA* pl, const DAMAGE_INFO* info, int phase);
// The point of the victim pinned at the move's object by damPile0, per fighter
// (turned by the holder's rotation).
extern const float pileOffsetTbl[13][3];

// ---- shared by the reactions (pldam) ----------------------------------------------
// The side of a record (0 or 1) by its side field.
int damSide(const PL_DATA* pl);
// One frame of the fighter's motion (MTChangeAnim): 0 when it has ended (or there is no
// motion work).
int damStepMotion(PL_DATA* pl);
// The flags of the motion's current key (0 without motion work).
int damKeyFlags(const PL_DATA* pl);
// The common ending of a reaction: being hit, in a reaction and the 0x40 mark
// cleared, damKind and the combo counts zeroed, the next action chosen.
void damCommonEnd(PL_DATA* pl);
// Starts a reaction motion and snaps the model to its first key (nothing for a
// null list or a fighter without motion work).
void damStartMotion(PL_DATA* pl, const MOT_ANIM* list);
// Sets the speed s along a 12-bit direction.
void damSpeedAlong(PL_DATA* pl, float s, uint16_t direction);
// The kind is one of `pairs` (front kinds) or its back twin.
bool damPairIn(uint16_t kind, std::initializer_list<int> pairs);
// The fighter's own body radius.
int16_t damBodyRadius(const PL_DATA* pl);
// damKind and the combo's counts (hits, damage total, scaled hits) zeroed.
void damZeroCombo(PL_DATA* pl);
void damZeroAccel(PL_DATA* pl);
// An effect sprite of the common table's `row` at the contact point, `scale`
// large and turned by `rot` degrees; it runs through a time stop and the skipped
// frames of slow motion.
void damContactEffect(const DAMAGE_INFO* info, int row, float scale, float rot);
// The wake-up rule that ends a wall stun: six presses of an attack button with
// 250 gauge give the wake-up attack (the weak one only when weak was pressed more
// often), otherwise the next action is chosen.
void damWakeUp(PL_DATA* pl, int weak, int strong);
// Counts this frame's presses of the weak (PAD_WEAK) and strong (PAD_STRONG) attack buttons.
void damCountPresses(const PL_DATA* pl, int& weak, int& strong);
// The roll of a fighter sliding off a side wall turns by 32 toward 1024 (below
// 1024) or 3072 (above 3072).
void damRollTowardSide(PL_DATA* pl);
// The roll of a fighter stunned high on a wall turns by 32 toward half a turn (2048).
void damRollTowardHalf(PL_DATA* pl);
