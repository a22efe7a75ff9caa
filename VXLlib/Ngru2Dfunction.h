// The 2D space and its primitives. Callers place 2D primitives in a virtual space
// with the origin at the bottom left and y up (384 x 240 after start-up), mapped
// onto the display; each primitive is recorded as transformed-and-lit vertices.
// Points are pairs of floats in virtual units; the priority gives screen depth and
// reciprocal w (priority / 65536); texture coordinates are in texels of a 256 x 256
// texture and are used only while a texture is selected (null for none).
#pragma once

#include <cstdint>

#include "platform/device.h"

extern int32_t _2DForceMode;        // the virtual space is on
extern int32_t _2DForceSize[2];     // its width and height
extern float _x_force_rate, _y_force_rate;  // display / virtual, 1.0 while off

// On non-zero: the virtual space of width x height; returns width. Off: returns 0.
int Ngr2DForceMode(int on, int width, int height);

// One vertex of the 2D space: position, depth, colour and texture coordinates.
void Ngru2DVertex(plat::TLVertex* out, float x, float y, int priority, uint32_t color,
                  uint32_t specular, const float* uv);

// A rectangle of one colour (corners 0..3 around the quad, bytes red, green, blue);
// its alpha is the constant alpha.
int NgruDraw2DRectangle(const float (*points)[2], int priority, const uint8_t* colour,
                        const float (*uvs)[2]);
// A line of one colour, always opaque.
int NgruDraw2DLine(const float (*points)[2], int priority, const uint8_t* colour,
                   const float (*uvs)[2]);
// One point; nothing outside the clip window's size.
int NgruDraw2DPoint(const float* point, int priority, const uint8_t* colour, const float* uv);
