// The throw: what a fighter does once his catch has connected (THROW0, and
// THROW1 with that row's motion). The victim plays the being-thrown reaction
// of the catch's kind in its own process and follows what the thrower leaves in
// his record; the thrower turns both to face each other, starts his throw
// effect (a special-move slot, a process of its own, or nothing), plays the
// throw motion and, at its flagged keys, raises the blow's ATK and drives the
// effect through the slot's cue word (THROW_CUE_*, moves/common/throwCue.h).
// The damage is the thrower's own attack circle at the keys flagged 1 (the
// catch left the mask that meets the thrown target), which must deal the
// blow's kind and never the throw kind again.
//
// Every fighter's throw runs the routine below with its row of throwTbl; the
// fighters whose throws are built differently run routines of their own from
// their action hooks.
#pragma once

#include <cstdint>

#include "state/records.h"

// How the throw drives its victim and its effect.
enum THROW_STYLE : uint8_t {
    // The model: ATK and THROW_CUE_FIRST at the first key flagged 0x40, the next
    // cue at 0x80 and at 0x100, THROW_CUE_BLOW at the first key flagged 1, each
    // in turn.
    THROW_STYLE_RAVO,
    // ATK at the first 0x40 key, then at the first key flagged 2
    // THROW_CUE_SECOND and the attack part moves to the right hand (8); no
    // first cue.
    THROW_STYLE_SOLEN,
    // At the first 0x40 key the victim's hold ends (the throw phase word, +0x66,
    // becomes 1) and ATK is raised; the first 0x80 key sounds.
    THROW_STYLE_DORAK,
    // On every frame of a 0x40 key ATK and THROW_CUE_FIRST (unless written), on
    // every frame of a key flagged 1 THROW_CUE_SECOND (unless written); the
    // first 0x80 key sounds one of two cries.
    THROW_STYLE_TAMURON,
    // Ondrei's: the cues answer the effect's state (its first private word). At
    // the first 0x40 key the throw phase word becomes 1 and ATK is raised, with
    // THROW_CUE_FIRST while the effect still closes in (ONDREI_THROW_CLOSING);
    // on every frame of a key flagged 1 THROW_CUE_SECOND while its glints
    // circle (ONDREI_THROW_CIRCLING): each cue once.
    THROW_STYLE_ONDREI,
    // The phase word (+0x66) counts the steps: at the first 0x40 key ATK and
    // THROW_CUE_FIRST, then at the first key flagged 1 (the same key may carry
    // both) THROW_CUE_SECOND.
    THROW_STYLE_NESSA,
};

// The effect a throw starts.
enum THROW_EFFECT : uint8_t {
    THROW_FX_NONE,
    THROW_FX_SLOT,          // a special-move slot of `row` with its shot process
    THROW_FX_THUNDER_BOLT,  // the thunder bolt aura on the attack part (process type 28)
};

// One fighter's throw.
struct THROW_DATA {
    uint8_t style;      // THROW_STYLE_*
    uint8_t effect;     // THROW_FX_*
    uint8_t row;        // MV_* row of the effect slot
    uint16_t blowAtk;   // the blow's damage kind
    int16_t attackPart; // the part the blow's circle centres on
    int16_t power;      // the blow's power
    int16_t ahead;      // the victim is put this far in front once both are turned (0: left)
    int16_t sound;      // own sound at the start (-1 none)
    bool keepPhase;     // the throw phase word (+0x66) is not reset at the start
};

// The throws of the 13 fighters in roster order.
extern const THROW_DATA throwTbl[FIGHTER_NUM];

// The close-attack mask the throw gives back when its motion ends.
uint32_t throwCloseMask(int side);

// The start every throw makes, its effect aside: not guarding, no barrier, no
// push, nothing connected yet; the action current, standing still; the row's
// blow part and power, radius 300; the throw phase word reset unless the row
// keeps it; two fighters on one point parted, both turned to face each other
// at once and the victim put the row's distance ahead; the row's sound, the
// throwing face, and the two bodies left where they are (awayFlag).
void throwEnter(PL_DATA* pl, const THROW_DATA& t);

// The throw effect's special-move slot of `row` (in use, no cue yet, the shot
// process type of the side) with its shot process made; null, and the throw
// goes on without it, when no slot is free or no process can be made.
FA_REF throwEffectSlot(PL_DATA* pl, int row);

// The thrower and his victim face each other: two fighters on the very same
// point are first parted (the victim moved 1.1 units along the thrower's
// facing), then both turn at once (yaw and pitch).
void throwFaceVictim(PL_DATA* pl);

// The throw of a fighter by its row of throwTbl: returns when the motion has
// ended (after getNextAction) or at once when the thrower is hit.
void throwAction(PL_DATA* pl, const THROW_DATA& t);
// The same with the fighter's own row.
void fighterThrow(PL_DATA* pl);

// ---- the leaping throws (Fenro, Ylvane) -------------------------------------------
// The thrower leaps onto the held victim: for THROW_LEAP_FRAMES frames he moves
// by a step toward a point near the victim (an offset per victim fighter in the
// victim's own frame, turned by its pitch, facing and roll), rising with it;
// from his drop's key on he comes down by his height over that key's length
// each frame. He leaves the arena's clamp while he flies and is put back on the
// floor, clamped again, when his throw ends or he is hit.

constexpr int THROW_LEAP_FRAMES = 30;

struct THROW_LEAP {
    float step[3] = {};  // the approach's step
    float zStep = 0.0f;  // the z step: the approach's, then the drop's
    int made = 0;        // approach frames made
};

// The start: the entry every throw makes (throwEnter with the blow's part and
// power, the sound (-1 none), the throw phase word kept), no arena clamp; then
// the leap's steps toward the victim's entry of `offsets` (13 rows, x, y, z).
THROW_LEAP throwLeapStart(PL_DATA* pl, int16_t part, int16_t power, int sound, const float (*offsets)[3]);
// One approach frame (while fewer than THROW_LEAP_FRAMES were made): x and y
// by the step, z by the current z step.
void throwLeapApproach(PL_DATA* pl, THROW_LEAP& leap);
// The drop's key: the z step becomes the height over the current key's length.
void throwLeapDrop(PL_DATA* pl, THROW_LEAP& leap);
// A hit ends the throw at once: back on the floor and clamped again.
void throwLeapHit(PL_DATA* pl);
// The end of the motion: back on the floor and clamped again, the close-attack
// mask back, the bodies parted again (unless a knock-out decided the round),
// then getNextAction.
void throwLeapEnd(PL_DATA* pl);
