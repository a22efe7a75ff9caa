/*
 * Draws one textured quad that fills the clip window through the command buffer. NgrBackgroundInit
 * must run first: it fixes the texture, depth and colours in back_vertex, and NgrBackgroundDisplay
 * then rewrites just the positions and texture coordinates.
 */
#include "VXLlib/NgrBackGround.h"

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"

int32_t back_texture_ID = -1;
float back_z = 0.0f;
float back_oow = 0.0f;
plat::TLVertex back_vertex[4];

// The reciprocal w is relative to the near plane: z equal to _znear gives 1, twice that gives 0.5.
// z divides, so it must not be zero.
int NgrBackgroundInit(int texture, float z) {
    back_texture_ID = texture;
    back_z = static_cast<float>(static_cast<double>(z) * _dev_maximum_z);
    back_oow = _znear / z;
    for (plat::TLVertex& v : back_vertex) {
        v.sz = back_z;
        v.rhw = back_oow;
        v.color = 0xFFFFFFFFu;
        v.specular = 0xFF000000u;
    }
    return -1;
}

void NgrBackgroundDisplay(float u, float v, float width, float height) {
    const int oldDepth = NgrGetDepthMode();
    // The depth mode is shared state, so it is switched off for this quad alone and put back
    // below.
    if (oldDepth != 0) NgrSetDepthMode(0);
    NgrTextureID(back_texture_ID);

    const float left = static_cast<float>(clipping_minx), right = static_cast<float>(clipping_maxx);
    const float top = static_cast<float>(clipping_miny), bottom = static_cast<float>(clipping_maxy);
    float u0 = u / 256.0f, u1 = (u + width) / 256.0f;
    // Mirrored drawing runs u backwards: u 0 with width 128 gives 1 to 0.5 instead of 0 to 0.5.
    if (NgrGetMillerMode()) {
        u0 = (256.0f - u) / 256.0f;
        u1 = (256.0f - u - width) / 256.0f;
    }
    const float v0 = v / 256.0f, v1 = (v + height) / 256.0f;
    const float xs[4] = {left, right, left, right};
    const float ys[4] = {top, top, bottom, bottom};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        back_vertex[i].sx = xs[i];
        back_vertex[i].sy = ys[i];
        back_vertex[i].tu = us[i];
        back_vertex[i].tv = vs[i];
    }
    NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLESTRIP, plat::VT_TLVERTEX, back_vertex, 4, 0);

    if (oldDepth != 0) NgrSetDepthMode(oldDepth);
}
