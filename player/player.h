// The fighter record and the fighter process.
//
// Each of the two fighters of a match is one global record (pl1data for player 1,
// pl2data for player 2) and one cooperative process (player1Task, player2Task).
// The record carries everything the rest of the game reads about a fighter; other
// units read and write its fields directly. The process binds the record to its
// companions (motion work, effect models, key history, special-move slots,
// opponent), resets it for the match, loads the model and then runs the
// fighter's script for the rest of the match.
#pragma once

#include <cstdint>

#include "state/records.h"


// Body radius per fighter.
extern const int16_t plSizeTbl[FIGHTER_NUM];

// Debug names of the actions: the 72 actions in order, then "COMBO A", "COMBO B"
// and "COMBO C" (all number 26) for playing a combo chain from the weak attack.
struct ACTION_NAME {
    const char* name;
    int16_t number;
};
constexpr int ACTION_NAME_NUM = ACTION_NUM + 3;
extern const ACTION_NAME actionName[ACTION_NAME_NUM];

void player1WorkInit();
void player2WorkInit();
void player1Task(void* work);
void player2Task(void* work);
// The start of a fighter for a match: loads, resets and runs the script. Never
// returns.
[[noreturn]] void player(PL_DATA* pl);
// The reset part of `player` (steps 2 to 4): start values of the record.
void plWorkReset(PL_DATA* pl);
// The face set of a fighter and costume (Ondrei's costumes 2 and 3 have their own).
FACE_DATA* plFaceSet(int fighter, int costume);
// The debug overlay of one record (only while statusFlag is set).
void dispStatus(PL_DATA* pl);
// The fighter core's globals back to their program-start values: both key
// histories and the lever memory (plActionKeep, keyKeep, keyOld, keyFlag), the
// wall-crash and separation flags, Ylvane's win flag, the hit check (hitCheckReset)
// and the barrier (kekkaiReset). The records and slots are shared state and stay.
void plReset();

// ---- processes attached to the fighters -------------------------------------------
// Each is created with a fighter record as its argument (the separation with
// none) and reads the record directly every frame.

// Non-zero suspends the separation (throws and holds set it; the match flow
// clears it).
extern int32_t awayFlag;
// The separation process (type 9, priority 34): twice a frame it keeps the two
// bodies at least awayDistance() apart (the one out of a wall or corner is moved;
// during a time stop only Zhal), clamps them into the arena, or makes fighters
// that push into each other share their speed; then it copies the positions into
// the models.
void awayTask(void* work);
// 1.5 x the integer mean of the two body radii.
float awayDistance();
// One pass of the separation with the distance m (the process runs two a frame).
void awayPass(float m);
// Both fighters take their mean speed as shared push speed (status 0x40000000 and
// 0x80000000).
void awaySet();
// 1 when the two fighters stick together (a quick dash or an attack, or a time
// stop that is not Zhal against Zhal), 0 when either is untargetable or circling.
int32_t stickToCheck(PL_DATA* a, PL_DATA* b);
// The frames of the current key and all later keys of the running key list.
int16_t getAnimFlame(PL_DATA* pl);
// The barrier (type 18): grows while status 0x1000000 is set and flashes when hit,
// then shrinks away, or shatters when a hit or a hold broke it.
void EFBarrierTask(void* work);
// The dash trail of player 1 and 2 (types 22, 23): a trail effect every third
// frame while the fighter dashes; event 2 ends it.
void EFDashTask1P(void* work);
void EFDashTask2P(void* work);
// The combo count of the side being hit (types 25, 26): shown while the combo runs,
// then blinking for 60 frames.
void comboTask1P(void* work);
void comboTask2P(void* work);
// The throw camera (type 37): the view of the thrower's throw or throw-like
// special while it lasts, then the stage's view again.
void throwCameraTask(void* work);
// The ripple where a fighter strikes the arena wall (types 51 and 55: the second
// for Vorlash's hold and wall throw); the wall is the record's param[3].
void EFKekkaiHitTask(void* work);
void EFKekkaiHitTask2(void* work);
