// Part display: one NGR_PART under the current model matrix and camera.
//
// The part is first tested as a whole with its bounding box: nothing is drawn when
// every corner lies behind the near threshold, beyond the far plane or outside one
// side of the view. A part wholly in front of the near threshold takes the fast
// path, which transforms each vertex and lights each normal once per draw and
// records the triangles straight into the command buffer, save those whose corners
// all lie beyond one side of the screen (NgrScreenBounds); a part that reaches
// behind it goes triangle by triangle through the triangle pipeline, which cuts at
// the near plane (the triangles the pipeline would reject are passed over before
// their corners are gathered, by each vertex's ngrClipOutcode taken once per
// draw). Environment-mapped parts take their texture coordinates from their
// normals at every draw, for every triangle facing the camera.
#pragma once

#include <cstdint>

#include "VXLlib/NgrScene.h"

// The work area shared by both display families: per vertex its screen x, screen
// y, depth and reciprocal w (a device vertex's first four values) with a done
// byte (on the clip path the vertex's codes for the pipeline's rejection tests
// instead), per normal its light intensity with a done flag and the lit colour
// of a textured corner with that normal. Sized for the largest part loaded
// since the last reset, and grown when a part with more vertices or normals is
// drawn. Every draw clears the flags of its part.
struct NGR_DISP_PART_AREA {
    int32_t vertex_cap;
    int32_t normal_cap;
    float (*screen)[4];    // screen x, screen y, depth, reciprocal w
    uint8_t* vertex_done;  // 0, or NGR_DISP_VERTEX_DONE with the vertex's codes
                           // (fast path NGR_SCREEN_*, clip path NGR_CLIP_*)
    float* intensity;
    uint8_t* normal_done;  // 1: intensity (or the environment map's uv) done;
                           // with NGR_DISP_NORMAL_WHITE also white_colour
    uint32_t* white_colour;  // red, green, blue of a textured corner, no alpha
};
// The normal_done bit of white_colour.
constexpr uint8_t NGR_DISP_NORMAL_WHITE = 2;
// A vertex's vertex_done byte: NGR_DISP_VERTEX_DONE once done this draw, its codes
// above it (code << NGR_DISP_VERTEX_CODE_SHIFT), so a done vertex on the screen
// (or within the view) reads 1.
constexpr uint8_t NGR_DISP_VERTEX_DONE = 1;
constexpr int NGR_DISP_VERTEX_CODE_SHIFT = 1;

// The work area, allocated at the first draw after it was freed.
NGR_DISP_PART_AREA* NgrAllocDispPartArea();
// Frees the work area if allocated (every scene load and reset does).
void NgrFreeDispPartArea();

// Screen rows of the part being drawn: the clip-space x and y columns of the
// combined transform scaled by the clip window's half size, and the w column.
extern float ptrmtx0_0, ptrmtx0_1, ptrmtx0_2, ptrmtx0_3;
extern float ptrmtx1_0, ptrmtx1_1, ptrmtx1_2, ptrmtx1_3;
extern float ptrmtx3_0, ptrmtx3_1, ptrmtx3_2, ptrmtx3_3;
// The model matrix's first three columns, which turn normals for the
// environment map.
extern float trans_mtx0[3], trans_mtx1[3], trans_mtx2[3];

// Draws the part; triangles turned away from the camera are skipped.
void NgrDispPart(NGR_PART* part);
// The display with or without face culling (NgrDispPart culls, NgrDispPartNSP
// does not).
void NgrDispPartCulling(NGR_PART* part, bool cull);

// Makes the part environment-mapped with the texture number. A part already
// mapped only takes the new texture number. Otherwise it is converted for good:
// it keeps (or gets) one uv index triple per triangle, its texture indices become
// the single texture number, its texture coordinates are made anew (zeroed; every
// draw computes them), and it counts as textured and environment-mapped.
void NgrSetPartEnvMapping(NGR_PART* part, int textureNumber);
// NgrSetPartEnvMapping, then NgrDispPart.
void NgrDrawPartEnvMapping(NGR_PART* part, int textureNumber);

// The environment-map coordinates (u, v) for a normal in model coordinates: the
// normal turned by the model matrix (not the camera), u around the vertical axis
// and v up it, both 0..256. The vertex is not read.
void cal_textureUV(float* uv, const float* vertex, const float* normal);
// A fast approximation of atan2(a, b) / pi, -1..1.
float approx_atan2(float a, float b);
