/*
 * Maps a virtual 2D space with y up onto the display and records flat-coloured rectangles, lines
 * and points in it. Ngr2DForceMode sets the two scale rates, Ngru2DVertex applies them to each
 * vertex, and the draw calls choose the colour and the primitive type. The rates are shared
 * globals, so a change affects whatever is drawn afterwards.
 */
#include "VXLlib/Ngru2Dfunction.h"

#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrTexGroup.h"

int32_t _2DForceMode = 0;
int32_t _2DForceSize[2] = {0, 0};
float _x_force_rate = 1.0f, _y_force_rate = 1.0f;

namespace {

// A priority of 32768 becomes a depth of 0.5.
constexpr double kDepthStep = 1.0 / 65536.0;

uint32_t rgb(const uint8_t* c) {
    return (static_cast<uint32_t>(c[0]) << 16) | (static_cast<uint32_t>(c[1]) << 8) | c[2];
}

// The constant alpha as a byte.
uint32_t constantAlpha() {
    // 256 is full strength but does not fit in a byte, so it and anything above become 255, and
    // negative values become 0.
    const int a = static_cast<int>(_color_alpha);
    return a >= 256 ? 255u : static_cast<uint32_t>(a < 0 ? 0 : a);
}

}  // namespace

int Ngr2DForceMode(int on, int width, int height) {
    if (on) {
        _2DForceMode = 1;
        _2DForceSize[0] = width;
        _2DForceSize[1] = height;
        // The rates are fixed from the screen size at the time of this call, so a later change of
        // screen size needs another call. A 480 high display with a virtual height of 240 gives
        // 2.0. A size of 0 or less falls back to 1.0 and avoids the division.
        _x_force_rate = width > 0 ? static_cast<float>(_ngr_ScreenSize[0]) / width : 1.0f;
        _y_force_rate = height > 0 ? static_cast<float>(_ngr_ScreenSize[1]) / height : 1.0f;
        return width;
    }
    _2DForceMode = 0;
    _x_force_rate = 1.0f;
    _y_force_rate = 1.0f;
    return 0;
}

void Ngru2DVertex(plat::TLVertex* out, float x, float y, int priority, uint32_t color,
                  uint32_t specular, const float* uv) {
    out->sx = x * _x_force_rate;
    // Turns y upside down, as device rows count from the top: on a 480 high screen with rate 2, y
    // = 0 lands on 480 and y = 240 on 0.
    out->sy = static_cast<float>(_ngr_ScreenSize[1]) - y * _y_force_rate;
    out->sz = out->rhw = static_cast<float>(priority * kDepthStep);
    out->color = color;
    out->specular = specular;
    if (uv != nullptr && NgrGetTextureID() != -1) {
        out->tu = uv[0] / 256.0f;
        out->tv = uv[1] / 256.0f;
    } else {
        out->tu = 0.0f;
        out->tv = 0.0f;
    }
}

int NgruDraw2DRectangle(const float (*points)[2], int priority, const uint8_t* colour,
                        const float (*uvs)[2]) {
    // The corners run around the quad, but a strip needs them in zigzag order. 0, 1, 3, 2 yields
    // the triangles 0-1-3 and 1-3-2, which cover it.
    static const int kStripOrder[4] = {0, 1, 3, 2};
    const uint32_t color = (constantAlpha() << 24) | rgb(colour);
    plat::TLVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const int c = kStripOrder[i];
        Ngru2DVertex(&v[i], points[c][0], points[c][1], priority, color, 0xFF000000u,
                     uvs != nullptr ? uvs[c] : nullptr);
    }
    return NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLESTRIP, plat::VT_TLVERTEX, v, 4, 0);
}

int NgruDraw2DLine(const float (*points)[2], int priority, const uint8_t* colour,
                   const float (*uvs)[2]) {
    const uint32_t color = 0xFF000000u | rgb(colour);
    plat::TLVertex v[2];
    for (int i = 0; i < 2; ++i)
        Ngru2DVertex(&v[i], points[i][0], points[i][1], priority, color, 0xFF000000u,
                     uvs != nullptr ? uvs[i] : nullptr);
    return NgrD3DDrawPrimitive_Buff(plat::PT_LINELIST, plat::VT_TLVERTEX, v, 2, 0);
}

int NgruDraw2DPoint(const float* point, int priority, const uint8_t* colour, const float* uv) {
    if (point[0] < 0.0f || point[0] > _x_clip_window || point[1] < 0.0f ||
        point[1] > _y_clip_window)
        return 0;
    plat::TLVertex v;
    Ngru2DVertex(&v, point[0], point[1], priority, (constantAlpha() << 24) | rgb(colour),
                 0xFF000000u, uv);
    return NgrD3DDrawPrimitive_Buff(plat::PT_POINTLIST, plat::VT_TLVERTEX, &v, 1, 0);
}
