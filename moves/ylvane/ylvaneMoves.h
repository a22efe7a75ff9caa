// Ylvane's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by flameChaser (row 17).
struct FLAME_CHASER_WORK {
    int8_t flameChaserFlag;  // her chaser is live
};
extern FLAME_CHASER_WORK flameChaserWork[2];

// The blaze shot (Blazesht.cpp): the centre of the burst's fan for a ball
// flying along `rotY` with the opponent at `toOpponent` (turned toward the
// opponent by at most +128 or -129 of 4096), the burst flash's animation, and
// the callbacks of the hand flames, the release ring and the sparks (in a
// namespace of their own: the win pose's effects have callbacks of the same
// names).
struct EFF_WORK;
uint16_t blazeFanCentre(uint16_t rotY, uint16_t toOpponent);
extern const uint8_t bombAnim[29];
namespace blazeShot {
void handFireFunc(EFF_WORK* e);
void ringEffFunc(EFF_WORK* e);
void sparkEffFunc(EFF_WORK* e);
}  // namespace blazeShot

// The hyper napalm (Hnapalm.cpp): the fire clouds' colours (cloud b takes
// entry b), the spacing of the fire ball and its two flames, the flight rings'
// callback and the large explosion (a free process; its work area a BOMB_WORK
// of effect/Fblast.h, the slot read only at its start).
extern const uint8_t napalmColor[4][4];
extern const float napalmSpcOffset[3];
void hyperRing(EFF_WORK* e);
void napalmBombTask2(void* work);

// The flare blast (Fblast.cpp): flame i's launch order f = fireNum[i] and its
// drift at the start (direct[i], 12-bit units added to its direction), the
// damage kind of flame f (damageType[f]), the two colours of a flame's clouds,
// and two callbacks no move sets: efMoveAlpha moves its sprite by the owner
// words 1 to 3 and fades it by 1 a frame, efMoveAnim1 only moves it.
extern const uint8_t fireNum[5];
extern const uint16_t direct[5];
extern const uint16_t damageType[5];
extern const uint8_t fireData[2][4];
void efMoveAlpha(EFF_WORK* e);
void efMoveAnim1(EFF_WORK* e);
