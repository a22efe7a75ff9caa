// Effect sprites: flat quads and triangles that always face the camera. A world
// point (only the camera's view-projection applies, never the model matrix) gives
// the centre; the corners are offsets in the screen's plane, scaled with distance
// as if they stood at the point's depth, rotated about the view direction
// (counter-clockwise on the screen for a positive angle) and coloured per corner.
// A sprite whose centre is not beyond the near threshold is not drawn; the
// corners are not tested against the view.
//
// The working vertices live in static arrays: these calls are not reentrant.
#pragma once

#include <cstdint>

// The screen's pixel aspect applied to the sprites' vertical offsets (1.0).
extern float _pixel_aspect;

// position: the centre (x, y, z) in world coordinates; corners: (x, y) offsets in
// world units, x to the right and y up, following one another along the outline;
// colours: (red, green, blue, alpha) per corner; uvs: (u, v) per corner in 1/256
// of the texture, or null (ignored while texturing is off); angle in degrees.
// The quad is recorded as a 4-vertex strip (corners 0, 1, 3, 2).
void NgruEffect3DRectangle(const float* position, const float (*corners)[2],
                           const uint8_t (*colours)[4], const float (*uvs)[2], float xscale,
                           float yscale, float angle);
// The same with three corners, recorded as a triangle list in corner order.
void NgruEffect3DTriangle(const float* position, const float (*corners)[2],
                          const uint8_t (*colours)[4], const float (*uvs)[2], float xscale,
                          float yscale, float angle);

// Sprite placement shared with the multi-texture tiles: the centre's w under the
// camera; false when it is not beyond the near threshold. centre receives (X, Y)
// in pixels around the clip window centre (y up), oow the reciprocal w
// (znear / w); the n corner offsets are scaled, rotated and sized into points
// (pixels around the clip window centre, y up).
bool NgrEffect3DPlace(const float* position, const float (*corners)[2], int n, float xscale,
                      float yscale, float angle, float* centre, float* w, float* oow,
                      float (*points)[2]);
