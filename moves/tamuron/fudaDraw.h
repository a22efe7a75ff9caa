// The paper talismans' quads, shared by the talisman ring, the talisman shot and
// the throw effect: the talisman's frame of an effect row and a one-frame
// textured quad of four corners.
#pragma once

#include <cstdint>

struct EFFECT_INFO;
struct POLY_WORK;

// The texture coordinates (four u, v pairs, into uvs) of frame 0 of the row in
// the side's effect scene, and the texture id to draw them with; -1 (uvs
// untouched) when the row has no frame.
int32_t fudaTexture(const EFFECT_INFO* row, int side, float* uvs);

// A talisman for this frame: the four corners under the matrix made of the
// translation, the rotation (degrees about x, y, z; null for none) and the
// uniform scale, textured, opaque and white, sorted by its farthest corner.
// Null when no polygon is free.
POLY_WORK* fudaQuad(const float (*corners)[3], const float* uvs, int32_t texture, const float* trans,
                    const float* rot, float scale);

// Takes four model points through a world matrix moved by (dx, dy, dz) along
// its own axes and turned by rx, ry, rz degrees about its own x, y and z axes
// (in that order) into world points.
void fudaCorners(const float* matrix, float dx, float dy, float dz, float rx, float ry, float rz,
                 const float (*in)[3], float (*out)[3]);
