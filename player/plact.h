// The actions all fighters share. A fighter's script dispatches on `request` and
// calls these routines, after setting the attack values (power, atkKind,
// attackPart) where the action attacks. Each routine takes the fighter record,
// runs its own frame loop (move, turn, the per-frame step plPutObj, the motion)
// and returns when its action ends; the script then dispatches the next request.
// A routine returns at once when the per-frame step reports a hit, leaving the
// status as it was (still guarding, barrier still up), for the damage routine.
//
// Two units define them. plact: stance and poses: neutral, move, guard, guard_b
// (barrier), charge, h_charge (hyper charge), catch_, reversal (wake-up attack),
// start, talk, wl_demo, the power-gauge rule kirelaPlus and the story poses, and
// what the two units share (the end of this header). plattack: the attacks,
// shots and dashes: attack_w, attack_s, combo, shoot_w, aba (dash attack), dummy,
// dash, dash_t (circling dash), qDash (quick dash) and qDash_t, with their tables.
#pragma once

#include <cstdint>

#include "player/player.h"
#include "stage/cameraPath.h"

// ---- tables ----------------------------------------------------------------------------

// A fighter's movement constants: walking, quick dash, dash and the lunges of the
// attacks (arena units a frame).
struct SPEED_DATA {
    float walk;
    float walkDiag;
    float qDash;
    float dash;
    float dashDiag;
    float combo;   // combo lunge
    float weak;    // weak-attack lunge
    float strong;  // strong-attack and dash-attack lunge
};
extern const SPEED_DATA speedData[FIGHTER_NUM];

// Combo follow-ups by fighter (0: none): the action a weak (..W) or strong (..S)
// press made during the action leads to at its combo branch key.
extern const int16_t attackWTblW[FIGHTER_NUM];
extern const int16_t attackWTblS[FIGHTER_NUM];
extern const int16_t comboA1TblW[FIGHTER_NUM];
extern const int16_t comboA1TblS[FIGHTER_NUM];
extern const int16_t comboA2TblW[FIGHTER_NUM];
extern const int16_t comboA2TblS[FIGHTER_NUM];
extern const int16_t comboB1TblW[FIGHTER_NUM];
extern const int16_t comboB1TblS[FIGHTER_NUM];
extern const int16_t comboC1TblW[FIGHTER_NUM];
extern const int16_t comboC1TblS[FIGHTER_NUM];

// The voice of a quick dash by fighter (-1 none) and its homing turn per frame.
extern const int16_t qDashVoiceTbl[FIGHTER_NUM];
extern const int16_t DashHomingTbl[FIGHTER_NUM];

// Story-mode poses: the camera's story shot tables (stage/cameraPath.h) give per
// fighter and episode the pose a fighter takes before the first round (a human
// by its own fighter, the CPU by the human opponent's fighter) and after a cleared
// match: talkAction, with talkParameter its face expression.
// The row of a fighter and episode row index; both are kept within the table
// (the clear poses are looked up by episode - 2, which is -1 in episode 1, and the
// episode counts on past 8 after the last opponent).
const STORY_CAMERA_ENTRY& storyPose(const STORY_CAMERA_ENTRY (*table)[STORY_EPISODE_NUM], int fighter, int row);

// Hand-pose lists of the start and win/lose poses: byte pairs {left hand model,
// right hand model}, one pair taken at each key flagged 0x40, ended by a pair
// whose left byte is HAND_LIST_END (keys beyond the end change nothing).
constexpr uint8_t HAND_LIST_END = 0xff;

// Cleared by a late key of Ylvane's win poses.
extern uint8_t ylvaneWon0Flag;

// ---- stance, guard, charge, catch, wake-up and poses -----------------------------------

// The power-gauge rule, once a frame in neutral (+2), guard (+1) and charge (+16):
// 1 when it ran, 0 when the gauge is full or a special move blocks the gain.
int32_t kirelaPlus(PL_DATA* pl);

void neutral(PL_DATA* pl);
void move(PL_DATA* pl);
void guard(PL_DATA* pl);
void guard_b(PL_DATA* pl);
void charge(PL_DATA* pl);
void h_charge(PL_DATA* pl);
// The catch action ("catch" is a keyword here); a grab that holds requests
// `onContact` (the throw; Ikarumi's drain grab brings her drain).
void catch_(PL_DATA* pl, uint16_t onContact = ACT_THROW0);
void reversal(PL_DATA* pl);
void start(PL_DATA* pl, const uint8_t* hands);
void talk(PL_DATA* pl, int left, int right);
void wl_demo(PL_DATA* pl, const uint8_t* hands);
// Stops the sounds of the current win or lose pose and the fighter's pose event.
void wl_soundStop(PL_DATA* pl);

// ---- attacks, shots and dashes ---------------------------------------------------------

void attack_w(PL_DATA* pl);
// The second hit (key flag 0x40) takes atk2 as its damage kind and part2 as its
// attack part.
void attack_s(PL_DATA* pl, uint16_t atk2, int16_t part2);
void combo(PL_DATA* pl, uint16_t atk2, int16_t part2);
// The normal shot: `row` is the special-move table row of the shot's move.
void shoot_w(PL_DATA* pl, int row);
void aba(PL_DATA* pl);
void dummy(PL_DATA* pl);
void dash(PL_DATA* pl);
void dash_t(PL_DATA* pl);
void qDash(PL_DATA* pl);
void qDash_t(PL_DATA* pl);

// A fighter's own action without its script: plays the action's motion once.
void plPlayAction(PL_DATA* pl);

// ---- what the two action units share ---------------------------------------------------
// The side of a record (0 or 1) by its side field.
int actSide(const PL_DATA* pl);
// The fighter's number, kept within the tables by fighter.
int actFighter(const PL_DATA* pl);
// The fighter's row of speedData.
const SPEED_DATA& actSpeed(const PL_DATA* pl);
// Out of any guard stance: guarding, barrier and keep-motion cleared.
void actClearStance(PL_DATA* pl);
void actZeroAccel(PL_DATA* pl);
void actZeroSpeed(PL_DATA* pl);
// The request becomes the action, from a standstill and out of any guard stance.
void actTakeRequest(PL_DATA* pl);
// Turned at once toward the opponent (yaw and pitch).
void actTurnAtOnce(PL_DATA* pl);
// The flags of the motion's current key (0 without motion work).
int actKeyFlags(const PL_DATA* pl);
// One frame of the fighter's motion (MTChangeAnim): 0 when it has ended (or there
// is no motion work).
int actStepMotion(PL_DATA* pl);
// Starts the fighter's shot process on a slot it has filled: a reference to the
// slot (a move that ends frees its slot, which another move may take), or null
// when the process could not start (the slot is free again then).
FA_REF actStartSlot(PL_DATA* pl, FA_DATA* slot);
