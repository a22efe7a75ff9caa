// The frame every move program follows: moving frames, the start-up guard,
// directions and homing, hit registration this frame and its reading the next,
// the arena bounds and the wait for the move's own effect records.
//
// A move program runs in its shot process: its owner's action writes the cue
// word (slot cue) in frame N before the program runs in frame N; the program
// registers its circles before the hit check of frame N and reads their results
// after its next yield (frame N+1). Whatever it reports back through its private
// words the owner's action reads in frame N+1.
#pragma once

#include <cstdint>

#include "player/state/records.h"

struct EFF_WORK;

// A frame on which time neither stands (timeStop) nor skips (odd timeSlow
// frames): moves count, move, animate and spawn only then.
bool faMovingFrame();

// Unit vector of a 12-bit direction (0 along -x, 1024 along +y).
void faDirection(uint16_t direction, float* dx, float* dy);
// Sets the slot's velocity (velX, velY) to `speed` along its direction (rotY).
void faSetVelocity(FA_DATA* fa, float speed);
// One homing step: turns the slot's direction toward (x, y) by the error / k
// (the error taken in -2048..2047, the division truncating toward zero).
void faHomeToward(FA_DATA* fa, float x, float y, int k);

// The start-up guard: yields until `frames` moving frames have passed (waiting
// out a time stop), and returns false at once when the cast no longer stands:
// the owner left `action` (with `anySpecial`, any action from 50 on will do), is
// being hit, or (fighter >= 0) is not that fighter.
bool faStartupGuard(FA_DATA* fa, uint16_t action, int fighter, int frames = 3, bool anySpecial = false);

// The world position of a part of the owner's model (its position without a
// model or for a part the model has not got).
void faPartPosition(const PL_DATA* pl, int part, float* p);

// Registers one target and one attack circle of radius r at the slot's
// position, the slot's direction as the attack direction, and publishes r.
void faRegister(FA_DATA* fa, float r);
// Stops hurting: ids -1, no published radius, no threat.
void faUnregister(FA_DATA* fa);

// What the last frame's registration met, read after the yield.
enum FA_MEET : int {
    FA_MET_NOTHING = 0,
    FA_MET_CLASH = 1,    // something struck the slot's target (another shot, an attack)
    FA_MET_FIGHTER = 2,  // the slot's attack struck a fighter in the being-hit state
    FA_MET_GUARD = 3,    // the slot's attack struck a fighter who guarded or held a barrier
};
struct FA_READ {
    int clash;             // FA_MET_CLASH or FA_MET_NOTHING
    int strike;            // FA_MET_FIGHTER, FA_MET_GUARD or FA_MET_NOTHING
    PL_DATA* struck;       // the fighter struck, or null
};
// Reads the results of the slot's ids of the last registration: a clash when
// the flags carry 0x20000 and the hit check holds a damage record for the
// target id; a strike when the attack's hit record names a fighter (class below
// 2); a hit record naming another slot is ignored (the slot flies on).
FA_READ faRead(const FA_DATA* fa);

// Beyond the arena's bounds: |x| or |y| strictly above 1.5 x kekkaiWidth.
bool faOutOfBounds(const FA_DATA* fa);

// Waits, a frame at a time, until none of the n records (null entries skipped)
// is listed any more: the move's own records must be unlinked before its stack
// goes away with the process.
void faWaitUnlinked(EFF_WORK* const* records, int n);
