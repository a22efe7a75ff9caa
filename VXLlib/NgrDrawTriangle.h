// The triangle pipeline: one triangle in model coordinates is culled against its
// face plane, transformed with the current model matrix and the camera, rejected
// when it lies wholly outside the view, lit, cut at the near plane into one or two
// triangles, projected and recorded into the frame command buffer as
// transformed-and-lit vertices (a triangle list each).
//
// The working vertices live in static arrays: the members are not reentrant.
#pragma once

#include <cstdint>

#include "VXLlib/NgrPrjGroup.h"

// Shading types of the lit members.
enum : int {
    NGR_SHADE_FLAT = 0,    // lit with the face plane's normal
    NGR_SHADE_SMOOTH = 1,  // lit per vertex with its normal
    NGR_SHADE_NONE = 2,    // the caller's colours unchanged
};

// type: 0 flat, 1 smooth, 2 unlit (any other type draws nothing). vertices: three
// pointers to (x, y, z); plane: (a, b, c, d) with (a, b, c) the outward normal;
// colours: three pointers to (red, green, blue, alpha) bytes; uvs: three pointers
// to (u, v) in 1/256 of the texture, or null (also ignored while texturing is
// off); normals: three pointers to vertex normals (read by type 1 only).
// A triangle facing away (or with the camera in its plane), beyond the far plane,
// wholly behind the near threshold, wholly outside one side of the view or smaller
// than half a pixel of doubled area is not recorded, and neither is a piece of the
// near cut whose corners all lie beyond one side of the screen (NgrScreenBounds).
// Returns 0.
int NgrDrawTriangleN(int type, const float* const* vertices, const float* plane,
                     const uint8_t* const* colours, const float* const* uvs,
                     const float* const* normals);
// The same operation.
int NgrDrawTriangle(int type, const float* const* vertices, const float* plane,
                    const uint8_t* const* colours, const float* const* uvs,
                    const float* const* normals);
// Face test only: no far, near or view tests and no cutting; the three vertices
// are projected as they are and recorded without the area test. Types 0 and 1 are
// lit, any other type is unlit; alpha min(255, alpha byte x constant alpha / 256)
// while blending, else 255. Returns 0.
int NgrDrawTriangleNC(int type, const float* const* vertices, const float* plane,
                      const uint8_t* const* colours, const float* const* uvs,
                      const float* const* normals);
// As NgrDrawTriangleNC, but in light colour mode each channel is
// ((byte x light colour byte) >> 8) x intensity. Returns 0.
int NgrDrawTriangleNNC(int type, const float* const* vertices, const float* plane,
                       const uint8_t* const* colours, const float* const* uvs,
                       const float* const* normals);
// An environment-mapped triangle: white, the caller's texture coordinates taken
// whatever texture is selected, the seam of the map unwrapped (u of vertices 1 and
// 2 moved by 256 towards u of vertex 0 when more than 128 away), no lighting, no
// face test (the caller makes it) and no far test. The plane is not read. Returns 0.
int NgrDrawTriangleEM(const float* const* vertices, const float* plane, const float* const* uvs);

// Four floats worked on side by side; each lane is rounded as the same
// operation on one float would be.
typedef float NgrLanes __attribute__((vector_size(16)));

// The rows of the combined matrix (_prjmtx) as lanes, taken once for many
// vertices under the current model matrix and camera (NgrCalcIParm done).
struct NGR_CLIP_ROWS {
    NgrLanes row[4];
};
NGR_CLIP_ROWS NgrClipRows();
// A vertex's clip-space x, y, z and w: row i times the vertex's coordinate i,
// summed in the order of ngrDot4, so each lane is exactly ngrDot4's value. The
// members' tests and ngrClipOutcode both take them from here.
inline NgrLanes ngrClipOf(const NGR_CLIP_ROWS& r, const float* v) {
    return v[0] * r.row[0] + v[1] * r.row[1] + v[2] * r.row[2] + r.row[3];
}

// Where a vertex lies for the members' rejection tests: the same clip-space
// values and comparisons, one bit per test.
enum : uint8_t {
    NGR_CLIP_LEFT = 1,    // x <= -w
    NGR_CLIP_RIGHT = 2,   // x >= w
    NGR_CLIP_BELOW = 4,   // y <= -w
    NGR_CLIP_ABOVE = 8,   // y >= w
    NGR_CLIP_NEAR = 16,   // w not beyond the near threshold
    NGR_CLIP_FAR = 32,    // a far plane is set and w >= zfar
};
inline uint8_t ngrClipOutcode(const NGR_CLIP_ROWS& r, const float* vertex) {
    const NgrLanes c = ngrClipOf(r, vertex);
    const float x = c[0], y = c[1], w = c[3];
    return static_cast<uint8_t>((x <= -w ? NGR_CLIP_LEFT : 0) | (x >= w ? NGR_CLIP_RIGHT : 0) |
                                (y <= -w ? NGR_CLIP_BELOW : 0) | (y >= w ? NGR_CLIP_ABOVE : 0) |
                                (!(w > _znear_thresh) ? NGR_CLIP_NEAR : 0) |
                                (_oow_zfar != 0xFFFF && w >= _zfar ? NGR_CLIP_FAR : 0));
}
// True when the members reject a triangle of corners with these codes before
// shading it: wholly behind the near threshold or outside one side of the view,
// or (farTest: the lit members, not NgrDrawTriangleEM) wholly beyond the far plane.
inline bool ngrClipRejects(uint8_t a, uint8_t b, uint8_t c, bool farTest) {
    const uint8_t all = a & b & c;
    constexpr uint8_t kAlways = NGR_CLIP_LEFT | NGR_CLIP_RIGHT | NGR_CLIP_BELOW | NGR_CLIP_ABOVE | NGR_CLIP_NEAR;
    return (all & (farTest ? kAlways | NGR_CLIP_FAR : kAlways)) != 0;
}
