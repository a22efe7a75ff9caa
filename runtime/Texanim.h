// Replacement-texture sets: up to 16 loaded multi-texture files whose frames are
// copied over live textures (faces, animated backgrounds).
#pragma once

#include <cstdint>

#include "VXLlib/NgrMulti3dftextureManager.h"

constexpr int TEX_ANIM_SET_MAX = 16;

// The loaded sets; set number n (1..16) is entry n - 1.
extern TEXTURE_ANIM_INFO textureAnimInfo[TEX_ANIM_SET_MAX];
// How many sets are loaded; sets are taken in order and freed all together.
extern int16_t textureUseNumber;

// Frees every loaded set.
void initReplaceTexture2();
// Loads a multi-texture file into the next set: its number 1..16, or -1 when 16
// sets are loaded. A file that cannot be read is a fatal data error.
int readReplaceTexture2(const char* file);
