// The launchers of the special moves: the fighter's own action routines that
// take a special-move slot of the player, fill it, start the player's shot
// process on it (the move runs from the next frame), play the casting motion,
// pay the gauge once the cancel window has passed and drive the move through
// the slot's cue word at the flagged keys of the motion.
//
// A launcher returns at once when it refuses (the request then names what runs
// instead), when the fighter is hit, when the action is cancelled, or at the end
// of its motion after getNextAction. A hit or a cancel leaves the slot to its
// move, which ends by itself in its start-up guard.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Target type and attack mask of a special move by side; `shotsToo` gives the
// mask of the moves that also strike shots and clouds.
uint32_t launchTargetType(int side);
uint32_t launchAttackMask(int side, bool shotsToo = false);

// A live slot of the player for the move `row`, filled (in use, no cue yet, the
// row, ATK, power, the masks of the side, the shot process type) with its shot
// process made. Null when it cannot be had: without a free slot the request
// becomes the originating action (and the slot search set 0x80000); without a
// process the slot is freed, the request becomes the originating action and the
// status gets 0x80000 (special refused).
FA_DATA* launchMove(PL_DATA* pl, int row, int atkKind, int power, bool shotsToo = false);

// The shot launchers' gauge test (actions 40 and 41): false, with status
// 0x80000 and the normal shot (39) requested, when the gauge is below `cost`.
bool launchGaugeOk(PL_DATA* pl, int cost);

// Enters the launcher's action: not guarding, no barrier, current action = the
// request, standing still, the given attack part (the casting hand).
void launchEnter(PL_DATA* pl, int16_t attackPart);

// The first part of every frame: movement and the per-frame step (the yield),
// then the cancel window. False when the launcher must return (hit or cancelled).
bool launchFrame(PL_DATA* pl);

// Launcher-local state: the phase (0 before payment, then one step per cue
// written) and whether the facing was already turned toward the lever.
struct LAUNCH_STATE {
    int phase = 0;
    bool aimed = false;
};
// Phase 0: pays `cost` of the gauge on the frame on which the cancel counter
// exceeds 3 (phase 1 from then on); true on that frame.
bool launchPay(PL_DATA* pl, LAUNCH_STATE& st, int cost);
// Aim by re-press: before the release, while not yet aimed, a request equal to
// the originating action turns the facing toward the lever by at most
// `maxTurn`, once.
void launchReaim(PL_DATA* pl, LAUNCH_STATE& st, int maxTurn);

// The held slot (a special driven by several actions keeps its slot there):
// the follow-up takes it back only while the slot is still the same use of the
// slot and runs the expected row; otherwise null.
void holdSlot(PL_DATA* pl, FA_DATA* fa);
FA_DATA* takeHeldSlot(const PL_DATA* pl, int row);
