// The scene database: up to 16 loaded scenes of parts (triangle meshes), part
// trees and textures, read from binary scene files, with 32-bit IDs for them.
//
// IDs: a load returns s << 24 for slot s; part n of the scene (from 1, in file
// order) is (s << 24) | n, part tree n is (s << 24) | (1000 + n), texture n is
// (s << 24) | (2000 + n). -1 is "no texture" where a texture ID is expected.
//
// Everything a load accepts is consistent: every index a part holds lies within
// its arrays, every per-triangle array holds a value per triangle, and a tree's
// part list names parts of its scene. Drawing code therefore needs no checks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VXLlib/Ng3df.h"

enum : int { NGR_MAX_SCENE = 16 };

// Shading flags (NGR_PART::shading).
enum : uint8_t {
    NGR_SHADING_SMOOTH = 0x01,    // vertex normals; smooth shading only when the byte is exactly 1
    NGR_SHADING_NOSHADING = 0x02,
};
// Mapping flags (NGR_PART::mapping).
enum : uint8_t {
    NGR_MAPPING_AA = 0x01,        // antialiasing mark (no drawing path acts on it)
    NGR_MAPPING_ENV = 0x02,       // environment-mapped
};

// A mesh. The arrays are owned by the part (NgrFreePart); an array no item
// supplied is null.
struct NGR_PART {
    uint8_t color_flag;   // 1 when the part came with per-triangle colour indices
    uint8_t shading;      // NGR_SHADING_*
    uint8_t textured;     // non-zero: texture indices, uv triples and uvs
    uint8_t mapping;      // NGR_MAPPING_*
    float bbox[8][3];     // corners of a box enclosing the part
    int16_t triangle_num;
    int16_t edge_num;
    float (*plane)[4];            // per triangle: a, b, c, d; front where a.x + b.y + c.z + d > 0
    int16_t* color_index;         // per triangle, into color
    int16_t* texture_index;       // per triangle: texture number or -1 (env-mapped: one entry)
    int16_t (*vertex_index)[3];   // per triangle
    int16_t (*edge_index)[3];     // per triangle (kept, not drawn)
    int16_t (*normal_index)[3];   // per triangle; a first entry of -1: no vertex normals
    int16_t (*uv_index)[3];       // per triangle
    int16_t vertex_num;
    float (*vertex)[3];
    int16_t color_num;
    uint8_t (*color)[3];          // red, green, blue
    int16_t normal_num;
    float (*normal)[3];
    int16_t uv_num;
    float (*uv)[2];               // in 1/256 of the texture
};

// A part tree command: operation and argument.
struct NGR_PART_COMMAND {
    uint16_t op;
    uint16_t arg;
};

// A part tree: a short program of matrix-stack commands and part draws.
struct NGR_PART_TREE {
    int16_t command_num;
    NGR_PART_COMMAND* command;
    uint16_t part_num;
    // The tree's parts. Until NgrSetPartAddToPartTree runs, each entry holds the
    // 1-based part number of its scene (NgrPartNumberOf reads it back).
    NGR_PART** part;
    int16_t const_num;
    float* constant;   // null when none
    int16_t param_num;
};

// The largest vertex and normal counts of the parts loaded since the last
// reset; the part display sizes its work area by them.
extern int32_t _ngr_max_vertex;
extern int32_t _ngr_max_normal;

// Loads a binary scene file into the next slot; s << 24, or -1.
int NgrReadSceneInfBin(const char* path);
// Unloads every scene and records the release of all textures.
void NgrResetScene();

NGR_PART* NgrGetScenePart(int partId);
NGR_PART_TREE* NgrGetScenePartTree(int treeId);
// The texture number of a scene texture ID; -1 for -1.
int NgrGetSceneTextureID(int textureId);

// The background quad with a scene texture at eye depth z (NgrBackgroundInit).
int NgrSceneBackgroundInit(int textureId, float z);

// Counts of a loaded slot (0 for a slot not loaded), and the loaded-scene count.
int NgrSceneCount();
int NgrScenePartNum(int scene);
int NgrSceneTreeNum(int scene);
int NgrSceneTextureNum(int scene);

void NgrSetNoShadingToScenePart(int partId, int on);
void NgrSetNoShadingToPart(NGR_PART* part, int on);
void NgrSetAAtoPart(NGR_PART* part, int on);
// A textured, not environment-mapped part: each texture index i becomes
// textureNumbers[i - 1] when i > 0, else -1.
void NgrSetTextureIDtoPart(NGR_PART* part, const int32_t* textureNumbers);
// Each entry p of the tree's part list becomes parts[p - 1].
void NgrSetPartAddToPartTree(NGR_PART_TREE* tree, NGR_PART** parts);
// Frees the part's arrays (not the record).
void NgrFreePart(NGR_PART* part);
// Frees the tree's arrays and the record; null is ignored.
void NgrFreePartTree(NGR_PART_TREE* tree);
// Converts 4-bit packed texels (header->data, header->length bytes) into a new
// 16-bit texel block (NgrTexelBlockAlloc) in the description: packing 241 gives
// ARGB 4444, one texel a byte (high nibble alpha, low nibble the colour);
// packing 240 gives ARGB 1555, two texels a byte, the low nibble's first. Other
// packings convert nothing.
void texconvert_I4toARGB(const NGu3df4bitInfo* header, Gu3dfInfo* info);

// The part number an unconverted tree entry holds.
inline int NgrPartNumberOf(const NGR_PART* entry) { return int(reinterpret_cast<intptr_t>(entry)); }

// ---- shared by the readers of texture sections (scene, memory, multi-texture) ----

// Where section items come from.
struct NgrSceneSource {
    const char* name;                       // file name (or block name) for messages
    int (*getc)();                          // next byte, -1 at the end
    size_t (*read)(void* dst, size_t n);    // bytes read, up to n
    int64_t (*left)();                      // bytes that can still be read
    bool memoryBlock;                       // use the memory-block texts for bad lengths
};

// Makes one texture from a complete description and its texelCount 16-bit
// texels, a block from NgrTexelBlockAlloc that the function takes over whatever
// happens (info->data is null). Returns a negative value on failure.
using NgrTextureCreateFn = int (*)(void* ctx, int index, const Gu3dfInfo* info, uint16_t* texels,
                                   size_t texelCount, int mipmapMode);

// Reads the items of a texture section of n textures and creates each texture
// at its item 255. False on any failure (after a message, except when creation
// fails); the texels are freed either way.
bool NgrReadTextureSection(const NgrSceneSource& src, uint32_t n, NgrTextureCreateFn create, void* ctx);
