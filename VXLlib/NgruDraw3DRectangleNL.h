// Unlit 3D polygons of three or four vertices: model coordinates under the current
// model matrix and the camera, the caller's colours unchanged, cut at the near
// plane and recorded as one triangle fan (vertex order kept; no face, view or area
// test). While blending is off the vertices keep their own alpha bytes.
//
// The working vertices live in static arrays: these calls are not reentrant.
#pragma once

#include <cstdint>

// points: (x, y, z) per vertex; colours: (red, green, blue, alpha) per vertex;
// uvs: (u, v) per vertex in 1/256 of the texture, or null (ignored while texturing
// is off).
void NgruDraw3DTriangleNL(const float (*points)[3], const uint8_t (*colours)[4],
                          const float (*uvs)[2]);
void NgruDraw3DRectangleNL(const float (*points)[3], const uint8_t (*colours)[4],
                           const float (*uvs)[2]);

// The vertex count of the polygon being drawn (3 or 4), set by the two calls above
// and replaced by the near cut.
extern int32_t vertex_num;
// Draws the polygon of vertex_num vertices.
void Draw3DPolygon(const float (*points)[3], const uint8_t (*colours)[4], const float (*uvs)[2]);
