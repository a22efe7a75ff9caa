// The library's texture table: 512 numbered slots over the device's textures.
// Texel data reaches the device only here, while the command buffer is replayed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/device.h"

// Texel format codes of .3df textures that make usable textures.
enum : int {
    NGR_3DF_FORMAT_ARGB1555 = 11,
    NGR_3DF_FORMAT_ARGB4444 = 12,
};

struct NGR_TextureSlot {
    uint32_t handle;        // the device's handle for texture selection, 0 when empty
    int32_t videoMemory;    // 1 once the slot holds a texture
};

struct NGR_Texture_t {
    int32_t count;                                    // next texture number to fill
    NGR_TextureSlot tex[plat::MAX_TEXTURE_SLOTS];
};

extern NGR_Texture_t _ngr_Texture;

// Maps a .3df format code to the device format; false for every other code.
bool NgrTexFormatFromCode(int format, plat::TexFormat* out);

// Uploads width x height 16-bit texels (row after row, the top level only) into
// slot count and advances count; returns the texture number, or -1. A failure
// (unknown format, no device, fewer than width x height texels in texelCount,
// the device refusing) leaves the slot empty and still advances count, so numbers
// handed out when the uploads were recorded stay in step. With count at 512 the
// upload returns -1 and changes nothing.
int NgrD3DLoadTextureSurf(int width, int height, int format, int mipmapMode, int smallLod,
                          int largeLod, const uint16_t* texels, size_t texelCount);

// Makes a system-memory texture (a frame of a multi-texture set). Both out-pointers
// receive its id (0 on failure); returns 1, or 0.
int NgrD3DLoadTextureSurfToSystem(int width, int height, int format, int mipmapMode,
                                  int smallLod, int largeLod, const uint16_t* texels,
                                  size_t texelCount, plat::SysTexId* surfaceOut,
                                  plat::SysTexId* textureOut);

// Releases slot n's texture; its handle becomes 0.
void NgrD3DReleaseTexture(int n);
// Releases slots 0 to count - 1 and sets count to 0.
void NgrD3DReleaseAllTextures();
// Empties the table without touching the device (device start-up).
void NgrClearTextureTable();

// The handle of texture number n, 0 for an empty slot or a number outside 0..511.
uint32_t NgrTextureHandle(int n);
