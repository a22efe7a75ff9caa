// Stand-ins for the multi-texture functions until the texture loader lands; the
// texture loader's NgrMulti3dftextureManager.cpp replaces this file.
#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DLoadTextureSurf.h"
#include "VXLlib/NgrMulti3dftextureManager.h"

// Reports failure for every path and leaves the set untouched, so its fields are whatever the
// caller put there.
int NgrReadMulti3dfTexture(const char* path, TEXTURE_ANIM_INFO* set) {
    (void)path;
    (void)set;
    return -1;
}

// Releases textures through the texture array alone, and only while a device exists; the arrays
// are freed either way.
int NgrD3DFreeMulti3dfTexture(TEXTURE_ANIM_INFO* set) {
    if (set == nullptr) return 1;
    if (_ngr_d3dDevice != nullptr && set->texture != nullptr)
        for (int32_t i = 0; i < set->count; ++i)
            if (set->texture[i] != 0) _ngr_d3dDevice->releaseSystemTexture(set->texture[i]);
    if (set->surface != set->texture) NgruCfree(set->surface);
    NgruCfree(set->texture);
    set->count = 0;
    set->surface = nullptr;
    set->texture = nullptr;
    return 1;
}

// Accepts only targets with 0xFE in the top byte: 0xFE000005 with frame 2002 copies index 1 over
// texture 5. The mask leaves 24 bits, so n cannot be negative and needs only the upper check.
int NgrD3DOverWriteMultiTexture(int target, TEXTURE_ANIM_INFO* set, int frame) {
    if (target == -1 || set == nullptr || set->texture == nullptr) return 0;
    if ((static_cast<uint32_t>(target) >> 24) != 0xFE) return 0;  // scene ids: texture loader
    const int n = target & 0xFFFFFF;
    const int index = frame - 2001;
    if (index < 0 || index >= set->count || n >= plat::MAX_TEXTURE_SLOTS) return 0;
    if (_ngr_d3dDevice == nullptr || set->texture[index] == 0) return 0;
    return _ngr_d3dDevice->overwriteTexture(n, set->texture[index]) ? 1 : 0;
}
