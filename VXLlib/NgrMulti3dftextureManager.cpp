// Multi-texture sets: a file holding one texture section (possibly inside an
// MR block) becomes a set of system-memory textures, the frames of a texture
// animation, copied one at a time over a live texture.
#include "VXLlib/NgrMulti3dftextureManager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrFileSystem.h"
#include "VXLlib/NgrScene.h"

namespace {

size_t fsRead(void* dst, size_t n) { return NgrFSfread(dst, 1, n); }
int64_t fsLeft() { return NgrFSBytesLeft(); }

// Queues one texture as frame `index` of the set. The upload gets the addresses of the two array
// elements and may fill them later, so the arrays must stay where they are until then. The
// loader's nonzero success is turned into the 0 that the section reader's callback returns, and
// its zero into -1.
int createFrame(void* ctx, int index, const Gu3dfInfo* info, uint16_t* texels, size_t texelCount, int mipmapMode) {
    TEXTURE_ANIM_INFO* set = static_cast<TEXTURE_ANIM_INFO*>(ctx);
    int ok = NgrD3DLoadTextureSurfToSystemOwned_Buff(int(info->width), int(info->height), info->format, mipmapMode,
                                                     info->small_lod, info->large_lod, texels, texelCount,
                                                     &set->surface[index], &set->texture[index]);
    return ok ? 0 : -1;
}

// Walks the file as records of a tag byte and a 4-byte value. Running out of bytes at a tag is the
// normal end; running out inside the value is an error.
bool readSet(const char* path, TEXTURE_ANIM_INFO* set) {
    const NgrSceneSource src{path, NgrFSfgetc, fsRead, fsLeft, false};
    bool haveSection = false;
    for (;;) {
        int tag = NgrFSfgetc();
        if (tag < 0) return true;
        uint32_t value;
        if (NgrFSfread(&value, 4, 1) != 1) {
            std::fprintf(stderr, "Error %s : ends inside a record\n", path);
            return false;
        }
        switch (tag) {
        case 64: {
            // An empty section is passed over and does not count as the one section allowed.
            if (value == 0) break;
            if (haveSection) {
                std::fprintf(stderr, "Error %s : more than one texture section\n", path);
                return false;
            }
            // Checked before allocating, so that a damaged count cannot ask for arrays far larger
            // than the file could fill.
            if (int64_t(value) > NgrFSBytesLeft()) {
                std::fprintf(stderr, "Error %s : %u textures cannot fit in the file\n", path, value);
                return false;
            }
            haveSection = true;
            // The arrays stay with the set even if reading fails below: the
            // uploads already recorded write their results into them.
            set->count = int32_t(value);
            set->surface = static_cast<plat::SysTexId*>(NgruCmalloc(value * sizeof(plat::SysTexId)));
            set->texture = static_cast<plat::SysTexId*>(NgruCmalloc(value * sizeof(plat::SysTexId)));
            // Zero marks a frame without a texture; freeing and overwriting both skip such a
            // frame.
            std::memset(set->surface, 0, value * sizeof(plat::SysTexId));
            std::memset(set->texture, 0, value * sizeof(plat::SysTexId));
            if (!NgrReadTextureSection(src, value, createFrame, set)) return false;
            break;
        }
        case 240:
            if (!NgrFSSetMRCompress(value)) {
                std::fprintf(stderr, "Error %s : compressed block of %u bytes is unreadable\n", path, value);
                return false;
            }
            break;
        case 241:
            // Ends the block that tag 240 began; the value read with this tag is not used.
            NgrFSResetMRCompress();
            break;
        default:
            break;
        }
    }
}

}  // namespace

// After a failure the set may already hold its arrays, so it still has to go through
// NgrD3DFreeMulti3dfTexture. A file without a texture section returns 1 and leaves the record as
// it was, so the caller should clear it first.
int NgrReadMulti3dfTexture(const char* path, TEXTURE_ANIM_INFO* set) {
    if (!set) return -1;
    if (!NgrFSfopen(path)) {
        std::fprintf(stderr, "%s : %s\n", path ? path : "(null)", std::strerror(errno));
        return -1;
    }
    bool ok = readSet(path, set);
    NgrFSfclose();
    return ok ? 1 : -1;
}

int NgrD3DFreeMulti3dfTexture(TEXTURE_ANIM_INFO* set) {
    if (!set) return 1;
    // A frame's surface and texture object are one system texture here.
    if (_ngr_d3dDevice && set->texture)
        for (int32_t i = 0; i < set->count; ++i)
            if (set->texture[i] != 0) _ngr_d3dDevice->releaseSystemTexture(set->texture[i]);
    // Both names may hold one array, which must then be freed only once.
    if (set->surface != set->texture) NgruCfree(set->surface);
    NgruCfree(set->texture);
    set->count = 0;
    set->surface = nullptr;
    set->texture = nullptr;
    return 1;
}

// Target 0xFE000005 is texture number 5; a target with another top byte is looked up as a scene
// texture ID, and -1 is refused beforehand.
int NgrD3DOverWriteMultiTexture(int target, TEXTURE_ANIM_INFO* set, int frame) {
    if (target == -1) return 0;
    // 0xFE in the top byte: a texture number; otherwise a scene texture ID.
    const int n = (uint32_t(target) >> 24) == 0xFEu ? (target & 0xFFFFFF) : NgrGetSceneTextureID(target);
    if (!set || !set->texture) return 0;
    // Frame 2001 is index 0 and 2004 is index 3. The 64-bit subtraction keeps a very low frame
    // number from overflowing.
    const int64_t index = int64_t(frame) - 2001;
    if (index < 0 || index >= set->count) return 0;
    if (n < 0 || n >= plat::MAX_TEXTURE_SLOTS || !_ngr_d3dDevice || set->texture[index] == 0) return 0;
    return _ngr_d3dDevice->overwriteTexture(n, set->texture[index]) ? 1 : 0;
}
