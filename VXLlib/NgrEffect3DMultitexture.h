// Multi-texture effect quads: a camera-facing quad (placed like the effect
// sprites) cut into two or four tiles, each with its own texture and texture
// coordinates, so that one effect can be made of several textures.
//
// The working vertices live in static arrays: these calls are not reentrant.
#pragma once

#include <cstdint>

// layout 0: two tiles cut across edges 0-1 and 2-3; layout 1: two tiles cut across
// edges 1-2 and 3-0; layout 2: four tiles around the centre. position, corners,
// colours, scales and angle as for NgruEffect3DRectangle; uvs: four (u, v) pairs
// per tile, tile after tile; textures: one reference per tile, either 0xFE000000 |
// texture number or a scene texture ID. With no textures or no uvs the tiles are
// drawn untextured. Another layout draws nothing. The last tile's texture stays
// selected.
void NgruEffect3DMultiTexture(int layout, const float* position, const float (*corners)[2],
                              const uint8_t (*colours)[4], const float (*uvs)[2],
                              const uint32_t* textures, float xscale, float yscale, float angle);

// Selects a texture reference: 0xFE in the top byte means a texture number in the
// low 24 bits, anything else is a scene texture ID.
void NgrSelectTextureReference(uint32_t reference);

// The tile writer: placement is (centre X, centre Y, znear / w, w x depth scale);
// points are the tile's four corners in pixels around the clip window centre (y
// up) in outline order; recorded as a 4-vertex strip (corners 0, 1, 3, 2).
void DrawRectangle(const float* placement, const float (*points)[2], const uint8_t (*colours)[4],
                   const float (*uvs)[2]);
