// `.3df` file to texture.
#include "VXLlib/NgrSet3DfTexture.h"

#include <cstdio>

#include "VXLlib/Ng3df.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "platform/files.h"

int NgrSet3DfTexture(const char* path) {
    Gu3dfInfo info{};
    if (!Ngu3dfGetInfo(path, &info)) {
        // A file that is there has said why it is refused.
        if (!path || !plat::fileExists(path)) std::fprintf(stderr, "Error %s : Not found!\n", path ? path : "(null)");
        return -1;
    }
    // This must be a block from NgrTexelBlockAlloc, because the upload call below takes it over.
    // The failed read is the one path that frees it here.
    info.data = NgrTexelBlockAlloc(info.texel_bytes);
    if (!Ngu3dfLoad(path, &info)) {
        std::fprintf(stderr, "Error %d : load .3df image data into system memory!\n", int(info.texel_bytes));
        std::fprintf(stderr, "Error %s : texel data cut short or unreadable\n", path);
        NgrTexelBlockFree(info.data);
        return -1;
    }
    // One level of detail gives mode 0, a range of levels mode 2.
    int mipmapMode = info.small_lod == info.large_lod ? 0 : 2;
    // The count is in 16-bit texels, so 131072 bytes are passed as 65536.
    return NgrD3DLoadTextureSurfOwned_Buff(int(info.width), int(info.height), info.format, mipmapMode,
                                           info.small_lod, info.large_lod, static_cast<uint16_t*>(info.data),
                                           info.texel_bytes / 2);
}
