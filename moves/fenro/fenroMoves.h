// Fenro's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

// Kept by bubbleMine (row 89).
struct BUBBLE_MINE_WORK {
    int8_t bubbleMineFlag;  // his mine is live
};
extern BUBBLE_MINE_WORK bubbleMineWork[2];

// The hydro blade (Hblade.cpp): the colours of its two water clouds.
extern const uint8_t waterColor[2][4];

// The bubble mine (bubbleMine.cpp): the gather droplets' animation (the first
// string of his effect row 0 reversed, rebuilt by every bubble), and the
// callbacks of the bubble's sprite, the gather droplets and the splash (in a
// namespace of their own: the hit effects and Solen's shell have callbacks of
// the same names).
struct EFF_WORK;
extern uint8_t revAnim[64];
namespace bubbleFx {
void bubbleEffFunc(EFF_WORK* e);
void gatherEffFunc(EFF_WORK* e);
void splashEffFunc(EFF_WORK* e);
}  // namespace bubbleFx
// Kept by hydroSpiral (row 68, hydroSpiral.cpp): the head points of the
// serpent (two records, swinging across its path in counter-phase by the
// 12-bit angle; the last argument is not read); its burst (a splash and eight
// droplets fanning out along its direction); the droplets' and the falling
// drops' callbacks.
void calcHeadPos(FA_DATA* fa, EFF_WORK* heads, int16_t angle, float size, int counter);
void hitEffectSquashWater(FA_DATA* fa, float size);
void squashWaterEffect(EFF_WORK* e);
void waterDropEffect(EFF_WORK* e);
// The aqua gimlet (aquaGimlet.cpp): the depth shrink of its sprites (1 up to
// depth 0.0085, then 120 less per unit of depth, not below 0.7), and a drill's
// swept hit line from its tip (the slot's position) towards `base` (x, y): one
// circle, a second 3 x ra along the line once the line is 3 x ra long, a third
// at twice that once it is 6 x ra long; nothing while the slot's threat is 0 or
// time stands. The aim frame both drills draw in, pushed on the matrix stack
// about `centre`: turned about z by -a, then about x by +a (bit 0x800 of the
// 12-bit heading set) or -a.
float setReduceRate(float depth);
void gimletAttack(FA_DATA* fa, const float* base, float ra, float rt);
void pushAimFrame(const float* centre, uint16_t rotY);
// The liquid teeth (liquidTeeth.cpp): the callbacks of the droplets circling in
// on his hand, of the jaws' trails and the end droplets, and of the droplets
// the circling ones throw (a namespace of their own, as the bubble's).
namespace teethFx {
void appearEffFunc(EFF_WORK* e);
void columnEffFunc(EFF_WORK* e);
void splashEffFunc(EFF_WORK* e);
}  // namespace teethFx

// The aqua gimlet: its cue word, written by his stabbing action: a stab of the
// first, second or third drill, then the end of the stabbing. The drill's
// state (its first private word), which that action waits on: charging (ready
// for a stab), winding down, done.
enum : uint16_t { GIMLET_CUE_STAB1 = 1, GIMLET_CUE_STAB2 = 2, GIMLET_CUE_STAB3 = 3, GIMLET_CUE_END = 4 };
enum : int32_t { GIMLET_CHARGING = 0, GIMLET_WINDING_DOWN = 1, GIMLET_DONE = 2 };

// The liquid teeth: its cue word: at his hand, gathering, flung, biting (his
// bite, also rewritten by the water while it throws its jaws); its state (the
// first private word), whose end his hold pose waits on; the jaws'
// orientation (the fourth), which his bite writes: along the path (weak) or
// across it (strong).
enum : uint16_t { TEETH_CUE_HAND = 0, TEETH_CUE_GATHER = 1, TEETH_CUE_FLING = 2, TEETH_CUE_BITE = 3 };
enum : int32_t { TEETH_RUNNING = 0, TEETH_ENDING = 1, TEETH_FINISHED = 2 };
enum : int32_t { TEETH_ALONG = 0, TEETH_ACROSS = 1 };

// The serpent press: what the head and his press actions exchange. The cue
// word his actions write: the water rises (1), the head rears (2), drives the
// trunk (3), strikes (4); 5 coils a head that has caught nothing and ends it.
enum : uint16_t {
    SERPENT_CUE_RISE = 1,
    SERPENT_CUE_REAR = 2,
    SERPENT_CUE_TRUNK = 3,
    SERPENT_CUE_STRIKE = 4,
    SERPENT_CUE_COIL = 5,
};
// The head's state (its first private word), which his actions wait on.
enum : int32_t {
    SERPENT_GATHER,
    SERPENT_RISING,
    SERPENT_REARING,
    SERPENT_TRUNK,
    SERPENT_STRIKE,
    SERPENT_FADING,
    SERPENT_FADED,
    SERPENT_END,
};
// The head's report of a catch, a bit of its fourth private word.
constexpr int32_t SERPENT_CAUGHT = 0x1;

// The aqua splash: what the water and his splash actions exchange. The cue
// word: the counter taken, the catch opens (1), the rings rush to the opponent
// (2), the stance ended without a counter (3), the finishing blow (4).
enum : uint16_t {
    SPLASH_CUE_CATCH = 1,
    SPLASH_CUE_RUSH = 2,
    SPLASH_CUE_STANCE_OVER = 3,
    SPLASH_CUE_FINISH = 4,
};
// The water's state (its fourth private word), which his actions read: a
// counter is taken only in the stance, the rings rush only from the stance or
// the catch.
enum : int32_t {
    SPLASH_STANCE = 0,
    SPLASH_CATCH = 1,
    SPLASH_TO_OPPONENT = 2,
    SPLASH_STRUCK = 3,
    SPLASH_FADING = 5,
    SPLASH_FADE_AT_HAND = 6,
    SPLASH_TO_END = 7,
    SPLASH_DONE = 8,
};

// The water serpent (serpentPress.cpp): the serpent's attack registration (none
// during timeStop or while the slot's threat is 0; the circle at the point,
// its radius published) and the head's burst at the wall, k the distance
// factor (0.75 to 1): splashes thrown from the head model, or without one
// sixteen slower sprays from the point.
struct EM_ITEM;
void spAttack(FA_DATA* fa, const float* point, float radius);
void setBomb(FA_DATA* fa, EM_ITEM* head, const float* point, float k);
