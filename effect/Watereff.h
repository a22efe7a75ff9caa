// Water sprites and polygon shapes.
//
// Water sprites are pooled effect sprites with velocity-driven callbacks: splash
// droplets thrown towards a point and kept inside the arena barrier, rising
// columns, delayed bursts, tails of water, and drops that slow down, spin and
// shrink, some trailing a particle ring. A sprite's owner words: word 0 a
// DOTS ring (drops) or nothing, words 1 to 3 its velocity (floats), word 4 an
// integer (target size x 1000, target y velocity or a starting age).
//
// Polygon shapes are made for one frame (the caller calls again every frame):
// a rhombus or a square between two points turned to face the camera, a ring
// of quads, and an emission (rays between two rings around the x axis); an
// emission-thunder process animates an emission for 27 frames.
#pragma once

#include <cstdint>

#include "effect/Effect.h"

// ---- water sprites ----------------------------------------------------------------------

// A droplet thrown from position towards the offset carried into the matrix's
// space (16 floats, column-major), plus baseVelocity; it eases to targetSize.
EFF_WORK* setSplashEff(uint16_t slot, const EFFECT_INFO* row, const float* matrix, const float* position,
                       const float* baseVelocity, const float* offset, float sizeX, float sizeY, float targetSize);
// Puts a sprite on the ellipse (sin a1 r1, cos a3 r3, cos a2 r2) of the current
// matrix, keeping the step it made as its velocity (nothing for null).
void setSLoneEff(EFF_WORK* sprite, float a1, float a2, float a3, float r1, float r2, float r3, int16_t frame,
                 int16_t alpha, float sizeX, float sizeY);
// A drop that slows to targetVy (pulled towards the camera).
EFF_WORK* setDropEffCore(uint16_t slot, const EFFECT_INFO* row, const float* position, const float* velocity,
                         int32_t targetVy, float sizeX, float sizeY);
// Fenro's drop, with a particle ring of colour `colour` (0: none) that follows it
// for 25 frames; without a drop the ring is made anyway and runs out.
EFF_WORK* setDropEff(uint16_t slot, const float* position, const float* velocity, int colour);
// A rock fragment (pushed away from the camera) that slows and shrinks; kind 0..3
// picks the rate (above 3 counts as 3).
void setAstDropEff(uint16_t slot, const EFFECT_INFO* row, const float* position, const float* velocity,
                   int16_t frame, float size, int kind, float targetVy);

void spSplashFin(EFF_WORK* e);
void spFinishFin(EFF_WORK* e);
void spTrunkFirstFin(EFF_WORK* e);
void spWaterFirstFin(EFF_WORK* e);
void spWaterTail(EFF_WORK* e);
void weSpeedDown8(EFF_WORK* e);
void weSpeedDown16(EFF_WORK* e);
void weSpeedDown24(EFF_WORK* e);
void weSpeedDown32(EFF_WORK* e);
void weSpeedDown8D(EFF_WORK* e);
void weSpeedDown16D(EFF_WORK* e);
void weSpeedDown24D(EFF_WORK* e);
void weSpeedDown32D(EFF_WORK* e);

// The animation cells of the water rings' sprites, which set a sprite's cell
// every frame: 0..19, then three times 12..15 and 8..19, then 20..23, -1, -1,
// 0, 0. A ring's counter runs through the first 24 (0..19, 12..15), wrapping
// from 24 back to 8.
extern const int16_t effSLonePat[76];

// ---- polygon shapes ------------------------------------------------------------------------

// One shaded quad between A and B facing the camera, half as wide as halfWidth
// across: a rhombus (B, M + n, A, M - n) or a square (B - n, A - n, A + n, B + n).
// row null: untextured; colours null: all 255; translate, rotate (degrees) and
// scale null: none. Polygon flags = flags | 2.
void setRhombusPoly(int slot, const EFFECT_INFO* row, const float* A, const float* B, const uint8_t* colours,
                    int16_t alpha, int16_t frame, int16_t flags, float halfWidth, const float* translate,
                    const float* rotate, const float* scale);
void setSquarePoly(int slot, const EFFECT_INFO* row, const float* A, const float* B, const uint8_t* colours,
                   int16_t alpha, int16_t frame, int16_t flags, float halfWidth, const float* translate,
                   const float* rotate, const float* scale);
// A ring of n quads between radius R1 and R0 (radii = {R0, R1, start angle in
// degrees}), untextured, flags 6.
void setCirclePoly(const float* radii, int16_t alpha, const float* translate, const float* rotate, const float* scale,
                   const uint8_t* colours, int n);
// (rA cos angle, rA sin angle, 0), (rB cos angle, rB sin angle, 0); angle in radians.
void setCircleBaseData(float rA, float rB, float angle, float* out);
// The n rays of an emission: params {r0, x0, w0, c0, r1, x1, w1, c1}.
void setEmissionPoly(int slot, const EFFECT_INFO* row, const float* params, const float* translate,
                     const float* rotate, const float* scale, int16_t alpha, int16_t frame, const uint8_t* colours,
                     int n);
// The two triangles (9 floats each) of one ray.
void setEmissionBaseData(const float* radii, const float* positions, const float* halfWidths, const float* angles,
                         float* triangleA, float* triangleB);

// Start parameters and the mid and final targets of the emission thunder.
extern const float emissonInitData[5][8];
extern const float emissonMidData[5][6];
extern const float emissonFinData[5][6];
// The emission-thunder process (a free process, major 41).
void doEmissonThunder(void* work);
