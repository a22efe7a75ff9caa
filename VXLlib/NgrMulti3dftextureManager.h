// Multi-texture sets: the frames of a texture animation, kept as system-memory
// textures and copied one at a time over a live texture.
#pragma once

#include <cstdint>

#include "platform/device.h"

// One loaded set. The caller owns the record; the set owns its arrays and the
// device objects in them. In this port a frame's "surface" and "texture object"
// are the same system-memory texture, so both arrays hold the same ids.
struct TEXTURE_ANIM_INFO {
    int32_t count;               // frames in the set, 0 when none
    plat::SysTexId* surface;     // per frame, filled when the upload is replayed
    plat::SysTexId* texture;     // per frame, filled when the upload is replayed
};

// Loads a multi-texture file into a set; 1, or -1 on every failure.
int NgrReadMulti3dfTexture(const char* path, TEXTURE_ANIM_INFO* set);
// Releases every frame of the set and frees its arrays; count 0, arrays none; 1.
int NgrD3DFreeMulti3dfTexture(TEXTURE_ANIM_INFO* set);
// Copies frame `frame` (2001 is the first) of the set over texture `target`
// (a texture number, or a scene texture id); 1 when the copy was made, else 0.
int NgrD3DOverWriteMultiTexture(int target, TEXTURE_ANIM_INFO* set, int frame);
