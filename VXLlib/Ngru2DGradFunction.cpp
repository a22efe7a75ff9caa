/*
 * Draws a rectangle or a line whose colour varies between its vertices. Each vertex gets a packed
 * colour, goes through Ngru2DVertex for position and texture coordinates, and is recorded as a
 * triangle strip or a line list.
 */
#include "VXLlib/Ngru2DGradFunction.h"

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/Ngru2Dfunction.h"

namespace {

// The alpha is passed separately and c[3] is not read: alpha 255 with bytes 255, 128, 0 packs to
// 0xFFFF8000.
uint32_t argb(uint32_t alpha, const uint8_t* c) {
    return (alpha << 24) | (static_cast<uint32_t>(c[0]) << 16) |
           (static_cast<uint32_t>(c[1]) << 8) | c[2];
}

}  // namespace

int NgruDraw2DGradRectangle(const float (*points)[2], int priority, const uint8_t (*colours)[4],
                            const float (*uvs)[2]) {
    static const int kStripOrder[4] = {0, 1, 3, 2};
    plat::TLVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const int c = kStripOrder[i];
        uint32_t alpha = 255;
        if (_alpha_blending_mode != 0) {
            // A constant alpha of 128 and a corner byte of 200 give 100. A constant alpha above
            // 256 can push the result past 255, so it is clamped before being shifted into the top
            // byte.
            const int a = static_cast<int>(_color_alpha / 256.0f * colours[c][3]);
            alpha = a < 0 ? 0u : (a > 255 ? 255u : static_cast<uint32_t>(a));
        }
        Ngru2DVertex(&v[i], points[c][0], points[c][1], priority, argb(alpha, colours[c]), 0,
                     uvs != nullptr ? uvs[c] : nullptr);
    }
    return NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLESTRIP, plat::VT_TLVERTEX, v, 4, 0);
}

int NgruDraw2DGradLine(const float (*points)[2], int priority, const uint8_t (*colours)[4],
                       const float (*uvs)[2]) {
    plat::TLVertex v[2];
    for (int i = 0; i < 2; ++i)
        Ngru2DVertex(&v[i], points[i][0], points[i][1], priority, argb(colours[i][3], colours[i]),
                     0xFF000000u, uvs != nullptr ? uvs[i] : nullptr);
    return NgrD3DDrawPrimitive_Buff(plat::PT_LINELIST, plat::VT_TLVERTEX, v, 2, 0);
}
