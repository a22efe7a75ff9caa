/*
 * Turns 16-bit texel blocks into device textures and keeps the table that maps texture numbers to
 * device handles. An upload fills the slot at the shared count and moves count on, a release
 * empties a slot, and a handle lookup reads it back. System-memory textures pass through the same
 * format and size checks but never enter the table; their ids go straight to the caller.
 */
#include "VXLlib/NgrD3DLoadTextureSurf.h"

#include "VXLlib/NgrAppWindow.h"

NGR_Texture_t _ngr_Texture;

bool NgrTexFormatFromCode(int format, plat::TexFormat* out) {
    switch (format) {
    case NGR_3DF_FORMAT_ARGB1555: *out = plat::TexFormat::ARGB1555; return true;
    case NGR_3DF_FORMAT_ARGB4444: *out = plat::TexFormat::ARGB4444; return true;
    default: return false;
    }
}

// The upload reads width x height texels; a block holding fewer is refused rather
// than read past its end.
static bool texelsCover(int width, int height, const uint16_t* texels, size_t texelCount) {
    if (width <= 0 || height <= 0 || texels == nullptr) return false;
    // Both factors are widened before multiplying, so large dimensions do not overflow int. A 256
    // x 128 texture needs 32768 texels.
    return texelCount >= static_cast<size_t>(width) * static_cast<size_t>(height);
}

int NgrD3DLoadTextureSurf(int width, int height, int format, int mipmapMode, int smallLod,
                          int largeLod, const uint16_t* texels, size_t texelCount) {
    (void)mipmapMode;
    (void)smallLod;
    (void)largeLod;
    const int n = _ngr_Texture.count;
    if (n < 0 || n >= plat::MAX_TEXTURE_SLOTS) return -1;

    plat::Device3D* dev = _ngr_d3dDevice;
    NGR_TextureSlot& slot = _ngr_Texture.tex[n];
    // A texture still held in this slot is released first, because its handle is overwritten
    // below.
    if (slot.handle != 0 && dev != nullptr) dev->releaseTexture(n);
    slot.handle = 0;
    slot.videoMemory = 0;
    // Advancing before the checks makes a failed upload use up its number: with count 5 it returns
    // -1, and the next upload fills slot 6.
    _ngr_Texture.count = n + 1;

    plat::TexFormat fmt;
    // fmt is set only when the format code is known, so this test must precede its use.
    if (dev == nullptr || !NgrTexFormatFromCode(format, &fmt) ||
        !texelsCover(width, height, texels, texelCount))
        return -1;
    const uint32_t handle = dev->uploadTexture(n, width, height, fmt, texels, texelCount);
    if (handle == 0) return -1;
    slot.handle = handle;
    slot.videoMemory = 1;
    return n;
}

int NgrD3DLoadTextureSurfToSystem(int width, int height, int format, int mipmapMode,
                                  int smallLod, int largeLod, const uint16_t* texels,
                                  size_t texelCount, plat::SysTexId* surfaceOut,
                                  plat::SysTexId* textureOut) {
    (void)mipmapMode;
    (void)smallLod;
    (void)largeLod;
    // Cleared first, so that each failure return below leaves 0 in both outputs.
    if (surfaceOut != nullptr) *surfaceOut = 0;
    if (textureOut != nullptr) *textureOut = 0;
    plat::Device3D* dev = _ngr_d3dDevice;
    plat::TexFormat fmt;
    if (dev == nullptr || !NgrTexFormatFromCode(format, &fmt) ||
        !texelsCover(width, height, texels, texelCount))
        return 0;
    const plat::SysTexId id = dev->createSystemTexture(width, height, fmt, texels, texelCount);
    if (id == 0) return 0;
    // A frame's surface and texture object are one system texture here.
    if (surfaceOut != nullptr) *surfaceOut = id;
    if (textureOut != nullptr) *textureOut = id;
    return 1;
}

// Leaves count alone, so the freed number is not refilled until count is reset.
void NgrD3DReleaseTexture(int n) {
    if (n < 0 || n >= plat::MAX_TEXTURE_SLOTS) return;
    if (_ngr_d3dDevice != nullptr) _ngr_d3dDevice->releaseTexture(n);
    _ngr_Texture.tex[n].handle = 0;
    _ngr_Texture.tex[n].videoMemory = 0;
}

void NgrD3DReleaseAllTextures() {
    // Uploads fill slots in order from 0, so every filled slot lies below count.
    if (_ngr_d3dDevice != nullptr) _ngr_d3dDevice->releaseAllTextures();
    // Uploads stop count at 512; the clamp keeps the loop inside the array should count be larger.
    const int count = _ngr_Texture.count < plat::MAX_TEXTURE_SLOTS ? _ngr_Texture.count
                                                                  : plat::MAX_TEXTURE_SLOTS;
    for (int i = 0; i < count; ++i) _ngr_Texture.tex[i] = NGR_TextureSlot{};
    _ngr_Texture.count = 0;
}

void NgrClearTextureTable() {
    _ngr_Texture = NGR_Texture_t{};
}

// A failed upload's -1 may be passed here and yields 0.
uint32_t NgrTextureHandle(int n) {
    if (n < 0 || n >= plat::MAX_TEXTURE_SLOTS) return 0;
    return _ngr_Texture.tex[n].handle;
}
