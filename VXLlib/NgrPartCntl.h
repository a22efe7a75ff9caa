// Parts and textures of the scene database by ID, and the part builder.
#pragma once

#include <cstdint>

#include "VXLlib/NgrScene.h"

// Selects a scene texture ID for the following primitives; -1 turns texturing off.
void NgrSceneTextureID(int textureId);
// Draws the part with NgrDispPart (face culling) or NgrDispPartNSP (both sides).
// An ID that names no loaded part draws nothing.
void NgrDrawScenePart(int partId);
void NgrDrawScenePartNSP(int partId);
// Makes the part environment-mapped with the texture (a scene texture ID) and
// draws it.
void NgrDrawScenePartEnvMapping(int partId, int textureId);

// A polygon description, the part builder's input. Arrays are the caller's.
struct NGR_PART_DFILE {
    int32_t vertex_num;
    const float (*vertex)[3];
    int32_t polygon_num;
    // Per polygon: its vertex count n (3 or more), its colour index, then n
    // vertex indices; polygon after polygon.
    const int32_t* polygon;
    const float (*face_normal)[3];  // per polygon, outward
    int32_t option;                 // NGR_DFILE_*
    int32_t color_num;
    const float (*color)[3];        // red, green, blue, 0..1
    const uint8_t* texture_slot;    // per polygon; 0 none
    // Per polygon corner, polygon after polygon: normal and uv indices. A polygon
    // whose first normal index is negative has no vertex normals.
    const int32_t* normal_index;
    int32_t normal_num;
    const float (*normal)[3];
    const int32_t* uv_index;
    int32_t uv_num;
    const float (*uv)[2];           // in 1/256 of the texture
    int32_t slot_num;               // entries of slot_texture
    const int32_t* slot_texture;    // texture index of each slot (entry 0 unused)
};

enum : int32_t {
    NGR_DFILE_COLORED = 1,
    NGR_DFILE_SMOOTH = 2,
    NGR_DFILE_TEXTURED = 4,
};

// Builds a part from the description (the record is overwritten): each polygon is
// fanned from its first vertex into triangles (1, 2, 3), (1, 3, 4), ... with the
// polygon's face normal as plane, edges are numbered in order of first use, a
// polygon without vertex normals gets its face normal as a new one, and the
// bounding box encloses the vertices. 0, or -1 (reported) for a description
// whose indices do not fit; the record is then left zeroed.
int NgrMakePart(const NGR_PART_DFILE* description, NGR_PART* part);
// Allocates the part's arrays for `triangles` triangles and the description's
// counts (the normals with room for one per polygon without vertex normals).
void part_mem_alloc(const NGR_PART_DFILE* description, NGR_PART* part, int triangles);
