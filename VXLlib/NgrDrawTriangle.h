// The triangle pipeline: one triangle in model coordinates is culled against its
// face plane, transformed, lit, cut at the near plane, projected and recorded.
#pragma once

#include <cstdint>

// type: 0 flat, 1 smooth, 2 unlit. vertices: three pointers to (x, y, z); plane:
// (a, b, c, d) with (a, b, c) the outward normal; colours: three pointers to
// (red, green, blue, alpha) bytes; uvs: three pointers to (u, v) in 1/256 of the
// texture, or null; normals: three pointers to vertex normals (type 1), or null.
// Returns 0.
int NgrDrawTriangleN(int type, const float* const* vertices, const float* plane,
                     const uint8_t* const* colours, const float* const* uvs,
                     const float* const* normals);
