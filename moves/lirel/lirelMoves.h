// Lirel's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

struct PL_DATA;

// Kept by triCrescent (row 2).
struct TRI_CRESCENT_WORK {
    int8_t triCrescentCtrlFlag;  // her live crescent blades
};
extern TRI_CRESCENT_WORK triCrescentWork[2];
// The group's cue word: raised at her side, travelling once her action
// releases it, flinging its blades at her follow-up's keys (the group passes
// the fling on to its blades). Its fourth private word marks the follow-up's
// stage (the group then keeps its blades at the arena's edge).
enum : uint16_t { TRI_CUE_RAISE = 0, TRI_CUE_TRAVEL = 2, TRI_CUE_FLING = 3 };
constexpr int32_t TRI_SECOND_STAGE = 1;

// Wind wisps closing in on the slot of its first event while the slot's cue is
// below TRI_CUE_TRAVEL: three more on a circle of 600 every 12 running frames
// (at most 32), each turning round it and shrinking to 200; the process ends
// once the cue has reached it and no wisp is left. No move starts it.
void triCrescentEffectTask(void* work);

// Kept by earthGale (row 118).
struct EARTH_GALE_WORK {
    int8_t earthGaleCtrlFlag;   // her wind corridor is live
    int8_t earthGaleCheckFlag;  // its wind blows (from her cue 1 to its end)
    float earthGalePos1[3];     // the corridor's start (8000 behind the arena's centre)
    float earthGalePos2[3];     // and end (4000 ahead of it)
    uint16_t direction;         // the wind's direction, her facing at the gale's start
};
extern EARTH_GALE_WORK earthGaleWork[2];

// The mistral trap's ball sprite: grows by its third owner word (a float) a
// frame until its width x 5 / 32 passes its second, then lets go of its callback.
struct EFF_WORK;
void toMaxScale(EFF_WORK* e);

// When the opponent's wind corridor is live and the fighter lies within it, the
// corridor's direction in 4096ths of a turn; otherwise 0xffff.
uint16_t checkEarthGaleArea(PL_DATA* pl);

// The gale's wind sprites and leaves: they drift by their second and third
// owner words, live as long as their fifth counts down, and fade once the gale
// of the side in their fourth has ended; a leaf also spins (its first word).
void earthGaleEffect(EFF_WORK* e);
void earthGaleEffect2(EFF_WORK* e);

// The vortex stream's sprites: a leaf spiralling into the column, and the spark
// a clash throws back along it (the plasma cannon has a callback of the same
// name, hence the namespace).
namespace vortexFx {
void leafEffFunc(EFF_WORK* e);
void hitEffFunc(EFF_WORK* e);
}  // namespace vortexFx
