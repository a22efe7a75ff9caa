// Effects drawn without animation frames: electric arcs (jittered line segments
// that live one frame), lightning ribbons (a kinked chain of textured triangles
// rebuilt each frame by a hidden sprite's callback), the hit flash (a hidden
// manager sprite and five fading spikes) and the powder and ring kinds, which
// have drawers but no maker that lists a record.
//
// The makers the fighters and moves call (setElectric, setElectric2, setFlash)
// are declared in effect/Effect.h.
#pragma once

#include <cstdint>

#include "effect/Effect.h"
#include "effect/Poly.h"

// The lightning ribbon's owner words and colour bytes.
enum : uint32_t {
    ELEC_COUNT_MASK = 0x7fffffff,  // work[4]: the ribbon's point count
    ELEC_FLICKER = 0x80000000u,    // work[4]: this frame's triangles are black
};
constexpr int ELEC_POINT_MAX = 8;        // points of one ribbon
constexpr uint16_t ELEC_NO_END = 0xffff; // `frame` of a ribbon without an end time
constexpr float ELEC_UNPLACED = 10000.0f;  // a kink above this has not been placed

// The particle point index of ribbon point k (0..7) in the bytes of colours 2
// and 3, 0xFF when none; the frame choice of segment k in colours 0 and 1.
inline uint8_t& elecPoint(EFF_WORK* e, int k) { return e->color[2 + k / 4][k % 4]; }
inline uint8_t& elecChoice(EFF_WORK* e, int k) { return e->color[k / 4][k % 4]; }

// The arc's drawer, run by the translucent pass; the pass removes the arc
// afterwards unless time is stopped or the frame is an odd slow frame.
void drawElectric(ELECTRIC* arc);
// The ribbon's callback: builds this frame's triangles.
void elec(EFF_WORK* e);
// The flash manager's and the spikes' callbacks.
void manageEffFunc(EFF_WORK* e);
void flashEffFunc(EFF_WORK* e);

// Powder and ring: nothing calls the makers, and they never list a record (they
// find a free one and return null). The drawers count a listed record's life
// down; the draw pass removes it once the life is below 0.
POWDER* setPowder(const float* position, float radius, const uint8_t* colour, int life);
RING* setRing(const float* position, float radius, float height, const uint8_t* colour, const uint8_t* mask, int life);
void drawPowder(POWDER* powder);
void drawRing(RING* ring);
