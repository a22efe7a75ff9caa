/*
 * Holds the wanted texture state in globals and turns it into buffered render states when a
 * texture is selected. The setters only store a value and return the old one, so a caller can
 * restore it later. NgrTextureID does the recording: it compares the wanted filtering and
 * addressing with the last recorded ones and writes just the differences.
 */
#include "VXLlib/NgrTexGroup.h"

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DLoadTextureSurf.h"

int32_t mipmap_mode = 1;
int32_t texmap_mode = 1;
int32_t crent_mipmap_id = -1;
int32_t point_sample_mode = 0;
int32_t texture_clamp_mode = 0;
// These start unequal to the wanted 0 above, so the first selection records both filtering and
// addressing instead of relying on the device's initial state.
int32_t before_point_sample_mode = 1;
int32_t before_texture_clamp_mode = 1;

int NgrTexMipMapMode(int mode) {
    const int old = mipmap_mode;
    mipmap_mode = mode;
    return old;
}

int NgrGetTexMipMapMode() {
    return mipmap_mode;
}

void NgrTextureID(int n) {
    if (n == -1) {
        // Repeated calls with -1 record the zero handle once. The filter and address settings stay
        // pending until a real texture is selected.
        if (texmap_mode) {
            texmap_mode = 0;
            NgrD3DSetRenderState_Buff(plat::RS_TEXTUREHANDLE, 0);
        }
        return;
    }
    texmap_mode = 1;
    NgrD3DSetRenderState_Buff(plat::RS_TEXTUREHANDLE, NgrTextureHandle(n));
    if (point_sample_mode != before_point_sample_mode) {
        const uint32_t filter = point_sample_mode ? plat::FILTER_NEAREST : plat::FILTER_LINEAR;
        NgrD3DSetRenderState_Buff(plat::RS_TEXTUREMAG, filter);
        NgrD3DSetRenderState_Buff(plat::RS_TEXTUREMIN, filter);
        before_point_sample_mode = point_sample_mode;
    }
    if (texture_clamp_mode != before_texture_clamp_mode) {
        const uint32_t address = texture_clamp_mode ? plat::TADDRESS_CLAMP : plat::TADDRESS_WRAP;
        NgrD3DSetRenderState_Buff(plat::RS_TEXTUREADDRESSU, address);
        NgrD3DSetRenderState_Buff(plat::RS_TEXTUREADDRESSV, address);
        before_texture_clamp_mode = texture_clamp_mode;
    }
    crent_mipmap_id = n;
}

int NgrGetTextureID() {
    return texmap_mode ? crent_mipmap_id : -1;
}

int NgrSetTexturePointSample(int on) {
    const int old = point_sample_mode;
    point_sample_mode = on;
    return old;
}

int NgrGetTexturePointSample() {
    return point_sample_mode;
}

int NgrSetTextureClampMode(int on) {
    const int old = texture_clamp_mode;
    texture_clamp_mode = on;
    return old;
}

int NgrGetTextureClampMode() {
    return texture_clamp_mode;
}

int NgrTextureMemQeryAvail() {
    return 0;
}
