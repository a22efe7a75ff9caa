// The frame command buffer. No library call talks to the device while game logic
// runs: every draw, render-state change, clear, scene bracket, swap and texture
// upload or release is appended here as a record, and the frame loop replays the
// records in order once a frame (NgrD3DDrawBufferedPrimitive), which empties it.
//
// Records are packed dwords in one 8 MiB block: operation number, length in dwords
// (header included), then the fields. Pointers take their native size (two dwords
// on a 64-bit machine), so records 3, 5, 9, 10, 13 and 14 are longer than on a
// 32-bit machine; uploads also carry the texel count of their copy.
//
//   op  fields after the header                              replay
//    1  prim type, vertex type, n, flags, n vertices          device draw
//    2  state, value                                          device render state
//    3  target, frame count, surface array, texture array,    NgrD3DOverWriteMultiTexture
//       frame                                                 on the rebuilt set
//    4  n, flags, n rectangles                                device clear
//    5  material pointer (read at replay time)                device clear colour
//    6  -                                                     BeginScene unless open
//    7  -                                                     EndScene while open
//    8  wait                                                  NgrD3DSwapBuffers
//    9  w, h, format, mip mode, small lod, large lod,         opens a scene if none;
//       texel count, texel copy                               NgrD3DLoadTextureSurf; frees copy
//   10  as 9, then surface out, texture out                   NgrD3DLoadTextureSurfToSystem
//   11  texture number                                        NgrD3DReleaseTexture
//   12  -                                                     NgrD3DReleaseAllTextures
//   13  frame count, surface array, texture array             NgrD3DFreeMulti3dfTexture
//                                                             on the rebuilt set
//   14  blit effects pointer                                  device depth fill
#pragma once

#include <cstddef>
#include <cstdint>

#include "VXLlib/NgrMulti3dftextureManager.h"
#include "platform/device.h"

// Operation numbers.
enum : uint32_t {
    NGR_OP_DRAWPRIMITIVE = 1,
    NGR_OP_RENDERSTATE = 2,
    NGR_OP_OVERWRITEMULTITEXTURE = 3,
    NGR_OP_VIEWPORTCLEAR = 4,
    NGR_OP_SETMATERIAL = 5,
    NGR_OP_BEGINSCENE = 6,
    NGR_OP_ENDSCENE = 7,
    NGR_OP_SWAPBUFFERS = 8,
    NGR_OP_LOADTEXTURE = 9,
    NGR_OP_LOADTEXTURETOSYSTEM = 10,
    NGR_OP_RELEASETEXTURE = 11,
    NGR_OP_RELEASEALLTEXTURES = 12,
    NGR_OP_FREEMULTITEXTURE = 13,
    NGR_OP_ZBUFFERCLEAR = 14,
};

enum : size_t {
    NGR_BUFFER_BYTES = 0x800000,
    NGR_BUFFER_DWORDS = NGR_BUFFER_BYTES / 4,
};

// The clear (background) material: diffuse and ambient red, green, blue, alpha in
// 0..1. The clear colour is its diffuse colour at replay time.
struct NGR_MATERIAL {
    float diffuse[4];
    float ambient[4];
    uint32_t rampSize;
};

// Blit effects of the depth fill: size and the fill depth (0 nearest .. 0xFFFF farthest).
struct NGR_BLTFX {
    uint32_t size;
    uint32_t fillDepth;
};

// Buffer state.
extern uint32_t* buffer_base;       // start of the block
extern uint32_t* buffer_stack;      // next free dword
extern int32_t before_command;      // op of the last record, -1 when none since the replay
extern uint32_t* primitive_base;    // last primitive record (merge target)
extern int32_t before_primitivetype;
extern int32_t texture_num;         // next texture number an upload hands out
extern int32_t BeginScene;          // the replay has an open scene

// Frees a block left from before (with the texel copies of its pending records),
// allocates the 8 MiB block and empties it; returns the block.
uint32_t* NgrD3DInitBuffer();
// Frees the block and the texel copies of its pending records.
void NgrD3DFreeBuffer();

