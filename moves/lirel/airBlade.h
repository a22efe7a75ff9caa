// The blade ribbons: the band a straight bar between two points (rail A and
// rail B) sweeps over its last frames, as Lirel's wind blades and Solen's ice
// spear draw it, the head triangle of Lirel's blades, the colour tables of her
// blades and the sparkle her blades leave where they hit.
//
// The caller keeps everything across frames: the two histories (n points of 3
// floats each, entry 0 the oldest), the cut and the colour block. The ribbon
// keeps no state of its own.
#pragma once

#include <cstdint>

struct EFFECT_INFO;
struct EFF_WORK;
struct FA_DATA;

// A zero drift (the stored points move only by the shift along the trail).
extern const float noSpeed[3];

// The colour tables of Lirel's blades: two rows (costume 0 green, costume 1
// turquoise) of four RGBA vertex colours (rail A older, rail A newer, rail B
// newer, rail B older). Their alpha bytes are the ribbon's working storage, so
// the tables change while a blade is drawn. A costume picks its row by its
// parity (airColorRow): costumes 2 and 3 show the colours of 0 and 1.
extern uint8_t airColor2[2][16];   // the ribbon of every blade
extern uint8_t airColor3[2][16];   // the head triangle of the air slasher
extern uint8_t airColor4[2][16];   // the head triangle of a blade opaque on rail A
extern uint8_t airColor4A[2][16];  // the head triangle of a blade opaque on rail B
extern uint8_t airColor5[16];      // a textured newest segment (alphas written by the ribbon)
inline int airColorRow(int costume) { return costume & 1; }

// Fills all n entries of rail A's history with point A and all of rail B's
// with B: the first ribbon after it has zero length.
void airBladeInit(const float* A, const float* B, int n, float* railA, float* railB);

// The ribbon of this frame, once a frame in every frame (time stop and held
// slow-motion frames included: then nothing stored moves but the newest
// segment's ends). n - 1 segments; the alpha starts at 0 at the oldest segment
// and rises by 255 / fade per segment (fade 0: every segment 255), each taken as
// (value mod 256) >> shift, rail A's vertices shifted by shiftA and rail B's by
// shiftB (8 hides a rail). Segments below *cut are transparent, the one at *cut
// has its older end transparent (the caller lowers its cut to grow the ribbon
// out of its head). On a running frame the trail shifts one place toward the
// tail and every stored point moves by `drift`. With scene >= 0 the newest
// segment is drawn doubled in length, textured with frame 0 of `info` in the
// effect scene of that slot, in the colours of airColor5. Each segment is a
// shaded quad drawn additively with the depth test, for one frame; a segment
// that finds no free polygon is skipped.
void airBladeSet(const float* A, const float* B, int n, int fade, const int16_t* cut, uint8_t* colour, float* railA,
                 float* railB, int shiftA, int shiftB, const float* drift, int scene, const EFFECT_INFO* info);

// Three sparks spiralling into the slot from 200 out while an arm winds up
// (the air crescent's and the air slasher's), 120 degrees apart from `base`,
// which then turns on by -384; the number started (the pool may be full).
int airWindUpSparks(FA_DATA* fa, int side, int& base);

// The head triangle of a blade (A, B and the tip ahead of it), drawn like a
// ribbon segment at the constant alpha, its three corners in the first three
// colours of the 16-byte block.
void airBladeHead(const float* A, const float* B, const float* tip, int alpha, const uint8_t* colour);

// The hit sparkle ("EF607") at the slot's position, fading from its sixth frame
// by 16 a frame; null when the pool is full.
EFF_WORK* crescentHitEffect(FA_DATA* fa);
