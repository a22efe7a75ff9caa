// Vorlash's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

struct EM_ITEM;

// Kept by asteroidMother (row 11).
struct ASTEROID_MOTHER_WORK {
    FA_REF asteroidFA;  // his live asteroid slot
};
extern ASTEROID_MOTHER_WORK asteroidMotherWork[2];
// The asteroid field's cue word: his orders, one idle rock sent or all of
// them (the field clears the word once it has obeyed). Its first private word
// counts the rocks it keeps; its second is its state, which his orders and the
// CPU read: rising, circling (only then does it take an order), breaking up.
enum : uint16_t { ASTEROID_CUE_NONE = 0, ASTEROID_CUE_ONE = 1, ASTEROID_CUE_ALL = 2 };
enum : int32_t { ASTEROID_RISING = 0, ASTEROID_CIRCLING = 1, ASTEROID_BREAKING = 2 };

// The meteo hammer's state (Mhammer.cpp, its first private word), which the
// CPU reads: gathering, striking, breaking, ended.
enum : int32_t { HAMMER_GATHER = 0, HAMMER_STRIKE = 1, HAMMER_BREAK = 2, HAMMER_END = 3 };

// What a belt rock (row 12) holds, by its slot: its carrier and rock items of
// his effect-model set (the belt writes them before the rock first runs) and
// the gravity field that has captured it.
struct ASTEROID_BELT_WORK {
    EM_ITEM* carrier;  // placed by its own transform, not drawn
    EM_ITEM* rock;     // drawn, hanging under the carrier
    FA_REF field;      // the pulling field (states 3 to 5)
};
extern ASTEROID_BELT_WORK asteroidBeltWork[2][FA_SLOT_NUM];

// The belt's rocks: (re)arming with the special masks of the fighter they now
// serve, the circles of one rock at its item, and the homing of a carrier.
void becomeSatellite(FA_DATA* rock, const PL_DATA* owner);
void becomeGravity(FA_DATA* rock, const PL_DATA* fighter);
void rockAttack(FA_DATA* fa, const float* at, float attackR, float targetR);
void targetMove(EM_ITEM* item, FA_DATA* fa, float x, float y, float speed, int turn, int divisor, int step);
// Evens out the angles (degrees) of the rocks still in the belt, the count of
// the last frame being n.
void asteroidDivision(float* angles, const FA_REF* rocks, int n);
// A rock's world position: the rock item hanging under its carrier.
void rockWorldPosition(const EM_ITEM* carrier, const EM_ITEM* rock, float* out);

// Kept by gravityMother (row 13).
struct GRAVITY_MOTHER_WORK {
    FA_REF gravityFA;  // his live gravity well
};
extern GRAVITY_MOTHER_WORK gravityMotherWork[2];

// What a field's rock (row 14) holds, by its slot: its item of his
// effect-model set and its start delay (the field writes both before the rock
// first runs).
struct GRAVITY_INFINITY_WORK {
    EM_ITEM* item;
    int16_t delay;
};
extern GRAVITY_INFINITY_WORK gravityInfinityWork[2][FA_SLOT_NUM];

// The butcher rock's aim rule: moves (x2, y2) out to distance d from (x1, y1)
// when it is nearer (mbutcher.cpp).
void mbKeepMinDist(float x1, float y1, float& x2, float& y2, float d);

// The gravity bullet's sprite callbacks (Gbullet.cpp): the tail laid behind the
// ball, the tail piece's blink, the lightning from the hand to a hanging ball
// and the spark of an arc between two hanging balls.
struct EFF_WORK;
void putTail(EFF_WORK* e);
void tailColorChange(EFF_WORK* e);
void handElecEffFunc(EFF_WORK* e);
void interElec(EFF_WORK* e);