// Recorders. A record that does not fit into the block is dropped (one warning a
// frame on stderr); recorders that hand something out then return their failure
// value (upload: -1, system upload and set free: 0).
int NgrD3DDrawPrimitive_Buff(uint32_t primitiveType, uint32_t vertexType,
                             const plat::TLVertex* vertices, uint32_t count, uint32_t flags);
// Room for the three vertices of one triangle, recorded as
// NgrD3DDrawPrimitive_Buff(PT_TRIANGLELIST, VT_TLVERTEX, vertices, 3, 0) records
// them (joined to a triangle list recorded just before), for the caller to fill
// in place before its next library call; null when the block is full (the
// triangle is dropped).
plat::TLVertex* NgrD3DTriangle_Buff();
int NgrD3DSetRenderState_Buff(uint32_t state, uint32_t value);
// Records the set's frame count and arrays as they are now, not the caller's record.
int NgrOverWriteMultiTexture_Buff(int target, const TEXTURE_ANIM_INFO* set, int frame);
int NgrD3DViewPortClear_Buff(uint32_t count, const plat::ClearRect* rects, uint32_t flags);
int NgrD3DBackBufferSetMaterial_Buff(const NGR_MATERIAL* material);
int NgrD3DBeginScene_Buff();
int NgrD3DEndScene_Buff();
void NgrSwapBuffers_Buff(int wait);
// Copies width x height texels (fewer if texelCount is short: the replayed upload
// then fails) and returns the texture number the upload will fill.
int NgrD3DLoadTextureSurf_Buff(int width, int height, int format, int mipmapMode, int smallLod,
                               int largeLod, const uint16_t* texels, size_t texelCount);
int NgrD3DLoadTextureSurfToSystem_Buff(int width, int height, int format, int mipmapMode,
                                       int smallLod, int largeLod, const uint16_t* texels,
                                       size_t texelCount, plat::SysTexId* surfaceOut,
                                       plat::SysTexId* textureOut);
// The same, without the copy: the record takes the caller's block `texels`
// (from NgrTexelBlockAlloc, possibly null) whatever happens, and frees it
// after the replay, or at once when the record is dropped.
int NgrD3DLoadTextureSurfOwned_Buff(int width, int height, int format, int mipmapMode, int smallLod,
                                    int largeLod, uint16_t* texels, size_t texelCount);
int NgrD3DLoadTextureSurfToSystemOwned_Buff(int width, int height, int format, int mipmapMode,
                                            int smallLod, int largeLod, uint16_t* texels,
                                            size_t texelCount, plat::SysTexId* surfaceOut,
                                            plat::SysTexId* textureOut);
void NgrD3DReleaseTexture_Buff(int textureNumber);
// Blocks of texels for the uploads above: a block of `bytes` bytes (never
// null; the program stops when memory runs out, as NgruCmalloc does), and its
// release (null is ignored). Only these two handle such a block. Released
// blocks are kept, within a fixed budget, for later requests of the same size.
void* NgrTexelBlockAlloc(size_t bytes);
void NgrTexelBlockFree(void* block);
void NgrD3DReleaseAllTextures_Buff();
// Snapshots the set into the record and empties the caller's record at once
// (count 0, arrays null), so the record may be reloaded within the same frame.
int NgrFreeMulti3dfTexture_Buff(TEXTURE_ANIM_INFO* set);
void NgrD3DZBufferClear(const NGR_BLTFX* fx);

// Replays every record in order on the current device and empties the buffer; 1.
int NgrD3DDrawBufferedPrimitive();

// Lit 3D quad and triangle through the triangle pipeline: points are four (three)
// (x, y, z), plane the face plane, colours (red, green, blue, alpha) bytes per
// corner, uvs (u, v) per corner in 1/256 of the texture or null. The quad is drawn
// as the triangles 0, 1, 2 and 0, 3, 2. Texture coordinates are passed on only
// while a texture is selected.
int NgruDraw3DRectangle(const float (*points)[3], const float* plane, const uint8_t (*colours)[4],
                        const float (*uvs)[2]);
int NgruDraw3DTriangle(const float (*points)[3], const float* plane, const uint8_t (*colours)[4],
                       const float (*uvs)[2]);
