// Ondrei's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

// Kept by prismReflecter (row 31, Reflect.cpp): cleared by his script at its
// start, raised when a prism settles and lowered when it starts to break (the
// command for another prism stands only below 5).
struct PRISM_REFLECTER_WORK {
    int8_t prismNum;  // his settled prisms
};
extern PRISM_REFLECTER_WORK prismReflecterWork[2];

// Kept by reflecterDash (row 32, Reflect.cpp): 1 from the moment the dash prism
// settles until its process ends (the command for another dash stands only at 0).
struct REFLECTER_DASH_WORK {
    int8_t reflecterDashFlag;  // his dash prism is live
};
extern REFLECTER_DASH_WORK reflecterDashWork[2];

struct EFF_WORK;
// The callback of the dash's six sparkles (EF715): each spirals in from 500
// toward Ondrei (the owner of the slot in owner words 0 and 1), turning 10
// degrees a frame and flickering, and deletes itself after 16 frames (or at
// once when the slot has gone). Owner word 2 is its index (its start bearing
// 180 - 60 x index degrees), 3 the radius (float), 4 the turn in degrees.
void kirakiraFunc(EFF_WORK* e);

// A prism's cue word (rows 31 and 32, Reflect.cpp): a glow gathering on him,
// sliding out (his cast's key flagged 0x40), settled (its release key),
// breaking, fading; struck by a seeking ray (written by the ray), then firing
// on. Bit 0 of its third private word: reserved by a ray.
enum : uint16_t {
    PRISM_GATHERING = 0, PRISM_SLIDING = 1, PRISM_SETTLED = 2, PRISM_BREAKING = 3,
    PRISM_FADING = 4, PRISM_STRUCK = 5, PRISM_REFIRING = 6,
};
constexpr int32_t PRISM_RESERVED = 1;

// A seeking ray's cue word (row 33, Seekray.cpp): charging at his hand, firing
// (his cast's release, or a struck prism starting it), flying, ending.
enum : uint16_t { RAY_CHARGING = 0, RAY_FIRING = 1, RAY_FLYING = 2, RAY_ENDING = 3 };

// Kept by seekerRay (row 33, Seekray.cpp): the rays and the prisms they steer
// into, by slot index of Ondrei's side. A prism (rows 31 and 32) is free for a
// ray while it is PRISM_SETTLED, not PRISM_RESERVED and no ray is recorded for
// it; a ray reserves it (the bit and its record here), releases it (both
// cleared) or strikes it (PRISM_STRUCK, the ray left recorded).
// A record whose ray has ended reads null: the reservation reads as released.
struct SEEKER_RAY_WORK {
    FA_REF prism[FA_SLOT_NUM];  // by ray slot: the prism the ray is steered into
    FA_REF ray[FA_SLOT_NUM];    // by prism slot: the ray that reserved or struck it
};
extern SEEKER_RAY_WORK seekerRayWork[2];

// How a ray steers as it fires (its first private word, written by his ray
// actions): straight on; into the prism the stick points at, else the
// farthest; into the farthest prism, else at the opponent.
enum : int32_t { SEEKER_STEER_KEEP = 0, SEEKER_STEER_STICK = 1, SEEKER_STEER_OPPONENT = 2 };

// Chooses a firing ray's direction by its first private word and reserves the
// prism it turns to. Run by seekerRay as the ray fires.
void decideDirection(FA_DATA* fa);
// The ray recorded for a prism slot of Ondrei's (null: none).
FA_DATA* prismRayOf(const FA_DATA* prism);

// Kept by prismSealMother (row 36, pseal.cpp) for its tracers (row 37): the
// seal each tracer follows, by tracer slot index of Ondrei's side, written as
// the seal starts the tracer and taken by the tracer at its start. A seal that
// has gone reads null: its tracer takes it as ended.
struct PRISM_SEAL_CHIELD_WORK {
    FA_REF seal[FA_SLOT_NUM];
};
extern PRISM_SEAL_CHIELD_WORK prismSealChieldWork[2];
// The prism seal's cue word, written by his seal actions: thrown, then
// detonated once it has sealed the opponent. Its state (the first private
// word), which his cast waits on (sealed: the second stage follows); its third
// private word is its life, below 0 once it has run out.
enum : uint16_t { SEAL_CUE_HAND = 0, SEAL_CUE_THROW = 1, SEAL_CUE_DETONATE = 2 };
enum : int32_t {
    SEAL_HAND = 0,
    SEAL_FLYING = 1,
    SEAL_SEALED = 2,
    SEAL_DETONATING = 3,
    SEAL_DROPPED = 4,
    SEAL_FIZZLING = 5,
    SEAL_DISSOLVING = 6,
    SEAL_EXPLODED = 7,
    SEAL_BROKEN = 8,
    SEAL_ENDING = 9,
};

// His throw effect's state (its first private word, ondreiThrowEffect.cpp),
// which his throw's cues answer: the glints close in on the victim, circle it
// (from the throw's first cue), burst (its second), fade, and the program ends.
enum : int32_t {
    ONDREI_THROW_CLOSING = 0, ONDREI_THROW_CIRCLING = 1, ONDREI_THROW_BURST = 2,
    ONDREI_THROW_FADING = 3, ONDREI_THROW_OVER = 4,
};

// The arc angel's sparkle and streak callbacks (row 95, Arcangel.cpp). A
// gathering sparkle (EF701) keeps Ondrei's record in owner word 0 and its offset
// from him in words 1 to 3 (floats), falls in by 30 a frame and goes after 6
// frames. A streak keeps its place in the beam's own axes in words 0 (along)
// and 1 (across) and the beam's slot in words 3 and 4; it runs along the beam
// at 100 a frame and goes after 11 frames, once past the walls or when the
// beam's alpha (its first private word) is 63 or less.
void kiraEffFunc(EFF_WORK* e);
void flowEffFunc(EFF_WORK* e);

// Kept by ondreiRing (row 135).
struct ONDREI_RING_WORK {
    int8_t ondreiRingFlag;  // his ring is live
};
extern ONDREI_RING_WORK ondreiRingWork[2];

// The shining arrow's helpers (Shining.cpp): the two hand points of this frame
// as matrices (the drawing hand's, part 11, and the bow hand's, part 8; the
// point is elements 12 to 14), and the callback of the sparks that gather in a
// stuck arrow.
struct EFF_WORK;
void calcBowPosition(const PL_DATA* pl, float* drawMatrix, float* bowMatrix);
void moveCenterEffect(EFF_WORK* e);
