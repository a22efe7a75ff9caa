// What Dorak's moves share among themselves: his model's part positions, angle
// helpers, the textured bolt quads of the lightning ribbons and a few sprite
// helpers. Only the units of moves/dorak include this.
#pragma once

#include <cstdint>

#include "effect/Effect.h"

struct PL_DATA;
struct POLY_WORK;

namespace dorak {

constexpr float kDegPerUnit = 0.087890625f;  // 360 / 4096
constexpr float kRadPerDeg = 0.01745328f;

// The live world position of part `part` of the fighter's model (a point in
// its motion work); the fighter's own position when it has no model or no
// such part.
const float* partPos(const PL_DATA* pl, int part);
// The same for the fighter's attack part.
const float* handPos(const PL_DATA* pl);

// Degrees of a 12-bit angle.
inline float degOf(uint32_t a) { return float(a & 0xfff) * kDegPerUnit; }
// The plane vector (cos t, sin t) of an angle w in degrees, t = (180 - w) degrees.
void dirOfDeg(float w, float* x, float* y);

// The red, green and blue of all four corners.
void setRgb(EFF_WORK* e, uint8_t v);
// Corner colour alphas.
void setCornerAlpha(EFF_WORK* e, int corner, uint8_t a);

// Whether the sprite's animation deletes it exactly two ticks after its
// current frame (the byte two places on is the delete code 0x81); reads no
// byte past the string's terminator.
bool twoTicksBeforeEnd(const EFF_WORK* e);

// A sprite of a row of Dorak's table in the scene slot `side`, made with
// `flags` (null when none can be had) at (x, y, z), scaled alike on both axes.
EFF_WORK* spriteAt(int row, int side, uint32_t flags, float x, float y, float z, float scale);

// A polygon for this frame with the given corners (world), colours and flags,
// under no matrix of its own and sorted by its corners.
void placeQuad(POLY_WORK* p, const float (*v)[3], const uint8_t (*c)[4], int16_t flags);

// One textured quad of the bolt (row 3 of Dorak's table, the frame the row's
// animation shows at step `choice`) for this frame, in the scene slot `side`:
// corners v (world), colours c; drawn at full strength with the translucent
// ones. `flags` the polygon flags. Null when the pool is full or the scene
// is not loaded (a quad is then simply missing).
POLY_WORK* boltQuad(int side, int choice, const float (*v)[3], const uint8_t (*c)[4], int16_t flags);

// A record of a ring kept in storage of its own (not on a process's stack),
// for a move whose sprites are read by other sprites' callbacks after the
// move's process has ended: the first of the n records that is not listed and
// that no listed pool sprite with the callback `reader` names in its first
// owner word (so a record is never made anew under the feet of the sprites
// still reading its last use). Null when every record is still read.
EFF_WORK* freeRingRecord(EFF_WORK* ring, int n, void (*reader)(EFF_WORK*));

}  // namespace dorak
